// SFR and bit names of the 8051, the 8052 additions and the AT89S51/52
// additions, with their addresses.
#include "symbol_table.h"

#include <unordered_map>

namespace vesk::asem {
namespace {

enum Family : std::uint8_t { F51, F52 }; // F52 names exist only with the 8052 timer 2

// One row of the table. For Data the value is a direct register address, for Bit a bit address.
struct Entry {
    std::string_view name;
    std::uint16_t value;
    SymType type;
    Family family;
};

// The one-letter aliases keep the table rows short.
constexpr SymType D = SymType::Data;
constexpr SymType B = SymType::Bit;

// Names are upper case and at most six characters long. An address may repeat: DPL and DP0L share
// 0x82, and TCON (Data) shares 0x88 with IT0 (Bit). Names themselves must not repeat, because
// emplace keeps only the first.
constexpr Entry kEntries[] = {
    // 8051 registers
    {"P0", 0x80, D, F51}, {"SP", 0x81, D, F51}, {"DPL", 0x82, D, F51}, {"DPH", 0x83, D, F51},
    {"PCON", 0x87, D, F51}, {"TCON", 0x88, D, F51}, {"TMOD", 0x89, D, F51}, {"TL0", 0x8A, D, F51},
    {"TL1", 0x8B, D, F51}, {"TH0", 0x8C, D, F51}, {"TH1", 0x8D, D, F51}, {"P1", 0x90, D, F51},
    {"SCON", 0x98, D, F51}, {"SBUF", 0x99, D, F51}, {"P2", 0xA0, D, F51}, {"IE", 0xA8, D, F51},
    {"P3", 0xB0, D, F51}, {"IP", 0xB8, D, F51}, {"PSW", 0xD0, D, F51}, {"ACC", 0xE0, D, F51},
    {"B", 0xF0, D, F51},
    // 8051 bits
    {"IT0", 0x88, B, F51}, {"IE0", 0x89, B, F51}, {"IT1", 0x8A, B, F51}, {"IE1", 0x8B, B, F51},
    {"TR0", 0x8C, B, F51}, {"TF0", 0x8D, B, F51}, {"TR1", 0x8E, B, F51}, {"TF1", 0x8F, B, F51},
    {"RI", 0x98, B, F51}, {"TI", 0x99, B, F51}, {"RB8", 0x9A, B, F51}, {"TB8", 0x9B, B, F51},
    {"REN", 0x9C, B, F51}, {"SM2", 0x9D, B, F51}, {"SM1", 0x9E, B, F51}, {"SM0", 0x9F, B, F51},
    {"EX0", 0xA8, B, F51}, {"ET0", 0xA9, B, F51}, {"EX1", 0xAA, B, F51}, {"ET1", 0xAB, B, F51},
    {"ES", 0xAC, B, F51}, {"EA", 0xAF, B, F51},
    {"RXD", 0xB0, B, F51}, {"TXD", 0xB1, B, F51}, {"INT0", 0xB2, B, F51}, {"INT1", 0xB3, B, F51},
    {"T0", 0xB4, B, F51}, {"T1", 0xB5, B, F51}, {"WR", 0xB6, B, F51}, {"RD", 0xB7, B, F51},
    {"PX0", 0xB8, B, F51}, {"PT0", 0xB9, B, F51}, {"PX1", 0xBA, B, F51}, {"PT1", 0xBB, B, F51},
    {"PS", 0xBC, B, F51},
    {"P", 0xD0, B, F51}, {"F1", 0xD1, B, F51}, {"OV", 0xD2, B, F51}, {"RS0", 0xD3, B, F51},
    {"RS1", 0xD4, B, F51}, {"F0", 0xD5, B, F51}, {"AC", 0xD6, B, F51}, {"CY", 0xD7, B, F51},
    // AT89S51/52 registers
    {"AUXR", 0x8E, D, F51}, {"AUXR1", 0xA2, D, F51}, {"WDTRST", 0xA6, D, F51},
    {"DP0L", 0x82, D, F51}, {"DP0H", 0x83, D, F51}, {"DP1L", 0x84, D, F51}, {"DP1H", 0x85, D, F51},
    // 8052 timer 2
    {"T2CON", 0xC8, D, F52}, {"T2MOD", 0xC9, D, F52}, {"RCAP2L", 0xCA, D, F52},
    {"RCAP2H", 0xCB, D, F52}, {"TL2", 0xCC, D, F52}, {"TH2", 0xCD, D, F52},
    {"ET2", 0xAD, B, F52}, {"PT2", 0xBD, B, F52}, {"CP_RL2", 0xC8, B, F52}, {"C_T2", 0xC9, B, F52},
    {"TR2", 0xCA, B, F52}, {"EXEN2", 0xCB, B, F52}, {"TCLK", 0xCC, B, F52}, {"RCLK", 0xCD, B, F52},
    {"EXF2", 0xCE, B, F52}, {"TF2", 0xCF, B, F52}, {"T2", 0x90, B, F52}, {"T2EX", 0x91, B, F52},
};

// The family is kept next to the symbol, so the lookup can filter on it yet return a pointer to
// the symbol alone.
struct Stored {
    Predefined symbol;
    Family family;
};

const std::unordered_map<std::string_view, Stored>& table()
{
    // Built once on the first call. The keys are views of the string literals, which live as long
    // as the program.
    static const auto instance = [] {
        std::unordered_map<std::string_view, Stored> map;
        for (const Entry& e : kEntries) map.emplace(e.name, Stored{{e.value, e.type}, e.family});
        return map;
    }();
    return instance;
}

} // namespace

const Predefined* findPredefined(std::string_view upper, ChipModel model)
{
    // No model means no predefined names. A name longer than six characters cannot match any
    // entry, so it skips the hash lookup.
    if (model == ChipModel::None || upper.size() > 6) return nullptr;
    const auto& map = table();
    // The lookup is case-sensitive: the caller must pass upper case, and "acc" is not found.
    const auto it = map.find(upper);
    if (it == map.end()) return nullptr;
    // Timer 2 names need Mcs52: "TH2" gives null under any other model. The pointer returned
    // points into the static table.
    if (it->second.family == F52 && model != ChipModel::Mcs52) return nullptr;
    return &it->second.symbol;
}

} // namespace vesk::asem

/*
 * Maps upper-case reserved words to keyword kinds through a 512-slot open-addressing table, built
 * on the first lookup. The fixed words and every mnemonic name are packed into 64-bit keys the way
 * the lexer packs names; a mnemonic's index becomes its mnemonic number. Each key is placed at a
 * hashed slot and moved along by linear probing on collision. lookupKeyword probes the same way
 * from the key's slot until it meets the key or an empty slot.
 */
#include "keywords.h"

#include "instruction_table.h"

#include <string_view>
#include <unordered_map>

namespace vesk::asem {
namespace {

std::unordered_map<std::string_view, KeywordInfo> buildTable()
{
    std::unordered_map<std::string_view, KeywordInfo> table = {
        {"A", {Kw::A}}, {"C", {Kw::C}}, {"AB", {Kw::AB}}, {"DPTR", {Kw::Dptr}}, {"PC", {Kw::Pc}},
        {"R0", {Kw::R0}}, {"R1", {Kw::R1}}, {"R2", {Kw::R2}}, {"R3", {Kw::R3}},
        {"R4", {Kw::R4}}, {"R5", {Kw::R5}}, {"R6", {Kw::R6}}, {"R7", {Kw::R7}},
        {"MOD", {Kw::Mod}}, {"SHL", {Kw::Shl}}, {"SHR", {Kw::Shr}}, {"NOT", {Kw::Not}},
        {"AND", {Kw::And}}, {"OR", {Kw::Or}}, {"XOR", {Kw::Xor}}, {"HIGH", {Kw::High}},
        {"LOW", {Kw::Low}}, {"EQ", {Kw::Eq}}, {"NE", {Kw::Ne}}, {"LT", {Kw::Lt}},
        {"LE", {Kw::Le}}, {"GT", {Kw::Gt}}, {"GE", {Kw::Ge}},
        {"ORG", {Kw::Org}}, {"EQU", {Kw::Equ}}, {"SET", {Kw::Set}}, {"DB", {Kw::Db}},
        {"DW", {Kw::Dw}}, {"DS", {Kw::Ds}}, {"BIT", {Kw::Bit}}, {"DATA", {Kw::Data}},
        {"IDATA", {Kw::Idata}}, {"XDATA", {Kw::Xdata}}, {"CODE", {Kw::Code}},
        {"USING", {Kw::Using}}, {"END", {Kw::End}}, {"CSEG", {Kw::Cseg}}, {"DSEG", {Kw::Dseg}},
        {"BSEG", {Kw::Bseg}}, {"ISEG", {Kw::Iseg}}, {"XSEG", {Kw::Xseg}}, {"AT", {Kw::At}},
        {"DBIT", {Kw::Dbit}},
        {"IF", {Kw::If}}, {"ELSEIF", {Kw::Elseif}}, {"ELSE", {Kw::Else}}, {"ENDIF", {Kw::Endif}},
        {"MACRO", {Kw::Macro}}, {"ENDM", {Kw::Endm}}, {"LOCAL", {Kw::Local}}, {"EXITM", {Kw::Exitm}},
        {"REPT", {Kw::Rept}}, {"IRP", {Kw::Irp}}, {"IRPC", {Kw::Irpc}}, {"NUL", {Kw::Nul}},
    };
    const auto names = mnemonicNames();
    // emplace leaves an existing entry in place, so a mnemonic spelled like a fixed word keeps the
    // fixed meaning.
    for (std::size_t i = 0; i < names.size(); ++i)
        table.emplace(names[i], KeywordInfo{Kw::Mnemonic, std::uint8_t(i)});
    return table;
}

// A packed name is looked up with a probe in a small flat table.
constexpr std::size_t kSlots = 512;

std::uint64_t packed(std::string_view upper)
{
    std::uint64_t key = 0;
    for (char c : upper) key = packedName(key, c);
    return key;
}

std::size_t slotOf(std::uint64_t key)
{
    // The hash is multiplicative: the shift keeps the top nine bits of the product, which pick one
    // of 512 slots.
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 55) & (kSlots - 1);
}

struct FlatTable {
    std::uint64_t keys[kSlots] = {};
    KeywordInfo infos[kSlots] = {};

    FlatTable()
    {
        for (const auto& [name, info] : buildTable()) {
            const std::uint64_t key = packed(name);
            std::size_t i = slotOf(key);
            while (keys[i] != 0) i = (i + 1) & (kSlots - 1);
            keys[i] = key;
            infos[i] = info;
        }
    }
};

} // namespace

KeywordInfo lookupKeyword(std::uint64_t key)
{
    static const FlatTable table;
    // A miss stops at the first empty slot and returns the default, Kw::None.
    for (std::size_t i = slotOf(key); table.keys[i] != 0; i = (i + 1) & (kSlots - 1))
        if (table.keys[i] == key) return table.infos[i];
    return {};
}

} // namespace vesk::asem

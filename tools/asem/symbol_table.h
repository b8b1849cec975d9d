// User symbols (labels, EQU/SET/BIT/DATA/... names) and the predefined SFR
// and bit names of the selected chip family. Names are kept in upper case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

enum class SymType : std::uint8_t { Number, Code, Data, Idata, Xdata, Bit, Register };

std::string_view symTypeName(SymType type);

struct Symbol {
    std::int32_t value = 0;
    SymType type = SymType::Number;
    bool redefinable = false; // SET
    bool known = true;        // false when its value needs a symbol not yet defined
    int pass = 0;             // the pass that last defined it
};

// Which predefined names are visible ($MOD51, $MOD52, $NOMOD51).
enum class ChipModel : std::uint8_t { None, Mcs51, Mcs52 };

struct Predefined {
    std::uint16_t value;
    SymType type;
};

// The predefined name `upper` for `model`, or nullptr.
const Predefined* findPredefined(std::string_view upper, ChipModel model);

// Open-addressing table: every line looks names up, and large sources hold
// tens of thousands of labels, so lookups stay within two cache lines.
class SymbolTable {
public:
    struct Entry {
        std::string name;
        Symbol symbol;
    };

    Symbol* find(std::string_view upper);
    // Inserts a fresh symbol; the caller checks for an existing one first.
    Symbol& insert(std::string_view upper);
    // Entries in name order, for the listing.
    std::vector<const Entry*> sorted() const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = 0; // entry index + 1; 0 marks a free slot
    };

    static std::uint32_t hashOf(std::string_view name);
    void grow();

    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    std::vector<Entry> entries_;
};

} // namespace vesk::asem

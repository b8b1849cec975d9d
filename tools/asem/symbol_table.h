// User symbols (labels, EQU/SET/BIT/DATA/... names) and the predefined SFR
// and bit names of the selected chip family. Names are kept in upper case.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk::asem {

enum class SymType : std::uint8_t { Number, Code, Data, Idata, Xdata, Bit, Register };

std::string_view symTypeName(SymType type);

struct Symbol {
    std::uint16_t value = 0;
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

class SymbolTable {
public:
    Symbol* find(std::string_view upper);
    // Inserts a fresh symbol; the caller checks for an existing one first.
    Symbol& insert(std::string_view upper);
    // Name-ordered copy for the listing.
    std::vector<std::pair<std::string, Symbol>> sorted() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Symbol, Hash, std::equal_to<>> symbols_;
};

} // namespace vesk::asem

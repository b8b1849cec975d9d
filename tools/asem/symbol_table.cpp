#include "symbol_table.h"

#include <algorithm>

namespace vesk::asem {

std::string_view symTypeName(SymType type)
{
    switch (type) {
    case SymType::Number: return "NUMBER";
    case SymType::Code: return "CODE";
    case SymType::Data: return "DATA";
    case SymType::Idata: return "IDATA";
    case SymType::Xdata: return "XDATA";
    case SymType::Bit: return "BIT";
    case SymType::Register: return "REG";
    }
    return "NUMBER";
}

Symbol* SymbolTable::find(std::string_view upper)
{
    const auto it = symbols_.find(upper);
    return it == symbols_.end() ? nullptr : &it->second;
}

Symbol& SymbolTable::insert(std::string_view upper)
{
    return symbols_.emplace(std::string(upper), Symbol{}).first->second;
}

std::vector<std::pair<std::string, Symbol>> SymbolTable::sorted() const
{
    std::vector<std::pair<std::string, Symbol>> out(symbols_.begin(), symbols_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

} // namespace vesk::asem

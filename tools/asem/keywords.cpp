#include "keywords.h"

#include "instruction_table.h"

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
    };
    const auto names = mnemonicNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        table.emplace(names[i], KeywordInfo{Kw::Mnemonic, std::uint8_t(i)});
    return table;
}

} // namespace

KeywordInfo lookupKeyword(std::string_view upper)
{
    static const auto table = buildTable();
    if (upper.size() > 5) return {};
    const auto it = table.find(upper);
    return it == table.end() ? KeywordInfo{} : it->second;
}

} // namespace vesk::asem

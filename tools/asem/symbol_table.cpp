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

std::uint32_t SymbolTable::hashOf(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

Symbol* SymbolTable::find(std::string_view upper)
{
    const std::uint32_t h = hashOf(upper);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.index == 0) return nullptr;
        if (slot.hash == h) {
            Entry& e = entries_[slot.index - 1];
            if (e.name == upper) return &e.symbol;
        }
    }
}

Symbol& SymbolTable::insert(std::string_view upper)
{
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    entries_.push_back(Entry{std::string(upper), Symbol{}});
    const std::uint32_t h = hashOf(upper);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    while (slots_[i].index != 0) i = (i + 1) & mask;
    slots_[i] = Slot{h, std::uint32_t(entries_.size())};
    return entries_.back().symbol;
}

void SymbolTable::grow()
{
    std::vector<Slot> bigger(slots_.size() * 2);
    const std::size_t mask = bigger.size() - 1;
    for (const Slot& slot : slots_) {
        if (slot.index == 0) continue;
        std::size_t i = slot.hash & mask;
        while (bigger[i].index != 0) i = (i + 1) & mask;
        bigger[i] = slot;
    }
    slots_ = std::move(bigger);
}

std::vector<const SymbolTable::Entry*> SymbolTable::sorted() const
{
    std::vector<const Entry*> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(&e);
    std::sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) { return a->name < b->name; });
    return out;
}

} // namespace vesk::asem

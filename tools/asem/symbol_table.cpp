/*
 * Stores symbols in a linear-probing hash table. Each slot holds a name's hash and its entry index
 * plus one, and entries_ keeps names and symbols in insertion order. The slot count stays a power
 * of two and at most half the slots are used. A Symbol reference from find or insert can be
 * invalidated by a later insert, because entries_ may reallocate.
 */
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
    // Reached only for a value outside the listed enumerators.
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
    // The loop always ends at a free slot because the table is never more than half full; masking
    // works because the size stays a power of two, starting at 1024.
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.index == 0) return nullptr;
        // Comparing the stored hash first avoids most string comparisons.
        if (slot.hash == h) {
            Entry& e = entries_[slot.index - 1];
            if (e.name == upper) return &e.symbol;
        }
    }
}

Symbol& SymbolTable::insert(std::string_view upper)
{
    // With 1024 slots the 512th entry still fits, since 512 * 2 = 1024, but the 513th gives 1026
    // and doubles the slots to 2048.
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    entries_.push_back(Entry{std::string(upper), Symbol{}});
    const std::uint32_t h = hashOf(upper);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    while (slots_[i].index != 0) i = (i + 1) & mask;
    // The index stored is the new size, which is the entry's position plus one.
    slots_[i] = Slot{h, std::uint32_t(entries_.size())};
    return entries_.back().symbol;
}

void SymbolTable::grow()
{
    // The stored hashes are reused, so growing hashes no names again and leaves the entries where
    // they are.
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

// The first eight characters of a name as an integer, the first one
// highest and missing ones zero, so integers order as the names do.
static std::uint64_t namePrefix(std::string_view name)
{
    std::uint64_t prefix = 0;
    // "AB" gives 0x4142000000000000, and the zeros put "AB" before "ABC".
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return prefix;
}

std::vector<const SymbolTable::Entry*> SymbolTable::sorted() const
{
    // The prefixes decide nearly every comparison; whole names only break ties.
    struct Keyed {
        std::uint64_t prefix;
        const Entry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries_.size());
    for (const Entry& e : entries_) keyed.push_back({namePrefix(e.name), &e});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Names with equal prefixes, that is equal first eight characters, are ordered by the
        // whole string.
        return a.prefix != b.prefix ? a.prefix < b.prefix : a.entry->name < b.entry->name;
    });
    std::vector<const Entry*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.entry);
    return out;
}

} // namespace vesk::asem

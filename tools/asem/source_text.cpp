/*
 * Holds source bytes in an anonymous private mapping. reserve maps memory on the first call and
 * grows it with mremap later, which may move the block, so pointers from end() or view() are stale
 * after reserve. The destructor unmaps the whole capacity. Move assignment swaps, so the old
 * buffer is freed with the moved-from object.
 */
#include "source_text.h"

#include <sys/mman.h>
#include <utility>

namespace vesk::asem {

SourceText::~SourceText()
{
    if (data_) ::munmap(data_, capacity_);
}

SourceText::SourceText(SourceText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{
}

SourceText& SourceText::operator=(SourceText&& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

bool SourceText::reserve(std::size_t capacity)
{
    if (capacity <= capacity_) return true;
    void* memory = data_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) return false;
    data_ = static_cast<char*>(memory);
    capacity_ = capacity;
    return true;
}

} // namespace vesk::asem

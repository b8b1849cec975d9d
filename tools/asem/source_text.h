// The bytes of one source file in memory. The pages are mapped and filled
// in one step instead of being faulted in one by one, which is most of the
// cost of holding a large source (and costs more still on virtual machines).
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::asem {

class SourceText {
public:
    SourceText() = default;
    ~SourceText();
    SourceText(SourceText&& other) noexcept;
    SourceText& operator=(SourceText&& other) noexcept;
    SourceText(const SourceText&) = delete;
    SourceText& operator=(const SourceText&) = delete;

    // Room for at least `capacity` bytes, keeping the bytes held; false when
    // memory is short.
    bool reserve(std::size_t capacity);
    char* end() { return data_ + size_; }
    std::size_t room() const { return capacity_ - size_; }
    void grow(std::size_t count) { size_ += count; }

    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vesk::asem

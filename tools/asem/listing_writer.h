// Writes the listing. Its shape is read back by the station: the first line
// is a title; a main-source line is "NNNNN:" (number right-aligned in five
// columns, ':' in column 6; from line 100000 on the digits fill a wider field,
// still directly followed by ':') then address, code and source text; an
// error is a line "@@@@@ message @@@@@" right after the line it belongs to.
// Every other line keeps column 6 free of ':' and holds no "@@@@@": an
// included line has '=' there, a line of a macro expansion '+'.
#pragma once

#include "messages.h"
#include "symbol_table.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::asem {

struct ListedLine {
    std::uint32_t number = 0;     // 0 for a line of a macro expansion
    char mark = ':';              // ':' main source, '=' included, '+' expanded
    bool hasAddress = false;
    std::uint32_t address = 0;
    bool isValue = false;         // the address column shows a symbol's value (up to 32 bits)
    std::span<const std::uint8_t> bytes;
    std::string_view text;
};

class ListingWriter {
public:
    using Sink = std::function<void(std::string_view)>;

    explicit ListingWriter(Sink sink);
    ~ListingWriter();

    void header(std::string_view sourceName, std::string_view title);
    void line(const ListedLine& line);
    void error(Message message);
    void symbolTable(const std::vector<const SymbolTable::Entry*>& symbols);
    void summary(std::uint32_t lines, std::uint32_t errors);
    void flush();

private:
    // Room for `count` more bytes, written through the pointer returned and
    // kept by commit(). Lines are formatted in place, not appended piece by
    // piece: the listing has a line for every source line.
    char* room(std::size_t count);
    void commit(const char* end) { used_ = std::size_t(end - buffer_.data()); }
    void append(std::string_view text);
    char* putText(char* out, std::string_view text);
    char* putCode(char* out, const ListedLine& line, std::uint32_t offset, std::span<const std::uint8_t> bytes);

    Sink sink_;
    std::vector<char> buffer_; // all of it is room; the first used_ bytes wait for the sink
    std::size_t used_ = 0;
};

} // namespace vesk::asem

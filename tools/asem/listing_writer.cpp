#include "listing_writer.h"

#include "version.h"

#include <algorithm>

namespace vesk::asem {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kBytesPerRow = 4;
constexpr std::size_t kFlushAt = 1 << 18;
constexpr std::size_t kMaxTitle = 80;

char* putHex4(char* out, std::uint32_t value)
{
    for (int shift = 12; shift >= 0; shift -= 4) *out++ = kDigits[(value >> shift) & 0xF];
    return out;
}

void putHex4(std::string& out, std::uint32_t value)
{
    char text[4];
    putHex4(text, value);
    out.append(text, 4);
}

char* putNumber5(char* out, std::uint32_t number)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + number % 10);
        number /= 10;
    } while (number);
    for (int pad = n; pad < 5; ++pad) *out++ = ' ';
    while (n) *out++ = digits[--n];
    return out;
}

} // namespace

ListingWriter::ListingWriter(Sink sink) : sink_(std::move(sink))
{
    buffer_.reserve(2 * kFlushAt);
}

ListingWriter::~ListingWriter()
{
    flush();
}

void ListingWriter::flush()
{
    if (!buffer_.empty()) sink_(buffer_);
    buffer_.clear();
}

void ListingWriter::header(std::string_view sourceName, std::string_view title)
{
    buffer_ += "MCS-51 assembler asem ";
    buffer_ += kVersion;
    buffer_ += "      listing of ";
    putText(sourceName);
    if (!title.empty()) {
        buffer_ += "      ";
        putText(title.substr(0, kMaxTitle));
    }
    buffer_ += "\n\n  Line  Addr  Code          Source\n\n";
}

// Source text as written, except control characters (shown as '?') and runs
// of five '@', which would read as an error line.
void ListingWriter::putText(std::string_view text)
{
    bool plain = true; // without early exit, so the loop vectorizes
    for (const char c : text) plain &= (static_cast<unsigned char>(c) >= 0x20 || c == '\t') & (c != '@');
    if (plain) {
        buffer_ += text;
        return;
    }
    int atRun = 0;
    for (char c : text) {
        if (c == '@') {
            if (++atRun == 5) {
                buffer_.push_back(' ');
                atRun = 1;
            }
        } else {
            atRun = 0;
        }
        buffer_.push_back(static_cast<unsigned char>(c) < 0x20 && c != '\t' ? '?' : c);
    }
}

// Address and code columns, formatted in place: the listing has a line for
// every source line, so this is on the hot path. A value beyond 16 bits
// takes eight digits.
void ListingWriter::putCode(const ListedLine& line, std::uint32_t offset, std::span<const std::uint8_t> bytes)
{
    char text[40];
    char* out = text;
    *out++ = ' ';
    *out++ = ' ';
    if (line.hasAddress) {
        const bool value = line.isValue && offset == 0;
        *out++ = value ? '=' : ' ';
        if (value && line.address > 0xFFFF) out = putHex4(out, line.address >> 16);
        out = putHex4(out, (line.address + offset) & 0xFFFF);
    } else {
        for (int i = 0; i < 5; ++i) *out++ = ' ';
    }
    *out++ = ' ';
    for (std::size_t i = 0; i < kBytesPerRow; ++i) {
        if (i < bytes.size()) {
            *out++ = kDigits[bytes[i] >> 4];
            *out++ = kDigits[bytes[i] & 0xF];
        } else {
            *out++ = ' ';
            *out++ = ' ';
        }
        *out++ = ' ';
    }
    buffer_.append(text, std::size_t(out - text));
}

void ListingWriter::line(const ListedLine& line)
{
    char number[16];
    char* end = putNumber5(number, line.number);
    if (line.mark == '+') std::fill(number, end, ' ');
    *end++ = line.mark;
    buffer_.append(number, std::size_t(end - number));
    putCode(line, 0, line.bytes.subspan(0, std::min(line.bytes.size(), kBytesPerRow)));
    buffer_.push_back(' ');
    putText(line.text);
    buffer_.push_back('\n');
    for (std::size_t at = kBytesPerRow; at < line.bytes.size(); at += kBytesPerRow) {
        buffer_ += "      ";
        const std::size_t count = std::min(kBytesPerRow, line.bytes.size() - at);
        putCode(line, std::uint32_t(at), line.bytes.subspan(at, count));
        buffer_.push_back('\n');
        if (buffer_.size() > kFlushAt) flush();
    }
    if (buffer_.size() > kFlushAt) flush();
}

void ListingWriter::error(Message message)
{
    buffer_ += "@@@@@ ";
    buffer_ += messageText(message);
    buffer_ += " @@@@@\n";
}

void ListingWriter::symbolTable(const std::vector<const SymbolTable::Entry*>& symbols)
{
    buffer_ += "\n\nSymbol table\n\n  Name                     Type    Value\n\n";
    for (const SymbolTable::Entry* entry : symbols) {
        const std::string& name = entry->name;
        const Symbol& symbol = entry->symbol;
        buffer_ += "  ";
        buffer_ += name;
        for (std::size_t pad = name.size(); pad < 24; ++pad) buffer_.push_back(' ');
        buffer_ += " ";
        const std::string_view type = symTypeName(symbol.type);
        buffer_ += type;
        for (std::size_t pad = type.size(); pad < 8; ++pad) buffer_.push_back(' ');
        if (symbol.type == SymType::Register) {
            buffer_ += "R";
            buffer_.push_back(char('0' + symbol.value));
        } else {
            const auto value = std::uint32_t(symbol.value);
            if (value > 0xFFFF) putHex4(buffer_, value >> 16);
            putHex4(buffer_, value & 0xFFFF);
            buffer_.push_back('H');
        }
        buffer_.push_back('\n');
        if (buffer_.size() > kFlushAt) flush();
    }
}

void ListingWriter::summary(std::uint32_t lines, std::uint32_t errors)
{
    buffer_ += "\n\n     ";
    buffer_ += std::to_string(lines);
    buffer_ += lines == 1 ? " line assembled, " : " lines assembled, ";
    buffer_ += std::to_string(errors);
    buffer_ += errors == 1 ? " error found\n" : " errors found\n";
    flush();
}

} // namespace vesk::asem

#include "listing_writer.h"

#include "version.h"

#include <algorithm>

namespace vesk::asem {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kBytesPerRow = 4;
constexpr std::size_t kFlushAt = 1 << 16;

void putHex4(std::string& out, std::uint32_t value)
{
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

void putNumber5(std::string& out, std::uint32_t number)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + number % 10);
        number /= 10;
    } while (number);
    for (int pad = n; pad < 5; ++pad) out.push_back(' ');
    while (n) out.push_back(digits[--n]);
}

} // namespace

ListingWriter::ListingWriter(Sink sink) : sink_(std::move(sink)) {}

ListingWriter::~ListingWriter()
{
    flush();
}

void ListingWriter::flush()
{
    if (!buffer_.empty()) sink_(buffer_);
    buffer_.clear();
}

void ListingWriter::header(std::string_view sourceName)
{
    buffer_ += "MCS-51 assembler asem ";
    buffer_ += kVersion;
    buffer_ += "      listing of ";
    putText(sourceName);
    buffer_ += "\n\n  Line  Addr  Code          Source\n\n";
}

// Source text as written, except control characters (shown as '?') and runs
// of five '@', which would read as an error line.
void ListingWriter::putText(std::string_view text)
{
    int atRun = 0;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '@') {
            if (++atRun == 5) {
                buffer_.push_back(' ');
                atRun = 1;
            }
        } else {
            atRun = 0;
        }
        buffer_.push_back(u < 0x20 && c != '\t' ? '?' : c);
    }
}

void ListingWriter::putCode(std::int32_t address, bool isValue, std::span<const std::uint8_t> bytes)
{
    buffer_ += "  ";
    if (address >= 0) {
        buffer_.push_back(isValue ? '=' : ' ');
        putHex4(buffer_, std::uint32_t(address) & 0xFFFF);
    } else {
        buffer_ += "     ";
    }
    buffer_.push_back(' ');
    for (std::size_t i = 0; i < kBytesPerRow; ++i) {
        if (i < bytes.size()) {
            buffer_.push_back(kDigits[bytes[i] >> 4]);
            buffer_.push_back(kDigits[bytes[i] & 0xF]);
            buffer_.push_back(' ');
        } else {
            buffer_ += "   ";
        }
    }
}

void ListingWriter::line(const ListedLine& line)
{
    putNumber5(buffer_, line.number);
    buffer_.push_back(line.included ? '=' : ':');
    putCode(line.address, line.isValue, line.bytes.subspan(0, std::min(line.bytes.size(), kBytesPerRow)));
    buffer_.push_back(' ');
    putText(line.text);
    buffer_.push_back('\n');
    for (std::size_t at = kBytesPerRow; at < line.bytes.size(); at += kBytesPerRow) {
        buffer_ += "      ";
        const std::size_t count = std::min(kBytesPerRow, line.bytes.size() - at);
        putCode(line.address + std::int32_t(at), false, line.bytes.subspan(at, count));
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

void ListingWriter::symbolTable(const std::vector<std::pair<std::string, Symbol>>& symbols)
{
    buffer_ += "\n\nSymbol table\n\n  Name                     Type    Value\n\n";
    for (const auto& [name, symbol] : symbols) {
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
            putHex4(buffer_, symbol.value);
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

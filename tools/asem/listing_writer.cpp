/*
 * Formats the assembler listing into a 256 KiB buffer, which is passed to the sink when a write
 * would not fit, on flush, at summary and on destruction. Each writer reserves a worst-case span
 * with room, writes through a raw pointer and ends with commit, so the size passed to room must
 * cover everything written before commit. header, line, error, symbolTable and summary produce the
 * sections, and putText escapes source text that would not list as written.
 */
#include "listing_writer.h"

#include "version.h"

#include <algorithm>
#include <cstring>

namespace vesk::asem {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kBytesPerRow = 4;
constexpr std::size_t kBufferSize = 1 << 18;
constexpr std::size_t kMaxTitle = 80;
// A listed row without its source text: line number and mark, address and
// code columns, the space before the text and the line end.
constexpr std::size_t kMaxRowFrame = 64;

char* putHex4(char* out, std::uint32_t value)
{
    // Writes four hex digits, high nibble first: 0x1A3 gives 01A3.
    for (int shift = 12; shift >= 0; shift -= 4) *out++ = kDigits[(value >> shift) & 0xF];
    return out;
}

// Numbers are right-aligned in five columns, and longer numbers are not cut: 42 gives three
// spaces, then 42.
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

bool listsAsWritten(char c)
{
    // '@' is kept out here so that putText's slow path can break up runs of it.
    return (static_cast<unsigned char>(c) >= 0x20 || c == '\t') && c != '@';
}

// Whether the eight bytes at `p` list as written. A word-wide test first
// (any byte below 0x20, any '@'); only a word it flags, most often for a
// tab, is looked at byte by byte.
bool wordListsAsWritten(const char* p)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t ats = word ^ (kOnes * '@');
    // These are borrow-based byte tests: a high bit survives where a byte is below 0x20 or, in
    // ats, is zero, meaning an '@'. Borrows may flag a word that lists fine, and the byte-by-byte
    // check then clears it.
    const std::uint64_t belowSpace = (word - kOnes * 0x20) & ~word;
    const std::uint64_t atSign = (ats - kOnes) & ~ats;
    return !((belowSpace | atSign) & kHighBits) || std::all_of(p, p + 8, [](char c) { return listsAsWritten(c); });
}

bool listsAsWritten(std::string_view text)
{
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n < 8) return std::all_of(p, p + n, [](char c) { return listsAsWritten(c); });
    // Whole words are tested while one fits before the end. For 20 bytes that means offsets 0 and
    // 8, then the final word at 12; eight bytes skip the loop entirely.
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (!wordListsAsWritten(p + i)) return false;
    return wordListsAsWritten(p + n - 8); // the last word, overlapping the one before
}

} // namespace

ListingWriter::ListingWriter(Sink sink) : sink_(std::move(sink)), buffer_(kBufferSize)
{
}

ListingWriter::~ListingWriter()
{
    flush();
}

void ListingWriter::flush()
{
    if (used_ != 0) sink_(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

char* ListingWriter::room(std::size_t count)
{
    if (buffer_.size() - used_ < count) {
        flush();
        // After flush the buffer is empty. It grows only when a single write needs more than its
        // whole size.
        if (buffer_.size() < count) buffer_.resize(count); // a line near the length limit
    }
    return buffer_.data() + used_;
}

void ListingWriter::append(std::string_view text)
{
    char* out = room(text.size());
    std::memcpy(out, text.data(), text.size());
    commit(out + text.size());
}

void ListingWriter::header(std::string_view sourceName, std::string_view title)
{
    append("MCS-51 assembler asem ");
    append(kVersion);
    append("      listing of ");
    title = title.substr(0, std::min(title.size(), kMaxTitle));
    // putText writes at most twice its text's length, and six spaces separate the name from the
    // title.
    char* out = room(2 * sourceName.size() + 6 + 2 * title.size());
    out = putText(out, sourceName);
    if (!title.empty()) {
        out = std::fill_n(out, 6, ' ');
        out = putText(out, title);
    }
    commit(out);
    append("\n\n  Line  Addr  Code          Source\n\n");
}

// Source text as written, except control characters (shown as '?') and runs
// of five '@', which would read as an error line. Writes at most twice the
// text's length.
char* ListingWriter::putText(char* out, std::string_view text)
{
    if (listsAsWritten(text)) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    int atRun = 0;
    for (char c : text) {
        if (c == '@') {
            // The fifth '@' of a run gets a space before it and starts a new run, so six '@' list
            // as four, a space, then two.
            if (++atRun == 5) {
                *out++ = ' ';
                atRun = 1;
            }
        } else {
            atRun = 0;
        }
        *out++ = static_cast<unsigned char>(c) < 0x20 && c != '\t' ? '?' : c;
    }
    return out;
}

// Address and code columns. A value beyond 16 bits takes eight digits.
char* ListingWriter::putCode(char* out, const ListedLine& line, std::uint32_t offset,
                             std::span<const std::uint8_t> bytes)
{
    *out++ = ' ';
    *out++ = ' ';
    if (line.hasAddress) {
        // '=' marks a value line, on its first row only. Continuation rows show the address plus
        // their offset, kept to 16 bits.
        const bool value = line.isValue && offset == 0;
        *out++ = value ? '=' : ' ';
        if (value && line.address > 0xFFFF) out = putHex4(out, line.address >> 16);
        out = putHex4(out, (line.address + offset) & 0xFFFF);
    } else {
        out = std::fill_n(out, 5, ' ');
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
    return out;
}

void ListingWriter::line(const ListedLine& line)
{
    char* out = room(kMaxRowFrame + 2 * line.text.size());
    char* const number = out;
    out = putNumber5(out, line.number);
    if (line.mark == '+') std::fill(number, out, ' ');
    *out++ = line.mark;
    out = putCode(out, line, 0, line.bytes.subspan(0, std::min(line.bytes.size(), kBytesPerRow)));
    *out++ = ' ';
    out = putText(out, line.text);
    *out++ = '\n';
    commit(out);
    // Bytes beyond the first four go on continuation rows, with six spaces standing in for the
    // number and mark. Ten bytes, for example, list as rows of 4, 4 and 2.
    for (std::size_t at = kBytesPerRow; at < line.bytes.size(); at += kBytesPerRow) {
        out = std::fill_n(room(kMaxRowFrame), 6, ' ');
        const std::size_t count = std::min(kBytesPerRow, line.bytes.size() - at);
        out = putCode(out, line, std::uint32_t(at), line.bytes.subspan(at, count));
        *out++ = '\n';
        commit(out);
    }
}

void ListingWriter::error(Message message)
{
    append("@@@@@ ");
    append(messageText(message));
    append(" @@@@@\n");
}

void ListingWriter::symbolTable(const std::vector<const SymbolTable::Entry*>& symbols)
{
    append("\n\nSymbol table\n\n  Name                     Type    Value\n\n");
    for (const SymbolTable::Entry* entry : symbols) {
        const std::string& name = entry->name;
        const Symbol& symbol = entry->symbol;
        char* out = room(name.size() + kMaxRowFrame);
        out = std::fill_n(out, 2, ' ');
        out = std::copy(name.begin(), name.end(), out);
        // Names are padded to 24 columns plus a space; a longer name pushes the type and value to
        // the right.
        out = std::fill_n(out, 24 - std::min<std::size_t>(name.size(), 24) + 1, ' ');
        const std::string_view type = symTypeName(symbol.type);
        out = std::copy(type.begin(), type.end(), out);
        out = std::fill_n(out, 8 - std::min<std::size_t>(type.size(), 8), ' ');
        if (symbol.type == SymType::Register) {
            *out++ = 'R';
            *out++ = char('0' + symbol.value);
        } else {
            const auto value = std::uint32_t(symbol.value);
            // Values above 16 bits print as eight hex digits and the rest as four, followed by H.
            if (value > 0xFFFF) out = putHex4(out, value >> 16);
            out = putHex4(out, value & 0xFFFF);
            *out++ = 'H';
        }
        *out++ = '\n';
        commit(out);
    }
}

void ListingWriter::summary(std::uint32_t lines, std::uint32_t errors)
{
    append("\n\n     ");
    append(std::to_string(lines));
    append(lines == 1 ? " line assembled, " : " lines assembled, ");
    append(std::to_string(errors));
    append(errors == 1 ? " error found\n" : " errors found\n");
    // The summary flushes, so the listing is complete without waiting for the destructor.
    flush();
}

} // namespace vesk::asem

/*
 * Checks how source file bytes become editor text and back: line ends are normalised to LF, the
 * encoding is detected and remembered, and encoding the text with that encoding gives the bytes
 * again. It also checks how a line number is read from an error display entry.
 */
#include "workspace/error_positions.h"
#include "workspace/source_text.h"

#include <gtest/gtest.h>

using vesk::SourceEncoding;

TEST(SourceText, DecodesEveryLineEndAndRemembersTheEncoding)
{
    struct Case {
        QByteArray bytes;
        QString text;
        SourceEncoding encoding;
    };
    // A lone CR and a CRLF are each one line end, so "a\rb\r\r\n" gives a, b and an empty line;
    // bytes that are not valid UTF-8 are read as Windows-1252.
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n", SourceEncoding::Utf8},
        {"a\nb", "a\nb", SourceEncoding::Utf8},
        {"a\rb\r\r\n", "a\nb\n\n", SourceEncoding::Utf8},
        {"\xEF\xBB\xBF; \xC3\xA9", "; \u00E9", SourceEncoding::Utf8WithBom},
        {"; \xE9\x80", "; \u00E9\u20AC", SourceEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        const vesk::SourceText source = vesk::decodeSource(c.bytes);
        EXPECT_EQ(source.text, c.text) << c.bytes.toStdString();
        EXPECT_EQ(source.encoding, c.encoding) << c.bytes.toStdString();
    }
}

TEST(SourceText, EveryWindows1252ByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        // CR and LF are left out because decoding rewrites line ends, which would break the
        // byte-for-byte round trip.
        if (b != '\r' && b != '\n')
            all += char(b);
    }
    const vesk::SourceText source = vesk::decodeSource(all);
    ASSERT_EQ(source.encoding, SourceEncoding::Windows1252);
    EXPECT_EQ(vesk::encodeSource(source.text, source.encoding), all);
    // A character the code page lacks is written as '?', while the code page's own characters keep
    // their byte.
    EXPECT_EQ(vesk::encodeSource(QStringLiteral("\u4E2D"), SourceEncoding::Windows1252), "?");
    EXPECT_EQ(vesk::encodeSource(QStringLiteral("a\u4E2Db\u20AC"), SourceEncoding::Windows1252), "a?b\x80");
    // The code page's own characters, and a byte it leaves free keeping its code point.
    const std::pair<char, char16_t> mapped[] = {{'\x80', 0x20AC}, {'\x81', 0x0081}, {'\x9F', 0x0178}, {'\xE9', 0x00E9}};
    for (const auto& [byte, code] : mapped)
        EXPECT_EQ(vesk::decodeSource(QByteArray(1, byte)).text, QString(QChar(code))) << int(byte & 0xFF);
}

TEST(ErrorPositions, LineNumberOfDisplayEntries)
{
    const std::pair<QString, std::optional<int>> cases[] = {
        {"Nomor 12 : Simbol tidak dikenal", 12},
        {"Nomor 7 : a : b", 7},
        {"Nomor 0 : x", 0},
        {"Nomor x : y", std::nullopt},
        {"Nomor 12", 12},
        {"", std::nullopt},
    };
    // Only the number after "Nomor" matters: extra colons are ignored, an entry without a colon
    // still gives its number, and non-digits or an empty entry give nothing.
    for (const auto& [entry, line] : cases)
        EXPECT_EQ(vesk::entryLineNumber(entry), line) << entry.toStdString();
}

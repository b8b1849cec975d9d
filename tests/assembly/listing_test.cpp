/*
 * Checks the path an assembler message takes to the user. ListingWriter puts the message between
 * @@@@@ markers below a numbered line. scanListing cuts each error line into a raw entry "N :
 * message", numbered from the nearest numbered line above. displayEntry turns that entry into
 * "Nomor N : " followed by the Indonesian text that TranslateError finds for the exact key "
 * message ". TranslateError returns any other string unchanged, so the tests loop over every
 * asem::Message below kMessageCount: each key must have its own non-empty text, and only the
 * listing's exact spacing may match.
 */
#include "assembly/display_entry.h"
#include "assembly/listing_scan.h"
#include "assembly/translate_error.h"
#include "listing_writer.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace vesk {
namespace {

using Entries = std::vector<std::string>;

TEST(TranslateError, AnythingElseComesBackUnchanged)
{
    // Near misses of a known key (one leading blank, another letter case, no trailing blank, no
    // blanks) come back as given, and so does the empty string.
    for (const std::string text : {"  no such message ", " illegal operand ", "  Illegal operand ",
                                   "  illegal operand", "illegal operand", ""})
        EXPECT_EQ(TranslateError(text), text) << '"' << text << '"';
}

// The error list's key of a message: as the listing scan cuts it from "@@@@@ message @@@@@".
std::string keyOf(asem::Message message)
{
    // Two blanks before the text and one after: in an entry such as "7 :  illegal operand " this
    // is exactly what follows the first colon.
    return "  " + std::string(asem::messageText(message)) + " ";
}

// Every message the assembler can write reaches the user in Indonesian.
TEST(TranslateError, EveryAssemblerMessageHasAText)
{
    for (int i = 0; i < asem::kMessageCount; ++i) {
        const std::string key = keyOf(asem::Message(i));
        const std::string text = TranslateError(key);
        // An unchanged result means the table has no entry for this key.
        EXPECT_NE(text, key) << "no Indonesian text for" << key;
        EXPECT_FALSE(text.empty()) << key;
    }
}

// Two faults must not read alike in the error list.
TEST(TranslateError, DistinctMessagesGetDistinctTexts)
{
    std::map<std::string, std::string> messageOfText;
    for (int i = 0; i < asem::kMessageCount; ++i) {
        const std::string key = keyOf(asem::Message(i));
        // emplace does not insert when the text is already present, and found then names the
        // earlier message that shares it.
        const auto [found, added] = messageOfText.emplace(TranslateError(key), key);
        EXPECT_TRUE(added) << '"' << key << "\" and \"" << found->second << "\" share \"" << found->first << '"';
    }
}

// A message is translated only as the listing spaces it, not when a blank is
// missing or added or the words are spelt otherwise.
TEST(TranslateError, AKeyMatchesOnlyWithTheListingsSpacing)
{
    for (int i = 0; i < asem::kMessageCount; ++i) {
        const std::string words(asem::messageText(asem::Message(i)));
        std::string otherCase = words;
        // Casting to unsigned char keeps isupper and tolower defined for bytes above 127.
        const auto first = static_cast<unsigned char>(words[0]);
        otherCase[0] = char(std::isupper(first) ? std::tolower(first) : std::toupper(first));
        // Only "  " + words + " " matches. Each of these strings differs from it by a blank, a
        // tab, or the case of the first letter.
        for (const std::string& near : {words, " " + words + " ", "   " + words + " ", "  " + words,
                                        "  " + words + "  ", "\t" + words + " ", "  " + otherCase + " "})
            EXPECT_EQ(TranslateError(near), near) << '"' << near << '"';
    }
}

// The listing of a one-line source whose line 7 has `message`, written as the
// assembler writes it.
std::string listingWithError(asem::Message message)
{
    std::string listing;
    // The writer passes its text out in pieces through the callback, which appends them into one
    // listing.
    asem::ListingWriter writer([&](std::string_view text) { listing += text; });
    writer.header("blink.asm", "");
    const std::uint8_t nop[] = {0x00};
    writer.line({.number = 7, .hasAddress = true, .bytes = nop, .text = "NOP"});
    writer.error(message);
    writer.summary(1, 1);
    return listing;
}

// What the user reads in the error list is the message's text at its line:
// the assembler's listing, the scan and the display agree on the key's spacing.
TEST(TranslateError, TheErrorListShowsTheText)
{
    for (int i = 0; i < asem::kMessageCount; ++i) {
        const auto message = asem::Message(i);
        SCOPED_TRACE(std::string(asem::messageText(message)));
        const Entries entries = scanListing(listingWithError(message));
        ASSERT_EQ(entries.size(), 1u);
        const std::string shown = displayEntry(entries.front());
        EXPECT_EQ(shown, "Nomor 7 : " + TranslateError(keyOf(message)));
        // The English wording must not appear in what the user reads.
        EXPECT_EQ(shown.find(asem::messageText(message)), std::string::npos) << shown;
    }
}

// A named listing and the raw entries that scanListing must return for it; the name also names the
// test instance.
struct ScanCase {
    const char* name;
    std::string listing;
    Entries entries;
};

class ListingScan : public testing::TestWithParam<ScanCase> {};

TEST_P(ListingScan, GivesTheRawEntries)
{
    EXPECT_EQ(scanListing(GetParam().listing), GetParam().entries);
}

// The cases fix the scan's rules. The first line is never read. A numbered line has its colon in
// column six, or starts with six or more digits directly followed by a colon. An error line takes
// the number of the last numbered line above it, or none. Text after a single marker or after the
// second marker stays in the entry. CRLF endings and a last line without a break are read too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingScan,
    testing::Values(
        ScanCase{"ErrorBelowItsLine",
                 "title\r\n    6: 0000 00       NOP\r\n    7: 0001          MOV A,R9\r\n"
                 "@@@@@ illegal operand @@@@@\r\n    8:               END\r\n",
                 {"7 :  illegal operand "}},
        ScanCase{"NoErrorLines", "title\n    1: 0000 00 NOP\n    2: END\n", {}},
        ScanCase{"FirstLineNeverExamined", "@@@@@ illegal operand @@@@@\n    1: NOP\n", {}},
        ScanCase{"ErrorLineThatIsNumbered",
                 "title\n    3: x\n   12: 0000 MOV A,@R0 @@@@@ illegal operand @@@@@\n",
                 {"12 : illegal operand @@@@@"}},
        ScanCase{"NumberedErrorLineOfTheMarkersOnly", "title\n    3: x\n   12: @@@@@ illegal operand @@@@@\n",
                 {"12 :  illegal operand "}},
        ScanCase{"NoNumberedLineAbove",
                 "title\n@@@@@ no END statement found @@@@@\nheader\n@@@@@ illegal constant @@@@@\n",
                 {" :  no END statement found ", " :  illegal constant "}},
        ScanCase{"LaterErrorWithoutNumberTakesThePrevious",
                 "title\n    4: x\n@@@@@ illegal operand @@@@@\nsymbols:\n@@@@@ symbol not defined @@@@@\n",
                 {"4 :  illegal operand ", "4 :  symbol not defined "}},
        ScanCase{"SingleMarkerKeepsTheRest", "title\n    2: x\n@@@@@ too many operands\n",
                 {"2 :  too many operands"}},
        ScanCase{"TextAfterTheSecondMarkerStays", "title\n    2: x\n@@@@@ illegal constant @@@@@ (12G)\n",
                 {"2 :  illegal constant  (12G)"}},
        ScanCase{"FiveDigitNumberKeepsAllDigits", "title\n12345: 0000 00 NOP\n@@@@@ illegal operand @@@@@\n",
                 {"12345 :  illegal operand "}},
        ScanCase{"NumbersFromLine100000FillAWiderField",
                 "title\n99999: x\n100000: y\n@@@@@ illegal operand @@@@@\n100001= z\n"
                 "@@@@@ symbol not defined @@@@@\n1234567: w\n@@@@@ illegal constant @@@@@\n",
                 {"100000 :  illegal operand ", "100000 :  symbol not defined ", "1234567 :  illegal constant "}},
        ScanCase{"AWiderFieldHoldsDigitsOnly",
                 "title\n    9: x\n 100000: y\nlabel1: NOP\n12345a: z\n@@@@@ illegal operand @@@@@\n",
                 {"9 :  illegal operand "}},
        ScanCase{"ColonNotInColumnSixIsNoNumberedLine",
                 "title\n    9: x\nlbl: NOP\n 10: y\n      : z\n@@@@@ illegal operand @@@@@\n",
                 {"9 :  illegal operand "}},
        ScanCase{"LastLineWithoutBreak", "title\n    1: NOP\n@@@@@ illegal statement syntax @@@@@",
                 {"1 :  illegal statement syntax "}},
        ScanCase{"SeveralErrorsOfOneLine",
                 "title\n    5: x\n@@@@@ illegal operand @@@@@\n@@@@@ symbol not defined @@@@@\n",
                 {"5 :  illegal operand ", "5 :  symbol not defined "}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// The part before the first colon (blank in the no-END case) becomes the number after "Nomor", and
// the rest goes through TranslateError, so an unknown message keeps its blanks. With no colon, the
// whole entry follows "Nomor : ".
TEST(DisplayEntry, TranslatesTheMessageAfterTheFirstColon)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7 :  illegal operand ", "Nomor 7 : Operand Tidak dikenali."},
        {"12345 :  symbol not defined ", "Nomor 12345 : Label tidak ditemukan pada Program."},
        {"100001 :  symbol not defined ", "Nomor 100001 : Label tidak ditemukan pada Program."},
        {"3 :  division by zero ", "Nomor 3 : Pembagian dengan nol."},
        {"3 :  no such message ", "Nomor 3 :   no such message "},
        {" :  no END statement found ", "Nomor  : Tidak ada akhiran END pada akhir Program."},
        {"no colon", "Nomor : no colon"},
    };
    for (const auto& [raw, display] : cases)
        EXPECT_EQ(displayEntry(raw), display);
}

} // namespace
} // namespace vesk

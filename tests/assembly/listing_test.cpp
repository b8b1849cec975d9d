#include "assembly/display_entry.h"
#include "assembly/listing_scan.h"
#include "assembly/translate_error.h"
#include "messages.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Entries = std::vector<std::string>;

TEST(TranslateError, EveryKeyOfTheTable)
{
    const std::vector<std::pair<std::string, std::string>> table = {
        {"  no END statement found ", "Tidak ada akhiran END pada akhir Program."},
        {"  illegal statement syntax ", "Instruksi Tidak dikenali atau penulisan Instruksi Salah !."},
        {"  illegal operand ", "Operand Tidak dikenali."},
        {"  symbol already defined ", "Label Sudah terdaftar pada Program atau di gunakan Program."},
        {"  symbol not defined ", "Label tidak ditemukan pada Program."},
        {"  commands after END statement ", "Ditemukan Instruksi Ilegal sesudah Perintah END ( Akhir Program )."},
        {"  illegal constant ", "Konstanta tidak dikenali"},
        {"  address out of range ", "Jarak Address (pengalamatan) di luar Jangkauan."},
        {"  expression out of range ", "Nilai data melebihi batas ( Maksimum FF atau 255 desimal )"},
        {"  constant out of range ", "Nilai konstanta melebihi batas ( Maksimum FFFF atau 65535 desimal )"},
        {"  too many operands ", "Operand tidak diperlukan pada Instruksi."},
        {"  unary operator expected ", "Operand Salah."},
        {"  operand expected ", "Operand tidak ditemukan pada Instruksi."},
        {"  binary operator expected ", "Data Pada Operand tidak dikenali."},
        {"  segment type mismatch ", "Type Data tidak dikenali."},
    };
    for (const auto& [key, text] : table)
        EXPECT_EQ(TranslateError(key), text) << key;
}

TEST(TranslateError, AnythingElseComesBackUnchanged)
{
    for (const std::string text : {"  no such message ", " illegal operand ", "  Illegal operand ",
                                   "  illegal operand", "illegal operand", ""})
        EXPECT_EQ(TranslateError(text), text) << '"' << text << '"';
}

// Every message the assembler can write reaches the user in Indonesian.
TEST(TranslateError, EveryAssemblerMessageHasAText)
{
    for (int i = 0; i < asem::kMessageCount; ++i) {
        const std::string key = "  " + std::string(asem::messageText(asem::Message(i))) + " ";
        const std::string text = TranslateError(key);
        EXPECT_NE(text, key) << "no Indonesian text for" << key;
        EXPECT_FALSE(text.empty()) << key;
    }
}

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

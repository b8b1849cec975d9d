/*
 * Maps an error list message to its Indonesian text by a linear search of a fixed table of 27
 * pairs, and returns the key itself when no pair matches.
 */
#include "translate_error.h"

#include <array>
#include <string_view>
#include <utility>

namespace vesk {

namespace {

// The fifteen messages of the fixed list first, then the assembler's own.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> Translations{{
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
    {"  include file not found ", "File $INCLUDE tidak ditemukan."},
    {"  include file includes itself ", "File $INCLUDE memanggil dirinya sendiri."},
    {"  division by zero ", "Pembagian dengan nol."},
    {"  code overlaps earlier code ", "Kode menimpa kode lain pada alamat yang sama (periksa ORG)."},
    {"  expression nested too deeply ", "Tanda kurung pada ekspresi bertingkat terlalu dalam."},
    {"  string not terminated ", "String tidak ditutup dengan tanda petik."},
    {"  line too long ", "Baris terlalu panjang."},
    {"  IF without ENDIF ", "IF tidak ditutup dengan ENDIF."},
    {"  MACRO without ENDM ", "MACRO, REPT, IRP atau IRPC tidak ditutup dengan ENDM."},
    {"  macro calls nested too deeply ", "Pemanggilan Macro bertingkat terlalu dalam (Macro memanggil dirinya sendiri)."},
    {"  macro expansion too long ", "Hasil Macro atau REPT terlalu panjang."},
    {"  addresses do not settle ", "Alamat Label tidak dapat ditetapkan."},
}};

} // namespace

std::string TranslateError(const std::string& key)
{
    // The first match wins; since every key differs, the order of the table does not change the
    // result.
    for (const auto& [message, text] : Translations) {
        // The comparison keeps every blank. The listing line "@@@@@ illegal operand @@@@@" under
        // number 12 becomes the entry "12 :  illegal operand ". Its part after ':' is "  illegal
        // operand ", exactly the key, while one blank more or less finds nothing.
        if (message == key)
            return std::string(text);
    }
    // An unknown message comes back unchanged, blanks included, so the display still shows the
    // assembler's own words.
    return key;
}

} // namespace vesk

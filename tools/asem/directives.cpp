// Labels, symbol definitions (EQU SET BIT DATA IDATA XDATA CODE) and the
// directives ORG DB DW DS DBIT USING END and the segment selectors.
#include "assembler_run.h"

#include <optional>

namespace vesk::asem {
namespace {

SymType segmentType(Segment segment)
{
    switch (segment) {
    case Segment::Code: return SymType::Code;
    case Segment::Data: return SymType::Data;
    case Segment::Idata: return SymType::Idata;
    case Segment::Xdata: return SymType::Xdata;
    case Segment::Bit: return SymType::Bit;
    }
    return SymType::Code;
}

constexpr std::uint32_t kBitSpace = 0x100;

} // namespace

// The source text of tokens [begin, end), for messages.
std::string AssemblerRun::tokenText(std::size_t begin, std::size_t end) const
{
    if (begin >= end) return {};
    const Token& first = tokens_[begin];
    const Token& last = tokens_[end - 1];
    const char* from = first.text.data() - (first.kind == TokenKind::String ? 1 : 0);
    const char* to = last.text.data() + last.text.size() + (last.kind == TokenKind::String ? 1 : 0);
    // Text is cut from the current line only when both ends lie inside it and in order; otherwise
    // the message gets no text rather than reading outside the line.
    if (from < lineText_.data() || to > lineText_.data() + lineText_.size() || to < from) return {};
    // String tokens' text leaves out the quotes, so the span is widened by one character at a
    // string end, and messages quote the item as written, quotes included.
    return std::string(from, to);
}

// Evaluates an operand that must run to the end of the line. A leftover comma means an extra
// operand; any other leftover token means a missing operator, and the message quotes everything up
// to and including that token.
Value AssemblerRun::evalWhole(std::size_t pos)
{
    std::size_t end = pos;
    const Value v = evaluate(tokens_, end, *this);
    if (tokens_[end].kind == TokenKind::Comma) throw AsmError{Message::TooManyOperands};
    if (tokens_[end].kind != TokenKind::End) throw AsmError{Message::BinaryOperatorExpected, tokenText(pos, end + 1)};
    return v;
}

// Evaluates exactly the tokens [begin, end), as one DB/DW item. An empty range is a missing
// operand, and stopping short of end means a missing operator.
Value AssemblerRun::evalRange(std::size_t begin, std::size_t end)
{
    if (begin == end) throw AsmError{Message::OperandExpected};
    std::size_t at = begin;
    const Value v = evaluate(tokens_, at, *this);
    if (at != end) throw AsmError{Message::BinaryOperatorExpected, tokenText(begin, end)};
    return v;
}

void AssemblerRun::defineLabel(const Token& name)
{
    // A keyword can't be a label name.
    if (name.kw != Kw::None) throw AsmError{Message::IllegalSyntax, std::string(name.text)};
    lineHasAddress_ = true;
    // The label's value and the line's listed address are the location counter cut to 16 bits,
    // typed by the current segment.
    lineAddress_ = pc() & 0xFFFF;
    try {
        // Labels are never redefinable, so a second label of the same name in one pass throws
        // SymbolAlreadyDefined, which is caught here.
        store(name, Value{std::int32_t(pc() & 0xFFFF), segmentType(segment_), true}, false);
    } catch (const AsmError& e) {
        error(e); // the statement after a doubled label is still assembled
    }
}

// Records a symbol for this pass and notes whether the passes have settled. A name first seen
// after pass 1, or a non-SET value that differs from an earlier pass's, sets changed_. Defining
// the same name twice in one pass is allowed only when both definitions are redefinable (SET after
// SET).
void AssemblerRun::store(const Token& name, Value value, bool redefinable)
{
    Symbol* s = symbols_.find(name.upper);
    if (!s) {
        s = &symbols_.insert(name.upper);
        if (pass_ > 1) changed_ = true;
    } else if (s->pass == pass_) {
        if (!(s->redefinable && redefinable)) throw AsmError{Message::SymbolAlreadyDefined, std::string(name.text)};
    } else if (!redefinable && (s->value != value.v || s->type != value.type || s->known != value.known)) {
        changed_ = true;
    }
    s->value = value.v;
    s->type = value.type;
    s->known = value.known;
    s->redefinable = redefinable;
    s->pass = pass_;
}

// The register case is taken only when the whole operand is a single R0..R7 token; it stores the
// register number 0..7. Otherwise the value is evaluated. A typed definition checks a known
// value's type and range, then retypes it. Values not yet known pass unchecked until a later pass.
void AssemblerRun::defineSymbol(const Token& name, Kw kind, std::size_t pos)
{
    if (name.kw != Kw::None) throw AsmError{Message::IllegalSyntax, std::string(name.text)};
    const Token& first = tokens_[pos];
    if ((kind == Kw::Equ || kind == Kw::Set) && first.kind == TokenKind::Ident && first.kw >= Kw::R0
        && first.kw <= Kw::R7 && tokens_[pos + 1].kind == TokenKind::End) {
        // a name for a working register: COUNT EQU R7
        registerNames_ = true;
        store(name, Value{std::int32_t(first.kw) - std::int32_t(Kw::R0), SymType::Register, true}, kind == Kw::Set);
        return;
    }
    Value v = evalWhole(pos);
    // The End token sits at tokens_.size() - 1, so messages quote the whole operand.
    auto require = [&](bool typeOk, std::int32_t max) {
        if (!v.known) return;
        if (!typeOk) throw AsmError{Message::SegmentTypeMismatch, tokenText(pos, tokens_.size() - 1)};
        if (v.v < 0 || v.v > max) throw AsmError{Message::ExpressionOutOfRange, tokenText(pos, tokens_.size() - 1)};
    };
    const SymType t = v.type;
    switch (kind) {
    case Kw::Bit:
        require(t == SymType::Number || t == SymType::Bit, 0xFF);
        v.type = SymType::Bit;
        break;
    case Kw::Data:
        require(t == SymType::Number || t == SymType::Data, 0xFF);
        v.type = SymType::Data;
        break;
    case Kw::Idata:
        // IDATA also takes a Data value, but DATA refuses an Idata one, so X IDATA Y works for a
        // DATA symbol Y and not the other way round.
        require(t == SymType::Number || t == SymType::Data || t == SymType::Idata, 0xFF);
        v.type = SymType::Idata;
        break;
    case Kw::Xdata:
        require(t == SymType::Number || t == SymType::Xdata, 0xFFFF);
        v.type = SymType::Xdata;
        break;
    case Kw::Code:
        require(t == SymType::Number || t == SymType::Code, 0xFFFF);
        v.type = SymType::Code;
        break;
    default:
        break; // EQU and SET hold any 32-bit value
    }
    lineHasAddress_ = true;
    // The value goes into the line's address field, with lineIsValue_ set alongside.
    lineAddress_ = std::uint32_t(v.v);
    lineIsValue_ = true;
    // Only SET makes the symbol redefinable.
    store(name, v, kind == Kw::Set);
}

void AssemblerRun::directive(Kw kw, std::size_t pos)
{
    // The directive keyword is the token just before pos; its text names it in messages. address()
    // evaluates the rest of the line and requires 0..FFFFH.
    const std::string_view name = tokens_[pos - 1].text;
    auto address = [&] {
        const Value v = evalWhole(pos);
        if (!isAddress(v.v)) throw AsmError{Message::AddressOutOfRange, tokenText(pos, tokens_.size() - 1)};
        return std::uint32_t(v.v);
    };
    switch (kw) {
    case Kw::Org:
        pc() = address();
        lineHasAddress_ = true;
        lineAddress_ = pc();
        return;
    case Kw::Db:
    case Kw::Dw:
        // DB and DW are only accepted in the code segment.
        if (segment_ != Segment::Code) throw AsmError{Message::SegmentTypeMismatch, std::string(name)};
        lineHasAddress_ = true;
        lineAddress_ = pc() & 0xFFFF;
        dataList(kw == Kw::Dw, pos);
        return;
    case Kw::Ds:
        lineHasAddress_ = true;
        lineAddress_ = pc() & 0xFFFF;
        // DS reserves room by advancing the counter; nothing is emitted.
        skip(address());
        return;
    case Kw::Dbit: {
        if (segment_ != Segment::Bit) throw AsmError{Message::SegmentTypeMismatch, std::string(name)};
        lineHasAddress_ = true;
        lineAddress_ = pc();
        const std::uint32_t count = address();
        // For example, with the counter at 0F0H, DBIT 20H would end at 110H and is rejected, while
        // DBIT 10H ends exactly at 100H and is allowed.
        if (pc() + count > kBitSpace) throw AsmError{Message::AddressOutOfRange, tokenText(pos, tokens_.size() - 1)};
        skip(count);
        return;
    }
    case Kw::Using: {
        const Value v = evalWhole(pos);
        if (v.v < 0 || v.v > 3) throw AsmError{Message::ExpressionOutOfRange, tokenText(pos, tokens_.size() - 1)};
        bank_ = std::uint8_t(v.v);
        return;
    }
    case Kw::End:
        // ended_ is set before the operand check, so an END with extra operands still ends the
        // source and also reports the error.
        ended_ = true;
        if (tokens_[pos].kind != TokenKind::End) throw AsmError{Message::TooManyOperands};
        return;
    default: {
        // Any other keyword routed here is a segment selector. The two arrays pair by index, e.g.
        // XSEG selects Segment::Xdata.
        static constexpr Kw kSelectors[] = {Kw::Cseg, Kw::Dseg, Kw::Iseg, Kw::Xseg, Kw::Bseg};
        static constexpr Segment kSegments[] = {Segment::Code, Segment::Data, Segment::Idata, Segment::Xdata, Segment::Bit};
        for (std::size_t i = 0; i < 5; ++i)
            if (kSelectors[i] == kw) segment_ = kSegments[i];
        // An optional AT expression sets the counter for the newly selected segment. Without it,
        // pc() is left as it stands.
        if (tokens_[pos].kind == TokenKind::Ident && tokens_[pos].kw == Kw::At) {
            ++pos;
            pc() = address();
        } else if (tokens_[pos].kind != TokenKind::End) {
            throw AsmError{Message::IllegalSyntax, tokenText(pos, tokens_.size() - 1)};
        }
        lineHasAddress_ = true;
        lineAddress_ = pc() & 0xFFFF;
        return;
    }
    }
}

// DB / DW items. An item in error still takes its room, so the addresses
// after it stay where the earlier passes put them.
void AssemblerRun::dataList(bool words, std::size_t pos)
{
    const std::size_t size = tokens_.size() - 1; // index of the End token
    // A DB or DW with nothing after it.
    if (pos == size) throw AsmError{Message::OperandExpected};
    // Only the first failing item is thrown, and only after every item has been laid out.
    std::optional<AsmError> firstError;
    while (true) {
        std::size_t end = pos;
        while (tokens_[end].kind != TokenKind::Comma && tokens_[end].kind != TokenKind::End) ++end;
        const Token& single = tokens_[pos];
        // Only a DB item that is a lone string gives one byte per character. In DW, or inside a
        // larger item, a string is evaluated as a number.
        if (!words && end == pos + 1 && single.kind == TokenKind::String) {
            const std::string text = unquote(single);
            if (final_) for (char c : text) emit(std::uint8_t(c));
            else skip(std::uint32_t(text.size()));
        } else if (!final_) {
            skip(words ? 2 : 1);
        } else {
            // A failing item emits 0 in its place.
            std::int32_t v = 0;
            try {
                const Value value = evalRange(pos, end);
                // DB accepts -128..255, so DB -1 emits FFH; DW accepts -32768..65535.
                if (!words && !fitsByte(value.v)) throw AsmError{Message::ExpressionOutOfRange, tokenText(pos, end)};
                if (words && !fitsWord(value.v)) throw AsmError{Message::ConstantOutOfRange, tokenText(pos, end)};
                v = value.v;
            } catch (const AsmError& e) {
                if (!firstError) firstError = e;
            }
            // DW emits the high byte first: DW 1234H gives 12H, then 34H.
            if (words) emit(std::uint8_t(std::uint32_t(v) >> 8));
            emit(std::uint8_t(v));
        }
        if (tokens_[end].kind == TokenKind::End) break;
        // Step past the comma.
        pos = end + 1;
    }
    if (firstError) throw *firstError;
}

} // namespace vesk::asem

/*
 * Evaluates an assembler expression with a recursive-descent parser over one line's tokens.
 * evaluate creates a Parser that shares the caller's position index and descends from orExpr
 * through one method per precedence level to unary, bitSelect and primary, leaving the index on
 * the first unconsumed token. Symbols and $ come from the SymbolResolver, and every operator ANDs
 * its operands' known flags, so an unresolved forward reference gives a placeholder instead of an
 * error. Results are plain Numbers except for + and -, which carry an address type through, and
 * bit selection, which gives Bit.
 */
#include "expression.h"

#include <limits>

namespace vesk::asem {
namespace {

// Each unary() call and each parenthesis adds a level, so 63 unary minus signs before a number are
// accepted and 64 are rejected, since the number's own unary() call adds one more.
constexpr int kMaxDepth = 64;
// A true relation gives -1, all 32 bits set, so AND, OR and NOT on relation results act bit for
// bit like logical operators.
constexpr std::int32_t kTrue = -1;

// Operators compute on the unsigned bit pattern, so overflow wraps modulo 2^32 and the result is
// read back as signed.
Value number(std::uint32_t v, bool known)
{
    return Value{std::int32_t(v), SymType::Number, known};
}

std::uint32_t bits(const Value& value)
{
    return std::uint32_t(value.v);
}

enum class Relation { None, Eq, Ne, Lt, Le, Gt, Ge };

// The symbol relations and the words EQ NE LT LE GT GE map to the same values. None ends the
// relation loop.
Relation relationOf(const Token& t)
{
    switch (t.kind) {
    case TokenKind::Equal: return Relation::Eq;
    case TokenKind::NotEqual: return Relation::Ne;
    case TokenKind::Less: return Relation::Lt;
    case TokenKind::LessEqual: return Relation::Le;
    case TokenKind::Greater: return Relation::Gt;
    case TokenKind::GreaterEqual: return Relation::Ge;
    case TokenKind::Ident:
        switch (t.kw) {
        case Kw::Eq: return Relation::Eq;
        case Kw::Ne: return Relation::Ne;
        case Kw::Lt: return Relation::Lt;
        case Kw::Le: return Relation::Le;
        case Kw::Gt: return Relation::Gt;
        case Kw::Ge: return Relation::Ge;
        default: return Relation::None;
        }
    default: return Relation::None;
    }
}

// The comparison is signed, so -1 LT 0 is true. The default case serves Ge; the loop never passes
// None.
bool compare(Relation r, std::int32_t a, std::int32_t b)
{
    switch (r) {
    case Relation::Eq: return a == b;
    case Relation::Ne: return a != b;
    case Relation::Lt: return a < b;
    case Relation::Le: return a <= b;
    case Relation::Gt: return a > b;
    default: return a >= b;
    }
}

// A count of 32 or more gives 0, avoiding C++'s undefined shift. A negative count, read as
// unsigned, is also large: 1 SHL 40 and 8 SHR -1 are both 0.
std::uint32_t shiftLeft(std::uint32_t v, std::uint32_t count) { return count > 31 ? 0 : v << count; }
std::uint32_t shiftRight(std::uint32_t v, std::uint32_t count) { return count > 31 ? 0 : v >> count; }

// The end of an operand: what may follow a whole expression.
bool endsOperand(TokenKind kind)
{
    // A closing parenthesis also ends an operand, both for the fast path in parse and for NUL's
    // argument text.
    return kind == TokenKind::End || kind == TokenKind::Comma || kind == TokenKind::RParen;
}

// A token that is a whole operand by itself, not a unary operator or '('.
bool isPrimaryToken(const Token& t)
{
    // Every keyword except the four unary words counts as a primary here; primary itself later
    // rejects operator and register keywords.
    switch (t.kind) {
    case TokenKind::Number: case TokenKind::Dollar: case TokenKind::String:
        return true;
    case TokenKind::Ident:
        return t.kw != Kw::Not && t.kw != Kw::High && t.kw != Kw::Low && t.kw != Kw::Nul;
    default:
        return false;
    }
}

// One Parser is made per evaluate call. pos_ refers to the caller's index, so consuming tokens
// advances it directly. Each level parses the next tighter level, then loops while its own
// operators follow, folding left to right.
class Parser {
public:
    Parser(std::span<const Token> tokens, std::size_t& pos, SymbolResolver& resolver)
        : t_(tokens), pos_(pos), resolver_(resolver) {}

    Value parse()
    {
        // Most expressions are one number or name: with nothing after it,
        // no precedence level would find an operator, so go straight to it.
        if (isPrimaryToken(peek()) && endsOperand(t_[pos_ + 1].kind)) return primary();
        return orExpr();
    }

private:
    const Token& peek() const { return t_[pos_]; }
    bool atKw(Kw kw) const { return peek().kind == TokenKind::Ident && peek().kw == kw; }

    Value orExpr()
    {
        Value left = andExpr();
        // OR and XOR share the lowest level and fold left to right.
        while (atKw(Kw::Or) || atKw(Kw::Xor)) {
            const bool isOr = peek().kw == Kw::Or;
            ++pos_;
            const Value right = andExpr();
            left = number(isOr ? (bits(left) | bits(right)) : (bits(left) ^ bits(right)), left.known && right.known);
        }
        return left;
    }

    Value andExpr()
    {
        Value left = relation();
        while (atKw(Kw::And)) {
            ++pos_;
            const Value right = relation();
            left = number(bits(left) & bits(right), left.known && right.known);
        }
        return left;
    }

    Value relation()
    {
        Value left = bitwise();
        for (Relation r = relationOf(peek()); r != Relation::None; r = relationOf(peek())) {
            ++pos_;
            const Value right = bitwise();
            // Relations chain: 1 < 2 < 3 compares the -1 from 1 < 2 with 3, which is again -1.
            left = number(compare(r, left.v, right.v) ? kTrue : 0, left.known && right.known);
        }
        return left;
    }

    // & | ^ share one level and go left to right.
    Value bitwise()
    {
        Value left = shift();
        for (;;) {
            const TokenKind op = peek().kind;
            if (op != TokenKind::Amp && op != TokenKind::Pipe && op != TokenKind::Caret) return left;
            ++pos_;
            const Value right = shift();
            // Because the three share a level, 6 | 1 & 3 is (6 | 1) & 3 = 3, not C's 6 | (1 & 3) =
            // 7.
            const std::uint32_t v = op == TokenKind::Amp ? bits(left) & bits(right)
                : op == TokenKind::Pipe ? bits(left) | bits(right) : bits(left) ^ bits(right);
            left = number(v, left.known && right.known);
        }
    }

    Value shift()
    {
        Value left = sum();
        // << and >> bind below + and -, so 1 << 2 + 1 is 1 << 3 = 8.
        while (peek().kind == TokenKind::ShiftLeft || peek().kind == TokenKind::ShiftRight) {
            const bool toLeft = peek().kind == TokenKind::ShiftLeft;
            ++pos_;
            const Value right = sum();
            left = number(toLeft ? shiftLeft(bits(left), bits(right)) : shiftRight(bits(left), bits(right)),
                          left.known && right.known);
        }
        return left;
    }

    Value sum()
    {
        Value left = product();
        while (peek().kind == TokenKind::Plus || peek().kind == TokenKind::Minus) {
            const bool plus = peek().kind == TokenKind::Plus;
            ++pos_;
            const Value right = product();
            // Traced: a Code label plus 3 stays Code, and 3 plus a Code label becomes Code. One
            // label minus another, or a number minus a label, is a plain Number.
            Value result = number(plus ? bits(left) + bits(right) : bits(left) - bits(right), left.known && right.known);
            // An address plus or minus a plain number is still that kind of address.
            if (right.type == SymType::Number) result.type = left.type;
            else if (plus && left.type == SymType::Number) result.type = right.type;
            left = result;
        }
        return left;
    }

    Value product()
    {
        Value left = unary();
        for (;;) {
            const Token& op = peek();
            const bool star = op.kind == TokenKind::Star;
            const bool slash = op.kind == TokenKind::Slash;
            // MOD, SHL and SHR share the level of * and /. So 2 + 1 SHL 3 is 2 + 8 = 10, while 2 +
            // 1 << 3 is 3 << 3 = 24.
            const bool word = op.kind == TokenKind::Ident
                && (op.kw == Kw::Mod || op.kw == Kw::Shl || op.kw == Kw::Shr);
            if (!star && !slash && !word) return left;
            ++pos_;
            const Value right = unary();
            const bool known = left.known && right.known;
            if (star) {
                left = number(bits(left) * bits(right), known);
            } else if (slash || op.kw == Kw::Mod) {
                left = divide(left, right, slash, known);
            } else if (op.kw == Kw::Shl) {
                left = number(shiftLeft(bits(left), bits(right)), known);
            } else {
                left = number(shiftRight(bits(left), bits(right)), known);
            }
        }
    }

    // Division by zero is an error only when both operands are known; otherwise the result is a 0
    // marked unknown. C++ division truncates toward zero, so -7 / 2 is -3 and -7 MOD 2 is -1.
    static Value divide(const Value& left, const Value& right, bool quotient, bool known)
    {
        if (right.v == 0) {
            if (known) throw AsmError{Message::DivisionByZero};
            return number(0, false);
        }
        // Computing this case with / or % would be undefined in C++; the remainder here is 0.
        if (left.v == std::numeric_limits<std::int32_t>::min() && right.v == -1) // wraps in 32 bits
            return number(quotient ? bits(left) : 0, known);
        return number(std::uint32_t(quotient ? left.v / right.v : left.v % right.v), known);
    }

    Value unary()
    {
        // depth_ is restored only on a normal return; a throw ends the whole evaluation along with
        // this Parser.
        if (++depth_ > kMaxDepth) throw AsmError{Message::NestingTooDeep};
        Value result;
        const Token& tok = peek();
        if (tok.kind == TokenKind::Minus || tok.kind == TokenKind::Plus) {
            ++pos_;
            const Value operand = unary();
            // Minus negates the unsigned pattern, so -5 is FFFFFFFBH, and any address type of the
            // operand is dropped.
            result = number(tok.kind == TokenKind::Minus ? 0u - bits(operand) : bits(operand), operand.known);
        } else if (tok.kind == TokenKind::Tilde) {
            ++pos_;
            const Value operand = unary();
            result = number(~bits(operand), operand.known);
        } else if (tok.kind == TokenKind::Ident && (tok.kw == Kw::Not || tok.kw == Kw::High || tok.kw == Kw::Low)) {
            const Kw kw = tok.kw;
            ++pos_;
            const Value operand = unary();
            // HIGH 1234H is 12H and LOW 1234H is 34H; NOT is the same as ~.
            const std::uint32_t v = kw == Kw::Not ? ~bits(operand)
                : kw == Kw::High ? (bits(operand) >> 8) & 0xFF : bits(operand) & 0xFF;
            result = number(v, operand.known);
        } else if (tok.kind == TokenKind::Ident && tok.kw == Kw::Nul) {
            ++pos_;
            // NUL gives -1 when its argument is empty and 0 when any text follows; the result is
            // always known.
            result = number(skipArgument() ? 0 : std::uint32_t(kTrue), true);
        } else {
            result = bitSelect();
        }
        --depth_;
        return result;
    }

    // NUL's argument is text, not an expression: it reaches to the end of
    // the operand. Returns whether there was any.
    bool skipArgument()
    {
        // Parentheses are counted, so a comma or ')' inside a bracketed argument doesn't end it.
        // The End token stops the scan in any case.
        int open = 0;
        const std::size_t start = pos_;
        while (!(open == 0 && endsOperand(peek().kind)) && peek().kind != TokenKind::End) {
            if (peek().kind == TokenKind::LParen) ++open;
            if (peek().kind == TokenKind::RParen) --open;
            ++pos_;
        }
        return pos_ != start;
    }

    Value bitSelect()
    {
        // Both sides of '.' are primaries, so a computed byte needs parentheses: (20H+1).3.
        Value byte = primary();
        if (peek().kind != TokenKind::Dot) return byte;
        ++pos_;
        const Value bit = primary();
        // Only a byte address can be split into bits. A Bit, Code or Xdata value on the left is
        // refused; other types pass.
        if (byte.type == SymType::Bit || byte.type == SymType::Code || byte.type == SymType::Xdata)
            throw AsmError{Message::SegmentTypeMismatch};
        const bool known = byte.known && bit.known;
        // While either side is unknown the result is a 0 marked unknown, so bitAddress's range
        // check waits for real values.
        return Value{known ? bitAddress(byte.v, bit.v) : 0, SymType::Bit, known};
    }

    Value primary()
    {
        const Token& tok = t_[pos_];
        switch (tok.kind) {
        case TokenKind::Number:
            // A number the lexer couldn't read carries its own message in problem.
            if (tok.malformed) throw AsmError{tok.problem, std::string(tok.text)};
            ++pos_;
            return number(tok.value, true);
        case TokenKind::Dollar:
            ++pos_;
            return resolver_.locationCounter();
        case TokenKind::String: {
            ++pos_;
            const std::string text = unquote(tok);
            // A string is a number of at most two characters with the first in the high byte, so a
            // two-character string gives first * 256 + second.
            if (text.size() > 2) throw AsmError{Message::ExpressionOutOfRange, "'" + std::string(tok.text) + "'"};
            std::uint32_t v = 0;
            for (unsigned char c : text) v = (v << 8) | c;
            return number(v, true);
        }
        case TokenKind::LParen: {
            ++pos_;
            if (++depth_ > kMaxDepth) throw AsmError{Message::NestingTooDeep};
            // A parenthesised expression restarts at the lowest precedence level.
            const Value inner = orExpr();
            --depth_;
            if (peek().kind != TokenKind::RParen) {
                // Reaching the end of the line or a comma means the ')' is missing; any other
                // token means an operator was expected before it.
                if (peek().kind == TokenKind::End || peek().kind == TokenKind::Comma)
                    throw AsmError{Message::IllegalSyntax};
                throw AsmError{Message::BinaryOperatorExpected};
            }
            ++pos_;
            return inner;
        }
        case TokenKind::Ident:
            // Operator and register keywords can't be values; every other name goes to the
            // resolver.
            if (isOperatorKw(tok.kw)) throw AsmError{Message::UnaryOperatorExpected, std::string(tok.text)};
            if (isRegisterKw(tok.kw)) throw AsmError{Message::IllegalOperand, std::string(tok.text)};
            ++pos_;
            return resolver_.symbolValue(tok);
        case TokenKind::End:
        case TokenKind::Comma:
            throw AsmError{Message::OperandExpected};
        // Tokens that can only follow an operand, found where one should start.
        case TokenKind::Star: case TokenKind::Slash: case TokenKind::RParen:
        case TokenKind::Equal: case TokenKind::NotEqual: case TokenKind::Less:
        case TokenKind::LessEqual: case TokenKind::Greater: case TokenKind::GreaterEqual:
        case TokenKind::Dot: case TokenKind::Amp: case TokenKind::Pipe: case TokenKind::Caret:
        case TokenKind::ShiftLeft: case TokenKind::ShiftRight:
            throw AsmError{Message::UnaryOperatorExpected, std::string(tok.text)};
        case TokenKind::Bad:
            throw AsmError{tok.problem, std::string(tok.text)};
        default:
            throw AsmError{Message::IllegalOperand, std::string(tok.text)};
        }
    }

    std::span<const Token> t_;
    std::size_t& pos_;
    SymbolResolver& resolver_;
    int depth_ = 0;
};

} // namespace

Value evaluate(std::span<const Token> tokens, std::size_t& pos, SymbolResolver& resolver)
{
    return Parser(tokens, pos, resolver).parse();
}

// Bits of the bytes 20H..2FH number 0..127, so 25H.3 is (25H - 20H) * 8 + 3 = 2BH. A byte from 80H
// to F8H that is a multiple of 8 adds the bit to its own address, so 0D0H.7 is 0D7H. Any other
// byte, or a bit outside 0..7, is out of range.
std::int32_t bitAddress(std::int32_t byteAddress, std::int32_t bit)
{
    if (bit < 0 || bit > 7) throw AsmError{Message::ExpressionOutOfRange};
    if (byteAddress >= 0x20 && byteAddress <= 0x2F) return (byteAddress - 0x20) * 8 + bit;
    if (byteAddress >= 0x80 && byteAddress <= 0xFF && byteAddress % 8 == 0) return byteAddress + bit;
    throw AsmError{Message::ExpressionOutOfRange};
}

} // namespace vesk::asem

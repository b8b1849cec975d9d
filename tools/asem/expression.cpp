#include "expression.h"

namespace vesk::asem {
namespace {

constexpr int kMaxDepth = 64;
constexpr std::uint32_t kTrue = 0xFFFF;

class Parser {
public:
    Parser(std::span<const Token> tokens, std::size_t& pos, SymbolResolver& resolver)
        : t_(tokens), pos_(pos), resolver_(resolver) {}

    Value parse() { return orExpr(); }

private:
    const Token& peek() const { return t_[pos_]; }
    bool atKw(Kw kw) const { return peek().kind == TokenKind::Ident && peek().kw == kw; }

    static Value number(std::uint32_t v, bool known) { return Value{v & 0xFFFF, SymType::Number, known}; }

    Value orExpr()
    {
        Value left = andExpr();
        while (atKw(Kw::Or) || atKw(Kw::Xor)) {
            const bool isOr = peek().kw == Kw::Or;
            ++pos_;
            const Value right = andExpr();
            left = number(isOr ? (left.v | right.v) : (left.v ^ right.v), left.known && right.known);
        }
        return left;
    }

    Value andExpr()
    {
        Value left = relation();
        while (atKw(Kw::And)) {
            ++pos_;
            const Value right = relation();
            left = number(left.v & right.v, left.known && right.known);
        }
        return left;
    }

    // Returns 0 for no relation, else an operator code.
    int relationOp() const
    {
        switch (peek().kind) {
        case TokenKind::Equal: return 1;
        case TokenKind::NotEqual: return 2;
        case TokenKind::Less: return 3;
        case TokenKind::LessEqual: return 4;
        case TokenKind::Greater: return 5;
        case TokenKind::GreaterEqual: return 6;
        case TokenKind::Ident:
            switch (peek().kw) {
            case Kw::Eq: return 1;
            case Kw::Ne: return 2;
            case Kw::Lt: return 3;
            case Kw::Le: return 4;
            case Kw::Gt: return 5;
            case Kw::Ge: return 6;
            default: return 0;
            }
        default: return 0;
        }
    }

    Value relation()
    {
        Value left = sum();
        while (int op = relationOp()) {
            ++pos_;
            const Value right = sum();
            bool r = false;
            switch (op) {
            case 1: r = left.v == right.v; break;
            case 2: r = left.v != right.v; break;
            case 3: r = left.v < right.v; break;
            case 4: r = left.v <= right.v; break;
            case 5: r = left.v > right.v; break;
            default: r = left.v >= right.v; break;
            }
            left = number(r ? kTrue : 0, left.known && right.known);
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
            Value result = number(plus ? left.v + right.v : left.v - right.v, left.known && right.known);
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
            const bool word = op.kind == TokenKind::Ident
                && (op.kw == Kw::Mod || op.kw == Kw::Shl || op.kw == Kw::Shr);
            if (!star && !slash && !word) return left;
            ++pos_;
            const Value right = unary();
            const bool known = left.known && right.known;
            if (star) {
                left = number(left.v * right.v, known);
            } else if (slash || op.kw == Kw::Mod) {
                if (right.v == 0) {
                    if (known) throw AsmError{Message::DivisionByZero};
                    left = number(0, false);
                } else {
                    left = number(slash ? left.v / right.v : left.v % right.v, known);
                }
            } else if (op.kw == Kw::Shl) {
                left = number(right.v > 15 ? 0 : left.v << right.v, known);
            } else {
                left = number(right.v > 15 ? 0 : left.v >> right.v, known);
            }
        }
    }

    Value unary()
    {
        if (++depth_ > kMaxDepth) throw AsmError{Message::NestingTooDeep};
        Value result;
        const Token& tok = peek();
        if (tok.kind == TokenKind::Minus || tok.kind == TokenKind::Plus) {
            ++pos_;
            const Value operand = unary();
            result = number(tok.kind == TokenKind::Minus ? 0x10000 - operand.v : operand.v, operand.known);
        } else if (tok.kind == TokenKind::Ident && (tok.kw == Kw::Not || tok.kw == Kw::High || tok.kw == Kw::Low)) {
            const Kw kw = tok.kw;
            ++pos_;
            const Value operand = unary();
            const std::uint32_t v = kw == Kw::Not ? ~operand.v : kw == Kw::High ? operand.v >> 8 : operand.v & 0xFF;
            result = number(v, operand.known);
        } else {
            result = bitSelect();
        }
        --depth_;
        return result;
    }

    Value bitSelect()
    {
        Value byte = primary();
        if (peek().kind != TokenKind::Dot) return byte;
        ++pos_;
        const Value bit = primary();
        if (byte.type == SymType::Bit || byte.type == SymType::Code || byte.type == SymType::Xdata)
            throw AsmError{Message::SegmentTypeMismatch};
        const bool known = byte.known && bit.known;
        return Value{known ? bitAddress(byte.v, bit.v) : 0, SymType::Bit, known};
    }

    Value primary()
    {
        const Token& tok = t_[pos_];
        switch (tok.kind) {
        case TokenKind::Number:
            if (tok.malformed) throw AsmError{tok.problem};
            ++pos_;
            return number(tok.value, true);
        case TokenKind::Dollar:
            ++pos_;
            return resolver_.locationCounter();
        case TokenKind::String: {
            ++pos_;
            const std::string text = unquote(tok);
            if (text.size() > 2) throw AsmError{Message::ExpressionOutOfRange};
            std::uint32_t v = 0;
            for (unsigned char c : text) v = (v << 8) | c;
            return number(v, true);
        }
        case TokenKind::LParen: {
            ++pos_;
            if (++depth_ > kMaxDepth) throw AsmError{Message::NestingTooDeep};
            const Value inner = orExpr();
            --depth_;
            if (peek().kind != TokenKind::RParen) {
                if (peek().kind == TokenKind::End || peek().kind == TokenKind::Comma)
                    throw AsmError{Message::IllegalSyntax};
                throw AsmError{Message::BinaryOperatorExpected};
            }
            ++pos_;
            return inner;
        }
        case TokenKind::Ident:
            if (isOperatorKw(tok.kw)) throw AsmError{Message::UnaryOperatorExpected};
            if (isRegisterKw(tok.kw)) throw AsmError{Message::IllegalOperand};
            ++pos_;
            return resolver_.symbolValue(tok);
        case TokenKind::End:
        case TokenKind::Comma:
            throw AsmError{Message::OperandExpected};
        case TokenKind::Star: case TokenKind::Slash: case TokenKind::RParen:
        case TokenKind::Equal: case TokenKind::NotEqual: case TokenKind::Less:
        case TokenKind::LessEqual: case TokenKind::Greater: case TokenKind::GreaterEqual:
        case TokenKind::Dot:
            throw AsmError{Message::UnaryOperatorExpected};
        case TokenKind::Bad:
            throw AsmError{tok.problem};
        default:
            throw AsmError{Message::IllegalOperand};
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

std::uint32_t bitAddress(std::uint32_t byteAddress, std::uint32_t bit)
{
    if (bit > 7) throw AsmError{Message::ExpressionOutOfRange};
    if (byteAddress >= 0x20 && byteAddress <= 0x2F) return (byteAddress - 0x20) * 8 + bit;
    if (byteAddress >= 0x80 && byteAddress <= 0xFF && byteAddress % 8 == 0) return byteAddress + bit;
    throw AsmError{Message::ExpressionOutOfRange};
}

} // namespace vesk::asem

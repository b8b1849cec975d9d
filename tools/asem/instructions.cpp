// Instruction statements: operands are classified by their syntax, matched
// against the forms of the mnemonic, and encoded in the final pass.
#include "assembler_run.h"

namespace vesk::asem {
namespace {

using Kind = Operand::Kind;

bool accepts(Pattern pattern, Kind kind)
{
    switch (pattern) {
    case Pattern::A: return kind == Kind::A;
    case Pattern::C: return kind == Kind::C;
    case Pattern::AB: return kind == Kind::AB;
    case Pattern::Dptr: return kind == Kind::Dptr;
    case Pattern::AtDptr: return kind == Kind::AtDptr;
    case Pattern::AtADptr: return kind == Kind::AtADptr;
    case Pattern::AtAPc: return kind == Kind::AtAPc;
    case Pattern::Rn: return kind == Kind::Reg;
    case Pattern::AtRi: return kind == Kind::AtReg;
    case Pattern::Imm8: case Pattern::Imm16: return kind == Kind::Imm;
    case Pattern::NotBit: return kind == Kind::NotBit;
    case Pattern::Direct: case Pattern::Bit: case Pattern::Rel: case Pattern::Addr11:
    case Pattern::Addr16: case Pattern::Jump:
        return kind == Kind::Expr;
    case Pattern::None: return false;
    }
    return false;
}


bool relReaches(std::uint32_t target, std::uint32_t next)
{
    const std::int32_t d = std::int32_t(target) - std::int32_t(next);
    return d >= -128 && d <= 127;
}

bool samePage(std::uint32_t target, std::uint32_t next)
{
    return (target & 0xF800) == (next & 0xF800);
}

} // namespace

void AssemblerRun::instruction(std::uint8_t mnemonic, std::size_t pos)
{
    lineAddress_ = std::int32_t(pc() & 0xFFFF);
    if (segment_ != Segment::Code) throw AsmError{Message::SegmentTypeMismatch};

    std::size_t bounds[4][2];
    int count = 0;
    if (tokens_[pos].kind != TokenKind::End) {
        for (;;) {
            std::size_t end = pos;
            while (tokens_[end].kind != TokenKind::Comma && tokens_[end].kind != TokenKind::End) ++end;
            if (end == pos) throw AsmError{Message::OperandExpected};
            if (count == 4) throw AsmError{Message::TooManyOperands};
            bounds[count][0] = pos;
            bounds[count][1] = end;
            ++count;
            if (tokens_[end].kind == TokenKind::End) break;
            pos = end + 1;
        }
    }
    const auto forms = instructionForms(mnemonic);
    const auto [minCount, maxCount] = operandCountRange(mnemonic);
    if (count > maxCount) throw AsmError{Message::TooManyOperands};

    Operand ops[3];
    for (int i = 0; i < count; ++i) ops[i] = classify(bounds[i][0], bounds[i][1]);
    for (const InstructionForm& form : forms) {
        if (form.operandCount != count) continue;
        bool match = true;
        for (int i = 0; i < count && match; ++i) match = accepts(form.operands[i], ops[i].kind);
        if (!match) continue;
        if (form.operands[0] == Pattern::Jump) {
            genericJump(form.opcode, ops[0]);
            return;
        }
        if (!final_) {
            skip(std::uint32_t(formSize(form)));
            return;
        }
        try {
            encode(form, ops, count);
        } catch (const AsmError&) {
            skip(std::uint32_t(formSize(form))); // keep later addresses where they were
            throw;
        }
        return;
    }
    throw AsmError{count < minCount ? Message::OperandExpected : Message::IllegalOperand};
}

Operand AssemblerRun::classify(std::size_t begin, std::size_t end)
{
    if (begin == end) throw AsmError{Message::OperandExpected};
    const Token& first = tokens_[begin];
    const std::size_t length = end - begin;
    Operand op;
    op.begin = begin;
    op.end = end;
    if (first.kind == TokenKind::Ident && isRegisterKw(first.kw)) {
        if (length != 1) throw AsmError{Message::IllegalOperand};
        switch (first.kw) {
        case Kw::A: op.kind = Kind::A; break;
        case Kw::C: op.kind = Kind::C; break;
        case Kw::AB: op.kind = Kind::AB; break;
        case Kw::Dptr: op.kind = Kind::Dptr; break;
        case Kw::Pc: throw AsmError{Message::IllegalOperand};
        default:
            op.kind = Kind::Reg;
            op.reg = std::uint8_t(std::uint32_t(first.kw) - std::uint32_t(Kw::R0));
            break;
        }
        return op;
    }
    if (first.kind == TokenKind::At) {
        const Token& second = tokens_[begin + 1];
        if (second.kind == TokenKind::Ident) {
            if ((second.kw == Kw::R0 || second.kw == Kw::R1) && length == 2) {
                op.kind = Kind::AtReg;
                op.reg = second.kw == Kw::R0 ? 0 : 1;
                return op;
            }
            if (second.kw == Kw::Dptr && length == 2) {
                op.kind = Kind::AtDptr;
                return op;
            }
            const Token& base = tokens_[begin + 3];
            if (second.kw == Kw::A && length == 4 && tokens_[begin + 2].kind == TokenKind::Plus
                && base.kind == TokenKind::Ident && (base.kw == Kw::Dptr || base.kw == Kw::Pc)) {
                op.kind = base.kw == Kw::Dptr ? Kind::AtADptr : Kind::AtAPc;
                return op;
            }
        }
        throw AsmError{Message::IllegalOperand};
    }
    if (first.kind == TokenKind::Hash || first.kind == TokenKind::Slash) {
        op.kind = first.kind == TokenKind::Hash ? Kind::Imm : Kind::NotBit;
        op.begin = begin + 1;
        if (op.begin == end) throw AsmError{Message::OperandExpected};
        return op;
    }
    if (first.kind == TokenKind::Ident && first.kw == Kw::None && length == 1 && registerNames_) {
        if (const Symbol* s = symbols_.find(first.upper); s && s->type == SymType::Register) {
            op.kind = Kind::Reg;
            op.reg = std::uint8_t(s->value);
            return op;
        }
    }
    op.kind = Kind::Expr;
    return op;
}

std::uint32_t AssemblerRun::codeTarget(const Operand& op)
{
    const Value v = evalRange(op.begin, op.end);
    if (v.type != SymType::Number && v.type != SymType::Code) throw AsmError{Message::SegmentTypeMismatch};
    return v.v;
}

void AssemblerRun::encode(const InstructionForm& form, const Operand* ops, int count)
{
    const std::uint32_t next = pc() + std::uint32_t(formSize(form));
    std::uint8_t code[3] = {form.opcode, 0, 0};
    int length = 1;
    for (int i = 0; i < count; ++i) {
        const Operand& op = ops[i];
        switch (form.operands[i]) {
        case Pattern::Rn:
        case Pattern::AtRi:
            code[0] = std::uint8_t(code[0] + op.reg);
            break;
        case Pattern::Imm8: {
            const Value v = evalRange(op.begin, op.end);
            if (!fitsByte(v.v)) throw AsmError{Message::ExpressionOutOfRange};
            code[length++] = std::uint8_t(v.v);
            break;
        }
        case Pattern::Imm16: {
            const Value v = evalRange(op.begin, op.end);
            code[length++] = std::uint8_t(v.v >> 8);
            code[length++] = std::uint8_t(v.v);
            break;
        }
        case Pattern::Direct: {
            const Value v = evalRange(op.begin, op.end);
            if (v.type == SymType::Bit || v.type == SymType::Code || v.type == SymType::Xdata)
                throw AsmError{Message::SegmentTypeMismatch};
            if (v.v > 0xFF) throw AsmError{Message::ExpressionOutOfRange};
            code[length++] = std::uint8_t(v.v);
            break;
        }
        case Pattern::Bit:
        case Pattern::NotBit: {
            const Value v = evalRange(op.begin, op.end);
            if (v.type != SymType::Number && v.type != SymType::Bit) throw AsmError{Message::SegmentTypeMismatch};
            if (v.v > 0xFF) throw AsmError{Message::ExpressionOutOfRange};
            code[length++] = std::uint8_t(v.v);
            break;
        }
        case Pattern::Rel: {
            const std::uint32_t target = codeTarget(op);
            if (!relReaches(target, next)) throw AsmError{Message::AddressOutOfRange};
            code[length++] = std::uint8_t(target - next);
            break;
        }
        case Pattern::Addr11: {
            const std::uint32_t target = codeTarget(op);
            if (!samePage(target, next)) throw AsmError{Message::AddressOutOfRange};
            code[0] = std::uint8_t(code[0] | ((target >> 3) & 0xE0));
            code[length++] = std::uint8_t(target);
            break;
        }
        case Pattern::Addr16: {
            const std::uint32_t target = codeTarget(op);
            code[length++] = std::uint8_t(target >> 8);
            code[length++] = std::uint8_t(target);
            break;
        }
        default:
            break;
        }
    }
    if (form.opcode == 0x85) std::swap(code[1], code[2]); // MOV dest,src stores the source first
    for (int i = 0; i < length; ++i) emit(code[i]);
}

// JMP / CALL: SJMP or AJMP (ACALL) when the target is in reach, else LJMP
// (LCALL). A form only ever grows from pass to pass, so the passes settle.
void AssemblerRun::genericJump(std::uint8_t which, const Operand& op)
{
    if (jumpIndex_ >= jumpSizes_.size()) jumpSizes_.push_back(0);
    std::uint8_t& size = jumpSizes_[jumpIndex_++];
    Value target;
    try {
        target = evalRange(op.begin, op.end);
    } catch (const AsmError&) {
        skip(size == 0 ? 2 : size);
        throw;
    }
    const std::uint32_t next = pc() + 2;
    const bool shortJump = which == GenericJmp && target.known && relReaches(target.v, next);
    const bool pageJump = target.known && samePage(target.v, next);
    const std::uint8_t needed = (!target.known || shortJump || pageJump) ? 2 : 3;
    if (needed > size) {
        if (size != 0) changed_ = true;
        size = needed;
    }
    if (!final_) {
        skip(size);
        return;
    }
    if (target.type != SymType::Number && target.type != SymType::Code) {
        skip(size);
        throw AsmError{Message::SegmentTypeMismatch};
    }
    if (size == 3) {
        emit(which == GenericJmp ? 0x02 : 0x12);
        emit(std::uint8_t(target.v >> 8));
        emit(std::uint8_t(target.v));
    } else if (shortJump) {
        emit(0x80);
        emit(std::uint8_t(target.v - next));
    } else if (pageJump) {
        emit(std::uint8_t((which == GenericJmp ? 0x01 : 0x11) | ((target.v >> 3) & 0xE0)));
        emit(std::uint8_t(target.v));
    } else {
        skip(size);
        throw AsmError{Message::AddressOutOfRange};
    }
}

} // namespace vesk::asem

// Instruction statements: operands are classified by their syntax, matched
// against the forms of the mnemonic, and encoded in the final pass.
#include "assembler_run.h"

namespace vesk::asem {
namespace {

using Kind = OperandKind;

// Tests whether the offset from next, the address after the instruction, fits a signed byte. The
// difference is taken in 64 bits so it cannot wrap. With next 0x0102, target 0x0082 gives -128 and
// reaches, while 0x0081 gives -129 and does not.
bool relReaches(std::int32_t target, std::uint32_t next)
{
    const std::int64_t d = std::int64_t(target) - std::int64_t(next);
    return d >= -128 && d <= 127;
}

// Compares bits 11 to 15, the 2 KB block, of the target and of the address after the instruction.
// With next 0x0800, a target of 0x07FF lies in another block although it is only one byte away.
bool samePage(std::int32_t target, std::uint32_t next)
{
    return (std::uint32_t(target) & 0xF800) == (next & 0xF800);
}

} // namespace

void AssemblerRun::instruction(std::uint8_t mnemonic, std::size_t pos)
{
    // The address is set before the segment check, so the listing still shows it when the line is
    // rejected.
    lineHasAddress_ = true;
    lineAddress_ = pc() & 0xFFFF;
    if (segment_ != Segment::Code) throw AsmError{Message::SegmentTypeMismatch, std::string(tokens_[pos - 1].text)};

    std::size_t bounds[4][2];
    int count = 0;
    if (tokens_[pos].kind != TokenKind::End) {
        for (;;) {
            std::size_t end = pos;
            while (tokens_[end].kind != TokenKind::Comma && tokens_[end].kind != TokenKind::End) ++end;
            // An empty range is a missing operand. For example, after the trailing comma of 'MOV
            // A,' the next token is End.
            if (end == pos) throw AsmError{Message::OperandExpected};
            // Only four ranges fit in bounds, so a fifth operand stops the split here. The
            // mnemonic's own limit is checked once the split is done.
            if (count == 4) throw AsmError{Message::TooManyOperands};
            bounds[count][0] = pos;
            bounds[count][1] = end;
            ++count;
            if (tokens_[end].kind == TokenKind::End) break;
            pos = end + 1;
        }
    }
    const MnemonicForms& forms = mnemonicForms(mnemonic);
    if (count > forms.maxOperands) throw AsmError{Message::TooManyOperands};

    Operand ops[3];
    // Each operand's kind is packed by its position, and forms are compared on the whole packed
    // value, so a form matches only when every position agrees.
    std::uint16_t kinds = kNoOperandKinds;
    for (int i = 0; i < count; ++i) {
        try {
            ops[i] = classify(bounds[i][0], bounds[i][1]);
        } catch (AsmError& e) {
            if (e.detail.empty()) e.detail = tokenText(bounds[i][0], bounds[i][1]);
            throw;
        }
        kinds = withOperandKind(kinds, i, ops[i].kind);
    }
    // The first form whose kinds match is used, so the order of the forms decides between forms
    // with equal kinds.
    for (const InstructionForm& form : forms.forms) {
        if (form.operandKinds != kinds) continue;
        // A Jump pattern marks the generic JMP or CALL, whose size genericJump settles across
        // passes instead of taking it from the form.
        if (form.operands[0] == Pattern::Jump) {
            genericJump(form.opcode, ops[0]);
            return;
        }
        // Before the final pass only the size matters: skipping it moves the location counter, so
        // later labels get their addresses.
        if (!final_) {
            skip(form.size);
            return;
        }
        try {
            encode(form, ops, count);
        } catch (const AsmError&) {
            skip(form.size); // keep later addresses where they were
            throw;
        }
        return;
    }
    // No form matched. Too few operands is reported as a missing operand; anything else is an
    // illegal operand, shown with the text of all operands.
    if (count < forms.minOperands) throw AsmError{Message::OperandExpected, std::string(tokens_[pos - 1].text)};
    throw AsmError{Message::IllegalOperand, tokenText(bounds[0][0], bounds[count - 1][1])};
}

// Sorts an operand by its leading tokens without evaluating anything. It can be a lone register
// keyword, an '@' form, a '#' or '/' prefix, or a register symbol; otherwise it is an expression
// that encode evaluates later.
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
            // R0 to R7 are consecutive in Kw, so the offset from R0 is the register number: R5
            // gives 5.
            op.reg = std::uint8_t(std::uint32_t(first.kw) - std::uint32_t(Kw::R0));
            break;
        }
        return op;
    }
    // Only @R0, @R1, @DPTR, @A+DPTR and @A+PC are accepted, each with exactly its own tokens.
    // Anything else after '@' is illegal.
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
            if (second.kw == Kw::A && length == 4 && tokens_[begin + 2].kind == TokenKind::Plus) {
                const Token& base = tokens_[begin + 3];
                if (base.kind == TokenKind::Ident && (base.kw == Kw::Dptr || base.kw == Kw::Pc)) {
                    op.kind = base.kw == Kw::Dptr ? Kind::AtADptr : Kind::AtAPc;
                    return op;
                }
            }
        }
        throw AsmError{Message::IllegalOperand};
    }
    if (first.kind == TokenKind::Hash || first.kind == TokenKind::Slash) {
        op.kind = first.kind == TokenKind::Hash ? Kind::Imm : Kind::NotBit;
        // The range starts after the prefix, so evaluation sees just the expression. A '#' or '/'
        // standing alone is a missing operand.
        op.begin = begin + 1;
        if (op.begin == end) throw AsmError{Message::OperandExpected};
        return op;
    }
    // With registerNames_ set, a lone plain identifier defined as a Register symbol is taken as
    // Rn, with its value as the register number.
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

std::int32_t AssemblerRun::codeTarget(const Operand& op)
{
    // Only untyped numbers and Code values can be jump or call targets, and they must also pass
    // isAddress.
    const Value v = evalRange(op.begin, op.end);
    if (v.type != SymType::Number && v.type != SymType::Code) throw AsmError{Message::SegmentTypeMismatch};
    if (!isAddress(v.v)) throw AsmError{Message::AddressOutOfRange};
    return v.v;
}

void AssemblerRun::encode(const InstructionForm& form, const Operand* ops, int count)
{
    const std::uint32_t next = pc() + form.size;
    std::uint8_t code[3] = {form.opcode, 0, 0};
    int length = 1;
    for (int i = 0; i < count; ++i) {
        const Operand& op = ops[i];
        const Pattern pattern = form.operands[i];
        if (pattern == Pattern::Rn || pattern == Pattern::AtRi) {
            // Rn and @Ri forms add the register number into the opcode's low bits, so a base of
            // 0xE8 with R3 becomes 0xEB.
            code[0] = std::uint8_t(code[0] + op.reg);
            continue;
        }
        if (patternBytes(pattern) == 0) continue;
        try {
            // 16-bit fields go high byte first: 0x1234 emits 12 then 34. Imm16 takes a value of
            // any type, while Addr16 goes through codeTarget.
            if (pattern == Pattern::Imm16 || pattern == Pattern::Addr16) {
                const std::int32_t v = pattern == Pattern::Imm16 ? evalRange(op.begin, op.end).v : codeTarget(op);
                if (!fitsWord(v)) throw AsmError{Message::ConstantOutOfRange};
                code[length++] = std::uint8_t(std::uint32_t(v) >> 8);
                code[length++] = std::uint8_t(v);
            } else {
                code[length++] = operandByte(pattern, op, next, code[0]);
            }
        } catch (AsmError& e) {
            if (e.detail.empty()) e.detail = tokenText(op.begin, op.end);
            throw;
        }
    }
    if (form.opcode == 0x85) std::swap(code[1], code[2]); // MOV dest,src stores the source first
    // Bytes are emitted only after every operand has encoded. A failing operand therefore emits
    // nothing, and instruction skips the form's size instead.
    for (int i = 0; i < length; ++i) emit(code[i]);
}

// The byte an 8-bit operand field holds; an 11-bit target also puts its
// page bits into the opcode.
std::uint8_t AssemblerRun::operandByte(Pattern pattern, const Operand& op, std::uint32_t next, std::uint8_t& opcode)
{
    switch (pattern) {
    case Pattern::Imm8: {
        const Value v = evalRange(op.begin, op.end);
        if (!fitsByte(v.v)) throw AsmError{Message::ExpressionOutOfRange};
        return std::uint8_t(v.v);
    }
    case Pattern::Direct: {
        const Value v = evalRange(op.begin, op.end);
        // Bit, Code and Xdata values are rejected here; any other type goes on to the range check.
        if (v.type == SymType::Bit || v.type == SymType::Code || v.type == SymType::Xdata)
            throw AsmError{Message::SegmentTypeMismatch};
        if (!isByteAddress(v.v)) throw AsmError{Message::ExpressionOutOfRange};
        return std::uint8_t(v.v);
    }
    case Pattern::Bit:
    case Pattern::NotBit: {
        const Value v = evalRange(op.begin, op.end);
        if (v.type != SymType::Number && v.type != SymType::Bit) throw AsmError{Message::SegmentTypeMismatch};
        if (!isByteAddress(v.v)) throw AsmError{Message::ExpressionOutOfRange};
        return std::uint8_t(v.v);
    }
    case Pattern::Rel: {
        const std::int32_t target = codeTarget(op);
        if (!relReaches(target, next)) throw AsmError{Message::AddressOutOfRange};
        // The operand is the two's complement difference: target 0x0100 with next 0x0105 gives
        // 0xFB.
        return std::uint8_t(std::uint32_t(target) - next);
    }
    default: { // Addr11
        const std::int32_t target = codeTarget(op);
        if (!samePage(target, next)) throw AsmError{Message::AddressOutOfRange};
        // Bits 8 to 10 of the target go into opcode bits 5 to 7, and the low byte goes into the
        // operand. For example, target 0x0345 turns opcode 0x01 into 0x61 with operand 0x45.
        opcode = std::uint8_t(opcode | ((std::uint32_t(target) >> 3) & 0xE0));
        return std::uint8_t(target);
    }
    }
}

// JMP / CALL: SJMP or AJMP (ACALL) when the target is in reach, else LJMP
// (LCALL). A form only ever grows from pass to pass, so the passes settle.
void AssemblerRun::genericJump(std::uint8_t which, const Operand& op)
{
    // There is one size slot per generic jump, matched by the order in which jumps are met, so
    // each pass must reach the same jumps in the same order.
    if (jumpIndex_ >= jumpSizes_.size()) jumpSizes_.push_back(0);
    std::uint8_t& size = jumpSizes_[jumpIndex_++];
    Value target;
    try {
        target = evalRange(op.begin, op.end);
    } catch (const AsmError&) {
        // A failed evaluation still advances by the size recorded so far, or by two bytes if there
        // is none yet, so later addresses do not move.
        skip(size == 0 ? 2 : size);
        throw;
    }
    // Both short forms are two bytes, so reach is measured from pc plus 2.
    const std::uint32_t next = pc() + 2;
    // An unknown target is taken as in memory and sized at two bytes. A later pass grows the slot
    // if the target turns out to be far away.
    const bool inMemory = !target.known || isAddress(target.v);
    const bool shortJump = which == GenericJmp && target.known && inMemory && relReaches(target.v, next);
    const bool pageJump = target.known && inMemory && samePage(target.v, next);
    const std::uint8_t needed = (!target.known || shortJump || pageJump) ? 2 : 3;
    if (needed > size) {
        // changed_ is raised only when an already sized slot grows, not when the slot is first
        // sized.
        if (size != 0) changed_ = true;
        size = needed;
    }
    if (!final_) {
        skip(size);
        return;
    }
    if (target.type != SymType::Number && target.type != SymType::Code) {
        skip(size);
        throw AsmError{Message::SegmentTypeMismatch, tokenText(op.begin, op.end)};
    }
    if (!inMemory) {
        skip(size);
        throw AsmError{Message::AddressOutOfRange, tokenText(op.begin, op.end)};
    }
    // A slot that has grown to three bytes stays a long form even if the target is now near.
    if (size == 3) {
        emit(which == GenericJmp ? 0x02 : 0x12);
        emit(std::uint8_t(std::uint32_t(target.v) >> 8));
        emit(std::uint8_t(target.v));
    } else if (shortJump) {
        emit(0x80);
        emit(std::uint8_t(std::uint32_t(target.v) - next));
    } else if (pageJump) {
        emit(std::uint8_t((which == GenericJmp ? 0x01 : 0x11) | ((std::uint32_t(target.v) >> 3) & 0xE0)));
        emit(std::uint8_t(target.v));
    } else {
        skip(size);
        throw AsmError{Message::AddressOutOfRange, tokenText(op.begin, op.end)};
    }
}

} // namespace vesk::asem

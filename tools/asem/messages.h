// The assembler's error messages. The first fifteen are read back by the
// station's listing scan and translated there, so their wording is fixed.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk::asem {

enum class Message : std::uint8_t {
    NoEnd,
    IllegalSyntax,
    IllegalOperand,
    SymbolAlreadyDefined,
    SymbolNotDefined,
    CommandsAfterEnd,
    IllegalConstant,
    AddressOutOfRange,
    ExpressionOutOfRange,
    ConstantOutOfRange,
    TooManyOperands,
    UnaryOperatorExpected,
    OperandExpected,
    BinaryOperatorExpected,
    SegmentTypeMismatch,
    // Conditions the fixed list has no words for.
    IncludeNotFound,
    IncludeRecursion,
    DivisionByZero,
    CodeOverlap,
    NestingTooDeep,
    UnterminatedString,
    LineTooLong,
    MissingEndif,
};

std::string_view messageText(Message message);

// Thrown while a statement is processed; the statement is abandoned and the
// message is reported at its line.
struct AsmError {
    Message message;
};

} // namespace vesk::asem

// The assembler's error messages. The first fifteen are read back by the
// station's listing scan and translated there, so their wording is fixed.
// Every message has an Indonesian text in the station's translation table.
#pragma once

#include <cstdint>
#include <string>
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
    MissingEndm,
    MacroNestingTooDeep,
    ExpansionTooLong,
    AddressesUnsettled,
};

inline constexpr int kMessageCount = int(Message::AddressesUnsettled) + 1;

std::string_view messageText(Message message);

// Thrown while a statement is processed; the statement is abandoned and the
// message is reported at its line. `detail` names the symbol or operand at
// fault for the error output (the listing keeps the plain message).
struct AsmError {
    Message message;
    std::string detail = {};
};

} // namespace vesk::asem

/*
 * Gives the fixed English wording of each assembler message; main prints it in its stderr
 * diagnostics.
 */
#include "messages.h"

namespace vesk::asem {

std::string_view messageText(Message message)
{
    // There is no default label, so a compiler warning about unhandled enumerators can flag a new
    // Message that has no case here.
    switch (message) {
    case Message::NoEnd: return "no END statement found";
    case Message::IllegalSyntax: return "illegal statement syntax";
    case Message::IllegalOperand: return "illegal operand";
    case Message::SymbolAlreadyDefined: return "symbol already defined";
    case Message::SymbolNotDefined: return "symbol not defined";
    case Message::CommandsAfterEnd: return "commands after END statement";
    case Message::IllegalConstant: return "illegal constant";
    case Message::AddressOutOfRange: return "address out of range";
    case Message::ExpressionOutOfRange: return "expression out of range";
    case Message::ConstantOutOfRange: return "constant out of range";
    case Message::TooManyOperands: return "too many operands";
    case Message::UnaryOperatorExpected: return "unary operator expected";
    case Message::OperandExpected: return "operand expected";
    case Message::BinaryOperatorExpected: return "binary operator expected";
    case Message::SegmentTypeMismatch: return "segment type mismatch";
    case Message::IncludeNotFound: return "include file not found";
    case Message::IncludeRecursion: return "include file includes itself";
    case Message::DivisionByZero: return "division by zero";
    case Message::CodeOverlap: return "code overlaps earlier code";
    case Message::NestingTooDeep: return "expression nested too deeply";
    case Message::UnterminatedString: return "string not terminated";
    case Message::LineTooLong: return "line too long";
    case Message::MissingEndif: return "IF without ENDIF";
    case Message::MissingEndm: return "MACRO without ENDM";
    case Message::MacroNestingTooDeep: return "macro calls nested too deeply";
    case Message::ExpansionTooLong: return "macro expansion too long";
    case Message::AddressesUnsettled: return "addresses do not settle";
    }
    // A value that matches no enumerator, such as one cast from a raw byte, leaves the switch and
    // gets the generic syntax message.
    return "illegal statement syntax";
}

} // namespace vesk::asem

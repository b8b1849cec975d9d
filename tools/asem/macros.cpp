// Macros as Keil A51 has them: NAME MACRO params ... ENDM with LOCAL and
// EXITM, and the repeated blocks REPT n, IRP p,<list> and IRPC p,text.
// A block's lines are collected up to its ENDM; an expansion feeds its
// lines back through processLine, so they may hold any statement, further
// calls and blocks. Expanded lines are produced one at a time, and a pass
// stops expanding after a fixed number of lines or nesting levels, so a
// runaway expansion ends with an error and little memory.
#include "assembler_run.h"

#include "source_lines.h"

#include <cstdio>

namespace vesk::asem {
namespace {

constexpr int kMaxMacroDepth = 32;

bool isName(std::string_view text)
{
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '?';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

// The parameter names of a MACRO or LOCAL line, upper case.
std::vector<std::string> parameterNames(std::string_view text)
{
    std::vector<std::string> names;
    for (const std::string& arg : splitMacroArguments(text)) {
        if (!isName(arg)) throw AsmError{Message::IllegalSyntax, arg};
        names.push_back(upperCase(arg));
    }
    return names;
}

} // namespace

std::string_view AssemblerRun::textAfter(const Token& token) const
{
    return lineText_.substr(std::size_t(token.text.data() + token.text.size() - lineText_.data()));
}

// Whether the statement at tokens_[head] opens a block: NAME MACRO, REPT,
// IRP or IRPC.
bool AssemblerRun::startsBlock(std::size_t head) const
{
    const Token& t = tokens_[head];
    if (t.kind != TokenKind::Ident) return false;
    if (t.kw == Kw::Rept || t.kw == Kw::Irp || t.kw == Kw::Irpc) return true;
    const Token& next = tokens_[head + 1];
    return t.kw == Kw::None && next.kind == TokenKind::Ident && next.kw == Kw::Macro;
}

// Block directives and macro calls; false when the statement is neither.
bool AssemblerRun::blockStatement(std::size_t head, const Token* label)
{
    const Token& t = tokens_[head];
    if (t.kind != TokenKind::Ident) return false;
    switch (t.kw) {
    case Kw::Rept: case Kw::Irp: case Kw::Irpc:
        startRepeat(t.kw, head);
        return true;
    case Kw::Endm: case Kw::Local: case Kw::Macro:
        throw AsmError{Message::IllegalSyntax, std::string(t.text)};
    case Kw::Exitm:
        if (expansionDepth_ == 0) throw AsmError{Message::IllegalSyntax, std::string(t.text)};
        exitRequested_ = true;
        if (tokens_[head + 1].kind != TokenKind::End) throw AsmError{Message::TooManyOperands};
        return true;
    case Kw::None:
        break;
    default:
        return false;
    }
    if (startsBlock(head)) {
        defineMacro(t, head + 1);
        if (label) throw AsmError{Message::IllegalSyntax, std::string(label->text)};
        return true;
    }
    if (macros_.empty()) return false;
    const auto it = macros_.find(std::string(t.upper));
    if (it == macros_.end() || it->second->pass != pass_) return false; // defined further down
    const std::shared_ptr<const MacroDefinition> macro = it->second;   // the call may redefine it
    callMacro(*macro, head);
    return true;
}

void AssemblerRun::defineMacro(const Token& name, std::size_t pos)
{
    recording_ = BlockRecording{};
    recording_->name = std::string(name.upper);
    const auto existing = macros_.find(recording_->name);
    if (existing != macros_.end() && existing->second->pass == pass_) {
        recording_->keep = false; // the first definition stays
        throw AsmError{Message::SymbolAlreadyDefined, std::string(name.text)};
    }
    recording_->params = parameterNames(textAfter(tokens_[pos]));
}

void AssemblerRun::startRepeat(Kw kind, std::size_t head)
{
    recording_ = BlockRecording{};
    recording_->kind = kind;
    if (kind == Kw::Rept) {
        const Value count = evalWhole(head + 1);
        if (count.v < 0) throw AsmError{Message::ExpressionOutOfRange, tokenText(head + 1, tokens_.size() - 1)};
        recording_->count = count.known ? count.v : 0;
        return;
    }
    const std::vector<std::string> args = splitMacroArguments(textAfter(tokens_[head]));
    if (args.size() < 2) throw AsmError{Message::OperandExpected};
    if (!isName(args[0])) throw AsmError{Message::IllegalSyntax, args[0]};
    std::vector<std::string> items;
    if (kind == Kw::Irp) {
        items = args.size() == 2 ? splitMacroArguments(args[1]) : std::vector<std::string>(args.begin() + 1, args.end());
    } else {
        if (args.size() > 2) throw AsmError{Message::TooManyOperands};
        for (char c : args[1]) items.emplace_back(1, c);
    }
    if (items.empty()) items.emplace_back(); // an empty list still gives one round, with nothing for the name
    recording_->params = {upperCase(args[0])};
    recording_->items = std::move(items);
}

void AssemblerRun::recordLine(std::string_view text)
{
    lexer_.tokenize(text, tokens_);
    const std::size_t head = tokens_.size() > 2 && tokens_[1].kind == TokenKind::Colon ? 2 : 0;
    const Token& t = tokens_[head];
    BlockRecording& block = *recording_;
    if (startsBlock(head)) {
        ++block.depth;
    } else if (t.kind == TokenKind::Ident && t.kw == Kw::Endm) {
        if (--block.depth == 0) {
            finishRecording();
            return;
        }
    } else if (t.kind == TokenKind::Ident && t.kw == Kw::Local && block.depth == 1 && block.kind == Kw::Macro) {
        for (std::string& name : parameterNames(textAfter(t))) block.locals.push_back(std::move(name));
        return;
    }
    if (block.keep) block.body.emplace_back(text);
}

// At a block's ENDM: a macro is stored, a repeated block expanded at once.
void AssemblerRun::finishRecording()
{
    BlockRecording block = std::move(*recording_);
    recording_.reset();
    if (!block.keep) return;
    if (block.kind == Kw::Macro) {
        macros_[block.name] = std::make_shared<const MacroDefinition>(
            MacroDefinition{std::move(block.params), std::move(block.locals), std::move(block.body), pass_});
        return;
    }
    finishLine(); // the ENDM line comes before the lines it produces
    Substitution substitution;
    substitution.names = block.params;
    substitution.values.resize(block.params.size());
    if (block.kind == Kw::Rept) {
        for (std::int32_t i = 0; i < block.count; ++i)
            if (!expandBody(block.body, substitution)) break;
        return;
    }
    for (std::string& item : block.items) {
        substitution.values[0] = std::move(item);
        if (!expandBody(block.body, substitution)) break;
    }
}

void AssemblerRun::callMacro(const MacroDefinition& macro, std::size_t head)
{
    if (expansionDepth_ >= kMaxMacroDepth) {
        expansionStopped_ = true;
        throw AsmError{Message::MacroNestingTooDeep, std::string(tokens_[head].text)};
    }
    std::vector<std::string> args = splitMacroArguments(textAfter(tokens_[head]));
    if (args.size() > macro.params.size()) throw AsmError{Message::TooManyOperands, std::string(tokens_[head].text)};
    args.resize(macro.params.size()); // missing arguments are empty
    Substitution substitution{macro.params, std::move(args)};
    for (const std::string& local : macro.locals) {
        char name[16];
        std::snprintf(name, sizeof name, "??%04u", unsigned(++localCounter_));
        substitution.names.push_back(local);
        substitution.values.emplace_back(name);
    }
    finishLine(); // the call comes before the lines it produces
    expandBody(macro.body, substitution);
}

// One round of a body. False when it ended early (EXITM, or a runaway
// expansion), so a repeated block stops too.
bool AssemblerRun::expandBody(const std::vector<std::string>& body, const Substitution& substitution)
{
    if (expansionStopped_) return false;
    if (expansionDepth_ == 0) {
        callFile_ = file_;
        callLine_ = lineNumber_;
    }
    ++expansionDepth_;
    const std::size_t conditionalDepth = conditionals_.size();
    const auto overBudget = [&] { return ++expandedLines_ > options_.maxExpandedLines; };
    bool completed = true;
    if (body.empty() && overBudget()) { // an empty body still costs its rounds
        expansionStopped_ = true;
        processLine(*callFile_, callLine_, {}, LineKind::Expanded, Message::ExpansionTooLong);
        completed = false;
    }
    std::string line;
    for (std::size_t i = 0; i < body.size() && completed; ++i) {
        std::optional<Message> failure;
        if (overBudget()) {
            failure = Message::ExpansionTooLong;
            expansionStopped_ = true;
            line = body[i];
        } else if (!substituteParameters(body[i], substitution, line, SourceLines::kMaxLine)) {
            failure = Message::LineTooLong;
        }
        processLine(*callFile_, callLine_, line, LineKind::Expanded, failure);
        if (expansionStopped_ || exitRequested_) completed = false;
    }
    exitRequested_ = false;
    if (conditionals_.size() > conditionalDepth) conditionals_.resize(conditionalDepth); // IFs left open by EXITM
    if (--expansionDepth_ == 0) {
        expansionStopped_ = false;
        recording_.reset(); // a block opened inside the expansion ends with it
    }
    return completed;
}

} // namespace vesk::asem

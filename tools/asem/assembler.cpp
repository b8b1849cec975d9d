#include "assembler_run.h"

#include "source_lines.h"

#include <algorithm>

namespace vesk::asem {
namespace {

// Sizing passes: jumps only grow, so every pass that changes something grows
// at least one jump or follows one that grew; a few more than there are
// jumps always settle a sound source.
constexpr int kSettlingPasses = 16;

// `command` is a line without its leading blanks.
bool isControl(std::string_view command)
{
    return command.size() > 1 && command[0] == '$'
        && ((command[1] >= 'A' && command[1] <= 'Z') || (command[1] >= 'a' && command[1] <= 'z'));
}

} // namespace

AssembleResult assemble(const std::filesystem::path& source, const AssembleOptions& options,
                        ListingWriter& listing, const DiagnosticHandler& onError)
{
    return AssemblerRun(options, listing, onError).run(source);
}

AssemblerRun::AssemblerRun(const AssembleOptions& options, ListingWriter& listing, const DiagnosticHandler& onError)
    : options_(options), listing_(listing), onError_(onError), sources_(options.includeDirs),
      image_(std::make_unique<CodeImage>())
{
}

AssembleResult AssemblerRun::run(const std::filesystem::path& source)
{
    AssembleResult result;
    const SourceFile* main = sources_.openMain(source, result.readProblem);
    if (!main) return result;
    result.sourceRead = true;

    // Repeat sizing passes until no address moves; the final pass then
    // emits with exactly the values the last pass settled on.
    pass_ = 1;
    runPass(*main);
    bool again = unknownUsed_ || changed_;
    while (again && pass_ < kSettlingPasses + int(jumpSizes_.size())) {
        ++pass_;
        runPass(*main);
        again = changed_;
    }
    ++pass_;
    final_ = true;
    listing_.header(main->displayName, title_);
    runPass(*main);

    // Errors of the source as a whole, listed after its last line.
    if (changed_) reportAtEnd(*main, Message::AddressesUnsettled);
    if (recording_) reportAtEnd(*main, Message::MissingEndm);
    if (!conditionals_.empty()) reportAtEnd(*main, Message::MissingEndif);
    if (!ended_) reportAtEnd(*main, Message::NoEnd);
    listing_.symbolTable(symbols_.sorted());
    listing_.summary(mainLines_, errors_);
    result.errors = errors_;
    result.lines = mainLines_;
    result.image = std::move(image_);
    result.sources = sources_.paths();
    return result;
}

void AssemblerRun::reportAtEnd(const SourceFile& main, Message message)
{
    ++errors_;
    listing_.error(message);
    if (onError_) onError_({main.displayName, std::max<std::uint32_t>(mainLines_, 1), message, {}});
}

void AssemblerRun::runPass(const SourceFile& main)
{
    changed_ = false;
    unknownUsed_ = false;
    pc_.fill(0);
    segment_ = Segment::Code;
    model_ = ChipModel::Mcs52;
    bank_ = 0;
    listOn_ = true;
    ended_ = false;
    conditionals_.clear();
    jumpIndex_ = 0;
    mainLines_ = 0;
    pastEndReported_ = false; // code past 0FFFFH is reported once, at its first line
    active_.clear();
    recording_.reset();
    expandedLines_ = 0;
    localCounter_ = 0;
    processFile(main);
}

void AssemblerRun::processFile(const SourceFile& file)
{
    const LineKind kind = active_.empty() ? LineKind::Main : LineKind::Included;
    active_.push_back(&file);
    SourceLines lines(file.text.view(), file.loneCr);
    std::string_view line;
    std::uint32_t number = 0;
    while (lines.next(line)) {
        const std::optional<Message> failure =
            lines.truncated() ? std::optional<Message>(Message::LineTooLong) : std::nullopt;
        processLine(file, ++number, line, kind, failure);
    }
    active_.pop_back();
}

// One line of any origin. `failure` is an error the line has before it is
// read (a line cut for its length, an expansion stopped at it).
void AssemblerRun::processLine(const SourceFile& file, std::uint32_t number, std::string_view text, LineKind kind,
                               const std::optional<Message>& failure)
{
    file_ = &file;
    lineNumber_ = number;
    lineText_ = text;
    lineKind_ = kind;
    if (kind == LineKind::Main) {
        mainLines_ = number;
        ownerNumber_ = number;
        ownerText_ = text;
        ownerListed_ = false;
    }
    listOnAtStart_ = listOn_;
    lineFinished_ = false;
    lineHasAddress_ = false;
    lineIsValue_ = false;
    lineBytes_.clear();
    lineErrors_.clear();
    overlapReported_ = false;
    const std::string_view command = withoutLeadingBlanks(text);
    const bool hasCommand = !command.empty() && command[0] != ';';
    try {
        if (failure) {
            throw AsmError{*failure};
        } else if (recording_) {
            recordLine(text);
        } else if (ended_) {
            if (hasCommand) throw AsmError{Message::CommandsAfterEnd};
        } else if (!assembling()) {
            skippedLine();
        } else if (!hasCommand) {
            // a blank or comment line: nothing to assemble
        } else if (isControl(command)) {
            control(text);
        } else {
            lexer_.tokenize(command, tokens_);
            statement();
        }
    } catch (const AsmError& e) {
        error(e);
    }
    finishLine();
}

// A line in a branch not taken: only the nesting of IF ... ENDIF counts, and
// blocks up to their ENDM, so an ENDIF inside a macro body is not taken for
// this branch's end.
void AssemblerRun::skippedLine()
{
    lexer_.tokenize(lineText_, tokens_);
    const std::size_t head = tokens_.size() > 2 && tokens_[1].kind == TokenKind::Colon ? 2 : 0;
    if (startsBlock(head)) {
        recording_ = BlockRecording{};
        recording_->keep = false;
        return;
    }
    const Token& t = tokens_[head];
    if (t.kind == TokenKind::Ident && t.kw >= Kw::If && t.kw <= Kw::Endif) statement();
}

void AssemblerRun::finishLine()
{
    if (lineFinished_) return;
    lineFinished_ = true;
    if (!final_) return;
    const bool hasErrors = !lineErrors_.empty();
    const bool main = lineKind_ == LineKind::Main;
    if (listOnAtStart_ || hasErrors) {
        if (!main && !ownerListed_ && hasErrors) {
            listing_.line({ownerNumber_, ':', false, 0, false, {}, ownerText_});
            ownerListed_ = true;
        }
        const char mark = main ? ':' : lineKind_ == LineKind::Included ? '=' : '+';
        listing_.line({lineNumber_, mark, lineHasAddress_, lineAddress_, lineIsValue_, lineBytes_, lineText_});
        if (main) ownerListed_ = true;
    }
    for (Message m : lineErrors_) listing_.error(m);
}

void AssemblerRun::error(const AsmError& e)
{
    if (!final_) return;
    ++errors_;
    lineErrors_.push_back(e.message);
    if (onError_) onError_({file_->displayName, lineNumber_, e.message, e.detail});
}

void AssemblerRun::statement()
{
    const auto& t = tokens_;
    std::size_t p = 0;
    const Token* label = nullptr;
    if (t[0].kind == TokenKind::Ident && t[1].kind == TokenKind::Colon) {
        label = &t[0];
        p = 2;
    }
    statementStart_ = pc();
    const Token& head = t[p];
    if (head.kind == TokenKind::Ident && head.kw >= Kw::If && head.kw <= Kw::Endif) {
        if (label && assembling()) defineLabel(*label);
        conditional(head.kw, p + 1);
        if (label) throw AsmError{Message::IllegalSyntax, std::string(label->text)};
        return;
    }
    // A label takes the address the statement starts at even when the
    // statement is wrong, so one mistake gives one error.
    if (label) defineLabel(*label);
    if (blockStatement(p, label)) return;
    if (head.kind == TokenKind::End) return;
    if (head.kind == TokenKind::Bad) throw AsmError{head.problem, std::string(head.text)};
    if (head.kind != TokenKind::Ident) throw AsmError{Message::IllegalSyntax, std::string(head.text)};
    if (head.kw == Kw::Mnemonic) {
        instruction(head.mnemonic, p + 1);
        return;
    }
    switch (head.kw) {
    case Kw::Org: case Kw::Db: case Kw::Dw: case Kw::Ds: case Kw::Dbit: case Kw::Using: case Kw::End:
    case Kw::Cseg: case Kw::Dseg: case Kw::Bseg: case Kw::Iseg: case Kw::Xseg:
        directive(head.kw, p + 1);
        return;
    default:
        break;
    }
    const Token& next = t[p + 1];
    if (!label && next.kind == TokenKind::Ident) {
        switch (next.kw) {
        case Kw::Equ: case Kw::Set: case Kw::Bit: case Kw::Data: case Kw::Idata: case Kw::Xdata: case Kw::Code:
            defineSymbol(head, next.kw, p + 2);
            return;
        case Kw::Db: case Kw::Dw: case Kw::Ds: case Kw::Dbit: // a label written without its colon
            defineLabel(head);
            directive(next.kw, p + 2);
            return;
        default:
            break;
        }
    }
    throw AsmError{Message::IllegalSyntax, std::string(head.text)};
}

// IF expr / ELSEIF expr / ELSE / ENDIF. A condition must be known when it
// is reached; one that waits for a later symbol counts as false until then.
void AssemblerRun::conditional(Kw kw, std::size_t pos)
{
    auto condition = [&] {
        const Value v = evalWhole(pos);
        return v.known && v.v != 0;
    };
    if (kw == Kw::If) {
        if (!assembling()) {
            conditionals_.push_back({false, true, false, false});
        } else {
            const bool v = condition();
            conditionals_.push_back({true, v, v, false});
        }
        return;
    }
    if (conditionals_.empty() || (kw != Kw::Endif && conditionals_.back().seenElse))
        throw AsmError{Message::IllegalSyntax};
    if (kw != Kw::Elseif && tokens_[pos].kind != TokenKind::End) throw AsmError{Message::TooManyOperands};
    Conditional& c = conditionals_.back();
    switch (kw) {
    case Kw::Elseif:
        c.active = c.parentActive && !c.taken && condition();
        c.taken = c.taken || c.active;
        break;
    case Kw::Else:
        c.active = c.parentActive && !c.taken;
        c.taken = true;
        c.seenElse = true;
        break;
    default:
        conditionals_.pop_back();
        break;
    }
}

void AssemblerRun::emit(std::uint8_t byte)
{
    std::uint32_t& counter = pc();
    if (final_) {
        if (segment_ != Segment::Code) {
            // data segments only reserve space
        } else if (counter >= CodeImage::kSize) {
            if (!pastEndReported_) error(AsmError{Message::AddressOutOfRange});
            pastEndReported_ = true;
        } else if (image_->used[counter]) {
            if (!overlapReported_) error(AsmError{Message::CodeOverlap});
            overlapReported_ = true;
        } else {
            image_->bytes[counter] = byte;
            image_->used.set(counter);
        }
        lineBytes_.push_back(byte);
    }
    ++counter;
}

void AssemblerRun::skip(std::uint32_t count)
{
    std::uint32_t& counter = pc();
    if (final_ && std::uint64_t(counter) + count > CodeImage::kSize && segment_ == Segment::Code) {
        if (!pastEndReported_) error(AsmError{Message::AddressOutOfRange});
        pastEndReported_ = true;
    }
    counter = std::uint32_t(std::min<std::uint64_t>(std::uint64_t(counter) + count, 0x20000));
}

Value AssemblerRun::locationCounter()
{
    static constexpr SymType kTypes[] = {SymType::Code, SymType::Data, SymType::Idata, SymType::Xdata, SymType::Bit};
    return Value{std::int32_t(statementStart_ & 0xFFFF), kTypes[std::size_t(segment_)], true};
}

Value AssemblerRun::symbolValue(const Token& ident)
{
    if (ident.kw != Kw::None) throw AsmError{Message::IllegalOperand, std::string(ident.text)};
    const std::string_view name = ident.upper;
    const Symbol* s = symbols_.find(name);
    if (s && s->redefinable && s->pass != pass_) s = nullptr; // a SET value exists only after its SET
    if (s) {
        if (s->type == SymType::Register) throw AsmError{Message::IllegalOperand, std::string(ident.text)};
        if (!s->known && final_) throw AsmError{Message::SymbolNotDefined, std::string(ident.text)};
        return Value{s->value, s->type, s->known};
    }
    if (name.size() == 3 && name[0] == 'A' && name[1] == 'R' && name[2] >= '0' && name[2] <= '7')
        return Value{bank_ * 8 + (name[2] - '0'), SymType::Data, true};
    if (const Predefined* p = findPredefined(name, model_)) return Value{p->value, p->type, true};
    if (final_) throw AsmError{Message::SymbolNotDefined, std::string(ident.text)};
    unknownUsed_ = true;
    return Value{0, SymType::Number, false};
}

} // namespace vesk::asem

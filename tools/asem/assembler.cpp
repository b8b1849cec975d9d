#include "assembler_run.h"

#include "line_reader.h"

#include <algorithm>

namespace vesk::asem {
namespace {

constexpr int kMaxSizingPasses = 30;
constexpr int kMaxIncludeDepth = 32;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::size_t firstNonBlank(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool hasCommand(std::string_view text)
{
    const std::size_t i = firstNonBlank(text);
    return i < text.size() && text[i] != ';';
}

bool isControlLine(std::string_view text)
{
    const std::size_t i = firstNonBlank(text);
    return i + 1 < text.size() && text[i] == '$' && isLetter(text[i + 1]);
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '"' || text.front() == '\'')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '"' || text.back() == '\'')) text.remove_suffix(1);
    return text;
}

} // namespace

AssembleResult assemble(const std::filesystem::path& source, const AssembleOptions& options,
                        ListingWriter& listing, const DiagnosticHandler& onError)
{
    return AssemblerRun(options, listing, onError).run(source);
}

AssemblerRun::AssemblerRun(const AssembleOptions& options, ListingWriter& listing, const DiagnosticHandler& onError)
    : listing_(listing), onError_(onError), sources_(options.includeDirs),
      image_(std::make_unique<CodeImage>())
{
}

AssembleResult AssemblerRun::run(const std::filesystem::path& source)
{
    AssembleResult result;
    const SourceFile* main = sources_.openMain(source);
    if (!main) return result;
    result.sourceRead = true;
    listing_.header(main->displayName);

    pass_ = 1;
    runPass(*main);
    bool again = unknownUsed_;
    while (again && pass_ < kMaxSizingPasses) {
        ++pass_;
        runPass(*main);
        again = changed_;
    }
    ++pass_;
    final_ = true;
    runPass(*main);

    // Errors of the source as a whole, listed after its last line.
    auto atTheEnd = [&](Message message) {
        ++errors_;
        listing_.error(message);
        if (onError_) onError_({main->displayName, std::max<std::uint32_t>(mainLines_, 1), message});
    };
    if (!conditionals_.empty()) atTheEnd(Message::MissingEndif);
    if (!ended_) atTheEnd(Message::NoEnd);
    listing_.symbolTable(symbols_.sorted());
    listing_.summary(mainLines_, errors_);
    result.errors = errors_;
    result.lines = mainLines_;
    result.image = std::move(image_);
    return result;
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
    processFile(main, 0);
}

void AssemblerRun::processFile(const SourceFile& file, int depth)
{
    active_.push_back(&file);
    LineReader reader(file.path);
    std::string_view line;
    std::uint32_t number = 0;
    while (reader.next(line)) {
        lineTruncated_ = reader.truncated();
        processLine(file, ++number, line, depth);
    }
    active_.pop_back();
}

void AssemblerRun::processLine(const SourceFile& file, std::uint32_t number, std::string_view text, int depth)
{
    file_ = &file;
    lineNumber_ = number;
    lineText_ = text;
    included_ = depth > 0;
    if (!included_) {
        mainLines_ = number;
        ownerNumber_ = number;
        ownerText_ = text;
        ownerListed_ = false;
    }
    listOnAtStart_ = listOn_;
    lineFinished_ = false;
    lineAddress_ = -1;
    lineIsValue_ = false;
    lineBytes_.clear();
    lineErrors_.clear();
    overlapReported_ = false;
    try {
        if (lineTruncated_) {
            throw AsmError{Message::LineTooLong};
        } else if (ended_) {
            if (hasCommand(text)) throw AsmError{Message::CommandsAfterEnd};
        } else if (!assembling()) {
            // a branch not taken: only the nesting of IF ... ENDIF counts
            lexer_.tokenize(text, tokens_);
            const Token& head = tokens_[tokens_.size() > 2 && tokens_[1].kind == TokenKind::Colon ? 2 : 0];
            if (head.kind == TokenKind::Ident && head.kw >= Kw::If && head.kw <= Kw::Endif) statement();
        } else if (isControlLine(text)) {
            control(text, file, depth);
        } else {
            lexer_.tokenize(text, tokens_);
            statement();
        }
    } catch (const AsmError& e) {
        error(e.message);
    }
    finishLine();
}

void AssemblerRun::finishLine()
{
    if (lineFinished_) return;
    lineFinished_ = true;
    if (!final_) return;
    const bool hasErrors = !lineErrors_.empty();
    if (listOnAtStart_ || hasErrors) {
        if (included_ && !ownerListed_ && hasErrors) {
            listing_.line({ownerNumber_, false, -1, false, {}, ownerText_});
            ownerListed_ = true;
        }
        listing_.line({lineNumber_, included_, lineAddress_, lineIsValue_, lineBytes_, lineText_});
        if (!included_) ownerListed_ = true;
    }
    for (Message m : lineErrors_) listing_.error(m);
}

void AssemblerRun::error(Message message)
{
    if (!final_) return;
    ++errors_;
    lineErrors_.push_back(message);
    if (onError_) onError_({file_->displayName, lineNumber_, message});
}

// A control line: '$' and words, each with an optional "(argument)".
void AssemblerRun::control(std::string_view text, const SourceFile& file, int depth)
{
    std::size_t i = firstNonBlank(text) + 1;
    while (i < text.size()) {
        while (i < text.size() && (isBlank(text[i]) || text[i] == '$')) ++i;
        if (i >= text.size() || text[i] == ';') break;
        const std::size_t start = i;
        while (i < text.size() && (isLetter(text[i]) || (text[i] >= '0' && text[i] <= '9') || text[i] == '_')) ++i;
        if (i == start) throw AsmError{Message::IllegalSyntax};
        const std::string word = upperCase(text.substr(start, i - start));
        while (i < text.size() && isBlank(text[i])) ++i;
        std::string_view argument;
        if (i < text.size() && text[i] == '(') {
            const std::size_t close = text.find(')', i);
            if (close == std::string_view::npos) throw AsmError{Message::IllegalSyntax};
            argument = trimmed(text.substr(i + 1, close - i - 1));
            i = close + 1;
        }
        if (word == "INCLUDE" || word == "IC") {
            include(argument, file, depth);
        } else if (word == "NOLIST" || word == "NOLI") {
            listOn_ = false;
        } else if (word == "LIST" || word == "LI") {
            listOn_ = true;
        } else if (word == "MOD51") {
            model_ = ChipModel::Mcs51;
        } else if (word == "MOD52") {
            model_ = ChipModel::Mcs52;
        } else if (word == "NOMOD51" || word == "NOMOD52" || word == "NOMOD") {
            model_ = ChipModel::None;
        }
        // Every other control only tunes output we do not make; it is accepted.
    }
}

void AssemblerRun::include(std::string_view name, const SourceFile& from, int depth)
{
    if (name.empty()) throw AsmError{Message::IllegalSyntax};
    const SourceFile* file = sources_.openInclude(std::string(name), from);
    if (!file) throw AsmError{Message::IncludeNotFound};
    const bool cycle = std::any_of(active_.begin(), active_.end(),
                                   [&](const SourceFile* open) { return open->identity == file->identity; });
    if (cycle || depth >= kMaxIncludeDepth) throw AsmError{Message::IncludeRecursion};
    finishLine(); // the $INCLUDE line is listed before the lines it brings in
    processFile(*file, depth + 1);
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
    const Token& head = t[p];
    if (head.kind == TokenKind::End) {
        if (label) defineLabel(*label);
        return;
    }
    if (head.kind == TokenKind::Bad) throw AsmError{head.problem};
    if (head.kind != TokenKind::Ident) throw AsmError{Message::IllegalSyntax};
    if (head.kw == Kw::Mnemonic) {
        if (label) defineLabel(*label);
        instruction(head.mnemonic, p + 1);
        return;
    }
    switch (head.kw) {
    case Kw::If: case Kw::Elseif: case Kw::Else: case Kw::Endif:
        if (label) throw AsmError{Message::IllegalSyntax};
        conditional(head.kw, p + 1);
        return;
    case Kw::Org: case Kw::Db: case Kw::Dw: case Kw::Ds: case Kw::Using: case Kw::End:
    case Kw::Cseg: case Kw::Dseg: case Kw::Bseg: case Kw::Iseg: case Kw::Xseg:
        if (label) defineLabel(*label);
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
        case Kw::Db: case Kw::Dw: case Kw::Ds: // a label written without its colon
            defineLabel(head);
            directive(next.kw, p + 2);
            return;
        default:
            break;
        }
    }
    throw AsmError{Message::IllegalSyntax};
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
            if (!pastEndReported_) error(Message::AddressOutOfRange);
            pastEndReported_ = true;
        } else if (image_->used[counter]) {
            if (!overlapReported_) error(Message::CodeOverlap);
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
        if (!pastEndReported_) error(Message::AddressOutOfRange);
        pastEndReported_ = true;
    }
    counter = std::min<std::uint32_t>(counter + count, 0x20000);
}

Value AssemblerRun::locationCounter()
{
    static constexpr SymType kTypes[] = {SymType::Code, SymType::Data, SymType::Idata, SymType::Xdata, SymType::Bit};
    return Value{pc() & 0xFFFF, kTypes[std::size_t(segment_)], true};
}

Value AssemblerRun::symbolValue(const Token& ident)
{
    if (ident.kw != Kw::None) throw AsmError{Message::IllegalOperand};
    const std::string_view name = ident.upper;
    const Symbol* s = symbols_.find(name);
    if (s && s->redefinable && s->pass != pass_) s = nullptr; // a SET value exists only after its SET
    if (s) {
        if (s->type == SymType::Register) throw AsmError{Message::IllegalOperand};
        if (!s->known && final_) throw AsmError{Message::SymbolNotDefined};
        return Value{s->value, s->type, s->known};
    }
    if (name.size() == 3 && name[0] == 'A' && name[1] == 'R' && name[2] >= '0' && name[2] <= '7')
        return Value{std::uint32_t(bank_ * 8 + (name[2] - '0')), SymType::Data, true};
    if (const Predefined* p = findPredefined(name, model_)) return Value{p->value, p->type, true};
    if (final_) throw AsmError{Message::SymbolNotDefined};
    unknownUsed_ = true;
    return Value{0, SymType::Number, false};
}

} // namespace vesk::asem

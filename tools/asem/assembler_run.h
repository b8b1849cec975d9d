// The state of one assembly: passes over the source until every address is
// settled, then a final pass that emits code, the listing and the errors.
#pragma once

#include "assembler.h"
#include "expression.h"
#include "instruction_table.h"
#include "lexer.h"
#include "macro_text.h"
#include "source_files.h"
#include "symbol_table.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace vesk::asem {

enum class Segment : std::uint8_t { Code, Data, Idata, Xdata, Bit };

struct Operand {
    OperandKind kind = OperandKind::Expr;
    std::uint8_t reg = 0;
    std::size_t begin = 0; // expression tokens [begin, end)
    std::size_t end = 0;
};

struct MacroDefinition {
    std::vector<std::string> params; // upper case
    std::vector<std::string> locals; // upper case
    std::vector<std::string> body;
    int pass = 0;                    // the pass that defined it: a macro exists only after its definition
};

// A MACRO, REPT, IRP or IRPC block whose lines are being collected up to
// its ENDM.
struct BlockRecording {
    Kw kind = Kw::Macro;
    std::string name;                // MACRO: the macro's name
    std::vector<std::string> params; // MACRO: parameters; IRP/IRPC: the one parameter
    std::vector<std::string> locals;
    std::vector<std::string> items;  // IRP: the values; IRPC: one per character
    std::int32_t count = 0;          // REPT
    std::vector<std::string> body;
    int depth = 1;                   // nested blocks inside it
    bool keep = true;                // false in a branch not taken: collected only to find its end
};

class AssemblerRun : public SymbolResolver {
public:
    AssemblerRun(const AssembleOptions& options, ListingWriter& listing, const DiagnosticHandler& onError);

    AssembleResult run(const std::filesystem::path& source);

    Value symbolValue(const Token& ident) override;
    Value locationCounter() override;

private:
    enum class LineKind : std::uint8_t { Main, Included, Expanded };

    // passes and lines (assembler.cpp)
    void runPass(const SourceFile& main);
    void processFile(const SourceFile& file);
    void processLine(const SourceFile& file, std::uint32_t number, std::string_view text, LineKind kind,
                     const std::optional<Message>& failure = std::nullopt);
    void finishLine();
    void skippedLine();
    void statement();
    void conditional(Kw kw, std::size_t pos);
    bool assembling() const { return conditionals_.empty() || conditionals_.back().active; }
    void error(const AsmError& e);
    void reportAtEnd(const SourceFile& main, Message message);

    // controls (controls.cpp)
    void control(std::string_view text);
    const SourceFile* resolveInclude(std::string_view name);

    // macros and repeated blocks (macros.cpp)
    bool blockStatement(std::size_t head, const Token* label);
    bool startsBlock(std::size_t head) const;
    void recordLine(std::string_view text);
    void defineMacro(const Token& name, std::size_t pos);
    void startRepeat(Kw kind, std::size_t pos);
    void finishRecording();
    void callMacro(const MacroDefinition& macro, std::size_t head);
    bool expandBody(const std::vector<std::string>& body, const Substitution& substitution);
    void beginExpansion();
    void endExpansion();
    std::string_view textAfter(const Token& token) const;

    // symbols and directives (directives.cpp)
    void defineLabel(const Token& name);
    void defineSymbol(const Token& name, Kw kind, std::size_t pos);
    void store(const Token& name, Value value, bool redefinable);
    void directive(Kw kw, std::size_t pos);
    void dataList(bool words, std::size_t pos);
    Value evalWhole(std::size_t pos);
    Value evalRange(std::size_t begin, std::size_t end);
    std::string tokenText(std::size_t begin, std::size_t end) const;

    // instructions (instructions.cpp)
    void instruction(std::uint8_t mnemonic, std::size_t pos);
    Operand classify(std::size_t begin, std::size_t end);
    void encode(const InstructionForm& form, const Operand* ops, int count);
    std::uint8_t operandByte(Pattern pattern, const Operand& op, std::uint32_t next, std::uint8_t& opcode);
    void genericJump(std::uint8_t which, const Operand& op);
    std::int32_t codeTarget(const Operand& op);

    // code
    std::uint32_t& pc() { return pc_[std::size_t(segment_)]; }
    void emit(std::uint8_t byte);
    void skip(std::uint32_t count);

    const AssembleOptions& options_;
    ListingWriter& listing_;
    const DiagnosticHandler& onError_;
    SourceFiles sources_;
    SymbolTable symbols_;
    Lexer lexer_;
    std::vector<Token> tokens_;
    std::unique_ptr<CodeImage> image_;

    // pass state
    int pass_ = 0;
    bool final_ = false;
    bool changed_ = false;     // an address moved since the last pass
    bool unknownUsed_ = false; // an address depended on a symbol not yet defined
    std::array<std::uint32_t, 5> pc_{};
    Segment segment_ = Segment::Code;
    ChipModel model_ = ChipModel::Mcs52;
    std::uint8_t bank_ = 0;
    bool listOn_ = true;
    bool ended_ = false;
    std::vector<std::uint8_t> jumpSizes_;
    std::size_t jumpIndex_ = 0;
    std::vector<const SourceFile*> active_; // the include chain being read
    struct Conditional {
        bool parentActive; // the lines around this IF are assembled
        bool taken;        // a branch has been chosen already
        bool active;       // the current branch is assembled
        bool seenElse;
    };
    std::vector<Conditional> conditionals_;
    std::uint32_t mainLines_ = 0;
    std::uint32_t errors_ = 0;
    bool registerNames_ = false; // some symbol names a working register
    bool pastEndReported_ = false;
    std::string title_;          // from $TITLE, for the listing's first line

    // macros
    std::unordered_map<std::string, std::shared_ptr<const MacroDefinition>> macros_;
    std::optional<BlockRecording> recording_;
    int expansionDepth_ = 0;
    std::uint32_t expandedLines_ = 0;
    std::uint32_t localCounter_ = 0; // numbers the LOCAL names of each expansion
    bool exitRequested_ = false;     // EXITM seen: the innermost expansion ends
    bool expansionStopped_ = false;  // a runaway expansion: every level ends
    const SourceFile* callFile_ = nullptr; // the line whose expansion is running
    std::uint32_t callLine_ = 0;

    // the line being assembled
    const SourceFile* file_ = nullptr;
    std::uint32_t lineNumber_ = 0;
    std::string_view lineText_;
    LineKind lineKind_ = LineKind::Main;
    std::uint32_t statementStart_ = 0; // '$': where the statement starts
    bool listOnAtStart_ = true;
    bool lineFinished_ = true;
    bool lineHasAddress_ = false;
    std::uint32_t lineAddress_ = 0;
    bool lineIsValue_ = false;
    std::vector<std::uint8_t> lineBytes_;
    std::vector<Message> lineErrors_;
    bool overlapReported_ = false;

    // the main line an included or expanded line belongs to
    std::uint32_t ownerNumber_ = 0;
    std::string_view ownerText_;
    bool ownerListed_ = false;
};

} // namespace vesk::asem

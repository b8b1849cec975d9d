// The state of one assembly: passes over the source until every address is
// settled, then a final pass that emits code, the listing and the errors.
#pragma once

#include "assembler.h"
#include "expression.h"
#include "instruction_table.h"
#include "lexer.h"
#include "source_files.h"
#include "symbol_table.h"

#include <array>

namespace vesk::asem {

enum class Segment : std::uint8_t { Code, Data, Idata, Xdata, Bit };

struct Operand {
    enum class Kind : std::uint8_t { A, C, AB, Dptr, AtDptr, AtADptr, AtAPc, Reg, AtReg, Imm, NotBit, Expr };
    Kind kind = Kind::Expr;
    std::uint8_t reg = 0;
    std::size_t begin = 0; // expression tokens [begin, end)
    std::size_t end = 0;
};

class AssemblerRun : public SymbolResolver {
public:
    AssemblerRun(const AssembleOptions& options, ListingWriter& listing, const DiagnosticHandler& onError);

    AssembleResult run(const std::filesystem::path& source);

    Value symbolValue(const Token& ident) override;
    Value locationCounter() override;

private:
    // passes and lines (assembler.cpp)
    void runPass(const SourceFile& main);
    void processFile(const SourceFile& file, int depth);
    void processLine(const SourceFile& file, std::uint32_t number, std::string_view text, int depth);
    void finishLine();
    void control(std::string_view text, const SourceFile& file, int depth);
    void include(std::string_view name, const SourceFile& from, int depth);
    void statement();
    void conditional(Kw kw, std::size_t pos);
    bool assembling() const { return conditionals_.empty() || conditionals_.back().active; }
    void error(Message message);

    // symbols and directives (directives.cpp)
    void defineLabel(const Token& name);
    void defineSymbol(const Token& name, Kw kind, std::size_t pos);
    void store(const Token& name, Value value, bool redefinable);
    void directive(Kw kw, std::size_t pos);
    void dataList(bool words, std::size_t pos);
    Value evalWhole(std::size_t pos);
    Value evalRange(std::size_t begin, std::size_t end);

    // instructions (instructions.cpp)
    void instruction(std::uint8_t mnemonic, std::size_t pos);
    Operand classify(std::size_t begin, std::size_t end);
    void encode(const InstructionForm& form, const Operand* ops, int count);
    void genericJump(std::uint8_t which, const Operand& op);
    std::uint32_t codeTarget(const Operand& op);

    // code
    std::uint32_t& pc() { return pc_[std::size_t(segment_)]; }
    void emit(std::uint8_t byte);
    void skip(std::uint32_t count);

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
    std::vector<const SourceFile*> active_;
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

    // the line being assembled
    const SourceFile* file_ = nullptr;
    std::uint32_t lineNumber_ = 0;
    std::string_view lineText_;
    bool included_ = false;
    bool listOnAtStart_ = true;
    bool lineTruncated_ = false;
    bool lineFinished_ = true;
    std::int32_t lineAddress_ = -1;
    bool lineIsValue_ = false;
    std::vector<std::uint8_t> lineBytes_;
    std::vector<Message> lineErrors_;
    bool overlapReported_ = false;

    // the main line an included line belongs to
    std::uint32_t ownerNumber_ = 0;
    std::string_view ownerText_;
    bool ownerListed_ = false;
};

} // namespace vesk::asem

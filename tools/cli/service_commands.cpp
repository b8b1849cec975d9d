/*
 * Runs the identify, erase, blank and read commands against the hookup's programmer. Each command
 * first rejects any argument, then calls one chip service and turns a NoAnswer outcome into the
 * no-answer message and ExitNoAnswer. Read collects memory through TextMemoryTable, which takes
 * the place of the window's table, then either prints the table or writes its bytes as Intel HEX.
 */
#include "commands.h"

#include "intelhex/intel_hex.h"
#include "link/chip_services.h"
#include "link/prog51.h"

#include <fstream>
#include <map>

using namespace vesk;

namespace {

int noAnswer(std::ostream& err)
{
    err << NoAnswerText << '\n';
    return ExitNoAnswer;
}

// True only when the command got no arguments; otherwise only the first extra one is named, so
// "erase a b" reports 'a'.
bool noArguments(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.empty())
        return true;
    err << ErrorPrefix << "unexpected argument '" << args.front() << "'\n";
    return false;
}

// The memory table as the window shows it, kept as text cells.
class TextMemoryTable final : public MemoryTableView {
public:
    // Cells are kept per row and then per column in std::map, so printing and byte collection see
    // columns in ascending order whatever order the service sets them in; a repeated cell keeps
    // its last text.
    void setCell(int row, int column, const std::string& text) override { cells_[row][column] = text; }
    void setRowCount(int rows) override { rows_ = rows; }

    void print(std::ostream& out) const
    {
        out << AddressColumnTitle;
        for (int offset = 0; offset < 16; ++offset)
            out << ' ' << hexByte(offset);
        out << '\n';
        // Rows start at 1, so row 0 is never printed, and rows without cells are skipped; the
        // address in column 0 gets one trailing space and the byte cells follow without
        // separators.
        for (int row = 1; row < rows_; ++row) {
            const auto found = cells_.find(row);
            if (found == cells_.end())
                continue;
            for (const auto& [column, text] : found->second)
                out << text << (column == 0 ? " " : "");
            out << '\n';
        }
    }

    // The bytes read, in address order.
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> data;
        for (int row = 1; row < rows_; ++row) {
            const auto found = cells_.find(row);
            if (found == cells_.end())
                continue;
            for (const auto& [column, text] : found->second) {
                // Column 0 holds the address, so only the other columns become bytes, each read as
                // hex: a cell "A5" gives 0xA5.
                if (column > 0)
                    data.push_back(std::uint8_t(std::stoi(text, nullptr, 16)));
            }
        }
        return data;
    }

private:
    std::map<int, std::map<int, std::string>> cells_;
    int rows_ = 0;
};

} // namespace

int identifyCommand(Hookup& hookup, const CommandInput& input, std::ostream& out,
                    std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    const ChipIdentity identity = identifyChip(hookup.programmer());
    if (identity.outcome == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    out << ChipTypePrefix << identity.chipType << '\n';
    return ExitDone;
}

int eraseCommand(Hookup& hookup, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    if (eraseChip(hookup.programmer()) == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    out << EraseDoneText << '\n';
    return ExitDone;
}

int blankCommand(Hookup& hookup, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    ProgressView silent;
    const BlankCheckResult result = blankCheck(hookup.programmer(), silent);
    if (result.outcome == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    out << blankCheckText(result.blank) << '\n';
    out << AddressPrefix << hexAddress(result.address) << '\n';
    // The address is printed whether or not the chip is blank; a chip that is not blank ends with
    // ExitCheckFailed.
    return result.blank ? ExitDone : ExitCheckFailed;
}

int readCommand(Hookup& hookup, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    const std::string& output = input.output;
    ProgressView silent;
    TextMemoryTable table;
    if (readMemory(hookup.programmer(), silent, table) == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    // With no output file the table goes to out as text; otherwise the bytes become an Intel HEX
    // image starting at address 0.
    if (output.empty()) {
        table.print(out);
        return ExitDone;
    }
    std::ofstream file(output, std::ios::binary);
    file << intelhex::imageText(0, table.bytes());
    // A file that could not be opened leaves the stream failed, so that case is also reported here
    // as a failed write.
    if (!file.flush()) {
        err << ErrorPrefix << output << ": cannot write\n";
        return ExitBadFile;
    }
    return ExitDone;
}

#include "commands.h"
#include "intel_hex.h"

#include "link/chip_services.h"

#include <fstream>
#include <map>

using namespace vesk;

namespace {

int noAnswer(std::ostream& err)
{
    err << NoAnswerText << '\n';
    return ExitNoAnswer;
}

bool noArguments(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.empty())
        return true;
    err << "veskatra-cli: unexpected argument '" << args.front() << "'\n";
    return false;
}

// The memory table as the window shows it, kept as text cells.
class TextMemoryTable final : public MemoryTableView {
public:
    void setCell(int row, int column, const std::string& text) override { cells_[row][column] = text; }
    void setRowCount(int rows) override { rows_ = rows; }

    void print(std::ostream& out) const
    {
        out << " Address";
        for (int offset = 0; offset < 16; ++offset)
            out << ' ' << hexByte(offset);
        out << '\n';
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

int identifyCommand(Programmer& programmer, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err)
{
    if (!noArguments(args, err))
        return ExitUsage;
    const ChipIdentity identity = identifyChip(programmer.link());
    if (identity.outcome == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    out << ChipTypePrefix << identity.chipType << '\n';
    return ExitDone;
}

int eraseCommand(Programmer& programmer, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (!noArguments(args, err))
        return ExitUsage;
    if (eraseChip(programmer.link()) == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    out << EraseDoneText << '\n';
    return ExitDone;
}

int blankCommand(Programmer& programmer, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (!noArguments(args, err))
        return ExitUsage;
    ProgressView silent;
    const BlankCheckResult result = blankCheck(programmer.link(), silent);
    if (result.outcome == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    out << (result.blank ? "Memory masih Kosong." : "Memory masih terisi Program.") << '\n';
    out << "Alamat : " << hexAddress(result.address) << '\n';
    return result.blank ? ExitDone : ExitCheckFailed;
}

int readCommand(Programmer& programmer, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string output;
    if (args.size() == 2 && args[0] == "--output") {
        output = args[1];
    } else if (!noArguments(args, err)) {
        return ExitUsage;
    }
    ProgressView silent;
    TextMemoryTable table;
    if (readMemory(programmer.link(), silent, table) == ServiceOutcome::NoAnswer)
        return noAnswer(err);
    if (output.empty()) {
        table.print(out);
        return ExitDone;
    }
    std::ofstream file(output, std::ios::binary);
    writeIntelHex(file, table.bytes());
    if (!file.flush()) {
        err << "veskatra-cli: " << output << ": cannot write\n";
        return ExitBadFile;
    }
    return ExitDone;
}

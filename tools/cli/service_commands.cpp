#include "commands.h"
#include "intel_hex.h"

#include "link/chip_services.h"
#include "programmers/arduino_chip_services.h"
#include "link/prog51.h"

#include <fstream>
#include <map>

using namespace vesk;

int noAnswer(std::ostream& err)
{
    err << NoAnswerText << '\n';
    return ExitNoAnswer;
}

int arduinoFailure(ArduinoIspStatus status, std::ostream& err)
{
    err << arduinoIspStatusText(status) << '\n';
    return ExitNoAnswer;
}

namespace {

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

int identifyCommand(ChipTarget& target, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    std::string chipType;
    if (target.arduino) {
        const ArduinoIdentity identity = identifyOverArduino(*target.arduino);
        if (identity.status != ArduinoIspStatus::Ok)
            return arduinoFailure(identity.status, err);
        chipType = identity.chipType;
    } else {
        const ChipIdentity identity = identifyChip(target.cable->programmer());
        if (identity.outcome == ServiceOutcome::NoAnswer)
            return noAnswer(err);
        chipType = identity.chipType;
    }
    out << "Type MCU : " << chipType << '\n';
    return ExitDone;
}

int eraseCommand(ChipTarget& target, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    if (target.arduino) {
        if (const auto status = eraseOverArduino(*target.arduino); status != ArduinoIspStatus::Ok)
            return arduinoFailure(status, err);
    } else if (eraseChip(target.cable->programmer()) == ServiceOutcome::NoAnswer) {
        return noAnswer(err);
    }
    out << EraseDoneText << '\n';
    return ExitDone;
}

int blankCommand(ChipTarget& target, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    ProgressView silent;
    bool blank = false;
    int address = 0;
    if (target.arduino) {
        const ArduinoBlankCheck result = blankCheckWithProgress(*target.arduino, silent);
        if (result.status != ArduinoIspStatus::Ok)
            return arduinoFailure(result.status, err);
        blank = result.blank;
        address = result.address;
    } else {
        const BlankCheckResult result = blankCheck(target.cable->programmer(), silent);
        if (result.outcome == ServiceOutcome::NoAnswer)
            return noAnswer(err);
        blank = result.blank;
        address = result.address;
    }
    out << (blank ? "Memory masih Kosong." : "Memory masih terisi Program.") << '\n';
    out << "Alamat : " << hexAddress(address) << '\n';
    return blank ? ExitDone : ExitCheckFailed;
}

int readCommand(ChipTarget& target, const CommandInput& input, std::ostream& out, std::ostream& err)
{
    if (!noArguments(input.args, err))
        return ExitUsage;
    const std::string& output = input.output;
    ProgressView silent;
    TextMemoryTable table;
    if (target.arduino) {
        if (const auto status = readMemoryOverArduino(*target.arduino, silent, table); status != ArduinoIspStatus::Ok)
            return arduinoFailure(status, err);
    } else if (readMemory(target.cable->programmer(), silent, table) == ServiceOutcome::NoAnswer) {
        return noAnswer(err);
    }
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

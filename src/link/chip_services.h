#pragma once
#include "programmer.h"
#include "service_texts.h"
#include "service_views.h"

#include <string>
#include <string_view>

namespace vesk {

// The chip services a user starts by hand, on any programmer. Each is one job: open,
// programming mode, its instructions, close (the target let go, the port given back);
// when the chip does not echo Programming Enable the job ends and NoAnswer is reported
// without a result (the window then shows NoAnswerText). A port that fails throws
// PortError after the job has been closed.
enum class ServiceOutcome { Done, NoAnswer };

// The chip type named by a signature reply ("51" -> "AT89S51" ...), empty when unknown.
std::string chipTypeForReply(std::string_view reply);
// The last code address a memory walk covers for a signature reply (0 when unknown).
int lastAddressForReply(std::string_view reply);
// The code memory size of the chip a signature reply names (4096 / 8192), 0 when unknown.
int codeSizeForReply(std::string_view reply);

// Runs one job on a programmer: opens it on construction, closes it on destruction,
// also when an exception leaves the job.
class ProgrammerJob {
public:
    explicit ProgrammerJob(Programmer& programmer) : programmer_(programmer) { programmer_.open(); }
    ~ProgrammerJob() { programmer_.close(); }
    ProgrammerJob(const ProgrammerJob&) = delete;
    ProgrammerJob& operator=(const ProgrammerJob&) = delete;

private:
    Programmer& programmer_;
};

// Inside a job, in programming mode: the signature byte at 100H as hex text ("52").
std::string readSignatureReply(Programmer& programmer);
// Inside a job, in programming mode: Chip Erase, then the data sheet's 500 ms with the
// target let go after the first 100 ms. Programming mode has ended afterwards.
void eraseCodeMemory(Programmer& programmer);

struct ChipIdentity {
    ServiceOutcome outcome = ServiceOutcome::NoAnswer;
    std::string reply;    // the signature byte read at 100H
    std::string chipType; // from the signature table; empty for an unknown reply
};
ChipIdentity identifyChip(Programmer& programmer);

// Erases the whole chip (EraseDoneText when Done).
ServiceOutcome eraseChip(Programmer& programmer);

// Reads the code memory page by page into the table, 16 bytes a row.
ServiceOutcome readMemory(Programmer& programmer, ProgressView& progress, MemoryTableView& table);

struct BlankCheckResult {
    ServiceOutcome outcome = ServiceOutcome::NoAnswer;
    bool blank = false;
    int address = 0; // the first byte that is not FF, or the last address read
};
// Walks the code memory until the first byte that is not FF.
BlankCheckResult blankCheck(Programmer& programmer, ProgressView& progress);

} // namespace vesk

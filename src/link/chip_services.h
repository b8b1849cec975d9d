#pragma once
#include "prog51.h"
#include "service_texts.h"
#include "service_views.h"

#include <string>
#include <string_view>

namespace vesk {

// The chip services a user starts by hand. Each runs PortOpen, ProgramEnable, its
// instructions, the release sequence and PortClose; when ProgramEnable gets no
// answer it releases the target, closes the port and reports NoAnswer without a
// result (the window then shows NoAnswerText).
enum class ServiceOutcome { Done, NoAnswer };

// The chip type named by a signature reply ("51" -> "AT89S51" ...), empty when unknown.
std::string chipTypeForReply(std::string_view reply);
// The last code address a memory walk covers for a signature reply (0 when unknown).
int lastAddressForReply(std::string_view reply);

struct ChipIdentity {
    ServiceOutcome outcome = ServiceOutcome::NoAnswer;
    std::string reply;    // the signature byte read at 100H
    std::string chipType; // from the signature table; empty for an unknown reply
};
ChipIdentity identifyChip(Prog51& link);

// Erases the whole chip (EraseDoneText when Done).
ServiceOutcome eraseChip(Prog51& link);

// Reads the code memory page by page into the table, 16 bytes a row.
ServiceOutcome readMemory(Prog51& link, ProgressView& progress, MemoryTableView& table);

struct BlankCheckResult {
    ServiceOutcome outcome = ServiceOutcome::NoAnswer;
    bool blank = false;
    int address = 0; // the first byte that is not FF, or the last address read
};
// Walks the code memory until the first byte that is not FF.
BlankCheckResult blankCheck(Prog51& link, ProgressView& progress);

} // namespace vesk

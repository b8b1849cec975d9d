#pragma once
#include "platform/launcher.h"

#include <QObject>

#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

// One build at a time of one source through the assembler in a work directory
// (the station's is its install directory): the source goes to the temporary
// source file temp.xxx there, the assembler writes temp.lst and temp.hex beside
// it, and the listing poll turns them into the build result, the copies beside
// the source and a clean work directory.
//
// The listing is read only after the launcher has reported every assembler this
// object started as ended: a process that has exited has written and closed its
// files, so the listing is never read half-written, and an assembler that ends
// without a listing ends the build instead of leaving the poll waiting.
class BuildRun : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,       // no build yet
        Building,   // the assembler runs; the poll goes on
        Succeeded,  // no error lines; buffer() holds the HEX text
        Failed,     // error lines; entries() holds them, buffer() the listing
        NotStarted, // the assembler could not be started
        NoListing,  // the assembler ended without writing a listing
        NoHex,      // a listing without errors but no HEX file
    };

    BuildRun(Launcher& launcher, std::filesystem::path assembler, std::filesystem::path workDirectory,
             QObject* parent = nullptr);

    // Starts a build of source: replaces temp.xxx by a copy of it, removes the
    // outputs of an earlier run and starts the assembler with TEMP.XXX in the work
    // directory with ASEM_INCLUDE naming the source's folder, not awaited. A build
    // still running is superseded.
    void start(const std::filesystem::path& source);

    // One tick of the listing poll; true while the poll must go on.
    bool poll();

    State state() const { return state_; }
    // The source this build was started for (the file label and the copies use it).
    const std::filesystem::path& source() const { return source_; }
    // Raw error list entries, N + " : " + M, in listing order.
    const std::vector<std::string>& entries() const { return entries_; }
    // The build buffer: the HEX text after success, the listing after errors.
    const std::string& buffer() const { return buffer_; }
    // The status label of the build result dialog for the current state.
    std::string statusText() const;

private:
    std::filesystem::path tempFile(const std::string& name) const;

    Launcher& launcher_;
    std::filesystem::path assembler_;
    std::filesystem::path workDirectory_;
    std::filesystem::path source_;
    State state_ = State::Idle;
    int assemblersRunning_ = 0;
    std::vector<std::string> entries_;
    std::string buffer_;
};

} // namespace vesk

#include "source_build.h"

#include "assembly/build_run.h"
#include "assembly/build_texts.h"
#include "assembly/display_entry.h"
#include "platform/launcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

using namespace vesk;

namespace fs = std::filesystem;

std::optional<std::string> assembleSource(const fs::path& source, std::ostream& out, std::ostream& err)
{
    // Each run builds in a folder of its own, so runs side by side never take
    // each other's temp.lst or temp.hex.
    QTemporaryDir work;
    if (!work.isValid()) {
        err << "veskatra-cli: " << work.errorString().toStdString() << '\n' << AssemblerNotStartedText << '\n';
        return std::nullopt;
    }
    const fs::path installed = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    ProcessLauncher launcher;
    BuildRun build(launcher, installed / "asem", QFile::encodeName(work.path()).toStdString());

    // The launcher reports the assembler's end from the event loop; after it
    // the poll reads the outputs and ends.
    QEventLoop loop;
    QObject::connect(&launcher, &Launcher::finished, &loop, &QEventLoop::quit);
    build.start(source);
    while (build.poll())
        loop.exec();

    if (build.state() == BuildRun::State::Succeeded)
        return build.buffer();
    for (const auto& entry : build.entries())
        out << displayEntry(entry) << '\n';
    err << build.statusText() << '\n';
    return std::nullopt;
}

// The build: the Compile press, the listing poll and the build result's "OK".
#include "frame_window.h"

#include "assembly/build_run.h"
#include "assembly/build_texts.h"
#include "assembly/display_entry.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "platform/launcher.h"
#include "platform/paths.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

std::filesystem::path localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString displayPath(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

} // namespace

void FrameWindow::compile()
{
    errorList.clear();
    progressDialog->clearSteps();
    buildResultDialog->setFileName(currentFileName);
    if (currentFileName == vesk::UntitledName) {
        mailbox.write(vesk::CommandWord::Save);
        return;
    }
    compileAction->setEnabled(false);
    buildResultDialog->statusLabel->setText(QString::fromUtf8(vesk::CompileText));
    // The focused editor window shows the dialog at its next tick.
    mailbox.write(vesk::CommandWord::Compile);
    buildResultDialog->setCursor(Qt::WaitCursor);
    for (QPushButton* button : {buildResultDialog->programButton, buildResultDialog->showButton, buildResultDialog->doneButton})
        button->hide();
    runAssembler();
    compileAction->setEnabled(true);
}

// Starts the assembler on a copy of the source named now; the poll and the
// copies use that source even when another window has the focus by then.
void FrameWindow::runAssembler()
{
    errorList.clear();
    if (!build_) {
        launcher_ = std::make_unique<vesk::ProcessLauncher>();
        build_ = std::make_unique<vesk::BuildRun>(*launcher_, vesk::installDirectory() / "asem", vesk::installDirectory());
    }
    build_->start(localPath(currentFileName));
    listingPollTimer->start();
}

void FrameWindow::listingPollTick()
{
    if (!build_ || build_->poll())
        return;
    listingPollTimer->stop();
    const QString file = displayPath(build_->source());
    buildBuffer.text = QString::fromStdString(build_->buffer());
    switch (build_->state()) {
    case vesk::BuildRun::State::Succeeded:
        buildResultDialog->showSuccess(file);
        break;
    case vesk::BuildRun::State::Failed:
        for (const auto& entry : build_->entries())
            errorList.append(QString::fromStdString(entry));
        buildResultDialog->showErrors(file, int(errorList.size()));
        break;
    default:
        // The assembler did not run or left nothing to read: say so and let
        // the user close the dialog.
        buildResultDialog->setFileName(file);
        buildResultDialog->setStatusText(QString::fromStdString(build_->statusText()));
        break;
    }
}

void FrameWindow::buildResultOk()
{
    for (QString& entry : errorList)
        entry = QString::fromStdString(vesk::displayEntry(entry.toStdString()));
    mailbox.write(vesk::CommandWord::Transfer);
    buildResultDialog->hide();
}

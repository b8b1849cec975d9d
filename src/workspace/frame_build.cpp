// The build: the Compile press, the listing poll and the build result's "OK".
#include "MDIFrame.h"

#include "build/build_run.h"
#include "build/display_entry.h"
#include "dialogs/Unit1.h"
#include "dialogs/Unit2.h"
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

void TFrameForm::CompilebuttonClick()
{
    ListBox1.clear();
    Form2->clearSteps();
    Form1->SXSkinLabel2->setText(CurrentFileName);
    if (CurrentFileName == vesk::UntitledName) {
        Command.write(vesk::CommandWord::Save);
        return;
    }
    Compilebutton->setEnabled(false);
    Form1->SXSkinLabel1->setText(QStringLiteral("Compile"));
    // The focused editor window shows the dialog at its next tick.
    Command.write(vesk::CommandWord::Compile);
    Form1->setCursor(Qt::WaitCursor);
    for (QPushButton* button : {Form1->SXSkinButton1, Form1->SXSkinButton3, Form1->SXSkinButton2})
        button->hide();
    RunAssembler();
    Compilebutton->setEnabled(true);
}

// Starts the assembler on a copy of the source named now; the poll and the
// copies use that source even when another window has the focus by then.
void TFrameForm::RunAssembler()
{
    ListBox1.clear();
    if (!build_) {
        launcher_ = std::make_unique<vesk::ProcessLauncher>();
        build_ = std::make_unique<vesk::BuildRun>(*launcher_, vesk::installDirectory());
    }
    build_->start(localPath(CurrentFileName));
    Timer2->start();
}

void TFrameForm::Timer2Timer()
{
    if (!build_ || build_->poll())
        return;
    Timer2->stop();
    const QString file = displayPath(build_->source());
    RichEdit1.text = QString::fromStdString(build_->buffer());
    switch (build_->state()) {
    case vesk::BuildRun::State::Succeeded:
        Form1->showSuccess(file);
        break;
    case vesk::BuildRun::State::Failed:
        for (const auto& entry : build_->entries())
            ListBox1.append(QString::fromStdString(entry));
        Form1->showErrors(file, int(ListBox1.size()));
        break;
    default:
        // The assembler did not run or left nothing to read: say so and let
        // the user close the dialog.
        Form1->SXSkinLabel2->setText(file);
        Form1->setStatusText(QString::fromStdString(build_->statusText()));
        break;
    }
}

void TFrameForm::BuildResultOkClick()
{
    for (QString& entry : ListBox1)
        entry = QString::fromStdString(vesk::displayEntry(entry.toStdString()));
    Command.write(vesk::CommandWord::Transfer);
    Form1->hide();
}

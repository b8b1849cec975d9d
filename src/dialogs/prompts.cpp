/*
 * Routes every modal prompt through one shared Script. When scripting is on, no dialog opens; each
 * answer, file name or print acceptance is dequeued in call order, with a refusal as the fallback.
 * Texts of messages, errors and questions are recorded in both modes, so shown() grows in normal
 * use too until clearShown.
 */
#include "prompts.h"

#include "station_texts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>

namespace vesk::Prompts {

namespace {

// Qt's own file dialog, whose texts the station's translation puts into
// Indonesian; a desktop's dialog would speak the desktop's language.
constexpr QFileDialog::Options FileDialogOptions = QFileDialog::DontUseNativeDialog;

// The state shared by all prompts: the scripting switch, the queued answers and the texts
// recorded.
struct Script {
    bool active = false;
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    QQueue<bool> printAccepted;
    QStringList shown;
};

Script& script()
{
    // A function-local static, created on first use and shared by every prompt.
    static Script instance;
    return instance;
}

template <typename T>
T takeOr(QQueue<T>& queue, T fallback)
{
    // An empty queue gives the fallback and is left as it is.
    return queue.isEmpty() ? fallback : queue.dequeue();
}

} // namespace

void message(QWidget* parent, const QString& text)
{
    script().shown << text;
    if (!script().active)
        QMessageBox::information(parent, ShortTitle, text);
}

void error(QWidget* parent, const QString& text)
{
    script().shown << text;
    if (!script().active)
        QMessageBox::warning(parent, ShortTitle, text);
}

Answer question(QWidget* parent, const QString& text)
{
    script().shown << text;
    if (script().active)
        return takeOr(script().answers, Answer::Cancel);
    // A button other than Yes or No, including a dialog closed with Escape, counts as Cancel.
    switch (QMessageBox::question(parent, ShortTitle, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

QString openFileName(QWidget* parent, const QString& filter)
{
    // Open and save dialogs draw from the same fileNames queue, strictly in the order they are
    // called.
    if (script().active)
        return takeOr(script().fileNames, QString());
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter, nullptr, FileDialogOptions);
}

QString saveFileName(QWidget* parent, const QString& proposedName, const QString& filter,
                     const QString& defaultSuffix)
{
    if (script().active)
        return takeOr(script().fileNames, QString());
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    // DontConfirmOverwrite turns off the dialog's own question about replacing an existing file.
    dialog.setOptions(FileDialogOptions | QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    // A rejected dialog or an empty selection both give an empty path, the same as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool print(QWidget* parent, QPrinter* printer)
{
    // print and printerSetup share one acceptance queue.
    if (script().active)
        return takeOr(script().printAccepted, false);
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool printerSetup(QWidget* parent, QPrinter* printer)
{
    if (script().active)
        return takeOr(script().printAccepted, false);
    QPrintDialog dialog(printer, parent);
    // Printing to a file is not offered in the setup dialog.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

void setScripted(bool scripted) { script().active = scripted; }
bool scripted() { return script().active; }
void setNextAnswer(Answer answer) { script().answers.enqueue(answer); }
void setNextFileName(const QString& path) { script().fileNames.enqueue(path); }
void setNextPrintAccepted(bool accepted) { script().printAccepted.enqueue(accepted); }
QStringList shown() { return script().shown; }
void clearShown() { script().shown.clear(); }

} // namespace vesk::Prompts

#pragma once
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace vesk {

// Every modal interaction of the station goes through here: message boxes, the
// close question, file, print and printer-setup dialogs. Tests switch to scripted
// mode and queue the answers; nothing then blocks, and every text shown is recorded.
namespace Prompts {

enum class Answer { Yes, No, Cancel, Ok };

// A message with an OK button, waiting for the user.
void message(QWidget* parent, const QString& text);
// A warning message (a platform error: what failed and the reason).
void error(QWidget* parent, const QString& text);
// A confirmation with Yes, No and Cancel.
Answer question(QWidget* parent, const QString& text);
// Chosen path, or empty when the user cancelled.
QString openFileName(QWidget* parent, const QString& filter);
QString saveFileName(QWidget* parent, const QString& proposedName, const QString& filter,
                     const QString& defaultSuffix);
// True when the user confirmed the dialog.
bool print(QWidget* parent, QPrinter* printer);
bool printerSetup(QWidget* parent, QPrinter* printer);

// --- scripting for tests ---
void setScripted(bool scripted);
bool scripted();
// Queued answers, used first in, first out. Without a queued answer a scripted
// question answers Cancel, a file dialog is cancelled, a print dialog is refused.
void setNextAnswer(Answer answer);
void setNextFileName(const QString& path); // empty: the user cancels
void setNextPrintAccepted(bool accepted);
// Texts of the messages, errors and questions shown since the last clear.
QStringList shown();
void clearShown();

} // namespace Prompts
} // namespace vesk

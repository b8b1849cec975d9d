#pragma once

class QCoreApplication;

namespace vesk {

// Puts Qt's own texts that the station shows (message box buttons, the file
// and print dialogs, the line edits' menu) into Indonesian; the translation is
// built into the program. False when it could not be loaded.
bool installQtTranslation(QCoreApplication& application);

} // namespace vesk

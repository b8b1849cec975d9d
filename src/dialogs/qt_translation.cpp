/*
 * Loads the built-in Indonesian Qt translation and installs it, deleting the translator if loading
 * fails.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vesk {

bool installQtTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qt_id.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace vesk

#include "look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Families the windows name, each with free stand-ins of close metrics, best
// first (Liberation is metric-compatible; URW Gothic shares the geometric
// design of Century Gothic; no free face matches Comic Sans, so its texts take
// a plain one that keeps them readable and inside their panels).
struct Fallback {
    const char* family;
    QStringList standIns;
};

const Fallback Fallbacks[] = {
    {"Times New Roman", {"Liberation Serif", "Nimbus Roman", "DejaVu Serif"}},
    {"MS Sans Serif", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
    {"Comic Sans MS", {"Liberation Sans", "DejaVu Sans"}},
    {"Century Gothic", {"URW Gothic", "DejaVu Sans", "Liberation Sans"}},
    {"Franklin Gothic Medium", {"Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed",
                                "Liberation Sans"}},
};

// Background style of the skinned windows: a pale blue; the memory table,
// folder and about windows keep the colours of their own. Single controls are
// picked by their role (setLookRole), never by their objectName.
const char* const StyleSheet = R"(
StationDialog { background-color: rgb(233, 241, 252); }
MemoryTableDialog { background-color: rgb(241, 247, 254); }
FolderWindow { background-color: rgb(255, 251, 240); }
AboutWindow { background-color: white; }

StationDialog QPushButton {
    color: rgb(0, 0, 96);
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 rgb(252, 253, 255), stop:0.5 rgb(222, 233, 250), stop:1 rgb(190, 208, 238));
    border: 1px solid rgb(92, 118, 168);
    border-radius: 4px;
    padding: 1px 6px;
}
StationDialog QPushButton:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 rgb(255, 255, 255), stop:0.5 rgb(236, 244, 255), stop:1 rgb(205, 224, 252));
    border-color: rgb(40, 90, 190);
}
StationDialog QPushButton:pressed {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
        stop:0 rgb(185, 203, 235), stop:1 rgb(225, 235, 250));
}

StationDialog QGroupBox {
    border: 1px solid rgb(120, 146, 190);
    border-radius: 6px;
    margin-top: 7px;
    color: rgb(0, 0, 128);
    font-weight: bold;
}
StationDialog QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0 3px;
}

StationDialog QCheckBox { color: rgb(0, 0, 128); }

QFrame[role="statusPanel"] { border: 1px solid rgb(120, 146, 190); border-radius: 6px; background: white; }
QLabel[role="status"] { color: blue; font: bold 19px "Comic Sans MS"; }
QLabel[role="fileName"] { color: rgb(0, 0, 128); }

QLabel[role="caption"] { font: 13px "MS Sans Serif"; }
QLabel[role="panelText"] { color: blue; font: bold 16px "Century Gothic"; }
QPushButton[role="action"] { color: teal; font: bold 13px "MS Sans Serif"; }
ProgressDialog QProgressBar {
    border: 1px solid rgb(92, 118, 168);
    border-radius: 3px;
    background: white;
}
ProgressDialog QProgressBar::chunk { background-color: rgb(40, 90, 210); }

QTableWidget[role="memoryGrid"] {
    background: white;
    color: blue;
    font: 8pt "MS Sans Serif";
    gridline-color: rgb(192, 192, 192);
}
QTableWidget[role="memoryGrid"]::item { padding: 0; }
MemoryTableDialog QHeaderView::section {
    background-color: rgb(235, 254, 241);
    color: blue;
    font: 8pt "MS Sans Serif";
    border: 0;
    border-right: 1px solid rgb(192, 192, 192);
    border-bottom: 1px solid rgb(192, 192, 192);
    padding-left: 1px;
}

QLabel[role="chipType"] { color: blue; font: 19px "Franklin Gothic Medium"; }
QTextEdit[role="note"] { color: teal; font: 11px "MS Sans Serif"; background: white; }
QLabel[role="message"] { color: blue; font: 13px "MS Sans Serif"; }

QToolBar[role="toolBand"] {
    border: 0;
    color: yellow;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdf3d0, stop:0.5 #f1d98a, stop:1 #d9b860);
}
QToolBar[role="commandBar"] { background: transparent; border: 0; }
QToolBar[role="commandBar"] QToolButton { color: #c00000; min-width: 0; }
)";

} // namespace

namespace {

// Installed families without the foundry that Qt appends to a family offered
// by several foundries ("URW Gothic [urw]").
QStringList installedFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        families << family.section(QStringLiteral(" ["), 0, 0);
    families.removeDuplicates();
    return families;
}

} // namespace

void installFontFallbacks()
{
    const QStringList installed = installedFamilies();
    for (const Fallback& fallback : Fallbacks) {
        const QString family = QString::fromLatin1(fallback.family);
        if (installed.contains(family, Qt::CaseInsensitive))
            continue;
        QStringList present;
        for (const QString& standIn : fallback.standIns) {
            if (installed.contains(standIn, Qt::CaseInsensitive))
                present << standIn;
        }
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, present);
    }
}

void setLookRole(QWidget* widget, const char* role) { widget->setProperty("role", QString::fromLatin1(role)); }

void applyStationLook(QApplication& app)
{
    installFontFallbacks();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    app.setFont(font);
    app.setStyleSheet(QString::fromLatin1(StyleSheet));
}

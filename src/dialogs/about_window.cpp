/*
 * Builds the about window from shared text constants: a drawn chip picture, a read-only note in a
 * raised frame and a close button that only hides the window. The window records itself in a
 * QPointer global, which Qt resets to null when the window is destroyed. The widgets carry the
 * object names Form9, Image1, Memo1 and SXSkinButton1 while their members have descriptive names,
 * so code that finds widgets by object name reaches these.
 */
#include "about_window.h"

#include "art.h"
#include "look.h"
#include "station_texts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// Holds null until a window is built, and again after it is deleted, so callers must check it
// before use.
QPointer<AboutWindow> aboutWindow;

namespace {

const char* const AboutText =
    "Salam hangat dari pembuat VeskAtra Loader 5.\n\n"
    "Program ini saya susun untuk teman-teman yang sedang belajar mikrokontroler "
    "keluarga MCS-51. Di satu jendela Anda bisa menulis program assembly, "
    "memeriksanya dengan Compile, membaca penjelasan kesalahan dalam bahasa "
    "Indonesia, lalu mengisikan hasilnya ke AT89S51 atau AT89S52 lewat kabel "
    "programmer di port paralel.\n\n"
    "Jangan takut salah: setiap kesalahan adalah bagian dari belajar. Coba, "
    "perbaiki, lalu coba lagi sampai lampu LED Anda berkedip.\n\n"
    "Terima kasih sudah memakai program ini. Selamat berkarya, semoga sukses!";

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : StationDialog(vesk::ProgrammerText, QSize(548, 237), NoOption, parent)
{
    setObjectName(QStringLiteral("Form9"));
    chipPicture = label(this, QString(), QRect(8, 9, 129, 158));
    chipPicture->setObjectName(QStringLiteral("Image1"));
    // The pixmap is drawn at the label's size, then scaled if the label is resized.
    chipPicture->setPixmap(aboutPicture(chipPicture->size()));
    chipPicture->setScaledContents(true);

    auto* panel = new QFrame(this);
    panel->setGeometry(144, 8, 393, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    note = new QTextEdit(panel);
    note->setObjectName(QStringLiteral("Memo1"));
    setLookRole(note, "note");
    note->setReadOnly(true);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Plain text, so nothing in the note is read as markup.
    note->setPlainText(QString::fromUtf8(AboutText));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(note);

    closeButton = handButton(this, vesk::CloseText, QRect(216, 174, 100, 25));
    closeButton->setObjectName(QStringLiteral("SXSkinButton1"));
    connect(closeButton, &QPushButton::clicked, this, &AboutWindow::closeButtonClicked);
    // Assigned last, so the global never points at a window whose children are still missing.
    aboutWindow = this;
}

void AboutWindow::closeButtonClicked() { hide(); }

/*
 * Builds an about window: a drawn chip picture on the left, a read-only scrolling note in a raised
 * frame on the right, and a "Tutup" button that only hides the window. The note is a fixed
 * Indonesian message, set once as plain text in the constructor. A layout keeps the note filling
 * its frame, while the picture, frame and button have fixed geometry.
 */
#include "Unit9.h"

#include "art.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

namespace {

// The literal is decoded with fromUtf8 and set as plain text, so no markup in it is interpreted.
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

TForm9::TForm9(QWidget* parent)
    : StationDialog(QStringLiteral("Programmer"), QSize(548, 237), NoOption, parent)
{
    setObjectName(QStringLiteral("Form9"));
    Image1 = label(this, QString(), QRect(8, 9, 129, 158));
    // The picture is drawn at the label's own 129x158 size. Scaled contents stretch it if the
    // label is resized.
    Image1->setPixmap(aboutPicture(Image1->size()));
    Image1->setScaledContents(true);

    auto* panel = new QFrame(this);
    panel->setGeometry(144, 8, 393, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Memo1 = new QTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // An always-visible scroll bar keeps the text width fixed whether or not the note overflows.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QString::fromUtf8(AboutText));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    // The 2 px margins keep the note just inside the frame's raised border.
    layout->addWidget(Memo1);

    SXSkinButton1 = handButton(this, QStringLiteral("Tutup"), QRect(216, 174, 100, 25));
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm9::SXSkinButton1Click);
    Form9 = this;
}

void TForm9::SXSkinButton1Click() { hide(); }

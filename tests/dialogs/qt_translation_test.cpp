/*
 * Checks that Qt's own dialog texts appear in Indonesian. This relies on the test main having
 * installed the program's translation of Qt before any test runs. Message box buttons, the
 * non-native file dialog's labels and buttons, and the print dialog's title and buttons are
 * compared with fixed captions.
 */
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

// The test main loads the program's translation of Qt's texts, as the program's main does.

namespace {

QString shown(const QAbstractButton* button)
{
    return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("<none>");
}

} // namespace

TEST(QtTranslation, MessageBoxButtonsAreIndonesian)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("VeskAtra"), QStringLiteral("Simpan?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    EXPECT_EQ(shown(box.button(QMessageBox::Yes)), "Ya");
    EXPECT_EQ(shown(box.button(QMessageBox::No)), "Tidak");
    EXPECT_EQ(shown(box.button(QMessageBox::Cancel)), "Batal");
    EXPECT_EQ(shown(box.button(QMessageBox::Ok)), "OK");
}

TEST(QtTranslation, FileAndPrintDialogsAreIndonesian)
{
    QFileDialog open;
    // The native dialog has no Qt child widgets to search, so the Qt-drawn dialog is forced before
    // its labels are collected.
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList labels;
    for (const QLabel* label : open.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Cari di:")) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains("Jenis file:")) << labels.join('|').toStdString();
    // Label texts are collected raw, not through shown, so this caption keeps its ampersand.
    EXPECT_TRUE(labels.contains("&Nama file:")) << labels.join('|').toStdString();
    const auto* buttons = open.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Open)), "Buka");
    EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Cancel)), "Batal");
    open.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(shown(buttons->button(QDialogButtonBox::Save)), "Simpan");

    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_EQ(print.windowTitle(), "Cetak");
    QStringList buttonTexts;
    for (const QPushButton* button : print.findChildren<QPushButton*>())
        buttonTexts << shown(button);
    EXPECT_TRUE(buttonTexts.contains("Cetak")) << buttonTexts.join('|').toStdString();
    EXPECT_TRUE(buttonTexts.contains("Batal")) << buttonTexts.join('|').toStdString();
}

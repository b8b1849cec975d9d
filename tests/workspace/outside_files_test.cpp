// Files handed to the station from outside: named on its command line, dropped
// on its frame from a file manager.
#include "workspace_fixture.h"

#include "workspace/command_line_files.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

using OutsideFiles = WorkspaceTest;

QStringList texts(const QList<EditorWindow*>& editors)
{
    QStringList list;
    for (const EditorWindow* editor : editors)
        list.append(editor->textEdit->toPlainText());
    return list;
}

// A drag entering target and, when it is taken, dropped there: whether the drop was taken.
bool drop(QWidget* target, const QMimeData& data)
{
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // Taken as a copy: a file manager removes a file whose drop was a move.
    EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
    return dropped.isAccepted();
}

QMimeData* fileDrag(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

} // namespace

// Names relative to the current folder; one that cannot be read gets the message
// "Buka File" gives, and the others open all the same.
TEST_F(OutsideFiles, FilesNamedOnTheCommandLineOpenInEditorWindows)
{
    file("a.V51", "NOP\r\n");
    file("-b.V51", "RET\r\n");
    const QStringList files =
        vesk::commandLineFiles({"veskatra", "sub/../a.V51", "gone.V51", "--", "-b.V51"}, QDir(dir.path()));
    ASSERT_EQ(files, (QStringList{file("a.V51"), file("gone.V51"), file("-b.V51")}));

    for (const QString& path : files)
        frame->openPath(path);

    EXPECT_EQ(vesk::Prompts::shown().size(), 1);
    EXPECT_TRUE(vesk::Prompts::shown().value(0).startsWith("Tidak dapat membuka file \"" + file("gone.V51") + "\": "))
        << vesk::Prompts::shown().value(0).toStdString();
    const QList<EditorWindow*> editors = frame->editors();
    ASSERT_EQ(editors.size(), 3);
    EXPECT_EQ(texts(editors), (QStringList{"NOP\n", "", "RET\n"}));
    EXPECT_EQ(editors[0]->fileName, file("a.V51"));
    EXPECT_EQ(frame->activeEditor(), editors[2]);
}

// Files dropped on the client area, or on an editor window's text that covers it,
// open; a dragged text or web link is refused there and opens nothing.
TEST_F(OutsideFiles, DroppedFilesOpenAndOtherDropsDoNothing)
{
    const QString a = file("a.V51", "NOP\r\n");
    const QString b = file("b.A51", "RET\r\n");
    const std::unique_ptr<QMimeData> both(fileDrag({a, b}));
    EXPECT_TRUE(drop(frame->clientArea->viewport(), *both));
    EXPECT_EQ(texts(frame->editors()), (QStringList{"NOP\n", "RET\n"}));

    EditorWindow* shown = frame->activeEditor();
    const std::unique_ptr<QMimeData> one(fileDrag({a}));
    EXPECT_TRUE(drop(shown->textEdit->viewport(), *one));
    EXPECT_EQ(texts(frame->editors()), (QStringList{"NOP\n", "RET\n", "NOP\n"}));
    EXPECT_EQ(shown->textEdit->toPlainText(), "RET\n") << "the file is no text to insert";

    QMimeData text;
    text.setText(a);
    QMimeData link;
    link.setUrls({QUrl("https://example.org/a.V51")});
    for (const QMimeData* other : {&text, &link})
        EXPECT_FALSE(drop(frame->clientArea->viewport(), *other));
    EXPECT_EQ(frame->editors().size(), 3);
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
}

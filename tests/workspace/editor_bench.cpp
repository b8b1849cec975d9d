// Wall-clock figures of the editor window, printed one a line for
// bench/editor.sh: a 50,000-line source opened and coloured, and the repaint
// after one keystroke on its line 50,000 (best of 50). Processor time is given
// beside the wall time, since a shared machine stretches the latter.
#include "workspace/editor_window.h"
#include "workspace/frame_window.h"
#include "workspace/code_editor.h"
#include "dialogs/prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTextBlock>

#include <cstdio>
#include <ctime>

namespace {

double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString writeSource(const QString& folder)
{
    const QString path = folder + QStringLiteral("/besar.V51");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("$MOD52\r\n\tORG 0000H\r\n");
    for (int line = 3; line <= 50000; ++line)
        out.write(QStringLiteral("L%1:\tMOV A,#%2H\t; baris %1\r\n").arg(line).arg(line % 256, 3, 16, QLatin1Char('0')).toLatin1());
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vesk::Prompts::setScripted(true);
    const QString path = writeSource(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    FrameWindow frame;
    frame.show();
    QApplication::processEvents();

    QElapsedTimer wall;
    wall.start();
    const double processorStart = processorMs();
    EditorWindow* editor = frame.createEditor();
    editor->loadFile(path);
    QApplication::processEvents(); // the colouring and the first paint
    std::printf("editor open 50000-line source, coloured: %.0f ms (processor %.0f ms)\n", wall.nsecsElapsed() / 1e6,
                processorMs() - processorStart);

    vesk::CodeEditor& text = *editor->textEdit;
    text.setTextCursor(QTextCursor(text.document()->findBlockByNumber(49999)));
    QApplication::processEvents();
    double best = 1e9;
    for (int key = 0; key < 50; ++key) {
        wall.restart();
        QTest::keyClick(&text, Qt::Key_X);
        text.viewport()->repaint();
        text.lineMargin()->repaint();
        best = std::min(best, wall.nsecsElapsed() / 1e6);
    }
    std::printf("editor keystroke at line 50000 to repainted: %.2f ms\n", best);
    return 0;
}

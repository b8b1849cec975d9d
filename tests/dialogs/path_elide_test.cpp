/*
 * Checks that vesk::elidePath fits a path into a pixel width measured with the default font. It
 * drops the middle of the folders behind an ellipsis and keeps the file name, and it cuts into the
 * start of the file name only when the name alone is too wide.
 */
#include "dialogs/path_elide.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(ElidePath, LeavesOutTheFolderMiddleAndKeepsTheFileName)
{
    const QFontMetrics metrics{QFont()};
    const QString path = QStringLiteral("/home/siti/kuliah/semester3/mikrokontroler/praktikum/minggu05/blink.asm");
    const int full = metrics.horizontalAdvance(path);
    const int name = metrics.horizontalAdvance(QStringLiteral("blink.asm"));
    // At full the path fits unchanged. At full - 1 the narrowest elision is forced. At name * 2
    // little more than "/blink.asm" and the leading "/h" can remain.
    for (int width : {full, full - 1, full / 2, name * 2}) {
        SCOPED_TRACE(width);
        const QString shown = vesk::elidePath(path, metrics, width);
        EXPECT_LE(metrics.horizontalAdvance(shown), width);
        EXPECT_TRUE(shown.endsWith(QStringLiteral("/blink.asm"))) << shown.toStdString();
        if (width < full) {
            EXPECT_TRUE(shown.contains(QChar(0x2026)));
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/h"))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, path);
        }
    }
    // Narrower than the file name: its end is kept.
    const QString tiny = vesk::elidePath(path, metrics, name - 2);
    EXPECT_LE(metrics.horizontalAdvance(tiny), name - 2);
    EXPECT_TRUE(tiny.startsWith(QChar(0x2026)));
    EXPECT_TRUE(tiny.endsWith(QStringLiteral(".asm")));
}

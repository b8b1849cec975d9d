#include "workspace/recent_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The remembered list lives under a fresh XDG config home for each test.
class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", oldConfigHome); }

    QString existing(const QString& name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    QTemporaryDir dir;
    QByteArray oldConfigHome;
};

} // namespace

TEST_F(RecentFilesTest, KeepsTheLastFiveMostRecentFirstWithoutMissingOnes)
{
    EXPECT_TRUE(vesk::RecentFiles::list().isEmpty());
    QStringList files;
    for (int n = 1; n <= 7; ++n)
        files << existing(QStringLiteral("f%1.V51").arg(n));
    for (const QString& file : files)
        vesk::RecentFiles::add(file);
    EXPECT_EQ(vesk::RecentFiles::list(), QStringList({files[6], files[5], files[4], files[3], files[2]}));

    vesk::RecentFiles::add(files[3]); // again: moves to the front, once
    EXPECT_EQ(vesk::RecentFiles::list(), QStringList({files[3], files[6], files[5], files[4], files[2]}));

    QFile::remove(files[5]);
    EXPECT_EQ(vesk::RecentFiles::list(), QStringList({files[3], files[6], files[4], files[2]}));
    // A file made again later does not come back: the missing one was forgotten.
    existing(QStringLiteral("f6.V51"));
    EXPECT_EQ(vesk::RecentFiles::list().size(), 4);

    // A relative path is kept as the absolute one.
    QDir::setCurrent(dir.path());
    vesk::RecentFiles::add(QStringLiteral("f1.V51"));
    EXPECT_EQ(vesk::RecentFiles::list().constFirst(), files[0]);
}

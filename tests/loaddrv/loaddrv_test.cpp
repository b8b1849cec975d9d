// Runs the real loaddrv with pkexec replaced by a stub that records every
// argument it receives, one a line, and copies the file it is asked to install.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const char* const StubScript = R"(#!/bin/sh
log="$(dirname "$0")/calls.log"
for word in "$@"; do printf '%s\n' "$word" >> "$log"; done
echo --- >> "$log"
if [ "${1##*/}" = install ]; then
  for word in "$@"; do source="$target"; target="$word"; done
  cp "$source" "$(dirname "$0")/installed.copy"
fi
exit "${STUB_EXIT:-0}"
)";

struct Outcome {
    int exitCode;
    QString errors;
};

class Loaddrv : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile stub(dir.filePath("pkexec"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write(StubScript);
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        rule = dir.filePath("giveio.rules");
        writeFile(rule, "SUBSYSTEM==\"ppdev\", TAG+=\"uaccess\"\n");
    }

    static void writeFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    Outcome run(const QStringList& arguments, int stubExit = 0)
    {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VESKATRA_PKEXEC", dir.filePath("pkexec"));
        environment.insert("STUB_EXIT", QString::number(stubExit));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(VESK_BIN_DIR "/loaddrv", arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Each privileged call as its argument list.
    QList<QStringList> calls() const
    {
        QFile log(dir.filePath("calls.log"));
        QList<QStringList> result;
        if (!log.open(QIODevice::ReadOnly))
            return result;
        QStringList call;
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (line == "---") {
                result << call;
                call.clear();
            } else {
                call << line;
            }
        }
        return result;
    }

    QByteArray installedCopy() const
    {
        QFile copy(dir.filePath("installed.copy"));
        return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString rule;
};

TEST_F(Loaddrv, RefusesEveryOtherCommandLineWithoutRunningAnything)
{
    const QList<QStringList> refused = {
        {},
        {"install"},
        {"install", "giveio"},
        {"install", "other", "giveio.rules"},
        {"install", "giveio", "giveio.rules", "extra"},
        {"install", "giveio", "missing.rules"},
        {"start"},
        {"start", "other"},
        {"start", "giveio", "now"},
        {"starttype", "giveio", "manual"},
        {"starttype", "giveio"},
        {"stop", "giveio"},
        {"INSTALL", "giveio", "giveio.rules"},
        {"start giveio"},
    };
    for (const auto& arguments : refused) {
        const Outcome result = run(arguments);
        EXPECT_NE(result.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.errors.startsWith("loaddrv: ")) << result.errors.toStdString();
    }
    EXPECT_TRUE(calls().isEmpty());
    const Outcome unknown = run({"stop", "giveio"});
    EXPECT_TRUE(unknown.errors.contains("perintah tidak dikenal: \"stop giveio\"")) << unknown.errors.toStdString();
    EXPECT_TRUE(unknown.errors.contains("loaddrv start giveio"));
}

TEST_F(Loaddrv, InstallPutsTheRuleInPlaceAsRoot)
{
    ASSERT_EQ(run({"install", "giveio", "giveio.rules"}).exitCode, 0);
    const auto made = calls();
    ASSERT_EQ(made.size(), 1);
    const QStringList call = made.front();
    ASSERT_EQ(call.size(), 7);
    EXPECT_TRUE(QDir::isAbsolutePath(call[0]));
    EXPECT_TRUE(call[0].endsWith("/install"));
    EXPECT_EQ(call.mid(1), (QStringList{"-D", "-m", "0644", "-T", rule, "/etc/udev/rules.d/70-veskatra-parport.rules"}));
    EXPECT_EQ(installedCopy(), "SUBSYSTEM==\"ppdev\", TAG+=\"uaccess\"\n");
}

TEST_F(Loaddrv, StartLoadsThePortModules)
{
    ASSERT_EQ(run({"start", "giveio"}).exitCode, 0);
    const auto made = calls();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made[0][0].endsWith("/modprobe"));
    EXPECT_EQ(made[0].mid(1), (QStringList{"-a", "parport_pc", "ppdev"}));
    // Only when ppdev was there already does udev have to look at its devices again.
    if (made.size() > 1) {
        EXPECT_TRUE(made[1][0].endsWith("/udevadm"));
        EXPECT_EQ(made[1].mid(1), (QStringList{"trigger", "--action=add", "--subsystem-match=ppdev"}));
    }
}

TEST_F(Loaddrv, StartTypeAutoAddsAModulesLoadEntryAndLeavesNoTemporaryFile)
{
    ASSERT_EQ(run({"starttype", "giveio", "auto"}).exitCode, 0);
    const auto made = calls();
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0][0].endsWith("/install"));
    EXPECT_EQ(made[0].last(), "/etc/modules-load.d/veskatra-parport.conf");
    const QStringList modules = QString::fromUtf8(installedCopy()).split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^[^#]"));
    EXPECT_EQ(modules, (QStringList{"parport_pc", "ppdev"}));
    EXPECT_FALSE(QFile::exists(made[0][5]));
}

TEST_F(Loaddrv, AFailedPrivilegedStepIsReportedWithANonZeroExit)
{
    const Outcome refusedAuthorisation = run({"install", "giveio", "giveio.rules"}, 126);
    EXPECT_EQ(refusedAuthorisation.exitCode, 1);
    EXPECT_TRUE(refusedAuthorisation.errors.contains("loaddrv: install giveio: install gagal (status 126)"))
        << refusedAuthorisation.errors.toStdString();

    const Outcome failedStart = run({"start", "giveio"}, 1);
    EXPECT_EQ(failedStart.exitCode, 1);
    EXPECT_TRUE(failedStart.errors.contains("modprobe gagal")) << failedStart.errors.toStdString();
}

TEST_F(Loaddrv, AMissingPkexecIsReported)
{
    QFile::remove(dir.filePath("pkexec"));
    const Outcome result = run({"start", "giveio"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains("No such file")) << result.errors.toStdString();
}

TEST_F(Loaddrv, ShellCharactersInThePathReachThePrivilegedStepAsOneArgument)
{
    const QString hostile = dir.filePath("a b; touch PWNED $(touch PWNED2) `touch PWNED3`.rules");
    writeFile(hostile, "# rule\n");
    ASSERT_EQ(run({"install", "giveio", hostile}).exitCode, 0);
    const auto made = calls();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0][5], hostile);
    for (const char* planted : {"PWNED", "PWNED2", "PWNED3"})
        EXPECT_FALSE(QFile::exists(dir.filePath(planted))) << planted;
}

} // namespace

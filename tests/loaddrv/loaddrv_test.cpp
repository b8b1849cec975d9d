// Runs the real loaddrv with pkexec replaced by a stub that records every
// argument it receives, one a line, and copies the file it is asked to install.
#include "access_rule.h"
#include "driver_steps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in for pkexec. It logs each argument, the program path first, on its own line beside the
// script, ends the call with a --- line, and exits with STUB_EXIT or 0. When the program's base
// name is install, the loop leaves the second-to-last argument in source and the last in target,
// and the source is copied to installed.copy for later inspection.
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
    // Each test starts with an owner-executable stub named pkexec and a Vesk_io driver directory.
    // That directory holds giveio.rules with exactly the built-in access rule, the one file
    // install is expected to accept.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile stub(dir.filePath("pkexec"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write(StubScript);
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QDir(dir.path()).mkdir("Vesk_io"));
        rule = driverFile("giveio.rules");
        writeFile(rule, QByteArray::fromStdString(std::string(vesk::loaddrv::AccessRuleText)));
    }

    // A file in the driver directory of the root the runs use.
    QString driverFile(const QString& name) const { return dir.filePath("Vesk_io/" + name); }

    // An ASSERT failing here returns only from this helper; the calling test goes on and shows the
    // failure through its later expectations.
    static void writeFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Runs the built loaddrv with the stub as its pkexec, the stub's exit status set by stubExit,
    // and the temporary directory as root and working directory, so the driver directory is
    // dir/Vesk_io. PKEXEC_UID is removed so a value inherited by the test cannot reach the child.
    Outcome run(const QStringList& arguments, int stubExit = 0)
    {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VESKATRA_PKEXEC", dir.filePath("pkexec"));
        environment.insert("STUB_EXIT", QString::number(stubExit));
        environment.insert("VESKATRA_ROOT", dir.path());
        environment.remove("PKEXEC_UID");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(VESK_BIN_DIR "/loaddrv", arguments);
        // A timeout counts as a failure, but the exit code and error output are still returned.
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Each privileged call as its argument list.
    QList<QStringList> calls() const
    {
        // A missing log means no privileged call was made. Empty lines are skipped, so an empty
        // argument would not show in the lists.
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
    // Missing or extra arguments, a driver other than giveio, a rule file that does not exist, a
    // starttype other than auto, an unknown command, an upper-case command and the whole command
    // line as one word are all refused.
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
    // The unknown-command message quotes the given words joined by spaces and mentions loaddrv
    // start giveio.
    const Outcome unknown = run({"stop", "giveio"});
    EXPECT_TRUE(unknown.errors.contains("perintah tidak dikenal: \"stop giveio\"")) << unknown.errors.toStdString();
    EXPECT_TRUE(unknown.errors.contains("loaddrv start giveio"));
}

TEST_F(Loaddrv, InstallRunsItselfAsRootOnTheStationsRule)
{
    // The rule is named relative to the working directory. The privileged call receives loaddrv's
    // own path, the same command and driver, and the absolute rule path.
    ASSERT_EQ(run({"install", "giveio", "Vesk_io/giveio.rules"}).exitCode, 0);
    EXPECT_EQ(calls(), (QList<QStringList>{{VESK_BIN_DIR "/loaddrv", "install", "giveio", rule}}));
}

// Only the rule file the station wrote reaches the privileged step: whatever
// else the argument names is refused before anything runs as root.
TEST_F(Loaddrv, InstallRefusesEveryOtherFile)
{
    const QByteArray ruleText = QByteArray::fromStdString(std::string(vesk::loaddrv::AccessRuleText));
    writeFile(dir.filePath("outside.rules"), ruleText);
    // Refused even though it points at the accepted rule.
    ASSERT_TRUE(QFile::link(rule, driverFile("link-to-rule.rules")));
    ASSERT_TRUE(QFile::link("/etc/shadow", driverFile("shadow.rules")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vesk_io/folder.rules"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(driverFile("fifo.rules")).constData(), 0600), 0);
    writeFile(driverFile("other.rules"), "KERNEL==\"*\", MODE=\"0666\"\n");
    // Begins with the full rule text, so the content must match as a whole, not as a prefix.
    writeFile(driverFile("longer.rules"), ruleText + "KERNEL==\"*\", MODE=\"0666\"\n");
    writeFile(driverFile("foreign.rules"), ruleText);
    const bool asRoot = ::geteuid() == 0; // only the superuser can give a file away
    // Giving the file to uid 4242 needs root; otherwise the last case repeats the missing file.
    if (asRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(driverFile("foreign.rules")).constData(), 4242, 4242), 0);
    }

    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {dir.filePath("outside.rules"), "tidak berada di folder driver"},
        {driverFile("../Vesk_io/../outside.rules"), "tidak berada di folder driver"},
        {driverFile("link-to-rule.rules"), "link simbolik"},
        {driverFile("shadow.rules"), "link simbolik"},
        {driverFile("folder.rules"), "folder"},
        {driverFile("fifo.rules"), "bukan file biasa"},
        {driverFile("other.rules"), "bukan aturan akses"},
        {driverFile("longer.rules"), "bukan aturan akses"},
        {driverFile("missing.rules"), "No such file"},
        {asRoot ? driverFile("foreign.rules") : driverFile("missing.rules"), asRoot ? "milik pengguna lain" : "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome result = run({"install", "giveio", c.file});
        // Each refusal exits with exactly 1.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(c.reason)) << result.errors.toStdString();
    }
    EXPECT_TRUE(calls().isEmpty());
}

// The privileged half, run in this process with a target of the test's own.
TEST_F(Loaddrv, AsRootTheBuiltInRuleReplacesTheTargetAsAWholeReadableByAll)
{
    // The target's directories do not exist beforehand. The caller's own uid is passed as the
    // owner the rule file must have.
    const std::filesystem::path target = dir.filePath("etc/udev/rules.d/70-veskatra-parport.rules").toStdString();
    std::string error;
    ASSERT_TRUE(vesk::loaddrv::installRuleAsRoot(rule.toStdString(), ::getuid(), target, &error)) << error;
    struct stat first {};
    ASSERT_EQ(::stat(target.c_str(), &first), 0);
    // Masking with 07777 also checks that no setuid, setgid or sticky bit is set.
    EXPECT_EQ(first.st_mode & 07777, 0644u);

    // A target with other text and mode 0600 must get both its content and its mode replaced.
    writeFile(QString::fromStdString(target.string()), "left by hand\n");
    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(vesk::loaddrv::installRuleAsRoot(rule.toStdString(), ::getuid(), target, &error)) << error;
    struct stat second {};
    ASSERT_EQ(::stat(target.c_str(), &second), 0);
    EXPECT_NE(second.st_ino, first.st_ino) << "renamed into place, not rewritten";
    EXPECT_EQ(second.st_mode & 07777, 0644u);
    QFile placed(QString::fromStdString(target.string()));
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
    EXPECT_EQ(placed.readAll().toStdString(), vesk::loaddrv::AccessRuleText);
    // Hidden files are listed too, so no temporary file may be left beside the target.
    EXPECT_EQ(QDir(QString::fromStdString(target.parent_path().string())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"70-veskatra-parport.rules"});

    // The file named must still be the caller's own rule.
    EXPECT_FALSE(vesk::loaddrv::installRuleAsRoot(rule.toStdString(), ::getuid() + 1, target, &error));
    EXPECT_NE(error.find("milik pengguna lain"), std::string::npos) << error;
    ASSERT_TRUE(QFile::link("/etc/shadow", driverFile("shadow.rules")));
    // A symbolic link is refused in the privileged step itself, not only before it.
    EXPECT_FALSE(vesk::loaddrv::installRuleAsRoot(driverFile("shadow.rules").toStdString(), ::getuid(), target, &error));
}

TEST_F(Loaddrv, StartLoadsThePortModules)
{
    ASSERT_EQ(run({"start", "giveio"}).exitCode, 0);
    const auto made = calls();
    ASSERT_FALSE(made.isEmpty());
    // Element 0 of each call is the program pkexec was asked to run.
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
    // The stub copied the file install was given. With comment lines dropped, it must list exactly
    // the two modules, in order.
    const QStringList modules = QString::fromUtf8(installedCopy()).split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^[^#]"));
    EXPECT_EQ(modules, (QStringList{"parport_pc", "ppdev"}));
    // Argument 5 of the install call is taken as the temporary source, which must be gone once
    // loaddrv returns.
    EXPECT_FALSE(QFile::exists(made[0][5]));
}

TEST_F(Loaddrv, AFailedPrivilegedStepIsReportedWithANonZeroExit)
{
    // The stub's status 126 becomes loaddrv's exit 1, and the message names the command and
    // carries the status.
    const Outcome refusedAuthorisation = run({"install", "giveio", rule}, 126);
    EXPECT_EQ(refusedAuthorisation.exitCode, 1);
    EXPECT_TRUE(refusedAuthorisation.errors.contains("loaddrv: install giveio: loaddrv gagal (status 126)"))
        << refusedAuthorisation.errors.toStdString();

    const Outcome failedStart = run({"start", "giveio"}, 1);
    EXPECT_EQ(failedStart.exitCode, 1);
    EXPECT_TRUE(failedStart.errors.contains("modprobe gagal")) << failedStart.errors.toStdString();
}

TEST_F(Loaddrv, AMissingPkexecIsReported)
{
    // Without the stub, loaddrv cannot start its pkexec, and it passes on the system's error text.
    QFile::remove(dir.filePath("pkexec"));
    const Outcome result = run({"start", "giveio"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains("No such file")) << result.errors.toStdString();
}

TEST_F(Loaddrv, ShellCharactersInThePathReachThePrivilegedStepAsOneArgument)
{
    // The name holds spaces, a semicolon, $() and backticks; it is a copy of the rule so that
    // install accepts it.
    const QString hostile = driverFile("a b; touch PWNED $(touch PWNED2) `touch PWNED3`.rules");
    QFile::copy(rule, hostile);
    ASSERT_EQ(run({"install", "giveio", hostile}).exitCode, 0);
    const auto made = calls();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].last(), hostile);
    for (const char* planted : {"PWNED", "PWNED2", "PWNED3"})
        EXPECT_FALSE(QFile::exists(dir.filePath(planted))) << planted;
}

} // namespace

// Start-up against a temporary root, data and configuration home.
#include "recording_host.h"
#include "support_dir.h"
#include "../support/scoped_environment.h"

#include "platform/launcher.h"
#include "platform/port_selection.h"
#include "setup/desktop_entry.h"
#include "setup/file_type_registration.h"
#include "setup/product_information.h"
#include "setup/startup.h"
#include "link/arduino_isp.h"
#include "programmers/programmer_choice.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each test writes the support files into a folder with a blank in its path and points the root,
// data and configuration homes into a temporary directory.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        base = temp.path();
        // A blank in the program's folder: the desktop entry must not split it.
        support = base + "/Program Files/bin";
        writeSupportFiles(support);
        environment.set("VESKATRA_ROOT", (base + "/root").toUtf8());
        environment.set("XDG_DATA_HOME", (base + "/data").toUtf8());
        environment.set("XDG_CONFIG_HOME", (base + "/config").toUtf8());
        // Tests that need a saved choice or another port setting change or unset this.
        environment.set("VESKATRA_PORT", "sim");
    }

    vesk::StartupSettings settings() const
    {
        // Built anew from the environment on each call, so a test can change a variable and call
        // it again.
        return vesk::startupSettingsFromEnvironment(support + "/veskatra", vesk::ProgrammerOptions());
    }

    void start(RecordingHost& host, const vesk::StartupSettings& startSettings)
    {
        // Cleared so launcher.calls holds only this start's calls.
        launcher.calls.clear();
        driverMissing = vesk::runStartup(host, launcher, startSettings);
    }

    // The folder start-up fills with the assembler and the icons.
    QString install() const { return base + "/root/Veskatra System"; }
    QString data() const { return base + "/data"; }

    static fs::perms permissions(const QString& path)
    {
        // Only the permission bits are kept, so a 0700 folder compares equal to owner_all.
        return fs::status(path.toStdString()).permissions() & fs::perms::mask;
    }

    vesk::test::ScopedEnvironment environment;
    QTemporaryDir temp;
    QString base;
    QString support;
    vesk::RecordingLauncher launcher;
    bool driverMissing = false; // as the last start found it
};

TEST_F(Startup, ACompleteStartPreparesTheInstallDirectoryAndRegistersTheStation)
{
    RecordingHost host;
    start(host, settings());

    // The simulated port is used directly: no driver, released lines, "SIM".
    EXPECT_EQ(host.events, (QStringList{"adopt", "sim:1"}));
    EXPECT_FALSE(driverMissing);
    ASSERT_TRUE(host.programmer);
    EXPECT_EQ(host.programmer->port()->read(vesk::DataPort), 0x08) << "RST low, enable high";
    // The simulated port needs no driver, so no driver folder is made.
    EXPECT_FALSE(QFileInfo::exists(base + "/root/Vesk_io"));

    // Both the root and the install folder are private to the owner: 0700.
    EXPECT_EQ(permissions(base + "/root"), fs::perms::owner_all);
    EXPECT_EQ(permissions(install()), fs::perms::owner_all);
    // The assembler is a copy of Veskcfg.sys, made executable.
    EXPECT_EQ(readFile(install() + "/asem"), readFile(support + "/Veskcfg.sys"));
    EXPECT_TRUE(QFileInfo(install() + "/asem").isExecutable());
    // Each icon is the content of its set file: veskasic.set gives Veskatra.ico, veskhxic.set
    // gives veskhex.ico and vesklsic.set gives Vesklst.ico.
    EXPECT_EQ(readFile(install() + "/Veskatra.ico"), "<svg>source</svg>\n");
    EXPECT_EQ(readFile(install() + "/veskhex.ico"), "<svg>hex</svg>\n");
    EXPECT_EQ(readFile(install() + "/Vesklst.ico"), "<svg>listing</svg>\n");

    // The product details go to an INI file under the configuration home: six keys in one group,
    // none of them empty.
    QSettings product(base + "/config/Veskatra/register.conf", QSettings::IniFormat);
    product.beginGroup("register/Veskatra/set");
    EXPECT_EQ(product.childKeys().size(), 6);
    for (const char* key : {"serie", "Versi", "Prog", "Address", "Phone", "HP"})
        EXPECT_FALSE(product.value(key).toString().isEmpty()) << key;

    const QString entry = QString::fromUtf8(readFile(vesk::desktopEntryFile(data())));
    // The entry and its open action both pass the files they are given.
    const QString exec = "Exec=\"" + support + "/veskatra\" %F\n";
    // The quoted path appears twice, in the main entry and in the open action, and %F passes on
    // all the files opened with it.
    EXPECT_EQ(entry.count(exec), 2) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\n[Desktop Action open]\nName=Buka dengan Veskatra Loader\n" + exec))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=text/x-veskatra-source;\n"));
    // The hex icon is also installed under the theme name text-x-veskatra-hex.
    EXPECT_EQ(readFile(vesk::themeIconFile(data(), "text-x-veskatra-hex")), "<svg>hex</svg>\n");

    // Each refresh tool is run only if it is found on the PATH, so the expected list is built from
    // what this machine has. With neither tool the list must stay empty.
    const QString updateMime = QStandardPaths::findExecutable("update-mime-database");
    const QString updateDesktop = QStandardPaths::findExecutable("update-desktop-database");
    QList<QStringList> refreshed;
    for (const auto& call : launcher.calls)
        refreshed << (QStringList{call.program} + call.arguments);
    QList<QStringList> expected;
    if (!updateMime.isEmpty())
        expected << QStringList{updateMime, data() + "/mime"};
    if (!updateDesktop.isEmpty())
        expected << QStringList{updateDesktop, data() + "/applications"};
    EXPECT_EQ(refreshed, expected);
}

// The real desktop tools accept what start-up writes: the MIME database learns
// the three types with their descriptions and icons, the entry validates.
TEST_F(Startup, TheDesktopToolsAcceptTheRegistration)
{
    const QString updateMime = QStandardPaths::findExecutable("update-mime-database");
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (updateMime.isEmpty() || validate.isEmpty())
        GTEST_SKIP() << "shared-mime-info or desktop-file-utils missing";
    RecordingHost host;
    start(host, settings());

    // The real database update turns the written package into globs2, icons and one XML file per
    // type.
    ASSERT_EQ(QProcess::execute(updateMime, {data() + "/mime"}), 0);
    const QString globs = QString::fromUtf8(readFile(data() + "/mime/globs2"));
    const QString icons = QString::fromUtf8(readFile(data() + "/mime/icons"));
    const struct {
        const char* type;
        const char* glob;
        const char* description;
    } types[] = {
        {"text/x-veskatra-source", "*.v51", "Veskatra Assembley File"},
        {"text/x-veskatra-hex", "*.hex", "Veskatra Hexa File"},
        {"text/x-veskatra-listing", "*.lst", "Veskatra Listing File"},
    };
    for (const auto& type : types) {
        EXPECT_TRUE(globs.contains(QString("%1:%2").arg(type.type, type.glob), Qt::CaseInsensitive)) << type.type;
        // The icon name is the type with '/' turned into '-'; text/x-veskatra-hex gives
        // text-x-veskatra-hex.
        EXPECT_TRUE(icons.contains(QString("%1:%2").arg(type.type, QString(type.type).replace('/', '-'))))
            << type.type;
        const QString declared = QString::fromUtf8(readFile(data() + "/mime/" + type.type + ".xml"));
        EXPECT_TRUE(declared.contains(QString("<comment>%1</comment>").arg(type.description))) << type.type;
    }

    QProcess validator;
    validator.start(validate, {vesk::desktopEntryFile(data())});
    ASSERT_TRUE(validator.waitForFinished());
    // Both streams are kept so a failure shows every complaint. Warnings alone pass; anything
    // marked "error:" does not.
    const QString complaints = validator.readAllStandardOutput() + validator.readAllStandardError();
    EXPECT_EQ(validator.exitCode(), 0) << complaints.toStdString();
    EXPECT_FALSE(complaints.contains("error:")) << complaints.toStdString();
}

TEST_F(Startup, ASecondStartReplacesAnEditedAssemblerAndRefreshesTheIcons)
{
    RecordingHost first;
    start(first, settings());
    // The installed assembler is overwritten so the second start must put the support copy back.
    writeFile(install() + "/asem", "#!/bin/sh\necho stale\n", true);
    // A leftover icon whose name differs only in case is the same icon.
    QFile::remove(install() + "/veskhex.ico");
    writeFile(install() + "/VESKHEX.ICO", "<svg>old</svg>\n");
    // A changed source icon must reach both the installed icon and the theme icon.
    writeFile(support + "/veskasic.set", "<svg>source 2</svg>\n");

    RecordingHost second;
    start(second, settings());

    // The installed assembler matches the support copy again.
    EXPECT_EQ(readFile(install() + "/asem"), "#!/bin/sh\necho assembler 1\n");
    EXPECT_TRUE(QFileInfo(install() + "/asem").isExecutable());
    EXPECT_EQ(readFile(install() + "/Veskatra.ico"), "<svg>source 2</svg>\n");
    // QDir name filters ignore case unless QDir::CaseSensitive is given, so this finds veskhex.ico
    // and VESKHEX.ICO alike. Exactly one file must be left, and it must have the current content.
    const QStringList hexIcons = QDir(install()).entryList({"veskhex.ico"}, QDir::Files);
    ASSERT_EQ(hexIcons.size(), 1) << hexIcons.join(' ').toStdString();
    EXPECT_EQ(readFile(install() + "/" + hexIcons.front()), "<svg>hex</svg>\n");
    EXPECT_EQ(readFile(vesk::themeIconFile(data(), "text-x-veskatra-source")), "<svg>source 2</svg>\n");
    // A refresh of existing files gives no message or error.
    EXPECT_TRUE(second.eventsOf("message:|error:").isEmpty());
}

TEST_F(Startup, EachMissingSupportFileGivesItsMessageAndEndsTheProgramAfterStartUp)
{
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"Veskio.sys", "File \" Veskio.sys \" tidak ditemukan pada Program"},
        {"Veskdrive.sys", "File \" Veskdrive.sys \" tidak ditemukan pada Program"},
        {"Veskcfg.sys", "File \" Veskcfg.sys \" tidak ditemukan pada Program"},
        {"veskasic.set", "File \" veskasic.set \" tidak ditemukan pada Program"},
        {"veskhxic.set", "File \" veskhxic.set \" tidak ditemukan pada Program"},
        {"vesklsic.set", "File \" vesklsic.set \" tidak ditemukan pada Program"},
    };
    for (const auto& missing : cases) {
        // Root and data are wiped and the support files rewritten so each case lacks only its own
        // file.
        QDir(base + "/root").removeRecursively();
        QDir(base + "/data").removeRecursively();
        writeSupportFiles(support);
        QFile::remove(support + "/" + missing.file);

        RecordingHost host;
        start(host, settings());

        // Exactly one message, naming the missing file, and no error.
        EXPECT_EQ(host.eventsOf("message:|error:"), QStringList{QString("message:") + missing.message});
        EXPECT_TRUE(host.events.contains("end")) << missing.file;
        // Start-up went on to its end all the same.
        EXPECT_TRUE(QFileInfo(install()).isDir()) << missing.file;
        EXPECT_TRUE(QFileInfo::exists(vesk::desktopEntryFile(data()))) << missing.file;
    }
}

TEST_F(Startup, OfSeveralMissingSupportFilesOnlyTheFirstMessageIsSeen)
{
    // Two icon sources are gone and the configuration home is a file path, which makes three
    // failures, yet only the first is shown.
    QFile::remove(support + "/veskhxic.set");
    QFile::remove(support + "/vesklsic.set");
    environment.set("XDG_CONFIG_HOME", (support + "/Veskio.sys").toUtf8()); // a later error, too

    RecordingHost host;
    start(host, settings());

    EXPECT_EQ(host.eventsOf("message:|error:"),
              QStringList{"message:File \" veskhxic.set \" tidak ditemukan pada Program"});
    EXPECT_TRUE(host.events.contains("end"));
    // The source icon, copied before the missing hex source, is there; the hex icon is not.
    EXPECT_TRUE(QFileInfo::exists(install() + "/Veskatra.ico"));
    EXPECT_FALSE(QFileInfo::exists(install() + "/veskhex.ico"));
}

TEST_F(Startup, AnUnwritableConfigurationDirectoryIsReportedAndTheProgramRunsOn)
{
    // A plain file where the configuration home should be: no folder can be made in it.
    writeFile(base + "/config", "not a folder\n");

    RecordingHost host;
    start(host, settings());

    // Exactly one error, naming the folder start-up tried to make and the system's reason.
    const QStringList errors = host.eventsOf("error:");
    ASSERT_EQ(errors.size(), 1) << host.events.join('\n').toStdString();
    EXPECT_TRUE(errors.front().contains(base + "/config/Veskatra")) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains("Not a directory")) << errors.front().toStdString();
    // No end request: after the configuration failure the program runs on with its programmer and
    // assembler.
    EXPECT_FALSE(host.events.contains("end"));
    EXPECT_TRUE(host.programmer);
    EXPECT_TRUE(QFileInfo::exists(install() + "/asem"));
    // The registration stops at the first failure, as it always has.
    EXPECT_FALSE(QFileInfo::exists(vesk::mimePackageFile(data())));
}

TEST_F(Startup, ARealPortThatCannotBeClaimedLeavesTheDriverMissing)
{
    // A plain file stands for the device: it opens, but PPCLAIM refuses it.
    const QString device = base + "/parport0";
    writeFile(device, "");
    auto startSettings = settings();
    startSettings.port.kind = vesk::PortSelection::Kind::Device;
    startSettings.port.device = device.toStdString();
    startSettings.openPort = vesk::portOpener(startSettings.port, vesk::ProgrammerOptions());

    RecordingHost host;
    start(host, startSettings);

    // A port that opens but cannot be claimed only hides the tool band; nothing is adopted and no
    // message is shown.
    EXPECT_EQ(host.events, QStringList{"toolband:0"});
    EXPECT_TRUE(driverMissing);
    const QString driver = base + "/root/Vesk_io";
    // The driver folder is made private. It gets the loader from Veskdrive.sys, made executable,
    // and the rules from Veskio.sys.
    EXPECT_EQ(permissions(driver), fs::perms::owner_all);
    EXPECT_EQ(readFile(driver + "/loaddrv"), readFile(support + "/Veskdrive.sys"));
    EXPECT_TRUE(QFileInfo(driver + "/loaddrv").isExecutable());
    EXPECT_EQ(readFile(driver + "/giveio.rules"), readFile(support + "/Veskio.sys"));
}

TEST_F(Startup, AMissingDeviceGetsItsMessageAndTheProgrammerWindowNotTheDriverInstallation)
{
    // Each case saves a programmer choice whose device does not exist.
    struct Case {
        const char* name;
        vesk::ProgrammerChoice choice;
        QString message;
        QString adopted;
    };
    vesk::ProgrammerChoice parallel;
    parallel.kind = vesk::ProgrammerChoice::Kind::Parallel;
    parallel.parallelPort = (base + "/parport9").toStdString();
    vesk::ProgrammerChoice arduino;
    arduino.kind = vesk::ProgrammerChoice::Kind::Arduino;
    arduino.serialPort = (base + "/ttyACM0").toStdString();
    const Case cases[] = {
        {"parallel", parallel, vesk::missingParallelPortMessage(parallel.parallelPort), {}},
        {"arduino", arduino, QString::fromUtf8(vesk::ArduinoIspPortNotFoundText), "arduino:" + base + "/ttyACM0"},
    };
    // Unset so the saved choice decides.
    environment.set("VESKATRA_PORT", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ASSERT_TRUE(vesk::saveProgrammerChoice(base + "/config", c.choice, &error)) << error.toStdString();
        // Set to true first so the check below shows that this start cleared it.
        driverMissing = true;

        RecordingHost host;
        start(host, settings());

        QStringList expected{"message:" + c.message, "programmer-window"};
        // The Arduino case still hands its choice to the frame, before the message and the
        // programmer window.
        if (!c.adopted.isEmpty())
            expected.prepend(c.adopted);
        EXPECT_EQ(host.events, expected);
        EXPECT_FALSE(driverMissing);
        // In neither case is the driver folder made.
        EXPECT_FALSE(QFileInfo::exists(base + "/root/Vesk_io"));
    }
}

TEST_F(Startup, ThePortSettingOverridesTheSavedChoice)
{
    vesk::ProgrammerChoice arduino;
    arduino.kind = vesk::ProgrammerChoice::Kind::Arduino;
    arduino.serialPort = "/dev/ttyACM0";
    QString error;
    ASSERT_TRUE(vesk::saveProgrammerChoice(base + "/config", arduino, &error)) << error.toStdString();
    // With VESKATRA_PORT=sim the choice is the default one, whatever is saved.
    EXPECT_EQ(settings().choice, vesk::ProgrammerChoice()) << "VESKATRA_PORT=sim";
    environment.set("VESKATRA_PORT", nullptr);
    EXPECT_EQ(settings().choice, arduino);
}

TEST_F(Startup, AClaimedRealPortIsReleasedAndHandedToTheFrame)
{
    // The device path is a real one, but the opener is the simulated one, so the open succeeds
    // without the device.
    auto startSettings = settings();
    startSettings.port.kind = vesk::PortSelection::Kind::Device;
    startSettings.port.device = "/dev/parport0";
    // The device opens: a simulated cable answers in its place.
    startSettings.openPort = vesk::portOpener(vesk::PortSelection(), vesk::ProgrammerOptions());

    RecordingHost host;
    start(host, startSettings);

    EXPECT_EQ(host.events, (QStringList{"adopt", "sim:1"}));
    EXPECT_FALSE(driverMissing);
    // 0x08 again: the port was released before it was handed to the frame.
    EXPECT_EQ(host.programmer->port()->read(vesk::DataPort), 0x08);
    EXPECT_FALSE(QFileInfo::exists(base + "/root/Vesk_io"));
}

TEST_F(Startup, AutoOnAMachineWithoutAParallelPortStartsOnTheSimulatedChip)
{
    if (vesk::findParallelPort())
        GTEST_SKIP() << "this machine has a parallel port";
    environment.set("VESKATRA_PORT", "auto");

    RecordingHost host;
    start(host, settings());

    EXPECT_EQ(host.events, (QStringList{"adopt", "sim:1"}));
    EXPECT_FALSE(driverMissing);
}

TEST_F(Startup, AnUnknownPortSettingIsReportedAndTheSimulatedChipUsed)
{
    // Start-up does not accept lpt1: it reports the value once and falls back to the simulated
    // chip.
    environment.set("VESKATRA_PORT", "lpt1");

    RecordingHost host;
    start(host, settings());

    const QStringList errors = host.eventsOf("error:");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("VESKATRA_PORT \"lpt1\"")) << errors.front().toStdString();
    EXPECT_TRUE(host.events.contains("sim:1"));
    EXPECT_FALSE(host.events.contains("end"));
}

// The cases trace the quoting. The path goes inside double quotes. A double quote, backquote, $ or
// backslash gets a backslash, and the entry format escapes that backslash again as two. So a"b
// becomes a\\"b, one backslash becomes four, and % is doubled.
TEST(DesktopEntry, ExecQuotesThePathWithTheEscapesOfTheFormat)
{
    const struct {
        QString program;
        QString exec;
    } cases[] = {
        {"/usr/bin/veskatra", R"("/usr/bin/veskatra")"},
        {"/opt/Veskatra Loader 5/veskatra", R"("/opt/Veskatra Loader 5/veskatra")"},
        {R"(/opt/a"b/veskatra)", R"("/opt/a\\"b/veskatra")"},
        {"/opt/$HOME/`id`/veskatra", R"("/opt/\\$HOME/\\`id\\`/veskatra")"},
        {R"(/opt/back\slash/veskatra)", R"("/opt/back\\\\slash/veskatra")"},
        {"/opt/100%/veskatra", R"("/opt/100%%/veskatra")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vesk::quotedExecValue(c.program), c.exec) << c.program.toStdString();
}

} // namespace

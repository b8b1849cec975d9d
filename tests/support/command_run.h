#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace vesk::test {

struct CommandRun {
    int status;      // exit status, -1 when the program did not start or exit normally
    std::string out; // what it printed, standard output and errors as they came
};

// Runs a program with its arguments, no shell in between, in the test's
// environment plus `environment` ("NAME=value"), in workingDirectory (else the
// test's own), with nothing on its standard input, and collects its output.
inline CommandRun runProgram(const QString& program, const QStringList& arguments, const QStringList& environment = {},
                             const QString& workingDirectory = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        variables.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return {-1, {}};
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, process.readAll().toStdString()};
}

} // namespace vesk::test

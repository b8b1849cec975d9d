/*
 * Starts programs through QProcess without waiting for them. The program file must exist and be
 * executable; then a process owned by the launcher is set up and started. Its end, whether normal,
 * a crash or a failed exec, comes back as one finished signal, after which the process deletes
 * itself. RecordingLauncher only stores each call.
 */
#include "launcher.h"

#include <QFileInfo>
#include <QProcess>

namespace vesk {

bool ProcessLauncher::start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                            const QProcessEnvironment& extraEnvironment)
{
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable())
        return false;
    auto* process = new QProcess(this);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    // With no extra variables the process inherits the station's environment unchanged. Otherwise
    // extraEnvironment's entries are added to the system ones or replace them.
    if (!extraEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(extraEnvironment);
        process->setProcessEnvironment(environment);
    }
    // The process gets no input and its output is discarded. Its error channel goes to the
    // station's own stderr.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process, program](int code, QProcess::ExitStatus status) {
        // A crash reports -1 instead of an exit code.
        emit finished(program, status == QProcess::NormalExit ? code : -1);
        process->deleteLater();
    });
    // A start that fails after the checks above (exec refused) ends the same way
    // as a crash, so callers learn of it without waiting here.
    connect(process, &QProcess::errorOccurred, this, [this, process, program](QProcess::ProcessError error) {
        // Other errors, such as a crash, are left to finished, which QProcess also emits for them,
        // so each process ends with exactly one signal.
        if (error != QProcess::FailedToStart)
            return;
        emit finished(program, -1);
        process->deleteLater();
    });
    process->start();
    return true;
}

bool RecordingLauncher::start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                              const QProcessEnvironment& extraEnvironment)
{
    calls.append({program, arguments, workingDirectory, extraEnvironment});
    return startResult;
}

} // namespace vesk

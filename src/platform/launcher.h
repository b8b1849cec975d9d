#pragma once
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vesk {

// Starts a program hidden and does not wait for it: a program and an argument
// list, never a shell string, in the station's environment with the variables of
// extraEnvironment added or replaced. Its end arrives as finished(), later, or
// from within start when the start fails after it began (QProcess reports a
// failed fork there).
class Launcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the program could not be started (missing, not executable).
    virtual bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                       const QProcessEnvironment& extraEnvironment = {}) = 0;

signals:
    // The program ended (exitCode -1 when it crashed).
    void finished(const QString& program, int exitCode);
};

// The real launcher: one QProcess per start, deleted when it ends.
class ProcessLauncher final : public Launcher {
    Q_OBJECT
public:
    using Launcher::Launcher;
    bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               const QProcessEnvironment& extraEnvironment) override;
};

// For tests: records each start and reports it as started (or not, by startResult).
class RecordingLauncher final : public Launcher {
    Q_OBJECT
public:
    struct Call {
        QString program;
        QStringList arguments;
        QString workingDirectory;
        QProcessEnvironment extraEnvironment;
    };
    using Launcher::Launcher;
    bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               const QProcessEnvironment& extraEnvironment) override;

    QList<Call> calls;
    bool startResult = true;
};

} // namespace vesk

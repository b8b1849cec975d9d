#pragma once
#include "programmers/programmer_entries.h"
#include "programmers/programmer_choice.h"
#include "setup/startup_host.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

// The frame window as start-up and the installation see it: every call is
// written down as one word ("toolband:0", "message:TEXT", "end", "adopt", ...).
class RecordingHost : public vesk::StartupHost {
public:
    void setToolBandVisible(bool visible) override
    {
        toolBandVisible = visible;
        events << QStringLiteral("toolband:%1").arg(visible);
    }
    void showMessage(const QString& text) override { events << "message:" + text; }
    void showError(const QString& text) override { events << "error:" + text; }
    void requestEnd() override { events << "end"; }
    void adoptProgrammer(std::unique_ptr<vesk::Hookup> adopted) override
    {
        programmer = std::move(adopted);
        events << "adopt";
    }
    void showSimulatedPort(bool simulated) override { events << QStringLiteral("sim:%1").arg(simulated); }
    void setDriverTimerActive(bool active) override { events << QStringLiteral("frametimer:%1").arg(active); }
    void useArduino(const vesk::ProgrammerChoice& choice) override
    {
        events << "arduino:" + QString::fromStdString(choice.serialPort);
    }
    void showProgrammerWindow() override { events << "programmer-window"; }

    // The events that start with one of the alternatives of kinds ("message:|error:").
    QStringList eventsOf(const QString& kinds) const
    {
        return events.filter(QRegularExpression("^(" + kinds + ")"));
    }

    QStringList events;
    bool toolBandVisible = true;
    std::unique_ptr<vesk::Hookup> programmer;
};

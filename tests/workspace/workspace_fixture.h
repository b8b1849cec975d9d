#pragma once
#include "dialogs/prompts.h"
#include "programmers/programmer_entries.h"
#include "workspace/editor_window.h"
#include "workspace/frame_window.h"
#include "../support/scoped_environment.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Fresh station windows per test, the frame shown and active, with scripted
// prompts and no running timers: the tests run the ticks themselves.
class WorkspaceTest : public ::testing::Test {
public:
    // What the port of useFailingPort reports.
    static constexpr const char* PortFailureText = "Port paralel sim gagal: Input/output error";

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // New through the toolbar; the new window's text has the focus.
    EditorWindow* newEditor();
    // Open through the toolbar with a scripted file name.
    EditorWindow* openEditor(const QString& path);
    static void parkTimer(EditorWindow* editor);
    // One tick of the frame window and of every editor window.
    void tick();
    // Waits (on the event loop) until the chip worker has ended its work and the
    // windows show its end.
    void finishChipWork();
    // Gives the editor window's text the keyboard focus.
    void focus(EditorWindow* editor);
    // Lets windows closed or deleted meanwhile go.
    static void settle();

    // A path in this test's folder; written when bytes are given.
    QString file(const QString& name) const;
    QString file(const QString& name, const QByteArray& bytes) const;
    static QByteArray contents(const QString& path);

    // Puts a simulated chip (model, fault as the command line spells it) on the
    // frame's port; the chip keeps its memory in this test's folder.
    vesk::Hookup& useChip(vesk::ChipModel model, const char* fault = "");
    // A simulated AT89S52 on a port that fails once, at register access number
    // failingAccess (from 1), with PortFailureText, as a port device that went away does.
    vesk::Hookup& useFailingPort(std::uint64_t failingAccess);
    // A simulated AT89S52 whose port runs hook at register access number `access`
    // (on the thread that runs the chip work).
    vesk::Hookup& useHookedPort(std::uint64_t access, std::function<void()> hook);
    // The control register as the last write left it.
    std::uint8_t controlRegister();

    vesk::test::ScopedEnvironment environment;
    QTemporaryDir dir;
    std::unique_ptr<FrameWindow> frame;
};

#include "window_sync.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QEventLoop::ProcessEventsFlags WindowSystemOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

// Long enough for any window system to map a window; a window that never gets
// exposed (a minimised program) is then left to paint later.
constexpr int ExposeWaitMs = 500;

} // namespace

void flushWindowSystem() { QCoreApplication::processEvents(WindowSystemOnly); }

void paintNow(QWidget* window)
{
    if (!window->isVisible())
        return;
    const QWindow* handle = window->window()->windowHandle();
    const QDeadlineTimer deadline(ExposeWaitMs);
    while (handle && !handle->isExposed() && !deadline.hasExpired())
        flushWindowSystem();
    // Only what changed is painted, as the pending update would paint it;
    // painting an exposed window hands its pixels to the window system itself.
    QCoreApplication::sendPostedEvents(window->window(), QEvent::UpdateRequest);
}

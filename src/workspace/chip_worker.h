#pragma once
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// Runs chip work (the chip services and the download) on a thread of its own,
// one job at a time, so the windows stay responsive while the link works at its
// own pace. What a job touches (the programmer, the download, the image table)
// belongs to that job until its end is reported on this object's thread.
class ChipWorker : public QObject {
    Q_OBJECT
public:
    explicit ChipWorker(QObject* parent = nullptr);
    // Waits for the running job to end.
    ~ChipWorker() override;

    // Runs job on the worker thread, then done on this object's thread. A job
    // that throws ends there: failed reports what it said instead of done.
    // False, and nothing runs, while another job runs.
    bool start(std::function<void()> job, std::function<void()> done = {});
    bool busy() const { return busy_; }

signals:
    // A job threw (a port that failed under it).
    void failed(const QString& reason);
    // A job ended and no other was started from its end.
    void idle();

private:
    void finish(const std::function<void()>& done, bool threw, const QString& reason);

    QThread thread_;
    // Lives on thread_: the jobs run from its event queue.
    std::unique_ptr<QObject> context_;
    bool busy_ = false;
};

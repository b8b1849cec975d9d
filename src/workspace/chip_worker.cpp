/*
 * Runs jobs on a private thread, one at a time: start posts the job to context_, which lives on
 * thread_, and the job's outcome comes back to finish as a queued call on this object's thread.
 */
#include "chip_worker.h"

#include <exception>

ChipWorker::ChipWorker(QObject* parent)
    : QObject(parent)
    , context_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("chip worker"));
    context_->moveToThread(&thread_);
    thread_.start();
}

ChipWorker::~ChipWorker()
{
    thread_.quit();
    thread_.wait();
}

bool ChipWorker::start(std::function<void()> job, std::function<void()> done)
{
    if (busy_)
        return false;
    busy_ = true;
    QMetaObject::invokeMethod(context_.get(), [this, job = std::move(job), done = std::move(done)] {
        bool threw = true;
        QString reason;
        try {
            job();
            threw = false;
        } catch (const std::exception& error) {
            reason = QString::fromUtf8(error.what());
        } catch (...) {
            reason = QStringLiteral("unknown error");
        }
        QMetaObject::invokeMethod(this, [this, done, threw, reason] { finish(done, threw, reason); },
                                  Qt::QueuedConnection);
    });
    return true;
}

void ChipWorker::finish(const std::function<void()>& done, bool threw, const QString& reason)
{
    // busy_ is cleared before done runs, so done may start the next job; the check after it then
    // holds back idle.
    busy_ = false;
    if (threw)
        emit failed(reason);
    else if (done)
        done();
    if (!busy_)
        emit idle();
}

/*
 * Runs the session's range solve on a worker thread; Cancel trips the stop token it passes,
 * progress and finished are emitted from that thread, and the error text is shared under the
 * mutex.
 */
#include "app/RangeSolveJob.h"

#include <algorithm>
#include <exception>

namespace pelkaron {

TRangeSolveJob::TRangeSolveJob(TRangeSession& session, std::string dataFolder, int jobs, QObject* parent)
    : QObject(parent), session_(session), dataFolder_(std::move(dataFolder)), jobs_(std::max(1, jobs))
{}

TRangeSolveJob::~TRangeSolveJob()
{
    // Cancelling before waiting keeps destruction from blocking for the whole remaining range:
    // only models already started are finished.
    Cancel();
    Wait();
}

void TRangeSolveJob::Start()
{
    thread_ = std::thread([this] { Run(); });
}

void TRangeSolveJob::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

std::string TRangeSolveJob::Error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void TRangeSolveJob::Run()
{
    TRangeSession::SolveOptions options;
    // The worker gets equipment of its own over the data folder, so it never touches the window's.
    options.equipment = TRangeSession::EquipmentOver(dataFolder_);
    options.jobs = jobs_;
    options.stop = stop_.get_token();
    options.progress = [this](std::size_t done, std::size_t total, const TModelOutcome&) {
        emit progress(static_cast<int>(done), static_cast<int>(total));
    };
    try {
        report_ = session_.SolveRange(options);
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        error_ = e.what();
    }
    emit finished();
}

} // namespace pelkaron

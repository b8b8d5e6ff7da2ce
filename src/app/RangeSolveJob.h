#pragma once
// "Solve Range" off the window's thread: the window's range session solves
// its file on a worker thread, each model on equipment of its own and up to
// `jobs` models at once (the command line's --jobs machinery), so the window
// stays responsive and the file comes out byte for byte as the one-thread
// solve writes it. Cancel stops between models: every model is then either
// solved and written or left as it was. While the job runs the window must
// not touch the session or the equipment; the session's messages must go
// to a sink that may be called from the worker (the window relays them).

#include "simulation/RangeSession.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace pelkaron {

class TRangeSolveJob : public QObject {
    Q_OBJECT
public:
    /// Solves session's range with equipment of its own over dataFolder for every model.
    TRangeSolveJob(TRangeSession& session, std::string dataFolder, int jobs, QObject* parent = nullptr);
    /// Cancels and waits for the worker.
    ~TRangeSolveJob() override;

    void Start();
    /// No model starts after this; the models already started are finished and written.
    void Cancel() { stop_.request_stop(); }
    /// Waits for the worker to end.
    void Wait();

    /// What the solve did (after finished).
    const TRangeSolveReport& Report() const { return report_; }
    /// The error that stopped the job ("" when none), e.g. "Unable to write to <file>".
    std::string Error() const;

signals:
    /// done of total models handed on (emitted from the worker; queued to the window).
    void progress(int done, int total);
    /// The worker ended (solved, cancelled or failed).
    void finished();

private:
    void Run();

    TRangeSession& session_;
    std::string dataFolder_;
    int jobs_;
    std::stop_source stop_;
    std::thread thread_;
    TRangeSolveReport report_;
    mutable std::mutex mutex_;
    std::string error_;
};

} // namespace pelkaron

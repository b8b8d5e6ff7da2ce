#include "base/OrderedParallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pelkaron {

namespace {

/// What the threads share: which k is next to start, which are done, and
/// whether to start any more.
class Queue {
public:
    Queue(std::size_t count, std::stop_token stop) : slots_(count), stop_(std::move(stop)) {}

    /// The next k to work on; nothing when all started or when stopped.
    std::optional<std::size_t> Take()
    {
        const std::lock_guard lock(mutex_);
        if (halted_ || stop_.stop_requested() || next_ >= slots_.size())
            return std::nullopt;
        return next_++;
    }

    void Run(std::size_t k, const std::function<void(std::size_t)>& work)
    {
        std::exception_ptr error;
        try {
            work(k);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        slots_[k].done = true;
        slots_[k].error = error;
        if (error)
            halted_ = true;
        done_.notify_all();
    }

    /// Waits until k is done, working on others meanwhile (k itself when no
    /// thread has it yet, else the next one not started, so that the calling
    /// thread is one of the workers and not only their waiting deliverer);
    /// false when k never started and never will.
    bool Await(std::size_t k, const std::function<void(std::size_t)>& work)
    {
        for (;;) {
            std::size_t mine = 0;
            {
                std::unique_lock lock(mutex_);
                if (slots_[k].done)
                    return true;
                const bool more = !halted_ && !stop_.stop_requested() && next_ < slots_.size();
                if (!more) {
                    if (k >= next_)
                        return false;
                    done_.wait(lock, [&] { return slots_[k].done; });
                    return true;
                }
                mine = next_++;
            }
            Run(mine, work);
        }
    }

    std::exception_ptr Error(std::size_t k)
    {
        const std::lock_guard lock(mutex_);
        return slots_[k].error;
    }

    void Halt()
    {
        const std::lock_guard lock(mutex_);
        halted_ = true;
    }

private:
    struct Slot {
        bool done = false;
        std::exception_ptr error;
    };
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Slot> slots_;
    std::size_t next_ = 0;
    bool halted_ = false;
    std::stop_token stop_;
};

} // namespace

std::size_t RunOrdered(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                       const std::function<bool(std::size_t)>& deliver, std::stop_token stop)
{
    Queue queue(count, std::move(stop));
    std::vector<std::jthread> helpers; // joined after the guard below has halted the queue
    struct HaltOnExit {
        Queue& queue;
        ~HaltOnExit() { queue.Halt(); }
    } haltOnExit{queue};
    const std::size_t wanted = threads > 1 ? std::min(static_cast<std::size_t>(threads), count) : 1;
    for (std::size_t t = 1; t < wanted; ++t)
        helpers.emplace_back([&] {
            while (const std::optional<std::size_t> k = queue.Take())
                queue.Run(*k, work);
        });

    std::size_t delivered = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!queue.Await(k, work))
            break;
        if (const std::exception_ptr error = queue.Error(k))
            std::rethrow_exception(error);
        if (!deliver(k)) {
            queue.Halt();
            ++delivered;
            break;
        }
        ++delivered;
    }
    return delivered;
}

} // namespace pelkaron

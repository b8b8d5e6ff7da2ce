// Independent jobs on several threads, handed on in order.

#include "base/OrderedParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace pelkaron;

namespace {

/// Work that takes longer for some k, so that later ones finish first.
void Uneven(std::size_t k) { std::this_thread::sleep_for(std::chrono::microseconds((k * 7919) % 5 * 300)); }

} // namespace

TEST(RunOrdered, DeliversEveryJobInOrderWhateverTheThreads)
{
    for (int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        std::vector<int> done(40, 0);
        std::vector<std::size_t> order;
        std::mutex mutex;
        const std::size_t delivered = RunOrdered(
            done.size(), threads,
            [&](std::size_t k) {
                Uneven(k);
                const std::lock_guard lock(mutex);
                done[k] += 1;
            },
            [&](std::size_t k) {
                const std::lock_guard lock(mutex);
                EXPECT_EQ(done[k], 1); // finished before it is handed on
                order.push_back(k);
                return true;
            });
        EXPECT_EQ(delivered, done.size());
        ASSERT_EQ(order.size(), done.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(order[k], k);
    }
    EXPECT_EQ(RunOrdered(
                  0, 4, [](std::size_t) {}, [](std::size_t) { return true; }),
              0u);
}

TEST(RunOrdered, StopsBetweenJobsLeavingEachDeliveredOrNeverStarted)
{
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        // A stop requested while job 4 is handed on: no job starts after
        // that, every job that started is still handed on, in order.
        std::stop_source stop;
        std::atomic<int> started{0};
        int startedAtStop = 0;
        std::vector<std::size_t> order;
        const std::size_t delivered = RunOrdered(
            30, threads,
            [&](std::size_t k) {
                ++started;
                Uneven(k);
            },
            [&](std::size_t k) {
                order.push_back(k);
                if (k == 4) {
                    stop.request_stop();
                    startedAtStop = started.load();
                }
                return true;
            },
            stop.get_token());
        EXPECT_EQ(delivered, order.size());
        EXPECT_EQ(static_cast<int>(delivered), started.load());
        EXPECT_GE(delivered, 5u);
        // At most the jobs other threads had taken but not begun yet start later.
        EXPECT_LE(started.load(), startedAtStop + threads - 1);
        for (std::size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(order[k], k);

        // deliver answering false stops at once.
        std::size_t calls = 0;
        EXPECT_EQ(RunOrdered(30, threads, Uneven, [&](std::size_t k) { return ++calls, k < 2; }), 3u);
        EXPECT_EQ(calls, 3u);
    }
}

TEST(RunOrdered, AFailedJobIsThrownWhenItsTurnComes)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::vector<std::size_t> order;
        EXPECT_THROW(RunOrdered(
                         20, threads,
                         [](std::size_t k) {
                             Uneven(k);
                             if (k == 6)
                                 throw std::runtime_error("job 6 failed");
                         },
                         [&](std::size_t k) {
                             order.push_back(k);
                             return true;
                         }),
                     std::runtime_error);
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_THROW(RunOrdered(5, threads, Uneven, [](std::size_t) -> bool { throw std::logic_error("x"); }),
                     std::logic_error);
    }
}

TEST(RunOrdered, TheCallingThreadWorksWhileAnotherHasTheJobItWaitsFor)
{
    // A job on the other thread ends only once the calling thread has started
    // a job after it (the last job excepted). A calling thread that merely
    // waits for the job it hands on next never does: the time-out says so.
    constexpr std::size_t count = 50;
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable started;
    int callerStarts = 0;
    bool timedOut = false;
    const std::size_t delivered = RunOrdered(
        count, 2,
        [&](std::size_t k) {
            std::unique_lock lock(mutex);
            if (std::this_thread::get_id() == caller) {
                ++callerStarts;
                started.notify_all();
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return;
            }
            if (k + 1 == count || timedOut)
                return;
            const int seen = callerStarts;
            if (!started.wait_for(lock, std::chrono::seconds(5), [&] { return callerStarts > seen; }))
                timedOut = true;
        },
        [](std::size_t) { return true; });
    EXPECT_EQ(delivered, count);
    EXPECT_FALSE(timedOut);
}

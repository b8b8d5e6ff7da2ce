#pragma once
// Independent jobs run on several threads, their results taken in order.

#include <cstddef>
#include <functional>
#include <stop_token>

namespace pelkaron {

/// Runs work(k) for k = 0 … count − 1 on up to `threads` threads, this one
/// among them, and calls deliver(k) on this thread in order of k, each as
/// soon as work(k) and every deliver before it are done. Whatever the number
/// of threads, deliver sees the same sequence; with one thread work(k) and
/// deliver(k) simply alternate on this thread.
///
/// Stopping: once stop is requested, or deliver returns false, no further
/// work starts; the work already started finishes and (after a stop request)
/// is still delivered in order, up to the first k that never started. An
/// exception of work(k) stops the same way and is thrown here when k's turn
/// to be delivered comes; one of deliver is thrown at once. Every helper
/// thread has ended when this returns or throws. Returns how many were
/// delivered.
std::size_t RunOrdered(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                       const std::function<bool(std::size_t)>& deliver, std::stop_token stop = {});

} // namespace pelkaron

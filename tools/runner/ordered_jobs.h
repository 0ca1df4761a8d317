#pragma once
// Work on a list spread over worker threads, its results handed on in the list's order: what
// is printed is the same whatever the number of threads and however they interleave.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The number of threads --jobs means by default: every core.
inline int defaultJobCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Runs work(item, worker) for every item of [0, count) on `jobs` threads (worker 0…jobs−1, so
// a worker can keep state of its own) and calls deliver(item, result) on the calling thread in
// the order of the items, each as soon as it and every item before it are done. A deliver that
// returns false ends the run: no later item is started, none is emitted. What a work or a
// deliver throws (memory running out) ends the run the same way, after every item before it is
// delivered, and is thrown on from the calling thread once the workers are done: a thread
// must not let an exception escape, or the whole program aborts.
template <class Work, class Emit>
void runInOrder(std::size_t count, int jobs, Work work, Emit deliver) {
    using T = decltype(work(std::size_t{}, 0));
    const int threads = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(1, jobs)), count));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            if (!deliver(i, work(i, 0))) return;
        return;
    }
    std::vector<std::optional<T>> done(count);
    std::vector<std::exception_ptr> failed(count);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&, w] {
            for (std::size_t i; !stop && (i = next++) < count;) {
                std::optional<T> result;
                std::exception_ptr error;
                try {
                    result.emplace(work(i, w));
                } catch (...) {
                    error = std::current_exception();
                    stop = true;
                }
                const std::lock_guard lock(mutex);
                done[i] = std::move(result);
                failed[i] = error;
                ready.notify_one();
            }
        });
    std::exception_ptr error;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return done[i].has_value() || failed[i]; });
        if (failed[i]) {
            error = failed[i];
            break;
        }
        T result = std::move(*done[i]);
        done[i].reset();
        lock.unlock();
        try {
            if (!deliver(i, std::move(result))) break;
        } catch (...) {
            error = std::current_exception();
            break;
        }
    }
    stop = true;
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

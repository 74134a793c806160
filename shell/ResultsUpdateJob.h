#pragma once

#include "update/Download.h"
#include "update/ResultsUpdate.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zemplor {

// A download of published results that runs on a thread of its own while the event loop goes
// on. The thread touches nothing but this object's shared part: it sets how far it got and, at
// the end, the result; `wake` (safe from any thread) tells the loop, which reads both with
// Poll(). Everything else (reading the store, writing it, the history) stays on the loop.
class ResultsDownloadJob {
public:
    struct Progress {
        std::int64_t received = 0;
        std::int64_t total = 0;
    };

    ResultsDownloadJob(DownloadFn download, DownloadRequest request, std::function<void()> wake);
    // Cancels a download still running and waits for its thread (at most about a second: the
    // transfer looks at the cancel at least that often).
    ~ResultsDownloadJob();
    ResultsDownloadJob(const ResultsDownloadJob&) = delete;
    ResultsDownloadJob& operator=(const ResultsDownloadJob&) = delete;

    void Cancel() { m_shared->cancel = true; }
    [[nodiscard]] Progress progress() const { return {m_shared->received.load(), m_shared->total.load()}; }
    // The result once the download has ended (the thread is joined then); nullopt while it runs.
    [[nodiscard]] std::optional<DownloadResult> Poll();

private:
    struct Shared {
        std::atomic<bool> cancel {false};
        std::atomic<std::int64_t> received {0};
        std::atomic<std::int64_t> total {0};
        std::mutex mutex;
        std::optional<DownloadResult> result;
    };
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace zemplor

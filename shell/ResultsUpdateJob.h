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

// A download of published results under way beside the event loop: the loop asks how far it is
// and, once `wake` has told it something changed, whether it has ended.
class DownloadJob {
public:
    struct Progress {
        std::int64_t received = 0;
        std::int64_t total = 0;
    };
    virtual ~DownloadJob() = default;
    virtual void Cancel() = 0;
    [[nodiscard]] virtual Progress progress() const = 0;
    // The result once the download has ended; nullopt while it runs.
    [[nodiscard]] virtual std::optional<DownloadResult> Poll() = 0;
};

// Starts a download; `wake` tells the loop to look at the job again.
using DownloadJobStarter = std::function<std::unique_ptr<DownloadJob>(const DownloadRequest&, std::function<void()> wake)>;

// A download that runs on a thread of its own while the event loop goes on. The thread touches
// nothing but this object's shared part: it sets how far it got and, at the end, the result;
// `wake` (safe from any thread) tells the loop, which reads both with Poll(). Everything else
// (reading the store, writing it, the history) stays on the loop.
class ResultsDownloadJob final : public DownloadJob {
public:
    ResultsDownloadJob(DownloadFn download, DownloadRequest request, std::function<void()> wake);
    // Cancels a download still running and waits for its thread (at most about a second: the
    // transfer looks at the cancel at least that often).
    ~ResultsDownloadJob() override;
    ResultsDownloadJob(const ResultsDownloadJob&) = delete;
    ResultsDownloadJob& operator=(const ResultsDownloadJob&) = delete;

    void Cancel() override { m_shared->cancel = true; }
    [[nodiscard]] Progress progress() const override { return {m_shared->received.load(), m_shared->total.load()}; }
    // The thread is joined once it has ended.
    [[nodiscard]] std::optional<DownloadResult> Poll() override;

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

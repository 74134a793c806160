#include "shell/ResultsUpdateJob.h"

#include <chrono>

namespace zemplor {

ResultsDownloadJob::ResultsDownloadJob(DownloadFn download, DownloadRequest request, std::function<void()> wake)
    : m_shared(std::make_shared<Shared>())
{
    m_thread = std::thread([shared = m_shared, download = std::move(download), request = std::move(request),
                            wake = std::move(wake)] {
        // A few redraws a second are enough for a progress bar: a change within 100 ms of the
        // last wake waits for the next call (at least one a second).
        auto last_wake = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        bool pending = false;
        DownloadResult result = download(request, [&](std::int64_t received, std::int64_t total) {
            if (received != shared->received.load() || total != shared->total.load()) {
                shared->received = received;
                shared->total = total;
                pending = true;
            }
            const auto now = std::chrono::steady_clock::now();
            if (pending && now - last_wake >= std::chrono::milliseconds(100)) {
                last_wake = now;
                pending = false;
                wake();
            }
            return !shared->cancel.load();
        });
        {
            std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
        }
        wake();
    });
}

ResultsDownloadJob::~ResultsDownloadJob()
{
    m_shared->cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<DownloadResult> ResultsDownloadJob::Poll()
{
    {
        std::lock_guard lock(m_shared->mutex);
        if (!m_shared->result)
            return std::nullopt;
    }
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_shared->mutex);
    return m_shared->result;
}

} // namespace zemplor

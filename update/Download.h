#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zemplor {

// One download of a file of results: what is asked and what came back. The transfer itself is
// done by whoever carries it out (libcurl on the desktop, the page's fetch in a browser).

struct DownloadRequest {
    std::string url;
    std::string ca_file; // a CA certificate file to trust instead of the system's (a test's own); empty: the system's
    std::chrono::milliseconds connect_timeout {15000};
    std::chrono::milliseconds total_timeout {120000}; // the whole download, redirects included
    std::size_t max_bytes = 16 * 1024 * 1024;          // of the body as decoded
    int max_redirects = 5;
    // The validators of the copy last downloaded: the server answers 304 when it is unchanged.
    std::string if_none_match;
    std::string if_modified_since;
};

struct DownloadResult {
    enum class Status {
        Ok,          // `body` holds the file
        NotModified, // the server's copy is the one last downloaded
        Failed,      // `error` says why
        Cancelled,
    };
    Status status = Status::Failed;
    std::string error;
    std::string body;
    std::string content_type;
    std::string etag;
    std::string last_modified;
};

// Told how far a download is (total 0 while unknown); returning false cancels it.
using DownloadProgress = std::function<bool(std::int64_t received, std::int64_t total)>;

using DownloadFn = std::function<DownloadResult(const DownloadRequest&, const DownloadProgress&)>;

} // namespace zemplor

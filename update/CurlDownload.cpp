/*
 * Fetches one file over HTTP with libcurl and turns each way a transfer can end into a
 * DownloadResult. CurlDownload refuses a bad address first, then makes one request per turn of its
 * loop and follows redirects itself, so that each next address is checked before it is asked. The
 * callbacks write the body, the headers and the reasons for stopping early into a Transfer that
 * lives across all turns. After each request the loop reads those flags before libcurl's own code,
 * then the HTTP status. The time limit covers all turns together.
 */
#include "update/CurlDownload.h"

#include "Version.h"
#include "update/SourceAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace zemplor {

namespace {

struct Transfer {
    std::size_t max_bytes = 0;
    bool too_large = false;
    std::string body;
    // The headers of the latest answer (a redirect's are dropped when the next one starts).
    std::string status_line;
    std::string etag;
    std::string last_modified;
    std::string content_type;
    const DownloadProgress* progress = nullptr;
    bool cancelled = false;
};

// libcurl takes a return value other than the size it handed over as an error and stops. The sum
// is tested before appending, so the body never grows past max_bytes: with a limit of 10 and 8
// bytes held, a piece of 3 is refused and a piece of 2 still fits.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > t.max_bytes) {
        t.too_large = true;
        return 0; // ends the transfer
    }
    t.body.append(data, n);
    return n;
}

std::string Trimmed(std::string_view s)
{
    // The cast matters because isspace is undefined for negative values, which bytes above 127
    // would be where char is signed.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return std::string(s);
}

// Gets one header line per call, without a terminating null, hence the string_view with its
// length. It returns n on every path, so no header can end the transfer; lines without a colon,
// such as the blank one after the headers, are passed over.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new answer (after a 100 Continue or on a redirect's next hop) starts afresh.
        t.status_line = Trimmed(line);
        t.etag.clear();
        t.last_modified.clear();
        t.content_type.clear();
        return n;
    }
    // Only the first colon splits the line, so a value with colons of its own, such as the time
    // 10:00:00, stays whole.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return n;
    std::string name(line.substr(0, colon));
    // Header names are case-insensitive and HTTP/2 sends them in lower case, so they are lowered
    // before comparing.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    const std::string value = Trimmed(line.substr(colon + 1));
    if (name == "etag")
        t.etag = value;
    else if (name == "last-modified")
        t.last_modified = value;
    else if (name == "content-type")
        t.content_type = value;
    return n;
}

// A nonzero return makes libcurl abort. The cancelled flag is what lets the loop tell this from a
// failure. The test of *t.progress skips an empty function, the default argument, which would
// throw if called.
int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*>(user);
    if (t.progress && *t.progress && !(*t.progress)(std::int64_t(received), std::int64_t(total))) {
        t.cancelled = true;
        return 1;
    }
    return 0;
}

// curl_global_init must run before the first handle is made; call_once keeps simultaneous first
// downloads from running it twice.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Rounds up, so a short limit is not shown as 0: 1500 ms gives 2499 / 1000 = 2 seconds, and 1000
// ms gives 1999 / 1000 = 1 second.
std::string Seconds(std::chrono::milliseconds ms)
{
    const auto s = (ms.count() + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

// The words for a failed transfer.
std::string FailureText(CURLcode code, const char* detail, const DownloadRequest& r, const std::string& host, bool connected)
{
    // The error buffer stays empty when libcurl had no detail to add; its general text for the
    // code is used then.
    const std::string why = detail && *detail ? detail : curl_easy_strerror(code);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? "the download did not finish within " + Seconds(r.total_timeout) + " (the server stalled)"
                         : "no connection to " + host + " within " + Seconds(r.connect_timeout);
    case CURLE_COULDNT_RESOLVE_HOST:
        return "the host " + host + " could not be found (" + why + ")";
    case CURLE_COULDNT_CONNECT:
        return "could not connect to " + host + " (" + why + ")";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return "the secure connection to " + host + " was refused: its certificate could not be verified (" + why + ")";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return "the download from " + host + " broke off before the whole file came (" + why + ")";
    case CURLE_BAD_CONTENT_ENCODING:
        return "the compressed download from " + host + " is damaged (" + why + ")";
    default:
        return "the download from " + host + " failed (" + why + ")";
    }
}

} // namespace

const char* DownloadUserAgent()
{
    return "zemplor/" ZEMPLOR_VERSION " (lottery results update; libcurl)";
}

DownloadResult CurlDownload(const DownloadRequest& request, const DownloadProgress& progress)
{
    DownloadResult out;
    if (auto why = RefusedAddress(request.url); !why.empty()) {
        out.error = why;
        return out;
    }
    GlobalInit();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        out.error = "the download could not be started (libcurl)";
        return out;
    }
    CURL* c = easy.get();
    // Taken once, before the first request, so that a chain of redirects shares one total timeout
    // instead of starting it anew each time.
    const auto start = std::chrono::steady_clock::now();
    std::string url = request.url;
    Transfer t;
    t.max_bytes = request.max_bytes;
    t.progress = &progress;

    std::unique_ptr<curl_slist, ListDeleter> headers;
    {
        // libcurl does not copy the list, so it is owned outside the loop and outlives every
        // request. With no validators it stays null and the download is unconditional.
        curl_slist* list = nullptr;
        if (!request.if_none_match.empty())
            list = curl_slist_append(list, ("If-None-Match: " + request.if_none_match).c_str());
        if (!request.if_modified_since.empty())
            list = curl_slist_append(list, ("If-Modified-Since: " + request.if_modified_since).c_str());
        headers.reset(list);
    }

    for (int hop = 0;; ++hop) {
        const std::string host = HostOf(url);
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const auto left = request.total_timeout - spent;
        // Must come before CURLOPT_TIMEOUT_MS is set, since 0 there means no limit at all. With a
        // total of 120000 ms and 119000 spent, the next request gets 1000.
        if (left.count() <= 0) {
            out.error = "the download did not finish within " + Seconds(request.total_timeout);
            return out;
        }
        char error_text[CURL_ERROR_SIZE] = {};
        // A redirect may carry a body of its own, which must not end up in front of the file's.
        t.body.clear();
        t.too_large = false;
        // Clears the options but keeps open connections for reuse, so every option below has to be
        // set again on each turn.
        curl_easy_reset(c);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L); // each redirect is checked here
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!request.ca_file.empty())
            curl_easy_setopt(c, CURLOPT_CAINFO, request.ca_file.c_str());
        // Keeps libcurl from using signals for its timeouts, which would not suit a program with
        // several threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.connect_timeout.count()));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(left.count()));
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl can decode
        curl_easy_setopt(c, CURLOPT_USERAGENT, DownloadUserAgent());
        // Stops early when the server announces too large a size; OnBody does the counting for
        // sizes not announced and for compressed bodies.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.max_bytes));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
        // Progress calls are off by default; without this line OnProgress would not run and a
        // cancel would go unnoticed.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
        if (headers)
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

        const CURLcode code = curl_easy_perform(c);
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        // The two flags are looked at before the code, because libcurl reports both stops as plain
        // errors that FailureText would word as a failed download.
        if (t.cancelled) {
            out.status = DownloadResult::Status::Cancelled;
            out.error = "cancelled";
            return out;
        }
        if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
            out.error = "the file from " + host + " is larger than " + std::to_string(request.max_bytes / (1024 * 1024))
                + " MB, too large to be a history of drawings";
            return out;
        }
        if (code != CURLE_OK) {
            out.error = FailureText(code, error_text, request, host, status != 0);
            return out;
        }
        // 304 lies in the redirect range but names no new address, so it is left to its own case
        // below.
        if (status >= 300 && status < 400 && status != 304) {
            char* next = nullptr;
            curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next);
            if (!next) {
                out.error = "the server " + host + " answered " + t.status_line + " without saying where to";
                return out;
            }
            // hop counts from 0, so a limit of 5 allows six requests: those at hops 0 to 4 may
            // redirect, and a redirect at hop 5 fails.
            if (hop >= request.max_redirects) {
                out.error = "the server " + host + " redirected the download more than " + std::to_string(request.max_redirects)
                    + " times";
                return out;
            }
            if (auto why = RefusedRedirect(url, next); !why.empty()) {
                out.error = why;
                return out;
            }
            // Copies the address out of memory the handle owns, before the next turn resets the
            // handle.
            url = next;
            continue;
        }
        // A 304 makes sense only as the answer to a validator that was sent; without one it falls
        // through to the error below. A server may leave the validators out of a 304, in which
        // case the ones sent are kept.
        if (status == 304 && (!request.if_none_match.empty() || !request.if_modified_since.empty())) {
            out.status = DownloadResult::Status::NotModified;
            out.etag = t.etag.empty() ? request.if_none_match : t.etag;
            out.last_modified = t.last_modified.empty() ? request.if_modified_since : t.last_modified;
            return out;
        }
        if (status != 200) {
            out.error = "the server " + host + " answered " + (t.status_line.empty() ? std::to_string(status) : t.status_line);
            return out;
        }
        out.status = DownloadResult::Status::Ok;
        out.body = std::move(t.body);
        out.etag = t.etag;
        out.last_modified = t.last_modified;
        out.content_type = t.content_type;
        return out;
    }
}

} // namespace zemplor

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace web {

// One download by the page's fetch(): asynchronous, its callbacks run on the page's one thread
// between events, as the browser delivers them. A refusal by the browser (a server that does not
// allow the page's origin, no network) ends it with `refused` set and the browser's words.
struct FetchOutcome {
    bool refused = false;  // the browser gave no answer at all
    int status = 0;        // the server's HTTP status
    std::string status_text;
    std::string body;
    std::string content_type;
    std::string etag;
    std::string last_modified;
    std::string error; // refused: the browser's reason
};

struct FetchOptions {
    std::string url;
    std::string if_none_match;
    std::string if_modified_since;
    std::size_t max_bytes = 16 * 1024 * 1024;
    int timeout_ms = 120000;
};

class Fetch {
public:
    using Progress = std::function<void(std::int64_t received, std::int64_t total)>;
    using Done = std::function<void(const FetchOutcome&)>;

    // Starts it; `done` is called once (never from inside this call), unless the object goes first.
    Fetch(const FetchOptions& options, Progress progress, Done done);
    // Aborts a fetch still running; its callbacks are not called any more.
    ~Fetch();
    Fetch(const Fetch&) = delete;
    Fetch& operator=(const Fetch&) = delete;

    void Abort();

private:
    int m_id = 0;
};

} // namespace web

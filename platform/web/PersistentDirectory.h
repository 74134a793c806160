#pragma once

#include <functional>
#include <string>

namespace web {

// A directory of the page's file system kept in the browser's storage (IndexedDB), so that what
// the program writes there is still there at the next visit. Files are written as anywhere else;
// the browser's copy is brought up to date by flush(), which runs in the background. Each flush
// writes the whole directory in one storage transaction: with two tabs open the last one to
// save wins, and neither leaves a half-written file.
class PersistentDirectory {
public:
    // Called once the stored files are in place (ok), or when the browser's storage could not be
    // opened (!ok, error says why: the directory then lasts for the page only).
    using Ready = std::function<void(bool ok, const std::string& error)>;
    // Called when a flush fails; the files stay in the page's file system.
    using Failed = std::function<void(const std::string& error)>;

    explicit PersistentDirectory(std::string path);
    PersistentDirectory(const PersistentDirectory&) = delete;
    PersistentDirectory& operator=(const PersistentDirectory&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }

    // Mounts the directory and brings the stored files into it; ready runs when that is done.
    void open(Ready ready);
    // Copies the directory to the browser's storage. A flush asked for while one runs follows it.
    void flush();
    // Flushes when a file in the directory was written, replaced or removed since the last flush.
    void flush_if_changed();
    void on_flush_failed(Failed failed) { m_failed = std::move(failed); }

    // The browser's answer to open (first) or flush; for the JavaScript side only.
    void completed(int operation, bool ok);

private:
    [[nodiscard]] std::string signature() const;
    void start_flush();

    std::string m_path;
    Ready m_ready;
    Failed m_failed;
    std::string m_synced; // signature of the directory as last sent (or read) to the storage
    bool m_open = false;
    bool m_busy = false;
    bool m_again = false;
    char m_error[256] = {};
};

} // namespace web

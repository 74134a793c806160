#include "store/EntryStore.h"

#include "history/DrawNumbers.h"
#include "history/StableOrder.h"
#include "history/TextLines.h"
#include "store/FileMode.h"
#include "store/MessageText.h"
#include "store/StoreTarget.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemplor {

namespace {

constexpr off_t MaxStoreBytes = off_t(MaxStoreFileBytes);

std::string SystemError(int err) { return std::strerror(err); }

// Closes a descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] int get() const { return m_fd; }
    // Gives the descriptor up without closing it.
    [[nodiscard]] int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now, reporting the error a delayed write may show only here.
    int Close()
    {
        int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

void SyncDirectory(const std::filesystem::path& dir)
{
    // Not every file system can sync a directory; the rename has happened either way.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string BackupStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A copy synced to disk, for file systems without hard links.
bool CopyFileSynced(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        error = SystemError(errno);
        return false;
    }
    FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        error = SystemError(errno);
        return false;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !WriteAll(out.get(), std::string_view(buf, std::size_t(n))))) {
            error = SystemError(errno);
            ::unlink(to.c_str());
            return false;
        }
        if (n == 0)
            break;
    }
    if (::fsync(out.get()) != 0 || out.Close() != 0) {
        error = SystemError(errno);
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

// Keeps the current file under a backup name that is not taken yet.
bool KeepBackup(const std::filesystem::path& file, std::filesystem::path& backup, std::string& error)
{
    const std::string base = file.string() + ".bak-" + BackupStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (::link(file.c_str(), candidate.c_str()) == 0) {
            backup = candidate;
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (errno == ENOENT) // nothing to keep
            return true;
        // No hard links here (or not allowed): copy instead.
        if (!CopyFileSynced(file, candidate, error))
            return false;
        backup = candidate;
        return true;
    }
    error = "no free backup name";
    return false;
}

SaveResult Failure(const std::filesystem::path& file, const std::string& reason)
{
    SaveResult r;
    r.status = SaveResult::Status::Failed;
    r.error = "The entry could not be saved. File " + EscapedText(file.string()) + ": " + reason
        + ". The entry is still on the screen; nothing was changed.";
    return r;
}

} // namespace

std::filesystem::path StoreFilePath(const std::filesystem::path& data_dir) { return data_dir / StoreFileName; }

std::vector<StoredLine> ParseStoreText(std::string_view text, const History& history)
{
    return AllStoredLines(ReadStoreLines(text, history));
}

namespace {

// Opens a store file to read it: -1 when there is none (`out.exists` false) or it cannot be read
// (`out.error`); else its descriptor, and `size` its size now.
int OpenStore(const std::filesystem::path& file, StoreFile& out, std::size_t& size)
{
    // Non-blocking, so that a FIFO in its place cannot hang the start.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            out.exists = true;
            out.error = SystemError(errno);
        }
        return -1;
    }
    out.exists = true;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.error = SystemError(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        return -1;
    }
    if (st.st_size > MaxStoreBytes) {
        out.error = "it is too large (" + std::to_string(st.st_size) + " bytes) to be a store of drawings";
        return -1;
    }
    size = std::size_t(st.st_size);
    const int kept = fd.get();
    static_cast<void>(fd.Release());
    return kept;
}

// Read while it grows past the largest store: no errno of the system's.
constexpr int GrewTooLarge = -1;

// The error of a read, or of a file that grew past the largest store meanwhile.
std::string ReadError(int err) { return err == GrewTooLarge ? "it is too large to be a store of drawings" : SystemError(err); }

// Reads fd from where it is to its end into bytes, once, straight into place; a file that grows
// meanwhile is read on to its end. The errno of a failure (or GrewTooLarge), else 0.
int ReadToEnd(int fd, std::size_t size, std::string& bytes)
{
    bytes.assign(size, '\0');
    std::size_t filled = 0;
    char more[4096];
    for (;;) {
        const bool full = filled == bytes.size();
        ssize_t n = full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        if (full)
            bytes.append(more, std::size_t(n));
        filled += std::size_t(n);
        if (off_t(filled) > MaxStoreBytes)
            return GrewTooLarge;
    }
    bytes.resize(filled);
    return 0;
}

} // namespace

StoreFile ReadStoreBytes(const std::filesystem::path& file)
{
    StoreFile out;
    std::size_t size = 0;
    FileDescriptor fd(OpenStore(file, out, size));
    if (fd.get() < 0)
        return out;
    std::string bytes;
    if (const int err = ReadToEnd(fd.get(), size, bytes); err != 0) {
        out.error = ReadError(err);
        return out;
    }
    out.bytes = std::move(bytes);
    return out;
}

StoreFile ReadStoreFile(const std::filesystem::path& file, const History& history)
{
    StoreFile out = ReadStoreBytes(file);
    if (out.error.empty())
        out.lines = ParseStoreText(out.bytes, history);
    return out;
}

std::vector<StoredLine> NormalizedStore(std::vector<StoredLine> lines)
{
    std::vector<StoredLine> notes;
    std::vector<StoredLine> body; // drawings and unfit lines
    for (auto& line : lines) {
        switch (line.kind) {
        case StoredLine::Kind::Note:
            notes.push_back(std::move(line));
            break;
        case StoredLine::Kind::Unreadable: {
            // Kept with its text, but as a note, so it is not refused again at every start.
            StoredLine note;
            note.kind = StoredLine::Kind::Note;
            note.number = line.number;
            note.text = "# refused (" + line.reason + "): " + line.text;
            notes.push_back(std::move(note));
            break;
        }
        case StoredLine::Kind::Unfit:
            body.push_back(std::move(line));
            break;
        case StoredLine::Kind::Drawing:
            line.reason.clear();
            body.push_back(std::move(line));
            break;
        }
    }
    auto by_date = [](const StoredLine& a, const StoredLine& b) { return a.draw.date < b.draw.date; };
    if (!std::is_sorted(body.begin(), body.end(), by_date))
        StableSort(body, by_date);
    // Of drawings with the same date the last one stays (it was written last); the lines of one
    // date are side by side now.
    std::vector<StoredLine> out = std::move(notes);
    out.reserve(out.size() + body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        bool replaced = false;
        if (body[i].kind == StoredLine::Kind::Drawing)
            for (std::size_t j = i + 1; j < body.size() && body[j].draw.date == body[i].draw.date && !replaced; ++j)
                replaced = body[j].kind == StoredLine::Kind::Drawing;
        if (!replaced)
            out.push_back(std::move(body[i]));
    }
    return out;
}

std::string FormatStoreText(const std::vector<StoredLine>& lines, const Game& game)
{
    std::string out;
    for (const auto& line : lines) {
        if (line.kind == StoredLine::Kind::Drawing) {
            out += FormatDrawLine(line.draw.date, line.draw.record, game);
        } else {
            out += line.text;
            // The reader takes a carriage return before the line end as part of the end.
            if (line.text.ends_with('\r'))
                out += '\r';
        }
        out += '\n';
    }
    return out;
}

bool NeedsBackup(const StoreFile& file, const Game& game)
{
    if (!file.exists || !file.error.empty())
        return file.exists;
    return FormatStoreText(NormalizedStore(file.lines), game) != file.bytes;
}

std::vector<LineRewrite> RewrittenLines(const StoreFile& file, int entry)
{
    std::vector<LineRewrite> out;
    std::vector<std::string_view> raw {{}}; // by line number
    std::vector<int> last_of(std::size_t(LastDrawIndex) + 1, 0); // the last line of each drawing
    for (const auto& line : file.lines)
        if (line.kind == StoredLine::Kind::Drawing)
            last_of[std::size_t(line.draw.index)] = line.number;
    for (const auto& line : file.lines) {
        switch (line.kind) {
        case StoredLine::Kind::Note:
        case StoredLine::Kind::Unfit:
            break;
        case StoredLine::Kind::Unreadable:
            out.push_back({LineRewrite::Kind::BecomesNote, line.number, line.text, "# refused (" + line.reason + "): " + line.text});
            break;
        case StoredLine::Kind::Drawing: {
            if (line.draw.index == entry || line.number == 0)
                break; // the entry replaces it; a line made in memory is no line of the file
            if (raw.size() == 1)
                ForEachLine(WithoutByteOrderMark(file.bytes), [&](int, std::string_view text) { raw.push_back(text); });
            const std::string_view before = line.text.empty() ? raw[std::size_t(line.number)] : std::string_view(line.text);
            if (last_of[std::size_t(line.draw.index)] != line.number) {
                out.push_back({LineRewrite::Kind::Dropped, line.number, std::string(before), {}});
                break;
            }
            std::string after = FormatDrawLine(line.draw.date, line.draw.record);
            if (after != before)
                out.push_back({LineRewrite::Kind::Rewritten, line.number, std::string(before), std::move(after)});
            break;
        }
        }
    }
    return out;
}

std::string RewriteText(const std::vector<LineRewrite>& rewrites)
{
    if (rewrites.empty())
        return {};
    const LineRewrite& first = rewrites.front();
    std::string text = "line " + std::to_string(first.number) + " \"" + QuotedText(first.before) + "\" ";
    switch (first.kind) {
    case LineRewrite::Kind::BecomesNote:
        text += "becomes a note, \"" + QuotedText(first.after) + "\"";
        break;
    case LineRewrite::Kind::Rewritten:
        text += "is written as \"" + QuotedText(first.after) + "\"";
        break;
    case LineRewrite::Kind::Dropped:
        text += "is dropped, a later line giving the same drawing";
        break;
    }
    if (rewrites.size() > 1)
        text += ", and " + std::to_string(rewrites.size() - 1) + (rewrites.size() == 2 ? " more line changes" : " more lines change");
    return text;
}

namespace {

// Temporary files left by a writer that was killed before its rename. One younger than a few
// minutes may belong to a writer still at work, so it stays.
void RemoveStaleTemps(const std::filesystem::path& dir, const std::string& name)
{
    std::error_code ec;
    const std::string prefix = name + ".tmp-";
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec))
            continue;
        auto written = entry.last_write_time(ec);
        if (!ec && now - written > std::chrono::minutes(10))
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace

WriteResult WriteStoreFile(const std::filesystem::path& store, std::string_view text, const WriteOptions& options)
{
    WriteResult result;
    // A store that is a link to a file elsewhere is replaced there, and the link stays.
    const std::filesystem::path file = StoreWriteTarget(store);
    auto stop_at = [&](WriteStage stage) {
        if (options.on_stage && !options.on_stage(stage)) {
            result.stopped = true;
            return true;
        }
        return false;
    };
    auto fail = [&](const std::string& what) {
        result.ok = false;
        result.error = what;
        return result;
    };

    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (options.create_directory) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            return fail("cannot create the directory " + EscapedText(dir.string()) + ": " + ec.message());
    } else if (!std::filesystem::is_directory(dir, ec)) {
        return fail("the directory " + EscapedText(dir.string()) + " does not exist");
    }

    std::string temp = file.string() + ".tmp-XXXXXX";
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return fail("cannot create a file in " + EscapedText(dir.string()) + ": " + SystemError(errno));
    // The new file keeps the permissions of the one it replaces; a first one gets the umask's.
    struct stat previous {};
    ::fchmod(fd.get(), ::stat(file.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : NewFileMode());
    if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0 || fd.Close() != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail("cannot write " + EscapedText(temp) + ": " + SystemError(err));
    }
    if (stop_at(WriteStage::TempWritten))
        return result;

    if (options.keep_backup) {
        std::string why;
        if (!KeepBackup(file, result.backup, why)) {
            ::unlink(temp.c_str());
            return fail("cannot keep a backup of " + EscapedText(file.string()) + ": " + why);
        }
        if (stop_at(WriteStage::BackupKept))
            return result;
    }

    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace " + EscapedText(file.string()) + ": " + SystemError(err));
    }
    if (stop_at(WriteStage::Replaced))
        return result;
    SyncDirectory(dir);
    RemoveStaleTemps(dir, file.filename().string());
    result.ok = true;
    return result;
}

WriteResult WriteStoreFile(const std::filesystem::path& file, const std::vector<StoredLine>& lines,
                           const WriteOptions& options, const Game& game)
{
    return WriteStoreFile(file, FormatStoreText(lines, game), options);
}

ApplyReport ApplyStoredLines(History& history, std::vector<StoredLine>& lines)
{
    ApplyReport report;
    std::vector<StoredLine*> drawings;
    drawings.reserve(lines.size());
    for (auto& line : lines) {
        if (line.kind == StoredLine::Kind::Unreadable || line.kind == StoredLine::Kind::Unfit)
            ++report.refused;
        if (line.kind == StoredLine::Kind::Drawing) {
            line.reason.clear();
            drawings.push_back(&line);
        }
    }
    // A store is written in date order: sorting it again would only cost.
    auto by_index = [](const StoredLine* a, const StoredLine* b) { return a->draw.index < b->draw.index; };
    if (!std::is_sorted(drawings.begin(), drawings.end(), by_index))
        StableSort(drawings, by_index);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        StoredLine* line = drawings[i];
        const int k = line->draw.index;
        if (k > history.DrawCount()) {
            line->reason = GapReason(history);
            ++report.refused;
            continue;
        }
        history.Store(k, line->draw.record, line->draw.date);
        // An identical repeat of a date is one drawing.
        if (i + 1 == drawings.size() || drawings[i + 1]->draw.index != k)
            ++report.applied;
    }
    return report;
}

namespace {

// Replays the store read from fd piece by piece, so that a store of tens of thousands of lines
// is never held whole at start: each piece is read once, its whole lines replayed, the rest kept
// for the next. A store whose drawings are not in date order (the program never writes one) is
// read again from its start and replayed as a whole. On a failure `error` says why and the
// history is as it came.
StoreReplay ReplayStore(History& history, int fd, std::size_t size, std::string& error)
{
    StoreReplayer replayer(history, size);
    constexpr std::size_t Piece = 64 * 1024;
    std::string buffer(std::min(size + 1, Piece), '\0');
    std::size_t held = 0;  // bytes in the buffer not replayed yet: the start of a line
    std::size_t total = 0; // bytes read
    bool start = true;     // the byte-order mark is not looked for yet
    bool rising = true;
    for (;;) {
        if (held == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        const ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || total + std::size_t(std::max<ssize_t>(n, 0)) > std::size_t(MaxStoreBytes)) {
            error = ReadError(n < 0 ? errno : GrewTooLarge);
            replayer.Undo();
            return {};
        }
        total += std::size_t(n);
        held += std::size_t(n);
        const bool end = n == 0;
        std::string_view text(buffer.data(), held);
        std::size_t from = 0;
        if (start) {
            if (held < 3 && !end)
                continue;
            from = text.size() - WithoutByteOrderMark(text).size();
            start = false;
        }
        const std::size_t last_end = text.rfind('\n');
        const std::size_t cut = end ? held : last_end == std::string_view::npos ? from : last_end + 1;
        if (cut > from && !replayer.Feed(text.substr(from, cut - from))) {
            rising = false;
            break;
        }
        if (end)
            break;
        std::memmove(buffer.data(), buffer.data() + cut, held - cut);
        held -= cut;
    }
    if (rising)
        return replayer.Finish();
    replayer.Undo();
    std::string bytes;
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        error = SystemError(errno);
        return {};
    }
    if (const int err = ReadToEnd(fd, size, bytes); err != 0) {
        error = ReadError(err);
        return {};
    }
    return ReplayStoreText(history, bytes);
}

} // namespace

LoadReport LoadStoredEntries(History& history, const std::filesystem::path& data_dir)
{
    LoadReport report;
    if (data_dir.empty())
        return report;
    report.file = StoreFilePath(data_dir);
    const std::string shown_file = EscapedText(report.file.string());
    std::string unreadable_error;
    const auto unreadable = [&](const std::string& error) {
        report.message = "The stored entries could not be read. File " + shown_file + ": " + error
            + ". The program starts with the built-in drawings; the file is kept as it is.";
        return report;
    };
    StoreFile store;
    std::size_t size = 0;
    FileDescriptor fd(OpenStore(report.file, store, size));
    if (fd.get() < 0)
        return store.error.empty() ? report : unreadable(store.error);
    const StoreReplay replay = ReplayStore(history, fd.get(), size, unreadable_error);
    if (!unreadable_error.empty())
        return unreadable(unreadable_error);
    report.applied = replay.report.applied;
    report.refused = replay.report.refused;
    if (report.refused == 0)
        return report;

    report.message = "Some stored entries could not be used. File " + shown_file + ", line "
        + std::to_string(replay.first.number) + ": \"" + QuotedText(replay.first_text, 60) + "\" (" + replay.first.reason + ").";
    if (report.refused > 1)
        report.message += " " + std::to_string(report.refused) + " lines were refused in all.";
    report.message += " The program starts with the " + std::to_string(report.applied)
        + (report.applied == 1 ? " entry" : " entries") + " it could read; the file is kept as it is.";
    return report;
}

namespace {

// What a save brought in besides the entry: drawings added after it, drawings changed before it,
// drawings gone (the store lost them while the program ran).
std::string SaveNotice(const History& before, const History& after, int index)
{
    const int grown = after.DrawCount() - before.DrawCount() - (index == before.DrawCount() ? 1 : 0);
    const int added = std::max(grown, 0);
    const int gone = std::max(-grown - (index == before.DrawCount() ? 1 : 0), 0);
    int changed = 0;
    for (int k = 0; k < std::min(before.DrawCount(), after.DrawCount()); ++k)
        if (k != index && before.Archive()[k] != after.Archive()[k])
            ++changed;
    if (added == 0 && changed == 0 && gone == 0)
        return {};
    std::vector<std::string> parts;
    if (added > 0) {
        const int from = after.DrawCount() - added;
        parts.push_back(std::to_string(added) + (added == 1 ? " new drawing, of " : " new drawings, from ")
                        + FormatIsoDate(after.DateOf(from)) + (added > 1 ? " to " + FormatIsoDate(after.DateOf(after.DrawCount() - 1)) : ""));
    }
    if (changed > 0)
        parts.push_back(std::to_string(changed) + (changed == 1 ? " changed earlier drawing" : " changed earlier drawings"));
    if (gone > 0) {
        const int from = after.DrawCount();
        parts.push_back("without " + std::to_string(gone) + (gone == 1 ? " drawing the program showed, of " : " drawings the program showed, from ")
                        + FormatIsoDate(before.DateOf(from)) + (gone > 1 ? " to " + FormatIsoDate(before.DateOf(before.DrawCount() - 1)) : ""));
    }
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? ", and " : ", ") + parts[i];
    if (gone > 0)
        return "The entry is saved. The stored entries differ from what the program showed (" + list
            + "): they were changed while the program ran, and every analysis now follows them.";
    return "The entry is saved. The stored entries held more than it (" + list
        + "), entered before or imported while the program ran; every analysis now includes "
        + (added + changed == 1 ? "it." : "them.");
}

std::string RecordText(const DrawRecord& record, const Game& game)
{
    std::string text;
    for (int n : RegularNumbers(record, game))
        text += (text.empty() ? "" : " ") + std::to_string(n);
    for (int n : BonusNumbers(record, game))
        text += " " + std::to_string(n);
    return text;
}

} // namespace

SaveResult CommitEntry(History& history, const std::filesystem::path& data_dir, int index, const DrawRecord& record,
                       std::chrono::milliseconds lock_wait, std::string_view agreed)
{
    const std::filesystem::path file = data_dir.empty() ? std::filesystem::path {} : StoreFilePath(data_dir);
    if (index < 0 || index > history.DrawCount())
        return Failure(file, "drawing " + std::to_string(index) + " does not follow the history");
    if (index > MaxStoredDrawIndex)
        return Failure(file, "the history is full: it holds " + std::to_string(MaxStoredDrawIndex + 1)
                                 + " drawings, up to " + FormatIsoDate(history.DateOf(MaxStoredDrawIndex))
                                 + ", the most the stored entries can hold");
    if (auto why = CheckDrawNumbers(record, history.game()); !why.empty())
        return Failure(file, why);

    SaveResult saved;
    saved.status = SaveResult::Status::Saved;
    if (data_dir.empty()) {
        history.Store(index, record);
        return saved;
    }

    // One writer at a time, and the store read afresh under the lock: zemplor-data or another
    // copy of the program may have written it since the start, or a user put back a backup.
    StoreLock lock(data_dir, lock_wait);
    if (!lock.held())
        return Failure(file, lock.error());
    const History made = history.AsItCame();
    StoreFile old = ReadStoreFile(file, made);
    if (!old.error.empty())
        return Failure(file, "the stored entries could not be read (" + old.error + "); the file is kept as it is");

    // The entry is checked against what the next start reads, not against what this run shows.
    History stored = made;
    std::vector<StoredLine> lines = old.lines;
    ApplyStoredLines(stored, lines);
    const std::string date = FormatIsoDate(history.DateOf(index));
    if (index > stored.DrawCount())
        return Failure(file, (stored.DrawCount() == 0 ? std::string("the stored entries now hold no drawing")
                                                      : "the stored entries now end on " + FormatIsoDate(stored.DateOf(stored.LatestDraw())))
                                 + ", before drawings this program showed (a backup was put back, or drawings were taken "
                                   "out, while it ran): the drawing of " + date + " would leave a gap from "
                                 + FormatIsoDate(stored.DateOf(stored.DrawCount()))
                                 + " on. Start the program again to work on the stored entries as they are now");
    if (index < stored.DrawCount()) {
        const DrawRecord& there = stored.Archive()[index];
        const bool shown = index < history.DrawCount() && history.Archive()[index] == there;
        if (!shown && there != record)
            return Failure(file, "the stored entries now hold another drawing of " + date + ", "
                                     + RecordText(there, history.game())
                                     + ", written by zemplor-data or another copy of the program while this one ran; the entry is "
                                     + RecordText(record, history.game())
                                     + ". \"Exit without Saving\" keeps the stored drawing; to replace it, start the program "
                                       "again and enter the drawing anew");
    }

    // A rewrite that would change or drop a line of the file is agreed to first.
    const std::string rewrite = RewriteText(RewrittenLines(old, index));
    if (!rewrite.empty()) {
        const std::string question = "Saving the entry rewrites the stored entries in " + EscapedText(file.string()) + ": "
            + rewrite + ". The file as it is now is kept beside it, as " + std::string(StoreFileName)
            + ".bak-YYYYMMDD-HHMMSS. Save the entry?";
        if (question != agreed) {
            SaveResult ask;
            ask.status = SaveResult::Status::NeedsConsent;
            ask.question = question;
            return ask;
        }
    }

    WriteOptions options;
    options.keep_backup = NeedsBackup(old, history.game());
    lines = std::move(old.lines);
    lines.push_back(StoredLine::MakeDrawing(ParsedDraw {index, history.DateOf(index), record}, history.game()));
    lines = NormalizedStore(std::move(lines));

    WriteResult written = WriteStoreFile(file, lines, options, history.game());
    if (!written.ok)
        return Failure(file, written.error);
    saved.backup = written.backup;

    // The history becomes what the next start reads: the entry, and whatever else the store
    // holds (drawings that waited for it, or written by another program meanwhile).
    History after = made;
    ApplyStoredLines(after, lines);
    saved.notice = SaveNotice(history, after, index);
    history = std::move(after);
    return saved;
}

} // namespace zemplor

/*
 * Brings a game's stored drawings up to date from a downloaded file of results, adding new
 * drawings and never changing ones already held. PrepareUpdate builds the request, the caller's
 * function does the transfer, and FinishUpdate judges and stores the answer; RunUpdate joins the
 * three. CheckDownload is the gate: a single disagreement between the file and the history rejects
 * the whole file. FinishUpdate runs it once without the lock and again under it, on a store read
 * afresh, before writing. After a full comparison the server's validators are kept with a
 * fingerprint of the store, for the next request.
 */
#include "update/ResultsUpdate.h"

#include "history/DrawNumbers.h"
#include "store/HistoryImport.h"
#include "store/ImportPlan.h"
#include "store/MessageText.h"
#include "store/StoreLock.h"
#include "update/SourceAddress.h"
#include "update/SourceValidator.h"

#include <algorithm>
#include <map>

namespace zemplor {

namespace {

// At most this many problems are listed one by one: a file of another game disagrees on every line.
constexpr int ListedProblems = 10;

std::string DrawingText(const CivilDate& date, const DrawRecord& record, const Game& game)
{
    std::string out = FormatIsoDate(date);
    for (int n : RegularNumbers(record, game))
        out += ' ' + std::to_string(n);
    for (int n : BonusNumbers(record, game))
        out += ' ' + std::to_string(n);
    return out;
}

// Goes by the declared type first, cut at the semicolon and lowered, so "Text/HTML; charset=utf-8"
// matches "text/html". A page sent under another type is caught by a leading '<'. The byte order
// mark has to go first, as the search for the first character skips only white space. An empty
// body is not taken for a page.
bool LooksLikeWebPage(std::string_view body, std::string_view content_type)
{
    std::string type(content_type.substr(0, content_type.find(';')));
    std::transform(type.begin(), type.end(), type.begin(), [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    if (type == "text/html" || type == "application/xhtml+xml")
        return true;
    body = WithoutByteOrderMark(body);
    const auto first = body.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && body[first] == '<';
}

// The store of a game and the history it makes on top of `base`.
struct Current {
    std::filesystem::path file;
    StoreFile store;
    History history;
};

// Copies the base history and lays the stored lines over it. When the store cannot be read the
// history is left as the base alone, so callers must look at store.error before relying on it.
Current ReadCurrent(const History& base, const std::filesystem::path& store_dir)
{
    Current c {StoreFilePath(store_dir), {}, base};
    c.store = ReadStoreFile(c.file, c.history);
    if (c.store.error.empty())
        ApplyStoredLines(c.history, c.store.lines);
    return c;
}

std::string StoreUnreadable(const Current& c)
{
    const std::string shown = EscapedText(c.file.string());
    return shown + ": the stored entries could not be read (" + ReasonAboutIt(shown, c.store.error) + "); nothing written";
}

void Fail(UpdateResult& r, std::string line)
{
    r.ok = false;
    r.line = std::move(line);
}

} // namespace

// Returns either the drawings to add or the problems found, not both. It writes nothing, so
// FinishUpdate can run it as often as it needs.
DownloadCheck CheckDownload(const History& current, std::string_view body, std::string_view content_type,
                            std::optional<CivilDate> from, const std::vector<StoredLine>& store)
{
    DownloadCheck check;
    const Game& game = current.game();
    if (LooksLikeWebPage(body, content_type)) {
        check.problems.push_back("the source sent a web page, not a file of results (an error page or a notice in place of the file)");
        return check;
    }
    HistoryReadOptions options;
    options.history = &current;
    // A date before the game's first drawing is raised to that first drawing. The option is
    // therefore set from here on, which the dereferences below count on.
    options.from = std::max(game.first_draw, from.value_or(game.first_draw));
    const std::vector<HistoryLine> lines = ParseHistoryText(body, options);

    // With 13 problems the first 10 are listed and the other 3 only counted, ending in "... and 3
    // more".
    int listed = 0, unlisted = 0;
    auto problem = [&](std::string text) {
        if (listed < ListedProblems) {
            check.problems.push_back(std::move(text));
            ++listed;
        } else {
            ++unlisted;
        }
    };
    ImportPlan plan = PlanImport(current, lines, store);
    for (const auto& p : plan.problems)
        problem("line " + std::to_string(p.line) + ": " + p.reason);

    // Maps a drawing's index to its line in the file. emplace keeps the first line if an index
    // comes twice. The pointers point into lines, which must stay unchanged while the map is in
    // use.
    std::map<int, const HistoryLine*> by_index;
    for (const auto& line : lines)
        if (line.kind == HistoryLine::Kind::Drawing)
            by_index.emplace(line.draw.index, &line);
    // A change that is not an addition means the file has other numbers for a drawing already
    // held. That is reported as a problem and not taken over.
    for (const auto& change : plan.changes) {
        if (change.added) {
            check.added.push_back(change.draw);
            continue;
        }
        problem(FormatIsoDate(change.draw.date) + ": the history has '" + DrawingText(change.draw.date, change.old, game)
                + "', the source's line " + std::to_string(change.line) + " has '" + QuotedText(by_index[change.draw.index]->text)
                + "'");
    }
    // Every drawing the history holds within the file's range must be in it: a file cut short at
    // a line's end, or one that lost lines, must not look complete.
    if (!by_index.empty()) {
        // Only the stretch both sides cover is compared. If the file ends at drawing 120 and the
        // history at 118, indexes up to 118 are checked and the rest are additions; if the file
        // ends at 115, drawings 116 to 118 are not reported as missing.
        const int last = std::min(by_index.rbegin()->first, current.LatestDraw());
        for (int k = 0; k <= last; ++k) {
            if (current.DateOf(k) < *options.from || by_index.contains(k))
                continue;
            problem(FormatIsoDate(current.DateOf(k)) + ": the history has '" + DrawingText(current.DateOf(k), current.Archive()[k], game)
                    + "', the source has no drawing of that day");
        }
    }
    check.agreeing = plan.unchanged;
    // Goes straight into the list, since problem() would only count it once the limit is reached.
    if (unlisted > 0)
        check.problems.push_back("... and " + std::to_string(unlisted) + " more");
    // Without this a file with no drawings would have nothing to add and nothing to contradict,
    // and would pass as up to date. It is asked only when nothing else went wrong, so it does not
    // pile onto a more exact message.
    if (check.ok() && by_index.empty())
        check.problems.push_back("the source holds no drawing of " + game.name + " as played since " + FormatIsoDate(*options.from)
                                 + " (is it the file of another game?)");
    // Additions gathered before a problem turned up are dropped, so a caller cannot import part of
    // a rejected file.
    if (!check.ok())
        check.added.clear();
    return check;
}

// Takes the first and last elements as the ends of the range, so the drawings must come in order
// of date.
std::string NewDrawingsText(const std::vector<ParsedDraw>& added)
{
    if (added.empty())
        return "no new drawings";
    if (added.size() == 1)
        return "1 new drawing, " + FormatIsoDate(added.front().date);
    return std::to_string(added.size()) + " new drawings, " + FormatIsoDate(added.front().date) + " to "
        + FormatIsoDate(added.back().date);
}

// An empty history has no latest drawing whose date could be shown, hence the separate text.
std::string UpToDateText(const History& history)
{
    if (history.DrawCount() == 0)
        return "up to date (no drawings yet)";
    return "up to date (last " + FormatIsoDate(history.DateOf(history.LatestDraw())) + ")";
}

// Does everything that comes before the transfer and leaves either an error or a filled request.
// The store is read here already, so an unreadable one is reported before anything is downloaded.
UpdateStart PrepareUpdate(const History& base, const std::filesystem::path& store_dir, const UpdateSettings& settings)
{
    UpdateStart start;
    if (settings.url.empty()) {
        start.error = "no source of results to update from";
        return start;
    }
    if (auto why = RefusedAddress(settings.url); !why.empty()) {
        start.error = "'" + QuotedText(settings.url) + "': " + why;
        return start;
    }
    if (store_dir.empty()) {
        start.error = "no directory for the stored entries (neither XDG_DATA_HOME nor HOME is set)";
        return start;
    }
    Current c = ReadCurrent(base, store_dir);
    if (!c.store.error.empty()) {
        start.error = StoreUnreadable(c);
        return start;
    }
    DownloadRequest& r = start.request;
    r.url = settings.url;
    r.ca_file = settings.ca_file;
    r.connect_timeout = settings.connect_timeout;
    r.total_timeout = settings.total_timeout;
    r.max_bytes = MaxStoreFileBytes;
    // A file taken from a date on proves nothing about the earlier drawings: no shortcut then.
    if (!settings.from) {
        // The fingerprint ties the validators to the contents of the store. This matters because a
        // 304 brings no file, and FinishUpdate then compares nothing.
        SourceValidator v = ReadSourceValidator(store_dir, settings.url, StoreFingerprint(c.store.exists, c.store.bytes));
        r.if_none_match = v.etag;
        r.if_modified_since = v.last_modified;
    }
    return start;
}

// Reads the store itself instead of taking over what PrepareUpdate saw, as the transfer in between
// may have taken long. Each early return leaves the store as it was.
UpdateResult FinishUpdate(const History& base, const std::filesystem::path& store_dir, const UpdateSettings& settings,
                          const DownloadResult& download)
{
    UpdateResult r;
    if (download.status == DownloadResult::Status::Cancelled) {
        Fail(r, "cancelled; nothing written");
        return r;
    }
    if (download.status == DownloadResult::Status::Failed) {
        Fail(r, download.error + "; nothing written");
        return r;
    }
    Current c = ReadCurrent(base, store_dir);
    if (!c.store.error.empty()) {
        Fail(r, StoreUnreadable(c));
        return r;
    }
    // Validators are kept only after a comparison with the whole file. A run limited by a date has
    // not compared the earlier drawings, and a dry run must write nothing. The caller passes the
    // store as it now stands on disk, since its fingerprint is saved along with them.
    auto remember = [&](const StoreFile& store) {
        if (settings.from || settings.dry_run)
            return;
        WriteSourceValidator(store_dir, {settings.url, download.etag, download.last_modified,
                                         StoreFingerprint(store.exists, store.bytes)});
    };
    if (download.status == DownloadResult::Status::NotModified) {
        r.ok = true;
        r.line = UpToDateText(c.history);
        return r;
    }
    // This first check takes no lock, so a file that disagrees, brings nothing new or belongs to a
    // dry run is dealt with without holding up other writers.
    DownloadCheck check = CheckDownload(c.history, download.body, download.content_type, settings.from, c.store.lines);
    if (!check.ok()) {
        r.details = check.problems;
        Fail(r, "the source's file does not agree with the history; nothing written");
        // Sets a conflict between source and history apart from a failed download or an unreadable
        // store.
        r.disagrees = true;
        return r;
    }
    if (check.added.empty()) {
        r.ok = true;
        r.line = UpToDateText(c.history);
        remember(c.store);
        return r;
    }
    if (settings.dry_run) {
        r.ok = true;
        r.added = check.added;
        r.line = "would import " + NewDrawingsText(check.added) + "; nothing written (--dry-run)";
        return r;
    }

    // One writer at a time: the store is read again under the lock, in case another writer came
    // in since, and checked once more against what it holds now.
    StoreLock lock(store_dir, settings.lock_wait);
    // Once held, the lock stays until the function returns, so it covers the second reading, the
    // write and the saving of the validators.
    if (!lock.held()) {
        Fail(r, lock.error() + "; nothing written"); // it names the store's folder
        return r;
    }
    // Replaces the earlier reading completely; the check and WriteImport below must both work from
    // the store as read under the lock.
    c = ReadCurrent(base, store_dir);
    if (!c.store.error.empty()) {
        Fail(r, StoreUnreadable(c));
        return r;
    }
    check = CheckDownload(c.history, download.body, download.content_type, settings.from, c.store.lines);
    if (!check.ok()) {
        r.details = check.problems;
        Fail(r, "the stored entries changed while the file was downloaded and no longer agree with it; nothing written");
        return r;
    }
    // Another writer may have stored the same drawings in the meantime, which leaves nothing to
    // write and counts as success.
    if (check.added.empty()) {
        r.ok = true;
        r.line = UpToDateText(c.history);
        remember(c.store);
        return r;
    }
    // CheckDownload hands back only the drawings, not its plan, so a plan of pure additions is
    // built from them. No change to an existing drawing can get into it.
    ImportPlan plan;
    for (const auto& draw : check.added) {
        ImportChange change;
        change.draw = draw;
        change.added = true;
        plan.changes.push_back(change);
    }
    ImportWrite written = WriteImport(c.file, c.store, plan);
    if (!written.ok) {
        const std::string shown = EscapedText(c.file.string());
        Fail(r, shown + ": " + ReasonAboutIt(shown, written.error) + "; nothing written");
        return r;
    }
    r.ok = true;
    r.written = true;
    r.added = check.added;
    r.backup = written.backup;
    r.line = NewDrawingsText(check.added);
    // Reads the file again because c.store still holds the bytes from before the write, whose
    // fingerprint would not fit the new contents.
    remember(ReadStoreBytes(c.file));
    return r;
}

// Runs the whole update in one blocking call. The download function is not called when the
// preparation fails. Both halves get the same base, directory and settings, which they need so
// that the answer is judged on the terms it was asked for.
UpdateResult RunUpdate(const History& base, const std::filesystem::path& store_dir, const UpdateSettings& settings,
                       const DownloadFn& download, const DownloadProgress& progress)
{
    UpdateStart start = PrepareUpdate(base, store_dir, settings);
    if (!start.error.empty()) {
        UpdateResult r;
        Fail(r, start.error);
        return r;
    }
    return FinishUpdate(base, store_dir, settings, download(start.request, progress));
}

} // namespace zemplor

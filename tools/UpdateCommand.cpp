#include "tools/UpdateCommand.h"

#include "history/DrawLineFormat.h"
#include "store/DataDir.h"
#include "store/GameCatalog.h"
#include "store/MessageText.h"
#include "tools/CommandOptions.h"
#include "tools/DataCommand.h"
#include "update/CurlDownload.h"
#include "update/GameSource.h"
#include "update/ResultsUpdate.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace zemplor {

namespace {

constexpr const char* UsageLine =
    "usage: zemplor-data [--data-dir DIR] [--game ID] update [--source URL] [--dry-run] [--from YYYY-MM-DD]"
    " [--ca-file FILE] [--timeout SECONDS]\n";

struct Arguments {
    std::optional<std::filesystem::path> data_dir;
    std::string game;
    std::string source;
    std::string ca_file;
    std::optional<CivilDate> from;
    bool dry_run = false;
    int timeout_seconds = 120;
};

// The options that take a value, as the data command's own.
bool TakesValue(const std::string& s)
{
    return s == "--data-dir" || s == "--game" || s == "--format" || s == "--date-format" || s == "--source" || s == "--from"
        || s == "--ca-file" || s == "--timeout";
}

std::string Parse(const std::vector<std::string>& args, Arguments& a)
{
    bool command_seen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        OptionWord word;
        if (auto why = ReadOptionWord(args, i, TakesValue, word); !why.empty())
            return why;
        const auto& [s, value, has_value] = word;
        if (s == "--data-dir") {
            if (auto why = DataDirProblem(value); !why.empty())
                return why;
            a.data_dir = value;
        } else if (s == "--game") {
            if (value.empty())
                return "--game needs a game's id";
            a.game = value;
        } else if (s == "--source") {
            if (value.empty())
                return "--source needs an address";
            a.source = value;
        } else if (s == "--ca-file") {
            if (value.empty())
                return "--ca-file needs a file";
            a.ca_file = value;
        } else if (s == "--from") {
            a.from = ReadIsoDate(value);
            if (!a.from)
                return "--from takes a date as YYYY-MM-DD, not '" + QuotedText(value) + "'";
        } else if (s == "--timeout") {
            int n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc {} || p != value.data() + value.size() || n < 1 || n > 3600)
                return "--timeout takes a number of seconds from 1 to 3600, not '" + QuotedText(value) + "'";
            a.timeout_seconds = n;
        } else if (s == "--format" || s == "--date-format") {
            return s + " belongs to " + (s == "--format" ? "export" : "check and import");
        } else if (s == "--dry-run" && !has_value) {
            a.dry_run = true;
        } else if (s == "update" && !command_seen) {
            command_seen = true;
        } else if (s.starts_with("-")) {
            return "unknown option '" + QuotedText(args[i]) + "' for update";
        } else {
            return "update takes no FILE ('" + QuotedText(s) + "'); --source names another address";
        }
    }
    return {};
}

// A bar on standard error while the download runs, when that is a terminal someone watches.
class ProgressBar {
public:
    explicit ProgressBar(std::ostream& err) : m_err(err) {}
    ~ProgressBar()
    {
        if (m_drawn)
            m_err << "\r\033[K" << std::flush;
    }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool operator()(std::int64_t received, std::int64_t total)
    {
        if (received == m_received && total == m_total)
            return true;
        m_received = received;
        m_total = total;
        constexpr int width = 30;
        std::string bar = "\rdownloading [";
        if (total > 0) {
            const int filled = int(std::min<std::int64_t>(width, received * width / total));
            bar += std::string(std::size_t(filled), '#') + std::string(std::size_t(width - filled), ' ');
        } else {
            bar += std::string(width, '.');
        }
        bar += "] " + std::to_string(received / 1024) + " KB";
        if (total > 0)
            bar += " of " + std::to_string(total / 1024) + " KB";
        m_err << bar << "\033[K" << std::flush;
        m_drawn = true;
        return true;
    }

private:
    std::ostream& m_err;
    std::int64_t m_received = -1;
    std::int64_t m_total = -1;
    bool m_drawn = false;
};

} // namespace

bool IsUpdateCommand(const std::vector<std::string>& args)
{
    bool update = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "-h" || s == "--help" || s == "--version" || s == "--")
            return false;
        if (TakesValue(s)) {
            ++i;
            continue;
        }
        if (s.starts_with("-"))
            continue;
        if (!update && s != "update")
            return false; // another command; update as a later word is a file's name
        update = true;
    }
    return update;
}

int RunUpdateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Arguments a;
    if (auto why = Parse(args, a); !why.empty())
        return WrongUsage(why, UsageLine, err);
    const std::string id = a.game.empty() ? std::string(DefaultGameId) : a.game;
    const CatalogGame* game = FindGame(id);
    if (!game) {
        TellNoGame(id, err);
        TellGamesLeftOut(err);
        return ExitUsage;
    }
    UpdateSettings settings;
    settings.url = a.source.empty() ? SourceOf(*game) : a.source;
    if (settings.url.empty()) {
        Tell(err) << "the game " << id << " has no source of results to update from; give one with --source URL"
                  << (game->builtin ? "" : ", or name it in its definition as \"source\": \"https://...\"") << '\n';
        return ExitRefused;
    }
    settings.ca_file = a.ca_file;
    if (settings.ca_file.empty())
        if (const char* env = std::getenv("ZEMPLOR_CA_FILE"); env && *env)
            settings.ca_file = env;
    settings.from = a.from;
    settings.dry_run = a.dry_run;
    settings.total_timeout = std::chrono::seconds(a.timeout_seconds);
    settings.connect_timeout = std::min(settings.connect_timeout, settings.total_timeout);

    const History base = GameHistory(*game);
    const std::filesystem::path store_dir = GameStoreDir(a.data_dir ? *a.data_dir : DefaultDataDir(), base.game());
    if (store_dir.empty()) {
        Tell(err) << "no directory for the stored entries (neither XDG_DATA_HOME nor HOME is set); give one with --data-dir\n";
        return ExitRefused;
    }

    UpdateResult result;
    {
        const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
        ProgressBar bar(err);
        DownloadProgress progress;
        if (terminal)
            progress = [&bar](std::int64_t received, std::int64_t total) { return bar(received, total); };
        result = RunUpdate(base, store_dir, settings, CurlDownload, progress);
    }
    for (const auto& line : result.details)
        Tell(err, settings.url) << line << '\n';
    if (!result.ok) {
        Tell(err, id) << result.line;
        if (result.disagrees && !a.from)
            err << " (--from DATE takes only its drawings from a date on)";
        err << '\n';
        return ExitRefused;
    }
    if (!result.backup.empty())
        Tell(err) << "the previous stored entries are kept as " << EscapedText(result.backup.string()) << '\n';
    out << result.line << '\n';
    return ExitOk;
}

} // namespace zemplor

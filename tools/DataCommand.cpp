/*
 * Runs the zemplor-data command line. RunDataCommand first hands the tickets, chance, figures and
 * update commands to their own runners; what remains is parsed into an Arguments and goes to Run,
 * which picks the game's base history and store directory and calls Export, Check or Import. These
 * three lay the stored entries over the base history through LoadCurrent, and Check and Import
 * judge a file with the same ReadInput and PlanImport, so their verdicts agree. Import reads its
 * input first, then takes the store's lock, and only then loads the store it will rewrite. Results
 * go to out, messages to err.
 */
#include "tools/DataCommand.h"

#include "Version.h"
#include "history/TextCase.h"
#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/ExportFile.h"
#include "store/GameCatalog.h"
#include "store/HistoryExport.h"
#include "store/HistoryImport.h"
#include "store/ImportPlan.h"
#include "store/MessageText.h"
#include "store/StoreLock.h"
#include "tools/TicketsCommand.h"
#include "tools/ChanceCommand.h"
#include "tools/CommandOptions.h"
#include "tools/FiguresCommand.h"
#include "tools/UpdateCommand.h"

#include <cctype>
#include <cerrno>
#include <istream>
#include <optional>
#include <ostream>

namespace zemplor {

namespace {

// The short form goes to standard error along with a usage error; the full text below is printed
// for --help only.
constexpr const char* UsageLine =
    "usage: zemplor-data [--data-dir DIR] [--game ID] export [--format csv|txt] [FILE] | check [--date-format F] FILE"
    " | import [--dry-run] [--date-format F] FILE\n";

constexpr const char* Usage =
    "usage: zemplor-data [--data-dir DIR] [--game ID] export [--format csv|txt] [FILE]\n"
    "       zemplor-data [--data-dir DIR] [--game ID] check [--date-format MM/DD/YYYY|DD/MM/YYYY] FILE\n"
    "       zemplor-data [--data-dir DIR] [--game ID] import [--dry-run] [--date-format MM/DD/YYYY|DD/MM/YYYY] FILE\n"
    "       zemplor-data [--data-dir DIR] [--game ID] tickets FILE|- [--from DATE] [--to DATE] [--format text|csv|json]\n"
    "       zemplor-data [--data-dir DIR] [--game ID] figures SCREEN [options]   (figures --help tells them)\n"
    "       zemplor-data [--data-dir DIR] [--game ID] chance [--kind regular|bonus] [--period 2y|1y|6m|3m|6w|all]\n"
    "                    [--format text|csv|json]\n"
    "       zemplor-data [--data-dir DIR] --game ID update [--source URL] [--dry-run] [--from YYYY-MM-DD]\n"
    "                    [--ca-file FILE] [--timeout SECONDS]\n"
    "       zemplor-data --help | --version\n"
    "\n"
    "  export   writes the draw history as the program sees it (built-in drawings and stored\n"
    "           entries), oldest first, to FILE or to standard output; csv by default\n"
    "  check    tells, line by line, what import would refuse in a history file, and what it\n"
    "           would import; writes nothing\n"
    "  import   stores the drawings of a history file that differ from the current ones or\n"
    "           follow the latest one; --dry-run only shows what would change\n"
    "  chance   tests whether the numbers of a kind and period are more than a fair drawing gives\n"
    "           by luck, and scores the program's ways of picking against chance\n"
    "  tickets  checks every ticket of FILE (one a line) against the drawings from --from to --to\n"
    "           (YYYY-MM-DD or YYYY-MM): hits per prize tier, spent, won and expected\n"
    "  update   downloads the game's published results and adds the drawings after the latest\n"
    "           one, only when every drawing the history holds agrees with them\n"
    "  --source URL       the address to update from (default: the game's own source)\n"
    "  --from DATE        update takes only the source's drawings from this date on\n"
    "  --ca-file FILE     trust this CA certificate file (also ZEMPLOR_CA_FILE) instead of the system's\n"
    "  --timeout SECONDS  the longest the download may take (default 120)\n"
    "  FILE     - is standard input (check, import) or standard output (export)\n"
    "  --data-dir DIR     the directory of the stored entries (default: the program's own)\n"
    "  --game ID          the game whose history and entries to work on (default: powerball-1992;\n"
    "                     zemplor --list-games lists them); its numbers and draw days check every line\n"
    "  --date-format F    how dates written with slashes read: month first (MM/DD/YYYY) or day\n"
    "                     first (DD/MM/YYYY); by default the file's own dates decide\n"
    "\n"
    "Results go to standard output, messages to standard error. Exit status: 0 done, 1 refused\n"
    "or failed, 2 wrong usage.\n";

// Takes the place of the file name in messages, so a refused line of piped input reads "(standard
// input):12: reason".
constexpr const char* StandardInput = "(standard input)";

// Holds what ParseArguments found, before any look at the disk. Members that are optional or have
// a flag beside them keep "not given" apart from a default, which the checks at the end of the
// parsing need.
struct Arguments {
    std::string command;
    std::vector<std::string> files;
    std::optional<std::filesystem::path> data_dir;
    std::string game; // empty: the default game
    std::string format = "csv";
    // The format has a default, so its text alone cannot tell whether --format was on the command
    // line. This flag lets check and import refuse the option even when its value is csv.
    bool format_given = false;
    bool dry_run = false;
    // Unset means that ReadInput leaves the reader's own choice of date order in place.
    std::optional<SlashDates> date_format;
    bool help = false;
    bool version = false;
};

// Empty on success, else what is wrong with the command line.
std::string ParseArguments(const std::vector<std::string>& args, Arguments& a)
{
    // After "--" each argument is a plain word, so a file whose name starts with a dash can be
    // given: "export -- -old.csv" has the file "-old.csv".
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        auto value = [&](const std::string& name, std::string& into) { return OptionValue(args, i, name, into); };
        // A lone "-" is no option: it stands for standard input or output and falls through to the
        // file names.
        if (!options_done && s.starts_with("-") && s != "-") {
            if (s == "--") {
                options_done = true;
            } else if (s == "-h" || s == "--help") {
                a.help = true;
            } else if (s == "--version") {
                a.version = true;
            } else if (s == "--dry-run") {
                a.dry_run = true;
            } else if (std::string problem; TakeDataDirOrGame(args, i, a.data_dir, a.game, problem)) {
                // The option was one of the two shared ones, so no later branch may see it; a
                // problem text says that its value was no good and ends the parsing.
                if (!problem.empty())
                    return problem;
            } else if (s == "--format" || s.starts_with("--format=")) {
                if (auto why = value("--format", a.format); !why.empty())
                    return why;
                a.format_given = true;
                // The value is judged at once, before it is known whether the command takes the
                // option: "check --format pdf f" complains of pdf, not of the option's place.
                if (a.format != "csv" && a.format != "txt")
                    return "--format takes csv or txt, not '" + QuotedText(a.format) + "'";
            } else if (s == "--date-format" || s.starts_with("--date-format=")) {
                std::string form;
                if (auto why = value("--date-format", form); !why.empty())
                    return why;
                // Letter case does not matter, so mm/dd/yyyy is taken as well.
                if (SameLettersAnyCase(form, "MM/DD/YYYY"))
                    a.date_format = SlashDates::MonthFirst;
                else if (SameLettersAnyCase(form, "DD/MM/YYYY"))
                    a.date_format = SlashDates::DayFirst;
                else
                    return "--date-format takes MM/DD/YYYY or DD/MM/YYYY, not '" + QuotedText(form) + "'";
            } else {
                return "unknown option '" + QuotedText(s) + "'";
            }
            continue;
        }
        // The first plain word is the command and later ones are files, wherever options stand
        // between them: "--dry-run import a.csv" and "import a.csv --dry-run" mean the same.
        if (a.command.empty())
            a.command = s;
        else
            a.files.push_back(s);
    }
    // Help and version need no command and excuse a misplaced option, so they leave before the
    // checks below. An unknown option or a bad value has already ended the loop with its own
    // message.
    if (a.help || a.version)
        return {};
    if (a.command.empty())
        return "no command given";
    if (a.command != "export" && a.command != "check" && a.command != "import")
        return "unknown command '" + QuotedText(a.command) + "'";
    // The checks of which option belongs to which command wait until the whole line is read, since
    // an option may come before the command's name.
    if (a.format_given && a.command != "export")
        return "--format belongs to export";
    if (a.dry_run && a.command != "import")
        return "--dry-run belongs to import";
    if (a.date_format && a.command == "export")
        return "--date-format belongs to check and import";
    if (a.command == "export" && a.files.size() > 1)
        return "export takes at most one FILE";
    // Check and import need exactly one file. ReadInput reads files[0] without testing for it and
    // relies on this check.
    if (a.command != "export" && a.files.size() != 1)
        return a.command + " takes one FILE";
    // The count was checked just above, so files[0] exists here.
    if (a.command != "export" && a.files[0].empty())
        return a.command + " needs a FILE, not an empty name";
    return {};
}

// The numbers of a drawing as a line gives them: the regular ones, then the bonus ones.
std::string RecordText(const DrawRecord& r, const Game& game)
{
    // Formats a whole draw line with an empty date and cuts off all up to the first space, so the
    // numbers look just as they do in a draw line. This needs a date text without spaces in it;
    // "DATE NUMBERS" becomes "NUMBERS".
    std::string out = FormatDrawLine(CivilDate {}, r, game);
    return out.substr(out.find(' ') + 1);
}

std::string Shown(const std::filesystem::path& p) { return EscapedText(p.string()); }

// A reason given after the name of `file` names it once more as "it".
std::string AboutIt(const std::filesystem::path& file, std::string reason)
{
    return ReasonAboutIt(Shown(file), std::move(reason));
}

// The history as the program starts with it, and the store it was read from.
struct Current {
    std::filesystem::path file; // empty: no store
    StoreFile store;
    History history;
    std::vector<StoredLine> lines; // the store's lines, refusals marked
};

// `base`: the game's history as it comes, before its stored entries.
Current LoadCurrent(const std::filesystem::path& data_dir, const History& base)
{
    Current c;
    // Starting from the base means that a caller without a data directory, or with a store that
    // cannot be read, still holds the game's own drawings.
    c.history = base;
    if (data_dir.empty())
        return c;
    c.file = StoreFilePath(data_dir);
    c.store = ReadStoreFile(c.file, c.history);
    // On an error the lines stay empty and the history stays the base. What that means is left to
    // the caller: Export goes on with a warning, while Check and Import refuse.
    if (c.store.error.empty()) {
        // The lines are copied because applying them marks the refused ones. The copy goes to
        // PlanImport, and the store as it was read goes to the rewrite.
        c.lines = c.store.lines;
        ApplyStoredLines(c.history, c.lines);
    }
    return c;
}

// Tells of stored entries the program does not use, as it would at start.
void WarnAboutStore(const Current& c, std::ostream& err)
{
    TellStoreLeftOut(c.file, c.store, c.lines, "only the built-in drawings are used", err);
}

// Whether two names are one file: the same path once links are followed, or one file by two names.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    // Compares the files themselves, so links are seen through. It needs files that exist; for a
    // target not yet written it gives false with an error code, and the comparison of paths below
    // decides.
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    // The weak form resolves the part of the path that exists and keeps the rest, so an export
    // target that is still to be created can be compared too.
    auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
    auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
    return !ec && ca == cb;
}

int Export(const Arguments& a, const History& base, const std::filesystem::path& data_root, const std::filesystem::path& data_dir,
           std::ostream& out, std::ostream& err)
{
    const bool to_output = a.files.empty() || a.files[0] == "-";
    // The store itself gets a message of its own before the wider test of the whole folder. Both
    // tests come before anything is loaded or written.
    if (!to_output && !data_dir.empty() && SameFile(a.files[0], StoreFilePath(data_dir))) {
        Tell(err, Shown(a.files[0])) << "this is the store of entries itself; nothing written (export to another file)\n";
        return ExitRefused;
    }
    // Every game's store, its backups and whatever else is kept beside them are written under
    // the store's lock only, never by an export.
    if (!to_output && IsInDataFolder(a.files[0], data_root)) {
        Tell(err, Shown(a.files[0])) << "this file is kept in the folder of the stored entries; nothing written (export to a file outside it)\n";
        return ExitRefused;
    }
    Current c = LoadCurrent(data_dir, base);
    // Trouble with the store does not stop an export: after the warning the history is written
    // from what could be used, and the exit status can still be 0.
    WarnAboutStore(c, err);
    // The whole text is built before the output is touched. ParseArguments lets only csv and txt
    // through, so whatever is not txt is csv.
    std::string text = ExportHistory(c.history, a.format == "txt" ? ExportFormat::Text : ExportFormat::Csv);
    if (to_output) {
        // Cleared first, so that a value found after a failed write does not stem from some
        // earlier call.
        errno = 0;
        out << text;
        // Buffered text may fail only when it is really written out, for example on a full disk.
        // Flushing here brings that to light while the exit status can still tell it.
        out.flush();
        if (!out) {
            TellOutputFailed(errno, err);
            return ExitRefused;
        }
        return ExitOk;
    }
    WriteResult written = WriteExportFile(a.files[0], text);
    if (!written.ok) {
        Tell(err, Shown(a.files[0])) << AboutIt(a.files[0], written.error) << '\n';
        return ExitRefused;
    }
    return ExitOk;
}

// Reads a history file for `history` (its game's numbers and days), or standard input for "-";
// false (after telling why) when it cannot be read.
bool ReadInput(const Arguments& a, const History& history, std::istream& in, std::string& name, HistoryFile& file,
               std::ostream& err)
{
    HistoryReadOptions options;
    // The options keep a pointer, not a copy, so the history must outlive the read. Check passes
    // the history with its stored entries, Import the base.
    options.history = &history;
    if (a.date_format)
        options.slash_dates = *a.date_format;
    // The name is set in both branches before the error is looked at, as the message below and the
    // caller's later messages use it.
    if (a.files[0] == "-") {
        name = StandardInput;
        file = ReadHistoryStream(in, options);
    } else {
        name = Shown(a.files[0]);
        file = ReadHistoryFile(a.files[0], options);
    }
    // This error is about the input as a whole. Single refused lines do not make the result false;
    // they stay in the file's lines for PlanImport to report.
    if (!file.error.empty()) {
        Tell(err, name) << file.error << '\n';
        return false;
    }
    return true;
}

std::string Counts(const ImportPlan& plan)
{
    // Check and Import share this wording, so a check and the import after it can be compared: "3
    // new, 1 changed, 40 unchanged".
    return std::to_string(plan.Added()) + " new, " + std::to_string(plan.Changed()) + " changed, "
        + std::to_string(plan.unchanged) + " unchanged";
}

void ReportProblems(const std::string& name, const ImportPlan& plan, std::ostream& err)
{
    // One message a problem, in the form "draws.csv:12: reason", with the line number counted in
    // the input file.
    for (const auto& p : plan.problems)
        Tell(err) << name << ':' << p.line << ": " << p.reason << '\n';
}

// Import's verdict, without writing.
int Check(const Arguments& a, const History& base, const std::filesystem::path& data_dir, std::istream& in, std::ostream& out,
          std::ostream& err)
{
    // The store is loaded without its lock, since nothing is written. The verdict holds for the
    // store as it is at this moment.
    Current c = LoadCurrent(data_dir, base);
    std::string name;
    HistoryFile file;
    if (!ReadInput(a, c.history, in, name, file, err))
        return ExitRefused;
    WarnAboutStore(c, err);
    // Import refuses when the store cannot be read, so check must say the same even if each line
    // of the file is good. The file was read before this, so its own error is told first.
    if (!c.store.error.empty()) {
        Tell(err, name) << "import would refuse it: the stored entries cannot be read\n";
        return ExitRefused;
    }
    ImportPlan plan = PlanImport(c.history, file.lines, c.lines);
    if (!plan.ok()) {
        ReportProblems(name, plan, err);
        const int refused = int(plan.problems.size());
        // Starts from the file's drawing lines and takes away those that PlanImport refused though
        // they read well. With Drawings() at 10 and three problems, one of them on a drawing line,
        // this prints 3 lines refused, 9 good.
        int good = file.Drawings();
        for (const auto& p : plan.problems)
            for (const auto& line : file.lines)
                if (line.number == p.line && line.kind == HistoryLine::Kind::Drawing)
                    --good; // a good line refused for a gap
        out << name << ": " << refused << (refused == 1 ? " line" : " lines") << " refused, " << good << " good\n";
        return ExitRefused;
    }
    // A file can have no problem and still hold no drawing, for instance an empty one. Import
    // refuses it too, so this is no success.
    if (plan.drawings == 0) {
        Tell(err, name) << "no drawings in the file\n";
        return ExitRefused;
    }
    // The changes hold added and changed drawings alike; unchanged ones are counted in the plan
    // but are not among them.
    const int changes = int(plan.changes.size());
    out << name << ": " << plan.drawings << (plan.drawings == 1 ? " drawing" : " drawings") << ", every line good; would import "
        << changes << (changes == 1 ? " drawing" : " drawings") << " (" << Counts(plan) << ")\n";
    return ExitOk;
}

int Import(const Arguments& a, const History& base, const std::filesystem::path& data_dir, std::istream& in, std::ostream& out,
           std::ostream& err)
{
    // Import alone needs a place to write. Export and Check carry on with the base history when
    // there is no directory.
    if (data_dir.empty()) {
        Tell(err) << "no directory for the stored entries (neither XDG_DATA_HOME nor HOME is set); "
                     "give one with --data-dir\n";
        return ExitRefused;
    }
    // Read before the store's lock is taken: standard input may be slow to come.
    std::string name;
    HistoryFile file;
    // The base serves here because the store is not loaded yet, and the reader needs from it only
    // the game's numbers and draw days.
    if (!ReadInput(a, base, in, name, file, err))
        return ExitRefused;

    // One writer at a time: the store is read, merged and written under its lock (a dry run
    // writes nothing and needs none).
    std::optional<StoreLock> lock;
    // The lock is taken only when a write may follow: not for a dry run, nor for a file with
    // refused lines or without drawings.
    if (!a.dry_run && file.Refused() == 0 && file.Drawings() > 0) {
        // The lock object lives until Import returns, whichever way that is, so planning and
        // writing both fall under it.
        lock.emplace(data_dir);
        if (!lock->held()) {
            // The lock's error names the store's folder itself.
            Tell(err) << lock->error() << "; nothing imported\n";
            return ExitRefused;
        }
    }
    // Loading the store before the lock was held would let another import write in between, and
    // the rewrite below would then work from outdated entries.
    Current c = LoadCurrent(data_dir, base);
    // Going on would rewrite the store from entries that were never read and so lose them; the
    // import stops instead.
    if (!c.store.error.empty()) {
        Tell(err, Shown(c.file)) << "the stored entries could not be read (" << AboutIt(c.file, c.store.error)
                                 << "); nothing imported, the file is kept as it is\n";
        return ExitRefused;
    }
    WarnAboutStore(c, err);
    ImportPlan plan = PlanImport(c.history, file.lines, c.lines);
    // An import is all or nothing: one refused line keeps every other drawing of the file out as
    // well.
    if (!plan.ok()) {
        ReportProblems(name, plan, err);
        Tell(err, name) << "nothing imported\n";
        return ExitRefused;
    }
    if (plan.drawings == 0) {
        Tell(err, name) << "no drawings in the file; nothing imported\n";
        return ExitRefused;
    }
    for (const auto& change : plan.changes) {
        out << (change.added ? "add " : "change ") << FormatIsoDate(change.draw.date) << " (line " << change.line << "): ";
        if (!change.added)
            out << RecordText(change.old, c.history.game()) << " -> ";
        out << RecordText(change.draw.record, c.history.game()) << '\n';
    }
    // With nothing to change the store is not rewritten at all, and the result counts as success.
    if (plan.changes.empty()) {
        out << name << ": every drawing equals the current one (" << plan.unchanged << "); nothing to import\n";
        return ExitOk;
    }
    // Lines of the store the rewrite changes besides the import's own are told before it is made.
    if (const std::string rewrite = RewriteText(RewrittenLines(c.store)); !rewrite.empty())
        out << Shown(c.file) << ": " << (a.dry_run ? "importing would rewrite " : "rewritten: ") << rewrite
            << " (the previous file is kept)\n";
    // A dry run leaves only here, after the same reading, planning and listing as a real import,
    // so it differs by the write alone.
    if (a.dry_run) {
        out << name << ": would import " << Counts(plan) << " into " << Shown(c.file) << "; nothing written (--dry-run)\n";
        return ExitOk;
    }
    ImportWrite written = WriteImport(c.file, c.store, plan, {}, c.history.game());
    if (!written.ok) {
        Tell(err, Shown(c.file)) << AboutIt(c.file, written.error) << "; nothing imported\n";
        return ExitRefused;
    }
    out << name << ": imported " << Counts(plan) << " into " << Shown(c.file);
    // The backup's name is empty when no previous file was kept, and then nothing is said of one.
    if (!written.backup.empty())
        out << " (the previous file is kept as " << Shown(written.backup) << ")";
    out << '\n';
    return ExitOk;
}

int Run(const Arguments& a, std::istream& in, std::ostream& out, std::ostream& err)
{
    // Help and version are answered before the game is looked up, so they work even with an
    // unknown --game.
    if (a.help) {
        out << Usage;
        return ExitOk;
    }
    if (a.version) {
        out << "zemplor-data " ZEMPLOR_VERSION "\n";
        return ExitOk;
    }
    // The game: its own history, and its own store inside the data directory.
    History base;
    // Without --game the History as constructed is the base, which is the default game.
    if (!a.game.empty()) {
        const CatalogGame* game = FindGame(a.game);
        if (!game) {
            TellGamesLeftOut(err);
            TellNoGame(a.game, err);
            err << UsageLine;
            return ExitUsage;
        }
        base = GameHistory(*game);
    }
    // The root holds the stores of all games and data_dir is this game's own inside it. Export
    // needs both: one to keep its target out of the whole folder, the other to find the store.
    const std::filesystem::path data_root = a.data_dir ? *a.data_dir : DefaultDataDir();
    const std::filesystem::path data_dir = GameStoreDir(data_root, base.game());
    if (a.command == "export")
        return Export(a, base, data_root, data_dir, out, err);
    if (a.command == "check")
        return Check(a, base, data_dir, in, out, err);
    // ParseArguments lets no fourth command through, so what is left is import.
    return Import(a, base, data_dir, in, out, err);
}

} // namespace

int RunDataCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    // These tests must come before ParseArguments, which knows only export, check and import and
    // would call the other commands unknown. Each runner gets the whole argument list, --data-dir
    // and --game included, and parses it itself.
    if (IsTicketsCommand(args))
        return RunTicketsCommand(args, in, out, err);
    if (IsChanceCommand(args))
        return RunChanceCommand(args, out, err);
    if (IsFiguresCommand(args))
        return RunFiguresCommand(args, out, err);
    if (IsUpdateCommand(args))
        return RunUpdateCommand(args, out, err);
    Arguments a;
    if (auto why = ParseArguments(args, a); !why.empty())
        return WrongUsage(why, UsageLine, err);
    return Delivered(Run(a, in, out, err), out, err);
}

} // namespace zemplor

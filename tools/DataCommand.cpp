#include "tools/DataCommand.h"

#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/HistoryExport.h"
#include "store/HistoryImport.h"
#include "store/ImportPlan.h"

#include <optional>
#include <ostream>

namespace zemplor {

namespace {

constexpr const char* Usage =
    "usage: zemplor-data [--data-dir DIR] export [--format csv|txt] [FILE]\n"
    "       zemplor-data check FILE\n"
    "       zemplor-data [--data-dir DIR] import [--dry-run] FILE\n"
    "\n"
    "  export   writes the draw history as the program sees it (built-in drawings and stored\n"
    "           entries), oldest first, to FILE or to standard output; csv by default\n"
    "  check    reports every line of a history file that cannot be imported\n"
    "  import   stores the drawings of a history file that differ from the current ones or\n"
    "           follow the latest one; --dry-run only shows what would change\n"
    "  --data-dir DIR   the directory of the stored entries (default: the program's own)\n";

struct Arguments {
    std::string command;
    std::vector<std::string> files;
    std::optional<std::filesystem::path> data_dir;
    std::string format = "csv";
    bool format_given = false;
    bool dry_run = false;
    bool help = false;
};

// Empty on success, else what is wrong with the command line.
std::string ParseArguments(const std::vector<std::string>& args, Arguments& a)
{
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        auto value = [&](const std::string& name, std::string& into) -> std::string {
            if (s.size() > name.size() && s.compare(0, name.size() + 1, name + "=") == 0) {
                into = s.substr(name.size() + 1);
                return {};
            }
            if (i + 1 >= args.size())
                return name + " needs a value";
            into = args[++i];
            return {};
        };
        if (!options_done && s.starts_with("-") && s != "-") {
            if (s == "--") {
                options_done = true;
            } else if (s == "-h" || s == "--help") {
                a.help = true;
            } else if (s == "--dry-run") {
                a.dry_run = true;
            } else if (s == "--data-dir" || s.starts_with("--data-dir=")) {
                std::string dir;
                if (auto why = value("--data-dir", dir); !why.empty())
                    return why;
                if (dir.empty())
                    return "--data-dir needs a directory";
                a.data_dir = dir;
            } else if (s == "--format" || s.starts_with("--format=")) {
                if (auto why = value("--format", a.format); !why.empty())
                    return why;
                a.format_given = true;
                if (a.format != "csv" && a.format != "txt")
                    return "--format takes csv or txt, not '" + PrintableText(a.format) + "'";
            } else {
                return "unknown option '" + PrintableText(s) + "'";
            }
            continue;
        }
        if (a.command.empty())
            a.command = s;
        else
            a.files.push_back(s);
    }
    if (a.help)
        return {};
    if (a.command.empty())
        return "no command given";
    if (a.command != "export" && a.command != "check" && a.command != "import")
        return "unknown command '" + PrintableText(a.command) + "'";
    if (a.format_given && a.command != "export")
        return "--format belongs to export";
    if (a.dry_run && a.command != "import")
        return "--dry-run belongs to import";
    if (a.command == "export" && a.files.size() > 1)
        return "export takes at most one FILE";
    if (a.command != "export" && a.files.size() != 1)
        return a.command + " takes one FILE";
    return {};
}

std::string RecordText(const DrawRecord& r)
{
    std::string out;
    for (int p = 1; p <= NumbersPerDraw; ++p)
        out += (p > 1 ? " " : "") + std::to_string(r(p));
    return out;
}

// The history as the program starts with it, and the store it was read from.
struct Current {
    std::filesystem::path file; // empty: no store
    StoreFile store;
    History history;
    std::vector<StoredLine> lines; // the store's lines, refusals marked
};

Current LoadCurrent(const std::filesystem::path& data_dir)
{
    Current c;
    if (data_dir.empty())
        return c;
    c.file = StoreFilePath(data_dir);
    c.store = ReadStoreFile(c.file);
    if (c.store.error.empty()) {
        c.lines = c.store.lines;
        ApplyStoredLines(c.history, c.lines);
    }
    return c;
}

// Tells of stored entries the program does not use, as it would at start.
void WarnAboutStore(const Current& c, std::ostream& err)
{
    if (!c.store.error.empty()) {
        err << c.file.string() << ": the stored entries could not be read (" << c.store.error
            << "); only the built-in drawings are used\n";
        return;
    }
    for (const auto& line : c.lines)
        if (line.Refused())
            err << c.file.string() << ':' << line.number << ": stored entry not used: " << line.reason << '\n';
}

int Export(const Arguments& a, const std::filesystem::path& data_dir, std::ostream& out, std::ostream& err)
{
    Current c = LoadCurrent(data_dir);
    WarnAboutStore(c, err);
    std::string text = ExportHistory(c.history, a.format == "txt" ? ExportFormat::Text : ExportFormat::Csv);
    if (a.files.empty() || a.files[0] == "-") {
        out << text;
        out.flush();
        return out ? ExitOk : ExitRefused;
    }
    // Written whole or not at all, like the store.
    WriteResult written = WriteStoreFile(a.files[0], text);
    if (!written.ok) {
        err << a.files[0] << ": " << written.error << '\n';
        return ExitRefused;
    }
    return ExitOk;
}

// Reads a history file; false (after telling why) when it cannot be read or holds no drawing.
bool ReadFile(const std::string& name, HistoryFile& file, std::ostream& err)
{
    file = ReadHistoryFile(name);
    if (!file.error.empty()) {
        err << name << ": " << file.error << '\n';
        return false;
    }
    return true;
}

void ReportRefusals(const std::string& name, const HistoryFile& file, std::ostream& err)
{
    for (const auto& line : file.lines)
        if (line.kind == HistoryLine::Kind::Refused)
            err << name << ':' << line.number << ": " << PrintableText(line.reason, 200) << '\n';
}

int Check(const Arguments& a, std::ostream& out, std::ostream& err)
{
    const std::string& name = a.files[0];
    HistoryFile file;
    if (!ReadFile(name, file, err))
        return ExitRefused;
    ReportRefusals(name, file, err);
    int refused = file.Refused();
    int good = file.Drawings();
    if (refused > 0) {
        out << name << ": " << refused << (refused == 1 ? " line" : " lines") << " refused, " << good << " good\n";
        return ExitRefused;
    }
    if (good == 0) {
        err << name << ": no drawings in the file\n";
        return ExitRefused;
    }
    out << name << ": " << good << (good == 1 ? " drawing" : " drawings") << ", every line good\n";
    return ExitOk;
}

int Import(const Arguments& a, const std::filesystem::path& data_dir, std::ostream& out, std::ostream& err)
{
    const std::string& name = a.files[0];
    if (data_dir.empty()) {
        err << "zemplor-data: no directory for the stored entries (neither XDG_DATA_HOME nor HOME is set); "
               "give one with --data-dir\n";
        return ExitRefused;
    }
    HistoryFile file;
    if (!ReadFile(name, file, err))
        return ExitRefused;

    Current c = LoadCurrent(data_dir);
    if (!c.store.error.empty()) {
        err << c.file.string() << ": the stored entries could not be read (" << c.store.error
            << "); nothing imported, the file is kept as it is\n";
        return ExitRefused;
    }
    ImportPlan plan = PlanImport(c.history, file.lines);
    if (!plan.ok()) {
        for (const auto& p : plan.problems)
            err << name << ':' << p.line << ": " << PrintableText(p.reason, 200) << '\n';
        err << name << ": nothing imported\n";
        return ExitRefused;
    }
    if (plan.drawings == 0) {
        err << name << ": no drawings in the file; nothing imported\n";
        return ExitRefused;
    }
    for (const auto& change : plan.changes) {
        out << (change.added ? "add " : "change ") << FormatIsoDate(change.draw.date) << " (line " << change.line << "): ";
        if (!change.added)
            out << RecordText(change.old) << " -> ";
        out << RecordText(change.draw.record) << '\n';
    }
    const std::string counts = std::to_string(plan.Added()) + " new, " + std::to_string(plan.Changed()) + " changed, "
        + std::to_string(plan.unchanged) + " unchanged";
    if (plan.changes.empty()) {
        out << name << ": every drawing equals the current one (" << plan.unchanged << "); nothing to import\n";
        return ExitOk;
    }
    if (a.dry_run) {
        out << name << ": would import " << counts << " into " << c.file.string() << "; nothing written (--dry-run)\n";
        return ExitOk;
    }
    ImportWrite written = WriteImport(c.file, c.store, plan);
    if (!written.ok) {
        err << c.file.string() << ": " << written.error << "; nothing imported\n";
        return ExitRefused;
    }
    out << name << ": imported " << counts << " into " << c.file.string();
    if (!written.backup.empty())
        out << " (the previous file is kept as " << written.backup.string() << ")";
    out << '\n';
    return ExitOk;
}

} // namespace

int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Arguments a;
    if (auto why = ParseArguments(args, a); !why.empty()) {
        err << "zemplor-data: " << why << " (zemplor-data --help tells the usage)\n";
        return ExitUsage;
    }
    if (a.help) {
        out << Usage;
        return ExitOk;
    }
    const std::filesystem::path data_dir = a.data_dir ? *a.data_dir : DefaultDataDir();
    if (a.command == "export")
        return Export(a, data_dir, out, err);
    if (a.command == "check")
        return Check(a, out, err);
    return Import(a, data_dir, out, err);
}

} // namespace zemplor

#include "tools/CommandOptions.h"

#include "store/GameCatalog.h"
#include "store/MessageText.h"
#include "tools/DataCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace zemplor {

std::string OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& into)
{
    const std::string& s = args[i];
    if (s.size() > name.size() && s.compare(0, name.size() + 1, name + "=") == 0) {
        into = s.substr(name.size() + 1);
        return {};
    }
    if (i + 1 >= args.size())
        return name + " needs a value";
    into = args[++i];
    return {};
}

std::string DataDirProblem(const std::string& dir)
{
    std::error_code ec;
    if (dir.empty() || (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)))
        return "--data-dir needs a directory, not '" + QuotedText(dir) + "'";
    return {};
}

int WrongUsage(const std::string& why, const char* usage_line, std::ostream& err)
{
    err << "zemplor-data: " << why << " (zemplor-data --help tells more)\n" << usage_line;
    return ExitUsage;
}

void TellNoGame(const std::string& id, std::ostream& err)
{
    err << "zemplor-data: no game '" << QuotedText(id) << "' (zemplor --list-games lists them)\n";
}

void TellGamesLeftOut(std::ostream& err)
{
    for (const auto& problem : SystemGameCatalog().Problems())
        err << "zemplor-data: game left out: " << problem << '\n';
}

void TellOutputFailed(int why, std::ostream& err)
{
    err << "zemplor-data: cannot write the results to standard output" << (why ? std::string(": ") + std::strerror(why) : "")
        << '\n';
}

int Delivered(int code, std::ostream& out, std::ostream& err)
{
    if (out.good()) {
        errno = 0;
        out.flush();
    }
    if (!out) {
        if (code != ExitRefused)
            TellOutputFailed(errno, err);
        return ExitRefused;
    }
    return code;
}

} // namespace zemplor

/*
 * Turns a history into one string, either CSV under a header built from the game's shape or store
 * lines without a header; CSV rows write regular numbers before bonus ones, the order in which the
 * header names them.
 */
#include "store/HistoryExport.h"

#include "history/DrawLineFormat.h"
#include "history/DrawNumbers.h"

#include <cctype>

namespace zemplor {

std::string CsvHeader(const Game& game)
{
    std::string bonus;
    // A run of blanks gives one '_', a leading blank none, and punctuation is dropped: "Lucky
    // Star-1" becomes "lucky_star1".
    for (char c : game.bonus_name) {
        // std::isalnum and std::tolower are undefined for a negative char, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            bonus += char(std::tolower(u));
        else if (c == ' ' && !bonus.empty() && bonus.back() != '_')
            bonus += '_';
    }
    std::string out = "draw,date";
    for (int i = 1; i <= game.regular_count; ++i)
        out += ",n" + std::to_string(i);
    // Two or three bonus numbers are numbered: "lucky_stars1,lucky_stars2".
    for (int i = 1; i <= game.bonus_count; ++i)
        out += "," + bonus + (game.bonus_count > 1 ? std::to_string(i) : std::string());
    return out;
}

std::string ExportHistory(const History& history, ExportFormat format)
{
    const ArchiveTable& archive = history.Archive();
    const Game& game = history.game();
    std::string out;
    // An estimate that only saves reallocations; the string still grows past it when lines are
    // longer.
    out.reserve(std::size_t(archive.DrawCount()) * 32 + 64);
    if (format == ExportFormat::Csv) {
        out += CsvHeader(history.game());
        out += '\n';
    }
    for (int k = 0; k < archive.DrawCount(); ++k) {
        if (format == ExportFormat::Text) {
            out += FormatDrawLine(history.DateOf(k), archive[k], game);
        } else {
            out += std::to_string(k) + ',' + FormatIsoDate(history.DateOf(k));
            for (int v : RegularNumbers(archive[k], game))
                out += ',' + std::to_string(v);
            for (int v : BonusNumbers(archive[k], game))
                out += ',' + std::to_string(v);
        }
        out += '\n';
    }
    return out;
}

} // namespace zemplor

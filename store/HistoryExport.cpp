#include "store/HistoryExport.h"

#include "history/DrawLineFormat.h"
#include "history/DrawNumbers.h"

namespace zemplor {

std::string CsvHeaderFor(const Game& game)
{
    if (game.IsFivePlusOne())
        return std::string(CsvHeader);
    std::string out = "draw,date";
    for (int i = 1; i <= game.regular_count; ++i)
        out += ",n" + std::to_string(i);
    for (int i = 1; i <= game.bonus_count; ++i)
        out += game.bonus_count == 1 ? std::string(",bonus") : ",bonus" + std::to_string(i);
    return out;
}

std::string ExportHistory(const History& history, ExportFormat format)
{
    const ArchiveTable& archive = history.Archive();
    const Game& game = history.game();
    std::string out;
    out.reserve(std::size_t(archive.DrawCount()) * 32 + 64);
    if (format == ExportFormat::Csv) {
        out += CsvHeaderFor(game);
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

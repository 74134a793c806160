#include "store/HistoryExport.h"

#include "history/DrawLineFormat.h"
#include "history/DrawNumbers.h"

namespace zemplor {

std::string ExportHistory(const History& history, ExportFormat format)
{
    const ArchiveTable& archive = history.Archive();
    const Game& game = history.game();
    std::string out;
    out.reserve(std::size_t(archive.DrawCount()) * 32 + 64);
    if (format == ExportFormat::Csv) {
        out += CsvHeader;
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

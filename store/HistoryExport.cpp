#include "store/HistoryExport.h"

#include "history/DrawLineFormat.h"

#include <cctype>

namespace zemplor {

std::string CsvHeader(const Game& game)
{
    std::string bonus;
    for (char c : game.bonus_name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            bonus += char(std::tolower(u));
        else if (c == ' ' && !bonus.empty() && bonus.back() != '_')
            bonus += '_';
    }
    return "draw,date,n1,n2,n3,n4,n5," + bonus;
}

std::string ExportHistory(const History& history, ExportFormat format)
{
    const ArchiveTable& archive = history.Archive();
    std::string out;
    out.reserve(std::size_t(archive.DrawCount()) * 32 + 64);
    if (format == ExportFormat::Csv) {
        out += CsvHeader(history.game());
        out += '\n';
    }
    for (int k = 0; k < archive.DrawCount(); ++k) {
        if (format == ExportFormat::Text) {
            out += FormatDrawLine(history.DateOf(k), archive[k]);
        } else {
            out += std::to_string(k) + ',' + FormatIsoDate(history.DateOf(k));
            for (int p = 1; p <= NumbersPerDraw; ++p)
                out += ',' + std::to_string(archive(k, p));
        }
        out += '\n';
    }
    return out;
}

} // namespace zemplor

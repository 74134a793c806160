#include "store/HistoryExport.h"

#include "history/DrawLineFormat.h"

namespace zemplor {

std::string ExportHistory(const History& history, ExportFormat format)
{
    const ArchiveTable& archive = history.Archive();
    std::string out;
    out.reserve(std::size_t(archive.DrawCount()) * 32 + 64);
    if (format == ExportFormat::Csv) {
        out += CsvHeader;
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

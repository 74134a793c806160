// The importer of every built-in game, given any bytes: reading never fails, and every drawing it
// would import is one the store's reader reads back as that drawing, on that date.
#include "BuiltinHistories.h"
#include "FuzzTarget.h"

#include "history/History.h"
#include "store/EntryStore.h"
#include "store/HistoryImport.h"
#include "store/ImportPlan.h"

#include <string_view>
#include <variant>
#include <vector>

using namespace zemplor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const History& history : zemplor::fuzz::BuiltinHistories()) {
        for (SlashDates order : {SlashDates::FromFile, SlashDates::MonthFirst, SlashDates::DayFirst}) {
            HistoryReadOptions options;
            options.history = &history;
            options.slash_dates = order;
            const std::vector<HistoryLine> lines = ParseHistoryText(text, options);
            const ImportPlan plan = PlanImport(history, lines);
            for (const auto& change : plan.changes) {
                const auto read = history.ReadLine(FormatDrawLine(change.draw.date, change.draw.record));
                const auto* draw = std::get_if<ParsedDraw>(&read);
                if (!draw || draw->index != change.draw.index || draw->record != change.draw.record)
                    zemplor::fuzz::Broken("the store would not read back a drawing the import writes");
            }
            // What the import would write is a store its reader takes whole.
            if (plan.ok() && !plan.changes.empty()) {
                std::vector<StoredLine> store;
                for (const auto& change : plan.changes)
                    store.push_back(StoredLine::MakeDrawing(change.draw));
                const std::string written = FormatStoreText(NormalizedStore(store));
                History after = history;
                std::vector<StoredLine> reread = ParseStoreText(written, history);
                if (ApplyStoredLines(after, reread).refused != 0)
                    zemplor::fuzz::Broken("the store refuses what the import writes");
            }
        }
    }
    return 0;
}

#pragma once

#include "analyses/FrequencyChartAnalysis.h"
#include "analyses/PatternsAnalysis.h"
#include "analyses/SkippingHabitAnalysis.h"
#include "chance/ChanceReportCache.h"
#include "history/KeptReport.h"
#include "history/History.h"
#include "screens/ProgramState.h"
#include "screens/TimeOfDay.h"
#include "tickets/TicketReportCache.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace zemplor {

// Everything the screens share: the draw history, ProgramState, the clock that seeds the random
// generator and the directory of stored entries. One per run of the program; tests make their own.
struct Program {
    History history;
    ProgramState state;
    std::function<long()> TimeOfDay = SystemTimeOfDay;
    std::filesystem::path DataDir; // empty: committed entries are kept for the run only
    ChanceReportCache chance_reports; // the "Is It Chance?" screen's latest report
    TicketReportCache ticket_reports; // the "Check My Numbers" screen's latest check
    // The charts that walk every drawing of a period, kept for the repaints that change nothing.
    KeptReport<std::pair<int, int>, PatternsAnalysis> patterns; // by kind and tested number
    KeptReport<Selection, FrequencyChartAnalysis> frequency_chart;
    KeptReport<Selection, SkippingHabitAnalysis> skipping_habit;
};

} // namespace zemplor

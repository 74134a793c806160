// Which screen each opener shows.
#include "shell/Shell.h"

#include "analyses/FrequencyAnalyzerScreen.h"
#include "analyses/RegressionAnalyzerScreen.h"
#include "analyses/ConjunctionAnalyzerScreen.h"
#include "analyses/OverdueChartScreen.h"
#include "analyses/PatternsScreen.h"
#include "analyses/SkippingHabitScreen.h"
#include "analyses/RandomGeneratorScreen.h"
#include "analyses/FrequencyChartScreen.h"
#include "analyses/TrendGraphScreen.h"
#include "history/SelectDateScreen.h"
#include "entry/EnterNewDataScreen.h"

namespace zemplor {

const ScreenSpec* ScreenForButton(int id)
{
    switch (id) {
    case 1000:
        return &FrequencyAnalyzerSpec();
    case 1001:
        return &RegressionAnalyzerSpec();
    case 1002:
        return &ConjunctionAnalyzerSpec();
    case 1003:
        return &OverdueChartSpec();
    case 1004:
        return &FrequencyChartSelectSpec();
    case 1006:
        return &EntrySelectSpec();
    case 1007:
        return &TrendGraphSelectSpec();
    case 1005:
        return &PatternsSpec();
    case 1008:
        return &SkippingHabitSpec();
    case 1009:
        return &RandomGeneratorSpec();
    default:
        return nullptr;
    }
}

// The second-level screen a select-date screen's proceed button opens.
const ScreenSpec* ScreenForProceed(int screen_state)
{
    switch (screen_state) {
    case FrequencyChartSelectScreen:
        return &FrequencyChartSpec();
    case TrendGraphSelectScreen:
        return &TrendGraphSpec();
    case EntrySelectScreen:
        return &EnterNewDataSpec();
    default:
        return nullptr;
    }
}

} // namespace zemplor

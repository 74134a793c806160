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

const ScreenType* ScreenForButton(int id)
{
    switch (id) {
    case 1000:
        return &FrequencyAnalyzerType();
    case 1001:
        return &RegressionAnalyzerType();
    case 1002:
        return &ConjunctionAnalyzerType();
    case 1003:
        return &OverdueChartType();
    case 1004:
        return &FrequencyChartSelectType();
    case 1006:
        return &EntrySelectType();
    case 1007:
        return &TrendGraphSelectType();
    case 1005:
        return &PatternsType();
    case 1008:
        return &SkippingHabitType();
    case 1009:
        return &RandomGeneratorType();
    default:
        return nullptr;
    }
}

// The second-level screen a select-date screen's proceed button opens.
const ScreenType* ScreenForProceed(int screen_state)
{
    switch (screen_state) {
    case FrequencyChartSelectScreen:
        return &FrequencyChartType();
    case TrendGraphSelectScreen:
        return &TrendGraphType();
    case EntrySelectScreen:
        return &EnterNewDataType();
    default:
        return nullptr;
    }
}

} // namespace zemplor

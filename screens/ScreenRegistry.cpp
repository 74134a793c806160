// Which screen each opener shows.
#include "screens/ScreenRegistry.h"

#include "screens/CheckNumbersScreen.h"
#include "screens/ChanceScreen.h"
#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/EnterNewDataScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/OverdueChartScreen.h"
#include "screens/PatternsScreen.h"
#include "screens/RandomGeneratorScreen.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "screens/SelectDateScreen.h"
#include "screens/SkippingHabitScreen.h"
#include "screens/TrendGraphScreen.h"

namespace zemplor {

// Maps a button id to the address of that screen's shared description, so the caller owns nothing.
// The order of the cases has no effect: 1005 stands after 1007 and still opens Patterns. An id
// without a case gives null, which the caller must check.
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

// Chosen by ScreenState rather than by button id, because the three select-date screens share the
// proceed button 1020. Pass the state as it is before the next screen opens: FrequencyChartScreen
// itself, for instance, gives null.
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

// Tools items have their own id range, so a main-screen button id such as 1001 gives null here.
const ScreenType* ScreenForTool(int id)
{
    switch (id) {
    case 1201:
        return &ChanceScreenType();
    case 1202:
        return &CheckNumbersType();
    default:
        return nullptr;
    }
}

} // namespace zemplor

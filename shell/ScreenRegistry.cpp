// Which screen each opener shows. Screens are listed by the headers that define them.
#include "shell/Shell.h"

#if __has_include("analyses/FrequencyAnalyzerScreen.h")
#include "analyses/FrequencyAnalyzerScreen.h"
#define HAVE_FREQUENCY_ANALYZER 1
#endif
#if __has_include("analyses/RegressionAnalyzerScreen.h")
#include "analyses/RegressionAnalyzerScreen.h"
#define HAVE_REGRESSION_ANALYZER 1
#endif
#if __has_include("analyses/ConjunctionAnalyzerScreen.h")
#include "analyses/ConjunctionAnalyzerScreen.h"
#define HAVE_CONJUNCTION_ANALYZER 1
#endif
#if __has_include("analyses/OverdueChartScreen.h")
#include "analyses/OverdueChartScreen.h"
#define HAVE_OVERDUE_CHART 1
#endif
#if __has_include("analyses/PatternsScreen.h")
#include "analyses/PatternsScreen.h"
#define HAVE_PATTERNS 1
#endif
#if __has_include("analyses/SkippingHabitScreen.h")
#include "analyses/SkippingHabitScreen.h"
#define HAVE_SKIPPING_HABIT 1
#endif
#if __has_include("analyses/RandomGeneratorScreen.h")
#include "analyses/RandomGeneratorScreen.h"
#define HAVE_RANDOM_GENERATOR 1
#endif
#if __has_include("analyses/FrequencyChartScreen.h")
#include "analyses/FrequencyChartScreen.h"
#define HAVE_FREQUENCY_CHART 1
#endif
#if __has_include("analyses/TrendGraphScreen.h")
#include "analyses/TrendGraphScreen.h"
#define HAVE_TREND_GRAPH 1
#endif
#if __has_include("history/SelectDateScreen.h")
#include "history/SelectDateScreen.h"
#define HAVE_SELECT_DATE 1
#endif
#if __has_include("entry/EnterNewDataScreen.h")
#include "entry/EnterNewDataScreen.h"
#define HAVE_ENTER_NEW_DATA 1
#endif

namespace zemplor {

const ScreenSpec* ScreenForButton(int id)
{
    switch (id) {
#ifdef HAVE_FREQUENCY_ANALYZER
    case 1000:
        return &FrequencyAnalyzerSpec();
#endif
#ifdef HAVE_REGRESSION_ANALYZER
    case 1001:
        return &RegressionAnalyzerSpec();
#endif
#ifdef HAVE_CONJUNCTION_ANALYZER
    case 1002:
        return &ConjunctionAnalyzerSpec();
#endif
#ifdef HAVE_OVERDUE_CHART
    case 1003:
        return &OverdueChartSpec();
#endif
#ifdef HAVE_SELECT_DATE
    case 1004:
        return &FrequencyChartSelectSpec();
    case 1006:
        return &EntrySelectSpec();
    case 1007:
        return &TrendGraphSelectSpec();
#endif
#ifdef HAVE_PATTERNS
    case 1005:
        return &PatternsSpec();
#endif
#ifdef HAVE_SKIPPING_HABIT
    case 1008:
        return &SkippingHabitSpec();
#endif
#ifdef HAVE_RANDOM_GENERATOR
    case 1009:
        return &RandomGeneratorSpec();
#endif
    default:
        return nullptr;
    }
}

// The second-level screen a select-date screen's proceed button opens.
const ScreenSpec* ScreenForProceed(int screen_state)
{
    switch (screen_state) {
#ifdef HAVE_FREQUENCY_CHART
    case FrequencyChartSelectScreen:
        return &FrequencyChartSpec();
#endif
#ifdef HAVE_TREND_GRAPH
    case TrendGraphSelectScreen:
        return &TrendGraphSpec();
#endif
#ifdef HAVE_ENTER_NEW_DATA
    case EntrySelectScreen:
        return &EnterNewDataSpec();
#endif
    default:
        return nullptr;
    }
}

} // namespace zemplor

/*
 * Works out the scale, label interval and ticks of a count axis that starts at the lowest count.
 * CountScale feeds LabelStep, and both results feed CountAxisTicks.
 */
#include "analyses/CountAxis.h"

#include <cmath>

namespace zemplor {

int CountScale(int span, int highest, int lowest)
{
    int range = highest - lowest;
    if (range < 1)
        range = 1;
    int scale = static_cast<int>(double(span) / double(range));
    return scale == 0 ? 1 : scale;
}

// Scale 7 gives 2 + 1 = 3, so labels stand 21 pixels apart.
int LabelStep(int scale) { return static_cast<int>(16.0 / double(scale)) + 1; }

std::vector<CountAxisTick> CountAxisTicks(
    int lowest, int scale, int step, int loop_bound, int label_bound, bool keep_unlabelled)
{
    std::vector<CountAxisTick> ticks;
    double t = 0;
    int y = 0;
    int v = lowest;
    // `scale` must be positive or the walk never ends, and `step` must not be 0. The lowest count
    // itself gets no tick.
    while (y + scale < loop_bound) {
        t += scale;
        y = static_cast<int>(std::trunc(t));
        ++v;
        if (y >= label_bound)
            continue;
        bool labelled = v % step == 0;
        if (labelled || keep_unlabelled)
            ticks.push_back({y, v, labelled});
    }
    return ticks;
}

void KeepLabelsApartFromLowest(std::vector<CountAxisTick>& ticks, int gap)
{
    for (CountAxisTick& tick : ticks)
        if (tick.offset < gap)
            tick.labelled = false;
}

} // namespace zemplor

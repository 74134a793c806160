#pragma once

#include <vector>

namespace zemplor {

// The count axis of the charts whose vertical axis starts at the lowest count: one tick per unit
// of count, `scale` pixels apart, of which every step-th value is labelled.

struct CountAxisTick {
    int offset = 0;       // pixels above the base line
    int value = 0;        // the count this tick stands for
    bool labelled = false;
    constexpr bool operator==(const CountAxisTick&) const = default;
};

// Pixels per unit of count so that highest - lowest fills about `span` pixels; at least 1.
// All counts equal (highest = lowest) is drawn as a range of one unit, so the axis still shows
// the lowest count at the base and the next value above it.
[[nodiscard]] int CountScale(int span, int highest, int lowest);
// Every step-th value is labelled so that labels stand at least 17 pixels apart.
[[nodiscard]] int LabelStep(int scale);

// Walks up from the base: while offset + scale < loop_bound, the next tick (value one more) at the
// truncated running offset; ticks at label_bound or above are dropped. With keep_unlabelled false
// only the labelled ticks are kept.
[[nodiscard]] std::vector<CountAxisTick> CountAxisTicks(
    int lowest, int scale, int step, int loop_bound, int label_bound, bool keep_unlabelled);

// Takes the label off every tick less than `gap` pixels above the base, whose label would touch
// the lowest count's label written at the base; the tick itself stays.
void KeepLabelsApartFromLowest(std::vector<CountAxisTick>& ticks, int gap);

} // namespace zemplor

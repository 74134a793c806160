#pragma once

#include "history/NumberKind.h"

namespace zemplor {

// What the user has picked for the analyses: the kind of number, the number under test, the
// period and the drawing on the calendar. The program state holds it; analyses take nothing more.
struct Selection {
    int TestedNumber = 1; // 1..45
    int NumberKind = Regular;
    int TimePeriod = 0;   // 1..6; 0 until a screen that uses it opens
    int DrawCursor = 0;   // ArchiveTable index
    bool operator==(const Selection&) const = default;
};

} // namespace zemplor

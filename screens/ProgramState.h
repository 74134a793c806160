#pragma once

#include "analyses/Selection.h"
#include "tickets/Ticket.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zemplor {

// Screen numbers held in ScreenState.
enum Screen : int {
    MainScreen = 0,
    FrequencyAnalyzerScreen = 1,
    RegressionAnalyzerScreen = 2,
    ConjunctionAnalyzerScreen = 3,
    OverdueChartScreen = 4,
    FrequencyChartSelectScreen = 5,
    PatternsScreen = 6,
    EntrySelectScreen = 7,
    TrendGraphSelectScreen = 8,
    SkippingHabitScreen = 9,
    RandomGeneratorScreen = 10,
    FrequencyChartScreen = 11,
    TrendGraphScreen = 12,
    EnterNewDataScreen = 13,
    ChanceScreen = 14, // "Is It Chance?", opened from the main screen's Tools
    CheckNumbersScreen = 15,
};

// The pending mouse press of the Enter New Data screen.
struct EntryClick {
    int x = 0;
    int y = 0;
    bool right = false;
    bool pending = false; // false once applied or discarded
};

// The process-wide values shared by the screens. Nothing of it is saved between runs.
struct ProgramState : Selection {
    int ScreenState = MainScreen;
    int DrawLimit = 0;
    int EntryRow = 0;       // TwoYearTable row 1..209
    // The game's k regular numbers at [0..k - 1] (five in the default game), 0 after them.
    std::array<std::uint8_t, 7> RandomSet {};

    int ConjunctionClickX = 1000; // pending click x of the Conjunction Analyzer, 1000 for none
    int PatternsClickY = -1;      // pending click y of the Patterns screen, -1 for none

    EntryClick PendingEntryClick;
    // The record's positions 1..k + m at [0..k + m - 1] (history/DrawRecord.h), 0 = empty.
    std::array<std::uint8_t, 10> EntryBuffer {};
    bool EntryValid = false;

    // Check My Numbers: the tickets kept for the game (at most ten), the one whose results show,
    // the ticket being picked on the grid, and the years of TimePeriod 7 ("From - To Years").
    std::vector<Ticket> Tickets;
    int TicketShown = 0;
    Ticket TicketPick;
    int TicketFromYear = 0;
    int TicketToYear = 0;
    bool TicketFileHasOthers = false; // the kept file holds lines that are not tickets of the game
};

} // namespace zemplor

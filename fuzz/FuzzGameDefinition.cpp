// The reader of a user's game definition, given any bytes: it gives a game or one fault, never
// throws, and a game it gives is one the rest of the program can work with.
#include "FuzzTarget.h"

#include "history/History.h"
#include "store/EntryStore.h"
#include "store/GameDefinition.h"

#include <string_view>
#include <variant>

using namespace zemplor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GameDefinitionResult result = ParseGameDefinition(text, "/fuzz/games/game.json");
    if (const auto* error = std::get_if<GameDefinitionError>(&result)) {
        if (error->Message().empty())
            zemplor::fuzz::Broken("a fault without a message");
        return 0;
    }
    const Game& game = std::get<GameDefinition>(result).game;
    if (game.regular_max < LowestRegularMax || game.regular_max > HighestRegularMax || game.bonus_max < 1
        || game.bonus_max > game.regular_max)
        zemplor::fuzz::Broken("a game with ranges the program cannot show");
    if (!game.schedule.IsDrawDay(game.first_draw))
        zemplor::fuzz::Broken("a game whose first drawing is not a draw day");
    // A new game without drawings: its next ones are dated, and a store of it is read.
    const History history(game, ArchiveTable(), {});
    CivilDate date = history.DateOf(0);
    std::string store;
    for (int k = 0; k < 3; ++k) {
        store += FormatDrawLine(date, DrawRecord {{1, 2, 3, 4, 5, 1}}) + "\n";
        date = game.schedule.NextAfter(date);
    }
    History read = history;
    std::vector<StoredLine> lines = ParseStoreText(store, history);
    if (ApplyStoredLines(read, lines).applied != 3)
        zemplor::fuzz::Broken("the store of a new game refuses its first drawings");
    return 0;
}

#pragma once

// The history of every built-in game, made once: the targets try each input on all of them.
#include "history/History.h"
#include "store/GameCatalog.h"

#include <vector>

namespace zemplor::fuzz {

inline const std::vector<History>& BuiltinHistories()
{
    static const std::vector<History> histories = [] {
        std::vector<History> out;
        const GameCatalog catalog = GameCatalog::Builtin();
        for (const auto& game : catalog.Games())
            out.push_back(GameHistory(game));
        return out;
    }();
    return histories;
}

} // namespace zemplor::fuzz

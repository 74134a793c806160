#pragma once

#include "history/History.h"
#include "history/HistoryFingerprint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zemplor {

// The latest report made over a history, kept so that repainting a screen does not walk the
// whole history again: it is made afresh only when its inputs, the game or any drawing changed.
template<typename Inputs, typename Report>
class KeptReport {
public:
    template<typename Make>
    [[nodiscard]] const Report& For(const History& history, const Inputs& inputs, Make&& make)
    {
        Key key {history.game().id, inputs, history.DrawCount(), HistoryFingerprint(history)};
        if (m_key != key) {
            m_report = std::forward<Make>(make)();
            m_key = std::move(key);
        }
        return m_report;
    }

private:
    struct Key {
        std::string game;
        Inputs inputs;
        int draws = 0;
        std::uint64_t fingerprint = 0;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> m_key;
    Report m_report {};
};

} // namespace zemplor

/*
 * Adapts a dialog template to the open game. The constructor does all the work: it copies the
 * controls, rewrites the text ones through GameHelpText, and stretches the layout wherever a new
 * text wraps to more lines than its rectangle holds. Later texts are measured on the layout as
 * earlier ones left it.
 */
#include "shell/GameDialog.h"

#include "analyses/GameTexts.h"
#include "history/DrawDate.h"
#include "history/PeriodTable.h"
#include "platform/ui/TextWrap.h"
#include "resources/DialogUnits.h"

namespace zemplor {

namespace {

// "Tuesday April 8, 2025": the calendar's date without the blank that aligns one-digit days.
std::string FirstDrawingText(const Game& game)
{
    std::string text = DrawDateText(game.first_draw);
    // Erases one blank of a pair per pass, so a longer run also shrinks to a single blank: "April
    // 8" becomes "April 8".
    for (std::size_t at; (at = text.find("  ")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

bool IsText(const ui::ControlTemplate& c) { return c.kind == ui::ControlKind::Text || c.kind == ui::ControlKind::CenteredText; }

} // namespace

GameDialog::GameDialog(const ui::DialogTemplate& resource, const History& history) : m_dialog(resource)
{
    const Game& game = history.game();
    // The template copied in the initializer list stays untouched here, and m_texts and m_controls
    // stay empty.
    if (game.id == DefaultGameId)
        return;
    const std::string first = FirstDrawingText(game);
    const int two_years = PeriodTable::Weeks(1) * history.TwoYear().DrawsPerWeek();
    const gfx::BitmapFont& font = gfx::BitmapFont::system();
    const resources::DialogBaseUnits units = resources::DialogBaseUnitsFor(font);

    m_controls.assign(resource.controls.begin(), resource.controls.end());
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        ui::ControlTemplate& c = m_controls[i];
        if (!IsText(c))
            continue;
        std::string text = GameHelpText(c.text, game, first, two_years);
        // An unchanged text keeps its rectangle, even where it would wrap past it.
        if (text == c.text)
            continue;
        c.text = m_texts.emplace_back(std::move(text));
        const int needed = int(ui::WrapText(font, c.text, resources::DialogUnitsToPixels(units, c).width()).size()) * font.height();
        int grow = 0;
        // Searches in whole dialog units for the smallest height that suffices. At 2 pixels a
        // unit, a text 8 units high that needs two 16-pixel lines grows by 8.
        while (resources::DialogYToPixels(units, c.height + grow) < needed)
            ++grow;
        if (grow == 0)
            continue;
        // What stands below the text moves down; a frame around it grows with it.
        const int bottom = c.y + c.height;
        // The old bottom decides what moves. For a text at y 10, height 8, growing by 8: a control
        // at y 20 goes to 28, a frame from 5 to 45 now ends at 53, and a control beside the text
        // stays.
        c.height += grow;
        for (std::size_t j = 0; j < m_controls.size(); ++j) {
            ui::ControlTemplate& o = m_controls[j];
            if (j == i)
                continue;
            if (o.y >= bottom)
                o.y += grow;
            else if (o.y < c.y && o.y + o.height >= bottom)
                o.height += grow;
        }
        m_dialog.height += grow;
    }
    m_dialog.controls = m_controls;
}

} // namespace zemplor

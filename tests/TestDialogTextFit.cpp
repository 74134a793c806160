#include "DailyGame.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/TextWrap.h"
#include "resources/DialogUnits.h"
#include "resources/Dialogs.h"
#include "shell/GameDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace zemplor::resources;
using ui::ControlKind;
using zemplor::GameDialog;

namespace {

const gfx::BitmapFont& Font() { return gfx::BitmapFont::system(); }

DialogBaseUnits Units() { return DialogBaseUnitsFor(Font()); }

bool IsText(const ui::ControlTemplate& c) { return c.kind == ControlKind::Text || c.kind == ControlKind::CenteredText; }

// Where a control puts ink: a text only as far as its wrapped lines reach (left-aligned or
// centred), anything else its whole rectangle.
gfx::Rect PaintedRect(const ui::ControlTemplate& c)
{
    const gfx::Rect r = DialogUnitsToPixels(Units(), c);
    if (!IsText(c))
        return r;
    const auto lines = ui::WrapText(Font(), c.text, r.width());
    int widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, Font().text_width(line));
    const int left = c.kind == ControlKind::CenteredText ? r.left + (r.width() - widest) / 2 : r.left;
    return {left, r.top, left + widest, r.top + static_cast<int>(lines.size()) * Font().height()};
}

// Every dialog resource as each of these games shows it: the default game (the resources
// themselves), and games whose names, first dates and counts take more room.
struct ShownDialog {
    std::string name; // the game's id and the resource's name
    std::unique_ptr<GameDialog> dialog;
};

const std::vector<ShownDialog>& Shown()
{
    static const std::vector<ShownDialog> shown = [] {
        std::vector<zemplor::History> histories;
        histories.emplace_back();
        const zemplor::GameCatalog builtin = zemplor::GameCatalog::Builtin();
        for (const char* id : {"powerball-2015", "megamillions-2025", "megamillions-2017"})
            histories.push_back(zemplor::GameHistory(*builtin.Find(id)));
        {
            zemplor::fixture::TempDir dir;
            const zemplor::GameCatalog daily = zemplor::fixture::DailyGameCatalog(dir, 10);
            histories.push_back(zemplor::GameHistory(*daily.Find(zemplor::fixture::DailyGameId)));
        }
        // The longest name and bonus name a definition may give, in words.
        zemplor::Game longest = histories.back().game();
        longest.id = "longest-names";
        longest.name = "Lotto America Super Mega Draw";
        longest.bonus_name = "Super Mega Star Ball";
        histories.emplace_back(longest, zemplor::ArchiveTable(std::vector<zemplor::DrawRecord> {}), std::vector<zemplor::CivilDate> {});
        std::vector<ShownDialog> out;
        for (const zemplor::History& h : histories)
            for (const auto& dialog : AllDialogs())
                out.push_back({h.game().id + " " + std::string(dialog.name), std::make_unique<GameDialog>(dialog, h)});
        return out;
    }();
    return shown;
}

} // namespace

TEST(DialogUnits, BaseUnitsComeFromTheSystemFont)
{
    const auto units = Units();
    EXPECT_EQ(units.x, Font().average_width());
    EXPECT_EQ(units.y, Font().height() + 2);
    // With the shipped font a dialog unit is 2 x 2 pixels.
    EXPECT_EQ(units, (DialogBaseUnits {8, 16}));
}

TEST(DialogUnits, ConversionRoundsEachValueToTheNearestPixel)
{
    struct Case {
        DialogBaseUnits base;
        int units;
        int x_px, y_px;
    };
    const Case cases[] = {
        {{8, 16}, 0, 0, 0},   {{8, 16}, 40, 80, 80},  {{8, 16}, 9, 18, 18},   {{7, 14}, 1, 2, 2},
        {{7, 14}, 2, 4, 4},   {{7, 14}, 9, 16, 16},   {{7, 14}, 18, 32, 32},  {{7, 14}, 3, 5, 5},
        {{7, 14}, -1, -2, -2}, {{6, 12}, 2, 3, 3},    {{6, 12}, 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.base.x) + "x" + std::to_string(c.base.y) + " " + std::to_string(c.units));
        EXPECT_EQ(DialogXToPixels(c.base, c.units), c.x_px);
        EXPECT_EQ(DialogYToPixels(c.base, c.units), c.y_px);
    }
    // Position and size are converted on their own: two 9-unit texts at 0 and 9 are equally tall.
    const DialogBaseUnits base {7, 14};
    EXPECT_EQ(DialogUnitsToPixels(base, 6, 0, 40, 9), gfx::Rect::from_size(11, 0, 70, 16));
    EXPECT_EQ(DialogUnitsToPixels(base, 6, 9, 40, 9), gfx::Rect::from_size(11, 16, 70, 16));
    ui::ControlTemplate button {ControlKind::PushButton, 1, "OK", 69, 106, 40, 18};
    EXPECT_EQ(DialogUnitsToPixels(Units(), button), gfx::Rect::from_size(138, 212, 80, 36));
    ui::DialogTemplate dialog {"D", "C", 70, 14, 182, 128, {}};
    EXPECT_EQ(DialogUnitsToPixels(Units(), dialog), gfx::Rect::from_size(140, 28, 364, 256));
}

TEST(DialogTextFit, EveryTextFitsItsRectangle)
{
    for (const ShownDialog& shown : Shown()) {
        const ui::DialogTemplate& dialog = shown.dialog->dialog();
        SCOPED_TRACE(shown.name);
        const gfx::Rect client = gfx::Rect::from_size(0, 0, DialogXToPixels(Units(), dialog.width),
                                                      DialogYToPixels(Units(), dialog.height));
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const auto& c = dialog.controls[i];
            if (!IsText(c))
                continue;
            SCOPED_TRACE(std::string(dialog.name) + " #" + std::to_string(i) + " " + std::string(c.text));
            const gfx::Rect r = DialogUnitsToPixels(Units(), c);
            const auto lines = ui::WrapText(Font(), c.text, r.width());
            ASSERT_FALSE(lines.empty());
            EXPECT_LE(static_cast<int>(lines.size()) * Font().height(), r.height()) << lines.size() << " lines";
            for (const auto& line : lines) {
                // A line wider than its rectangle can only be a word too wide to break.
                EXPECT_LE(Font().text_width(line), r.width()) << "[" << line << "]";
            }
            // Some rectangles reach past the dialog's edge; the words must not.
            EXPECT_TRUE(client.contains(PaintedRect(c))) << PaintedRect(c) << " in " << client;
        }
    }
}

TEST(DialogTextFit, TextsDoNotRunIntoOtherControls)
{
    // A few rectangles overlap their neighbour by a unit or three; what is drawn must not.
    for (const ShownDialog& shown : Shown()) {
        const ui::DialogTemplate& dialog = shown.dialog->dialog();
        SCOPED_TRACE(shown.name);
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            if (!IsText(dialog.controls[i]))
                continue;
            for (std::size_t j = 0; j < dialog.controls.size(); ++j) {
                if (j == i || dialog.controls[j].kind == ControlKind::BlackFrame)
                    continue;
                SCOPED_TRACE(std::string(dialog.name) + " #" + std::to_string(i) + " and #" + std::to_string(j));
                EXPECT_FALSE(PaintedRect(dialog.controls[i]).intersects(PaintedRect(dialog.controls[j])))
                    << PaintedRect(dialog.controls[i]) << " " << PaintedRect(dialog.controls[j]);
            }
        }
    }
}

TEST(DialogTextFit, AboutFrameKeepsClearOfItsContents)
{
    // The frame is a one-pixel line: the texts and the icon stand inside it, not on it.
    for (const ShownDialog& shown : Shown()) {
        const ui::DialogTemplate& about = shown.dialog->dialog();
        if (about.name != "ABOUT")
            continue;
        SCOPED_TRACE(shown.name);
        const gfx::Rect inside = DialogUnitsToPixels(Units(), about.controls[4]).shrunken(1);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(inside.contains(PaintedRect(about.controls[i])));
        }
    }
}

TEST(DialogTextFit, EveryDialogFitsTheScreensClientArea)
{
    // Placed relative to the client area of a 640 x 480 screen (638 x 440), with its modal frame
    // and caption around it.
    const int frame = ui::metrics::DialogFrame;
    for (const ShownDialog& shown : Shown()) {
        const ui::DialogTemplate& dialog = shown.dialog->dialog();
        SCOPED_TRACE(shown.name);
        const gfx::Rect r = DialogUnitsToPixels(Units(), dialog);
        EXPECT_LE(r.right + 2 * frame, 638);
        EXPECT_LE(r.bottom + 2 * frame + ui::metrics::CaptionHeight, 440);
    }
}

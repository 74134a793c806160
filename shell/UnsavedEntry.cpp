/*
 * Puts a question between a request to end the program and the end itself when an entry is
 * unsaved. The true return only says that a question was put; the box's callback decides whether
 * end runs.
 */
#include "shell/UnsavedEntry.h"

#include "history/DrawLineFormat.h"
#include "platform/ui/Dialog.h"
#include "screens/EnterNewDataScreen.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Shell.h"

namespace zemplor {

namespace {

// The first live window on the entry screen, or nullptr when there is none.
AnalyzerWindow* EntryScreen(Shell& shell)
{
    for (ui::Window* w : shell.desktop().windows())
        if (auto* screen = dynamic_cast<AnalyzerWindow*>(w);
            screen && !screen->is_destroyed() && screen->screen_type().screen_state == EnterNewDataScreen)
            return screen;
    return nullptr;
}

} // namespace

bool AskBeforeLosingEntry(Shell& shell, std::function<void()> end)
{
    Program& program = shell.program();
    if (!EntryIsUnsaved(program))
        return false;
    const std::string date = "the drawing of " + FormatIsoDate(program.history.DateOf(program.state.DrawCursor));
    // Incomplete numbers cannot be stored, so Yes here means discard, while in the box below it
    // means save.
    if (!program.state.EntryValid) {
        ui::message_box(shell.desktop(), EntryScreen(shell), "Enter New Data",
                        "The numbers entered for " + date + " are incomplete and cannot be saved.\n\nEnd the program without them?",
                        ui::MessageBoxButtons::YesNo, [end](int answer) {
                            if (answer == ui::IDYES)
                                end();
                        });
        return true;
    }
    // The callback holds its own copy of end but only a reference to shell, which must live until
    // the answer.
    ui::message_box(shell.desktop(), EntryScreen(shell), "Enter New Data",
                    "The numbers entered for " + date + " are not saved.\n\nSave them before the program ends?",
                    ui::MessageBoxButtons::YesNoCancel, [&shell, end](int answer) {
                        if (answer == ui::IDNO) {
                            end();
                        } else if (answer == ui::IDYES) {
                            SaveResult saved = SaveEntry(shell.program());
                            // NeedsConsent is neither ok nor Failed: the program goes on and no
                            // box is shown here.
                            if (saved.ok())
                                end();
                            else if (saved.status == SaveResult::Status::Failed)
                                ui::message_box(shell.desktop(), EntryScreen(shell), "Enter New Data", saved.error,
                                                ui::MessageBoxButtons::Ok);
                        }
                    });
    return true;
}

} // namespace zemplor

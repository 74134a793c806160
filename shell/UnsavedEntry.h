#pragma once

#include <functional>

namespace zemplor {

class Shell;

// Ending the program while Enter New Data holds numbers that are not stored (the window
// manager's close, the system menu's Close): the user is asked first, in a message box, to save
// them, to discard them or to go on. Returns false when nothing is at stake (the caller ends at
// once); else true, and `end` is called once the answer lets the program end (after a save that
// succeeded, or a discard). A save that fails says why and the program goes on.
bool AskBeforeLosingEntry(Shell& shell, std::function<void()> end);

} // namespace zemplor

#pragma once

#include "platform/ui/Desktop.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zemplor {

// Ctrl+S saves the front window (the topmost one, a dialog included, with its frame and caption)
// as a PNG in the user's pictures directory, named after its caption and the date and time, and
// tells where in a message box.

inline constexpr std::string_view SavePictureCaption = "Save Picture";

struct PictureSaving {
    // Where pictures go; empty when no directory can be found.
    std::function<std::filesystem::path()> directory;
    // The local date and time the name is made of.
    std::function<std::tm()> now;

    // The user's pictures directory as DefaultPicturesDir finds it, and the system clock.
    [[nodiscard]] static PictureSaving FromSystem();
};

// The pictures directory as `xdg-user-dir PICTURES` finds it: the XDG_PICTURES_DIR line of
// user-dirs.dirs (its text, when the file exists), else $XDG_PICTURES_DIR, else HOME/Pictures.
// Only absolute paths count ("$HOME/..." is one); the file's text is read, never run.
[[nodiscard]] std::filesystem::path PicturesDirFrom(const std::string* user_dirs, const char* xdg_pictures_dir,
                                                    const char* home);
// The same from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), the environment and
// the home directory.
[[nodiscard]] std::filesystem::path DefaultPicturesDir();

// "zemplor-<caption>-YYYY-MM-DD-HHMMSS.png": the caption in lower case, every run of characters
// other than ASCII letters and digits one '-', so the name needs no quoting in a shell.
[[nodiscard]] std::string PictureFileName(std::string_view caption, const std::tm& when);

struct SavedPicture {
    bool ok = false;
    std::filesystem::path path;
    std::string error; // not ok: why
};

// Writes the window's whole surface into `dir` (created when missing) without replacing a
// file: a name already taken gets " (2)", " (3)" ... The picture is written under a temporary
// name and renamed, so no half-written picture is ever left.
[[nodiscard]] SavedPicture SaveWindowPicture(const ui::Window& window, const std::filesystem::path& dir, const std::tm& when);

// Saves the front window and shows the message box that tells the path or the reason of a
// failure. An open menu is closed first. False when there is no window to save.
bool SaveScreenPicture(ui::Desktop& desktop, const PictureSaving& saving);

// Whether a key is Ctrl+S.
[[nodiscard]] bool IsSavePictureKey(const ui::KeyEvent& key);

// The desktop's key hook: takes Ctrl+S and saves the front window.
[[nodiscard]] std::function<bool(const ui::KeyEvent&)> SavePictureKeyHook(ui::Desktop& desktop,
                                                                            PictureSaving saving = PictureSaving::FromSystem());

} // namespace zemplor

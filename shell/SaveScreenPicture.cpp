#include "shell/SaveScreenPicture.h"

#include "platform/gfx/Png.h"
#include "platform/ui/Dialog.h"
#include "store/FileMode.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemplor {

namespace {

std::tm LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

// The name with "-n" before its extension, for n > 1.
std::string Numbered(const std::string& name, int n)
{
    if (n == 1)
        return name;
    auto dot = name.rfind('.');
    return name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
}

// The value of the last XDG_PICTURES_DIR="..." line, with a leading $HOME (or ${HOME}) put in.
// Lines of other forms are skipped, as xdg-user-dirs itself writes only these two.
std::optional<std::string> UserDirsPictures(const std::string& text, const char* home)
{
    std::optional<std::string> found;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view l(text.data() + start, end - start);
        start = end + 1;
        l.remove_prefix(std::min(l.find_first_not_of(" \t"), l.size()));
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        if (!l.starts_with(key))
            continue;
        l.remove_prefix(key.size());
        std::string value;
        bool closed = false;
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (l[i] == '\\' && i + 1 < l.size()) {
                value += l[++i];
            } else if (l[i] == '"') {
                closed = true;
                break;
            } else {
                value += l[i];
            }
        }
        if (!closed)
            continue;
        for (std::string_view var : {"${HOME}", "$HOME"}) {
            if (value.starts_with(var)) {
                if (!home || !*home)
                    value.clear();
                else
                    value = std::string(home) + value.substr(var.size());
                break;
            }
        }
        if (!value.empty() && value.front() == '/')
            found = value;
    }
    return found;
}

} // namespace

PictureSaving PictureSaving::FromSystem() { return PictureSaving {DefaultPicturesDir, LocalNow}; }

std::filesystem::path PicturesDirFrom(const std::string* user_dirs, const char* xdg_pictures_dir, const char* home)
{
    if (user_dirs) {
        if (auto dir = UserDirsPictures(*user_dirs, home))
            return *dir;
    }
    if (xdg_pictures_dir && *xdg_pictures_dir) {
        std::filesystem::path xdg(xdg_pictures_dir);
        if (xdg.is_absolute())
            return xdg;
    }
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / "Pictures";
    return {};
}

std::filesystem::path DefaultPicturesDir()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
            home = pw->pw_dir;
    }
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (home && *home == '/')
        config = std::filesystem::path(home) / ".config";
    std::optional<std::string> user_dirs;
    if (!config.empty()) {
        if (std::FILE* in = std::fopen((config / "user-dirs.dirs").c_str(), "rb")) {
            std::string text;
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
                text.append(buf, n);
            std::fclose(in);
            user_dirs = std::move(text);
        }
    }
    return PicturesDirFrom(user_dirs ? &*user_dirs : nullptr, std::getenv("XDG_PICTURES_DIR"), home);
}

std::string PictureFileName(std::string_view caption, const std::tm& when)
{
    std::string name = "zemplor";
    bool gap = true;
    for (char c : caption.substr(0, 100)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80) {
            if (gap)
                name += '-';
            name += char(std::tolower(u));
            gap = false;
        } else {
            gap = true;
        }
    }
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d-%02d%02d%02d.png", when.tm_year + 1900, when.tm_mon + 1,
        when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name + stamp;
}

SavedPicture SaveWindowPicture(const ui::Window& window, const std::filesystem::path& dir, const std::tm& when)
{
    SavedPicture out;
    if (dir.empty()) {
        out.error = "there is no pictures directory (neither XDG_PICTURES_DIR nor HOME is set)";
        return out;
    }
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        out.error = dir.string() + " is not a directory";
        return out;
    }
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        out.error = "cannot create the directory " + dir.string() + ": " + ec.message();
        return out;
    }

    std::string temp = (dir / ".zemplor-picture-XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        out.error = "cannot write in " + dir.string() + ": " + std::strerror(errno);
        return out;
    }
    ::close(fd);
    ::chmod(temp.c_str(), NewFileMode());
    std::string why;
    if (!gfx::write_png(window.surface(), temp, &why)) {
        ::unlink(temp.c_str());
        if (why.starts_with(temp + ": "))
            why = why.substr(temp.size() + 2);
        out.error = "cannot write in " + dir.string() + ": " + why;
        return out;
    }

    // Linking gives the picture its name only when the name is free, so nothing is replaced.
    const std::string name = PictureFileName(window.caption(), when);
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path target = dir / Numbered(name, n);
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            out.ok = true;
            out.path = target;
            return out;
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links: rename to a name that is free now.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
            continue;
        if (::rename(temp.c_str(), target.c_str()) == 0) {
            out.ok = true;
            out.path = target;
            return out;
        }
        out.error = "cannot write " + target.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return out;
    }
    ::unlink(temp.c_str());
    out.error = "no free name for " + (dir / name).string();
    return out;
}

bool SaveScreenPicture(ui::Desktop& desktop, const PictureSaving& saving)
{
    if (desktop.menu_open())
        desktop.close_menu();
    ui::Window* front = desktop.top_window();
    if (!front)
        return false;
    // The picture shows the window as the next paint pass will.
    if (front->needs_update())
        front->update();

    const std::filesystem::path dir = saving.directory ? saving.directory() : std::filesystem::path {};
    const std::tm when = saving.now ? saving.now() : LocalNow();
    SavedPicture saved = SaveWindowPicture(*front, dir, when);
    std::string text = saved.ok ? "The picture of \"" + front->caption() + "\" is saved as\n" + saved.path.string()
                                : "The picture could not be saved: " + saved.error + ".";
    ui::message_box(desktop, front, std::string(SavePictureCaption), std::move(text), ui::MessageBoxButtons::Ok);
    return true;
}

bool IsSavePictureKey(const ui::KeyEvent& key)
{
    return key.key == ui::Key::Character && key.ctrl && !key.alt && (key.character == 's' || key.character == 'S');
}

std::function<bool(const ui::KeyEvent&)> SavePictureKeyHook(ui::Desktop& desktop, PictureSaving saving)
{
    return [&desktop, saving = std::move(saving)](const ui::KeyEvent& key) {
        if (!IsSavePictureKey(key))
            return false;
        SaveScreenPicture(desktop, saving);
        return true;
    };
}

} // namespace zemplor

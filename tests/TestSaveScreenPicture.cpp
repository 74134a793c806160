// Ctrl+S as a user meets it: the front window's picture in the pictures directory, the message
// box that tells where, and the failures it tells of.
#include "TempDir.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StaticControls.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"
#include "shell/SaveScreenPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

using namespace zemplor;
using zemplor::fixture::TempDir;

namespace {

// The fields of std::tm have offsets: years count from 1900 and months from 0, so year 2026 and
// month 12 are stored as 126 and 11. The day of the week and the day of the year stay 0, as
// nothing here works them out.
std::tm Moment(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The key as a plain Ctrl+S gives it, with a small 's'. The capital letter is covered by a case of
// its own in OnlyCtrlSIsTaken.
ui::KeyEvent CtrlS()
{
    ui::KeyEvent k;
    k.key = ui::Key::Character;
    k.character = 's';
    k.ctrl = true;
    return k;
}

// The text of a message box: its one static text.
std::string BoxText(const ui::Window* box)
{
    // Without a box the text is empty, so a test whose message box did not appear fails in its
    // text comparison instead of reading through a null pointer.
    if (!box)
        return {};
    for (const auto& c : box->controls())
        if (auto* text = dynamic_cast<const ui::StaticText*>(c.get()))
            return text->text();
    return {};
}

// The entries of a directory, sorted because directory_iterator promises no order and the tests
// compare whole lists. A directory that does not exist gives an empty list, which is what a test
// expects when no picture was saved.
std::vector<std::filesystem::path> Files(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> out;
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Runs the shell through a Driver whose key hook is replaced by one with a known directory and a
// stopped clock, so that a test can write out in full the file name it expects.
class SaveScreenPictureTest : public testing::Test {
protected:
    SaveScreenPictureTest()
        : driver(Driver::Options {36000, std::filesystem::path {}})
    {
        UsePictures(pictures);
    }
    // Replaces the desktop's key hook, so a test may call it again to redirect later saves. The
    // closure keeps its own copy of the path, because it runs only when a key arrives and the
    // argument may be a temporary, as in UsePictures(temp / "Pictures").
    void UsePictures(const std::filesystem::path& dir)
    {
        PictureSaving saving;
        saving.directory = [dir] { return dir; };
        // With the clock stopped, names end in 2026-12-22-180405, and a second save of the same
        // caption meets a name already taken.
        saving.now = [] { return Moment(2026, 12, 22, 18, 4, 5); };
        desktop().key_hook = SavePictureKeyHook(desktop(), saving);
    }
    // Runs one driver step and expects an empty error text back. The assertion sits in a helper,
    // so when it fails it leaves the helper and marks the test as failed, but the test itself goes
    // on.
    void Step(std::initializer_list<std::string> step)
    {
        std::ostringstream out;
        ASSERT_EQ(driver.Step(std::vector<std::string>(step), out), "");
    }
    ui::Desktop& desktop() { return driver.shell().desktop(); }

    // The order of these members matters: pictures is built from temp, and the constructor's body
    // can set the hook only when the driver exists.
    TempDir temp;
    std::filesystem::path pictures = temp / "Pictures" / "shots"; // made on the first save
    Driver driver;
};

TEST_F(SaveScreenPictureTest, CtrlSSavesTheFrontWindowAsItIsDrawnAndTellsWhere)
{
    Step({"button", "1000"}); // Frequency Analyses
    ui::Window* screen = driver.Front();
    ASSERT_EQ(screen->caption(), "Frequency Analyzer");
    // A copy taken before the key is pressed: it is compared with the file and, once the box is
    // closed, with the window's surface again.
    const gfx::Framebuffer drawn = screen->surface();
    ASSERT_EQ(drawn.width(), 640);

    driver.Key(CtrlS());
    const auto file = pictures / "zemplor-frequency-analyzer-2026-12-22-180405.png";
    // The whole directory is compared, so a leftover temporary file would fail here as well as a
    // missing picture.
    ASSERT_EQ(Files(pictures), std::vector<std::filesystem::path> {file});
    auto saved = gfx::read_png(file.string());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved == drawn) << "the picture differs from the window's surface";

    ui::Window* box = driver.Front();
    ASSERT_NE(box, screen);
    EXPECT_EQ(box->caption(), "Save Picture");
    EXPECT_EQ(box->owner(), screen);
    EXPECT_EQ(BoxText(box), "The picture of \"Frequency Analyzer\" is saved as\n" + file.string());

    // OK closes the box; the screen is back as it was.
    driver.Key(ui::KeyEvent {ui::Key::Enter});
    EXPECT_EQ(driver.Front(), screen);
    EXPECT_TRUE(screen->surface() == drawn);
}

TEST_F(SaveScreenPictureTest, ThePictureGetsThePermissionsTheUmaskGives)
{
    // The expected modes are 0666 with the bits of the mask taken away: 077 leaves 0600 and 022
    // leaves 0644.
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t> {077, 0600}, {022, 0644}}) {
        SCOPED_TRACE(mask);
        // Clears the picture of the round before. The clock stands still, so a second file would
        // get a numbered name and the count of one below would fail.
        std::filesystem::remove_all(pictures);
        // The umask belongs to the whole process. It is put back right after the save and before
        // the next assertion, so a failing check cannot leave the changed mask to later tests.
        const mode_t saved = ::umask(mask);
        driver.Key(CtrlS());
        ::umask(saved);
        driver.Key(ui::KeyEvent {ui::Key::Enter});
        const auto files = Files(pictures);
        ASSERT_EQ(files.size(), 1u);
        struct stat st {};
        ASSERT_EQ(::stat(files[0].c_str(), &st), 0);
        // The mask 07777 drops the file type bits, which st_mode holds beside the permissions.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

TEST_F(SaveScreenPictureTest, ADialogIsSavedWithItsFrameAndCaption)
{
    // The message box of the first save becomes the front window, so the next Ctrl+S takes the box
    // itself as its subject.
    driver.Key(CtrlS()); // the main screen, then its box
    ui::Window* first_box = driver.Front();
    ASSERT_EQ(first_box->caption(), "Save Picture");
    // The box is painted before its surface is copied, since that copy is what the saved file must
    // match.
    driver.Paint();
    const gfx::Framebuffer box_drawn = first_box->surface();

    // The same second: the first picture's name is taken, the new one gets a number.
    driver.Key(CtrlS());
    const auto main_file = pictures / "zemplor-powerball-zemplor-2026-12-22-180405.png";
    const auto box_file = pictures / "zemplor-save-picture-2026-12-22-180405.png";
    ASSERT_EQ(Files(pictures), (std::vector<std::filesystem::path> {main_file, box_file}));
    auto saved = gfx::read_png(box_file.string());
    ASSERT_TRUE(saved);
    // The size is that of the frame, so a picture of the client area alone would be too small.
    EXPECT_EQ(saved->width(), first_box->frame().width());
    EXPECT_EQ(saved->height(), first_box->frame().height());
    EXPECT_TRUE(*saved == box_drawn);

    driver.Key(CtrlS()); // the second box, under the name the first one took
    EXPECT_TRUE(std::filesystem::exists(pictures / "zemplor-save-picture-2026-12-22-180405-2.png"));
    // Three saves have left three boxes open, one over the other, and each Enter closes the front
    // one. After the third, no modal window may remain.
    for (int i = 0; i < 3; ++i)
        driver.Key(ui::KeyEvent {ui::Key::Enter});
    EXPECT_EQ(driver.Front(), driver.shell().main_window());
    EXPECT_EQ(desktop().modal(), nullptr);
}

TEST_F(SaveScreenPictureTest, AnOpenMenuIsClosedAndTheWindowSavedWithoutIt)
{
    Step({"button", "1000"});
    ui::Window* screen = driver.Front();
    // Taken while no menu is open: both rounds must save exactly this picture.
    const gfx::Framebuffer drawn = screen->surface();
    // A drop-down menu opened with the mouse on the menu bar, and the bar entered with F10.
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "drop-down" : "menu bar");
        if (mouse) {
            // The menu bar's rectangle is relative to the window, so the click point is moved by
            // the frame's corner: 12 pixels into the bar and at half its height.
            auto bar = screen->menu_bar_rect();
            driver.Click(screen->frame().top_left().translated(bar.left + 12, bar.top + bar.height() / 2), ui::Button::Left);
        } else {
            driver.Key(ui::KeyEvent {ui::Key::F10});
        }
        // Without an open menu at this point, the checks below would pass and prove nothing.
        ASSERT_TRUE(desktop().menu_open());
        driver.Key(CtrlS());
        EXPECT_FALSE(desktop().menu_open());
        EXPECT_EQ(driver.Front()->caption(), "Save Picture");
        auto files = Files(pictures);
        ASSERT_FALSE(files.empty());
        auto saved = gfx::read_png(files.back().string());
        ASSERT_TRUE(saved);
        EXPECT_TRUE(*saved == drawn);
        driver.Key(ui::KeyEvent {ui::Key::Enter});
        EXPECT_EQ(driver.Front(), screen);
        // Needed for files.back() in the next round: a second name ending in 180405-2.png sorts
        // before 180405.png, as '-' comes before '.', so back() would still give the first round's
        // picture.
        std::filesystem::remove_all(pictures);
    }
}

TEST_F(SaveScreenPictureTest, AFailureShowsTheReasonAndLeavesNoFile)
{
    // A plain file takes the place of the directory, so the save has nowhere to write.
    temp.Write("Pictures", "not a directory");
    UsePictures(temp / "Pictures");
    // Listed after the blocking file is written, so the comparison covers only what the failed
    // save might add or remove.
    auto before = temp.Contents();
    driver.Key(CtrlS());
    ui::Window* box = driver.Front();
    EXPECT_EQ(box->caption(), "Save Picture");
    EXPECT_EQ(BoxText(box), "The picture could not be saved: " + (temp / "Pictures").string() + " is not a directory.");
    EXPECT_EQ(temp.Contents(), before);
    driver.Key(ui::KeyEvent {ui::Key::Enter});
    EXPECT_EQ(driver.Front(), driver.shell().main_window());
}

TEST_F(SaveScreenPictureTest, ADirectoryWithoutWriteRightsShowsTheSystemsReason)
{
    std::filesystem::create_directories(temp / "Pictures");
    UsePictures(temp / "Pictures");
    // Reading and searching stay allowed, so Files() can still list the directory; only creating a
    // file in it fails.
    std::filesystem::permissions(temp / "Pictures", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A process such as one run by root may write in spite of the mode bits. The save would then
    // succeed, so the test is skipped.
    if (::access((temp / "Pictures").c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore permissions";
    driver.Key(CtrlS());
    EXPECT_EQ(BoxText(driver.Front()), "The picture could not be saved: cannot write in " + (temp / "Pictures").string()
                                           + ": Permission denied.");
    EXPECT_TRUE(Files(temp / "Pictures").empty());
    std::filesystem::permissions(temp / "Pictures", std::filesystem::perms::owner_all);
}

// A plain s, an s with a further modifier beside Ctrl, and Ctrl+D are refused, both by the
// predicate and through the installed hook. The capital S with its last flag set is still taken.
TEST_F(SaveScreenPictureTest, OnlyCtrlSIsTaken)
{
    for (ui::KeyEvent k : {ui::KeyEvent {ui::Key::Character, 's'}, ui::KeyEvent {ui::Key::Character, 's', true, true},
             ui::KeyEvent {ui::Key::Character, 'd', false, true}}) {
        EXPECT_FALSE(IsSavePictureKey(k));
        driver.Key(k);
    }
    EXPECT_TRUE(Files(pictures).empty());
    EXPECT_TRUE(IsSavePictureKey(ui::KeyEvent {ui::Key::Character, 'S', false, true, true}));
}

// Sets an environment variable for a scope and puts back what was there.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the string
    // literals used here do.
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        // Null means the variable was not set, which differs from set but empty. The old value is
        // copied into a string because setenv may invalidate what getenv returned.
        if (const char* old = std::getenv(name))
            m_kept = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_kept)
            ::setenv(m_name, m_kept->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would put the old value back a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_kept;
};

// The hook the program installs at start saves where the user's user-dirs.dirs says, before
// $XDG_PICTURES_DIR, with the clock's time.
TEST(SaveScreenPictureProgram, TheShellSavesIntoThePicturesDirectoryOfTheUser)
{
    TempDir temp;
    std::filesystem::create_directories(temp / "config");
    {
        // The stream lives in a block of its own, so the file is flushed and closed before the
        // driver starts.
        std::ofstream dirs(temp / "config" / "user-dirs.dirs");
        dirs << "XDG_PICTURES_DIR=\"" << (temp / "pics").string() << "\"\n";
    }
    // Both variables are set before the driver is built and, being declared first, are put back
    // only after it is destroyed.
    ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").string());
    ScopedEnv env("XDG_PICTURES_DIR", (temp / "other").string());
    Driver driver(Driver::Options {36000, std::filesystem::path {}});
    driver.Key(CtrlS());
    EXPECT_FALSE(std::filesystem::exists(temp / "other"));

    auto files = Files(temp / "pics");
    ASSERT_EQ(files.size(), 1u);
    // The real clock runs here, so the name is checked by its length, start and end and not by its
    // digits.
    const std::string name = files[0].filename().string();
    // "zemplor-powerball-zemplor-YYYY-MM-DD-HHMMSS.png"
    ASSERT_EQ(name.size(), std::string("zemplor-powerball-zemplor-2026-12-22-180405.png").size()) << name;
    EXPECT_TRUE(name.starts_with("zemplor-powerball-zemplor-")) << name;
    EXPECT_TRUE(name.ends_with(".png")) << name;
    EXPECT_EQ(driver.Front()->caption(), "Save Picture");
}

// A run of other characters between words becomes one hyphen, and none stays at either end of the
// caption. In the Caf case the two bytes of the accented letter, the space, the dollar sign and
// the bracket form one run, giving caf-rm-rf. A caption with nothing usable drops out together
// with its hyphen.
TEST(SaveScreenPictureNames, CaptionAndTimeMakeTheName)
{
    const std::tm when = Moment(2026, 1, 2, 3, 4, 5);
    struct Case {
        const char* caption;
        const char* name;
    };
    const Case cases[] = {
        {"Frequency Analyzer", "zemplor-frequency-analyzer-2026-01-02-030405.png"},
        {"'OVERDUE' Chart", "zemplor-overdue-chart-2026-01-02-030405.png"},
        {"Frequency Chart - Select Date", "zemplor-frequency-chart-select-date-2026-01-02-030405.png"},
        {"a/b\\c:d*e?f\"g<h>i|j", "zemplor-a-b-c-d-e-f-g-h-i-j-2026-01-02-030405.png"},
        {"tab\there", "zemplor-tab-here-2026-01-02-030405.png"},
        {"../up", "zemplor-up-2026-01-02-030405.png"},
        {"Caf\xC3\xA9 $(rm -rf ~)", "zemplor-caf-rm-rf-2026-01-02-030405.png"},
        {"  ", "zemplor-2026-01-02-030405.png"},
        {"", "zemplor-2026-01-02-030405.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileName(c.caption, when), c.name) << c.caption;
}

// The sources are tried in order: the file, the variable, then Pictures under the home directory.
// A value that is not an absolute path is passed over, and with no absolute home either the result
// is an empty path.
TEST(SaveScreenPictureNames, PicturesDirectory)
{
    struct Case {
        const char* user_dirs; // the text of user-dirs.dirs, null when there is none
        const char* env;       // XDG_PICTURES_DIR
        const char* home;
        const char* expected;
    };
    // When the file names the directory twice the last line wins, and a value without its closing
    // quote counts as absent. Both $HOME and ${HOME} are replaced, and a quote after a backslash
    // stays in the path.
    const Case cases[] = {
        {nullptr, "/data/pics", "/home/u", "/data/pics"},
        {nullptr, nullptr, "/home/u", "/home/u/Pictures"},
        {nullptr, "", "/home/u", "/home/u/Pictures"},
        {nullptr, "relative/pics", "/home/u", "/home/u/Pictures"},
        {nullptr, nullptr, "relative", ""},
        {nullptr, nullptr, nullptr, ""},
        // The file comes first, as xdg-user-dir reads it.
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/data/pics", "/home/u", "/home/u/Bilder"},
        {"XDG_PICTURES_DIR=\"${HOME}/Fotos\"\n", nullptr, "/home/u", "/home/u/Fotos"},
        {"XDG_PICTURES_DIR=\"/srv/My \\\"Shots\\\"\"\n", nullptr, "/home/u", "/srv/My \"Shots\""},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", nullptr, "/home/u", "/home/u/b"},
        // Nothing in the file is run: a command substitution is only text, and not absolute.
        {"XDG_PICTURES_DIR=\"$(touch /tmp/x)\"\n", "/data/pics", "/home/u", "/data/pics"},
        {"XDG_PICTURES_DIR=\"relative\"\n", nullptr, "/home/u", "/home/u/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", nullptr, "/home/u", "/home/u/Pictures"},
        {"XDG_VIDEOS_DIR=\"/v\"\n", nullptr, "/home/u", "/home/u/Pictures"},
        {"", "/data/pics", "/home/u", "/data/pics"},
    };
    for (const Case& c : cases) {
        // The function takes a pointer, null for no file, so the text needs a variable that lives
        // through the call. An empty file is thus passed as something other than a missing one.
        const std::string text = c.user_dirs ? c.user_dirs : "";
        EXPECT_EQ(PicturesDirFrom(c.user_dirs ? &text : nullptr, c.env, c.home), std::filesystem::path(c.expected))
            << (c.user_dirs ? c.user_dirs : "(no file)") << " / " << (c.env ? c.env : "(unset)");
    }
}

} // namespace

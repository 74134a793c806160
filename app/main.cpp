// 'Powerball' Zemplor: studies the draw history of a lottery game (the 1992 format of Powerball
// unless --game names another).
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowPlacement.h"
#include "screens/MainScreen.h"
#include "shell/OutputCheck.h"
#include "shell/ProgramArguments.h"
#include "shell/Shell.h"
#include "shell/SingleInstance.h"
#include "store/DataDir.h"
#include "update/CurlDownload.h"

#include "Version.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    // --help, --version and --list-games answer at once; a wrong argument ends with exit code 2.
    auto start = zemplor::ReadProgramArguments(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (!start.start)
        return zemplor::CheckedExit(std::cout, std::cerr, "zemplor", start.exit_code);

    // A video driver named by the user may need no display (SDL's offscreen one).
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver)) {
        std::fprintf(stderr, "zemplor: no display (DISPLAY and WAYLAND_DISPLAY are not set); use zemplor-shot to run without one\n");
        return 1;
    }

    zemplor::Program program;
    if (start.game)
        program.history = zemplor::GameHistory(*start.game);
    // The default game keeps the data directory itself; any other its own folder inside it.
    program.DataDir = zemplor::GameStoreDir(zemplor::DefaultDataDir(), program.history.game());
    zemplor::Shell shell(program);
    shell.SetResultsDownload(
        [](const zemplor::DownloadRequest& request, const zemplor::DownloadProgress& progress) {
            return zemplor::CurlDownload(request, progress);
        },
        start.game);

    // ZEMPLOR_SCALE asks for a scale; a value that is none is named and the largest that fits used.
    std::string warning;
    const int scale = ui::RequestedScale(std::getenv("ZEMPLOR_SCALE"), &warning);
    if (!warning.empty())
        std::fprintf(stderr, "zemplor: %s\n", warning.c_str());
    const std::string game_id = start.game ? start.game->game.id : std::string(zemplor::DefaultGameId);
    const auto lock_dir = zemplor::SingleInstance::DefaultLockDir();
    std::string error;
    auto backend = ui::SdlBackend::create({zemplor::ProgramTitle(program.history.game()), ZEMPLOR_APP_ID, &shell.resources().icon(),
                                              scale, zemplor::SingleInstance::OthersRunning(lock_dir, game_id)},
                                          &error);
    if (!backend) {
        std::fprintf(stderr, "zemplor: no display could be opened: %s\n", error.c_str());
        return 1;
    }

    // A second start of a game while it runs ends at once, saying why, and leaves the running copy
    // alone. The lock is taken only once a real window exists (still hidden), so that a start
    // that cannot show one never blocks the next.
    zemplor::SingleInstance instance(lock_dir, game_id);
    if (!instance.acquired()) {
        std::fprintf(stderr, "zemplor: %s is already open (one copy of a game runs at a time)\n", game_id.c_str());
        return 0;
    }
    backend->show();
    shell.Start();
    return shell.application().run(*backend);
}

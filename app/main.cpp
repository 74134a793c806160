// 'Powerball' Zemplor: studies the draw history of the Powerball lottery.
#include "platform/sdl/SdlBackend.h"
#include "shell/Shell.h"
#include "shell/SingleInstance.h"

#include "entry/DataDir.h"

#include "Version.h"

#include <cstdio>
#include <cstdlib>

int main()
{
    // A video driver named by the user may need no display (SDL's offscreen one).
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver)) {
        std::fprintf(stderr, "zemplor: no display (DISPLAY and WAYLAND_DISPLAY are not set); use zemplor-shot to run without one\n");
        return 1;
    }

    zemplor::Program program;
    program.DataDir = zemplor::DefaultDataDir();
    zemplor::Shell shell(program);

    std::string error;
    auto backend = ui::SdlBackend::create({"'Powerball' Zemplor", ZEMPLOR_APP_ID, &shell.resources().icon()}, &error);
    if (!backend) {
        std::fprintf(stderr, "zemplor: no display could be opened: %s\n", error.c_str());
        return 1;
    }

    // A second start while one runs ends at once, silently. The lock is taken only once a real
    // window exists (still hidden), so that a start that cannot show one never blocks the next.
    zemplor::SingleInstance instance;
    if (!instance.acquired())
        return 0;
    backend->show();
    shell.Start();
    return shell.application().run(*backend);
}

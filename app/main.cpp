// 'Powerball' Zemplor: studies the draw history of the Powerball lottery.
#include "platform/sdl/SdlBackend.h"
#include "shell/Shell.h"
#include "shell/SingleInstance.h"
#include "store/DataDir.h"

#include <cstdio>
#include <cstdlib>

int main()
{
    // A second start while one runs ends at once, silently.
    zemplor::SingleInstance instance;
    if (!instance.acquired())
        return 0;

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "zemplor: no display (DISPLAY and WAYLAND_DISPLAY are not set); use zemplor-shot to run without one\n");
        return 1;
    }

    zemplor::Program program;
    program.DataDir = zemplor::DefaultDataDir();
    zemplor::Shell shell(program);

    std::string error;
    auto backend = ui::SdlBackend::create("'Powerball' Zemplor", &shell.resources().icon(), &error);
    if (!backend) {
        std::fprintf(stderr, "zemplor: no display could be opened: %s\n", error.c_str());
        return 1;
    }
    shell.Start();
    return shell.application().run(*backend);
}

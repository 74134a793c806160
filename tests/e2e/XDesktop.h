#pragma once

#include "platform/gfx/Framebuffer.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <sys/types.h>

namespace e2e {

// The X display the tests run on, used through its command-line tools as a user's session
// would be: xdotool finds windows and moves and clicks the pointer, xwd dumps the screen.
namespace XDesktop {

// Why the tests cannot run here (no display, a tool missing); empty when they can.
std::string Unavailable();

// The first visible window of that process with exactly that title.
std::optional<unsigned long> FindWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout, std::string* error);
// Visible windows with exactly that title, of any process.
int CountWindows(const std::string& title);
// Its place and size on the root window.
std::optional<gfx::Rect> Geometry(unsigned long window, std::string* error);

// The size of the screen.
std::optional<gfx::Size> DisplaySize(std::string* error);
// The window's WM_CLASS, instance name and class name, as xprop reads it.
std::optional<std::pair<std::string, std::string>> WindowClass(unsigned long window, std::string* error);

// Moves the pointer to a root pixel and clicks a button there (1 left, 3 right).
bool Click(gfx::Point root, int button, std::string* error);
// Gives the window the keyboard focus and types a key there by its X name ("Return", "alt+F4").
bool Key(unsigned long window, const std::string& name, std::string* error);
// A part of the root window (the whole of it without one).
std::optional<gfx::Framebuffer> Capture(std::string* error, std::optional<gfx::Rect> part = {});

} // namespace XDesktop

} // namespace e2e

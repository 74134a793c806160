#pragma once

#include "platform/gfx/Framebuffer.h"

#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// Decodes a screen dump in the X Window Dump format (what `xwd` writes) of a true- or
// direct-colour screen into RGB pixels; nullopt with the reason in *error otherwise. With a
// region, only that part of the dump (which must hold it).
std::optional<gfx::Framebuffer> DecodeXwd(std::string_view bytes, std::string* error, std::optional<gfx::Rect> region = {});

} // namespace e2e

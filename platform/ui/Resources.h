#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/ui/Templates.h"

#include <string_view>

namespace ui {

// Where windows find their menus, dialogs and icons by resource name. The program supplies it.
class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;
    [[nodiscard]] virtual const MenuTemplate* find_menu(std::string_view name) const = 0;
    [[nodiscard]] virtual const DialogTemplate* find_dialog(std::string_view name) const = 0;
    [[nodiscard]] virtual const gfx::Framebuffer* find_icon(std::string_view name) const = 0;
    // Dialog base units in pixels: x per 4 horizontal units, y per 8 vertical units.
    [[nodiscard]] virtual int dialog_base_x() const = 0;
    [[nodiscard]] virtual int dialog_base_y() const = 0;
};

} // namespace ui

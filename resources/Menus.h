#pragma once

#include "platform/ui/Templates.h"

#include <span>
#include <string_view>

namespace zemplor::resources {

// The menu resource of that name ("MENUM", "menu0".."menu9", "menu_1".."menu_3"), matched
// without regard to case; nullptr when there is none.
const ui::MenuTemplate* FindMenu(std::string_view name);

// Every menu resource, in no particular order.
std::span<const ui::MenuTemplate> AllMenus();

} // namespace zemplor::resources

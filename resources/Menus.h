#pragma once

#include "platform/ui/Menu.h"
#include "platform/ui/Templates.h"

#include <span>
#include <string_view>
#include <vector>

namespace zemplor::resources {

// The menu resource of that name ("MENUM", "menu0".."menu9", "menu_1".."menu_3"), matched
// without regard to case; nullptr when there is none.
const ui::MenuTemplate* FindMenu(std::string_view name);

// Every menu resource, in no particular order.
std::span<const ui::MenuTemplate> AllMenus();

// The title of the pop-up whose items 601..600 + n test number n.
inline constexpr std::string_view NumberToTestTitle = "Number to Test";
// Its items for the numbers 1..count (count 1..70): cascades of seven numbers each, titled with
// their numbers; 45 numbers give the seven cascades of the menu resources. Item 600 + n is
// labelled n + first_number - 1, so that a range of digits reads from 0.
std::vector<ui::MenuItem> NumberToTestItems(int count, int first_number = 1);

} // namespace zemplor::resources

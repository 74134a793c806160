// zemplor-data: exports the draw history, checks history files and imports them into the store
// of entries the program replays at start.
//   zemplor-data [--data-dir DIR] export [--format csv|txt] [FILE|-]
//   zemplor-data [--data-dir DIR] check [--date-format F] FILE|-
//   zemplor-data [--data-dir DIR] import [--dry-run] [--date-format F] FILE|-
//   zemplor-data --help | --version
#include "tools/DataCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return zemplor::RunDataCommand(args, std::cin, std::cout, std::cerr);
}

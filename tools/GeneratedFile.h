#pragma once

#include <fstream>
#include <iostream>
#include <string>

namespace tools {

// Writes a file that a build-time generator makes; false, with the path said on standard error,
// when it cannot be written, so that the build stops rather than compiling a part of a file.
inline bool WriteGeneratedFile(const std::string& path, const std::string& text)
{
    std::ofstream o(path);
    o << text;
    o.close();
    if (!o) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace tools

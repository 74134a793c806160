/*
 * Ties a uniquely named directory under the system's temporary path to the life of one object: the
 * constructor makes it and the destructor deletes the whole tree. Paths given to Write and to
 * operator/ are taken relative to it, and Contents turns the tree into a set that tests can
 * compare.
 */
#pragma once

// A fresh directory for one test, removed afterwards, with helpers to write and read files in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zemplor::fixture {

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zemplor-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real name
        // afterwards; on failure m_path stays empty.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "cannot make a temporary directory";
    }
    ~TempDir()
    {
        // With an error_code a failed removal is not thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        auto p = m_path / name;
        // Lets name contain folders, such as "a/b.txt".
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
        return p;
    }
    // Every name in the directory, recursively, with the bytes of the files.
    [[nodiscard]] std::set<std::pair<std::string, std::string>> Contents() const
    {
        std::set<std::pair<std::string, std::string>> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_path))
            out.emplace(std::filesystem::relative(e.path(), m_path).string(), e.is_regular_file() ? Read(e.path()) : "");
        return out;
    }

    static std::string Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::filesystem::path m_path;
};

} // namespace zemplor::fixture

#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// A program started in the background; killed and reaped when the object goes, so that no test
// leaves one running whatever way it ends.
class ChildProcess {
public:
    // Starts argv[0] (a path or a name on PATH); its output goes to log (appended) or is dropped.
    static ChildProcess Start(const std::vector<std::string>& argv, const EnvChanges& env, const std::filesystem::path& log = {});

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    [[nodiscard]] pid_t pid() const { return m_pid; }
    [[nodiscard]] bool started() const { return m_pid > 0; }
    // The exit code once it has ended within the timeout (128 + signal when killed by one).
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    [[nodiscard]] bool Running();
    void Kill();

private:
    explicit ChildProcess(pid_t pid) : m_pid(pid) { }
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

struct CommandResult {
    bool timed_out = false;
    int exit_code = -1;
    std::string output; // standard output; standard error is kept apart
    std::string errors;
};

// Runs a command to its end, killing it after the timeout.
CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, const EnvChanges& env = {});

// Whether a program of that name is on PATH.
bool OnPath(const std::string& name);

} // namespace e2e

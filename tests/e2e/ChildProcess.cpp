/*
 * Starts programs by fork and exec, either in the background with output sent to a log, or to the
 * end with both output streams collected. Both ways build the argument and environment arrays
 * before the fork, so the child has only to redirect its streams and exec. For a background
 * process m_pid and m_exit together hold the state: once m_exit is set the process has been
 * reaped, and its pid is not used again, as the system may give it to another process.
 */
#include "tests/e2e/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Everything exec needs, built before fork: the child only calls async-signal-safe functions.
struct ExecImage {
    std::vector<std::string> args;
    std::vector<std::string> env;
    // Pointers into args and env, so those vectors must be complete before these are filled, and a
    // copied ExecImage would still point into the strings of the first.
    std::vector<char*> argv;
    std::vector<char*> envp;

    ExecImage(const std::vector<std::string>& a, const EnvChanges& changes) : args(a)
    {
        // Leaves out inherited variables that the changes name, whether to set or to remove them;
        // the set ones are added afterwards, so a name does not appear twice.
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            if (!changes.count(name))
                env.push_back(entry);
        }
        for (const auto& [name, value] : changes)
            if (value)
                env.push_back(name + "=" + *value);
        for (auto& s : args)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        for (auto& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
    }

    [[noreturn]] void Exec() const
    {
        // The name is looked up on the PATH of the calling process; a PATH among the changes
        // reaches the new program but does not steer this search.
        execvpe(argv[0], argv.data(), envp.data());
        // Reached when exec fails. _exit skips the exit handlers and stdio buffers copied from the
        // parent, which would otherwise run or be flushed a second time.
        _exit(127);
    }
};

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A process ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

ChildProcess ChildProcess::Start(const std::vector<std::string>& argv, const EnvChanges& env, const std::filesystem::path& log)
{
    ExecImage image(argv, env);
    std::string log_path = log.string();
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams share this one descriptor, so their output lands in the log in the order
        // written.
        int out = log_path.empty() ? open("/dev/null", O_WRONLY) : open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        image.Exec();
    }
    // A failed fork leaves -1 here: started() is false, and Wait returns nullopt at once, just as
    // it does for a timeout.
    return ChildProcess(pid);
}

// The source gives up the pid, so its destructor's Kill finds nothing to end.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_pid(other.m_pid), m_exit(other.m_exit) { other.m_pid = -1; }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        // The process held until now has to be ended and reaped before its pid is overwritten.
        Kill();
        m_pid = other.m_pid;
        m_exit = other.m_exit;
        other.m_pid = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() { Kill(); }

// waitpid has no timeout of its own, so this asks every 10 ms. The clock is read after the first
// look, which makes a timeout of 0 a single check.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    if (m_exit || m_pid <= 0)
        return m_exit;
    auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_exit = ExitCodeOf(status);
            return m_exit;
        }
        // With no child left to wait for, -1 is recorded as the result, so later calls return at
        // once. An interrupted call just goes round again.
        if (r < 0 && errno != EINTR) {
            m_exit = -1;
            return m_exit;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChildProcess::Running() { return m_pid > 0 && !Wait(std::chrono::milliseconds(0)); }

void ChildProcess::Kill()
{
    if (m_pid <= 0 || m_exit)
        return;
    // If the process ended just before the signal, waitpid still reports its own exit code rather
    // than 137.
    kill(m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    m_exit = ExitCodeOf(status);
}

CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, const EnvChanges& env)
{
    CommandResult result;
    ExecImage image(argv, env);
    int out[2], err[2];
    // dup2 clears the close-on-exec flag on the copies, so the command keeps its two streams while
    // the original pipe ends close at exec.
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        image.Exec();
    }
    // While the parent held a write end, read would never report end of file and the loop would
    // last until the deadline.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return result;
    }

    auto deadline = Clock::now() + timeout;
    // Both pipes are watched together: draining one first could leave the command blocked on the
    // other once that is full.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.errors};
    int open_pipes = 2;
    char buf[65536];
    while (open_pipes > 0) {
        // Taken anew each round, so the timeout covers the whole command and not each wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.timed_out = true;
            break;
        }
        int n = poll(fds, 2, int(left));
        if (n < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t got = read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                sinks[i]->append(buf, std::size_t(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips entries with a negative descriptor.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    if (result.timed_out)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    result.exit_code = result.timed_out ? -1 : ExitCodeOf(status);
    return result;
}

bool OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string all = path;
    std::size_t start = 0;
    // For "/a:/bin" the entries are 0 to 2 and 3 to 7; start then becomes 8, past the size of 7,
    // and the loop ends.
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::filesystem::path dir = all.substr(start, end - start);
        if (!dir.empty() && access((dir / name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace e2e

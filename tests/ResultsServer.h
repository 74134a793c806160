#pragma once

// The tests' own server of published results (tests/results_server.py) on the loopback address,
// serving the files of a folder; stopped when the object goes. A server that did not start has
// port 0 (and says why on standard error).

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zemplor::fixture {

class ResultsServer {
public:
    // `tls`: a certificate and its key, for https://.
    explicit ResultsServer(const std::filesystem::path& dir, const std::filesystem::path& log,
                           const std::vector<std::string>& tls = {})
    {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) {
            std::perror("results server: pipe");
            return;
        }
        std::vector<std::string> argv {"python3", std::string(ZEMPLOR_SOURCE_DIR) + "/tests/results_server.py", dir.string(),
                                       "--log", log.string()};
        if (!tls.empty())
            argv.insert(argv.end(), {"--tls", tls[0], tls[1]});
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(pipe_fds[1], STDOUT_FILENO);
            ::close(pipe_fds[0]);
            ::close(pipe_fds[1]);
            std::vector<char*> args;
            for (auto& a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            ::execvp("python3", args.data());
            ::_exit(127);
        }
        ::close(pipe_fds[1]);
        FILE* from = ::fdopen(pipe_fds[0], "r");
        char line[32] = {};
        if (!from || !std::fgets(line, sizeof line, from))
            std::fprintf(stderr, "the results server did not start\n");
        else
            m_port = std::atoi(line);
        if (from)
            std::fclose(from);
    }
    ~ResultsServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ResultsServer(const ResultsServer&) = delete;
    ResultsServer& operator=(const ResultsServer&) = delete;

    [[nodiscard]] int port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path (https:// with `secure`).
    [[nodiscard]] std::string Url(const std::string& path, bool secure = false) const
    {
        return std::string(secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace zemplor::fixture

#pragma once
// Permission checks do not hold for root, who writes into read-only folders anyway; the tests
// of those checks run in a child process that has given root up. Not on Windows.
#include <filesystem>
#include <functional>
#include <string>

#if !defined(_WIN32)
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Hands `tree` to the unprivileged user (when running as root), then runs `check` in a child
// process as that user. Returns what `check` returned: empty when it passed, else what failed.
inline std::string runWithoutRoot(const std::filesystem::path& tree, const std::function<std::string()>& check) {
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        if (::chown(tree.c_str(), kNobody, kNoGroup) != 0) return "chown failed";
        for (const auto& e : std::filesystem::recursive_directory_iterator(tree))
            if (::lchown(e.path().c_str(), kNobody, kNoGroup) != 0) return "chown failed";
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string result;
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
            result = "could not give up root";
        else
            result = check();
        const ssize_t written = ::write(pipeEnds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process failed: " + result;
    return result;
}
#endif

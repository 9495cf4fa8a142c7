/*
 * Gives tests an X display, either one named by the environment or an Xvfb started here. The
 * shared display is chosen once and kept for the process, while each HvFreshServer runs a server
 * of its own until it is destroyed. Both go through the same start and stop helpers.
 */
#include "HvTestDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hvtest {

namespace {

pid_t ownServer = 0;
std::string displayName;

std::string startXvfb(pid_t &server, const std::vector<std::string> &extraArguments = {})
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // Xvfb picks a free display itself and writes its number to this descriptor, which the child
    // inherits through the pipe.
    std::vector<std::string> arguments = {"Xvfb",     "-displayfd", std::to_string(fds[1]),
                                          "-screen",  "0",          "1280x1024x24",
                                          "-noreset", "-nolisten",  "tcp"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // exec.
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    // With the parent's write end closed, the read below sees end of file if Xvfb exits early,
    // instead of blocking.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    server = pid;
    return ":" + number;
}

void stopXvfb(pid_t &server)
{
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        // Clearing the pid makes a second stop do nothing.
        server = 0;
    }
}

} // namespace

std::string ensurePrivateDisplay()
{
    if (!displayName.empty())
        return displayName;
    const char *shared = std::getenv("HALVANE_TEST_DISPLAY");
    if (shared && *shared) {
        // `ownServer` stays 0 on this path, so stopPrivateDisplay() leaves the shared server
        // running.
        displayName = shared;
    } else {
        displayName = startXvfb(ownServer);
        // Xlib's default error handler ends the program with exit(): the
        // server must not outlive it then either.
        std::atexit(stopPrivateDisplay);
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    return displayName;
}

void stopPrivateDisplay()
{
    stopXvfb(ownServer);
}

HvFreshServer::HvFreshServer(const std::vector<std::string> &extraArguments)
    : m_name(startXvfb(m_pid, extraArguments))
{}

HvFreshServer::~HvFreshServer()
{
    stopXvfb(m_pid);
}

} // namespace hvtest

/*
 * Finds or starts the X server that tests talk to and points DISPLAY at it. The name is kept for
 * the process: whichever ensure function runs first settles it, and later calls return the same
 * one. startXvfb returns only once the server has reported its number; the process-wide server and
 * HvFreshServer share it and stopXvfb.
 */
#include "HvTestDisplay.h"

#include "support/HvChildProcess.h"
#include "support/HvTestError.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvtest {

namespace {

// Stays null when the environment names a server, so that stopPrivateDisplay leaves that one
// alone.
std::unique_ptr<HvChildProcess> ownServer;
std::string displayName;

// Xvfb picks a free display number itself and writes it to the pipe, so
// that parallel test programs never race for one.
std::string startXvfb(std::unique_ptr<HvChildProcess> &server,
                      const std::vector<std::string> &extraArguments = {})
{
    if (findOnPath("Xvfb").empty())
        throw HvTestError("no Xvfb on PATH to test on: install it (Debian: the xvfb package) or "
                          "name a running server in HALVANE_TEST_DISPLAY");
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // Only the end Xvfb writes to reaches it.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> arguments = {"Xvfb",     "-displayfd", std::to_string(fds[1]),
                                          "-screen",  "0",          "1280x1024x24",
                                          "-noreset", "-nolisten",  "tcp"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    HvChildProcess::Options options;
    options.output = HvChildProcess::Discarded;
    auto process = std::make_unique<HvChildProcess>(arguments, options);
    // The parent must drop its copy of the write end: otherwise the read below would never see end
    // of file, and would hang if Xvfb exited without writing.
    close(fds[1]);
    if (!process->started()) {
        close(fds[0]);
        throw std::runtime_error("fork failed");
    }
    std::string number;
    char c;
    // Blocks until the line is complete; a 7 and a newline make the display name :7.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        process->stop(SIGTERM);
        throw HvTestError("Xvfb did not start");
    }
    // Handed over only once the server has answered, so a throw above leaves the caller's pointer
    // as it was.
    server = std::move(process);
    return ":" + number;
}

void stopXvfb(std::unique_ptr<HvChildProcess> &server)
{
    if (server) {
        server->stop(SIGTERM);
        // Makes a second stop do nothing, as when the exit handler runs after an explicit stop.
        server.reset();
    }
}

} // namespace

std::string ensurePrivateDisplay()
{
    if (!displayName.empty())
        return displayName;
    const char *shared = std::getenv("HALVANE_TEST_DISPLAY");
    if (shared && *shared) {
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

std::string ensureTestDisplay()
{
    if (!displayName.empty())
        return displayName;
    for (const char *variable : {"HALVANE_TEST_DISPLAY", "DISPLAY"}) {
        const char *named = std::getenv(variable);
        if (named && *named) {
            displayName = named;
            setenv("DISPLAY", named, 1);
            return displayName;
        }
    }
    return ensurePrivateDisplay();
}

std::string findOnPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::string::size_type start = 0;
    while (start <= folders.size()) {
        // Without a further colon, find gives npos, which is cut to the length: "/a:/b" yields 0
        // to 2, then 3 to 5, and start becomes 6, which ends the loop.
        const std::string::size_type end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

void stopPrivateDisplay()
{
    stopXvfb(ownServer);
}

// m_server is declared before m_name and so is already constructed when startXvfb, called to
// initialise m_name, stores the process in it; keep that order.
HvFreshServer::HvFreshServer(const std::vector<std::string> &extraArguments)
    : m_name(startXvfb(m_server, extraArguments))
{}

HvFreshServer::~HvFreshServer()
{
    stopXvfb(m_server);
}

} // namespace hvtest

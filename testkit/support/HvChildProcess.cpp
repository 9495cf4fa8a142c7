/*
 * Starts a program with fork and exec, optionally capturing its output through two pipes, and
 * turns its end into one status number. The constructor prepares the arguments and pipes, forks,
 * and leaves the pid and the read ends in the object. Collecting the end goes through reap, which
 * records it once, so that later calls see the stored result. For captured output, finish empties
 * the pipes before it waits, since a program blocked on a full pipe does not exit.
 */
#include "HvChildProcess.h"

#include "support/HvWaitUntil.h"

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace hvtest {

namespace {

// Reads both pipes until the program has closed them; taking them in turn
// would stall a program that fills one while the other is being waited on.
void drainPipes(int outFd, int errFd, ProgramResult &result)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string *texts[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            std::fprintf(stderr, "poll: %s\n", std::strerror(errno));
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe has its descriptor set to -1, which poll skips and reports with
            // revents 0. A hang-up without POLLIN also counts as an event here: the read then
            // returns 0 and the pipe gets closed.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void execChild(char **argv, const HvChildProcess::Options &options, int out[2],
                            int err[2], pid_t parent)
{
#ifdef __linux__
    // A test program that crashes never runs the destructor that would stop
    // the child: the child ends with it instead of outliving it (a server
    // left behind would hold its display number for good).
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
        _exit(126);
#else
    (void)parent;
#endif
    if (options.output == HvChildProcess::Captured) {
        if (dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0)
            _exit(126);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
    } else if (options.output == HvChildProcess::Discarded) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0)
            _exit(126);
        close(null);
    }
    if (options.fileSizeLimit != RLIM_INFINITY) {
        const rlimit limit = {options.fileSizeLimit, options.fileSizeLimit};
        // An ignored signal stays ignored across exec, so this setting reaches the program that is
        // started.
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    execvp(argv[0], argv);
    _exit(127);
}

} // namespace

HvChildProcess::HvChildProcess(const std::vector<std::string> &arguments)
    : HvChildProcess(arguments, Options())
{}

HvChildProcess::HvChildProcess(const std::vector<std::string> &arguments, const Options &options)
{
    // The argument vector is made before the fork: the child may only exec.
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (options.output == Captured && (pipe(out) != 0 || pipe(err) != 0)) {
        std::fprintf(stderr, "pipe: %s\n", std::strerror(errno));
        return;
    }
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) {
        std::fprintf(stderr, "fork: %s\n", std::strerror(errno));
        return;
    }
    if (m_pid == 0)
        execChild(argv.data(), options, out, err, parent);
    if (options.output == Captured) {
        // The parent has to give up its write ends: while one is still open, read reports no end
        // of the output and finish would wait forever.
        close(out[1]);
        close(err[1]);
        m_outFd = out[0];
        m_errFd = err[0];
    }
}

HvChildProcess::~HvChildProcess()
{
    stop(SIGKILL);
    for (int fd : {m_outFd, m_errFd}) {
        if (fd >= 0)
            close(fd);
    }
}

// Returns -1 when WNOHANG finds the program still running, because waitpid then gives 0 rather
// than the pid. An exit with 3 gives 3, a death by SIGKILL (9) gives 128 + 9 = 137. Once the end
// is recorded, the stored status is returned without another waitpid, which would fail for a child
// already collected.
int HvChildProcess::reap(int options)
{
    if (m_ended || m_pid <= 0)
        return m_status;
    int status = 0;
    pid_t reaped;
    while ((reaped = waitpid(m_pid, &status, options)) < 0 && errno == EINTR) {
    }
    if (reaped != m_pid)
        return -1;
    m_ended = true;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_status;
}

int HvChildProcess::waitForExit(std::chrono::milliseconds deadline)
{
    if (!started())
        return -1;
    waitUntil([&] { return reap(WNOHANG) != -1; }, deadline);
    return m_ended ? m_status : -1;
}

ProgramResult HvChildProcess::finish()
{
    ProgramResult result;
    if (m_outFd >= 0 && m_errFd >= 0) {
        drainPipes(m_outFd, m_errFd, result);
        m_outFd = -1;
        m_errFd = -1;
    }
    result.status = started() ? reap(0) : -1;
    return result;
}

void HvChildProcess::stop(int signal)
{
    // Once the end is collected, the system may hand the pid to another process, so no signal is
    // sent then. The wait below has no deadline: a signal that the program ignores blocks the
    // caller until the program ends by itself.
    if (!started() || m_ended)
        return;
    kill(m_pid, signal);
    reap(0);
}

ProgramResult runProgram(const std::vector<std::string> &arguments, rlim_t fileSizeLimit)
{
    HvChildProcess::Options options;
    options.output = HvChildProcess::Captured;
    options.fileSizeLimit = fileSizeLimit;
    HvChildProcess program(arguments, options);
    return program.finish();
}

std::string examplePath(const std::string &name)
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder(self, length > 0 ? static_cast<size_t>(length) : 0);
    // A test program at /build/tests/run leaves /build/tests here, so the name "a/a" gives
    // /build/tests/../examples/a/a.
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/../examples/" + name;
}

} // namespace hvtest

#ifndef HVCHILDPROCESS_H
#define HVCHILDPROCESS_H

#include <chrono>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace hvtest {

// What a program that ran to its end left behind.
struct ProgramResult
{
    int status = -1; // exit status, or 128 + signal number
    std::string out;
    std::string err;
};

// One program of the tests' own (Xvfb, an example, the PNG tool) in a child
// process: started from its arguments (the first one names it; without a
// slash it is looked up on PATH), stopped with SIGKILL by its pid when the
// object dies and it is still running, so a failing test never leaves one
// behind.
class HvChildProcess
{
public:
    enum Output
    {
        // Standard output and error stay the test program's.
        Inherited,
        // Both go to /dev/null.
        Discarded,
        // Both go into pipes that finish() reads.
        Captured
    };

    struct Options
    {
        Output output = Inherited;
        // The program may make no file larger than this many bytes: writes
        // past it fail with EFBIG instead of raising SIGXFSZ. The pipes of
        // captured output are no files, so the limit leaves them alone.
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };

    explicit HvChildProcess(const std::vector<std::string> &arguments);
    HvChildProcess(const std::vector<std::string> &arguments, const Options &options);
    ~HvChildProcess();
    HvChildProcess(const HvChildProcess &) = delete;
    HvChildProcess &operator=(const HvChildProcess &) = delete;

    // False when the process could not be made (no pipe, no fork); a
    // program that could not be executed exits with 127.
    bool started() const { return m_pid > 0; }

    // The exit status once the program has ended within the deadline; -1
    // while it is still running.
    int waitForExit(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // Reads the captured output until the program closes it, then waits for
    // the program's end, however long it takes.
    ProgramResult finish();
    // Sends `signal` unless the program has ended, then waits for its end.
    void stop(int signal);

private:
    int reap(int options);

    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = -1;
    int m_outFd = -1;
    int m_errFd = -1;
};

// The path of an example program of this build (examples/<name>/).
std::string examplePath(const std::string &name);

// Runs a program to its end with its output captured.
ProgramResult runProgram(const std::vector<std::string> &arguments,
                         rlim_t fileSizeLimit = RLIM_INFINITY);

} // namespace hvtest

#endif

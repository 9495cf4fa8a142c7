// Helpers for the tests that run hvpng2c as a separate process: a scratch
// folder per test, running a program with its output captured, and the
// header text the tool writes.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hvtest {

struct ProgramResult
{
    int status = -1; // exit status, or 128 + signal number
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string &path, const std::string &contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

// Reads both pipes until the program has closed them; taking them in turn
// would stall a program that fills one while the other is being waited on.
inline void drainPipes(int outFd, int errFd, ProgramResult &result)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string *texts[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            return;
        }
        for (int i = 0; i < 2; ++i) {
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

// Runs a program found on PATH (or given with a path), capturing its standard
// output and error. With fileSizeLimit set, the program may not make files
// larger than that many bytes: writes past it fail with EFBIG instead of
// raising SIGXFSZ. (Pipes carry the captured text, so the limit leaves it alone.)
inline ProgramResult runProgram(const std::vector<std::string> &args,
                                rlim_t fileSizeLimit = RLIM_INFINITY)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    ProgramResult result;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        if (dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0)
            _exit(126);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit = {fileSizeLimit, fileSizeLimit};
            signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    drainPipes(out[0], err[0], result);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return result;
}

// A fresh folder for one test, removed afterwards.
class ToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hvpng2c-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder = pattern;
    }
    void TearDown() override
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    const std::string &work() const { return folder; }
    std::string path(const std::string &name) const { return work() + "/" + name; }

    ProgramResult runTool(const std::vector<std::string> &args,
                          rlim_t fileSizeLimit = RLIM_INFINITY) const
    {
        std::vector<std::string> command = {HVPNG2C_PATH};
        command.insert(command.end(), args.begin(), args.end());
        return runProgram(command, fileSizeLimit);
    }

    // The names of the files in work(), sorted.
    std::vector<std::string> workFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(work()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string folder;
};

inline std::string expectedHeader(const std::string &fileName, const std::string &name, int width,
                                  int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "/**\n"
           " * Generated with hvpng2c version 1.1.0, part of Halvane GUI toolkit.\n"
           " * File name: " +
           fileName + "\n * Image size: " + w + "x" + h + "\n */\n\nconst int " + name +
           "_w = " + w + ";\nconst int " + name + "_h = " + h + ";\nconst unsigned char " + name +
           "[] = {\n";
}

} // namespace hvtest

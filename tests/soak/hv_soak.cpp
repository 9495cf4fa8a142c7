// hv_soak drives a toolkit program with random real input for a while and
// watches it: pointer moves, clicks, double clicks, drags, wheel turns, key
// presses (letters, digits, Tab, Return, arrows, editing keys, with and
// without Shift or Control) through XTest, and window resizes from this
// second connection, as a window manager would make them. It fails when the
// program ends before it is asked to, when it does not end cleanly (status
// other than 0: a sanitizer or valgrind report) once the window is closed
// with WM_DELETE_WINDOW, or when its resident memory grew by more than
// allowed between the end of the warm-up and the end of the run.
//
//   hv_soak [--seconds N] [--warm-up N] [--seed N] [--max-growth-mib N]
//           [--pause-ms N] [--escape] -- PROGRAM [ARGUMENTS...]
//
// The program runs on $HALVANE_TEST_DISPLAY (or a private Xvfb of its own).
// Escape is sent only with --escape: some programs quit on it.

#include "support/HvTestDisplay.h"
#include "support/HvXTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    double seconds = 600;
    double warmUp = -1; // default: a sixth of the run, at most 60 s
    unsigned seed = 0;
    double maxGrowthMib = 4;
    int pauseMs = 1;
    bool escape = false;
    std::vector<char *> program;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: hv_soak [--seconds N] [--warm-up N] [--seed N] "
                         "[--max-growth-mib N] [--pause-ms N] [--escape] -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

Options parse(int argc, char **argv)
{
    Options options;
    options.seed = std::random_device()();
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (option == "--escape") {
            options.escape = true;
            continue;
        }
        if (i + 1 >= argc)
            usage();
        const char *value = argv[++i];
        if (option == "--seconds")
            options.seconds = std::atof(value);
        else if (option == "--warm-up")
            options.warmUp = std::atof(value);
        else if (option == "--seed")
            options.seed = unsigned(std::strtoul(value, nullptr, 10));
        else if (option == "--max-growth-mib")
            options.maxGrowthMib = std::atof(value);
        else if (option == "--pause-ms")
            options.pauseMs = std::atoi(value);
        else
            usage();
    }
    for (++i; i < argc; ++i)
        options.program.push_back(argv[i]);
    if (options.program.empty())
        usage();
    options.program.push_back(nullptr);
    if (options.warmUp < 0)
        options.warmUp = std::min(60.0, options.seconds / 6);
    return options;
}

// The program may destroy its window while a request about it is on the
// way; such errors are no fault of the program's.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Resident memory, and the part of it in shared memory: segments of the
// MIT-SHM extension, which the program shares with the X server, count
// in full and show apart, so a report tells them from the heap.
struct Resident
{
    long kib = -1;
    long sharedKib = 0;
};

Resident residentOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    Resident resident;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            resident.kib = std::atol(line.c_str() + 6);
        else if (line.rfind("RssShmem:", 0) == 0)
            resident.sharedKib = std::atol(line.c_str() + 9);
    }
    return resident;
}

std::set<Window> topLevelWindows(Display *display)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::set<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        windows.insert(children, children + count);
        XFree(children);
    }
    return windows;
}

class Soak
{
public:
    Soak(const Options &options, Display *display)
        : m_options(options)
        , m_display(display)
        , m_random(options.seed)
    {}
    Soak(const Soak &) = delete;
    Soak &operator=(const Soak &) = delete;
    // A run that failed leaves no program behind.
    ~Soak()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    int run();

private:
    bool start();
    bool waitForWindow();
    bool programEnded(const char *when);
    void act();
    void move(int x, int y) { hvtest::movePointer(m_display, x, y); }
    void randomPoint(int &x, int &y, bool mayLeave);
    void key();
    void resize();
    void takeSelections();
    Resident settledResident();
    int finish();
    int chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    const Options &m_options;
    Display *m_display;
    std::mt19937 m_random;
    pid_t m_pid = 0;
    Window m_window = 0;
    // The soak's own window, which holds the selections before a paste.
    Window m_selectionWindow = 0;
    unsigned long m_actions = 0;
};

bool Soak::start()
{
    const std::set<Window> before = topLevelWindows(m_display);
    m_pid = fork();
    if (m_pid < 0) {
        std::perror("hv_soak: fork");
        return false;
    }
    if (m_pid == 0) {
        execvp(m_options.program[0], m_options.program.data());
        std::perror("hv_soak: exec");
        _exit(127);
    }
    // The program's window is the new top-level window that becomes viewable.
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < deadline) {
        if (programEnded("before its window appeared"))
            return false;
        for (Window window : topLevelWindows(m_display)) {
            if (!before.count(window) && hvtest::isViewable(m_display, window)) {
                m_window = window;
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "hv_soak: the program showed no window in time\n");
    return false;
}

bool Soak::programEnded(const char *when)
{
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    m_pid = 0;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "hv_soak: the program died of signal %d %s\n", WTERMSIG(status), when);
    else
        std::fprintf(stderr, "hv_soak: the program ended with status %d %s\n", WEXITSTATUS(status),
                     when);
    return true;
}

// A point in the window, now and then a little outside it.
void Soak::randomPoint(int &x, int &y, bool mayLeave)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, m_window, &attributes)) {
        x = y = 0;
        return;
    }
    Window child = 0;
    int left = 0, top = 0;
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), 0, 0, &left, &top,
                          &child);
    const int margin = mayLeave && chance(10) == 0 ? 20 : 0;
    x = left + between(-margin, attributes.width - 1 + margin);
    y = top + between(-margin, attributes.height - 1 + margin);
}

// Typed text stays in the program (a line edit holds it), so a soak that
// typed more than it erased would see memory grow that nobody leaked: one
// key in two is a character, the other half erases (BackSpace, which takes
// the cursor's left neighbour, more often than Delete) or is a key that
// types nothing.
void Soak::key()
{
    static const KeySym characters[] = {XK_a, XK_b,     XK_z,     XK_0,
                                        XK_5, XK_space, XK_minus, XK_period};
    static const KeySym others[] = {XK_Tab,  XK_Return, XK_Left,   XK_Right,    XK_Up,
                                    XK_Down, XK_Home,   XK_End,    XK_Prior,    XK_Next,
                                    XK_F1,   XK_Insert, XK_Delete, XK_KP_Enter, XK_BackSpace};
    KeySym symbol = XK_BackSpace;
    const int kind = chance(8);
    if (kind < 4)
        symbol = characters[chance(8)];
    else if (kind == 4)
        symbol = others[chance(15)];
    if (m_options.escape && chance(40) == 0)
        symbol = XK_Escape;
    const int modifier = chance(6);
    const KeySym held = modifier == 0 ? XK_Shift_L : modifier == 1 ? XK_Control_L : NoSymbol;
    if (symbol == XK_Insert)
        takeSelections();
    if (held != NoSymbol)
        hvtest::pressKey(m_display, held);
    hvtest::tapKey(m_display, symbol);
    if (held != NoSymbol)
        hvtest::releaseKey(m_display, held);
}

// Pasted text stays in the program as typed text does, and pasting what is
// selected may double a line edit's text each time. So before the middle
// button or Insert (Shift+Insert pastes) the soak takes both selections as
// an owner that never answers: each paste ends with nothing after the
// clipboard's timeout, and the silent owner is part of the soak.
void Soak::takeSelections()
{
    if (!m_selectionWindow)
        m_selectionWindow =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    for (const char *name : {"PRIMARY", "CLIPBOARD"})
        XSetSelectionOwner(m_display, XInternAtom(m_display, name, False), m_selectionWindow,
                           CurrentTime);
    XSync(m_display, False);
}

// A few sizes, small and large, rather than any: every size makes buffers of
// its own size, and the allocator keeps the memory of each size it has seen,
// which would read as growth for a long while.
void Soak::resize()
{
    static const unsigned sizes[][2] = {{600, 400}, {200, 150},  {320, 240},
                                        {800, 600}, {1024, 768}, {1100, 900}};
    const auto &size = sizes[chance(6)];
    XResizeWindow(m_display, m_window, size[0], size[1]);
    XSync(m_display, False);
}

void Soak::act()
{
    int x = 0, y = 0;
    const int what = chance(100);
    randomPoint(x, y, true);
    if (what < 30) {
        move(x, y);
    } else if (what < 45) {
        move(x, y);
        const auto button = unsigned(between(1, 3));
        if (button == 2)
            takeSelections();
        hvtest::clickButton(m_display, button);
    } else if (what < 53) {
        move(x, y);
        hvtest::clickButton(m_display, 1);
        hvtest::clickButton(m_display, 1);
    } else if (what < 63) {
        move(x, y);
        hvtest::pressButton(m_display, 1);
        for (int step = between(1, 6); step > 0; --step) {
            randomPoint(x, y, true);
            move(x, y);
        }
        hvtest::releaseButton(m_display, 1);
    } else if (what < 73) {
        move(x, y);
        const unsigned wheel = chance(2) ? 4 : 5;
        for (int notch = between(1, 4); notch > 0; --notch)
            hvtest::clickButton(m_display, wheel);
    } else if (what < 96) {
        key();
    } else {
        resize();
    }
    ++m_actions;
}

// The window's size sets the size of the program's back buffer, megabytes
// for a large window: memory is compared at one size, once the program has
// had the time to take the resize. On a busy machine that may take a while,
// so the least of the samples of two seconds counts.
Resident Soak::settledResident()
{
    XResizeWindow(m_display, m_window, 600, 400);
    XSync(m_display, False);
    Resident least;
    for (int sample = 0; sample < 20; ++sample) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const Resident now = residentOf(m_pid);
        if (now.kib >= 0 && (least.kib < 0 || now.kib < least.kib))
            least = now;
    }
    return least;
}

// As a window manager closes a window: the program is to end by itself.
int Soak::finish()
{
    Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, m_window, False, NoEventMask, &event);
    XSync(m_display, False);
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return 0;
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "hv_soak: the program died of signal %d at the end\n",
                             WTERMSIG(status));
            else
                std::fprintf(stderr, "hv_soak: the program ended with status %d\n",
                             WEXITSTATUS(status));
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "hv_soak: the program did not end after its window was closed\n");
    return 1;
}

int Soak::run()
{
    std::printf("hv_soak: seed %u, %.0f s\n", m_options.seed, m_options.seconds);
    if (!start())
        return 1;
    const Resident first = settledResident();
    const auto begin = Clock::now();
    const auto warmEnd = begin + std::chrono::duration<double>(m_options.warmUp);
    const auto end = begin + std::chrono::duration<double>(m_options.seconds);
    Resident warm;
    // A line now and then shows how the memory goes over the run.
    const auto every = std::chrono::duration<double>(std::max(10.0, m_options.seconds / 10));
    auto nextReport = begin + every;
    while (Clock::now() < end) {
        act();
        if (programEnded("during the soak"))
            return 1;
        const auto now = Clock::now();
        if (warm.kib < 0 && now >= warmEnd)
            warm = settledResident();
        if (now >= nextReport) {
            const Resident resident = settledResident();
            std::printf("hv_soak: %4.0f s, %lu actions, resident memory %ld KiB (%ld KiB shared)\n",
                        std::chrono::duration<double>(now - begin).count(), m_actions, resident.kib,
                        resident.sharedKib);
            std::fflush(stdout);
            nextReport += every;
        }
        if (m_options.pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.pauseMs));
    }
    if (warm.kib < 0)
        warm = settledResident();
    const Resident last = settledResident();
    std::printf("hv_soak: %lu actions; resident memory (at 600 x 400) %ld KiB when shown, %ld "
                "KiB after the %.0f s warm-up, %ld KiB at the end; of them shared %ld, %ld and "
                "%ld KiB\n",
                m_actions, first.kib, warm.kib, m_options.warmUp, last.kib, first.sharedKib,
                warm.sharedKib, last.sharedKib);
    std::fflush(stdout);
    if (finish() != 0)
        return 1;
    const double growthMib = double(last.kib - warm.kib) / 1024;
    if (growthMib > m_options.maxGrowthMib) {
        std::fprintf(stderr, "hv_soak: resident memory grew by %.1f MiB (at most %.1f allowed)\n",
                     growthMib, m_options.maxGrowthMib);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    hvtest::ensurePrivateDisplay();
    XSetErrorHandler(ignoreErrors);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "hv_soak: cannot open the display\n");
        return 1;
    }
    Soak soak(options, display);
    const int status = soak.run();
    XCloseDisplay(display);
    std::printf("hv_soak: %s\n", status == 0 ? "passed" : "failed");
    return status;
}

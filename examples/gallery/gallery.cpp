// The widget gallery: every widget of the toolkit in one window, laid out by
// containers. Pictures and icons are compiled in (see CMakeLists.txt).
//
//   gallery                     runs until the window is closed
//   gallery --screenshot FILE   runs until the window is painted, writes the
//                               picture to FILE as a PNG and exits
//   gallery --dark              in the dark palette (with either mode)
//   gallery --keep-open         Quit does not end the program (for drivers
//                               of random input)
//   gallery --tour FILE         drives the window with real input (typing,
//                               the spin box, the combo boxes, every page
//                               of tabs, clicks, the list, the scroll bar,
//                               Tab, Ctrl+Tab and Space, a menu and a
//                               dialog), writes FILE and a picture after
//                               every step, and exits; 1 when a step had no
//                               effect

#include "ExampleScreenshot.h"
#include "GalleryTour.h"
#include "GalleryWindow.h"

#include <cstring>

int main(int argc, char **argv)
{
    const char *tour = nullptr;
    bool dark = false;
    bool keepOpen = false;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--tour") == 0)
            tour = argv[i + 1];
        dark = dark || std::strcmp(argv[i], "--dark") == 0;
        keepOpen = keepOpen || std::strcmp(argv[i], "--keep-open") == 0;
    }

    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new GalleryWindow(app, dark);
    window->setKeepOpen(keepOpen);
    if (tour)
        return runTour(app, *window, tour);
    return runExample(
        app, *window, argc, argv, [window] { return window->isPainted(); }, "gallery");
}

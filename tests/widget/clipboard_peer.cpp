// A second Halvane program for the clipboard tests, on $DISPLAY:
//   clipboard_peer set clipboard|primary FILE
//       offers the contents of FILE, writes "owned" on standard output once
//       it holds the selection, and ends (0) when another program takes it
//   clipboard_peer get clipboard|primary FILE
//       writes the selection's text into FILE; ends 0 when text came, 3 when
//       none did
// Either gives up with 2 after 20 seconds.

#include "HvClipboard.h"
#include "HvMain.h"
#include "HvWidget.h"

#include "support/HvWaitUntil.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const std::string command = argv[1];
    const HvClipboard::Mode mode =
        std::string(argv[2]) == "primary" ? HvClipboard::Primary : HvClipboard::Clipboard;
    const std::string path = argv[3];
    HvMain app;
    HvWidget top(app);
    HvClipboard *clipboard = HvClipboard::of(&top);
    if (!clipboard)
        return 2;
    const auto deadline = std::chrono::seconds(20);
    if (command == "set") {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        bool lost = false;
        clipboard->hv__add_observer_ownershipLost(
            nullptr, [&](int lostMode) { lost = lost || lostMode == mode; });
        if (!clipboard->setText(text, mode))
            return 2;
        std::printf("owned\n");
        std::fflush(stdout);
        return hvtest::runTurnsUntil(
                   *app.eventQueue(), [&] { return lost; }, deadline)
                   ? 0
                   : 2;
    }
    if (command == "get") {
        bool done = false;
        bool received = false;
        clipboard->requestText(
            nullptr,
            [&](bool got, const std::string &text) {
                done = true;
                received = got;
                std::ofstream(path, std::ios::binary) << text;
            },
            mode);
        if (!hvtest::runTurnsUntil(
                *app.eventQueue(), [&] { return done; }, deadline))
            return 2;
        return received ? 0 : 3;
    }
    return 2;
}

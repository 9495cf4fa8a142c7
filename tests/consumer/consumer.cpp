// Shows a window with a compiled-in icon and a label, and checks what an
// installed Halvane gave it: the icon has the size written in the PNG file,
// its pixels are the generated array's, and the window paints it into its
// back buffer (opaque pixels as they are, transparent ones showing the
// widget's background), with the label's text beside it.
// Exits with 0 when all holds, 1 otherwise.
//
//   consumer <the icon's PNG file>

#include "IconView.h"
// A second file of the program includes the generated header: its constants
// are local to each file, so the program still links.
#include "icon.h"

#include <Halvane.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// The width and height a PNG file states in its header chunk, read without
// any image library: 8 signature bytes, the chunk's length and type, then
// two big-endian 32-bit numbers.
bool readPngSize(const char *path, int &width, int &height)
{
    unsigned char bytes[24] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char *>(bytes), sizeof bytes) ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    auto number = [&bytes](int at) {
        return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 |
               int(bytes[at + 3]);
    };
    width = number(16);
    height = number(20);
    return true;
}

const unsigned char *pixel(const HvImage &image, int x, int y)
{
    return image.data() + (size_t(y) * image.width() + x) * 4;
}

int fail(const char *message)
{
    std::fprintf(stderr, "consumer: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    int width = 0;
    int height = 0;
    if (argc != 2 || !readPngSize(argv[1], width, height))
        return fail("usage: consumer <the icon's PNG file>");

    HvMain app(argc, argv);
    auto *window = new HvWidget(app); // the window owns it
    window->setTitle("Consumer");
    window->setSize(160, 120);
    window->setBackgroundColor(40, 90, 160);
    auto *view = new IconView(window);
    view->setPosition(10, 20);
    auto *label = new HvLabel(window, "Consumer");
    label->setPosition(10, 60);
    label->setSize(140, 40);
    label->setBackgroundColor(20, 20, 20);
    label->setTextColor(HvColor(255, 255, 255));
    window->show();

    if (view->image().width() != width || view->image().height() != height)
        return fail("the icon's size is not the PNG's");
    const size_t bytes = sizeof icon;
    if (bytes != size_t(width) * height * 4 || std::memcmp(view->image().data(), icon, bytes) != 0)
        return fail("the icon's pixels are not the generated array");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (view->paintCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        if (app.exec(false) != 0)
            return fail("the main loop has no window");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (view->paintCount() == 0)
        return fail("the window never painted the icon");

    // The icon's last column is opaque, its first transparent (icon.png); the
    // view's last row is its background alone.
    const HvImage *frame = window->systemWindow()->backBuffer();
    const HvPoint at = view->position();
    const HvImage &shown = view->image();
    if (!frame || frame->width() < at.x() + width || frame->height() < at.y() + height + 1)
        return fail("the window has no back buffer around the icon");
    const unsigned char *background = pixel(*frame, at.x(), at.y() + height);
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(pixel(*frame, at.x() + width - 1, at.y() + y), pixel(shown, width - 1, y),
                        4) != 0)
            return fail("an opaque pixel of the icon is not in the window");
        if (std::memcmp(pixel(*frame, at.x(), at.y() + y), background, 4) != 0)
            return fail("a transparent pixel of the icon does not show the background");
    }

    // The label's text: pixels of another colour than the label's corner.
    const HvPoint labelAt = label->position();
    const unsigned char *labelBackground = pixel(*frame, labelAt.x(), labelAt.y());
    int textPixels = 0;
    for (int y = 0; y < label->height(); ++y)
        for (int x = 0; x < label->width(); ++x)
            textPixels += std::memcmp(pixel(*frame, labelAt.x() + x, labelAt.y() + y),
                                      labelBackground, 4) != 0;
    if (textPixels == 0)
        return fail("the label shows no text");
    return 0;
}

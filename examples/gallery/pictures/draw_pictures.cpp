// Draws the gallery's icons and its picture with the toolkit's own painter
// and writes them as PNG files, which the build then compiles into the
// gallery. Nothing here needs a display.
//   draw_pictures OUTPUT_FOLDER

#include "HvImage.h"
#include "HvPainter.h"
#include "HvPen.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each picture is a function that only issues drawing calls on the painter it is handed. write()
// makes the image, runs the function on it and saves the result, and main() pairs file names with
// functions and turns the outcomes into the exit status. The icon functions use fixed pixel
// coordinates laid out for a 32-pixel square, so changing iconSize alone crops or pads the icons
// and does not scale them.
const int iconSize = 32;
const HvColor ink(52, 64, 84);
const HvColor accent(52, 116, 209);
const HvColor warm(232, 145, 58);

void stroke(HvPainter &painter, const HvColor &color, int width)
{
    painter.setPen(HvPen(HvPen::SolidLine, width, color));
}

void drawCheck(HvPainter &p)
{
    stroke(p, HvColor(46, 160, 90), 4);
    p.drawPolyline(std::vector<HvPoint>{{7, 17}, {13, 23}, {25, 9}});
}

void drawCross(HvPainter &p)
{
    stroke(p, HvColor(200, 60, 60), 4);
    p.drawLine(9, 9, 23, 23);
    p.drawLine(23, 9, 9, 23);
}

void drawPlay(HvPainter &p)
{
    stroke(p, accent, 3);
    // The first point is repeated at the end to close the triangle.
    p.drawPolyline(std::vector<HvPoint>{{10, 7}, {25, 16}, {10, 25}, {10, 7}});
}

void drawPause(HvPainter &p)
{
    p.fillRect(HvRect(9, 8, 5, 16), accent);
    p.fillRect(HvRect(18, 8, 5, 16), accent);
}

void drawStop(HvPainter &p)
{
    p.fillRect(HvRect(9, 9, 14, 14), ink);
}

void drawStar(HvPainter &p)
{
    std::vector<HvPoint> points;
    // Eleven points alternate between the outer radius 13 and the inner 6, 36 degrees apart. Point
    // 0 is the top tip at (16, 4), point 1 is (20, 12), and point 10 lands on point 0 again, which
    // closes the outline.
    for (int i = 0; i <= 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 ? 6 : 13;
        points.emplace_back(16 + static_cast<int>(std::lround(radius * std::cos(angle))),
                            17 + static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    stroke(p, warm, 2);
    p.drawPolyline(points);
}

void drawSun(HvPainter &p)
{
    stroke(p, warm, 2);
    p.drawCircle(16, 16, 6);
    // Eight rays, 45 degrees apart, run from radius 9 to 13, clear of the disc's 6. Ray 1 goes
    // from (22, 22) to (25, 25).
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        p.drawLine(16 + static_cast<int>(std::lround(9 * std::cos(angle))),
                   16 + static_cast<int>(std::lround(9 * std::sin(angle))),
                   16 + static_cast<int>(std::lround(13 * std::cos(angle))),
                   16 + static_cast<int>(std::lround(13 * std::sin(angle))));
    }
}

void drawHome(HvPainter &p)
{
    stroke(p, ink, 2);
    p.drawPolyline(std::vector<HvPoint>{{5, 16}, {16, 6}, {27, 16}});
    p.drawPolyline(std::vector<HvPoint>{{9, 13}, {9, 26}, {23, 26}, {23, 13}});
    p.fillRect(HvRect(14, 18, 5, 8), accent);
}

// A small landscape for the picture label: sky, sun, a far and a near hill.
void drawLandscape(HvPainter &p, int width, int height)
{
    // The extra row per band covers gaps left by integer division: at height 100, band 1 starts at
    // 12 and band 2 at 25, but 100 / 8 is only 12. The next band paints over any overlap.
    for (int band = 0; band < 8; ++band)
        p.fillRect(HvRect(0, band * height / 8, width, height / 8 + 1),
                   HvColor(120 + band * 12, 170 + band * 9, 235));
    // The painter fills rectangles only, so discs are drawn as rings.
    stroke(p, HvColor(250, 205, 80), 2);
    for (int radius = 1; radius <= height / 7; ++radius)
        p.drawCircle(width * 3 / 4, height / 4, radius);
    // Base and amplitude are fractions of the height, measured from the top; frequency is in
    // radians per pixel. The far hill comes first so that the near one covers it.
    const struct
    {
        double base, amplitude, frequency, phase;
        HvColor color;
    } hills[] = {{0.62, 0.12, 0.07, 1.0, HvColor(132, 184, 110)},
                 {0.78, 0.10, 0.05, 3.0, HvColor(82, 140, 74)}};
    stroke(p, HvColor(0, 0, 0), 1);
    for (const auto &hill : hills) {
        HvPen pen(HvPen::SolidLine, 1, hill.color);
        p.setPen(pen);
        for (int x = 0; x < width; ++x) {
            // Subtracting the sine raises the crest where it is positive. For the far hill at
            // height 72, x = 0 gives 72 * (0.62 - 0.12 * 0.84), so top is 37.
            const int top = static_cast<int>(std::lround(
                height * (hill.base - hill.amplitude * std::sin(x * hill.frequency + hill.phase))));
            p.drawLine(x, top, x, height);
        }
    }
}

bool write(const std::string &folder, const std::string &name, int width, int height,
           const std::function<void(HvPainter &)> &draw)
{
    HvImage image(width, height, nullptr, HvImage::ARGB32);
    {
        // The inner scope ends the painter before the image is saved.
        HvPainter painter(&image);
        draw(painter);
    }
    const std::string path = folder + "/" + name + ".png";
    if (image.savePng(path))
        return true;
    std::fprintf(stderr, "draw_pictures: can't write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const struct
    {
        const char *name;
        void (*draw)(HvPainter &);
    } icons[] = {{"icon_check", drawCheck}, {"icon_cross", drawCross}, {"icon_play", drawPlay},
                 {"icon_pause", drawPause}, {"icon_stop", drawStop},   {"icon_star", drawStar},
                 {"icon_sun", drawSun},     {"icon_home", drawHome}};
    bool ok = true;
    // write() stands left of && so that it still runs after an earlier failure: one bad file
    // doesn't stop the others, yet the exit status becomes 1.
    for (const auto &icon : icons)
        ok = write(folder, icon.name, iconSize, iconSize, icon.draw) && ok;
    ok = write(folder, "picture_landscape", 120, 72,
               [](HvPainter &p) { drawLandscape(p, 120, 72); }) &&
         ok;
    return ok ? 0 : 1;
}

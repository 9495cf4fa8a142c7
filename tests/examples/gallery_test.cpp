// The gallery as ./run demo shows it: its tour drives every widget with real
// input on the test server, and each step's picture differs from the one
// before exactly where that step acted.

#include "support/HvChildProcess.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs the gallery program in its tour mode as a child process and checks the pictures it leaves
// behind. The program writes a manifest beside the given path, a name and a rectangle for each
// step, and one numbered PNG per step. The test compares the names with a fixed list, then walks
// the pictures in pairs and counts the pixels that differ inside the step's rectangle. Each
// picture is the later one in its own round and the earlier one in the next, so the walk depends
// on the order of the manifest.
std::string galleryPath()
{
    char self[4096] = {};
    // readlink() writes no terminating zero, so the returned length decides how much of the buffer
    // counts; a failure gives an empty string.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder(self, length > 0 ? static_cast<size_t>(length) : 0);
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/../examples/gallery/gallery";
}

// A PNG written by the gallery, read back for its pixels.
class Picture
{
public:
    explicit Picture(const std::string &path)
        : m_surface(cairo_image_surface_create_from_png(path.c_str()))
    {}
    ~Picture() { cairo_surface_destroy(m_surface); }
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // cairo hands back a surface in an error state, not null, when the file cannot be read, so ask
    // this before the size or the pixels.
    bool isValid() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }
    uint32_t rgb(int x, int y) const
    {
        // Rows lie a stride apart, which may be more than four bytes times the width. The mask
        // drops the top byte, leaving 0xRRGGBB.
        const unsigned char *row =
            cairo_image_surface_get_data(m_surface) +
            static_cast<size_t>(y) * cairo_image_surface_get_stride(m_surface);
        return *reinterpret_cast<const uint32_t *>(row + x * 4) & 0xFFFFFF;
    }

private:
    cairo_surface_t *m_surface;
};

struct Area
{
    std::string name;
    int x, y, width, height;
};

int changedPixels(const Picture &before, const Picture &after, const Area &area)
{
    int changed = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            changed += before.rgb(x, y) != after.rgb(x, y);
    return changed;
}

} // namespace

TEST(Gallery, TourChangesWhatEachStepActedOn)
{
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/gallery_tour.png";
    // A manifest left by an earlier run would otherwise be read as this run's.
    std::remove((path + ".steps").c_str());
    hvtest::HvChildProcess gallery({galleryPath(), "--tour", path});
    ASSERT_EQ(gallery.waitForExit(std::chrono::seconds(60)), 0);

    std::vector<Area> steps;
    std::ifstream manifest(path + ".steps");
    // The loop ends at the first incomplete entry, which is not stored; names must hold no spaces.
    for (Area area; manifest >> area.name >> area.x >> area.y >> area.width >> area.height;)
        steps.push_back(area);
    const std::vector<std::string> expected = {
        "line-edit",    "spin-box",    "combo-box",      "editable-combo",   "text-edit",
        "page-buttons", "push-button", "radio-button",   "keyboard",         "page-lists",
        "list",         "scroll-bar",  "page-icons",     "icon-button",      "menu",
        "dialog",       "page-text",   "resize-480x360", "resize-1600x1000", "resize-back"};
    ASSERT_EQ(steps.size(), expected.size());

    std::string previous = path + "-0-start.png";
    for (size_t i = 0; i < steps.size(); ++i) {
        const Area &area = steps[i];
        EXPECT_EQ(area.name, expected[i]);
        const std::string current = path + "-" + std::to_string(i + 1) + "-" + area.name + ".png";
        Picture before(previous), after(current);
        ASSERT_TRUE(before.isValid() && after.isValid()) << current;
        ASSERT_GT(area.width, 0);
        for (const Picture *picture : {&before, &after}) {
            ASSERT_LE(area.x + area.width, picture->width());
            ASSERT_LE(area.y + area.height, picture->height());
        }
        // Text and bars change a good part of the area, not a stray pixel.
        EXPECT_GT(changedPixels(before, after, area), 20) << area.name;
        previous = current;
    }

    Picture final(path);
    ASSERT_TRUE(final.isValid());
    EXPECT_EQ(final.width(), 760);
    EXPECT_EQ(final.height(), 560);
}

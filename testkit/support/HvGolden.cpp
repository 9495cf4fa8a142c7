/*
 * Checks a picture against a stored PNG and, on a mismatch, leaves pictures that show what went
 * wrong. compareWithGolden runs through early exits: a null picture, update mode, a missing golden
 * and a wrong size each return before any pixel is compared. The pixel loop and the difference
 * picture both judge a pixel by its largest channel difference, so the red pixels are the ones
 * that were counted. The environment variables are read afresh on each call, so a test may change
 * them between comparisons.
 */
#include "support/HvGolden.h"

#include "support/HvPixels.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace hvtest {

namespace {

std::filesystem::path outputFolder()
{
    const char *folder = std::getenv("HALVANE_TEST_OUTPUT_DIR");
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::current_path();
}

int channelDifference(uint32_t a, uint32_t b, int shift)
{
    // Widened to int before subtracting: in unsigned arithmetic 0x10 - 0x12 would wrap to a huge
    // number instead of giving -2, whose absolute value is 2.
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

// Differing pixels opaque red; the others the golden's, at a third of their
// strength over white, so that the picture shows where they are.
HvImage differencePicture(const HvImage &actual, const HvImage &golden, int tolerance)
{
    // Both pictures must have the same size: the golden is read at the actual picture's
    // coordinates, and pixelAt gives 0 outside an image.
    const int width = actual.width();
    const int height = actual.height();
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t a = pixelAt(actual, x, y);
            const uint32_t g = pixelAt(golden, x, y);
            int largest = 0;
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, channelDifference(a, g, shift));
            uint32_t shown = 0xFF000000u;
            if (largest > tolerance) {
                shown |= 0xFF0000u;
            } else {
                // A third of the channel on a floor of 170 stays within 8 bits: 0 gives 170, 120
                // gives 210 and 255 gives 255, so nothing carries into the next channel.
                for (int shift : {0, 8, 16})
                    shown |= static_cast<uint32_t>(170 + ((g >> shift) & 0xFF) / 3) << shift;
            }
            pixels[static_cast<std::size_t>(y) * width + x] = shown;
        }
    }
    return HvImage(width, height, reinterpret_cast<const unsigned char *>(pixels.data()),
                   HvImage::ARGB32);
}

} // namespace

bool updatingGoldens()
{
    const char *update = std::getenv("HALVANE_UPDATE_GOLDENS");
    return update && *update && std::string(update) != "0";
}

HvGoldenResult compareWithGolden(const HvImage &actual, const std::string &goldenPath,
                                 int tolerance)
{
    HvGoldenResult result;
    // Tested before update mode, so that a null picture cannot replace a golden.
    if (actual.isNull()) {
        result.message = "the picture to compare with " + goldenPath + " is null";
        return result;
    }
    if (updatingGoldens()) {
        const std::filesystem::path path(goldenPath);
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        result.matched = actual.savePng(goldenPath);
        result.message = result.matched ? "golden picture written to " + goldenPath
                                        : "could not write the golden picture " + goldenPath;
        return result;
    }

    const std::filesystem::path stem = std::filesystem::path(goldenPath).stem();
    const std::filesystem::path folder = outputFolder();
    std::filesystem::create_directories(folder);
    // Filled in ahead of the outcomes, since three of them write the picture there; a match clears
    // it again.
    result.actualPath = (folder / (stem.string() + ".actual.png")).string();
    const HvImage golden = readPng(goldenPath);
    if (golden.isNull()) {
        actual.savePng(result.actualPath);
        result.message = "no golden picture at " + goldenPath +
                         " (run with HALVANE_UPDATE_GOLDENS=1 "
                         "to write it); the actual picture is at " +
                         result.actualPath;
        return result;
    }
    // Sizes must agree before pixels are compared. No difference picture is made here, so
    // differencePath stays empty and differingPixels stays 0.
    if (golden.size() != actual.size()) {
        actual.savePng(result.actualPath);
        result.message = "the picture is " + std::to_string(actual.width()) + " x " +
                         std::to_string(actual.height()) + ", the golden " + goldenPath + " " +
                         std::to_string(golden.width()) + " x " + std::to_string(golden.height()) +
                         "; the actual picture is at " + result.actualPath;
        return result;
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const uint32_t a = pixelAt(actual, x, y);
            const uint32_t g = pixelAt(golden, x, y);
            // With a tolerance of 2, channel differences of 1, 0, 3 and 0 make the largest 3 and
            // count the pixel once, however many channels are off.
            int largest = 0;
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, channelDifference(a, g, shift));
            result.largestDifference = std::max(result.largestDifference, largest);
            if (largest > tolerance)
                ++result.differingPixels;
        }
    }
    result.matched = result.differingPixels == 0;
    if (result.matched) {
        result.actualPath.clear();
        return result;
    }
    result.differencePath = (folder / (stem.string() + ".diff.png")).string();
    actual.savePng(result.actualPath);
    differencePicture(actual, golden, tolerance).savePng(result.differencePath);
    result.message = std::to_string(result.differingPixels) + " of " +
                     std::to_string(static_cast<long>(actual.width()) * actual.height()) +
                     " pixels differ from " + goldenPath + " by more than " +
                     std::to_string(tolerance) + " (at most " +
                     std::to_string(result.largestDifference) + "); actual: " + result.actualPath +
                     ", difference: " + result.differencePath;
    return result;
}

} // namespace hvtest

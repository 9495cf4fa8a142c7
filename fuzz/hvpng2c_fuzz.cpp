// hvpng2c's conversion from the bytes of a PNG to the written C source. Every
// input that decodes must give the whole text: the header for its size, one
// item per byte of the decoded pixels in memory order, and the closing line.

#include "hvpng2c_convert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Large images are valid input, but writing millions of items per run would
// leave the fuzzer no time for anything else.
constexpr uint64_t maxPixels = 1 << 16;

uint32_t bigEndian(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The size the image header claims; the header chunk always comes first.
bool isTooLarge(const uint8_t *data, size_t size)
{
    if (size < 24)
        return false;
    return uint64_t(bigEndian(data + 16)) * bigEndian(data + 20) > maxPixels;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "hvpng2c_fuzz: %s\n", what);
    std::abort();
}

void checkSource(const std::string &text, cairo_surface_t *image)
{
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string header =
        "/**\n"
        " * Generated with hvpng2c version " HVPNG2C_VERSION ", part of Halvane GUI toolkit.\n"
        " * File name: input.png\n"
        " * Image size: " +
        w + "x" + h + "\n */\n\nconst int pixels_w = " + w + ";\nconst int pixels_h = " + h +
        ";\nconst unsigned char pixels[] = {\n";
    if (text.compare(0, header.size(), header) != 0)
        fail("wrong header");

    const unsigned char *data = cairo_image_surface_get_data(image);
    const size_t stride = size_t(cairo_image_surface_get_stride(image));
    size_t at = header.size();
    uint64_t item = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 4; ++x) {
            ++item;
            char expected[8];
            std::snprintf(expected, sizeof expected, item % 12 == 0 ? "0x%02x,\n" : "0x%02x, ",
                          data[size_t(y) * stride + size_t(x)]);
            if (text.compare(at, 6, expected) != 0)
                fail("wrong item");
            at += 6;
        }
    }
    if (text.compare(at, std::string::npos, "};\n") != 0)
        fail("wrong end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (isTooLarge(data, size))
        return 0;
    cairo_status_t status;
    cairo_surface_t *image = hvpng2cReadBytes(data, size, &status);
    if (status == CAIRO_STATUS_SUCCESS) {
        char *text = nullptr;
        size_t length = 0;
        FILE *out = open_memstream(&text, &length);
        if (!out)
            fail("open_memstream failed");
        const int error = hvpng2cWriteSource(out, "input.png", "pixels", image);
        std::fclose(out);
        if (error != 0)
            fail("writing to memory failed");
        checkSource(std::string(text, length), image);
        std::free(text);
    }
    cairo_surface_destroy(image);
    return 0;
}

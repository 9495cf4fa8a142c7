// hvpng2c as a user runs it: command line, messages, exit status and the
// exact text of the generated source.
#include "ToolTest.h"

#include <cairo.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>

namespace {

// A PNG written by cairo from pixels given as cairo words (0xAARRGGBB,
// premultiplied; the top byte is ignored for RGB24).
std::string cairoPng(cairo_format_t format, int width, int height,
                     const std::vector<uint32_t> &pixels)
{
    cairo_surface_t *surface = cairo_image_surface_create(format, width, height);
    // Cairo may still hold drawing of its own for the surface, so the flush must come before its
    // memory is written directly.
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    // The stride may be larger than width * 4, so the rows are copied one by one; `pixels` itself
    // is packed and must hold width * height words.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(data + y * stride, &pixels[size_t(y * width)], size_t(width) * 4);
    cairo_surface_mark_dirty(surface);
    std::string png;
    // Cairo hands over the PNG in pieces, in order, and each is appended. The lambda captures
    // nothing, or it would not convert to cairo's function pointer; the string travels as the
    // closure.
    auto append = [](void *closure, const unsigned char *bytes, unsigned int length) {
        static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(bytes), length);
        return CAIRO_STATUS_SUCCESS;
    };
    EXPECT_EQ(cairo_surface_write_to_png_stream(surface, append, &png), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    return png;
}

// Copies the first byte in memory of the word 1: it is 1 when the least significant byte comes
// first and 0 on a big-endian machine.
bool littleEndian()
{
    const uint32_t word = 1;
    unsigned char first;
    std::memcpy(&first, &word, 1);
    return first == 1;
}

// A PNG of straight (not premultiplied) 8-bit RGBA samples, written by hand:
// cairo writes only what it stores, so it can't make a transparent pixel with
// a colour in it. One stored deflate block holds the rows (each behind filter
// byte 0), which keeps this to a few small images.
std::string rgbaPng(int width, int height, const std::vector<unsigned char> &rgba)
{
    // PNG puts the most significant byte of a number first; shifting instead of copying memory
    // gives the same result on any machine. 0x01020304 gives the bytes 01, 02, 03, 04.
    auto be32 = [](uint32_t value) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char(value >> shift);
        return bytes;
    };
    // CRC-32 as PNG uses it, one bit at a time. 0 - (crc & 1) is all ones when the lowest bit is
    // set and zero otherwise, so the polynomial is mixed in only for a set bit.
    auto crc32 = [](const std::string &bytes) {
        uint32_t crc = 0xffffffff;
        for (unsigned char byte : bytes) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
        return ~crc;
    };
    // A chunk's length counts the data alone, while its CRC covers the type and the data. For the
    // empty IEND the length is 0 and the CRC is that of the four type letters.
    auto chunk = [&](const std::string &type, const std::string &data) {
        return be32(uint32_t(data.size())) + type + data + be32(crc32(type + data));
    };

    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        rows.append(reinterpret_cast<const char *>(&rgba[size_t(y * width * 4)]),
                    size_t(width) * 4);
    }
    // Adler-32 of the rows, filter bytes included, which ends the zlib stream. Reducing at each
    // step keeps both sums under 65521, so each fits one half of the final word.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block gives its length in 16 bits, so the rows, (width * 4 + 1) * height bytes,
    // must not exceed 65535. The 3x1 image below needs 13.
    const uint16_t length = uint16_t(rows.size());
    // Two bytes of zlib header, then a block header that marks the block as last and stored. Its
    // length follows, low byte first, and then the complement of the length: 13 gives 0d, 00, f2,
    // ff.
    std::string zlib = "\x78\x01\x01";
    zlib += char(length & 0xff);
    zlib += char(length >> 8);
    zlib += char(~length & 0xff);
    zlib += char((~length >> 8) & 0xff);
    zlib += rows + be32(b << 16 | a);

    // Without the explicit length the string would end at the first zero byte, and IHDR would come
    // out shorter than its 13 bytes.
    const std::string ihdr = be32(uint32_t(width)) + be32(uint32_t(height)) +
                             std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) +
           chunk("IEND", "");
}

class Hvpng2c : public hvtest::ToolTest
{
protected:
    // Opaque white gives four bytes of 0xff in either byte order, so the exact output can be
    // compared on any machine.
    void writeWhiteDot(const std::string &file)
    {
        hvtest::writeFile(path(file), cairoPng(CAIRO_FORMAT_ARGB32, 1, 1, {0xffffffff}));
    }
};

const char *const banner = "Halvane GUI toolkit\n"
                           "hvpng2c version 1.1.0\n"
                           "Converts a PNG to C array encoded in ARGB32\n"
                           "Copyright the Halvane developers\n"
                           "Distributed under the MIT licence\n"
                           "Usage: hvpng2c <PNG file> <C or C++ file> <array name>\n";

// Missing or extra arguments are no error: the banner goes to standard output and the status is 0.
// The file list shows that not even the cases that name an output file create it.
TEST_F(Hvpng2c, PrintsBannerAndWritesNothingUnlessGivenThreeArguments)
{
    writeWhiteDot("dot.png");
    const std::string png = path("dot.png"), out = path("dot.c");
    const std::vector<std::vector<std::string>> cases = {
        {}, {png}, {png, out}, {png, out, "dot", "extra"}};
    for (const auto &args : cases) {
        const hvtest::ProgramResult result = runTool(args);
        EXPECT_EQ(result.status, 0) << args.size() << " arguments";
        EXPECT_EQ(result.out, banner) << args.size() << " arguments";
        EXPECT_EQ(result.err, "") << args.size() << " arguments";
        EXPECT_EQ(workFiles(), std::vector<std::string>{"dot.png"}) << args.size() << " arguments";
    }
}

TEST_F(Hvpng2c, WritesOnePixelWithNamesTakenFromLastPathComponents)
{
    struct Case
    {
        const char *png;
        const char *name;
        const char *source;
    };
    // Folder parts are dropped from both the PNG's name and the array name: icons/ok declares
    // ok_w, ok_h and ok, and the test makes no icons folder.
    const Case cases[] = {
        {"dot.png", "dot",
         "/**\n"
         " * Generated with hvpng2c version 1.1.0, part of Halvane GUI toolkit.\n"
         " * File name: dot.png\n"
         " * Image size: 1x1\n"
         " */\n"
         "\n"
         "const int dot_w = 1;\n"
         "const int dot_h = 1;\n"
         "const unsigned char dot[] = {\n"
         "0xff, 0xff, 0xff, 0xff, };\n"},
        {"pics/ok.png", "icons/ok",
         "/**\n"
         " * Generated with hvpng2c version 1.1.0, part of Halvane GUI toolkit.\n"
         " * File name: ok.png\n"
         " * Image size: 1x1\n"
         " */\n"
         "\n"
         "const int ok_w = 1;\n"
         "const int ok_h = 1;\n"
         "const unsigned char ok[] = {\n"
         "0xff, 0xff, 0xff, 0xff, };\n"},
    };
    std::filesystem::create_directory(path("pics"));
    for (const Case &c : cases) {
        writeWhiteDot(c.png);
        // Both cases write out.c, and the second text is shorter, so a tail left over from the
        // first would show.
        const hvtest::ProgramResult result = runTool({path(c.png), path("out.c"), c.name});
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.out, "image size: 1x1\n") << c.name;
        EXPECT_EQ(result.err, "") << c.name;
        EXPECT_EQ(hvtest::readFile(path("out.c")), c.source) << c.name;
    }
}

TEST_F(Hvpng2c, WritesPixelBytesTwelveALineInMemoryOrderPremultiplied)
{
    // Cairo keeps a pixel as one 32-bit word in the machine's order: 0xff102030 lies in memory as
    // 30 20 10 ff here and as ff 10 20 30 on a big-endian machine.
    if (!littleEndian())
        GTEST_SKIP() << "the expected bytes are those of a little-endian machine";
    struct Case
    {
        const char *name;
        std::string png;
        int width, height;
        const char *items;
    };
    // Colours are multiplied by alpha / 255 and rounded: with alpha 128, 200 gives 100 (0x64), 100
    // gives 50 (0x32) and 50 gives 25 (0x19), stored blue, green, red, alpha. The grid's 24 bytes
    // fill two lines exactly, so its last item too ends with a line break.
    const Case cases[] = {
        // cairo decodes an RGB24 PNG without alpha; the tool makes it opaque.
        {"grid",
         cairoPng(CAIRO_FORMAT_RGB24, 2, 3,
                  {0x102030, 0x405060, 0x708090, 0xa0b0c0, 0xd0e0f0, 0x010203}),
         2, 3,
         "0x30, 0x20, 0x10, 0xff, 0x60, 0x50, 0x40, 0xff, 0x90, 0x80, 0x70, 0xff,\n"
         "0xc0, 0xb0, 0xa0, 0xff, 0xf0, 0xe0, 0xd0, 0xff, 0x03, 0x02, 0x01, 0xff,\n"},
        // Transparent white, half-transparent (200, 100, 50), opaque (10, 20, 30).
        {"alpha", rgbaPng(3, 1, {255, 255, 255, 0, 200, 100, 50, 128, 10, 20, 30, 255}), 3, 1,
         "0x00, 0x00, 0x00, 0x00, 0x19, 0x32, 0x64, 0x80, 0x1e, 0x14, 0x0a, 0xff,\n"},
    };
    for (const Case &c : cases) {
        const std::string png = path(std::string(c.name) + ".png");
        const std::string out = path(std::string(c.name) + ".c");
        hvtest::writeFile(png, c.png);
        const hvtest::ProgramResult result = runTool({png, out, c.name});
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.out,
                  "image size: " + std::to_string(c.width) + "x" + std::to_string(c.height) + "\n")
            << c.name;
        EXPECT_EQ(hvtest::readFile(out),
                  hvtest::expectedHeader(std::string(c.name) + ".png", c.name, c.width, c.height) +
                      c.items + "};\n")
            << c.name;
    }
}

TEST_F(Hvpng2c, ReportsOutputFileThatCannotBeOpened)
{
    writeWhiteDot("dot.png");
    const std::string out = path("missing/dot.c");
    const hvtest::ProgramResult result = runTool({path("dot.png"), out, "dot"});
    EXPECT_EQ(result.status, 1);
    // The size line shows that the PNG was decoded before the output was opened. This message goes
    // to standard output, not to standard error.
    EXPECT_EQ(result.out, "image size: 1x1\ncan't open file " + out + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(workFiles(), std::vector<std::string>{"dot.png"});
}

TEST_F(Hvpng2c, FailsOnPngThatCairoCannotRead)
{
    writeWhiteDot("dot.png");
    const std::string dot = hvtest::readFile(path("dot.png"));
    struct Case
    {
        const char *file;
        std::string contents; // empty: the file does not exist
    };
    const Case cases[] = {
        {"missing.png", ""},
        {"text.png", "not a PNG\n"},
        {"cut.png", dot.substr(0, dot.size() / 2)},
    };
    for (const Case &c : cases) {
        if (!c.contents.empty())
            hvtest::writeFile(path(c.file), c.contents);
        // Cairo's own status for the same file supplies the expected wording, so the test holds no
        // copy of cairo's messages. The assertion below keeps a file that does decode from passing
        // as a bad one.
        cairo_surface_t *decoded = cairo_image_surface_create_from_png(path(c.file).c_str());
        const cairo_status_t status = cairo_surface_status(decoded);
        cairo_surface_destroy(decoded);
        ASSERT_NE(status, CAIRO_STATUS_SUCCESS) << c.file;

        const hvtest::ProgramResult result = runTool({path(c.file), path("out.c"), "out"});
        EXPECT_EQ(result.status, 1) << c.file;
        EXPECT_EQ(result.out, "") << c.file;
        EXPECT_EQ(result.err, "can't read PNG file " + path(c.file) + ": " +
                                  cairo_status_to_string(status) + "\n")
            << c.file;
        EXPECT_FALSE(std::filesystem::exists(path("out.c"))) << c.file;
    }
}

TEST_F(Hvpng2c, FailsOnWriteErrorAndRemovesOnlyTheFileItWrote)
{
    writeWhiteDot("dot.png");
    // 256 x 256 pixels: the output overflows the stream buffer, so the error
    // comes from a write during the dump; the dot's output fails on close.
    const std::string logo = HV_TEST_DATA_DIR "/pngsuite/PngSuite.png";
    const std::string devFull = "/dev/full";
    struct stat device;
    const bool haveDevFull = stat(devFull.c_str(), &device) == 0 && S_ISCHR(device.st_mode);
    struct Case
    {
        std::string png;
        std::string size;
        std::string out;
        rlim_t fileSizeLimit;
        int error;
        bool existed;
    };
    // The header alone is longer than 100 bytes, so even the 1x1 output breaks the limit.
    std::vector<Case> cases = {
        {path("dot.png"), "1x1", path("new.c"), 100, EFBIG, false},
        {logo, "256x256", path("old.c"), 100, EFBIG, true},
    };
    if (haveDevFull) { // a Linux device: opens for writing, every write fails
        cases.push_back({path("dot.png"), "1x1", devFull, RLIM_INFINITY, ENOSPC, false});
        cases.push_back({logo, "256x256", devFull, RLIM_INFINITY, ENOSPC, false});
    }
    for (const Case &c : cases) {
        if (c.existed)
            hvtest::writeFile(c.out, "old contents\n");
        // Past the limit the system also sends SIGXFSZ, which ends a process by default; status 1
        // and the message need that signal ignored or handled.
        const hvtest::ProgramResult result = runTool({c.png, c.out, "image"}, c.fileSizeLimit);
        EXPECT_EQ(result.status, 1) << c.out;
        EXPECT_EQ(result.out, "image size: " + c.size + "\n") << c.out;
        EXPECT_EQ(result.err, "can't write file " + c.out + ": " + std::strerror(c.error) + "\n")
            << c.out;
        struct stat after;
        // A half-written file goes away even if an older one stood there before; a device must
        // stay.
        if (c.out == devFull) {
            EXPECT_TRUE(stat(devFull.c_str(), &after) == 0 && S_ISCHR(after.st_mode));
        } else {
            EXPECT_FALSE(std::filesystem::exists(c.out)) << c.out;
        }
    }
}

TEST_F(Hvpng2c, GeneratedSourceCompilesToCairosDecodedPixels)
{
    // basn6a08.png decodes to ARGB32 with every alpha level, so cairo's own
    // surface memory is the expected array, byte for byte.
    const std::string png = HV_TEST_DATA_DIR "/pngsuite/basn6a08.png";
    const hvtest::DecodedPng decoded = hvtest::decodePng(png);
    ASSERT_EQ(decoded.format, CAIRO_FORMAT_ARGB32);
    const std::string expected = std::to_string(decoded.width) + " " +
                                 std::to_string(decoded.height) + "\n" + decoded.pixels;

    ASSERT_EQ(runTool({png, path("pixels.c"), "pixels"}).status, 0);
    // Including pixels.c makes the array's full type visible, so sizeof counts exactly the bytes
    // generated and a missing or extra one changes the output.
    hvtest::writeFile(path("main.c"), "#include <stdio.h>\n"
                                      "#include \"pixels.c\"\n"
                                      "int main(void)\n"
                                      "{\n"
                                      "    printf(\"%d %d\\n\", pixels_w, pixels_h);\n"
                                      "    fwrite(pixels, 1, sizeof pixels, stdout);\n"
                                      "    return 0;\n"
                                      "}\n");
    const hvtest::ProgramResult compiled =
        hvtest::runProgram({"cc", "-std=c99", "-pedantic-errors", "-Wall", "-Werror", "-o",
                            path("pixels"), path("main.c")});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const hvtest::ProgramResult printed = hvtest::runProgram({path("pixels")});
    EXPECT_EQ(printed.status, 0);
    EXPECT_TRUE(printed.out == expected) << "the compiled array differs from cairo's pixels";
}

} // namespace

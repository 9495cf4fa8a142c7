// Helpers for the tests that run hvpng2c as a separate process: a scratch
// folder per test, running a program with its output captured, and the
// header text the tool writes.
#pragma once

#include "support/HvChildProcess.h"

#include <cairo.h>
#include <gtest/gtest.h>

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

// What cairo decodes from a PNG: its size and its rows without gaps. An ARGB32
// decoding is what hvpng2c writes byte for byte; `format` tells.
struct DecodedPng
{
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    int width = 0;
    int height = 0;
    std::string pixels;
};

inline DecodedPng decodePng(const std::string &path)
{
    DecodedPng png;
    cairo_surface_t *decoded = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(decoded) == CAIRO_STATUS_SUCCESS) {
        png.format = cairo_image_surface_get_format(decoded);
        png.width = cairo_image_surface_get_width(decoded);
        png.height = cairo_image_surface_get_height(decoded);
        const int stride = cairo_image_surface_get_stride(decoded);
        const unsigned char *data = cairo_image_surface_get_data(decoded);
        for (int y = 0; y < png.height; ++y)
            png.pixels.append(reinterpret_cast<const char *>(data + y * stride),
                              size_t(png.width) * 4);
    }
    cairo_surface_destroy(decoded);
    return png;
}

} // namespace hvtest

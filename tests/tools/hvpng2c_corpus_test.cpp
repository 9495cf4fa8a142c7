// hvpng2c over PngSuite, the standard PNG test corpus (tests/data/pngsuite):
// every image cairo decodes becomes an array equal to cairo's decoded pixels,
// checked against the SHA-256 digests of MANIFEST.tsv, and every file cairo
// rejects makes the tool fail without writing anything.
#include "Sha256.h"
#include "ToolTest.h"

#include <cairo.h>

#include <map>

namespace {

class Hvpng2cCorpus : public hvtest::ToolTest
{};

const std::string corpus = HV_TEST_DATA_DIR "/pngsuite/";

std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator))
        fields.push_back(field);
    return fields;
}

// The rows of a tab-separated table, each keyed by the names of the first line.
std::vector<std::map<std::string, std::string>> readTable(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> columns = split(line, '\t');
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = split(line, '\t');
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < columns.size() && i < fields.size(); ++i)
            row[columns[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// Reads the items of a generated array body up to and including its closing
// line. Each item must be "0x", two lowercase hexadecimal digits and a comma,
// then a line break after every twelfth item and a space after the others;
// the closing line must end the text. Returns an empty string or the first
// problem found.
std::string readItems(const std::string &body, std::vector<unsigned char> &bytes)
{
    auto hexDigit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    size_t at = 0;
    while (body.compare(at, 2, "0x") == 0) {
        if (at + 6 > body.size())
            return "item cut short at offset " + std::to_string(at);
        const int high = hexDigit(body[at + 2]), low = hexDigit(body[at + 3]);
        const char separator = (bytes.size() + 1) % 12 == 0 ? '\n' : ' ';
        if (high < 0 || low < 0 || body[at + 4] != ',' || body[at + 5] != separator)
            return "malformed item " + body.substr(at, 6) + " at offset " + std::to_string(at);
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
        at += 6;
    }
    if (body.compare(at, std::string::npos, "};\n") != 0)
        return "closing line wrong or not last at offset " + std::to_string(at);
    return "";
}

// cairo 1.17.2 and later decode 16-bit samples at full depth; the digests were
// taken from cairo 1.16, which keeps the high byte of each sample.
bool digestHolds(const std::string &ihdr)
{
    return ihdr.compare(0, 3, "16/") != 0 || cairo_version() < CAIRO_VERSION_ENCODE(1, 17, 2);
}

TEST_F(Hvpng2cCorpus, ConvertsWhatCairoDecodesAndFailsOnWhatItRejects)
{
    const auto rows = readTable(corpus + "MANIFEST.tsv");
    ASSERT_EQ(rows.size(), 176u) << "MANIFEST.tsv is missing or incomplete";
    int converted = 0, rejected = 0;
    for (const auto &row : rows) {
        const std::string name = row.at("name");
        SCOPED_TRACE(name);
        const std::string png = corpus + name, out = path(name + ".c");
        const hvtest::ProgramResult result = runTool({png, out, "image"});

        if (row.at("cairo") != "ok") {
            cairo_surface_t *decoded = cairo_image_surface_create_from_png(png.c_str());
            const cairo_status_t status = cairo_surface_status(decoded);
            cairo_surface_destroy(decoded);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err,
                      "can't read PNG file " + png + ": " + cairo_status_to_string(status) + "\n");
            EXPECT_FALSE(std::filesystem::exists(out));
            ++rejected;
            continue;
        }

        const int width = std::stoi(row.at("cairo_width"));
        const int height = std::stoi(row.at("cairo_height"));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out,
                  "image size: " + std::to_string(width) + "x" + std::to_string(height) + "\n");
        EXPECT_EQ(result.err, "");
        const std::string source = hvtest::readFile(out);
        const std::string header = hvtest::expectedHeader(name, "image", width, height);
        ASSERT_EQ(source.substr(0, header.size()), header);
        std::vector<unsigned char> bytes;
        ASSERT_EQ(readItems(source.substr(header.size()), bytes), "");
        ASSERT_EQ(bytes.size(), size_t(width) * size_t(height) * 4);
        if (digestHolds(row.at("ihdr_depth_colortype_interlace"))) {
            EXPECT_EQ(hvtest::sha256Hex(bytes), row.at("cairo_argb32_sha256"));
        }
        std::filesystem::remove(out);
        ++converted;
    }
    EXPECT_EQ(converted, 162);
    EXPECT_EQ(rejected, 14);
}

} // namespace

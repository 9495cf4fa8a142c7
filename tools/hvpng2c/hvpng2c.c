/*
 * hvpng2c turns a PNG file into a C source file that holds the decoded pixels
 * as a byte array in cairo's ARGB32 layout (native-endian 32-bit words, alpha
 * on top, colour premultiplied), with the width and height as two constants,
 * so that programs can build images from it without files at run time.
 */
#define _POSIX_C_SOURCE 200809L

#include <cairo.h>

#include <errno.h>
#include <libgen.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *const version = HVPNG2C_VERSION;

static const char *const header =
    "/**\n"
    " * Generated with hvpng2c version %s, part of Halvane GUI toolkit.\n"
    " * File name: %s\n"
    " * Image size: %dx%d\n"
    " */\n"
    "\n"
    "const int %s_w = %d;\n"
    "const int %s_h = %d;\n"
    "const unsigned char %s[] = {\n";

enum
{
    itemsPerLine = 12
};

static void printBanner(void)
{
    printf("Halvane GUI toolkit\n");
    printf("hvpng2c version %s\n", version);
    printf("Converts a PNG to C array encoded in ARGB32\n");
    printf("Copyright the Halvane developers\n");
    printf("Distributed under the MIT licence\n");
    printf("Usage: hvpng2c <PNG file> <C or C++ file> <array name>\n");
}

/*
 * Decodes the PNG into an ARGB32 surface. cairo decodes opaque PNGs as RGB24,
 * whose top byte is not defined to be alpha, and newer cairo versions decode
 * 16-bit PNGs into float formats; painting those onto a fresh ARGB32 surface
 * gives every image the 4-byte layout that images are built from. The result
 * is always a surface to destroy, an error surface when *status says so.
 */
static cairo_surface_t *loadArgb32(const char *path, cairo_status_t *status)
{
    cairo_surface_t *decoded = cairo_image_surface_create_from_png(path);
    *status = cairo_surface_status(decoded);
    if (*status != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32)
        return decoded;

    cairo_surface_t *image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(decoded),
                                   cairo_image_surface_get_height(decoded));
    cairo_t *cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_paint(cr);
    *status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    cairo_surface_flush(image);
    return image;
}

/* The errno of a failed stream operation; stdio need not set one. */
static int lastError(void)
{
    return errno != 0 ? errno : EIO;
}

/* Writes the whole source text; returns 0 or the error of the first failed write. */
static int writeSource(FILE *out, const char *pngName, const char *arrayName,
                       cairo_surface_t *image)
{
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const size_t stride = (size_t)cairo_image_surface_get_stride(image);
    const size_t rowBytes = (size_t)width * 4;
    const unsigned char *data = cairo_image_surface_get_data(image);

    errno = 0;
    if (fprintf(out, header, version, pngName, width, height, arrayName, width, arrayName, height,
                arrayName) < 0)
        return lastError();

    /* 64-bit: width * height * 4 passes the range of int for large images. */
    uint64_t item = 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char *row = data + (size_t)y * stride;
        for (size_t x = 0; x < rowBytes; ++x) {
            ++item;
            const char *format = item % itemsPerLine == 0 ? "0x%02x,\n" : "0x%02x, ";
            if (fprintf(out, format, row[x]) < 0)
                return lastError();
        }
    }
    if (fputs("};\n", out) == EOF)
        return lastError();
    return 0;
}

/*
 * Removes what a failed write left behind, but only when the path still names
 * the regular file that was written: a device such as /dev/full, or a file
 * that has taken the name meanwhile, is never removed.
 */
static void removeWrittenFile(const char *path, const struct stat *written)
{
    struct stat now;
    if (!S_ISREG(written->st_mode) || lstat(path, &now) != 0)
        return;
    if (now.st_dev == written->st_dev && now.st_ino == written->st_ino)
        unlink(path);
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        printBanner();
        return 0;
    }
    const char *pngPath = argv[1];
    const char *outPath = argv[2];

    cairo_status_t status;
    cairo_surface_t *image = loadArgb32(pngPath, &status);
    if (status != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "can't read PNG file %s: %s\n", pngPath, cairo_status_to_string(status));
        cairo_surface_destroy(image);
        return 1;
    }
    printf("image size: %dx%d\n", cairo_image_surface_get_width(image),
           cairo_image_surface_get_height(image));

    FILE *out = fopen(outPath, "wb");
    if (!out) {
        printf("can't open file %s\n", outPath);
        cairo_surface_destroy(image);
        return 1;
    }

    /* basename may modify its argument; neither path is printed after this. */
    int error = writeSource(out, basename(argv[1]), basename(argv[3]), image);
    struct stat written;
    const int known = fstat(fileno(out), &written) == 0;
    errno = 0;
    if (fclose(out) != 0 && error == 0)
        error = lastError();
    if (error != 0) {
        fprintf(stderr, "can't write file %s: %s\n", outPath, strerror(error));
        if (known)
            removeWrittenFile(outPath, &written);
    }
    cairo_surface_destroy(image);
    return error != 0 ? 1 : 0;
}

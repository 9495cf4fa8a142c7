#include "hvpng2c_convert.h"

#include <errno.h>
#include <stdint.h>
#include <string.h>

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

/*
 * cairo decodes opaque PNGs as RGB24, whose top byte is not defined to be
 * alpha, and newer cairo versions decode 16-bit PNGs into float formats;
 * painting those onto a fresh ARGB32 surface gives every image the 4-byte
 * layout that images are built from. Takes over `decoded`.
 */
static cairo_surface_t *toArgb32(cairo_surface_t *decoded, cairo_status_t *status)
{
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

cairo_surface_t *hvpng2cReadFile(const char *path, cairo_status_t *status)
{
    return toArgb32(cairo_image_surface_create_from_png(path), status);
}

/* The part of the PNG bytes that the decoder has not read yet. */
struct Bytes
{
    const unsigned char *data;
    size_t left;
};

static cairo_status_t readBytes(void *closure, unsigned char *data, unsigned int length)
{
    struct Bytes *bytes = closure;
    if (length > bytes->left)
        return CAIRO_STATUS_READ_ERROR;
    memcpy(data, bytes->data, length);
    bytes->data += length;
    bytes->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t *hvpng2cReadBytes(const unsigned char *data, size_t size, cairo_status_t *status)
{
    struct Bytes bytes = {data, size};
    return toArgb32(cairo_image_surface_create_from_png_stream(readBytes, &bytes), status);
}

/* The errno of a failed stream operation; stdio need not set one. */
static int lastError(void)
{
    return errno != 0 ? errno : EIO;
}

int hvpng2cWriteSource(FILE *out, const char *pngName, const char *arrayName,
                       cairo_surface_t *image)
{
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const size_t stride = (size_t)cairo_image_surface_get_stride(image);
    const size_t rowBytes = (size_t)width * 4;
    const unsigned char *data = cairo_image_surface_get_data(image);

    errno = 0;
    if (fprintf(out, header, HVPNG2C_VERSION, pngName, width, height, arrayName, width, arrayName,
                height, arrayName) < 0)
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

/*
 * The conversion of hvpng2c, shared by the tool and its fuzz target: a PNG,
 * read from a file or from memory, becomes an ARGB32 image surface, and the
 * surface becomes the C source text.
 */
#ifndef HVPNG2C_CONVERT_H
#define HVPNG2C_CONVERT_H

#include <cairo.h>

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Decode a PNG into an ARGB32 surface. The result is always a surface to
 * destroy, an error surface when *status says so.
 */
cairo_surface_t *hvpng2cReadFile(const char *path, cairo_status_t *status);
cairo_surface_t *hvpng2cReadBytes(const unsigned char *data, size_t size, cairo_status_t *status);

/*
 * Writes the whole source text for `image`; returns 0 or the errno of the
 * first failed write.
 */
int hvpng2cWriteSource(FILE *out, const char *pngName, const char *arrayName,
                       cairo_surface_t *image);

#ifdef __cplusplus
}
#endif

#endif

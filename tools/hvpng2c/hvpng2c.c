/*
 * hvpng2c turns a PNG file into a C source file that holds the decoded pixels
 * as a byte array in cairo's ARGB32 layout (native-endian 32-bit words, alpha
 * on top, colour premultiplied), with the width and height as two constants,
 * so that programs can build images from it without files at run time.
 */
#define _POSIX_C_SOURCE 200809L

#include "hvpng2c_convert.h"

#include <errno.h>
#include <libgen.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *const version = HVPNG2C_VERSION;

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
    cairo_surface_t *image = hvpng2cReadFile(pngPath, &status);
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
    int error = hvpng2cWriteSource(out, basename(argv[1]), basename(argv[3]), image);
    struct stat written;
    const int known = fstat(fileno(out), &written) == 0;
    errno = 0;
    if (fclose(out) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error != 0) {
        fprintf(stderr, "can't write file %s: %s\n", outPath, strerror(error));
        if (known)
            removeWrittenFile(outPath, &written);
    }
    cairo_surface_destroy(image);
    return error != 0 ? 1 : 0;
}

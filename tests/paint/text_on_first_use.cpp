// A program linked against the shared library: Pango, with GLib, is not
// among the libraries loaded before main() but comes with the first text,
// which then measures as it does in every other test.
#include <HvFont.h>
#include <HvImage.h>
#include <HvPainter.h>

#include <cstdio>
#include <dlfcn.h>

namespace {

bool isLoaded(const char *library)
{
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

int main()
{
    const char *const textLibraries[] = {"libpango-1.0.so.0", "libpangocairo-1.0.so.0",
                                         "libglib-2.0.so.0", "libharfbuzz.so.0"};
    int failures = 0;
    for (const char *library : textLibraries) {
        if (isLoaded(library)) {
            std::printf("%s was loaded before main()\n", library);
            ++failures;
        }
    }
    HvImage picture(1, 1, nullptr, HvImage::ARGB32);
    HvPainter painter(&picture);
    painter.setFont(HvFont());
    const int narrow = painter.getTextWidth("i");
    const int wide = painter.getTextWidth("WWWW");
    if (narrow <= 0 || wide <= narrow) {
        std::printf("text measured %d for \"i\" and %d for \"WWWW\"\n", narrow, wide);
        ++failures;
    }
    if (!isLoaded("libpangocairo-1.0.so.0")) {
        std::printf("Pango is still not loaded after measuring text\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// The consumer's own window tested through the installed test kit, as an
// application's CI would: a button found by its path, clicked with real
// input, its action seen by a spy, text typed into a line edit, and the
// icon's picture in the window checked against the compiled-in pixels and
// against a golden picture. Exits with 0 when all holds, 1 otherwise.

#include "IconView.h"
#include "icon.h"

#include <Halvane.h>
#include <HvTestKit.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int failures = 0;

void check(bool holds, const std::string &what)
{
    if (!holds) {
        std::fprintf(stderr, "consumer_test: %s\n", what.c_str());
        ++failures;
    }
}

} // namespace

int main(int argc, char **argv)
{
    try {
        hvtest::ensureTestDisplay();
        HvMain app(argc, argv);
        auto *window = new HvWidget(app);
        window->setName("main");
        window->setSize(220, 140);
        window->setBackgroundColor(40, 90, 160);
        auto *view = new IconView(window);
        view->setName("icon");
        view->setPosition(10, 10);
        auto *button = new HvButton(window);
        button->setName("hide");
        button->setText("Hide");
        button->setPosition(10, 50);
        button->setSize(90, 30);
        auto *edit = new HvLineEdit(window, "");
        edit->setName("name");
        edit->setPosition(10, 90);
        edit->setSize(200, 30);

        hvtest::HvActionSpy spy;
        spy.watch<HvButton::hv__observer_pressed>(button, "pressed");
        hvtest::HvDriver driver(app);
        driver.show();

        driver.click(driver.find("main/hide"));
        check(spy.take() == hvtest::Records{"pressed()"}, "the click did not press the button");

        driver.click(driver.find<HvLineEdit>());
        driver.type("Ada");
        check(edit->text() == "Ada", "typed \"Ada\", the line edit holds \"" + edit->text() + "\"");

        // The icon as the window shows it: its opaque last column is the
        // compiled-in pixels.
        const HvImage shown = driver.picture(driver.find("icon"));
        const int last = icon_w - 1;
        bool same = shown.width() >= icon_w && shown.height() >= icon_h;
        for (int y = 0; same && y < icon_h; ++y)
            same = std::memcmp(shown.data() + (y * shown.width() + last) * 4,
                               icon + (y * icon_w + last) * 4, 4) == 0;
        check(same, "the window does not show the icon's pixels");

        // The screen shows what the back buffer holds.
        const char *folder = std::getenv("CONSUMER_GOLDEN_DIR");
        const std::string golden = std::string(folder ? folder : ".") + "/icon-view.png";
        setenv("HALVANE_UPDATE_GOLDENS", "1", 1);
        check(hvtest::compareWithGolden(shown, golden).matched, "could not write the golden");
        unsetenv("HALVANE_UPDATE_GOLDENS");
        const hvtest::HvGoldenResult onScreen =
            hvtest::compareWithGolden(driver.screenPicture(view), golden, 0);
        check(onScreen.matched, onScreen.message);
    } catch (const hvtest::HvTestError &error) {
        std::fprintf(stderr, "consumer_test: %s\n", error.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

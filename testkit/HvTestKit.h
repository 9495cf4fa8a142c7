#ifndef HVTESTKIT_H
#define HVTESTKIT_H

// Halvane's test kit: drive an application's window by widget names with real
// input on a private X server, and check what it shows. It depends on no test
// framework; HvTestKitGTest.h adds GoogleTest helpers.
//
//   hvtest::ensureTestDisplay();          // before the application connects
//   HvMain app;
//   ... build the window ...
//   hvtest::HvDriver driver(app);
//   driver.show();
//   driver.click(driver.find("form/ok"));
//   driver.type("héllo");
//   driver.chord("Ctrl+Shift+Z");
//   driver.runUntil([&] { return saved; });
//   hvtest::compareWithGolden(driver.picture(driver.find("form")), "form.png", 2);

#include "support/HvActionSpy.h"
#include "support/HvDriver.h"
#include "support/HvGolden.h"
#include "support/HvPixels.h"
#include "support/HvTestDisplay.h"
#include "support/HvTestError.h"
#include "support/HvWaitUntil.h"
#include "support/HvWidgetFinder.h"
#include "support/HvXTest.h"

#endif

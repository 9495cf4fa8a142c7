"""What the AT-SPI client tests share: waiting while pyatspi's events arrive,
walking and searching the tree, and a session that starts the accessibility
bus launcher and then the program under test on $HALVANE_TEST_DISPLAY, with
the bus's address in its environment as a desktop would give it.
"""
import contextlib
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)
    return condition


def turn(seconds):
    """Runs pyatspi's main context for a while, so events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(predicate, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        turn(0.05)
    return predicate()


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for accessible in walk(root):
        if accessible.getRoleName() == role and (name is None or accessible.name == name):
            return accessible
    return None


def has_state(accessible, state):
    return accessible.getState().contains(state)


@contextlib.contextmanager
def session(program):
    """Yields (the program's application object or None, the environment)."""
    display = os.environ.get("HALVANE_TEST_DISPLAY") or os.environ.get("DISPLAY")
    launcher = next((path for path in LAUNCHERS if os.path.exists(path)), None)
    environment = dict(os.environ, DISPLAY=display)
    bus = subprocess.Popen([launcher, "--launch-immediately"], env=environment)
    app_process = None
    try:
        # The program finds the accessibility bus through its address, as it
        # would through the launcher's socket on a desktop.
        address = wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            capture_output=True, text=True).stdout.strip())
        check(address.startswith("unix:"), "the accessibility bus has an address: %r" % address)
        app_process = subprocess.Popen([program],
                                       env=dict(environment, AT_SPI_BUS_ADDRESS=address))
        name = os.path.basename(program)
        app = wait_for(lambda: find_application(name))
        check(app is not None, "%s appears on the accessibility bus" % name)
        yield app, environment
        check(app_process.poll() is None, "%s still runs at the end" % name)
    finally:
        if app_process:
            app_process.terminate()
            app_process.wait(10)
        bus.terminate()
        bus.wait(10)


def finish(success_line):
    if failures:
        sys.exit(1)
    print(success_line)

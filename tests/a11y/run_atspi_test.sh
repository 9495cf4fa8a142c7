#!/bin/sh
# Runs an AT-SPI client test in a private session bus; skips (77) with a
# clear message where the parts it needs are not installed.
script=$1
shift
missing=""
command -v dbus-run-session >/dev/null 2>&1 || missing="$missing dbus"
command -v dbus-send >/dev/null 2>&1 || missing="$missing dbus-bin"
command -v xdotool >/dev/null 2>&1 || missing="$missing xdotool"
[ -x /usr/libexec/at-spi-bus-launcher ] || [ -x /usr/lib/at-spi2-core/at-spi-bus-launcher ] ||
    missing="$missing at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1 || missing="$missing python3-pyatspi"
if [ -n "$missing" ]; then
    echo "skipped: the AT-SPI client test needs the Debian packages$missing"
    exit 77
fi
exec dbus-run-session -- /usr/bin/python3 "$script" "$@"

#!/bin/sh
# Runs a test program with IBus as the input method server (its XIM front
# end, with the US keyboard engine, which composes dead keys itself), in a
# private session bus and folders of its own, on $HALVANE_TEST_DISPLAY.
# Skips (77) with a clear message where IBus is not installed.
missing=""
command -v dbus-run-session >/dev/null 2>&1 || missing="$missing dbus"
command -v ibus-daemon >/dev/null 2>&1 || missing="$missing ibus"
command -v xprop >/dev/null 2>&1 || missing="$missing x11-utils"
if [ -n "$missing" ]; then
    echo "skipped: the input method server test needs the Debian packages$missing"
    exit 77
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS_PRIVATE:-}" ]; then
    DBUS_SESSION_BUS_ADDRESS_PRIVATE=1 exec dbus-run-session -- "$0" "$@"
fi

export DISPLAY="${HALVANE_TEST_DISPLAY:?the test display is not set}"
home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# In a process group of its own, so that the helpers it starts go with it;
# with no panel, emoji picker or accessibility bus, which the test needs not.
NO_AT_BRIDGE=1 setsid ibus-daemon --xim --panel=disable --emoji-extension=disable \
    --config=/usr/libexec/ibus-memconf >"$home/ibus.log" 2>&1 &
daemon=$!
finish() {
    kill -TERM "-$daemon" 2>/dev/null
    wait "$daemon" 2>/dev/null
    rm -rf "$home"
}
trap finish EXIT

# Ready once the daemon takes an engine and its XIM front end is registered
# on the display.
ready=""
for _ in $(seq 100); do
    if ibus engine xkb:us::eng >/dev/null 2>&1 &&
        xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=ibus'; then
        ready=1
        break
    fi
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "IBus did not start its XIM server on $DISPLAY:"
    cat "$home/ibus.log"
    exit 1
fi
XMODIFIERS=@im=ibus "$@"

#!/usr/bin/env bash
# Installs the Halvane of a build folder into a fresh prefix and builds the
# consumer program against that install twice, as other projects would: with
# find_package(Halvane) and with pkg-config alone. Both programs must use the
# installed library and pass their checks on the X server named by
# HALVANE_TEST_DISPLAY (a private Xvfb when it is unset).
#
#   check.sh <Halvane build folder>
# CMAKE and CXX name the cmake and the compiler to use (default: from PATH).
set -euo pipefail
cmake=${CMAKE:-cmake}
cxx=${CXX:-c++}
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
echo "== installing into a fresh prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

echo "== what the package hands an application"
# Only Halvane's own include folder, once: no public header includes cairo,
# glib or Xlib.
targets=$(cat "$prefix"/lib*/cmake/Halvane/HalvaneTargets.cmake)
includesOf() { # target
    sed -n "/^set_target_properties($1 /,/^)/s/.*INTERFACE_INCLUDE_DIRECTORIES \"\(.*\)\".*/\1/p" <<<"$targets"
}
includes=$(includesOf Halvane::halvane)
if [ "$includes" != '${_IMPORT_PREFIX}/include/halvane' ]; then
    echo "HalvaneTargets.cmake gives the include folders '$includes'" >&2
    exit 1
fi
# The test kit adds its own folder (and links Halvane::halvane for the rest).
includes=$(includesOf Halvane::test)
if [ "$includes" != '${_IMPORT_PREFIX}/include/halvane-test' ]; then
    echo "HalvaneTargets.cmake gives the test kit the include folders '$includes'" >&2
    exit 1
fi
cflags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags halvane)
if [ "$cflags" != "-I$prefix/include/halvane " ] && [ "$cflags" != "-I$prefix/include/halvane" ]; then
    echo "pkg-config --cflags halvane gives '$cflags'" >&2
    exit 1
fi

echo "== building with find_package(Halvane)"
"$cmake" -S "$here" -B "$work/with-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
"$cmake" --build "$work/with-cmake"

echo "== building with pkg-config"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
mkdir "$work/with-pkg-config"
(
    cd "$work/with-pkg-config"
    "$prefix/bin/hvpng2c" "$here/icon.png" icon.h icon >/dev/null
    # The prefix is no system folder: the program records where the library is.
    # shellcheck disable=SC2046
    "$cxx" -std=c++17 -Wall -Wextra -Werror -I. "$here/consumer.cpp" "$here/IconView.cpp" -o consumer \
        $(pkg-config --cflags --libs halvane) -Wl,-rpath,"$(pkg-config --variable=libdir halvane)"
    # shellcheck disable=SC2046
    "$cxx" -std=c++17 -Wall -Wextra -Werror -I. "$here/consumer_test.cpp" "$here/IconView.cpp" \
        -o consumer_test $(pkg-config --cflags --libs halvane-test) \
        -Wl,-rpath,"$(pkg-config --variable=libdir halvane-test)"
)

if [ -z "${HALVANE_TEST_DISPLAY:-}" ]; then
    fifo=$work/display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    HALVANE_TEST_DISPLAY=:$number
fi

for program in "$work/with-cmake/consumer" "$work/with-pkg-config/consumer"; do
    echo "== running $(basename "$(dirname "$program")")/consumer"
    library=$(ldd "$program" | awk '$1 == "libhalvane.so.1" { print $3 }')
    if [ "$library" != "$prefix/lib/libhalvane.so.1" ]; then
        echo "$program loads libhalvane from '$library', not from the install" >&2
        exit 1
    fi
    DISPLAY=$HALVANE_TEST_DISPLAY "$program" "$here/icon.png"
    echo "== testing $(basename "$(dirname "$program")")/consumer through the test kit"
    library=$(ldd "${program}_test" | awk '$1 == "libhalvane-test.so.1" { print $3 }')
    if [ "$library" != "$prefix/lib/libhalvane-test.so.1" ]; then
        echo "${program}_test loads libhalvane-test from '$library', not from the install" >&2
        exit 1
    fi
    mkdir -p "$work/goldens-$(basename "$(dirname "$program")")"
    HALVANE_TEST_DISPLAY=$HALVANE_TEST_DISPLAY HALVANE_TEST_OUTPUT_DIR=$work \
        CONSUMER_GOLDEN_DIR="$work/goldens-$(basename "$(dirname "$program")")" "${program}_test"
done
echo "both consumers passed"

#!/bin/sh
# Installs the build into a temporary prefix and checks that everything
# lands in its standard place and that the installed program finds its help;
# then builds the Debian package and checks that it asks for what the
# program uses at run time.
#
#   install-check.sh BUILD-FOLDER
set -eu
build=${1:?usage: install-check.sh BUILD-FOLDER}
fail() { echo "install-check: FAILED: $*" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

for f in bin/quillet share/quillet/help.htm share/applications/quillet.desktop \
         share/icons/hicolor/scalable/apps/quillet.svg; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    f=share/icons/hicolor/${size}x${size}/apps/quillet.png
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
command -v desktop-file-validate >/dev/null 2>&1 || fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
desktop-file-validate "$prefix/share/applications/quillet.desktop" || fail "the desktop entry is not valid"

# The installed program, away from the build folder, opens the installed help.
json=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/quillet" --run helpdoc --json </dev/null 2>/dev/null) ||
    fail "the installed program did not run"
case "$json" in
*"\"target\":\"$prefix/share/quillet/help.htm\""*) ;;
*) fail "the installed program did not find its help: $json" ;;
esac
# The package: the desktop's opener (help, links) and the spelling
# dictionaries are recommended, as a fresh machine lacks them.
command -v dpkg-deb >/dev/null 2>&1 || fail "dpkg-deb is missing (Debian package dpkg)"
(cd "$build" && cpack -G DEB -B "$prefix/deb") >"$prefix/cpack.log" 2>&1 ||
    { cat "$prefix/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$prefix"/deb/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
recommends=$(dpkg-deb -f "$deb" Recommends)
for pkg in xdg-utils hunspell-ru hunspell-en-us; do
    case ", $recommends," in
    *", $pkg,"* | *", $pkg |"* | *"| $pkg,"*) ;;
    *) fail "the package does not recommend $pkg (Recommends: $recommends)" ;;
    esac
done
echo "install-check: passed"

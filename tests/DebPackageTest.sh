#!/bin/sh
# `cpack -G DEB` builds a package that holds the binaries, the desktop entry,
# the icons, the metainfo, the manual pages and the licence, depends on Qt 6
# and on the sheet's font, recommends Qt's Wayland platform, and that lintian
# accepts with no error and no warning.
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/*.deb) || fail "no .deb was made"
contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot read $deb"
for file in ./usr/bin/anoteca ./usr/bin/anoteca-render ./usr/bin/anoteca-pick ./usr/share/applications/anoteca.desktop \
            ./usr/share/man/man1/anoteca.1.gz ./usr/share/man/man1/anoteca-render.1.gz ./usr/share/man/man1/anoteca-pick.1.gz \
            ./usr/share/doc/anoteca/copyright ./usr/share/doc/anoteca/changelog.gz \
            ./usr/share/icons/hicolor/scalable/apps/anoteca.svg ./usr/share/icons/hicolor/32x32/apps/anoteca.png \
            ./usr/share/metainfo/org.example.anoteca.metainfo.xml; do
  printf '%s\n' "$contents" | grep -q " $file\$" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-extra; do
  printf '%s\n' "$depends" | grep -q "\\b$package\\b" || fail "the package does not depend on $package"
done
[ "$(dpkg-deb -f "$deb" Package)" = anoteca ] || fail "the package is not called anoteca"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "the package does not recommend qt6-wayland"

# Informational tags (I:) are allowed; errors and warnings are not.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1
status=$?
grep -v 'running with root privileges' "$out/lintian.log"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
echo "package ok: $(basename "$deb")"

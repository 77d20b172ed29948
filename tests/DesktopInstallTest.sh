#!/bin/sh
# `cmake --install` into a scratch root puts the binaries, the desktop entry,
# the icons and the AppStream file in place, and the desktop's own checkers
# accept the installed entry and metainfo.
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
share=$stage/usr/share
desktop=$share/applications/anoteca.desktop
metainfo=$share/metainfo/org.example.anoteca.metainfo.xml
for file in "$stage/usr/bin/anoteca" "$stage/usr/bin/anoteca-render" "$desktop" "$metainfo" \
            "$share/icons/hicolor/scalable/apps/anoteca.svg" "$share/icons/hicolor/32x32/apps/anoteca.png"; do
  [ -s "$file" ] || fail "not installed: ${file#"$stage"}"
done
[ -x "$stage/usr/bin/anoteca-render" ] || fail "anoteca-render is not executable"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"

grep -qx 'Categories=Office;Calendar;' "$desktop" || fail "the entry is not in Office;Calendar"
grep -qx 'Icon=anoteca' "$desktop" || fail "the entry does not name the installed icon"
grep -q '<launchable type="desktop-id">anoteca.desktop</launchable>' "$metainfo" || fail "metainfo does not launch the entry"
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo has no screenshot"
file "$share/icons/hicolor/32x32/apps/anoteca.png" | grep -q 'PNG image data, 32 x 32' || fail "the PNG icon is not 32 x 32"
grep -q '<svg' "$share/icons/hicolor/scalable/apps/anoteca.svg" || fail "the scalable icon is not SVG"
echo "installed and valid"

#!/bin/sh
# `cmake --install` into a scratch root puts the binaries, the desktop entry,
# the icons, the AppStream file, the manual pages, the bash completion and
# the licence in place, and the desktop's own checkers accept the installed
# entry and metainfo.
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
share=$stage/usr/share
desktop=$share/applications/anoteca.desktop
metainfo=$share/metainfo/io.github.anoteca.Anoteca.metainfo.xml
for file in "$stage/usr/bin/anoteca" "$stage/usr/bin/anoteca-render" "$stage/usr/bin/anoteca-pick" "$desktop" "$metainfo" \
            "$share/icons/hicolor/scalable/apps/anoteca.svg" "$share/icons/hicolor/32x32/apps/anoteca.png"; do
  [ -s "$file" ] || fail "not installed: ${file#"$stage"}"
done
[ -x "$stage/usr/bin/anoteca-render" ] || fail "anoteca-render is not executable"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"

grep -qx 'Categories=Office;Calendar;' "$desktop" || fail "the entry is not in Office;Calendar"
grep -qx 'Icon=anoteca' "$desktop" || fail "the entry does not name the installed icon"
grep -q '<launchable type="desktop-id">anoteca.desktop</launchable>' "$metainfo" || fail "metainfo does not launch the entry"
# Software centres fetch what a URL names: none may point at a placeholder.
if grep -q 'https\?://[^<"]*example\.\(org\|com\|net\)' "$metainfo"; then fail "metainfo links a placeholder address"; fi
if grep -q '<id>[^<]*example' "$metainfo"; then fail "metainfo has a placeholder id"; fi
file "$share/icons/hicolor/32x32/apps/anoteca.png" | grep -q 'PNG image data, 32 x 32' || fail "the PNG icon is not 32 x 32"
grep -q '<svg' "$share/icons/hicolor/scalable/apps/anoteca.svg" || fail "the scalable icon is not SVG"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo does not give the MIT licence"

# `man PAGE` finds each page, whatis can read its name line, and each says
# what a user looks for in it.
check_page() {
  page=$1
  shift
  text=$(MANPATH="$share/man" MANWIDTH=250 man "$page" 2>&1) || fail "man $page: $text"
  lexgrog "$share/man/man1/$page.1.gz" >/dev/null || fail "whatis cannot read the name of $page(1)"
  for words in "$@"; do
    printf '%s\n' "$text" | grep -qF -- "$words" || fail "$page(1) does not mention '$words'"
  done
}
check_page anoteca "takes no options" "Page Up and Page Down do nothing" "does not read Qt's own options" "1900" "Invalid argument to date encode." "Wayland"
check_page anoteca-render "--paper" "--today" "--version" "(see --help)" "anoteca-pick(1)"
check_page anoteca-pick "--columns" "OnDblClick" "status 2"
# Each example event line is a paragraph of its own, with what it tells.
text=$(MANPATH="$share/man" MANWIDTH=250 man anoteca-pick 2>&1)
for event in OnMouseDown OnClick OnDblClick OnMouseUp; do
  printf '%s\n' "$text" | grep -q "^ *$event [^O]*\$" || fail "anoteca-pick(1) runs the $event example into another"
done

for tool in anoteca-render anoteca-pick; do
  grep -q "complete -F _anoteca_tool anoteca-render anoteca-pick" "$share/bash-completion/completions/$tool" ||
    fail "no bash completion for $tool"
done
copyright=$share/doc/anoteca/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qx ' THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR' "$copyright" ||
  fail "the copyright file lacks the licence's terms"
zcat "$share/doc/anoteca/changelog.gz" | head -n 1 | grep -q '^anoteca (' || fail "no Debian changelog"
echo "installed and valid"

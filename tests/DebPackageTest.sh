#!/bin/sh
# `cpack -G DEB` builds one package per install component, and lintian
# accepts every one with no error and no warning:
# - anoteca: the binaries, the desktop entry, the icons, the metainfo, the
#   manual pages and the licence; it depends on Qt 6 and on the sheet's
#   font and recommends Qt's Wayland platform;
# - libanoteca-yearcal1: the widget library under its SONAME, with a shlibs
#   file and the ldconfig trigger;
# - libanoteca-yearcal-dev: the headers, the CMake package and the
#   pkg-config file, on exactly this version of the library;
# - anoteca-yearcal-designer: the Qt Designer plugin.
# No file is in two packages, and every link and every path the CMake
# package names between them leads to a file of the set.
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in CPackConfig.cmake"
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=./usr/lib/$multiarch
grep -qx "CMAKE_INSTALL_LIBDIR:PATH=lib/$multiarch" "$build/CMakeCache.txt" ||
  fail "the build installs libraries outside lib/$multiarch: configure it afresh (cmake -U CMAKE_INSTALL_LIBDIR)"

# Sets deb to the file of package $1.
deb_of() {
  deb="$out/${1}_${version}_$arch.deb"
  [ -f "$deb" ] || fail "no package $1 was made (made: $(cd "$out" && echo ./*.deb))"
}
# The lines of `dpkg-deb -c` for the package's files and links, as paths.
paths_in() { dpkg-deb -c "$1" | grep -v '^d' | sed 's/^.* \(\.\/[^ ]*\)\( -> .*\)\{0,1\}$/\1/'; }
expect_paths() {
  deb=$1
  shift
  contents=$(paths_in "$deb") || fail "dpkg-deb cannot read $deb"
  for file in "$@"; do
    printf '%s\n' "$contents" | grep -qx "$file" || fail "$(basename "$deb") lacks $file"
  done
}
refuse_paths() {
  deb=$1
  pattern=$2
  found=$(paths_in "$deb" | grep -E "$pattern")
  [ -z "$found" ] || fail "$(basename "$deb") holds what belongs elsewhere: $found"
}
expect_depends() {
  deb=$1
  shift
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "$(dpkg-deb -f "$deb" Package) Depends: $depends"
  for package in "$@"; do
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$package" ||
      fail "$(basename "$deb") does not depend on $package"
  done
}
doc_files() { echo "./usr/share/doc/$1/copyright ./usr/share/doc/$1/changelog.gz"; }

deb_of anoteca
programs=$deb
# shellcheck disable=SC2046
expect_paths "$programs" ./usr/bin/anoteca ./usr/bin/anoteca-render ./usr/bin/anoteca-pick \
  ./usr/share/applications/anoteca.desktop \
  ./usr/share/man/man1/anoteca.1.gz ./usr/share/man/man1/anoteca-render.1.gz ./usr/share/man/man1/anoteca-pick.1.gz \
  $(doc_files anoteca) \
  ./usr/share/icons/hicolor/scalable/apps/anoteca.svg ./usr/share/icons/hicolor/32x32/apps/anoteca.png \
  ./usr/share/metainfo/io.github.anoteca.Anoteca.metainfo.xml
refuse_paths "$programs" '^\./usr/(include|lib)/'
expect_depends "$programs" libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-extra "libanoteca-yearcal1 (= $version)"
[ "$(dpkg-deb -f "$programs" Recommends)" = qt6-wayland ] || fail "anoteca does not recommend qt6-wayland"
[ "$(dpkg-deb -f "$programs" Section)" = utils ] || fail "anoteca is not in the section utils"

deb_of libanoteca-yearcal1
library=$deb
# shellcheck disable=SC2046
expect_paths "$library" "$lib/libanoteca-yearcal.so.$version" "$lib/libanoteca-yearcal.so.1" $(doc_files libanoteca-yearcal1)
refuse_paths "$library" '^\./usr/(include|bin)/|\.so$|/(cmake|pkgconfig|qt6)/'
expect_depends "$library" libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 fonts-dejavu-extra
dpkg-deb -f "$library" Depends | grep -q 'qt6-base-abi' && fail "the library depends on Qt's private ABI"
[ "$(dpkg-deb -f "$library" Section)" = libs ] || fail "libanoteca-yearcal1 is not in the section libs"
dpkg-deb -e "$library" "$out/library-control"
[ "$(cat "$out/library-control/shlibs")" = "libanoteca-yearcal 1 libanoteca-yearcal1 (>= $version)" ] ||
  fail "the library's shlibs file reads: $(cat "$out/library-control/shlibs")"
grep -qx 'activate-noawait ldconfig' "$out/library-control/triggers" || fail "the library does not trigger ldconfig"
for script in preinst postinst prerm postrm; do
  [ ! -e "$out/library-control/$script" ] || fail "the library has a $script script"
done

deb_of libanoteca-yearcal-dev
development=$deb
# shellcheck disable=SC2046
expect_paths "$development" ./usr/include/Anoteca/YearCalendar.h ./usr/include/Anoteca/DayMark.h \
  ./usr/include/Anoteca/anoteca_yearcal_export.h "$lib/libanoteca-yearcal.so" \
  "$lib/cmake/AnotecaYearCal/AnotecaYearCalConfig.cmake" "$lib/cmake/AnotecaYearCal/AnotecaYearCalConfigVersion.cmake" \
  "$lib/cmake/AnotecaYearCal/AnotecaYearCalTargets.cmake" "$lib/pkgconfig/anoteca-yearcal.pc" \
  $(doc_files libanoteca-yearcal-dev)
refuse_paths "$development" '\.so\.|/qt6/|^\./usr/bin/'
expect_depends "$development" "libanoteca-yearcal1 (= $version)" qt6-base-dev
[ "$(dpkg-deb -f "$development" Section)" = libdevel ] || fail "libanoteca-yearcal-dev is not in the section libdevel"

set -- "$programs" "$library" "$development"
plugin_dir=$(sed -n 's/^ANOTECA_DESIGNER_PLUGIN_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ -n "$plugin_dir" ]; then
  deb_of anoteca-yearcal-designer
  designer=$deb
  # shellcheck disable=SC2046
  expect_paths "$designer" "./usr/$plugin_dir/libanoteca-yearcal.so" $(doc_files anoteca-yearcal-designer)
  refuse_paths "$designer" '^\./usr/(include|bin)/|\.so\.'
  expect_depends "$designer" "libanoteca-yearcal1 (= $version)" libqt6core6
  set -- "$@" "$designer"
else
  echo "no Designer plugin in this build (qt6-tools-dev missing): its package is not checked"
fi

# One owner for every file, and nothing between the packages left dangling.
for deb in "$@"; do paths_in "$deb"; done | sort | uniq -d >"$out/twice"
[ ! -s "$out/twice" ] || fail "in two packages: $(cat "$out/twice")"
for deb in "$@"; do dpkg-deb -x "$deb" "$out/root"; done
find "$out/root" -type l | while read -r link; do
  [ -e "$link" ] || fail "the link ${link#"$out/root"} leads nowhere"
done || exit 1
sed -n 's/.*IMPORTED_LOCATION[A-Z_]* "\${_IMPORT_PREFIX}\([^"]*\)".*/\1/p' \
  "$out/root/$lib/cmake/AnotecaYearCal/"AnotecaYearCalTargets-*.cmake >"$out/imported"
[ -s "$out/imported" ] || fail "the CMake package names no library file"
while read -r path; do
  [ -f "$out/root/usr$path" ] || fail "the CMake package names /usr$path, which no package holds"
done <"$out/imported" || exit 1
pc_libs=$(PKG_CONFIG_PATH="$out/root/$lib/pkgconfig" pkg-config --libs anoteca-yearcal) || fail "pkg-config cannot read the package's file"
pc_libdir=$(printf '%s\n' "$pc_libs" | sed -n 's/.*-L\([^ ]*\).*/\1/p')
[ -e "$pc_libdir/libanoteca-yearcal.so" ] || fail "pkg-config's library folder $pc_libdir holds no libanoteca-yearcal.so"

# Informational tags (I:) are allowed; errors and warnings are not.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian --fail-on error,warning "$@" >"$out/lintian.log" 2>&1
status=$?
grep -v 'running with root privileges' "$out/lintian.log"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
for deb in "$@"; do echo "package ok: $(basename "$deb")"; done

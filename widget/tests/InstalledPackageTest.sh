#!/bin/sh
# The library as another project meets it: installed into a temporary
# prefix, the example configured there as an outside project through
# find_package, built, run off-screen, its picture compared with
# anoteca-render's; and a one-file program built through pkg-config.
#   InstalledPackageTest.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" --component libanoteca-yearcal1 >/dev/null
cmake --install "$build" --prefix "$prefix" --component libanoteca-yearcal-dev >/dev/null

cmake -S "$src/examples/yearview" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/example" >/dev/null
export QT_QPA_PLATFORM=offscreen
LD_LIBRARY_PATH=$(dirname "$(find "$prefix" -name 'libanoteca-yearcal.so.1' | head -n1)") \
  "$work/example/yearview" 2010 "$work/example.png"
# The example's window has Qt's default palette; the exporter is given its
# window colour and the control's defaults where the main window differs.
"$build/anoteca-render" --year 2010 --border lowered --color saturday=black --color background=#efefef \
  --today none "$work/export.png"
differing=$(compare -metric AE "$work/example.png" "$work/export.png" null: 2>&1 || true)
if [ "$differing" != 0 ]; then
  echo "the example's picture differs from the export in $differing pixels" >&2
  exit 1
fi

# pkg-config: compile and link one file against the installed package.
export PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name anoteca-yearcal.pc | head -n1)")
cat > "$work/probe.cpp" <<'CPP'
#include <Anoteca/YearCalendar.h>
#include <QApplication>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Anoteca::YearCalendar calendar;
  calendar.setYear(99);
  return calendar.year() == 1999 && calendar.sizeHint().width() > 0 ? 0 : 1;
}
CPP
c++ -std=c++17 -fPIC "$work/probe.cpp" -o "$work/probe" $(pkg-config --cflags --libs anoteca-yearcal)
LD_LIBRARY_PATH=$(pkg-config --variable=libdir anoteca-yearcal) "$work/probe"
echo "installed package: find_package and pkg-config consumers built and ran"

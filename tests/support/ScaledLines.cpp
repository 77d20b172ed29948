/*
 * Works out which pixel columns and rows of a sheet carry the border ring and cell edges. Each
 * such pixel of a one-to-one image is then compared with its scale by scale block in a dense
 * image, and the first mismatch is reported.
 */
#include "tests/support/ScaledLines.h"

#include <sstream>

namespace {

// A boundary's two sides (each cell frames itself), kept inside the sheet.
std::vector<int> Lines(std::int64_t count, int size, auto boundary) {
  // For a boundary at 50 in a sheet 200 wide, columns 49 and 50 join 0 and 199. Lines that fall on
  // the ring or outside it are skipped.
  std::vector<int> lines = {0, size - 1};
  for (std::int64_t k = 1; k < count; ++k)
    for (const std::int64_t line : {boundary(k) - 1, boundary(k)})
      if (line > 0 && line < size - 1) lines.push_back(static_cast<int>(line));
  return lines;
}

// Empty when the block of pixel (x, y) is whole and of that pixel's colour.
std::string CompareBlock(const QImage& one, const QImage& dense, int scale, int x, int y) {
  const QRgb expected = one.pixel(x, y);
  for (int dy = 0; dy < scale; ++dy)
    for (int dx = 0; dx < scale; ++dx) {
      // The block of pixel (x, y) covers device pixels x*scale through x*scale+scale-1; at scale
      // 2, pixel (3, 0) maps to columns 6 and 7 of rows 0 and 1.
      const QRgb got = dense.pixel(x * scale + dx, y * scale + dy);
      if (got != expected) {
        std::ostringstream where;
        where << "pixel (" << x << ", " << y << ") is " << std::hex << expected << " but device pixel ("
              << std::dec << x * scale + dx << ", " << y * scale + dy << ") is " << std::hex << got;
        return where.str();
      }
    }
  return {};
}

}  // namespace

std::vector<int> LineColumns(const Geometry& g, int width) {
  return Lines(g.numColumns, width, [&](std::int64_t k) { return g.ColumnBoundary(k); });
}

std::vector<int> LineRows(const Geometry& g, int height) {
  return Lines(g.Rows(), height, [&](std::int64_t k) { return g.RowBoundary(k); });
}

std::string CompareScaledLines(const QImage& one, const QImage& dense, int scale,
                               const std::vector<int>& columns, const std::vector<int>& rows) {
  // The dense image must be exactly scale times the one-to-one size on both axes; otherwise no
  // block is compared.
  if (dense.width() != one.width() * scale || dense.height() != one.height() * scale) return "sizes differ";
  for (const int x : columns)
    for (int y = 0; y < one.height(); ++y)
      if (std::string fault = CompareBlock(one, dense, scale, x, y); !fault.empty()) return fault;
  for (const int y : rows)
    for (int x = 0; x < one.width(); ++x)
      if (std::string fault = CompareBlock(one, dense, scale, x, y); !fault.empty()) return fault;
  return {};
}

#pragma once
// Checks that a sheet drawn at a higher pixel density keeps its border and
// grid where the layout puts them: every pixel of those lines in the
// one-to-one image appears in the dense image as a whole scale x scale block
// of the same colour (a crisp line N pixels wide, not one thin pixel).

#include <QImage>
#include <string>
#include <vector>

#include "yearcal/Geometry.h"

// The pixel columns and rows that hold the border ring and the month cells'
// edges (both sides of each boundary) of a sheet of the given size.
std::vector<int> LineColumns(const Geometry& g, int width);
std::vector<int> LineRows(const Geometry& g, int height);

// Empty when every pixel on the columns and rows matches its block;
// otherwise where the first one does not.
std::string CompareScaledLines(const QImage& one, const QImage& dense, int scale,
                               const std::vector<int>& columns, const std::vector<int>& rows);

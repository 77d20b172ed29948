/*
 * Each drawing call appends a record that holds the brush, pen or font state at that moment. Text
 * is measured from fixed cells or a table of known widths, and the stream operators print each
 * kind of record in a compact one-line form.
 */
#include "tests/support/RecordingCanvas.h"

namespace {

// Characters, not bytes: "Março" is five wide.
int CodePoints(std::string_view text) {
  int count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TextOutCall& c) {
  out << "TextOut{" << c.x << ',' << c.y << ",\"" << c.text << "\"," << ColorName(c.color);
  if (c.opaque) out << " on " << ColorName(c.background);
  // The style is printed, as a number, only when some style bit is set.
  if (c.style) out << " style " << int{c.style};
  return out << '}';
}

std::ostream& operator<<(std::ostream& out, const FillRectCall& c) {
  return out << "FillRect{" << c.rect << ',' << ColorName(c.color) << '}';
}

std::ostream& operator<<(std::ostream& out, const LineCall& c) {
  return out << "Line{" << c.from << "->" << c.to << ',' << ColorName(c.color) << (c.mode == pmXor ? ",xor" : "")
             << '}';
}

std::ostream& operator<<(std::ostream& out, const PolygonCall& c) {
  out << "Polygon{";
  for (const TPoint& p : c.points) out << p;
  return out << ",pen " << ColorName(c.pen) << ",brush " << ColorName(c.brush) << (c.mode == pmXor ? ",xor" : "")
             << '}';
}

std::ostream& operator<<(std::ostream& out, const CanvasCall& call) {
  std::visit([&out](const auto& c) { out << c; }, call);
  return out;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  // Empty texts leave no record.
  if (text.empty()) return;
  // opaque records whether the brush was solid, and the brush colour is kept either way.
  calls.emplace_back(TextOutCall{x, y, std::string(text), Font.Color, Brush.Color, Brush.Style == bsSolid, Font.Style});
}

int RecordingCanvas::TextWidth(std::string_view text) {
  const auto known = knownWidths.find(std::string(text));
  // A whole text found in knownWidths wins; otherwise "Março" at the default digitWidth of 6
  // measures 30 pixels.
  return known != knownWidths.end() ? known->second : digitWidth * CodePoints(text);
}

int RecordingCanvas::TextHeight(std::string_view) { return digitHeight; }

void RecordingCanvas::FillRect(const TRect& rect) { calls.emplace_back(FillRectCall{rect, Brush.Color}); }

void RecordingCanvas::LineTo(int x, int y) {
  // The line starts at the current pen position, which then moves to the end point, so consecutive
  // LineTo calls chain.
  calls.emplace_back(LineCall{PenPos, {x, y}, Pen.Color, Pen.Mode});
  PenPos = {x, y};
}

void RecordingCanvas::Polygon(std::span<const TPoint> points) {
  calls.emplace_back(PolygonCall{{points.begin(), points.end()}, Pen.Color, Brush.Color, Pen.Mode});
}

const TextOutCall* RecordingCanvas::FindText(const std::string& text) const {
  for (const CanvasCall& call : calls)
    if (const auto* t = std::get_if<TextOutCall>(&call); t && t->text == text) return t;
  return nullptr;
}

#pragma once
// A canvas that draws nothing and records every call with the state it was
// made in, so a test can compare what the calendar drew with what it should
// have drawn. Text measures by fixed digit cells (6 x 13 unless set) and by a
// table of known widths for whole texts.

#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/Canvas.h"

struct TextOutCall {
  int x = 0, y = 0;
  std::string text;
  TColor color = 0;            // font colour
  TColor background = 0;       // brush colour, when the brush was solid
  bool opaque = true;          // the brush was solid
  TFontStyles style = 0;
  friend bool operator==(const TextOutCall&, const TextOutCall&) = default;
};

struct FillRectCall {
  TRect rect;
  TColor color = 0;
  friend bool operator==(const FillRectCall&, const FillRectCall&) = default;
};

struct LineCall {
  TPoint from, to;  // to is left out, as LineTo does
  TColor color = 0;
  TPenMode mode = pmCopy;
  friend bool operator==(const LineCall&, const LineCall&) = default;
};

struct PolygonCall {
  std::vector<TPoint> points;
  TColor pen = 0, brush = 0;
  TPenMode mode = pmCopy;
  friend bool operator==(const PolygonCall&, const PolygonCall&) = default;
};

using CanvasCall = std::variant<TextOutCall, FillRectCall, LineCall, PolygonCall>;

std::ostream& operator<<(std::ostream& out, const TextOutCall& call);
std::ostream& operator<<(std::ostream& out, const FillRectCall& call);
std::ostream& operator<<(std::ostream& out, const LineCall& call);
std::ostream& operator<<(std::ostream& out, const PolygonCall& call);
std::ostream& operator<<(std::ostream& out, const CanvasCall& call);

class RecordingCanvas final : public TCanvas {
public:
  int digitWidth = 6;    // px per character of a text without a known width
  int digitHeight = 13;  // px, every text's height
  std::map<std::string, int> knownWidths;  // px, whole texts
  std::vector<CanvasCall> calls;

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void FillRect(const TRect& rect) override;
  void LineTo(int x, int y) override;
  void Polygon(std::span<const TPoint> points) override;

  // The recorded calls of one kind, in order.
  template <typename T>
  std::vector<T> Calls() const {
    std::vector<T> result;
    for (const CanvasCall& call : calls)
      if (const T* typed = std::get_if<T>(&call)) result.push_back(*typed);
    return result;
  }
  std::vector<TextOutCall> Texts() const { return Calls<TextOutCall>(); }
  std::vector<LineCall> Lines() const { return Calls<LineCall>(); }
  std::vector<FillRectCall> Fills() const { return Calls<FillRectCall>(); }
  std::vector<PolygonCall> Polygons() const { return Calls<PolygonCall>(); }
  // The first text drawn with this content, or null.
  const TextOutCall* FindText(const std::string& text) const;
  void Clear() { calls.clear(); }
};

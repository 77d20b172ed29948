#pragma once
// TCanvas on QPainter, for a QImage (a control's off-screen surface) or any
// other paint device. Lines and polygons are drawn aliased, the calendar's
// upright lines and boxes as filled pixel boxes, so that every pixel lands
// where the layout says and a denser surface (a device pixel ratio, an
// export scale) gets whole scaled pixels, not thin lines; text is
// antialiased. The painter opens on first use and stays open until Flush(),
// so a whole paint runs on one QPainter.
//
// Shaping a text is what costs when drawing it, and a calendar draws the
// same few dozen texts on every paint; so each text is shaped once per font
// (QStaticText) and drawn again from that. Colours are not part of the
// shaping, so one shaped "1" serves every colour. The cached drawing puts
// exactly the pixels on the surface that drawing the text afresh does.
// Text on a solid brush goes further: when its ink stays inside its cells,
// the finished cells (fill and text) are kept as a small image per colour
// pair and copied, which is what drawing them would give, pixel for pixel.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QStaticText>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

class QPaintDevice;

class QtCanvas final : public TCanvas {
public:
  explicit QtCanvas(QPaintDevice* device = nullptr);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Draws on `device` from now on; ends any painting on the old one.
  void SetDevice(QPaintDevice* device);
  // Ends the open painter, so the device can be shown, saved or replaced.
  void Flush();
  // Maps the control's pixels onto the device for every painter opened from
  // now on; a printed page scales and centres the sheet with it.
  void SetTransform(const QTransform& transform) { transform_ = transform; }
  // Off, every text is shaped afresh as it is drawn or measured; on (the
  // default), shaped texts are kept and reused on raster images.
  void SetTextCache(bool enabled);

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void FillRect(const TRect& rect) override;
  void LineTo(int x, int y) override;
  void Polygon(std::span<const TPoint> points) override;

private:
  // What shapes a text: the colour is left out.
  struct FontKey {
    std::string name;
    int height = 0;
    TFontStyles style = 0;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
  };
  // Finished cells of a text on a solid brush, in one colour pair.
  struct TextCells {
    QRgb color = 0, background = 0;
    QImage image;
  };
  struct ShapedText {
    QStaticText glyphs;
    int width = 0;  // px
    bool drawn = false;
    std::uint64_t firstPainting = 0;  // the painting that first drew it
    enum class Ink : std::uint8_t { Unknown, InsideCells, Outside } ink = Ink::Unknown;
    std::vector<TextCells> cells;
  };
  struct FontState {
    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, ShapedText> texts;
  };

  // The open painter, or null when there is no device to paint on.
  QPainter* Painter();
  bool UsesTextCache() const;
  // The QFont and metrics for Font (its colour aside), made once per font.
  FontState& CurrentFont();
  // The text shaped in the current font, shaped now if it is new.
  ShapedText& Shaped(FontState& font, std::string_view text);
  // The text's finished cells in these colours, made now if they are new;
  // null when copying them would not give what drawing gives.
  const QImage* Cells(const FontState& font, ShapedText& shaped, QRgb color, QRgb background);
  // Shapes and draws the text in place, its cells filled first on a solid brush.
  void DrawAfresh(QPainter& p, const FontState& font, int x, int y, const QString& text, int width);
  // True when drawing the text marks no pixel outside its cells.
  bool InkInsideCells(const FontState& font, const ShapedText& shaped) const;
  void UsePen();

  QPaintDevice* device_ = nullptr;
  QPainter painter_;
  QTransform transform_;
  bool cacheTexts_ = true;
  // Metrics depend on the device's resolution: a new device starts afresh.
  std::map<FontKey, FontState> fonts_;
  FontState* current_ = nullptr;
  FontKey currentKey_;
  // Counts the paintings, each from the painter's opening to Flush().
  std::uint64_t painting_ = 0;
  // The font last handed to the painter, so it is set only when it changes.
  const FontState* painterFont_ = nullptr;
};

#pragma once
// What QtCanvas keeps between texts so as not to shape them again. Shaping a
// text is what costs when drawing it, and a calendar draws the same few dozen
// texts on every paint; so each text is shaped once per font (QStaticText)
// and drawn again from that. Colours are not part of the shaping, so one
// shaped "1" serves every colour. Text on a solid brush goes further: when
// its ink stays inside its cells, the finished cells (fill and text) are kept
// as a small image per colour pair, which is what drawing them would give,
// pixel for pixel. The fonts themselves (a QFont and its metrics per font)
// are kept here too, as every text, cached or not, is measured with them.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QStaticText>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"

class QPaintDevice;

class TextCache final {
public:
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

  // Forgets every font: metrics depend on the device's resolution, so a new
  // device starts afresh.
  void Clear();
  // Forgets the shaped texts and keeps the fonts.
  void ClearTexts();
  // Counts the times the fonts were forgotten, so a holder of a FontState
  // pointer can tell whether it still points at a kept font.
  std::uint64_t Generation() const { return generation_; }

  // The QFont and metrics for `font` (its colour aside) on `device`, made
  // once per font.
  FontState& Font(const TFont& font, const QPaintDevice* device);
  // The text shaped in `font`, shaped now if it is new.
  ShapedText& Shaped(FontState& font, std::string_view text);
  // The text's finished cells in these colours, for an image like `target`,
  // made now if they are new; null when copying them would not give what
  // drawing gives.
  const QImage* Cells(const FontState& font, ShapedText& shaped, QRgb color, QRgb background,
                      const QImage& target);

private:
  // What shapes a text: the colour is left out.
  struct FontKey {
    std::string name;
    int height = 0;
    TFontStyles style = 0;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
  };

  // True when drawing the text marks no pixel outside its cells.
  static bool InkInsideCells(const FontState& font, const ShapedText& shaped);

  std::map<FontKey, FontState> fonts_;
  FontState* current_ = nullptr;
  FontKey currentKey_;
  std::uint64_t generation_ = 0;
};

// Text as Qt takes it: the canvas's texts are UTF-8.
QString ToQString(std::string_view text);

#include "platform/TextCache.h"

#include <QPainter>
#include <utility>

#include "platform/Fonts.h"

namespace {

// A font used once, like a year in a title, should not pile up: beyond these
// counts the cache starts again.
constexpr std::size_t kMaxTextsPerFont = 2048;
constexpr std::size_t kMaxFonts = 32;
constexpr std::size_t kMaxColorPairsPerText = 16;

}  // namespace

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TextCache::Clear() {
  fonts_.clear();
  current_ = nullptr;
  ++generation_;
}

void TextCache::ClearTexts() {
  for (auto& [key, font] : fonts_) font.texts.clear();
}

TextCache::FontState& TextCache::Font(const TFont& font, const QPaintDevice* device) {
  if (current_ && currentKey_.height == font.Height && currentKey_.style == font.Style && currentKey_.name == font.Name)
    return *current_;
  FontKey key{font.Name, font.Height, font.Style};
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    if (fonts_.size() >= kMaxFonts) Clear();
    QFont qfont = ToQFont(font);
    QFontMetrics metrics(qfont, device);
    found = fonts_.emplace(key, FontState{std::move(qfont), std::move(metrics), {}}).first;
  }
  currentKey_ = std::move(key);
  current_ = &found->second;
  return *current_;
}

TextCache::ShapedText& TextCache::Shaped(FontState& font, std::string_view text) {
  const auto found = font.texts.find(std::string(text));
  if (found != font.texts.end()) return found->second;
  if (font.texts.size() >= kMaxTextsPerFont) font.texts.clear();
  // The static text is laid out when first drawn from, not here.
  ShapedText shaped{QStaticText(ToQString(text)), 0, false, 0, ShapedText::Ink::Unknown, {}};
  shaped.glyphs.setTextFormat(Qt::PlainText);
  shaped.width = font.metrics.horizontalAdvance(shaped.glyphs.text());
  return font.texts.emplace(std::string(text), std::move(shaped)).first->second;
}

bool TextCache::InkInsideCells(const FontState& font, const ShapedText& shaped) {
  // Draw the text with a margin of a whole line around its cells, once light
  // on dark and once dark on light, so that even the faintest ink outside
  // the cells shows as a changed pixel.
  const int width = shaped.width, height = font.metrics.height(), margin = height;
  const QRect cells(margin, margin, width, height);
  QImage probe(width + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
  for (const auto& [ground, ink] : {std::pair{Qt::black, Qt::white}, std::pair{Qt::white, Qt::black}}) {
    probe.fill(ground);
    {
      QPainter painter(&probe);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.setFont(font.font);
      painter.setPen(QColor(ink));
      painter.drawStaticText(cells.topLeft(), shaped.glyphs);
    }
    const QRgb untouched = QColor(ground).rgb();
    for (int y = 0; y < probe.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
      for (int x = 0; x < probe.width(); ++x)
        if (line[x] != untouched && !cells.contains(x, y)) return false;
    }
  }
  return true;
}

const QImage* TextCache::Cells(const FontState& font, ShapedText& shaped, QRgb color, QRgb background,
                               const QImage& target) {
  if (shaped.width <= 0) return nullptr;
  if (shaped.ink == ShapedText::Ink::Unknown)
    shaped.ink = InkInsideCells(font, shaped) ? ShapedText::Ink::InsideCells : ShapedText::Ink::Outside;
  if (shaped.ink != ShapedText::Ink::InsideCells) return nullptr;

  for (const TextCells& cells : shaped.cells)
    if (cells.color == color && cells.background == background) return &cells.image;
  if (shaped.cells.size() >= kMaxColorPairsPerText) shaped.cells.clear();
  // The same two steps as drawing in place: fill the cells, then the text.
  QImage image(shaped.width, font.metrics.height(), target.format());
  image.setDotsPerMeterX(target.dotsPerMeterX());
  image.setDotsPerMeterY(target.dotsPerMeterY());
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(image.rect(), QColor::fromRgb(background));
    painter.setFont(font.font);
    painter.setPen(QColor::fromRgb(color));
    painter.drawStaticText(QPoint(0, 0), shaped.glyphs);
  }
  shaped.cells.push_back({color, background, std::move(image)});
  return &shaped.cells.back().image;
}

// The canvas keeps shaped texts and finished text cells to paint fast; the
// pixels must be exactly those of drawing every text afresh. Each case paints
// the same picture both ways and compares the images byte for byte.

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Dates.h"
#include "platform/QtCanvas.h"

namespace {

// Lends a canvas on an image to a control and paints it synchronously.
class ImageCanvasHost final : public IControlHost {
public:
  ImageCanvasHost(TGraphicControl& control, QImage& image, bool cacheTexts)
      : control_(control), canvas_(&image), previous_(control.Host()) {
    canvas_.SetTextCache(cacheTexts);
    control_.AttachHost(this);
  }
  ~ImageCanvasHost() override { control_.AttachHost(previous_); }
  ImageCanvasHost(const ImageCanvasHost&) = delete;
  ImageCanvasHost& operator=(const ImageCanvasHost&) = delete;

  void Paint() {
    control_.Paint();
    canvas_.Flush();
  }
  TCanvas& HostCanvas() override { return canvas_; }
  bool Showing() const override { return false; }
  void PaintNow() override {}
  void ScheduleRepaint() override {}
  void BoundsChanged() override {}

private:
  TGraphicControl& control_;
  QtCanvas canvas_;
  IControlHost* previous_;
};

// Byte for byte over each line's pixels; the first differing pixel is named.
::testing::AssertionResult SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format())
    return ::testing::AssertionFailure() << "images differ in size or format";
  const auto bytes = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.depth() / 8);
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) == 0) continue;
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): " << std::hex
                                             << a.pixel(x, y) << " vs " << b.pixel(x, y);
  }
  return ::testing::AssertionSuccess();
}

// A background that is not flat, so text drawn with a clear brush shows
// what it blends with.
QImage Stripes(int width, int height, qreal ratio = 1.0) {
  QImage image(static_cast<int>(width * ratio), static_cast<int>(height * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
  return image;
}

class TextCacheTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!Form1) Application->CreateForm(Form1);
  }
  TDRYearCal& Calendar() { return *Form1->DRYearCal1; }

  // Paints the calendar uncached once, cached twice (the second paint runs
  // entirely from the cache), and compares both cached paints with it.
  void ExpectCachedPaintIdentical(qreal ratio = 1.0) {
    QImage plain = Stripes(Calendar().Width(), Calendar().Height(), ratio);
    QImage cached = plain;
    ImageCanvasHost(Calendar(), plain, false).Paint();
    ImageCanvasHost host(Calendar(), cached, true);
    host.Paint();
    EXPECT_TRUE(SamePixels(plain, cached)) << "first cached paint";
    cached.fill(Qt::white);
    host.Paint();
    EXPECT_TRUE(SamePixels(plain, cached)) << "paint from the cache";
  }

  ScopedClock today_{EncodeDate(2026, 3, 18)};
};

TEST_F(TextCacheTest, MainWindowCalendar) {
  Calendar().SetYear(2026);
  ExpectCachedPaintIdentical();
}

// Bold titles with the year, the current month on a coloured ground (texts
// on two backgrounds), flat lines, Monday first, weekend colours of its own.
TEST_F(TextCacheTest, OtherStylesAndColours) {
  TFont font = Calendar().Font();
  font.Style = fsBold;
  Calendar().SetFont(font);
  Calendar().SetDisplayYear(true);
  Calendar().SetCurMonthMode(mmBackground);
  Calendar().SetCtl3D(false);
  Calendar().SetStartingDay(sdMonday);
  Calendar().SetSaturdayColor(clGreen);
  Calendar().SetYear(2026);
  ExpectCachedPaintIdentical();
  Calendar().SetYear(1900);
  ExpectCachedPaintIdentical();
}

// On a HiDPI surface the text is shaped but never copied as cells.
TEST_F(TextCacheTest, DoubleDensitySurface) {
  Calendar().SetYear(2026);
  ExpectCachedPaintIdentical(2.0);
}

// Single texts in every style, on a solid and on a clear brush, at places
// that cut them at the image's edges: slanted and decorated text may ink
// outside its cells, and then must not be copied as cells.
TEST(TextCacheCanvas, SingleTextsInEveryStyle) {
  const std::vector<std::string> texts = {"Março", "Wj", "f", "1", "31", "Dezembro", "Á"};
  const std::vector<TFontStyles> styles = {0, fsBold, fsItalic, fsUnderline, fsStrikeOut, fsBold | fsItalic};
  const std::vector<TPoint> places = {{3, 2}, {-4, -5}, {70, 30}, {0, 0}};
  const std::vector<int> heights = {11, 23};
  for (const int height : heights) {
    for (const TFontStyles style : styles) {
      for (const TBrushStyle brush : {bsSolid, bsClear}) {
        QImage plain = Stripes(80, 40), cached = plain;
        QtCanvas uncachedCanvas(&plain), cachedCanvas(&cached);
        uncachedCanvas.SetTextCache(false);
        for (int pass = 0; pass < 2; ++pass) {
          for (QtCanvas* canvas : {&uncachedCanvas, &cachedCanvas}) {
            canvas->Font.Height = height;
            canvas->Font.Style = style;
            for (const TPoint& at : places) {
              for (const std::string& text : texts) {
                canvas->Font.Color = text.size() % 2 ? clNavy : clRed;
                canvas->Brush.Color = clBtnFace;
                canvas->Brush.Style = brush;
                canvas->TextOut(at.X, at.Y, text);
              }
            }
            canvas->Flush();
          }
        }
        EXPECT_TRUE(SamePixels(plain, cached))
            << "height " << height << ", style " << int{style} << (brush == bsSolid ? ", solid" : ", clear");
        EXPECT_EQ(uncachedCanvas.TextWidth("Dezembro"), cachedCanvas.TextWidth("Dezembro"));
      }
    }
  }
}

}  // namespace

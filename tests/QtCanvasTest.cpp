// The canvas on a real image, where pixels are the behaviour: Frame3D's
// corners, lines without their end point, the opaque text background, and
// the main window's calendar drawn with the real font.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "platform/Canvas.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "platform/QtCanvas.h"
#include "tests/support/MainWindowFixture.h"

namespace {

constexpr QRgb kPaper = 0xFF102030;  // a colour nothing draws with

QRgb Rgb(TColor color) { return 0xFF000000 | ColorToRGB(color); }

class QtCanvasTest : public ::testing::Test {
protected:
  QtCanvasTest() : image(40, 30, QImage::Format_RGB32) { image.fill(kPaper); }

  // The pixel as drawn so far; the canvas's painter is ended first.
  QRgb At(int x, int y) {
    canvas.Flush();
    return image.pixel(x, y);
  }

  QImage image;
  QtCanvas canvas{&image};
};

TEST_F(QtCanvasTest, Frame3DCornersEndInTheBottomRightColour) {
  TRect rect{2, 3, 12, 10};
  Frame3D(canvas, rect, clRed, clBlue, 1);
  EXPECT_EQ(rect, (TRect{3, 4, 11, 9}));

  EXPECT_EQ(At(2, 3), Rgb(clRed));    // top-left
  EXPECT_EQ(At(11, 3), Rgb(clBlue));  // top-right
  EXPECT_EQ(At(2, 9), Rgb(clBlue));   // bottom-left
  EXPECT_EQ(At(11, 9), Rgb(clBlue));  // bottom-right
  EXPECT_EQ(At(2, 8), Rgb(clRed));
  EXPECT_EQ(At(10, 3), Rgb(clRed));
  EXPECT_EQ(At(11, 4), Rgb(clBlue));
  EXPECT_EQ(At(3, 9), Rgb(clBlue));
  // Nothing inside or outside the ring.
  EXPECT_EQ(At(3, 4), kPaper);
  EXPECT_EQ(At(1, 3), kPaper);
  EXPECT_EQ(At(12, 9), kPaper);
  EXPECT_EQ(At(2, 10), kPaper);
  EXPECT_EQ(canvas.Pen.Color, clBlue);
}

TEST_F(QtCanvasTest, LineToLeavesOutItsEndPoint) {
  canvas.Pen.Color = clRed;
  canvas.MoveTo(5, 5);
  canvas.LineTo(10, 5);  // rightwards
  canvas.MoveTo(20, 20);
  canvas.LineTo(20, 15);  // upwards
  for (int x = 5; x < 10; ++x) EXPECT_EQ(At(x, 5), Rgb(clRed)) << x;
  EXPECT_EQ(At(10, 5), kPaper);
  EXPECT_EQ(At(4, 5), kPaper);
  for (int y = 16; y <= 20; ++y) EXPECT_EQ(At(20, y), Rgb(clRed)) << y;
  EXPECT_EQ(At(20, 15), kPaper);
  EXPECT_EQ(canvas.PenPos, (TPoint{20, 15}));
}

TEST_F(QtCanvasTest, TextCoversItsCharacterCellsWithTheBrush) {
  canvas.Font.Height = 11;
  const int width = canvas.TextWidth("8");
  const int height = canvas.TextHeight("8");
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);

  canvas.Brush.SetColor(clWhite);
  canvas.Font.Color = clRed;
  canvas.TextOut(10, 8, "8");
  canvas.Font.Color = clBlue;
  canvas.TextOut(10, 8, "1");  // its cells must hide the 8 drawn before

  const int oneWidth = canvas.TextWidth("1");
  bool inked = false;
  for (int y = 8; y < 8 + height; ++y) {
    for (int x = 10; x < 10 + oneWidth; ++x) {
      const QColor pixel = QColor::fromRgb(At(x, y));
      // Blue on white keeps red equal to green; any trace of the red 8 would not.
      EXPECT_EQ(pixel.red(), pixel.green()) << x << ',' << y;
      inked = inked || pixel.rgb() != QColor(Qt::white).rgb();
    }
  }
  EXPECT_TRUE(inked) << "the 1 left no mark";
  // The cell is filled exactly: white at its corners, nothing beyond it.
  EXPECT_EQ(At(10, 8), Rgb(clWhite));
  EXPECT_EQ(At(10, 8 + height - 1), Rgb(clWhite));
  EXPECT_EQ(At(9, 8), kPaper);
  EXPECT_EQ(At(10, 8 + height), kPaper);
  EXPECT_EQ(At(10 + width, 8), kPaper);
}

TEST_F(QtCanvasTest, ClearBrushLeavesTheBackgroundAroundTheText) {
  canvas.Font.Height = 11;
  canvas.Brush.Style = bsClear;
  canvas.Font.Color = clBlue;
  canvas.TextOut(10, 8, "8");
  EXPECT_EQ(At(10, 8), kPaper);
}

// The main window's calendar through its host, with today pinned.
class MainWindowCalendar : public ::testing::Test, protected MainWindowFixture {
protected:
  MainWindowCalendar() : MainWindowFixture(EncodeDate(2025, 3, 10)) {}
};

TEST_F(MainWindowCalendar, TheRealFontGivesTheDesignedSize) {
  const TDRYearCal& calendar = *form->DRYearCal1;
  EXPECT_EQ(calendar.DigitWidth, 6);
  EXPECT_EQ(calendar.DigitHeight, 13);
  EXPECT_EQ(calendar.Width(), 596);
  EXPECT_EQ(calendar.Height(), 336);
  EXPECT_EQ(form->DRYearCal1Host->Image().size(), QSize(596, 336));
  EXPECT_FALSE(form->DRYearCal1Host->PaintPending());
}

TEST_F(MainWindowCalendar, RaisedFramedCellsMakeTwoPixelLines) {
  const QImage& image = form->DRYearCal1Host->Image();
  for (int y : {20, 60, 100}) {
    EXPECT_EQ(image.pixel(145, y), Rgb(clBtnShadow)) << y;
    EXPECT_EQ(image.pixel(146, y), Rgb(clBtnHighlight)) << y;
    EXPECT_EQ(image.pixel(144, y), Rgb(clBtnFace)) << y;
    EXPECT_EQ(image.pixel(147, y), Rgb(clBtnFace)) << y;
  }
  EXPECT_EQ(image.pixel(70, 111), Rgb(clBtnShadow));
  EXPECT_EQ(image.pixel(70, 112), Rgb(clBtnHighlight));
  // The raised border: light at the left and top, dark at the right and bottom.
  EXPECT_EQ(image.pixel(0, 50), Rgb(clBtnHighlight));
  EXPECT_EQ(image.pixel(70, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(image.pixel(595, 50), Rgb(clBtnShadow));
  EXPECT_EQ(image.pixel(70, 335), Rgb(clBtnShadow));
}

}  // namespace

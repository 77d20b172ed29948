// The main window on a machine without its font. Each run sees only the
// fonts its first argument names, through a private fontconfig set-up made
// before Qt starts:
//   core        fonts-dejavu-core alone: no family has the designed digit
//               cell, so the window says once which package to install;
//   core+serif  the same with DejaVu Serif Condensed, whose digits have the
//               designed cell: it stands in for the missing font.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ControlHost.h"
#include "platform/Fonts.h"
#include "sheet/CalendarDesign.h"
#include "tests/support/PrivateFonts.h"

namespace {

// The calendar of the main window, painted on a pinned clock.
struct PaintedWindow {
  PaintedWindow() : form(std::make_unique<TForm1>()) {
    Form1 = form.get();
    form->DoCreate();
    form->show();
    form->DRYearCal1Host->PaintIfPending();
    form->DRYearCal1Host->PaintIfPending();
  }
  ~PaintedWindow() { Form1 = nullptr; }
  std::unique_ptr<TForm1> form;
};

TEST(CoreFontsOnly, TheWindowSaysWhichPackageToInstall) {
  ASSERT_FALSE(QFontDatabase::hasFamily(kFallbackFamily));
  EXPECT_EQ(MissingFontAdvice(DesignFont(clBlack).Name),
            "The calendar's font \"DejaVu Sans Condensed\" is not installed, nor any font whose digits measure 6 x 13 "
            "pixels, so the calendar may not fit the window: install the package fonts-dejavu-extra");
  // A font the user names is still used.
  EXPECT_EQ(ResolveFontFamily("DejaVu Serif"), "DejaVu Serif");
}

TEST(CoreAndSerifFonts, AFamilyWithTheDesignedDigitCellStandsIn) {
  ASSERT_FALSE(QFontDatabase::hasFamily(kFallbackFamily));
  EXPECT_EQ(ResolveFontFamily(DesignFont(clBlack).Name), "DejaVu Serif Condensed");
  EXPECT_EQ(MissingFontAdvice(DesignFont(clBlack).Name), "");

  // The sheet keeps the size the window was laid out for.
  PaintedWindow window;
  const TDRYearCal& calendar = *window.form->DRYearCal1;
  EXPECT_EQ(calendar.DigitWidth, kDesignDigitWidth);
  EXPECT_EQ(calendar.DigitHeight, kDesignDigitHeight);
  EXPECT_EQ(calendar.Width(), 596);
  EXPECT_EQ(calendar.Height(), 336);
}

TEST(CoreAndSerifFonts, OnlyTheExactCellCounts) {
  // At 11 px DejaVu Sans measures 7 x 13, DejaVu Serif Condensed 6 x 13.
  struct Row {
    QStringList families;
    int width, height;
    QString chosen;
  };
  for (const Row& row : {Row{{"DejaVu Sans"}, 7, 13, "DejaVu Sans"}, Row{{"DejaVu Sans"}, 6, 13, ""},
                         Row{{"DejaVu Sans"}, 8, 14, ""},
                         Row{{"DejaVu Sans", "DejaVu Serif Condensed"}, 6, 13, "DejaVu Serif Condensed"}}) {
    SCOPED_TRACE(row.families.join(", ").toStdString());
    EXPECT_EQ(FamilyWithDigitCell(row.families, 11, row.width, row.height), row.chosen);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::string fonts = argc > 1 ? argv[1] : "";
  std::vector<std::string> files = DejaVuCoreFiles();
  if (fonts == "core") {
    ::testing::GTEST_FLAG(filter) = "CoreFontsOnly.*";
  } else if (fonts == "core+serif") {
    ::testing::GTEST_FLAG(filter) = "CoreAndSerifFonts.*";
    files.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf");
  } else {
    std::fprintf(stderr, "usage: DesignFontTest core|core+serif\n");
    return 2;
  }
  QTemporaryDir folder;
  setenv("FONTCONFIG_FILE", WritePrivateFontConfig(folder.path().toStdString(), files).c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TApplication application(argc, argv);
  application.OnException = [](const std::exception& error) {
    ADD_FAILURE() << "unexpected error report: " << error.what();
  };
  return RUN_ALL_TESTS();
}

// What tells people and their tools what the window is, with nothing on
// screen changed: a screen reader finds the calendar named after its year,
// the year box labelled "Ano:" and the window by its title; the window
// carries the program's icon.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "tests/support/MainWindowFixture.h"

namespace {

class WindowIdentity : public ::testing::Test, protected MainWindowFixture {
protected:
  WindowIdentity() : MainWindowFixture(EncodeDate(2026, 3, 15)) {}

  static QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(accessible, nullptr);
    return accessible;
  }
};

TEST_F(WindowIdentity, TheCalendarIsNamedAfterTheYearItShows) {
  QAccessibleInterface* calendar = Accessible(form->DRYearCal1Host);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->text(QAccessible::Name), QString::fromUtf8("Calendário de 2026"));
  EXPECT_TRUE(calendar->text(QAccessible::Description).contains("2026"));

  form->SpinEdit1->SetValue(1999);
  EXPECT_EQ(calendar->text(QAccessible::Name), QString::fromUtf8("Calendário de 1999"));
  EXPECT_TRUE(calendar->text(QAccessible::Description).contains("1999"));
  // The calendar's own reading of a two-digit year, not the box's text.
  form->SpinEdit1->SetValue(42);
  EXPECT_EQ(calendar->text(QAccessible::Name), QString::fromUtf8("Calendário de 1942"));
}

TEST_F(WindowIdentity, AYearThatCannotBeDrawnIsStillNamed) {
  QAccessibleInterface* calendar = Accessible(form->DRYearCal1Host);
  ASSERT_NE(calendar, nullptr);
  // The calendar repaints at once and fails; the error goes to the report,
  // and the name follows the year the calendar now holds.
  std::vector<std::string> reports;
  auto previous = std::move(Application->OnException);
  Application->OnException = [&](const std::exception& error) { reports.push_back(error.what()); };
  form->SpinEdit1->SetValue(10000);
  Application->OnException = std::move(previous);
  EXPECT_EQ(reports, std::vector<std::string>{std::string(kDateEncodeError)});
  ASSERT_EQ(form->DRYearCal1->Year(), 10000);
  EXPECT_EQ(calendar->text(QAccessible::Name), QString::fromUtf8("Calendário de 10000"));
}

TEST_F(WindowIdentity, TheYearBoxIsLabelledAnoWithoutAMnemonicOnScreen) {
  QAccessibleInterface* box = Accessible(form->SpinEdit1);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), "Ano:");
  bool labelled = false;
  for (const auto& [other, relation] : box->relations(QAccessible::Label))
    labelled |= other->object() == form->Label1 && (relation & QAccessible::Label);
  EXPECT_TRUE(labelled);

  // The buddy adds no underline: the label looks as it does without one.
  EXPECT_EQ(form->Label1->text(), "Ano:");
  const QImage withBuddy = form->Label1->grab().toImage();
  form->Label1->setBuddy(nullptr);
  const QImage withoutBuddy = form->Label1->grab().toImage();
  form->Label1->setBuddy(form->SpinEdit1);
  EXPECT_TRUE(withBuddy == withoutBuddy);
}

TEST_F(WindowIdentity, TheWindowIsKnownByItsTitleAndIcon) {
  QAccessibleInterface* window = Accessible(form.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->text(QAccessible::Name), "Anoteca 2026");

  const QIcon icon = form->windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

}  // namespace

#include "app/Unit1.h"

#include <memory>

#include "platform/ControlHost.h"
#include "platform/Dates.h"
#include "platform/NumberText.h"
#include "platform/QtColors.h"
#include "sheet/CalendarDesign.h"
#include "sheet/SheetSetUp.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() { LoadFormDescription(); }

void TForm1::LoadFormDescription() {
  // Form1
  move(64, 18);
  SetBorderStyle(bsToolWindow);
  SetClientSize(604, 370);
  SetColor(clBtnFace);
  SetFont(DesignFont(clWindowText));
  SetPosition(poDesktopCenter);
  SetIconFile(QStringLiteral(":/anoteca/anoteca-32.png"));
  OnCreate = [this](TObject* sender) { FormCreate(sender); };

  // DRYearCal1: created unparented to the screen, it takes the window's
  // colour when it joins the form and draws nothing until shown.
  auto calendar = std::make_unique<TDRYearCal>();
  DRYearCal1 = calendar.get();
  DRYearCal1Host = new ControlHost(this, std::move(calendar));
  DRYearCal1->SetBounds(4, 4, 596, 336);
  // The calendar's stored values, and the fixed Portuguese names it shows
  // whatever the regional settings: nothing paints before OnCreate runs.
  SetUpSheet(*DRYearCal1);

  Label1 = new TLabel(this);
  Label1->SetBounds(8, 348, 22, 13);
  Label1->SetCaption("Ano:");

  Label2 = new TLabel(this);
  Label2->SetBounds(476, 348, 122, 13);
  Label2->SetCaption(kMakerNotice);

  SpinEdit1 = new TSpinEdit(this);
  SpinEdit1->SetBounds(36, 344, 49, 22);
  SpinEdit1->MaxValue = 0;
  SpinEdit1->MinValue = 0;
  SpinEdit1->setFocusPolicy(Qt::StrongFocus);  // TabOrder 0: the only control that takes focus
  SpinEdit1->SetValue(0);
  SpinEdit1->OnChange = [this](TObject* sender) { SpinEdit1Change(sender); };
  // The edit keeps its own white background, not the window's colour.
  QPalette palette = SpinEdit1->palette();
  palette.setColor(QPalette::Base, ToQColor(clWindow));
  palette.setColor(QPalette::Text, ToQColor(clWindowText));
  SpinEdit1->setPalette(palette);
  Label1->setBuddy(SpinEdit1);  // a screen reader names the year box "Ano:"; the look stays
  DescribeCalendar();
}

void TForm1::FormCreate(TObject*) {
  std::uint16_t year, month, day;
  DecodeDate(Now(), year, month, day);
  SpinEdit1->SetValue(year);  // raises SpinEdit1Change: caption and calendar follow
}

void TForm1::SpinEdit1Change(TObject*) {
  const std::int32_t value = SpinEdit1->Value();
  Form1->SetCaption("Anoteca " + IntToStr(value));
  try {
    DRYearCal1->SetYear(SpinEdit1->Value());
  } catch (...) {
    DescribeCalendar();  // the year is stored even when it cannot be drawn
    throw;
  }
  DescribeCalendar();
}

void TForm1::DescribeCalendar() {
  const QString year = QString::number(DRYearCal1->Year());
  DRYearCal1Host->setAccessibleName(QString::fromUtf8("Calendário de ") + year);
  DRYearCal1Host->setAccessibleDescription("Os doze meses de " + year + ", de janeiro a dezembro");
}

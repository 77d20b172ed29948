#pragma once
// The main window: the year calendar, the year box labelled "Ano:" and the
// maker's notice. The caption and the calendar's year follow the year box.

#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "yearcal/YearCal.h"

class ControlHost;

class TForm1 final : public TForm {
public:
  TForm1();

  TDRYearCal* DRYearCal1 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;

  // The widget that shows DRYearCal1.
  ControlHost* DRYearCal1Host = nullptr;

  void FormCreate(TObject* Sender);
  void SpinEdit1Change(TObject* Sender);

private:
  // The stored form description: objects, order and values as designed.
  void LoadFormDescription();
  // Gives the calendar's widget an accessible name and description that
  // say which year it shows ("Calendário de 2026"); nothing on screen changes.
  void DescribeCalendar();
};

// The main window, set before its OnCreate runs.
extern TForm1* Form1;

// The maker's one-line notice at the bottom right.
inline constexpr const char* kMakerNotice = "© Equipe Anoteca";

// anoteca-render's options for the user's own year, run as a user runs
// them: marks and holidays, week numbers, language, colours, monochrome,
// year ranges, the paper look and the PDF legend; and bad input of every
// kind leaves no file and one line.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

class SheetOptions : public ::testing::Test {
protected:
  // Inputs live apart from the outputs, so a test can see that nothing was written.
  QString Input(const QString& name, const QByteArray& text) {
    QFile file(inputs.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  }
  QString Out(const QString& name) const { return outputs.filePath(name); }
  Outcome Render(const QStringList& args) {
    const Outcome run = RunProgram(ANOTECA_RENDER, args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run;
  }
  QImage Png(const QStringList& args) {
    Render(args + QStringList{Out("sheet.png")});
    return QImage(Out("sheet.png")).convertToFormat(QImage::Format_RGB32);
  }
  QString PdfText(const QStringList& args, const QStringList& pdftotext = {}) {
    Render(args + QStringList{Out("sheet.pdf")});
    return RunProgram("pdftotext", pdftotext + QStringList{Out("sheet.pdf"), "-"}).out;
  }
  int Pages() {
    return QRegularExpression("Pages:\\s+(\\d+)").match(RunProgram("pdfinfo", {Out("sheet.pdf")}).out).captured(1).toInt();
  }

  QTemporaryDir inputs, outputs;
};

qsizetype CountPixels(const QImage& image, QRgb color) {
  qsizetype count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == color;
  return count;
}

// Text is smoothed, so its ink is counted by hue: clearly green pixels.
qsizetype GreenInk(const QImage& image) {
  qsizetype count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      count += qGreen(p) - std::max(qRed(p), qBlue(p)) > 100;
    }
  return count;
}

const QStringList kPlain2026 = {"--year", "2026", "--today", "none"};

TEST_F(SheetOptions, WeekNumbersWidenEveryMonthByOneColumn) {
  const QImage plain = Png(kPlain2026);
  const QImage weeks = Png(kPlain2026 + QStringList{"--week-numbers"});
  // Four months side by side, each one column pitch (two digits and the day gap) wider.
  EXPECT_EQ(weeks.width(), plain.width() + 4 * (2 * 6 + 8));
  EXPECT_EQ(weeks.height(), plain.height());
  // The PDF carries them as text: January 2026 starts in ISO week 1, December ends in week 53.
  const QString text = PdfText(kPlain2026 + QStringList{"--week-numbers", "--columns", "1"});
  EXPECT_TRUE(text.contains(QRegularExpression("\\b53\\b"))) << text.toStdString();
}

TEST_F(SheetOptions, MarksFillTheirDaysCellsInTheFilesColour) {
  const QString list = Input("days.txt", "# two days\n2026-06-10 Um\n2026-06-11 Dois\n");
  const QString ics = Input("trip.ics",
                            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t\r\nBEGIN:VEVENT\r\nUID:a@t\r\n"
                            "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260803\r\nDTEND;VALUE=DATE:20260806\r\n"
                            "SUMMARY:Viagem\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  constexpr QRgb kGreen = qRgb(0, 255, 0), kMagenta = qRgb(255, 0, 255);
  const QImage plain = Png(kPlain2026);
  const QImage marked = Png(kPlain2026 + QStringList{"--marks", list + ":#00ff00", "--marks", ics + ":magenta"});
  EXPECT_EQ(marked.size(), plain.size()) << "marks move nothing";
  EXPECT_EQ(CountPixels(plain, kGreen) + CountPixels(plain, kMagenta), 0);
  // A cell is one column pitch by one row pitch (20 x 13), less its number's ink.
  const qsizetype green = CountPixels(marked, kGreen), magenta = CountPixels(marked, kMagenta);
  EXPECT_GT(green, 2 * 150);
  EXPECT_LE(green, 2 * 20 * 13);
  EXPECT_GT(magenta, 3 * 150);  // DTEND is exclusive: 3, 4 and 5 August
  EXPECT_LE(magenta, 3 * 20 * 13);
  // --color mark= is the colour of files that name none.
  const QImage chosen = Png(kPlain2026 + QStringList{"--marks", list, "--color", "mark=#00ff00"});
  EXPECT_EQ(CountPixels(chosen, kGreen), green);
}

TEST_F(SheetOptions, HolidaysAreNumberedInTheSundayColourAndListedInDateOrder) {
  const QStringList sundays = kPlain2026 + QStringList{"--color", "sunday=#00ff00", "--color", "saturday=black"};
  const qsizetype plain = GreenInk(Png(sundays));
  const qsizetype holidays = GreenInk(Png(sundays + QStringList{"--holidays", "pt"}));
  EXPECT_GT(holidays, plain) << "holidays on weekdays take the Sunday colour";

  const QString list = Input("days.txt", "2026-12-31 Fim do ano\n2026-04-25 Também hoje\n2025-12-30..2026-01-02 Festas\n");
  const QString text = PdfText(kPlain2026 + QStringList{"--holidays", "pt", "--marks", list}, {"-raw"});
  QStringList legend;
  for (const QString& line : text.split('\n'))
    if (line.trimmed().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d"))) legend << line.simplified();
  // A span is shown as written, a file's line before a holiday of the same
  // date; a name too long for its column is cut short.
  for (QString& line : legend)
    if (line.endsWith(QString::fromUtf8("…"))) line = line.chopped(1);
  const QStringList expected = {
      "2025-12-30..2026-01-02 Festas", "2026-01-01 Ano Novo", "2026-04-03 Sexta-feira Santa", "2026-04-05 Páscoa",
      "2026-04-25 Também hoje", "2026-04-25 Dia da Liberdade", "2026-05-01 Dia do Trabalhador",
      "2026-06-04 Corpo de Deus", "2026-06-10 Dia de Portugal, de Camões e das Comunidades Portuguesas",
      "2026-08-15 Assunção de Nossa Senhora", "2026-10-05 Implantação da República",
      "2026-11-01 Dia de Todos os Santos", "2026-12-01 Restauração da Independência",
      "2026-12-08 Imaculada Conceição", "2026-12-25 Natal", "2026-12-31 Fim do ano"};
  ASSERT_EQ(legend.size(), expected.size()) << text.toStdString();
  for (qsizetype i = 0; i < legend.size(); ++i) EXPECT_TRUE(expected[i].startsWith(legend[i])) << legend[i].toStdString();
  EXPECT_EQ(Pages(), 1) << "the legend fits under the sheet";
}

TEST_F(SheetOptions, ASheetFromSeptemberRunsToAugustOfTheNextYear) {
  // From January it is the plain year's sheet, pixel for pixel.
  EXPECT_EQ(Png({"--from", "2026-01", "--today", "none"}), Png(kPlain2026));

  const QString list = Input("school.txt", "2026-08-31 Antes\n2026-09-14 Aulas\n2026-12-30..2027-01-04 Natal\n"
                                           "2027-08-31 Fim\n2027-09-01 Depois\n");
  const QStringList school = {"--from", "2026-09", "--today", "none", "--holidays", "pt", "--marks", list};
  const QString text = PdfText(school, {"-layout"});
  EXPECT_TRUE(text.contains(QString::fromUtf8("2026–2027"))) << "the heading names both years";
  EXPECT_LT(text.indexOf("Setembro"), text.indexOf("Janeiro"));
  EXPECT_LT(text.indexOf("Janeiro"), text.indexOf("Agosto"));
  QStringList legend;
  for (const QString& line : PdfText(school, {"-raw"}).split('\n'))
    if (line.trimmed().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d"))) legend << line.simplified();
  for (QString& line : legend)
    if (line.endsWith(QString::fromUtf8("…"))) line = line.chopped(1);  // cut short to fit its column
  // Only what falls from 1 September 2026 to 31 August 2027, holidays of
  // both years among it (Easter 2027 is on 28 March).
  const QStringList expected = {
      "2026-09-14 Aulas", "2026-10-05 Implantação da República", "2026-11-01 Dia de Todos os Santos",
      "2026-12-01 Restauração da Independência", "2026-12-08 Imaculada Conceição", "2026-12-25 Natal",
      "2026-12-30..2027-01-04 Natal", "2027-01-01 Ano Novo", "2027-03-26 Sexta-feira Santa", "2027-03-28 Páscoa",
      "2027-04-25 Dia da Liberdade", "2027-05-01 Dia do Trabalhador", "2027-05-27 Corpo de Deus",
      "2027-06-10 Dia de Portugal, de Camões e das Comunidades Portuguesas",
      "2027-08-15 Assunção de Nossa Senhora", "2027-08-31 Fim"};
  ASSERT_EQ(legend.size(), expected.size()) << legend.join('\n').toStdString();
  for (qsizetype i = 0; i < legend.size(); ++i) EXPECT_TRUE(expected[i].startsWith(legend[i])) << legend[i].toStdString();
}

TEST_F(SheetOptions, ALegendFillsThePageUnderItsSheetThenGoesOnToFurtherPages) {
  QByteArray list;
  for (int day = 1; day <= 200; ++day)
    list += QDate(2026, 1, 1).addDays(day - 1).toString(u"yyyy-MM-dd").toUtf8() + " Entrada " + QByteArray::number(day) + "\n";
  const QString many = Input("many.txt", list);
  const QStringList pages = PdfText(kPlain2026 + QStringList{"--marks", many}, {"-raw"}).split(u'\f');
  EXPECT_EQ(Pages(), 3);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("Dezembro") && pages[0].contains("Entrada 1\n")) << pages[0].toStdString();
  for (int day = 1; day <= 200; ++day) EXPECT_TRUE(pages.join("").contains("Entrada " + QString::number(day) + "\n")) << day;
  // Without a legend, one page a year and no list.
  const QString bare = PdfText(kPlain2026 + QStringList{"--marks", many, "--no-legend"});
  EXPECT_EQ(Pages(), 1);
  EXPECT_FALSE(bare.contains("Entrada")) << bare.toStdString();
}

TEST_F(SheetOptions, DaysOfOneTextAreOneLegendLineAndLongTextsAreCut) {
  // A daily rule with a text of 100,000 letters over three years, in two files.
  const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t\r\nBEGIN:VEVENT\r\nUID:d@t\r\n"
                         "DTSTAMP:20010101T000000Z\r\nDTSTART;VALUE=DATE:20010101\r\nRRULE:FREQ=DAILY\r\n"
                         "SUMMARY:Di\xc3\xa1rio " + QByteArray(100000, 'x') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const QString daily = Input("daily.ics", ics);
  const QString text = PdfText({"--year", "2001..2003", "--today", "none", "--marks", daily, "--marks", daily}, {"-raw"});
  EXPECT_EQ(Pages(), 3);
  const QStringList lines = text.split(u'\n').filter(QRegularExpression("^\\d{4}-"));
  ASSERT_EQ(lines.size(), 6) << text.left(4000).toStdString();
  for (int year = 2001; year <= 2003; ++year)
    EXPECT_EQ(lines.filter(QString("%1-01-01..%1-12-31 Diário x").arg(year)).size(), 2) << year;
  for (const QString& line : lines) {
    EXPECT_LT(line.size(), 200);
    EXPECT_TRUE(line.endsWith(QString::fromUtf8("…"))) << line.toStdString();
  }
}

// A repeating event is one legend line from its first to its last
// occurrence, with the weekdays it meets on (named in the sheet's language)
// or how many times; an occurrence renamed by a change keeps a line of its
// own; and a text is cut only where a line has no room.
TEST_F(SheetOptions, RepeatsAreOneLegendLineWithTheirDaysAndTextsAreKeptWhole) {
  const auto event = [](const char* uid, const char* lines) {
    return QByteArray("BEGIN:VEVENT\r\nUID:") + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
  };
  const QString longText = QString::fromUtf8("Reunião do conselho de escola com os representantes dos pais e alunos");
  const QString calendar = Input(
      "work.ics",
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t\r\n" +
          event("s", "DTSTART;VALUE=DATE:20260914\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20261218\r\n"
                     "SUMMARY:Daily stand-up\r\n") +
          event("n", "DTSTART;VALUE=DATE:20260106\r\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH;COUNT=20\r\nSUMMARY:Natação\r\n") +
          event("n", "RECURRENCE-ID;VALUE=DATE:20260113\r\nDTSTART;VALUE=DATE:20260113\r\n"
                     "SUMMARY:Natação (piscina fechada)\r\n") +
          event("r", "DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=MONTHLY;COUNT=12\r\nSUMMARY:Renda\r\n") +
          event("c", ("DTSTART;VALUE=DATE:20260520\r\nSUMMARY:" + longText.toUtf8() + "\r\n").constData()) +
          "END:VCALENDAR\r\n");
  struct Case {
    const char* lang;
    QStringList lines;
  };
  // The weekday names are Qt's (CLDR) short ones for the language.
  const QLocale portuguese(QLocale::Portuguese, QLocale::Portugal), german(QLocale::German);
  const auto day = [](const QLocale& locale, int d) { return locale.dayName(d, QLocale::ShortFormat); };
  const Case cases[] = {
      {nullptr,
       {"2026-01-01..2026-12-01 Renda \u2014 \u00d712",
        "2026-01-06..2026-03-12 Natação \u2014 " + day(portuguese, 2) + ", " + day(portuguese, 4),
        "2026-01-13 Natação (piscina fechada)", "2026-05-20 " + longText,
        "2026-09-14..2026-12-18 Daily stand-up \u2014 " + day(portuguese, 1) + "\u2013" + day(portuguese, 5)}},
      {"de",
       {"2026-01-01..2026-12-01 Renda \u2014 \u00d712",
        "2026-01-06..2026-03-12 Natação \u2014 " + day(german, 2) + ", " + day(german, 4),
        "2026-01-13 Natação (piscina fechada)", "2026-05-20 " + longText,
        "2026-09-14..2026-12-18 Daily stand-up \u2014 " + day(german, 1) + "\u2013" + day(german, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "window's language");
    QStringList args = kPlain2026 + QStringList{"--marks", calendar};
    if (c.lang) args += {"--lang", c.lang};
    QStringList legend;
    for (const QString& line : PdfText(args, {"-raw"}).split('\n'))
      if (line.trimmed().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d"))) legend << line.simplified();
    EXPECT_EQ(legend, c.lines) << legend.join('\n').toStdString();
  }
}

TEST_F(SheetOptions, LanguageNamesMonthsAndWeekdaysFromTheLocale) {
  struct Case {
    const char* code;
    QStringList months;
    const char* initials;  // Sunday first
  };
  const Case cases[] = {
      {"en", {"January", "February", "December"}, "S M T W T F S"},
      {"fr", {"Janvier", "Février", "Décembre"}, "D L M M J V S"},
      {"de", {"Januar", "Februar", "Dezember"}, "S M D M D F S"},
      {"pt_BR", {"Janeiro", "Fevereiro", "Dezembro"}, "D S T Q Q S S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const QString text = PdfText(kPlain2026 + QStringList{"--lang", c.code, "--columns", "1"}, {"-layout"});
    for (const QString& month : c.months) EXPECT_TRUE(text.contains(month)) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(c.initials)) << text.toStdString();
    EXPECT_TRUE(RunProgram("pdfinfo", {Out("sheet.pdf")}).out.contains(QRegularExpression("Title:\\s+2026\\n")));
  }
  PdfText(kPlain2026);
  EXPECT_TRUE(RunProgram("pdfinfo", {Out("sheet.pdf")}).out.contains(QString::fromUtf8("Calendário de 2026")));
}

TEST_F(SheetOptions, MonochromeIsGreyOnlyAndColoursFollowTheirRoles) {
  const QString list = Input("days.txt", "2026-03-10 Um\n");
  const QImage grey = Png({"--today", "2026-03-18", "--holidays", "br", "--marks", list, "--monochrome"});
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      const QRgb p = grey.pixel(x, y);
      ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
    }

  struct Role {
    const char* role;
    qsizetype least;  // pixels of the colour at least
  };
  for (const Role& r : {Role{"background", 100000}, Role{"month", 100}, Role{"week", 100}, Role{"text", 500},
                        Role{"sunday", 100}, Role{"saturday", 100}, Role{"today", 5}, Role{"current-month", 10}}) {
    SCOPED_TRACE(r.role);
    EXPECT_GE(GreenInk(Png({"--today", "2026-03-18", "--color", QString(r.role) + "=#00fe01"})), r.least);
  }
  const QImage lines = Png(kPlain2026 + QStringList{"--flat", "--color", "line=#00fe01"});
  EXPECT_GE(CountPixels(lines, qRgb(0, 254, 1)), 2 * 300);
}

TEST_F(SheetOptions, APdfDrawsForPaperByDefaultAndTheWindowsLookOnRequest) {
  // Paper: the year is a heading, and a range has one sheet a page.
  const QString paper = PdfText({"--year", "2026..2028", "--today", "none"});
  EXPECT_EQ(Pages(), 3);
  for (const char* year : {"2026", "2027", "2028"}) EXPECT_TRUE(paper.contains(QString(year) + "\n")) << year;
  // Below 100 a year means 19xx, once: -1874 is 26, and the range goes on to 27 and 28, not 1927.
  const QString early = PdfText({"--year=-1874..-1872", "--today", "none"});
  EXPECT_EQ(Pages(), 3);
  const QStringList pages = early.split(u'\f');  // pdftotext ends each page with a form feed
  ASSERT_GE(pages.size(), 3);
  for (int page = 0; page < 3; ++page) EXPECT_TRUE(pages[page].startsWith(QString::number(26 + page) + "\n")) << page;
  EXPECT_FALSE(early.contains("1927")) << early.toStdString();
  EXPECT_EQ(PdfText({"--year", "2026", "--today", "none", "--screen-look"}).count("2026"), 0);
  EXPECT_EQ(Pages(), 1);

  // A PNG keeps the window's look unless asked: the paper look is white and
  // has the heading above the sheet.
  const QImage window = Png(kPlain2026);
  const QImage forPaper = Png(kPlain2026 + QStringList{"--print-look"});
  EXPECT_EQ(forPaper.width(), window.width());
  EXPECT_EQ(forPaper.height(), window.height() + 3 * 11);
  EXPECT_EQ(forPaper.pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_NE(window.pixel(2, 2), qRgb(255, 255, 255));
}

// A marks file is read as calendar programs read one: what cannot be placed
// is skipped with one line on stderr each, the rest drawn, status 0; with
// --strict-marks the first such line is the error and nothing is written.
// Standard input ("-") and a pipe read like a file.
TEST_F(SheetOptions, MarksFilesAreReadLiberallyUnlessStrict) {
  qputenv("TZ", "UTC");
  const QString list = Input("days.txt", "2026-01-01 Ano novo\n2026-02-30 no such day\n");
  const QString ics = Input(
      "export.ics",
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:b@t\r\nSUMMARY:Broken\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:w@t\r\nDESCRIPTION:\r\nDTSTART;TZID=W. Europe Standard Time:20260610T003000\r\n"
      "SUMMARY:Berlin night\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  const QStringList marks = {"--marks", list, "--marks", ics};
  Outcome run = RunProgram(ANOTECA_RENDER, kPlain2026 + marks + QStringList{Out("sheet.pdf")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "anoteca-render: " + list + ":2: line skipped: no such date 2026-02-30\n"
                     "anoteca-render: " + ics + ": event \"Broken\" (b@t) skipped: has no start (DTSTART)\n");
  const QString legend = RunProgram("pdftotext", {"-layout", Out("sheet.pdf"), "-"}).out;
  EXPECT_TRUE(legend.contains(QRegularExpression("2026-01-01\\s+Ano novo"))) << legend.toStdString();
  // Outlook's name for Berlin's zone: 00:30 there is the evening before in UTC.
  EXPECT_TRUE(legend.contains(QRegularExpression("2026-06-09\\s+Berlin night"))) << legend.toStdString();

  run = RunProgram(ANOTECA_RENDER, kPlain2026 + QStringList{"--strict-marks"} + marks + QStringList{Out("strict.pdf")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "anoteca-render: " + list + ":2: no such date 2026-02-30.\n");
  EXPECT_FALSE(QFile::exists(Out("strict.pdf")));

  // A range reads the list again for each year's sheet; its warning is said once.
  run = RunProgram(ANOTECA_RENDER, {"--today", "none", "--year", "2025..2027", "--marks", list, Out("range.pdf")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "anoteca-render: " + list + ":2: line skipped: no such date 2026-02-30\n");

  const QString render = ANOTECA_RENDER;
  run = RunProgram("/bin/bash", {"-c", "printf '2026-01-01 fine\\rbad\\r' | \"$0\" --marks - \"$1\" && "
                                       "\"$0\" --marks <(cat \"$2\") \"$3\"",
                                 render, Out("stdin.png"), ics, Out("pipe.png")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.startsWith("anoteca-render: standard input:2: line skipped: expected a date YYYY-MM-DD\n"))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("skipped: has no start (DTSTART)")) << run.err.toStdString();
  EXPECT_TRUE(QFile::exists(Out("stdin.png")) && QFile::exists(Out("pipe.png")));
  qunsetenv("TZ");
}

TEST_F(SheetOptions, BadInputSaysWhyOnOneLineAndWritesNothing) {
  const QString bad = Input("bad.txt", "2026-01-01 fine\n2026-02-30 no such day\n");
  const QString notIcs = Input("bad.ics", "BEGIN:VCALENDAR\r\nthis is not iCalendar\r\n");
  const QString good = Input("good.txt", "2026-01-01 fine\n");
  QStringList seventeen;
  for (int i = 0; i < 17; ++i) seventeen << "--marks" << good;
  struct Failure {
    QStringList args;
    int exitCode;
    QString says;
  };
  const QString png = Out("out.png"), pdf = Out("out.pdf");
  const std::vector<Failure> table = {
      {{"--marks", inputs.filePath("missing.txt"), png}, 1, "missing.txt"},
      {{"--strict-marks", "--marks", bad, pdf}, 1, "bad.txt:2: no such date 2026-02-30"},
      {{"--marks", notIcs, png}, 1, "bad.ics"},
      {seventeen + QStringList{png}, 2, "--marks may be given up to 16 times, not 17"},
      {{"--holidays", "es", png}, 2, "--holidays must be pt or br, not 'es'"},
      {{"--lang", "xx", png}, 2, "--lang: no language is known as 'xx'"},
      {{"--lang", "en_XX", png}, 2, "--lang: no language is known as 'en_XX'"},
      {{"--color", "sky=red", png}, 2, "--color must be ROLE=COLOR with ROLE one of month, current-month"},
      {{"--color", "sunday=nocolour", png}, 2, "--color sunday: \"nocolour\" is not a colour"},
      {{"--year", "2026..2028", png}, 2, "--year A..B needs a .pdf OUTPUT"},
      {{"--year", "2028..2026", pdf}, 2, "--year A..B must name"},
      {{"--year", "2000..2100", pdf}, 2, "at most 100 apart"},
      // The whole range is checked before the first sheet is drawn.
      {{"--year", "9901..10000", pdf}, 2, "--year A..B must name years the calendar can draw, 1 to 9999, not"},
      {{"--year", "-5000..-4990", pdf}, 2, "--year A..B must name years the calendar can draw"},
      // A year whose low 16 bits are another drawable year: no heading may
      // claim it over that year's days.
      {{"--year", "70000", "--print-look", png}, 2, "--year 70000 would draw the days of 4464"},
      {{"--year", "-60000", pdf}, 2, "--year -60000 would draw the days of 7436"},
      {{"--print-look", "--screen-look", png}, 2, "cannot both be given"},
      {{"--from", "2026-13", png}, 2, "--from must be a month YYYY-MM (years 0001 to 9999), not '2026-13'"},
      {{"--from", "2026-9", png}, 2, "--from must be a month YYYY-MM"},
      {{"--from", "10000-01", png}, 2, "--from must be a month YYYY-MM"},
      {{"--from", "2026-09", "--year", "2026", png}, 2, "--from and --year cannot both be given"},
      {{"--scale", "2", pdf}, 2, "--scale is for a PNG"},
      {{"--no-legend", png}, 2, "--no-legend is for a PDF"},
      // The marks are read before Qt starts, but their fault waits its turn.
      {{"--font", "No Such Family", "--marks", inputs.filePath("missing.txt"), png}, 2,
       "--font: no installed font family is called 'No Such Family'"},
  };
  for (const Failure& row : table) {
    SCOPED_TRACE(row.args.join(' ').toStdString());
    const Outcome run = RunProgram(ANOTECA_RENDER, row.args);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_TRUE(run.err.startsWith("anoteca-render: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(row.says)) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(QDir(outputs.path()).isEmpty());
  }
}

}  // namespace

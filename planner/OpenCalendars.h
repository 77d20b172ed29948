#pragma once
// The calendar files a planner window shows, each read off the interface
// thread and read again when it changes on disk. A file that disappears or
// turns invalid keeps its place with the reason; the others stay as they
// were. Changes arrive as signals on the interface thread.

#include <QColor>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include <Anoteca/DayMark.h>

#include "marks/MarkedSpan.h"
#include "marks/MarksFile.h"

struct OpenCalendar {
  QString path;                  // absolute
  QColor color;                  // the cells of its days
  std::vector<MarkedSpan> spans;  // what it marks in the years read; kept from the last good reading
  QList<Anoteca::DayMark> marks;  // the same spans for the sheet, in its colour
  QString problem;               // why the last reading failed; empty when it did not
  QString notice;                // what the last reading skipped, the rest drawn; empty when nothing
  bool reading = false;          // a reading is under way
  std::uint64_t generation = 0;  // of the reading whose result is wanted
  QString stamp;                 // size and time of the file as last read, to tell a real change
  std::shared_ptr<MarksFileMemo> memo;  // its calendar as last parsed, for the next years shown
};

// Starts reading calendar files before any window exists, while Qt starts
// up; the first reading an OpenCalendars starts of one of them, for the same
// years and while the file is as it was, takes that reading over.
// DropReadingsAhead forgets those not taken by then. Interface thread only.
void ReadAhead(const QStringList& paths, std::int32_t first, std::int32_t last);
void DropReadingsAhead();

class OpenCalendars final : public QObject {
  Q_OBJECT
public:
  explicit OpenCalendars(QObject* parent = nullptr);
  ~OpenCalendars() override;

  // The years whose dates are read; changing them reads every file again.
  void SetYears(std::int32_t first, std::int32_t last);

  // Opens a file (false when it is open already or kMaxMarksFiles are); an
  // invalid colour takes the default tint of its place.
  bool Open(const QString& path, const QColor& color = {});
  void Close(std::size_t index);
  void SetColor(std::size_t index, const QColor& color);
  const std::vector<OpenCalendar>& Calendars() const { return calendars_; }
  // Whether a reading is under way.
  bool Reading() const;

signals:
  // The open files, their colours or their marks changed.
  void Changed();

private:
  void Read(std::size_t index);
  void Watch(const QString& path);
  void FolderChanged(const QString& folder);
  void ReadChanged();

  std::vector<OpenCalendar> calendars_;
  std::int32_t firstYear_ = 1, lastYear_ = 1;
  std::uint64_t generations_ = 0;
  QFileSystemWatcher watcher_;
  QTimer settle_;             // editors write in several steps: read once they are done
  QStringList changedPaths_;  // files to read again when the timer fires
};

#pragma once
// The calendar files a planner window shows, each read on a thread of its
// own and read again when it changes on disk. A file that disappears or
// turns invalid keeps its place with the reason; the others stay as they
// were. Nothing here touches the file system on the interface thread, and
// nothing waits for a reading: a named pipe with no writer or a hung mount
// leaves the window painting and answering, and a reading that takes long
// is said in its calendar's state. Changes arrive as signals on the
// interface thread.

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <Anoteca/DayMark.h>

#include "marks/MarkedSpan.h"
#include "marks/MarksFile.h"
#include "planner/DetachedWork.h"

class FileWatch;
struct FileReading;

// What a reading found wrong, kept as facts rather than text, so that the
// window can say it in whatever language it speaks when it shows it.
struct ReadingReport {
  QString failure;             // the reader's own words on why it failed (they name the file); empty when it did not
  std::uint32_t heldMode = 0;  // the file's type (stat's st_mode) when it was held back unread; 0 when it was not
  bool noThread = false;       // no thread could be started to read it
  QString firstWarning;        // the first thing the reading skipped, in the reader's words
  qsizetype moreWarnings = 0;  // how many more it skipped
};

struct OpenCalendar {
  QString path;                  // absolute
  QColor color;                  // the cells of its days
  std::vector<MarkedSpan> spans;  // what it marks in the years read; kept from the last good reading
  QList<Anoteca::DayMark> marks;  // the same spans for the sheet, in its colour
  ReadingReport report;          // what the last reading found wrong
  QString problem;               // why the last reading failed, or why the file was not read; empty when neither
  QString notice;                // what the last reading skipped, the rest drawn; empty when nothing
  bool reading = false;          // a reading is under way
  bool slow = false;             // the reading under way has taken longer than kSlowReadingMs
  bool held = false;             // not read: not a regular file, remembered from an earlier run
  bool regular = false;          // a regular file when last read (what else there is may block a second reader)
  std::uint64_t generation = 0;  // of the reading whose result is wanted
  QString stamp;                 // the file as last read (size, modification and change time), to tell a real change
  std::shared_ptr<MarksFileMemo> memo;  // its calendar as last parsed, for the next years shown
  std::shared_ptr<std::atomic<bool>> stop;  // set once the reading under way is no longer wanted
};

// A reading still under way after this long is said in its calendar's state.
inline constexpr int kSlowReadingMs = 2000;

class OpenCalendars final : public QObject {
  Q_OBJECT
public:
  explicit OpenCalendars(QObject* parent = nullptr);
  ~OpenCalendars() override;

  // The years whose dates are read; changing them reads every file again,
  // and the readings for the years before are given up.
  void SetYears(std::int32_t first, std::int32_t last);

  // How a file comes to be opened: asked for now, or remembered from an
  // earlier run. A remembered file that is not a regular file (a named
  // pipe, a device, a socket: reading it may wait for ever) is not read
  // until Retry asks for it.
  enum class Source { Asked, Remembered };
  // Opens a file (false when it is open already or kMaxMarksFiles are); an
  // invalid colour takes the default tint of its place.
  bool Open(const QString& path, const QColor& color = {}, Source source = Source::Asked);
  void Close(std::size_t index);
  void SetColor(std::size_t index, const QColor& color);
  // Reads a file again, whatever it is: after a failure, or one held back.
  void Retry(std::size_t index);
  const std::vector<OpenCalendar>& Calendars() const { return calendars_; }
  // Whether a reading is under way.
  bool Reading() const;
  // Says every calendar's problem and notice again, in the language
  // installed now. Changed is not sent: the marks are as they were.
  void Retranslate();
  // Readings given up part-way because their years or file were no longer
  // wanted (those that ended first are only dropped).
  std::size_t StoppedReadings() const { return stoppedReadings_; }

signals:
  // The open files, their colours or their marks changed.
  void Changed();

private:
  void Read(std::size_t index, bool anyKind);
  void Finish(std::uint64_t generation, FileReading result);
  void Recheck(const QString& folder);
  void ReadChanged();

  std::vector<OpenCalendar> calendars_;
  std::int32_t firstYear_ = 1, lastYear_ = 1;
  std::uint64_t generations_ = 0;
  std::size_t stoppedReadings_ = 0;
  FileWatch* watch_;
  QTimer settle_;             // editors write in several steps: read once they are done
  QStringList changedPaths_;  // files to read again when the timer fires
  DetachedWork work_;         // last: results stop before the rest goes
};

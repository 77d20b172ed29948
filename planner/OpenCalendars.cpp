#include "planner/OpenCalendars.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <exception>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"
#include "planner/FileWatch.h"
#include "platform/Graphics.h"
#include "platform/HugePageHeap.h"
#include "platform/QtColors.h"
#include "platform/QtDates.h"
#include "sheet/SheetContent.h"
#include "sheet/SheetLook.h"
#include "marks/ZoneNames.h"

struct FileReading {
  std::vector<MarkedSpan> spans;
  ReadingReport report;
  QList<Anoteca::DayMark> marks;  // the spans for the sheet, made here rather than on the interface thread
  QString stamp;                  // the file as it was when read
  bool held = false;              // not read: not a regular file, and not asked for
  bool regular = false;           // it was a regular file
  bool stopped = false;           // given up part-way: no longer wanted
};

namespace {

// Several saves in a row are read once; short enough to feel immediate.
constexpr int kSettleMs = 150;

QList<Anoteca::DayMark> DayMarksOf(const std::vector<MarkedSpan>& spans) {
  QList<Anoteca::DayMark> marks;
  marks.reserve(static_cast<qsizetype>(spans.size()));
  for (const MarkedSpan& span : spans)
    marks.append({ToQDate(span.first), ToQDate(span.last), QColor(), QString::fromStdString(span.text)});
  return marks;
}

// Marks them in `color`, in place.
void Tint(QList<Anoteca::DayMark>& marks, const QColor& color) {
  for (Anoteca::DayMark& mark : marks) mark.color = color;
}

// What tells a changed file: which file it is, its size, and when its text
// and its mode last changed (chmod moves only the last); empty when there
// is no such file. Off the interface thread only: a hung mount holds it.
QString StampOf(const QString& path, struct stat* status = nullptr) {
  struct stat s {};
  if (::stat(QFile::encodeName(path).constData(), &s) != 0) return {};
  if (status != nullptr) *status = s;
  return QStringLiteral("%1:%2 %3 %4.%5 %6.%7")
      .arg(s.st_dev)
      .arg(s.st_ino)
      .arg(s.st_size)
      .arg(s.st_mtim.tv_sec)
      .arg(s.st_mtim.tv_nsec)
      .arg(s.st_ctim.tv_sec)
      .arg(s.st_ctim.tv_nsec);
}

QString KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return OpenCalendars::tr("a named pipe");
  if (S_ISSOCK(mode)) return OpenCalendars::tr("a socket");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return OpenCalendars::tr("a device");
  return OpenCalendars::tr("not a regular file");
}

// Sets the texts of a calendar's problem and notice from its report.
void Say(OpenCalendar& calendar) {
  const ReadingReport& report = calendar.report;
  const QString file = QFileInfo(calendar.path).fileName();
  if (report.heldMode != 0)
    calendar.problem = OpenCalendars::tr("%1: %2, not read at start, as reading it may wait for ever; Retry reads it")
                           .arg(file, KindOf(static_cast<mode_t>(report.heldMode)));
  else if (report.noThread)
    calendar.problem = OpenCalendars::tr("%1: could not be read (no thread to read it on)").arg(file);
  else calendar.problem = report.failure;
  if (report.moreWarnings == 0) {
    calendar.notice = report.firstWarning;
    return;
  }
  const int more = static_cast<int>(std::min<qsizetype>(report.moreWarnings, INT_MAX));
  //: a thing skipped in a calendar file, as the reader said it, then how many more were
  calendar.notice = OpenCalendars::tr("%1 (and %n more)", nullptr, more).arg(report.firstWarning);
}

// What one reading is to do.
struct ReadingOrder {
  std::shared_ptr<MarksFileMemo> memo;
  QString path;  // absolute
  std::int32_t first, last;
  bool anyKind;  // read also what is not a regular file
  std::shared_ptr<std::atomic<bool>> stop;
};

// A file is read liberally, as the tools read it: what cannot be placed is
// skipped and said, the rest drawn. The memo keeps its calendar parsed, so
// that another year is placed without reading the file again.
FileReading ReadFile(const ReadingOrder& order) {
  FileReading result;
  struct stat status {};
  result.stamp = StampOf(order.path, &status);
  result.regular = !result.stamp.isEmpty() && S_ISREG(status.st_mode);
  if (!order.anyKind && !result.stamp.isEmpty() && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    result.held = true;
    result.report.heldMode = status.st_mode;
    return result;
  }
  AskHugePagesForThreadHeap();
  std::vector<std::string> warnings;
  MarksReading reading;
  reading.zoneAlias = IanaNameOfWindowsZone;
  reading.warn = [&warnings](const std::string& line) { warnings.push_back(line); };
  reading.stopped = [&order] { return order.stop->load(std::memory_order_relaxed); };
  try {
    result.spans = order.memo->Read(QFile::encodeName(order.path).toStdString(), order.first, order.last, 0, reading);
    if (!warnings.empty()) {
      result.report.firstWarning = QString::fromStdString(warnings.front());
      result.report.moreWarnings = static_cast<qsizetype>(warnings.size() - 1);
    }
    result.marks = DayMarksOf(result.spans);
  } catch (const MarksReadingStopped&) {
    result = {};
    result.stopped = true;
  } catch (const MarksError& error) {
    result.spans.clear();
    result.report.failure = QString::fromUtf8(error.what());
  } catch (const std::exception& error) {
    // Out of memory and the like: the file is reported, the window stays.
    result.spans.clear();
    result.report.failure = QFileInfo(order.path).fileName() + ": " + QString::fromUtf8(error.what());
  }
  ReturnFreePages();
  return result;
}

QColor DefaultColor(std::size_t index) {
  return ToQColor(DefaultMarkColor(index, false));
}

}  // namespace

OpenCalendars::OpenCalendars(QObject* parent) : QObject(parent), watch_(new FileWatch(this)), work_(this) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &OpenCalendars::ReadChanged);
  connect(watch_, &FileWatch::FileChanged, this, [this](const QString& path) {
    changedPaths_.append(path);
    settle_.start();
  });
  connect(watch_, &FileWatch::FolderChanged, this, &OpenCalendars::Recheck);
}

OpenCalendars::~OpenCalendars() {
  for (const OpenCalendar& calendar : calendars_)
    if (calendar.stop) calendar.stop->store(true);
}

void OpenCalendars::SetYears(std::int32_t first, std::int32_t last) {
  if (first == firstYear_ && last == lastYear_) return;
  firstYear_ = first;
  lastYear_ = last;
  for (std::size_t i = 0; i < calendars_.size(); ++i) Read(i, !calendars_[i].held);
}

bool OpenCalendars::Open(const QString& path, const QColor& color, Source source) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const auto open = std::find_if(calendars_.begin(), calendars_.end(), [&](const OpenCalendar& c) { return c.path == absolute; });
  if (open != calendars_.end()) {
    // Asked for by name: a file held back is read now.
    if (source == Source::Asked && open->held) Retry(static_cast<std::size_t>(open - calendars_.begin()));
    return false;
  }
  if (calendars_.size() >= kMaxMarksFiles) return false;
  OpenCalendar calendar;
  calendar.path = absolute;
  calendar.color = color.isValid() && color.alpha() == 255 ? color : DefaultColor(calendars_.size());
  calendar.memo = std::make_shared<MarksFileMemo>();
  calendar.held = source == Source::Remembered;  // until a reading finds it a regular file
  calendars_.push_back(calendar);
  watch_->Watch(absolute);
  Read(calendars_.size() - 1, source == Source::Asked);
  emit Changed();
  return true;
}

void OpenCalendars::Close(std::size_t index) {
  if (index >= calendars_.size()) return;
  const QString path = calendars_[index].path;
  if (calendars_[index].stop) calendars_[index].stop->store(true);
  calendars_.erase(calendars_.begin() + static_cast<std::ptrdiff_t>(index));
  watch_->Forget(path);
  emit Changed();
}

void OpenCalendars::SetColor(std::size_t index, const QColor& color) {
  if (index >= calendars_.size() || !color.isValid() || color == calendars_[index].color) return;
  calendars_[index].color = color;
  Tint(calendars_[index].marks, color);
  emit Changed();
}

void OpenCalendars::Retry(std::size_t index) {
  if (index >= calendars_.size()) return;
  watch_->Watch(calendars_[index].path);
  Read(index, true);
  emit Changed();
}

void OpenCalendars::Retranslate() {
  for (OpenCalendar& calendar : calendars_) Say(calendar);
}

bool OpenCalendars::Reading() const {
  return std::any_of(calendars_.begin(), calendars_.end(), [](const OpenCalendar& c) { return c.reading; });
}

void OpenCalendars::Read(std::size_t index, bool anyKind) {
  OpenCalendar& calendar = calendars_[index];
  // The reading it replaces gives up at its next step.
  if (calendar.stop) calendar.stop->store(true);
  calendar.stop = std::make_shared<std::atomic<bool>>(false);
  calendar.reading = true;
  calendar.slow = false;
  if (anyKind) calendar.held = false;
  calendar.generation = ++generations_;
  const std::uint64_t generation = calendar.generation;
  const ReadingOrder order{calendar.memo, calendar.path, firstYear_, lastYear_, anyKind, calendar.stop};
  FileReading failed;
  failed.report.noThread = true;
  work_.Run<FileReading>([order] { return ReadFile(order); },
                         [this, generation](FileReading result) { Finish(generation, std::move(result)); },
                         std::move(failed));
  QTimer::singleShot(kSlowReadingMs, this, [this, generation] {
    const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                                 [&](const OpenCalendar& c) { return c.generation == generation; });
    if (it == calendars_.end() || !it->reading) return;
    it->slow = true;
    emit Changed();
  });
}

void OpenCalendars::Finish(std::uint64_t generation, FileReading result) {
  if (result.stopped) ++stoppedReadings_;
  // A file closed or read again since then: this result is no one's.
  const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                               [&](const OpenCalendar& c) { return c.generation == generation; });
  if (it == calendars_.end() || result.stopped) return;
  it->reading = false;
  it->slow = false;
  it->held = result.held;
  it->regular = result.regular;
  it->stamp = result.stamp;
  it->report = std::move(result.report);
  Say(*it);
  // A failed reading keeps nothing of the file: its days would be stale.
  // Taken, not copied: a big calendar has tens of thousands of spans.
  it->spans = std::move(result.spans);
  it->marks = std::move(result.marks);
  Tint(it->marks, it->color);
  emit Changed();
}

void OpenCalendars::Recheck(const QString& folder) {
  // Other files of a busy folder come and go: only a change to one of
  // these counts. Their stamps are taken off this thread.
  QStringList paths, stamps;
  const QString changed = QDir(folder).absolutePath();
  for (const OpenCalendar& calendar : calendars_)
    if (QFileInfo(calendar.path).absolutePath() == changed && !calendar.reading) {
      paths.append(calendar.path);
      stamps.append(calendar.stamp);
    }
  if (paths.isEmpty()) return;
  work_.Run<QStringList>(
      [paths, stamps] {
        QStringList different;
        for (qsizetype i = 0; i < paths.size(); ++i)
          if (StampOf(paths[i]) != stamps[i]) different.append(paths[i]);
        return different;
      },
      [this](QStringList different) {
        changedPaths_ += different;
        if (!different.isEmpty()) settle_.start();
      },
      QStringList());
}

void OpenCalendars::ReadChanged() {
  const QStringList paths = std::exchange(changedPaths_, {});
  for (std::size_t i = 0; i < calendars_.size(); ++i) {
    if (!paths.contains(calendars_[i].path)) continue;
    watch_->Watch(calendars_[i].path);
    Read(i, !calendars_[i].held);
  }
}

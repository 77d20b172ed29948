#include "planner/OpenCalendars.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <optional>

#include "marks/MarksError.h"
#include "marks/MarksFile.h"
#include "platform/Graphics.h"
#include "platform/HugePageHeap.h"
#include "platform/QtDates.h"
#include "sheet/SheetContent.h"
#include "sheet/SheetLook.h"
#include "marks/ZoneNames.h"

namespace {

// Several saves in a row are read once; short enough to feel immediate.
constexpr int kSettleMs = 150;

struct FileReading {
  std::vector<MarkedSpan> spans;
  QString problem, notice;
  QList<Anoteca::DayMark> marks;  // the spans for the sheet, made here rather than on the interface thread
};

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

// A file is read liberally, as the tools read it: what cannot be placed is
// skipped and said, the rest drawn. The memo keeps its calendar parsed, so
// that another year is placed without reading the file again.
FileReading ReadFile(const std::shared_ptr<MarksFileMemo>& memo, const QString& path, std::int32_t first,
                     std::int32_t last) {
  AskHugePagesForThreadHeap();
  std::vector<std::string> warnings;
  MarksReading reading;
  reading.zoneAlias = IanaNameOfWindowsZone;
  reading.warn = [&warnings](const std::string& line) { warnings.push_back(line); };
  try {
    FileReading result{memo->Read(QFile::encodeName(path).toStdString(), first, last, 0, reading), {}, {}, {}};
    if (!warnings.empty()) {
      result.notice = QString::fromStdString(warnings.front());
      if (warnings.size() > 1) result.notice += QStringLiteral(" (and %1 more)").arg(warnings.size() - 1);
    }
    result.marks = DayMarksOf(result.spans);
    return result;
  } catch (const MarksError& error) {
    return {{}, QString::fromUtf8(error.what()), {}, {}};
  } catch (const std::exception& error) {
    // Out of memory and the like: the file is reported, the window stays.
    return {{}, QFileInfo(path).fileName() + ": " + QString::fromUtf8(error.what()), {}, {}};
  }
}

// What tells a changed file: whether it is there, its size and its time.
QString StampOf(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return QString::number(info.size()) + ' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

// A reading begun by ReadAhead, waiting for its calendar to be opened.
struct ReadingAhead {
  QString path;  // absolute
  std::int32_t first, last;
  QString stamp;  // the file as it was when the reading began
  std::shared_ptr<MarksFileMemo> memo;
  QFuture<FileReading> reading;
};

std::vector<ReadingAhead>& ReadingsAhead() {
  static std::vector<ReadingAhead> readings;
  return readings;
}

std::optional<ReadingAhead> TakeReadingAhead(const QString& path, std::int32_t first, std::int32_t last,
                                             const QString& stamp) {
  std::vector<ReadingAhead>& readings = ReadingsAhead();
  const auto it = std::find_if(readings.begin(), readings.end(), [&](const ReadingAhead& r) { return r.path == path; });
  if (it == readings.end()) return std::nullopt;
  ReadingAhead taken = std::move(*it);
  readings.erase(it);
  // Other years, or a file changed since: that reading is of no use.
  if (taken.first != first || taken.last != last || taken.stamp != stamp) return std::nullopt;
  return taken;
}

QColor DefaultColor(std::size_t index) {
  const TColor tint = DefaultMarkColor(index, false);
  return QColor::fromRgb(static_cast<QRgb>(ColorToRGB(tint)));
}

}  // namespace

void ReadAhead(const QStringList& paths, std::int32_t first, std::int32_t last) {
  std::vector<ReadingAhead>& readings = ReadingsAhead();
  for (const QString& path : paths) {
    if (path.isEmpty() || readings.size() >= kMaxMarksFiles) continue;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (std::any_of(readings.begin(), readings.end(), [&](const ReadingAhead& r) { return r.path == absolute; }))
      continue;
    auto memo = std::make_shared<MarksFileMemo>();
    readings.push_back(
        {absolute, first, last, StampOf(absolute), memo, QtConcurrent::run(ReadFile, memo, absolute, first, last)});
  }
}

// A reading not taken runs to its end on its own; its result is dropped.
void DropReadingsAhead() { ReadingsAhead().clear(); }

OpenCalendars::OpenCalendars(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &OpenCalendars::ReadChanged);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
    changedPaths_.append(path);
    settle_.start();
  });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &OpenCalendars::FolderChanged);
}

OpenCalendars::~OpenCalendars() = default;

void OpenCalendars::SetYears(std::int32_t first, std::int32_t last) {
  if (first == firstYear_ && last == lastYear_) return;
  firstYear_ = first;
  lastYear_ = last;
  for (std::size_t i = 0; i < calendars_.size(); ++i) Read(i);
}

bool OpenCalendars::Open(const QString& path, const QColor& color) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (calendars_.size() >= kMaxMarksFiles) return false;
  if (std::any_of(calendars_.begin(), calendars_.end(), [&](const OpenCalendar& c) { return c.path == absolute; }))
    return false;
  OpenCalendar calendar;
  calendar.path = absolute;
  calendar.color = color.isValid() && color.alpha() == 255 ? color : DefaultColor(calendars_.size());
  calendar.memo = std::make_shared<MarksFileMemo>();
  calendars_.push_back(calendar);
  Watch(absolute);
  Read(calendars_.size() - 1);
  emit Changed();
  return true;
}

void OpenCalendars::Close(std::size_t index) {
  if (index >= calendars_.size()) return;
  const QString path = calendars_[index].path;
  calendars_.erase(calendars_.begin() + static_cast<std::ptrdiff_t>(index));
  watcher_.removePath(path);
  emit Changed();
}

void OpenCalendars::SetColor(std::size_t index, const QColor& color) {
  if (index >= calendars_.size() || !color.isValid() || color == calendars_[index].color) return;
  calendars_[index].color = color;
  Tint(calendars_[index].marks, color);
  emit Changed();
}

bool OpenCalendars::Reading() const {
  return std::any_of(calendars_.begin(), calendars_.end(), [](const OpenCalendar& c) { return c.reading; });
}

void OpenCalendars::Read(std::size_t index) {
  OpenCalendar& calendar = calendars_[index];
  calendar.reading = true;
  calendar.stamp = StampOf(calendar.path);
  calendar.generation = ++generations_;
  const std::uint64_t generation = calendar.generation;
  auto* watcher = new QFutureWatcher<FileReading>(this);
  connect(watcher, &QFutureWatcher<FileReading>::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    // A file closed or read again since then: this result is no one's.
    const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                                 [&](const OpenCalendar& c) { return c.generation == generation; });
    if (it == calendars_.end()) return;
    // Taken, not copied: a big calendar has tens of thousands of spans.
    FileReading result = watcher->future().takeResult();
    it->reading = false;
    it->problem = result.problem;
    it->notice = result.notice;
    // A failed reading keeps nothing of the file: its days would be stale.
    it->spans = std::move(result.spans);
    it->marks = std::move(result.marks);
    Tint(it->marks, it->color);
    emit Changed();
  });
  if (std::optional<ReadingAhead> ahead = TakeReadingAhead(calendar.path, firstYear_, lastYear_, calendar.stamp)) {
    calendar.memo = std::move(ahead->memo);
    watcher->setFuture(ahead->reading);
  } else {
    watcher->setFuture(QtConcurrent::run(ReadFile, calendar.memo, calendar.path, firstYear_, lastYear_));
  }
}

void OpenCalendars::Watch(const QString& path) {
  // An editor that saves by renaming a new file over the old one takes the
  // watched file away: its folder is watched too, and the file added again.
  if (QFileInfo::exists(path)) watcher_.addPath(path);
  watcher_.addPath(QFileInfo(path).absolutePath());
}

void OpenCalendars::FolderChanged(const QString& folder) {
  for (const OpenCalendar& calendar : calendars_)
    // Other files of a busy folder come and go: only a change to this one counts.
    if (QFileInfo(calendar.path).absolutePath() == QDir(folder).absolutePath() &&
        StampOf(calendar.path) != calendar.stamp)
      changedPaths_.append(calendar.path);
  settle_.start();
}

void OpenCalendars::ReadChanged() {
  const QStringList paths = std::exchange(changedPaths_, {});
  for (std::size_t i = 0; i < calendars_.size(); ++i) {
    if (!paths.contains(calendars_[i].path)) continue;
    if (!watcher_.files().contains(calendars_[i].path)) Watch(calendars_[i].path);
    Read(i);
  }
}

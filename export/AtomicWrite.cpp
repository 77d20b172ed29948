#include "export/AtomicWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Links followed one after another before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
constexpr mode_t kSetIds = S_ISUID | S_ISGID;

// The temporary file that has a name, for a program's signal handler: its
// name is written first, then its folder, and the folder is cleared first.
// Only one exists at a time.
std::atomic<int> g_pendingFolder{-1};
char g_pendingName[64];
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

// While a file is written, SIGPIPE (a FIFO's reader went away) and SIGXFSZ
// (past the user's ulimit -f) are held back in the writing thread, so that
// the write fails with EPIPE or EFBIG and is reported like any other error
// instead of ending the program. One the write raised is taken back before
// the thread lets those signals through again; one that was already waiting
// stays. The rest of the process keeps its own handling.
class WriteSignalsHeld final {
public:
  WriteSignalsHeld() {
    sigemptyset(&held_);
    sigaddset(&held_, SIGPIPE);
    sigaddset(&held_, SIGXFSZ);
    sigemptyset(&waitingBefore_);
    sigpending(&waitingBefore_);
    pthread_sigmask(SIG_BLOCK, &held_, &previous_);
  }
  ~WriteSignalsHeld() {
    sigset_t waiting;
    sigemptyset(&waiting);
    sigpending(&waiting);
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
      if (!sigismember(&waiting, signal) || sigismember(&waitingBefore_, signal) ||
          sigismember(&previous_, signal))
        continue;
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, signal);
      const timespec now{0, 0};
      while (sigtimedwait(&one, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  WriteSignalsHeld(const WriteSignalsHeld&) = delete;
  WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

private:
  sigset_t held_{}, previous_{}, waitingBefore_{};
};

// ".PROGRAM-" and random letters: a file left behind says whose it is.
std::string NewTemporaryName(const std::string& program) {
  static std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "." + program.substr(0, sizeof g_pendingName - 15) + "-";
  for (int i = 0; i < 12; ++i) name += kHex[random() % 16];
  return name;
}

// The parts of a path between its slashes, "." and empty ones left out.
std::deque<std::string> Components(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = slash + 1;
  }
  return parts;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// The folder part and the name part of a path.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  if (slash == 0) return {"/", path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

void RemovePendingTemporaryFile() noexcept {
  const int folder = g_pendingFolder.exchange(-1);
  if (folder >= 0) unlinkat(folder, g_pendingName, 0);
}

OutputFile::OutputFile(std::string path, std::string program) : path_(std::move(path)), program_(std::move(program)) {
  try {
    Resolve();
    if (!special_) OpenTemporary();
  } catch (...) {
    if (folder_ >= 0) close(folder_);
    throw;
  }
}

OutputFile::~OutputFile() {
  if (!temporaryName_.empty()) unlinkat(folder_, temporaryName_.c_str(), 0);
  Forget();
  if (temporary_ >= 0) close(temporary_);
  if (folder_ >= 0) close(folder_);
}

void OutputFile::Fail(const std::string& reason) const {
  throw std::runtime_error("cannot write " + path_ + ": " + reason);
}

void OutputFile::FailErrno(int error) const { Fail(std::strerror(error)); }

// A link another user planted in a shared folder such as /tmp could point
// anywhere: followed only when the kernel itself would follow it with
// fs.protected_symlinks set, whether it names the file or a folder on the way.
void OutputFile::CheckLinkMayBeFollowed(int folder, const struct stat& link, const std::string& linkPath,
                                        const std::string& folderPath) const {
  struct stat shared {};
  if (fstat(folder, &shared) != 0) FailErrno(errno);
  const bool sticky = (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH);
  if (sticky && link.st_uid != geteuid() && link.st_uid != shared.st_uid)
    throw std::runtime_error("will not follow the link " + linkPath + ": it is in the shared folder " + folderPath +
                             " and belongs to neither you nor the folder's owner");
}

std::string OutputFile::ReadLink(int folder, const std::string& name) const {
  char target[PATH_MAX];
  const ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target);
  if (length < 0) FailErrno(errno);
  if (static_cast<std::size_t>(length) == sizeof target) FailErrno(ENAMETOOLONG);
  return {target, static_cast<std::size_t>(length)};
}

// One part at a time, as the kernel walks a path, so that every link on the
// way meets the rule above, not only the last; each folder is opened
// without following a link that took its place meanwhile.
int OutputFile::OpenFolder(const std::string& path, int& links) const {
  std::deque<std::string> parts = Components(path);
  std::string walked = path.starts_with('/') ? "/" : ".";  // for messages
  int folder = open(walked.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) FailErrno(errno);
  try {
    while (!parts.empty()) {
      const std::string part = std::move(parts.front());
      parts.pop_front();
      const std::string here = walked == "." && !path.starts_with("./") ? part : Joined(walked, part);
      struct stat entry {};
      if (fstatat(folder, part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) FailErrno(errno);
      if (S_ISLNK(entry.st_mode)) {
        CheckLinkMayBeFollowed(folder, entry, here, walked);
        if (++links > kMaxLinks) FailErrno(ELOOP);
        const std::string target = ReadLink(folder, part);
        const std::deque<std::string> more = Components(target);
        parts.insert(parts.begin(), more.begin(), more.end());
        if (target.starts_with('/')) {
          const int root = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
          if (root < 0) FailErrno(errno);
          close(folder);
          folder = root;
          walked = "/";
        }
        continue;
      }
      if (!S_ISDIR(entry.st_mode)) FailErrno(ENOTDIR);
      const int next = openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (next < 0) FailErrno(errno);
      close(folder);
      folder = next;
      walked = here;
    }
  } catch (...) {
    close(folder);
    throw;
  }
  return folder;
}

void OutputFile::Resolve() {
  std::string current = path_;
  for (int links = 0;;) {
    auto [folderPath, name] = Split(current);
    if (name.empty()) Fail("it is a directory");
    const int folder = OpenFolder(folderPath, links);
    if (folder_ >= 0) close(folder_);
    folder_ = folder;

    struct stat file {};
    if (fstatat(folder_, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) FailErrno(errno);
      name_ = std::move(name);  // a new file
      return;
    }
    if (S_ISDIR(file.st_mode)) Fail("it is a directory");
    if (S_ISREG(file.st_mode)) {
      name_ = std::move(name);
      replacing_ = true;
      mode_ = file.st_mode;
      owner_ = file.st_uid;
      group_ = file.st_gid;
      return;
    }
    if (!S_ISLNK(file.st_mode)) {
      name_ = std::move(name);  // a FIFO, a device or a socket
      special_ = true;
      return;
    }

    CheckLinkMayBeFollowed(folder_, file, current, folderPath);
    if (++links > kMaxLinks) FailErrno(ELOOP);
    const std::string next = ReadLink(folder_, name);
    current = next.starts_with('/') ? next : folderPath + "/" + next;
  }
}

void OutputFile::OpenTemporary() {
  // A file with no name cannot be left behind, whatever ends the program.
  temporary_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (temporary_ >= 0) return;
  if (errno != EOPNOTSUPP && errno != EISDIR) FailErrno(errno);
  // The file system has no unnamed files: a named one, removed on signals.
  NameTemporary([this](const std::string& name) {
    temporary_ = openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    return temporary_ >= 0;
  });
}

void OutputFile::GiveTemporaryAName() {
  if (!temporaryName_.empty()) return;
  const std::string procPath = "/proc/self/fd/" + std::to_string(temporary_);
  NameTemporary([&](const std::string& name) {
    // AT_EMPTY_PATH needs a privilege most users lack; /proc does not.
    int linked = linkat(temporary_, "", folder_, name.c_str(), AT_EMPTY_PATH);
    if (linked != 0 && errno == ENOENT)
      linked = linkat(AT_FDCWD, procPath.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
    return linked == 0;
  });
}

void OutputFile::NameTemporary(const std::function<bool(const std::string&)>& make) {
  // A new random name until one is free; the name is known to a signal
  // handler before the file by that name can exist.
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = NewTemporaryName(program_);
    std::memcpy(g_pendingName, name.c_str(), name.size() + 1);
    g_pendingFolder.store(folder_);
    if (make(name)) {
      temporaryName_ = name;
      return;
    }
    const int error = errno;
    Forget();
    if (error != EEXIST) FailErrno(error);
  }
  FailErrno(EEXIST);
}

void OutputFile::Forget() { g_pendingFolder.store(-1); }

void OutputFile::WriteAll(int fd, const QByteArray& bytes) const {
  // A reader that goes away, or a file past the size limit, is an error to
  // report, not a reason to die.
  const WriteSignalsHeld held;
  const char* next = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      FailErrno(errno);
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

void OutputFile::Write(const QByteArray& bytes) {
  if (special_) {
    const int fd = openat(folder_, name_.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) FailErrno(errno);
    struct stat file {};
    if (fstat(fd, &file) != 0 || S_ISREG(file.st_mode)) {
      close(fd);
      Fail("it was replaced while the sheet was drawn");
    }
    try {
      WriteAll(fd, bytes);
    } catch (...) {
      close(fd);
      throw;
    }
    if (close(fd) != 0) FailErrno(errno);
    return;
  }

  WriteAll(temporary_, bytes);
  if (replacing_) {
    // The replaced file's owner and group where the user may give them (or
    // at least its group), its mode in any case; setuid and setgid only on a
    // file that keeps its owner, as cp -p does.
    struct stat made {};
    if (fstat(temporary_, &made) != 0) FailErrno(errno);
    bool kept = made.st_uid == owner_ && made.st_gid == group_;
    if (!kept) kept = fchown(temporary_, owner_, group_) == 0;
    if (!kept) {
      // Another owner is not the user's to give; a group of theirs may be.
      [[maybe_unused]] const bool groupKept = fchown(temporary_, static_cast<uid_t>(-1), group_) == 0;
    }
    if (fchmod(temporary_, kept ? mode_ & 07777 : mode_ & 07777 & ~kSetIds) != 0) FailErrno(errno);
  }
  if (fsync(temporary_) != 0 && errno != EINVAL) FailErrno(errno);
  GiveTemporaryAName();
  if (renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) FailErrno(errno);
  Forget();
  temporaryName_.clear();
}

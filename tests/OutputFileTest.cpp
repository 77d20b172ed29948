// Where the exporter's bytes go: a regular file is replaced whole and keeps
// its mode and owner, a FIFO or device is written straight into, a link is
// followed only where the kernel's protected-symlinks rule would follow it,
// and no failure leaves a file behind or touches the target.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "export/AtomicWrite.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4343;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct stat Lstat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A sheet's worth of bytes that no two writes share by accident.
QByteArray Sheet(char tag) { return QByteArray(200000, tag); }

// The message OutputFile throws, or "" when it writes.
std::string WriteAndTell(const std::string& path, const QByteArray& bytes) {
  try {
    OutputFile(path, "anoteca-test").Write(bytes);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

class OutputFileTest : public ::testing::Test {
protected:
  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  // Every name in the folder and those below it, links not followed.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path().toStdString()))
      names.push_back(entry.path().lexically_relative(dir.path().toStdString()).string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Root() { return geteuid() == 0; }
  QTemporaryDir dir;
};

TEST_F(OutputFileTest, AFifosReaderReceivesTheWholeFile) {
  const std::string fifo = Path("sheet.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string received;
  std::thread reader([&] { received = Read(fifo); });
  const QByteArray bytes = Sheet('f');  // more than a pipe holds at once
  const std::string error = WriteAndTell(fifo, bytes);
  reader.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(received, bytes.toStdString());
  EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));
  EXPECT_EQ(Names(), std::vector<std::string>{"sheet.png"});
}

// The writer lives in programs with handlers of their own (the planner's Qt):
// a reader that goes away and a file past the size limit are errors to
// report, and the process's signal handling stays as it was.
TEST_F(OutputFileTest, ABrokenPipeOrAFileTooLargeIsAnErrorAndNoSignalHandlingChanges) {
  struct sigaction pipeBefore {}, sizeBefore {};
  ASSERT_EQ(sigaction(SIGPIPE, nullptr, &pipeBefore), 0);
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &sizeBefore), 0);
  ASSERT_EQ(pipeBefore.sa_handler, SIG_DFL);
  ASSERT_EQ(sizeBefore.sa_handler, SIG_DFL);

  const std::string fifo = Path("sheet.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::thread reader([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);
    char first = 0;
    EXPECT_EQ(read(fd, &first, 1), 1);
    close(fd);  // gone after one byte of many
  });
  EXPECT_EQ(WriteAndTell(fifo, Sheet('p')), "cannot write " + fifo + ": Broken pipe");
  reader.join();

  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{1024, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = WriteAndTell(Path("big.png"), Sheet('b'));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  EXPECT_EQ(error, "cannot write " + Path("big.png") + ": File too large");

  struct sigaction pipeAfter {}, sizeAfter {};
  ASSERT_EQ(sigaction(SIGPIPE, nullptr, &pipeAfter), 0);
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &sizeAfter), 0);
  EXPECT_EQ(pipeAfter.sa_handler, SIG_DFL);
  EXPECT_EQ(sizeAfter.sa_handler, SIG_DFL);
  sigset_t waiting;
  sigemptyset(&waiting);
  ASSERT_EQ(sigpending(&waiting), 0);
  EXPECT_FALSE(sigismember(&waiting, SIGPIPE)) << "a raised SIGPIPE left waiting";
  EXPECT_FALSE(sigismember(&waiting, SIGXFSZ)) << "a raised SIGXFSZ left waiting";
  sigset_t blocked;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &blocked), 0);
  EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
  EXPECT_EQ(Names(), std::vector<std::string>{"sheet.png"});
}

TEST_F(OutputFileTest, ADeviceIsWrittenIntoAndItsErrorNamed) {
  // /dev/full takes the bytes as a device would and answers ENOSPC.
  const std::string link = Path("full.png");
  ASSERT_EQ(symlink("/dev/full", link.c_str()), 0);
  EXPECT_EQ(WriteAndTell(link, Sheet('d')), "cannot write " + link + ": No space left on device");
  EXPECT_TRUE(S_ISLNK(Lstat(link).st_mode));
  EXPECT_TRUE(S_ISCHR(Lstat("/dev/full").st_mode));
  EXPECT_EQ(WriteAndTell("/dev/null", Sheet('n')), "");
  EXPECT_TRUE(S_ISCHR(Lstat("/dev/null").st_mode));
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndOwner) {
  const std::string path = Path("sheet.png");
  Put(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  if (Root()) {
    ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherGroup), 0);
  }
  const struct stat before = Lstat(path);

  ASSERT_EQ(WriteAndTell(path, Sheet('r')), "");
  const struct stat after = Lstat(path);
  EXPECT_EQ(Read(path), Sheet('r').toStdString());
  EXPECT_TRUE(S_ISREG(after.st_mode));
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a new file, not rewritten in place";
  EXPECT_EQ(Names(), std::vector<std::string>{"sheet.png"});
}

TEST_F(OutputFileTest, ANewFileGetsTheUsualModeAndFollowsADanglingLink) {
  const mode_t mask = umask(027);
  EXPECT_EQ(WriteAndTell(Path("new.png"), Sheet('a')), "");
  umask(mask);
  EXPECT_EQ(Lstat(Path("new.png")).st_mode & 07777, 0640u);

  // A link to a name not yet there makes that name, as a shell redirect does.
  ASSERT_TRUE(fs::create_directory(Path("elsewhere")));
  ASSERT_EQ(symlink("elsewhere/target.png", Path("link.png").c_str()), 0);
  EXPECT_EQ(WriteAndTell(Path("link.png"), Sheet('b')), "");
  EXPECT_TRUE(S_ISLNK(Lstat(Path("link.png")).st_mode));
  EXPECT_EQ(Read(Path("elsewhere/target.png")), Sheet('b').toStdString());
  EXPECT_EQ(Names(), (std::vector<std::string>{"elsewhere", "elsewhere/target.png", "link.png", "new.png"}));
}

TEST_F(OutputFileTest, AFollowedLinksTargetIsReplacedInItsOwnFolder) {
  ASSERT_TRUE(fs::create_directory(Path("a")));
  ASSERT_TRUE(fs::create_directory(Path("b")));
  Put(Path("b/target.bin"), "old");
  ASSERT_EQ(chmod(Path("b/target.bin").c_str(), 0600), 0);
  // A chain of two links, the second one relative to its own folder.
  ASSERT_EQ(symlink("../b/hop.png", Path("a/link.png").c_str()), 0);
  ASSERT_EQ(symlink("target.bin", Path("b/hop.png").c_str()), 0);

  ASSERT_EQ(WriteAndTell(Path("a/link.png"), Sheet('l')), "");
  EXPECT_EQ(Read(Path("b/target.bin")), Sheet('l').toStdString());
  EXPECT_EQ(Lstat(Path("b/target.bin")).st_mode & 07777, 0600u);
  EXPECT_TRUE(S_ISLNK(Lstat(Path("a/link.png")).st_mode));
  EXPECT_TRUE(S_ISLNK(Lstat(Path("b/hop.png")).st_mode));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a/link.png", "b", "b/hop.png", "b/target.bin"}));
}

TEST_F(OutputFileTest, LinksInSharedStickyFoldersAreFollowedOnlyAsTheKernelWould) {
  if (!Root()) GTEST_SKIP() << "planting another user's link needs root";
  struct Row {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  };
  const uid_t me = geteuid();
  const std::vector<Row> table = {
      {"another user's link in a sticky shared folder", 01777, me, kOtherUser, false},
      {"the folder owner's link", 01777, kOtherUser, kOtherUser, true},
      {"my own link", 01777, kOtherUser, me, true},
      {"a shared folder that is not sticky", 0777, me, kOtherUser, true},
      {"a sticky folder only its group may write", 01775, me, kOtherUser, true},
  };
  const std::string victim = Path("victim");
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    Put(victim, "private");
    ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
    const std::string shared = Path("shared");
    ASSERT_TRUE(fs::create_directory(shared));
    ASSERT_EQ(chmod(shared.c_str(), row.folderMode), 0);
    ASSERT_EQ(chown(shared.c_str(), row.folderOwner, row.folderOwner), 0);
    const std::string link = shared + "/sheet.png";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), row.linkOwner, row.linkOwner), 0);

    const std::string error = WriteAndTell(link, Sheet('s'));
    if (row.followed) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(Read(victim), Sheet('s').toStdString());
    } else {
      EXPECT_EQ(error, "will not follow the link " + link + ": it is in the shared folder " + shared +
                           " and belongs to neither you nor the folder's owner");
      EXPECT_EQ(Read(victim), "private");
      EXPECT_EQ(Lstat(victim).st_mode & 07777, 0600u);
    }
    EXPECT_TRUE(S_ISLNK(Lstat(link).st_mode));
    EXPECT_EQ(Names(), (std::vector<std::string>{"shared", "shared/sheet.png", "victim"}));
    fs::remove_all(shared);
  }
}

TEST_F(OutputFileTest, AnotherUsersLinkFurtherAlongAChainIsRefusedToo) {
  if (!Root()) GTEST_SKIP() << "planting another user's link needs root";
  const std::string shared = Path("shared");
  ASSERT_TRUE(fs::create_directory(shared));
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  Put(Path("victim"), "private");
  ASSERT_EQ(symlink("../victim", (shared + "/planted").c_str()), 0);
  ASSERT_EQ(lchown((shared + "/planted").c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(symlink("shared/planted", Path("mine.png").c_str()), 0);

  EXPECT_EQ(WriteAndTell(Path("mine.png"), Sheet('c')),
            "will not follow the link " + shared + "/planted: it is in the shared folder " + shared +
                " and belongs to neither you nor the folder's owner");
  EXPECT_EQ(Read(Path("victim")), "private");
}

// The rule holds for every link on the path, not only the file's own name:
// another user's link to a folder, planted in a shared sticky folder, is not
// walked through, wherever it stands and however the path reaches it.
TEST_F(OutputFileTest, AnotherUsersFolderLinkAnywhereOnThePathIsRefused) {
  if (!Root()) GTEST_SKIP() << "planting another user's link needs root";
  const std::string shared = Path("shared");
  ASSERT_TRUE(fs::create_directories(Path("private/sub")));
  ASSERT_TRUE(fs::create_directory(shared));
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(symlink(Path("private").c_str(), (shared + "/dirlink").c_str()), 0);
  ASSERT_EQ(lchown((shared + "/dirlink").c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(symlink("shared", Path("via").c_str()), 0);                       // my link to the shared folder
  ASSERT_EQ(symlink("shared/dirlink/sub", Path("mine").c_str()), 0);          // mine, through the planted one
  ASSERT_EQ(symlink(Path("mine/out.png").c_str(), Path("file.png").c_str()), 0);  // a file link, then folders
  const std::string refused = "will not follow the link " + shared + "/dirlink: it is in the shared folder " +
                              shared + " and belongs to neither you nor the folder's owner";
  // The message names the planted link where it really is.
  for (const std::string& path : {shared + "/dirlink/out.png", shared + "/dirlink/sub/out.png",
                                  Path("via/dirlink/out.png"), Path("mine/out.png"), Path("file.png")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteAndTell(path, Sheet('d')), refused);
    EXPECT_FALSE(fs::exists(Path("private/out.png")));
    EXPECT_FALSE(fs::exists(Path("private/sub/out.png")));
  }

  // The user's own link is walked through, and so is the folder owner's.
  const std::string dirlink = shared + "/dirlink";
  for (const uid_t owner : {geteuid(), kOtherUser}) {
    SCOPED_TRACE(owner);
    ASSERT_EQ(chown(shared.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(lchown(dirlink.c_str(), owner, owner), 0);
    EXPECT_EQ(WriteAndTell(dirlink + "/sub/out.png", Sheet('e')), "");
    EXPECT_EQ(Read(Path("private/sub/out.png")), Sheet('e').toStdString());
    fs::remove(Path("private/sub/out.png"));
  }
}

TEST_F(OutputFileTest, PathErrorsNameTheRealCauseBeforeAnythingIsWritten) {
  Put(Path("plain.txt"), "");
  ASSERT_TRUE(fs::create_directory(Path("folder.png")));
  ASSERT_EQ(symlink("loop.png", Path("loop.png").c_str()), 0);
  ASSERT_EQ(symlink("missing/target.png", Path("dangling.png").c_str()), 0);
  const std::vector<std::string> before = Names();
  struct Row {
    std::string path, reason;
  };
  const std::vector<Row> table = {
      {Path("missing/out.png"), "No such file or directory"},
      {Path("plain.txt/out.png"), "Not a directory"},
      {Path("folder.png"), "it is a directory"},
      {Path("folder.png/"), "it is a directory"},
      {Path(std::string(300, 'n') + ".png"), "File name too long"},
      {Path("loop.png"), "Too many levels of symbolic links"},
      {Path("dangling.png"), "No such file or directory"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.path);
    try {
      OutputFile output(row.path, "anoteca-test");  // the check itself, before any drawing
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), "cannot write " + row.path + ": " + row.reason);
    }
    EXPECT_EQ(Names(), before);
  }
}

TEST_F(OutputFileTest, AnOutputNotWrittenLeavesNothingBehind) {
  Put(Path("sheet.png"), "old");
  { OutputFile abandoned(Path("sheet.png"), "anoteca-test"); }
  { OutputFile abandoned(Path("new.png"), "anoteca-test"); }
  EXPECT_EQ(Read(Path("sheet.png")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"sheet.png"});
}

}  // namespace

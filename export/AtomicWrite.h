#pragma once
// Writes the exported file where the user pointed, and nowhere else.
//
// A regular file (or a new name) is replaced whole: the bytes go to a
// temporary file in the target's own folder, which is renamed over the target
// only once it is complete; a replaced file keeps its mode, and its owner and
// group where the user may set them. A target that is not a regular file (a
// FIFO, a device) is written straight into, as a shell redirect would. A
// symlink is followed as the kernel's protected-symlinks rule allows: in a
// sticky, world-writable folder only when the link belongs to the user or to
// the folder's owner, whether it is the file's own name or a folder on its
// path; a followed link's target is replaced and the link stays.
// The temporary file has no name where the file system allows it; where it
// has one, it is called after the program writing it (".anoteca-render-…"),
// and a program that wants it gone when a signal ends it calls
// RemovePendingTemporaryFile from its own handler: this library installs
// none. A file past the user's size limit (ulimit -f), or a FIFO whose
// reader went away, is a write error like any other, not the end of the
// program by SIGXFSZ or SIGPIPE.
//
// Paths are bytes as the user typed them: no encoding is assumed.

#include <QByteArray>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// Removes the named temporary file being written, if there is one. Safe to
// call from a signal handler.
void RemovePendingTemporaryFile() noexcept;

class OutputFile final {
public:
  // Checks the path before anything is drawn: its folder exists, it is not a
  // folder, a link in it may be followed; for a regular file the temporary
  // file is made already. `program` names the temporary file. Throws
  // std::runtime_error with the reason.
  OutputFile(std::string path, std::string program);
  ~OutputFile();  // an unwritten temporary file goes with it
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes the whole file and puts it in place. Call once. Throws
  // std::runtime_error with the reason; the target is then as it was
  // (a special file may have taken part of the bytes).
  void Write(const QByteArray& bytes);

private:
  [[noreturn]] void Fail(const std::string& reason) const;
  [[noreturn]] void FailErrno(int error) const;
  void Resolve();
  // Opens the folder at `path` part by part, following links under the
  // shared-folder rule; `links` counts every link followed so far.
  int OpenFolder(const std::string& path, int& links) const;
  void CheckLinkMayBeFollowed(int folder, const struct stat& link, const std::string& linkPath,
                              const std::string& folderPath) const;
  std::string ReadLink(int folder, const std::string& name) const;
  void OpenTemporary();
  void GiveTemporaryAName();
  // Makes the temporary file under a free random name: `make` tries one and
  // says whether it took, errno telling why not. Throws when none takes.
  void NameTemporary(const std::function<bool(const std::string&)>& make);
  void WriteAll(int fd, const QByteArray& bytes) const;
  void Forget();

  std::string path_;           // as typed, for messages
  std::string program_;        // the temporary file's name begins with it
  std::string name_;           // the file's name in its folder, links followed
  int folder_ = -1;            // the folder that holds it
  bool special_ = false;       // exists and is neither a regular file nor a folder
  bool replacing_ = false;     // an existing regular file
  mode_t mode_ = 0;            // of the file replaced
  uid_t owner_ = 0;            // of the file replaced
  gid_t group_ = 0;            // of the file replaced
  int temporary_ = -1;         // the new file's descriptor
  std::string temporaryName_;  // empty while the new file has no name
};

#include "platform/DisplayCheck.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The platforms Qt tries, in its order: those QT_QPA_PLATFORM lists
// (separated by ';'); else, in a Wayland session, Wayland and then X11 when
// no compositor answers (but X11 alone on GNOME, where Qt stays off Wayland
// unless told); else the build's default, xcb. A platform's own options
// after ':' are dropped.
std::vector<QString> PlatformsQtTries() {
  QString chosen = QString::fromStdString(Environment("QT_QPA_PLATFORM"));
  if (chosen.isEmpty()) {
    chosen = QStringLiteral("xcb");
    const std::string session = Environment("XDG_SESSION_TYPE");
    const QString desktops =
        QString::fromStdString(Environment("XDG_CURRENT_DESKTOP") + ":" + Environment("XDG_SESSION_DESKTOP"));
    if (session == "wayland" && !desktops.contains(QStringLiteral("gnome"), Qt::CaseInsensitive))
      chosen = QStringLiteral("wayland;xcb");
  }
  std::vector<QString> platforms;
  for (const QString& entry : chosen.split(u';', Qt::SkipEmptyParts)) platforms.push_back(entry.section(u':', 0, 0));
  return platforms;
}

QStringList PluginFolders() {
  QStringList folders;
  const QString own = QString::fromStdString(Environment("QT_QPA_PLATFORM_PLUGIN_PATH"));
  if (!own.isEmpty()) folders << own;
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
  return folders;
}

// Whether a plugin in Qt's folders names the platform among its keys, as
// Qt finds it (read without loading any plugin).
bool PlatformPluginInstalled(const QString& platform) {
  for (const QString& folder : PluginFolders()) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData().value(QStringLiteral("MetaData")).toObject();
      for (const auto key : meta.value(QStringLiteral("Keys")).toArray())
        if (key.toString().compare(platform, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

// Calls into a shared library found at run time, so that the programs do not
// link the X11 and Wayland client libraries themselves. The library stays
// loaded after the check, since Qt's platform plugin loads it again at once.
class Library final {
public:
  explicit Library(const char* name) : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}
  ~Library() {
    if (handle_) dlclose(handle_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  template <typename Function>
  Function* Find(const char* symbol) const {
    return handle_ ? reinterpret_cast<Function*>(dlsym(handle_, symbol)) : nullptr;
  }

private:
  void* handle_;
};

std::string X11Problem() {
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return "cannot open display: DISPLAY is not set";
  const Library xcb("libxcb.so.1");
  using Connect = void*(const char*, int*);
  using HasError = int(void*);
  using Disconnect = void(void*);
  auto* connect = xcb.Find<Connect>("xcb_connect");
  auto* hasError = xcb.Find<HasError>("xcb_connection_has_error");
  auto* disconnect = xcb.Find<Disconnect>("xcb_disconnect");
  if (!connect || !hasError || !disconnect) return "cannot open display " + display + ": libxcb is missing";
  // xcb_connect hands back a connection in an error state, never null.
  void* connection = connect(display.c_str(), nullptr);
  const bool failed = hasError(connection) != 0;
  disconnect(connection);
  return failed ? "cannot open display " + display : "";
}

std::string WaylandProblem() {
  const std::string named = Environment("WAYLAND_DISPLAY");
  const std::string display = named.empty() ? "wayland-0" : named;
  const Library wayland("libwayland-client.so.0");
  using Connect = void*(const char*);
  using Disconnect = void(void*);
  auto* connect = wayland.Find<Connect>("wl_display_connect");
  auto* disconnect = wayland.Find<Disconnect>("wl_display_disconnect");
  if (!connect || !disconnect) return "cannot open Wayland display " + display + ": libwayland-client is missing";
  // A display named by a relative name lies in the runtime folder; without
  // one the library would print a line of its own before failing.
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  if (Environment("WAYLAND_SOCKET").empty() && display.front() != '/' && (runtime.empty() || runtime.front() != '/'))
    return "cannot open Wayland display " + display + ": XDG_RUNTIME_DIR is not set";
  void* connection = connect(nullptr);  // reads WAYLAND_DISPLAY and WAYLAND_SOCKET as Qt's plugin does
  if (!connection) return "cannot open Wayland display " + display;
  disconnect(connection);
  return "";
}

std::string PlatformProblem(const QString& platform) {
  if (!PlatformPluginInstalled(platform))
    return "cannot open a display: no Qt platform plugin \"" + platform.toStdString() + "\" is installed";
  if (platform == QStringLiteral("xcb")) return X11Problem();
  if (platform.startsWith(QStringLiteral("wayland"))) return WaylandProblem();
  return "";  // offscreen, VNC, framebuffers: the plugin is all they need
}

}  // namespace

namespace {

// The first platform Qt tries that can start, or why none can.
struct DisplayChoice {
  QString platform;     // empty when none can start
  std::string problem;  // why, when none can
  bool first = false;   // the platform is the first Qt tries
};

DisplayChoice ChooseDisplay() {
  std::string problems;
  const std::vector<QString> platforms = PlatformsQtTries();
  for (const QString& platform : platforms) {
    const std::string problem = PlatformProblem(platform);
    if (problem.empty()) return {platform, "", platform == platforms.front()};
    problems += (problems.empty() ? "" : "; ") + problem;
  }
  return {{}, problems.empty() ? "cannot open a display: QT_QPA_PLATFORM names no platform" : problems, false};
}

// The display can still go between the look above and Qt's own connection
// (a server that stops, or refuses a further client): Qt then warns that it
// could not connect and ends the program with a fatal message and an abort.
// That ending is turned into the same one line and exit status as above.
const char* g_program = "";
QtMessageHandler g_previousHandler = nullptr;
QString g_refusedDisplay;  // set once Qt has said it could not connect

void OneLineForALostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  static const QString couldNotConnect = QStringLiteral("could not connect to display");
  if (const qsizetype at = message.indexOf(couldNotConnect); at >= 0) {
    g_refusedDisplay = message.mid(at + couldNotConnect.size()).trimmed();
    return;
  }
  if (!g_refusedDisplay.isNull()) {
    // What Qt says next (the plugin could not load, then its fatal message)
    // is the same failure.
    if (type != QtFatalMsg) return;
    std::fprintf(stderr, "%s: cannot open display %s\n", g_program, qPrintable(g_refusedDisplay));
    std::_Exit(1);
  }
  if (g_previousHandler) g_previousHandler(type, context, message);
}

}  // namespace

bool CheckDisplay(const char* program) {
  const DisplayChoice choice = ChooseDisplay();
  if (choice.platform.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", program, choice.problem.c_str());
    return false;
  }
  // Qt would try the platforms that failed here again, and print lines of
  // its own for each before it falls back: it is sent to the one that works.
  if (!choice.first) setenv("QT_QPA_PLATFORM", choice.platform.toLocal8Bit().constData(), /*overwrite=*/1);
  g_program = program;
  g_previousHandler = qInstallMessageHandler(OneLineForALostDisplay);
  return true;
}

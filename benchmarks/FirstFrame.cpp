// Starts a program on the current X display and reports how long it took to
// draw its first frame, and its peak resident memory.
//   anoteca_first_frame [--until-colour RRGGBB] PROGRAM [ARGS...]
// prints "first_frame_ms=T mapped_ms=M peak_rss_kib=R".
//
// With --until-colour the frame timed is the first one in which a pixel of
// that colour is on the screen: after each damage report the window's
// picture is fetched and searched, so a frame that marks days in a colour of
// their own (read from a file while the window is already up) is timed when
// it is shown, not when the program thinks it is ready.
//
// The first frame is the first X DAMAGE report on a top-level window after
// the window is mapped: damage is watched on every top-level window from its
// creation on, so no drawing can slip past. Qt gives its windows no
// background (back pixmap None), so mapping alone draws nothing and the first
// report is the program's own first picture. The program then runs another
// 250 ms, is ended with SIGTERM, and its peak RSS is the kernel's maximum
// resident set from wait4, the same figure /usr/bin/time -f %M prints.
// Run it without a window manager, so top-level windows are the root's own
// children.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for the next X event up to the deadline; false when it passed.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
  while (!XPending(display)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
  XNextEvent(display, &event);
  return true;
}

// Whether the window shows a pixel of `colour` (0xRRGGBB) now.
bool Shows(Display* display, Window window, unsigned long colour) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  bool found = false;
  for (int y = 0; y < image->height && !found; ++y)
    for (int x = 0; x < image->width && !found; ++x) found = (XGetPixel(image, x, y) & 0xffffff) == colour;
  XDestroyImage(image);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<unsigned long> colour;
  if (argc > 2 && std::strcmp(argv[1], "--until-colour") == 0) {
    colour = std::strtoul(argv[2], nullptr, 16);
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: anoteca_first_frame [--until-colour RRGGBB] PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: cannot open the display\n");
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  std::set<Window> mapped;
  double mappedAt = -1, firstFrameAt = -1;
  const Clock::time_point deadline = start + std::chrono::seconds(20);
  XEvent event;
  while (firstFrameAt < 0 && NextEvent(display, event, deadline)) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      XFlush(display);
    } else if (event.type == MapNotify && event.xmap.event == root) {
      mapped.insert(event.xmap.window);
      if (mappedAt < 0) mappedAt = MillisecondsSince(start);
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (!mapped.contains(damage.drawable)) continue;
      if (!colour) {
        firstFrameAt = MillisecondsSince(start);
        continue;
      }
      // Reported once until taken: take it before looking, so drawing that
      // comes meanwhile is reported again.
      XDamageSubtract(display, damage.damage, None, None);
      if (Shows(display, damage.drawable, *colour)) firstFrameAt = MillisecondsSince(start);
    }
  }

  usleep(250 * 1000);
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  if (firstFrameAt < 0) {
    std::fprintf(stderr, "first_frame: %s drew no frame within 20 s\n", argv[1]);
    return 1;
  }
  std::printf("first_frame_ms=%.1f mapped_ms=%.1f peak_rss_kib=%ld\n", firstFrameAt, mappedAt, usage.ru_maxrss);
  return 0;
}

// Preloaded into a program, makes every connection to the X server that the
// program's libraries make fail as a server that refuses would, while one
// made through a handle of dlopen (the program's own look at the display)
// still gets through: the display is gone between the look and Qt's own
// connection.

#include <dlfcn.h>

struct xcb_connection_t;

extern "C" xcb_connection_t* xcb_connect(const char*, int* screen) {
  using Connect = xcb_connection_t* (*)(const char*, int*);
  const auto real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "xcb_connect"));
  // A socket that is not there: a connection in its error state.
  return real("unix:/nonexistent/anoteca-refused-x", screen);
}

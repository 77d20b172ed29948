#!/usr/bin/python3
"""The accessibility tree of one running program as a screen reader sees it,
through AT-SPI on the session's accessibility bus.

    tests/e2e/atspi_tree.py PID
prints one line per object, indented by depth, "role|name|x,y,w,h|states",
the extents in screen coordinates (in the window's under Wayland), the states
among showing, focused and selected; a name's line breaks are shown as " / ".

    tests/e2e/atspi_tree.py PID --set-text NAME TEXT
puts TEXT in place of the text of the program's showing text field named
NAME, as a screen reader's user may.

Exits 1 when the program is not (yet) on the bus, or has no such field, so
callers can poll.
"""
import signal
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
COMPONENT = "org.a11y.atspi.Component"
EDITABLE = "org.a11y.atspi.EditableText"
STATES = {12: "focused", 23: "selected", 25: "showing"}


def accessibility_bus():
    session = dbus.SessionBus()
    launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus")
    return dbus.bus.BusConnection(str(launcher.GetAddress(dbus_interface="org.a11y.Bus")))


def application_of(bus, pid):
    daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", introspect=False)
    for name, path in dbus.Interface(registry, ACCESSIBLE).GetChildren():
        try:
            if int(daemon.GetConnectionUnixProcessID(name)) == pid:
                return str(name), str(path)
        except dbus.DBusException:
            continue
    return None


def walk(bus, name, path, depth=0, seen=None):
    """Yields (depth, object, role, name, extents, states) for the tree under path."""
    seen = set() if seen is None else seen
    if path in seen or depth > 40:
        return
    seen.add(path)
    node = bus.get_object(name, path, introspect=False)
    accessible = dbus.Interface(node, ACCESSIBLE)
    text = str(node.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE))
    role = str(accessible.GetRoleName())
    bits = [int(word) for word in accessible.GetState()]
    states = [label for bit, label in STATES.items() if bits[bit // 32] >> (bit % 32) & 1]
    try:
        x, y, w, h = (int(v) for v in dbus.Interface(node, COMPONENT).GetExtents(dbus.UInt32(0)))
        extents = f"{x},{y},{w},{h}"
    except dbus.DBusException:
        extents = ""
    yield depth, node, role, text, extents, states
    for child_name, child_path in accessible.GetChildren():
        yield from walk(bus, str(child_name), str(child_path), depth + 1, seen)


def main():
    pid = int(sys.argv[1])
    bus = accessibility_bus()
    application = application_of(bus, pid)
    if application is None:
        return 1
    if len(sys.argv) == 5 and sys.argv[2] == "--set-text":
        for _, node, role, text, _, states in walk(bus, *application):
            if role == "text" and text == sys.argv[3] and "showing" in states:
                dbus.Interface(node, EDITABLE).SetTextContents(sys.argv[4])
                return 0
        return 1
    lines = []
    for depth, _, role, text, extents, states in walk(bus, *application):
        lines.append("  " * depth + "|".join([role, text.replace("\n", " / "), extents, ",".join(states)]))
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    # A reader that has seen enough may close the pipe: end quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    try:
        sys.exit(main())
    except dbus.DBusException as error:
        print(f"atspi_tree.py: {error.get_dbus_message()}", file=sys.stderr)
        sys.exit(1)

#!/usr/bin/python3
"""The shown top-level windows of an X display, as a window manager or a task
bar sees them, for the tests of the real program.

Usage:
  x11_windows.py list NAME [seconds] [decorated|undecorated]
      waits until a shown window has the _NET_WM_NAME NAME (and is of that
      kind), then prints every shown window of that name as one JSON object a
      line: its id, name, geometry, its frame (_NET_FRAME_EXTENTS: left,
      right, top, bottom), whether it asks for decorations (_MOTIF_WM_HINTS),
      its WM_NORMAL_HINTS minimum and maximum size, and the atoms of its
      _NET_WM_STATE and _NET_WM_ALLOWED_ACTIONS (set by a window manager).
  x11_windows.py close NAME [seconds] [decorated|undecorated]
      asks the first shown window of that name (and of that kind) to close, as
      a window manager's close button does (a WM_DELETE_WINDOW message).
  x11_windows.py click NAME X Y [seconds] [decorated|undecorated]
      clicks the left mouse button at X, Y inside the first shown window of
      that name (and of that kind), as a user does (through XTest).
  x11_windows.py dock HEIGHT
      shows a dock of that height along the top of the screen, which takes
      that much from the work area, until its standard input is closed.
Exit status: 0 done, 1 no such window in time, 2 no display."""
import ctypes
import ctypes.util
import json
import sys
import time

X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong

X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = Window
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XInternAtom.restype = Atom
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XGetAtomName.restype = ctypes.c_void_p
X.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]
X.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                         ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
X.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
                                 ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
X.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window)]
X.XFree.argtypes = [ctypes.c_void_p]
X.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]
X.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XCreateSimpleWindow.restype = Window
X.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
X.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                              ctypes.c_int]
X.XMapWindow.argtypes = [ctypes.c_void_p, Window]
XTST = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

ANY_PROPERTY_TYPE = 0
IS_VIEWABLE = 2
MOTIF_HINTS_DECORATIONS = 2
NORMAL_HINTS_MIN_SIZE = 16
NORMAL_HINTS_MAX_SIZE = 32


class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


X.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Attributes)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class Display:
    def __init__(self, dpy):
        self.dpy = dpy
        self.root = X.XDefaultRootWindow(dpy)

    def atom(self, name):
        return X.XInternAtom(self.dpy, name.encode(), 0)

    def atom_name(self, atom):
        pointer = X.XGetAtomName(self.dpy, atom)
        if not pointer:
            return None
        name = ctypes.string_at(pointer).decode()
        X.XFree(pointer)
        return name

    def property(self, window, name):
        """The property's items (bytes for 8-bit ones, numbers otherwise), or None."""
        kind, fmt, count, rest = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if X.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 4096, 0, ANY_PROPERTY_TYPE,
                                ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(rest),
                                ctypes.byref(data)) != 0 or not data:
            return None
        if fmt.value == 8:
            items = bytes(data[:count.value])
        else:  # 16- and 32-bit items come as C shorts and longs
            item = ctypes.c_short if fmt.value == 16 else ctypes.c_long
            items = list(ctypes.cast(data, ctypes.POINTER(item))[:count.value])
        X.XFree(data)
        return items

    def clients(self):
        """The top-level client windows: the window manager's list, or the root's children."""
        listed = self.property(self.root, "_NET_CLIENT_LIST")
        if listed:
            return [Window(w & 0xFFFFFFFF) for w in listed]
        parent, rootback = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not X.XQueryTree(self.dpy, self.root, ctypes.byref(rootback), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [Window(children[i]) for i in range(count.value)]
        if children:
            X.XFree(children)
        return found

    def describe(self, window):
        attributes = Attributes()
        if not X.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes)):
            return None
        name = self.property(window, "_NET_WM_NAME")
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        X.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                ctypes.byref(child))
        motif = self.property(window, "_MOTIF_WM_HINTS")
        hints = self.property(window, "WM_NORMAL_HINTS")
        names = lambda atoms: [self.atom_name(a) for a in atoms or []]
        described = {
            "id": window.value,
            "name": name.decode("utf-8", "replace") if isinstance(name, bytes) else None,
            "shown": attributes.map_state == IS_VIEWABLE,
            "x": x.value, "y": y.value, "width": attributes.width, "height": attributes.height,
            "frame": self.property(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0],
            "decorated": not (motif and motif[0] & MOTIF_HINTS_DECORATIONS and motif[2] == 0),
            "state": names(self.property(window, "_NET_WM_STATE")),
            "allowed": names(self.property(window, "_NET_WM_ALLOWED_ACTIONS")),
        }
        # WM_SIZE_HINTS: flags, 4 unused, min width and height, max width and height, ...
        if hints and hints[0] & NORMAL_HINTS_MIN_SIZE:
            described["min"] = [hints[5], hints[6]]
        if hints and hints[0] & NORMAL_HINTS_MAX_SIZE:
            described["max"] = [hints[7], hints[8]]
        return described

    def shown(self, name):
        windows = (self.describe(w) for w in self.clients())
        return [w for w in windows if w and w["shown"] and w["name"] == name]

    def dock(self, height):
        width = X.XDisplayWidth(self.dpy, 0)
        window = X.XCreateSimpleWindow(self.dpy, self.root, 0, 0, width, height, 0, 0, 0)
        atom_type, cardinal = self.atom("ATOM"), self.atom("CARDINAL")
        kind = (ctypes.c_long * 1)(self.atom("_NET_WM_WINDOW_TYPE_DOCK"))
        X.XChangeProperty(self.dpy, window, self.atom("_NET_WM_WINDOW_TYPE"), atom_type, 32, 0, kind, 1)
        strut = (ctypes.c_long * 4)(0, 0, height, 0)  # left, right, top, bottom
        X.XChangeProperty(self.dpy, window, self.atom("_NET_WM_STRUT"), cardinal, 32, 0, strut, 4)
        X.XMapWindow(self.dpy, window)
        X.XFlush(self.dpy)

    def click(self, window, x, y):
        XTST.XTestFakeMotionEvent(self.dpy, -1, window["x"] + x, window["y"] + y, 0)
        X.XFlush(self.dpy)
        time.sleep(0.2)  # the move arrives as a move before the press
        XTST.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        XTST.XTestFakeButtonEvent(self.dpy, 1, 0, 50)
        X.XFlush(self.dpy)

    def close(self, window_id):
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window_id
        event.xclient.message_type = self.atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.l[0] = self.atom("WM_DELETE_WINDOW")
        event.xclient.l[1] = 0  # CurrentTime
        X.XSendEvent(self.dpy, window_id, 0, 0, ctypes.byref(event))
        X.XFlush(self.dpy)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("list", "close", "click", "dock"):
        print(__doc__, file=sys.stderr)
        return 2
    command, name = sys.argv[1], sys.argv[2]
    if command == "dock":
        dpy = X.XOpenDisplay(None)
        if not dpy:
            return 2
        Display(dpy).dock(int(name))
        print("docked", flush=True)
        sys.stdin.read()
        X.XCloseDisplay(dpy)
        return 0
    at = None
    if command == "click":
        if len(sys.argv) < 5:
            print(__doc__, file=sys.stderr)
            return 2
        at = (int(sys.argv[3]), int(sys.argv[4]))
        del sys.argv[3:5]
    wait = float(sys.argv[3]) if len(sys.argv) > 3 else 20.0
    kind = sys.argv[4] if len(sys.argv) > 4 else None
    deadline = time.monotonic() + wait
    dpy = X.XOpenDisplay(None)
    while not dpy and time.monotonic() < deadline:  # a server just started
        time.sleep(0.1)
        dpy = X.XOpenDisplay(None)
    if not dpy:
        return 2
    display = Display(dpy)
    wanted = lambda w: kind is None or w["decorated"] == (kind == "decorated")
    windows = [w for w in display.shown(name) if wanted(w)]
    while not windows and time.monotonic() < deadline:
        time.sleep(0.1)
        windows = [w for w in display.shown(name) if wanted(w)]
    if not windows:
        return 1
    if command == "list":
        time.sleep(0.5)  # the window manager's framing and hints settle
        for window in display.shown(name):
            print(json.dumps(window, ensure_ascii=False), flush=True)
    elif command == "click":
        time.sleep(1.5)  # a window just shown takes input once it has drawn
        display.click(windows[0], *at)
    else:
        display.close(windows[0]["id"])
    X.XCloseDisplay(dpy)
    return 0


sys.exit(main())

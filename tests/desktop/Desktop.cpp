#include "desktop/Desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/TestTime.h"

namespace {

// A person's typing pace; the X server and the program see each key on its own.
constexpr int kKeyPauseMs = 15;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The X server's screen as it keeps it in its -fbdir file (an XWD dump that it draws into): what
// the screen shows, windows of every depth, menus and tooltips included. A picture of the root
// window through XGetImage leaves the windows of another depth (Qt's translucent popups) black.
constexpr char kScreenFile[] = "Xvfb_screen0";

// The fields of the XWD header the suite reads: 32-bit words, most significant byte first.
enum XwdField {
  kHeaderSize = 0,
  kFileVersion = 1,
  kWidth = 4,
  kHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColourCount = 19,
  kFieldCount = 25,
};
constexpr size_t kXwdColourSize = 12;  // an XWDColor: pixel, r, g, b, flags, pad

// The server's file is mapped, not read: a look is a few hundred a row, and reading the whole
// screen into a buffer of its own each time (page faults and the sanitizer's allocator for six
// megabytes) was the larger part of the suite's own processor time. The picture is refilled in
// place, for the same reason (empty when the file cannot be read).
void ReadScreenFile(const std::filesystem::path& file, CPicture* into) {
  CPicture& picture = *into;
  bool read = false;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    picture = CPicture();
    return;
  }
  struct stat st {};
  const size_t size = fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) : 0;
  void* map = size ? mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0) : MAP_FAILED;
  close(fd);
  if (map == MAP_FAILED) {
    picture = CPicture();
    return;
  }
  const auto* bytes = static_cast<const unsigned char*>(map);
  uint32_t header[kFieldCount];
  if (size >= sizeof(header)) {
    std::memcpy(header, bytes, sizeof(header));
    for (uint32_t& field : header) field = ntohl(field);
    const int width = static_cast<int>(header[kWidth]), height = static_cast<int>(header[kHeight]);
    const uint32_t masks[3] = {header[kRedMask], header[kGreenMask], header[kBlueMask]};
    const size_t start = size_t(header[kHeaderSize]) + size_t(header[kColourCount]) * kXwdColourSize;
    const size_t line = header[kBytesPerLine];
    const bool valid = header[kFileVersion] == 7 && header[kBitsPerPixel] == 32 && width > 0 &&
                       height > 0 && line >= size_t(width) * 4 && masks[0] && masks[1] && masks[2] &&
                       start <= size && (size - start) / line >= size_t(height);
    // The X server's own layout on this machine: pixels of the machine's byte order, red,
    // green and blue in the low three bytes, as the picture keeps them. Copied a row at a time.
    const bool native = header[kByteOrder] == LSBFirst && masks[0] == 0xFF0000 &&
                        masks[1] == 0xFF00 && masks[2] == 0xFF &&
                        __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    read = valid;
    if (valid && native) {
      picture.Resize(width, height);
      for (int y = 0; y < height; ++y) {
        uint32_t* row = picture.Row(y);
        std::memcpy(row, bytes + start + size_t(y) * line, size_t(width) * 4);
        for (int x = 0; x < width; ++x) row[x] &= 0xFFFFFF;
      }
    } else if (valid) {
      const bool msbFirst = header[kByteOrder] == MSBFirst;
      picture.Resize(width, height);
      for (int y = 0; y < height; ++y) {
        const unsigned char* row = bytes + start + size_t(y) * line;
        for (int x = 0; x < width; ++x) {
          const unsigned char* b = row + size_t(x) * 4;
          const uint32_t p = msbFirst ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 |
                                         uint32_t(b[2]) << 8 | b[3])
                                      : (uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 |
                                         uint32_t(b[1]) << 8 | b[0]);
          uint32_t rgb = 0;
          for (uint32_t mask : masks) rgb = rgb << 8 | ((p & mask) >> __builtin_ctz(mask));
          picture.Set(x, y, rgb);
        }
      }
    }
  }
  munmap(map, size);
  if (!read) picture = CPicture();
}

}  // namespace

struct CDesktop::XState {
  Display* dpy = nullptr;
  ::Window root = 0;
  Atom clientList = 0, netWmName = 0, utf8 = 0, wmCheck = 0, tray = 0, wmPid = 0;

  ~XState() {
    if (dpy) XCloseDisplay(dpy);
  }

  std::vector<unsigned long> WindowList(Atom property) const {
    std::vector<unsigned long> out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, root, property, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      if (format == 32) {
        const auto* ids =
            reinterpret_cast<const unsigned long*>(data);  // longs, as Xlib gives them
        out.assign(ids, ids + count);
      }
      XFree(data);
    }
    return out;
  }

  // _NET_WM_PID, the process that made the window (0: none told).
  long Pid(::Window w) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(dpy, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      if (format == 32 && count == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
      XFree(data);
    }
    return pid;
  }

  // "viewable wm-state 1 net-state _NET_WM_STATE_ABOVE": what the server and the window manager
  // hold of a window, for a failure's record.
  std::string StateText(::Window w, int mapState) const {
    static const char* const kMap[] = {"unmapped", "unviewable", "viewable"};
    std::string text = mapState >= 0 && mapState <= 2 ? kMap[mapState] : "map?";
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom wmState = XInternAtom(dpy, "WM_STATE", True);
    if (wmState && XGetWindowProperty(dpy, w, wmState, 0, 2, False, wmState, &type, &format,
                                      &count, &after, &data) == Success &&
        data) {
      if (format == 32 && count > 0)
        text += " wm-state " + std::to_string(reinterpret_cast<long*>(data)[0]);
      XFree(data);
      data = nullptr;
    }
    const Atom netState = XInternAtom(dpy, "_NET_WM_STATE", True);
    if (netState && XGetWindowProperty(dpy, w, netState, 0, 32, False, XA_ATOM, &type, &format,
                                       &count, &after, &data) == Success &&
        data) {
      text += " net-state";
      for (unsigned long i = 0; format == 32 && i < count; ++i) {
        char* name = XGetAtomName(dpy, reinterpret_cast<Atom*>(data)[i]);
        if (name) {
          text += std::string(" ") + name;
          XFree(name);
        }
      }
      XFree(data);
    }
    return text;
  }

  std::vector<::Window> Children(::Window w) const {
    ::Window rootOut = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> out;
    if (XQueryTree(dpy, w, &rootOut, &parent, &children, &count) && children) {
      out.assign(children, children + count);
      XFree(children);
    }
    return out;
  }

  // The viewable windows of process pid inside w, w's own included when it is one.
  void WindowsOf(::Window w, long pid, std::vector<CArea>* out) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return;
    if (Pid(w) == pid) {
      int x = 0, y = 0;
      ::Window child = 0;
      XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &child);
      out->push_back(CArea{x, y, x + a.width, y + a.height});
      return;
    }
    for (::Window c : Children(w)) WindowsOf(c, pid, out);
  }

  // The tray host's top-level windows: those of its process on the root window or in a frame of
  // the window manager (depth counts down to the deepest level looked at).
  void TrayHostWindows(::Window w, long hostPid, int depth, std::vector<::Window>* out) const {
    if (Pid(w) == hostPid) {
      out->push_back(w);
      return;
    }
    if (depth > 0)
      for (::Window c : Children(w)) TrayHostWindows(c, hostPid, depth - 1, out);
  }

  std::string Title(::Window w) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
      title.assign(reinterpret_cast<const char*>(data), count);
      XFree(data);
    }
    if (title.empty()) {
      char* name = nullptr;
      if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
      }
    }
    return title;
  }
};

CDesktop::CDesktop() = default;

CDesktop::~CDesktop() { Stop(); }

std::string CDesktop::Missing() {
  std::string missing;
  for (const char* program : {"Xvfb", "openbox"})
    if (FindProgram(program).empty()) missing += std::string(missing.empty() ? "" : ", ") + program;
  return missing;
}

bool CDesktop::Start(const std::filesystem::path& folder, std::string* error) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    *error = "pipe failed";
    return false;
  }
  // The server picks a free display itself and writes its number when it takes connections.
  CProcessSpec server;
  server.argv = {FindProgram("Xvfb"),
                 "-displayfd",
                 std::to_string(pipe[1]),
                 "-screen",
                 "0",
                 std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
                 "-nolisten",
                 "tcp",
                 "-noreset",
                 "-fbdir",
                 folder.string()};
  server.env = EnvironmentWith({});
  server.err = folder / "xvfb.log";
  server.keepFd = pipe[1];
  const bool started = m_server.Start(server, error);
  ::close(pipe[1]);
  std::string number;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(QoScaledMs(30000));
  while (started && std::chrono::steady_clock::now() < deadline) {
    pollfd p{pipe[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) {
      if (!m_server.Running()) break;
      continue;
    }
    char c = 0;
    if (::read(pipe[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(pipe[0]);
  if (number.empty()) {
    if (started)
      *error =
          "the X server did not start (" + m_server.StatusText() + "); see " + server.err.string();
    return false;
  }
  m_display = ":" + number;
  m_screenFile = folder / kScreenFile;
  m_x = std::make_unique<XState>();
  m_x->dpy = XOpenDisplay(m_display.c_str());
  if (!m_x->dpy) {
    *error = "cannot open the display " + m_display;
    return false;
  }
  int event = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(m_x->dpy, &event, &errorBase, &major, &minor)) {
    *error = "the X server has no XTest";
    return false;
  }
  m_x->root = DefaultRootWindow(m_x->dpy);
  // The screen file holds the pointer's picture where Xvfb draws it: hidden, it cannot make two
  // pictures of the same sight differ by where the last click was.
  int fixesEvent = 0, fixesError = 0;
  if (XFixesQueryExtension(m_x->dpy, &fixesEvent, &fixesError)) {
    XFixesHideCursor(m_x->dpy, m_x->root);
    XSync(m_x->dpy, False);
  }
  m_x->clientList = XInternAtom(m_x->dpy, "_NET_CLIENT_LIST_STACKING", False);
  m_x->netWmName = XInternAtom(m_x->dpy, "_NET_WM_NAME", False);
  m_x->utf8 = XInternAtom(m_x->dpy, "UTF8_STRING", False);
  m_x->wmCheck = XInternAtom(m_x->dpy, "_NET_SUPPORTING_WM_CHECK", False);
  // The freedesktop system tray: the tray host owns this selection of the screen.
  m_x->tray = XInternAtom(
      m_x->dpy, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_x->dpy))).c_str(), False);
  m_x->wmPid = XInternAtom(m_x->dpy, "_NET_WM_PID", False);

  CProcessSpec manager;
  manager.argv = {FindProgram("openbox"), "--sm-disable"};
  manager.env = EnvironmentWith({"DISPLAY=" + m_display, "HOME=" + folder.string(),
                                 "XDG_CONFIG_HOME=" + (folder / "config").string()});
  manager.out = folder / "openbox.log";
  manager.err = folder / "openbox.log";
  if (!m_manager.Start(manager, error)) return false;
  const bool ready = WaitUntil(
      [&] { return !m_x->WindowList(m_x->wmCheck).empty() || !m_manager.Running(); }, 30000);
  if (!ready || !m_manager.Running()) {
    *error = "the window manager did not start (" + m_manager.StatusText() + "); see " +
             manager.err.string();
    return false;
  }
  return true;
}

std::string CDesktop::TrayMissing() { return FindProgram("trayer").empty() ? "trayer" : ""; }

bool CDesktop::StartTray(const std::filesystem::path& folder, std::string* error) {
  if (!m_x) {
    *error = "the desktop is not running";
    return false;
  }
  if (HasTray()) return true;
  // A panel as wide as its icons at the bottom right, above the windows, that reserves no room:
  // the frames keep the places the other rows measured.
  CProcessSpec tray;
  tray.argv = {FindProgram("trayer"), "--edge",         "bottom", "--align",
               "right",               "--widthtype",    "request", "--height",
               "24",                  "--SetDockType",  "true",   "--SetPartialStrut",
               "false",               "--transparent",  "false"};
  tray.env = EnvironmentWith({"DISPLAY=" + m_display, "HOME=" + folder.string(),
                              "XDG_CONFIG_HOME=" + (folder / "config").string()});
  tray.out = folder / "trayer.log";
  tray.err = folder / "trayer.log";
  if (!m_tray.Start(tray, error)) return false;
  if (!WaitUntil([&] { return HasTray() || !m_tray.Running(); }, 30000) || !m_tray.Running()) {
    *error = "the tray host did not take the tray (" + m_tray.StatusText() + "); see " +
             tray.err.string();
    m_tray.Stop(3000);
    return false;
  }
  return true;
}

void CDesktop::StopTray() {
  if (!m_tray.Running()) return;
  m_tray.Stop(3000);
  // The server lets the selection go once it closed the host's connection.
  WaitUntil([&] { return !HasTray(); }, 10000);
}

bool CDesktop::HasTray() {
  return m_x && XGetSelectionOwner(m_x->dpy, m_x->tray) != None;
}

std::vector<CArea> CDesktop::TrayIcons(long pid) {
  std::vector<CArea> icons;
  if (!m_x || !m_tray.Running() || pid <= 0) return icons;
  // Windows may go while they are read: ignore the X errors that makes.
  auto old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::vector<::Window> host;
  m_x->TrayHostWindows(m_x->root, m_tray.Pid(), 2, &host);
  for (::Window w : host) m_x->WindowsOf(w, pid, &icons);
  XSync(m_x->dpy, False);
  XSetErrorHandler(old);
  std::sort(icons.begin(), icons.end(), [](const CArea& a, const CArea& b) {
    return a.left != b.left ? a.left < b.left : a.top < b.top;
  });
  return icons;
}

void CDesktop::Stop() {
  StopTray();
  m_x.reset();
  m_manager.Stop(3000);
  m_server.Stop(3000);
}

std::vector<CXWindow> CDesktop::Windows() {
  std::vector<CXWindow> out;
  if (!m_x) return out;
  for (unsigned long id : m_x->WindowList(m_x->clientList)) out.push_back(WindowInfo(id));
  return out;
}

CXWindow CDesktop::WindowInfo(unsigned long xid) {
  CXWindow w;
  w.xid = xid;
  if (!m_x || !xid) return w;
  XWindowAttributes a;
  // A window may go between the list and this look: ignore the X error it makes.
  auto old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  if (XGetWindowAttributes(m_x->dpy, xid, &a)) {
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(m_x->dpy, xid, m_x->root, 0, 0, &x, &y, &child);
    w.area = CArea{x, y, x + a.width, y + a.height};
    w.mapped = a.map_state == IsViewable;
    w.title = m_x->Title(xid);
    w.state = m_x->StateText(xid, a.map_state);
  }
  XSync(m_x->dpy, False);
  XSetErrorHandler(old);
  return w;
}

unsigned long CDesktop::FocusedWindow() {
  if (!m_x) return 0;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(m_x->dpy, &focus, &revert);
  const std::vector<unsigned long> clients = m_x->WindowList(m_x->clientList);
  auto old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  unsigned long found = 0;
  // The focus may sit on a window inside the client's (or be PointerRoot / None: no client).
  for (::Window w = focus; w > 1 && w != m_x->root;) {
    if (std::find(clients.begin(), clients.end(), w) != clients.end()) {
      found = w;
      break;
    }
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_x->dpy, w, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    w = parent;
  }
  XSync(m_x->dpy, False);
  XSetErrorHandler(old);
  return found;
}

CPicture CDesktop::Picture() {
  CPicture picture;
  Picture(&picture);
  return picture;
}

void CDesktop::Picture(CPicture* into) {
  if (!m_x) {
    *into = CPicture();
    return;
  }
  // Held still while it is read: the server draws nothing for others during the grab, and the
  // sync lets it finish what it was asked before.
  XGrabServer(m_x->dpy);
  XSync(m_x->dpy, False);
  ReadScreenFile(m_screenFile, into);
  XUngrabServer(m_x->dpy);
  XSync(m_x->dpy, False);
}

void CDesktop::MoveTo(int x, int y) {
  if (!m_x) return;
  XTestFakeMotionEvent(m_x->dpy, -1, x, y, 0);
  XSync(m_x->dpy, False);
}

void CDesktop::Click(int x, int y, int button, int count) {
  if (!m_x) return;
  MoveTo(x, y);
  Pause(kKeyPauseMs);
  for (int i = 0; i < count; ++i) {
    XTestFakeButtonEvent(m_x->dpy, static_cast<unsigned>(button), True, 0);
    XSync(m_x->dpy, False);
    Pause(kKeyPauseMs);
    XTestFakeButtonEvent(m_x->dpy, static_cast<unsigned>(button), False, 0);
    XSync(m_x->dpy, False);
    Pause(kKeyPauseMs);
  }
}

void CDesktop::Drag(int x, int y, int toX, int toY, int button, bool alt) {
  if (!m_x) return;
  // A hand's move: a few steps between the points, so the program sees the drag go.
  constexpr int kSteps = 8;
  const KeyCode altKey = alt ? XKeysymToKeycode(m_x->dpy, XK_Alt_L) : 0;
  MoveTo(x, y);
  if (altKey) {
    XTestFakeKeyEvent(m_x->dpy, altKey, True, 0);
    XSync(m_x->dpy, False);
  }
  Pause(kKeyPauseMs);
  XTestFakeButtonEvent(m_x->dpy, static_cast<unsigned>(button), True, 0);
  XSync(m_x->dpy, False);
  for (int i = 1; i <= kSteps; ++i) {
    Pause(kKeyPauseMs);
    MoveTo(x + (toX - x) * i / kSteps, y + (toY - y) * i / kSteps);
  }
  Pause(kKeyPauseMs);
  XTestFakeButtonEvent(m_x->dpy, static_cast<unsigned>(button), False, 0);
  XSync(m_x->dpy, False);
  if (altKey) {
    XTestFakeKeyEvent(m_x->dpy, altKey, False, 0);
    XSync(m_x->dpy, False);
  }
  Pause(kKeyPauseMs);
}

namespace {

struct KeyStroke {
  std::vector<KeyCode> modifiers;
  KeyCode key = 0;
};

bool StrokeFor(Display* dpy, KeySym sym, std::vector<KeyCode> modifiers, KeyStroke* stroke,
               std::string* error, const std::string& name) {
  const KeyCode code = XKeysymToKeycode(dpy, sym);
  if (!code) {
    *error = "no key makes \"" + name + "\"";
    return false;
  }
  // A character on the shifted level of its key (upper case, most punctuation) takes Shift.
  if (XkbKeycodeToKeysym(dpy, code, 0, 0) != sym && XkbKeycodeToKeysym(dpy, code, 0, 1) == sym)
    modifiers.push_back(XKeysymToKeycode(dpy, XK_Shift_L));
  stroke->modifiers = std::move(modifiers);
  stroke->key = code;
  return true;
}

void Strike(Display* dpy, const KeyStroke& s) {
  for (KeyCode m : s.modifiers) {
    XTestFakeKeyEvent(dpy, m, True, 0);
    XSync(dpy, False);
  }
  XTestFakeKeyEvent(dpy, s.key, True, 0);
  XSync(dpy, False);
  Pause(kKeyPauseMs);
  XTestFakeKeyEvent(dpy, s.key, False, 0);
  XSync(dpy, False);
  for (auto m = s.modifiers.rbegin(); m != s.modifiers.rend(); ++m) {
    XTestFakeKeyEvent(dpy, *m, False, 0);
    XSync(dpy, False);
  }
  Pause(kKeyPauseMs);
}

}  // namespace

bool CDesktop::Press(const std::string& combo, std::string* error) {
  if (!m_x) return false;
  std::vector<std::string> parts;
  size_t start = 0;
  // "ctrl++" is Ctrl with the plus key: a part is never empty.
  while (start < combo.size()) {
    size_t plus = combo.find('+', start + 1);
    if (plus == std::string::npos) plus = combo.size();
    parts.push_back(combo.substr(start, plus - start));
    start = plus + 1;
  }
  if (parts.empty()) {
    *error = "no key named";
    return false;
  }
  std::vector<KeyCode> modifiers;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string m = parts[i];
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return std::tolower(c); });
    KeySym sym = NoSymbol;
    if (m == "ctrl" || m == "control") sym = XK_Control_L;
    if (m == "shift") sym = XK_Shift_L;
    if (m == "alt") sym = XK_Alt_L;
    if (m == "super") sym = XK_Super_L;
    if (sym == NoSymbol) {
      *error = "no modifier \"" + parts[i] + "\" in \"" + combo + "\"";
      return false;
    }
    modifiers.push_back(XKeysymToKeycode(m_x->dpy, sym));
  }
  const std::string& name = parts.back();
  KeySym sym = XStringToKeysym(name.c_str());
  if (sym == NoSymbol && name.size() == 1) sym = static_cast<unsigned char>(name[0]);
  if (sym == NoSymbol) {
    *error = "no key \"" + name + "\"";
    return false;
  }
  KeyStroke stroke;
  if (!StrokeFor(m_x->dpy, sym, modifiers, &stroke, error, combo)) return false;
  Strike(m_x->dpy, stroke);
  return true;
}

bool CDesktop::Type(const std::string& text, std::string* error) {
  if (!m_x) return false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E) {
      *error = "only printable ASCII is typed";
      return false;
    }
    KeyStroke stroke;
    // Printable ASCII characters are their own key symbols.
    if (!StrokeFor(m_x->dpy, u, {}, &stroke, error, std::string(1, c))) return false;
    Strike(m_x->dpy, stroke);
  }
  return true;
}

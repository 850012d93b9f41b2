// The desktop tests' read-only view of the windows (see Inspect.h).

#include "win/Inspect.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "win/Controls.h"
#include "win/Sync.h"
#include "win/TextCase.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kRequest[] = "windows";
constexpr int kRequestMs = 2000;
constexpr int kReplyMs = 10000;
// A modal loop or a long paint may hold the UI thread; the asker waits longer than this.
constexpr int kUiWaitMs = 20000;

// The answer is written out as it is read, with no tree of values: the desktop tests look ten
// times a second while a step waits, and a tree for every window (a node, a key and often a
// text allocated per field) was a fifth of the client's processor time under the sanitizers.
class CJsonText {
 public:
  std::string& Text() { return m_text; }

  void BeginList() {
    m_text += '[';
    m_items = 0;
  }
  void EndList() { m_text += ']'; }
  // Each object is one item of the list.
  void BeginObject() {
    if (m_items++) m_text += ',';
    m_text += '{';
    m_fields = 0;
  }
  void EndObject() { m_text += '}'; }
  // An object written before, as an item.
  void Item(const std::string& object) {
    if (m_items++) m_text += ',';
    m_text += object;
  }

  void Field(const char* key, std::string_view text) {
    Key(key);
    Quote(text);
  }
  void Field(const char* key, const char* text) { Field(key, std::string_view(text)); }
  void Field(const char* key, bool value) {
    Key(key);
    m_text += value ? "true" : "false";
  }
  void Field(const char* key, uint64_t value) {
    Key(key);
    Number(value);
  }
  void Field(const char* key, int value) {
    Key(key);
    Number(value);
  }
  void Field(const char* key, const RECT& r) {
    Key(key);
    m_text += '[';
    Number(r.left);
    m_text += ',';
    Number(r.top);
    m_text += ',';
    Number(r.right);
    m_text += ',';
    Number(r.bottom);
    m_text += ']';
  }
  void Field(const char* key, const std::vector<std::string>& texts) {
    Key(key);
    m_text += '[';
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i) m_text += ',';
      Quote(texts[i]);
    }
    m_text += ']';
  }

 private:
  void Key(const char* key) {
    if (m_fields++) m_text += ',';
    m_text += '"';
    m_text += key;
    m_text += "\":";
  }
  template <typename T>
  void Number(T value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    m_text.append(digits, end);
  }
  // UTF-8 as it stands; quotes, backslashes and control characters escaped.
  void Quote(std::string_view text) {
    static constexpr struct {
      char c;
      const char* escaped;
    } kEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
                    {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};
    static constexpr char kHex[] = "0123456789abcdef";
    m_text += '"';
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c >= 0x20 && ch != '"' && ch != '\\') {
        m_text += ch;
        continue;
      }
      const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                   [ch](const auto& x) { return x.c == ch; });
      if (e != std::end(kEscapes)) {
        m_text += e->escaped;
      } else {
        m_text += "\\u00";
        m_text += kHex[c >> 4];
        m_text += kHex[c & 15];
      }
    }
    m_text += '"';
  }

  std::string m_text;
  int m_items = 0;
  int m_fields = 0;
};

uint64_t HandleNumber(HWND h) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)); }

// The X window a top-level widget has now. The toolkit makes the window anew where it needs
// another kind (a balloon that turns translucent), and the widget's first number stays behind.
uint64_t XWindowOf(const QWidget* w) {
  const QWindow* h = w->windowHandle();
  return static_cast<uint64_t>(h && h->handle() ? h->winId() : w->internalWinId());
}

void AddWindow(HWND h, HWND focus, CJsonText& out) {
  detail::WndImpl* impl = detail::LookupImpl(h);
  if (!impl) return;
  out.BeginObject();
  out.Field("handle", HandleNumber(h));
  out.Field("class", std::string_view(impl->className));
  CWnd* wnd = CWnd::FromHandlePermanent(h);
  CRuntimeClass* type = wnd ? wnd->GetRuntimeClass() : nullptr;
  out.Field("type", type && type->m_lpszClassName ? type->m_lpszClassName : "");
  out.Field("id", static_cast<uint64_t>(impl->id));
  // What a password edit holds is never shown, here as on the screen.
  const bool secret = EqualNoCase(impl->className, WC_EDIT) &&
                      ((impl->style & ES_PASSWORD) || ::SendMessage(h, EM_GETPASSWORDCHAR, 0, 0));
  if (!secret) {
    const int n = GetWindowTextLength(h);
    std::string text(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) text.resize(static_cast<size_t>(GetWindowText(h, text.data(), n + 1)));
    out.Field("text", std::string_view(text));
  }
  RECT r{0, 0, 0, 0};
  GetWindowRect(h, &r);
  out.Field("rect", r);
  RECT c{0, 0, 0, 0};
  GetClientRect(h, &c);
  POINT tl{c.left, c.top}, br{c.right, c.bottom};
  ClientToScreen(h, &tl);
  ClientToScreen(h, &br);
  out.Field("client", RECT{tl.x, tl.y, br.x, br.y});
  out.Field("visible", IsWindowVisible(h) != FALSE);
  out.Field("enabled", IsWindowEnabled(h) != FALSE);
  // Whether input reaches it: its toolkit widget and every one above it take input.
  out.Field("inputEnabled", impl->widget && impl->widget->isEnabled());
  out.Field("focused", h == focus);
  out.Field("parent", HandleNumber(impl->parent));
  out.Field("owner", HandleNumber(impl->owner));
  // A window shown without taking the activation (a notice that closes by itself).
  out.Field("noActivate", (impl->exStyle & WS_EX_NOACTIVATE) != 0);
  out.Field("xid", !(impl->style & WS_CHILD) && impl->widget ? XWindowOf(impl->widget) : 0);
  out.EndObject();
  for (HWND child : impl->children) AddWindow(child, focus, out);
}

// Windows of the toolkit's own that are no window of ours (a message box and its buttons):
// numbered by their address with the top bit set, which no window handle has.
uint64_t WidgetNumber(const QWidget* w) {
  return w ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(w)) | (uint64_t{1} << 63) : 0;
}

RECT RectOf(const QRect& r) {
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// What a toolkit window shows as its text: a window its title, a button, a label or an edit its
// text; *pSecret for a password edit, whose text is never reported.
QString WidgetText(const QWidget* w, bool top, bool* pSecret) {
  *pSecret = false;
  if (top) return w->windowTitle();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().remove(QLatin1Char('&'));
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    *pSecret = e->echoMode() != QLineEdit::Normal;
    return e->text();
  }
  return QString();
}

// The controls of a toolkit window that carry a text a person reads.
std::vector<const QWidget*> NamedChildren(const QWidget* top) {
  std::vector<const QWidget*> named;
  for (const QWidget* child : top->findChildren<QWidget*>()) {
    const bool reads = qobject_cast<const QAbstractButton*>(child) ||
                       qobject_cast<const QLabel*>(child) || qobject_cast<const QLineEdit*>(child);
    if (reads && child->isVisible() && !dynamic_cast<const detail::CWndWidget*>(child))
      named.push_back(child);
  }
  return named;
}

void AddWidget(const QWidget* w, const QWidget* top, CJsonText& out) {
  out.BeginObject();
  out.Field("handle", WidgetNumber(w));
  out.Field("class", w->metaObject()->className());
  out.Field("type", "");
  out.Field("id", 0);
  bool secret = false;
  const QString text = WidgetText(w, w == top, &secret);
  if (!secret) out.Field("text", std::string_view(text.toStdString()));
  const QRect screen(w->mapToGlobal(QPoint(0, 0)), w->size());
  out.Field("rect", w == top ? RectOf(w->frameGeometry()) : RectOf(screen));
  out.Field("client", RectOf(screen));
  out.Field("visible", w->isVisible());
  out.Field("enabled", w->isEnabled());
  out.Field("inputEnabled", w->isEnabled());
  out.Field("focused", QApplication::focusWidget() == w);
  out.Field("parent", w == top ? 0 : WidgetNumber(top));
  out.Field("owner", 0);
  out.Field("xid", w == top ? XWindowOf(w) : 0);
  out.EndObject();
}

// ---- Windows that came and went ----

// The toolkit's own windows shown since the last answer, with the texts they showed then: a
// balloon that comes and goes between two looks is seen all the same. UI thread only.
std::vector<std::string>& ShownSinceLastAnswer() {
  static std::vector<std::string> shown;
  return shown;
}
// Without looks only the latest are kept.
constexpr size_t kShownKept = 64;

void RecordShown(const QWidget* w) {
  std::vector<std::string>& shown = ShownSinceLastAnswer();
  if (shown.size() >= kShownKept) shown.erase(shown.begin());
  std::vector<std::string> texts;
  bool secret = false;
  texts.push_back(WidgetText(w, true, &secret).toStdString());
  for (const QWidget* child : NamedChildren(w)) {
    const QString text = WidgetText(child, false, &secret);
    if (!secret) texts.push_back(text.toStdString());
  }
  CJsonText v;
  v.BeginObject();
  v.Field("shown", true);
  v.Field("class", w->metaObject()->className());
  v.Field("texts", texts);
  v.EndObject();
  shown.push_back(std::move(v.Text()));
}

class ShowWatcher : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      const auto* w = static_cast<const QWidget*>(o);
      if (w->isWindow() && !dynamic_cast<const detail::CWndWidget*>(w)) RecordShown(w);
    }
    return false;
  }
};

// ---- The answering thread ----

struct InspectState {
  std::mutex mutex;
  std::condition_variable cv;
  bool stopping = false;
  int listener = -1;
  int wake[2] = {-1, -1};
  std::string path;
  std::thread thread;
  pid_t owner = 0;
};

// Never destroyed: the thread may still be asking the UI thread while statics go.
InspectState& State() {
  static auto* state = new InspectState;
  return *state;
}

bool PeerIsUs(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool ReadRequest(int fd, std::string* line) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kRequestMs);
  while (line->size() < 64) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, MsLeft(deadline)) <= 0) return false;
    char c = 0;
    const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    *line += c;
  }
  return false;
}

void WriteAllText(int fd, const std::string& text) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kReplyMs);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n =
        ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd p{fd, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && ::poll(&p, 1, MsLeft(deadline)) > 0) continue;
    return;
  }
}

// The list as the UI thread reads it; empty when the UI thread did not answer in time.
std::string AskUi(InspectState& s) {
  struct Pending {
    bool done = false;
    std::string json;
  };
  auto pending = std::make_shared<Pending>();
  const bool queued = detail::RunLaterOnUi([pending, &s] {
    std::string json = InspectWindowsJson();
    std::lock_guard<std::mutex> lock(s.mutex);
    pending->json = std::move(json);
    pending->done = true;
    s.cv.notify_all();
  });
  if (!queued) return std::string();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.cv.wait_for(lock, std::chrono::milliseconds(kUiWaitMs),
                [&] { return pending->done || s.stopping; });
  return pending->done ? std::move(pending->json) : std::string();
}

void Serve(InspectState& s) {
  for (;;) {
    pollfd p[2] = {{s.listener, POLLIN, 0}, {s.wake[0], POLLIN, 0}};
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (p[1].revents & POLLIN)) return;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (s.stopping) return;
    }
    const int fd = ::accept4(s.listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::string request;
    if (PeerIsUs(fd) && ReadRequest(fd, &request) && request == kRequest) {
      const std::string json = AskUi(s);
      if (!json.empty()) {
        WriteAllText(fd, json);
        WriteAllText(fd, "\n");
      }
    }
    ::close(fd);
  }
}

int Listen(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  // The name carries our process id: a file left there belongs to a dead process of ours.
  ::unlink(path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Stops the thread at exit so the socket file goes with the process.
struct InspectShutdown {
  ~InspectShutdown() {
    InspectState& s = State();
    if (!s.thread.joinable() || s.owner != ::getpid()) return;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      s.stopping = true;
      s.cv.notify_all();
    }
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(s.wake[1], &c, 1);
    s.thread.join();
    ::unlink(s.path.c_str());
    ::close(s.listener);
    ::close(s.wake[0]);
    ::close(s.wake[1]);
  }
};
InspectShutdown g_inspectShutdown;

}  // namespace

std::string InspectSocketPath(int pid) {
  const std::string folder = RuntimeFolder();
  return folder.empty() ? std::string() : folder + "/inspect-" + std::to_string(pid) + ".sock";
}

std::string InspectWindowsJson() {
  // The text of the last answer keeps its room: an answer grows past what the allocator keeps
  // at hand, and growing it anew on every look maps and faults in fresh pages each time.
  static CJsonText out;
  out.Text().clear();
  out.BeginList();
  const HWND focus = ::GetFocus();
  if (qApp) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* ww = dynamic_cast<detail::CWndWidget*>(w);
      if (ww && ww->m_impl && ww->m_impl->hwnd && !(ww->m_impl->style & WS_CHILD)) {
        AddWindow(ww->m_impl->hwnd, focus, out);
      } else if (!ww && w->isVisible()) {
        AddWidget(w, w, out);
        for (const QWidget* child : NamedChildren(w)) AddWidget(child, w, out);
      }
    }
  }
  for (const std::string& shown : ShownSinceLastAnswer()) out.Item(shown);
  ShownSinceLastAnswer().clear();
  out.EndList();
  return out.Text();
}

void StartInspect() {
  const char* on = std::getenv("QO_INSPECT");
  if (!on || std::strcmp(on, "1") != 0) return;
  InspectState& s = State();
  if (s.thread.joinable()) return;
  static bool watching = false;
  if (qApp && !watching) {
    qApp->installEventFilter(new ShowWatcher);
    watching = true;
  }
  s.path = InspectSocketPath(static_cast<int>(::getpid()));
  s.listener = Listen(s.path);
  if (s.listener < 0) return;
  if (::pipe2(s.wake, O_CLOEXEC) != 0) {
    ::close(s.listener);
    ::unlink(s.path.c_str());
    s.listener = -1;
    return;
  }
  s.owner = ::getpid();
  s.thread = std::thread([&s] { Serve(s); });
}

}  // namespace win

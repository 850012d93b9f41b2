/*
 * Plays the rows of a desktop test table: each row is a list of CStep values that a CPlayer
 * carries out on a real X desktop against a running client. The free functions here build targets,
 * spots and steps as plain data, and nothing touches the screen until CPlayer::Do switches on a
 * step's kind. Steps that look for something go through WaitFor, which polls the toolkit's window
 * list together with the X server's view until a test holds, the client ends or the limit passes.
 * CRunner owns the desktop and one client at a time, and Play chooses for a row between a fresh
 * client and the shared, logged-in one. Pictures and marked places live in the player of one row,
 * so a step can refer only to names that an earlier step of the same row stored. After a row the
 * runner keeps the evidence of a failure and decides whether the client may serve the next row.
 */
#include "desktop/Scenario.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <thread>

#include "support/TestTime.h"

namespace fs = std::filesystem;

namespace {

// A sight that should come soon after what the person did; every limit is scaled. Generous: a
// passing row never waits it out, and a busy machine's sanitizer build takes seconds for a page.
constexpr int kWaitMs = 10000;
// The program's start, up to its login dialog, and a login.
constexpr int kStartMs = 60000;
constexpr int kLoginMs = 60000;
// The program's end after its frame closed.
constexpr int kExitMs = 60000;
// The pause between two looks. Unlike the limits it is not scaled, so a slow build gets more looks
// and not longer gaps between them.
constexpr int kPollMs = 100;
// How long a sight is looked for after the pointer moved before it is moved again.
constexpr int kLookAfterPointingMs = 300;
// How long a click's sight is looked for before the click is made again.
constexpr int kLookAfterClickMs = 3000;
// Escapes a row's leftovers get before the client is started anew.
constexpr int kTidyEscapes = 3;

// Compared with both the window class and the type in FindWindow, but with the type alone in
// CRunner::AtRest.
constexpr char kMainFrameType[] = "CMainFrame";
constexpr char kLoginTitle[] = "登入";
constexpr int kLoginUserEdit = 6510;
constexpr int kLoginPasswordEdit = 6511;
// Looked for as a part of the frame's title, so the rest of the title may change freely.
constexpr char kLoggedInTitle[] = "[demo]";
// Windows that are shown without being something a person has open.
constexpr const char* kIncidentalClasses[] = {"tooltips_class32", "QTipLabel"};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// What the screen and the program show at one moment.
struct CSeen {
  // Top-level windows and controls in one flat list: a parent of 0 marks a top-level window, and
  // Find follows the parent handles to learn which window a control is in.
  std::vector<CInspectWindow> windows;
  std::map<unsigned long, CXWindow> x;  // the top-level windows' X side, by X window
  std::vector<CInspectWindow> trayIcons;  // the program's icons in the tray, as the X server has them
  std::vector<CShownWindow> shown;  // the toolkit's windows that showed since the look before
};

// A window that showed between two looks is the target (its class, title, or a text it read).
bool IsTarget(const CShownWindow& w, const CTarget& t) {
  // A record of a shown window carries no control id or control class, so a target that asks for
  // either cannot be judged here and does not match. A target with just a control text is still
  // compared with the texts the window read.
  if (t.trayIcon || t.id >= 0 || !t.controlClass.empty()) return false;
  // The first text read stands for the title. A window that read no text has an empty title and
  // cannot match a target that names one.
  const std::string title = w.texts.empty() ? std::string() : w.texts.front();
  if (!t.windowClass.empty() && w.windowClass != t.windowClass) return false;
  if (!t.title.empty() && title != t.title) return false;
  if (!t.titlePart.empty() && title.find(t.titlePart) == std::string::npos) return false;
  return t.text.empty() || std::find(w.texts.begin(), w.texts.end(), t.text) != w.texts.end();
}

// The step's point in an area (a negative coordinate counts from the far edge).
void PointOf(const CStep& step, const CArea& r, int* x, int* y) {
  *x = step.x < 0 ? r.right + step.x : r.left + step.x;
  *y = step.y < 0 ? r.bottom + step.y : r.top + step.y;
}

// Carries out the steps of one row and remembers what they stored. It keeps references to the
// desktop and the client, so both must outlive it; the runner makes a new player for each row and
// each login, which is why names do not carry over from row to row.
class CPlayer {
 public:
  CPlayer(CDesktop& desktop, CClientRun& client) : m_desktop(desktop), m_client(client) {}

  // Returns true when the step succeeded; otherwise why holds the sentence that goes into the
  // row's failure. A failed step ends the row.
  bool Do(const CStep& step, std::string* why);

  // Pictures by name, both those a row asks for and those the checks take while they poll. The
  // polling checks write to the same name each time, so what remains is the last picture judged,
  // and a failing row saves them all as PNG files.
  std::map<std::string, CPicture> m_pictures;
  std::map<std::string, CArea> m_places;  // MarkPlace's client areas
  // The last look that answered, for a failure's record; its text is only built then.
  CSeen m_lastSeen;
  std::string ViewText() const;
  // Tested at each look of WaitFor, so they are watched for just as long as some step is polling.
  std::vector<CTarget> m_neverShown;  // the row's sights that must not come

 private:
  // Adds to the x map and the tray icon list without clearing them, so it must be given an empty
  // CSeen.
  bool Look(CSeen* seen, std::string* why);
  bool WaitFor(int limitMs, const std::function<bool(const CSeen&, std::string*)>& test,
               std::string* why);
  // The pointers that FindWindow and Find return point into the CSeen they were given and are good
  // only as long as it lives unchanged.
  const CInspectWindow* FindWindow(const CSeen& seen, const CTarget& t) const;
  const CInspectWindow* Find(const CSeen& seen, const CTarget& t, std::string* why) const;
  bool AreaOf(const CSeen& seen, const CSpot& spot, CArea* area, std::string* why) const;
  std::string TitleOf(const CSeen& seen, const CInspectWindow& w) const;

  CDesktop& m_desktop;
  CClientRun& m_client;
};

// Takes one look: the toolkit's windows come from the client, their title and mapped state from
// the X server. It fails only when the client does not answer the inspection; the X side and the
// tray icons then stay empty.
bool CPlayer::Look(CSeen* seen, std::string* why) {
  if (!m_client.Inspect(&seen->windows, why, &seen->shown)) return false;
  for (const CInspectWindow& w : seen->windows)
    if (w.parent == 0 && w.xid) seen->x[w.xid] = m_desktop.WindowInfo(w.xid);
  // The icons sit in a tray outside the program's own window list, so they are asked for by
  // process id and dressed up as windows. Click and PointAt can then treat an icon like any other
  // target.
  for (const CArea& area : m_desktop.TrayIcons(m_client.Client().Pid())) {
    CInspectWindow icon;
    icon.windowClass = "tray icon";
    // With equal outer and client areas, a title bar double click on an icon is refused, since
    // there is no strip above the client area.
    icon.rect = icon.client = area;
    icon.visible = icon.enabled = icon.inputEnabled = true;
    seen->trayIcons.push_back(icon);
  }
  return true;
}

// Writes the last answered look as text, one window a line, for windows.txt of a failed row. A
// control whose text is withheld is written as (secret), so its content does not reach the record.
std::string CPlayer::ViewText() const {
  const CSeen& seen = m_lastSeen;
  std::ostringstream view;
  for (const CInspectWindow& w : seen.windows) {
    view << w.handle << " parent " << w.parent << " owner " << w.owner << " " << w.windowClass
         << " " << w.type << " id " << w.id << " " << (w.hasText ? Quote(w.text) : "(secret)")
         << " " << w.rect.Text() << (w.visible ? " visible" : " hidden")
         << (w.enabled ? "" : " disabled") << (w.inputEnabled ? "" : " no-input")
         << (w.focused ? " focused" : "") << (w.xid ? " xid " + std::to_string(w.xid) : "");
    if (auto x = seen.x.find(w.xid); w.parent == 0 && x != seen.x.end())
      view << " (" << x->second.state << ")";
    view << "\n";
  }
  for (const CInspectWindow& icon : seen.trayIcons)
    view << "tray icon " << icon.rect.Text() << "\n";
  for (const CShownWindow& w : seen.shown) {
    view << "shown since the look before: " << w.windowClass;
    for (const std::string& text : w.texts) view << " " << Quote(text);
    view << "\n";
  }
  return view.str();
}

// Polls until the test accepts a look. Each round goes in a fixed order: look, forbidden sights,
// test, client still running, deadline. When it gives up at the deadline, why holds the reason the
// latest look or test wrote, which is why each test describes what it saw before it returns false.
bool CPlayer::WaitFor(int limitMs, const std::function<bool(const CSeen&, std::string*)>& test,
                      std::string* why) {
  // A limit of 0 means the default of 10 seconds. Limits are given unscaled and scaled here, so
  // callers must not scale them beforehand.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(QoScaledMs(limitMs ? limitMs : kWaitMs));
  for (;;) {
    CSeen fresh;
    const bool looked = Look(&fresh, why);
    // A look that failed does not replace the last good one, so the failure record still shows the
    // windows as they were before the client stopped answering.
    if (looked) m_lastSeen = std::move(fresh);
    const CSeen& seen = looked ? m_lastSeen : fresh;
    // Checked before the step's own test: a forbidden window fails the row even when the awaited
    // sight is there in the same look.
    for (const CTarget& t : m_neverShown) {
      std::string ignored;
      bool came = looked && (t.IsControl() ? Find(seen, t, &ignored) : FindWindow(seen, t));
      // Catches a window that opened and closed again between two looks, which the list of present
      // windows would miss.
      for (const CShownWindow& w : seen.shown) came = came || IsTarget(w, t);
      if (came) {
        *why = t.Describe() + " showed, which should not come";
        // Taken at once, since the window may be gone by the time the row's failure is recorded.
        m_pictures["not to come"] = m_desktop.Picture();
        return false;
      }
    }
    if (looked && test(seen, why)) return true;
    // Tested after the look, so a sight that was reached still counts. An ended client stops the
    // wait early instead of using up the limit, and its exit status with any sanitizer report
    // replaces the test's reason. Steps that expect the program to end therefore cannot use
    // WaitFor.
    if (!m_client.ClientRunning()) {
      *why = "the client ended (" + m_client.Client().StatusText() + ")";
      const std::string report = m_client.SanitizerReport();
      if (!report.empty()) *why += "\n" + report;
      return false;
    }
    // The deadline comes after the test, so even a very short limit gives one full look.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

// Prefers the title the X server holds, which is what a person reads on the frame. Windows without
// an entry in the X map, controls among them, fall back to the toolkit's text.
std::string CPlayer::TitleOf(const CSeen& seen, const CInspectWindow& w) const {
  auto it = seen.x.find(w.xid);
  return it != seen.x.end() ? it->second.title : w.text;
}

const CInspectWindow* CPlayer::FindWindow(const CSeen& seen, const CTarget& t) const {
  // Tray icons are picked by position alone, counted from 0; title and class play no part.
  if (t.trayIcon)
    return t.index >= 0 && static_cast<size_t>(t.index) < seen.trayIcons.size()
               ? &seen.trayIcons[static_cast<size_t>(t.index)]
               : nullptr;
  // A window target's index counts the windows that match (a submenu is the second menu).
  int n = 0;
  for (const CInspectWindow& w : seen.windows) {
    if (w.parent != 0 || !w.visible) continue;
    // The toolkit may call a window visible while the X server does not have it mapped; such a
    // window is not on the screen and is passed over. A window with no X entry is taken at the
    // toolkit's word.
    auto x = seen.x.find(w.xid);
    if (x != seen.x.end() && !x->second.mapped) continue;
    const std::string title = TitleOf(seen, w);
    if (!t.title.empty() && title != t.title) continue;
    if (!t.titlePart.empty() && title.find(t.titlePart) == std::string::npos) continue;
    // A class name may be either the window class or the type, so a row can name a window by
    // whichever tells it apart.
    if (!t.windowClass.empty() && w.windowClass != t.windowClass && w.type != t.windowClass)
      continue;
    // For a window target, index 1 skips the first match (0 is not 1) and takes the second. For a
    // control target the count is not touched: the first matching window is taken and the index is
    // left for Find to count controls with.
    if (!t.IsControl() && n++ != t.index) continue;
    return &w;
  }
  return nullptr;
}

// Finds the window first and then, for a control target, the control inside it. The two failure
// texts differ, so a record tells a missing window from a missing control.
const CInspectWindow* CPlayer::Find(const CSeen& seen, const CTarget& t, std::string* why) const {
  const CInspectWindow* top = FindWindow(seen, t);
  if (!top) {
    *why = "no window " + t.Describe() + " is shown";
    return nullptr;
  }
  if (!t.IsControl()) return top;
  // The window list is flat, so ancestry is rebuilt from the parent handles of this one look.
  std::map<uint64_t, uint64_t> parentOf;
  for (const CInspectWindow& w : seen.windows) parentOf[w.handle] = w.parent;
  // Walks up from the parent, so a window does not count as inside itself. A handle that is not in
  // the list reads as 0 from the map, which ends the walk.
  auto inside = [&](uint64_t h) {
    for (uint64_t p = parentOf[h]; p; p = parentOf[p])
      if (p == top->handle) return true;
    return false;
  };
  int n = 0;
  for (const CInspectWindow& w : seen.windows) {
    // Hidden controls are passed over before the count, so an index refers to the visible matches
    // only.
    if (!w.visible || !inside(w.handle)) continue;
    if (t.id >= 0 && w.id != t.id) continue;
    // A control whose text is withheld cannot be found by its text; it has to be named by id or
    // class.
    if (!t.text.empty() && (!w.hasText || w.text != t.text)) continue;
    if (!t.controlClass.empty() && w.windowClass != t.controlClass && w.type != t.controlClass)
      continue;
    // The id, text and class given must all fit, and the index counts those that do, from 0.
    // MainFrame().Id(6800).Nth(1) passes over the first control with id 6800 and returns the
    // second.
    if (n++ == t.index) return &w;
  }
  *why = "no control " + t.Describe() + " is shown";
  return nullptr;
}

// Turns a spot into screen coordinates as of this look. Calling it anew for each look lets a check
// follow a window that moves or grows while the step waits.
bool CPlayer::AreaOf(const CSeen& seen, const CSpot& spot, CArea* area, std::string* why) const {
  if (spot.screen) {
    *area = CArea{0, 0, CDesktop::kWidth, CDesktop::kHeight};
    return true;
  }
  const CInspectWindow* w = Find(seen, spot.target, why);
  if (!w) return false;
  // Without a part the whole outer rectangle counts, frame included, while a part is measured
  // inside the client area.
  if (!spot.part) {
    *area = w->rect;
    return true;
  }
  const CArea& c = w->client;
  // A negative value counts back from the far edge. For a client area from 100,50 to 400,250 the
  // part 0, 20, -17, -1 becomes 100,70 to 383,249. A 0 means the near edge even for right and
  // bottom, so it cannot stand for the far edge.
  auto edge = [](int origin, int far, int v) { return v < 0 ? far + v : origin + v; };
  *area =
      CArea{edge(c.left, c.right, spot.within.left), edge(c.top, c.bottom, spot.within.top),
            edge(c.left, c.right, spot.within.right), edge(c.top, c.bottom, spot.within.bottom)};
  return true;
}

// Carries out one step of any kind. Acting steps first wait for their target and then act on it
// once; expecting steps wait until the sight is there. The order of a row's steps is thus kept by
// what is seen and not by fixed pauses.
bool CPlayer::Do(const CStep& step, std::string* why) {
  using K = CStep::Kind;
  const CInspectWindow* found = nullptr;
  // A copy of the look in which findIt found the target, so the areas used after the wait belong
  // to the same moment as the match.
  CSeen last;
  auto findIt = [&](const CSeen& seen, std::string* w) {
    found = Find(seen, step.target, w);
    if (found) last = seen;
    return found != nullptr;
  };
  // The shape the step's text draws in its font; false (and why) when it draws nothing.
  auto textShape = [&](CInkShape* shape) {
    *shape = ShapeOfText(step.drawn);
    // A font that lacks the characters could yield an empty shape, and an empty shape would
    // compare as equal to a blank spot. It is refused before any waiting begins.
    if (shape->Count() > 0) return true;
    *why = "the font " + Quote(step.drawn.face) + " draws nothing for " + Quote(step.drawn.text);
    return false;
  };
  // The ink of the step's colour in its spot now, the picture kept under the name.
  auto inkShown = [&](const CSeen& seen, const std::string& picture, CArea* area,
                      CInkShape* shown, std::string* w) {
    if (!AreaOf(seen, step.spot, area, w)) return false;
    // A reference into the map, so each poll overwrites the picture of the poll before. A failing
    // row then saves the picture on which the last comparison was made.
    CPicture& now = m_pictures[picture];
    m_desktop.Picture(&now);
    *shown = ShapeInPicture(now, *area, step.colour);
    return true;
  };
  switch (step.kind) {
    case K::WaitWindow:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            if (!findIt(seen, w)) return false;
            // A message box is there for a person once it is active: keys pressed before the
            // window manager gave it the focus go to the window behind it.
            if (step.target.IsControl() || found->windowClass != kMessageBoxClass) return true;
            const unsigned long xFocus = m_desktop.FocusedWindow();
            // The comparison is made within the wait, so a message box that is shown but not yet
            // active is simply looked at again at the next poll.
            if (xFocus == found->xid) return true;
            *w = step.target.Describe() + " is shown but the X server's focus is on window " +
                 std::to_string(xFocus);
            return false;
          },
          why);
    case K::Click:
    case K::ClickAt:
    case K::PointAt:
    case K::Drag: {
      if (!WaitFor(step.waitMs, findIt, why)) return false;
      // Re-found in `last`: the pointer belongs to that look.
      found = Find(last, step.target, why);
      // Click aims at the middle of a control's outer rectangle, or of a window's client area,
      // which keeps it off the title bar. The other pointer steps measure from the client area.
      const CArea& r = step.kind == K::Click
                           ? (step.target.IsControl() ? found->rect : found->client)
                           : found->client;
      int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      // ClickAt, PointAt and Drag replace the middle with the step's own point. With x -40 and y
      // 10 that is 40 pixels in from the right edge and 10 below the top.
      if (step.kind != K::Click) PointOf(step, r, &x, &y);
      if (step.kind == K::PointAt) {
        m_desktop.MoveTo(x, y);
      } else if (step.kind == K::Drag) {
        // The end of a drag follows the same rule as its start: a negative value counts from the
        // right or bottom edge.
        const int toX = step.toX < 0 ? r.right + step.toX : r.left + step.toX;
        const int toY = step.toY < 0 ? r.bottom + step.toY : r.top + step.toY;
        // The step's text is used as a flag here: "alt" asks for the Alt key during the drag, as
        // ResizeByWindowManager sets it.
        m_desktop.Drag(x, y, toX, toY, step.button, step.text == "alt");
      } else {
        m_desktop.Click(x, y, step.button, step.count);
      }
      return true;
    }
    case K::TitleBarDoubleClick: {
      if (!WaitFor(step.waitMs, findIt, why)) return false;
      found = Find(last, step.target, why);
      // The strip between the outer top and the client top is taken to be the title bar. A window
      // without such a strip fails at once, because waiting would not give it one.
      if (found->client.top <= found->rect.top) {
        *why = step.target.Describe() + " has no title bar above its client area";
        return false;
      }
      // Aims at the middle of the strip: with an outer top of 100 and a client top of 124 the
      // click lands at y 112. The last two arguments are button 1 and a count of 2.
      m_desktop.Click((found->rect.left + found->rect.right) / 2,
                      (found->rect.top + found->client.top) / 2, 1, 2);
      return true;
    }
    // Looks for a pixel well inside a shape of the given colour and points at it or clicks it. The
    // action happens inside the wait's test, just before it returns true, so it is done once, on
    // the picture in which the shape was found.
    case K::AtInk:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            if (!AreaOf(seen, step.spot, &area, w)) return false;
            const CPicture now = m_desktop.Picture();
            std::vector<std::pair<int, int>> inside;
            // The search stays one pixel away from the picture's border, because the test below
            // reads all the neighbours of a pixel.
            for (int y = std::max(area.top, 1); y < std::min(area.bottom, now.Height() - 1); ++y)
              for (int x = std::max(area.left, 1); x < std::min(area.right, now.Width() - 1); ++x) {
                bool all = true;
                // d runs through the 3 by 3 block around the pixel: d 0 is the neighbour up and to
                // the left, d 4 the pixel itself, d 8 the one down and to the right. All nine must
                // match, so lines thinner than three pixels and the edges of shapes drop out.
                for (int d = 0; d < 9 && all; ++d) all = step.colour.Matches(now.At(x + d % 3 - 1, y + d / 3 - 1));
                if (all) inside.emplace_back(x, y);
              }
            if (inside.empty()) {
              *w = "no shape of " + step.colour.Text() + " in " + area.Text();
              return false;
            }
            // The pixels were gathered row by row, so the middle entry lies about halfway through
            // the shape: of 25 it is number 12, counted from 0. Being taken from the list, it is
            // surely inside, which the centre of a bent or hollow shape need not be.
            const auto [x, y] = inside[inside.size() / 2];
            // Pointing arrives from a pixel aside, as a hand does: a tip added on the first move
            // shows on the next.
            if (step.button == 0) {
              m_desktop.MoveTo(x - 1, y);
              m_desktop.MoveTo(x, y);
            } else {
              m_desktop.Click(x, y, step.button, 1);
            }
            return true;
          },
          why);
    // Points at a place again and again until another sight comes, for things such as tips that
    // need a pointer movement to show.
    case K::PointUntil: {
      const auto deadline =
          std::chrono::steady_clock::now() +
          std::chrono::milliseconds(QoScaledMs(step.waitMs ? step.waitMs : kWaitMs));
      for (int n = 0;; ++n) {
        // The point shifts by one pixel on each second try. Pointing at the same pixel twice would
        // be no movement, and the window might not react.
        if (!Do(PointAt(step.target, step.x + n % 2, step.y), why)) return false;
        // The sight is copied so that its limit can be cut to a short look. A limit set on the
        // sight itself therefore has no effect; the one on the outer step decides how long the
        // tries go on.
        CStep look = *step.sight;
        look.waitMs = kLookAfterPointingMs;
        if (Do(look, why)) return true;
        // Checked after a full try, so the pointing and the look happen at least once. why keeps
        // the reason of the last look.
        if (std::chrono::steady_clock::now() >= deadline) return false;
      }
    }
    // Like PointUntil, but with clicks. The click is repeated when the sight does not come within
    // its short look, so it suits only places where a second click does no harm, for instance not
    // a switch that would go back again.
    case K::ClickUntil: {
      const auto deadline =
          std::chrono::steady_clock::now() +
          std::chrono::milliseconds(QoScaledMs(step.waitMs ? step.waitMs : kWaitMs));
      for (;;) {
        if (!Do(ClickAt(step.target, step.x, step.y), why)) return false;
        CStep look = *step.sight;
        look.waitMs = kLookAfterClickMs;
        if (Do(look, why)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
      }
    }
    case K::Type:
      return m_desktop.Type(step.text, why);
    case K::TypePassword:
      // The reason from typing is replaced by a fixed sentence, so nothing about the typed
      // characters gets into the failure text.
      if (m_desktop.Type(m_client.Password(), why)) return true;
      *why = "the password could not be typed";
      return false;
    case K::TypeReportPassword:
      if (m_desktop.Type(m_client.ReportPassword(), why)) return true;
      *why = "the report password could not be typed";
      return false;
    case K::Press:
      return m_desktop.Press(step.text, why);
    case K::Picture:
      // Taken at once, without waiting: the step before it must have seen the state that the
      // picture is to hold. A name used again replaces the older picture.
      m_pictures[step.text] = m_desktop.Picture();
      if (!m_pictures[step.text].Empty()) return true;
      *why = "the X server gave no picture";
      return false;
    case K::CloseClient: {
      CTarget frame = MainFrame();
      std::string seenFocus;
      // The window manager closes the window that has the focus.
      if (!WaitFor(
              step.waitMs,
              [&](const CSeen& seen, std::string* w) {
                const CInspectWindow* f = Find(seen, frame, w);
                if (!f) return false;
                // alt+F4 goes to whichever window has the focus. Pressed while another window has
                // it, the key would close that one and leave the frame open.
                if (m_desktop.FocusedWindow() == f->xid) return true;
                *w = "the main frame does not have the X focus";
                return false;
              },
              why))
        return false;
      // Only asks for the end. The program may still put a question or take time to finish, which
      // later steps such as ExpectCleanExit deal with.
      return m_desktop.Press("alt+F4", why);
    }
    case K::ExpectTitle:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            const std::string title = TitleOf(seen, *f);
            if (title.find(step.text) != std::string::npos) return true;
            *w = "the title is " + Quote(title);
            return false;
          },
          why);
    case K::ExpectUsable:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            // Two conditions: the control's own enabled state, and that it takes input, which a
            // disabled window above it prevents, as under a modal dialog. The failure text tells
            // the two apart.
            if (f->enabled && f->inputEnabled) return true;
            *w = step.target.Describe() + (f->enabled ? " is enabled but takes no input (a window "
                                                        "above it is disabled)"
                                                      : " is disabled");
            return false;
          },
          why);
    // Two focuses have to agree: the X server's must be on the window and, for a control target,
    // the toolkit's on the control. The toolkit's alone would not do, since keys go where the X
    // server sends them.
    case K::ExpectFocused:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            CTarget topTarget = step.target;
            topTarget.id = -1;
            topTarget.text.clear();
            topTarget.controlClass.clear();
            const CInspectWindow* top = FindWindow(seen, topTarget);
            const unsigned long xFocus = m_desktop.FocusedWindow();
            if (!top || xFocus != top->xid) {
              *w = "the X server's focus is on window " + std::to_string(xFocus) + ", not on " +
                   topTarget.Describe();
              return false;
            }
            if (step.target.IsControl() && !f->focused) {
              *w = step.target.Describe() + " does not have the keyboard focus";
              // Names the control that does have the focus, which often shows at once which key or
              // click went astray.
              for (const CInspectWindow& other : seen.windows)
                if (other.focused)
                  *w += " (" + other.windowClass + " " + other.type + " id " +
                        std::to_string(other.id) + " has)";
              return false;
            }
            return true;
          },
          why);
    case K::ExpectText:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            // The whole text must be equal, not just a part of it as with ExpectTitle. A control
            // that withholds its text cannot pass.
            if (f->hasText && f->text == step.text) return true;
            *w = step.target.Describe() + " shows " + (f->hasText ? Quote(f->text) : "a secret");
            return false;
          },
          why);
    // Passes on the first look without the target, so it also passes for a window that has not
    // opened yet; a row waits for the window before it expects it gone. The client has to be
    // running, because an ended one fails the wait.
    case K::ExpectGone:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            std::string ignored;
            const bool shown = step.target.IsControl() ? Find(seen, step.target, &ignored) != nullptr
                                                       : FindWindow(seen, step.target) != nullptr;
            if (!shown) return true;
            *w = step.target.Describe() + " is still shown";
            return false;
          },
          why);
    case K::ExpectChanges: {
      auto from = m_pictures.find(step.text);
      // A name that was not stored before is a mistake in the row and not a matter of time, so it
      // fails without waiting.
      if (from == m_pictures.end()) {
        *why = "no picture " + Quote(step.text) + " was taken";
        return false;
      }
      // Compared in place (the map keeps its entries where they are) unless the new picture
      // takes the reference's name.
      CPicture copy;
      // With equal names the picture taken in each poll would overwrite the one it is compared
      // with, and no change would be found.
      if (step.other == step.text) copy = from->second;
      const CPicture& before = step.other == step.text ? copy : from->second;
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            if (!AreaOf(seen, step.spot, &area, w)) return false;
            // The picture of the poll that passed stays under the new name, so a later step can
            // compare with it without a Picture step in between.
            CPicture& now = m_pictures[step.other];
            m_desktop.Picture(&now);
            // One differing pixel is enough. The area is where the spot lies now, and the same
            // area is read from the older picture.
            if (now.Differences(before, area) > 0) return true;
            *w = step.spot.Describe() + " " + area.Text() + " is as in " + Quote(step.text);
            return false;
          },
          why);
    }
    case K::ExpectSame: {
      auto a = m_pictures.find(step.text);
      auto b = m_pictures.find(step.other);
      if (a == m_pictures.end() || b == m_pictures.end()) {
        *why = "the pictures " + Quote(step.text) + " and " + Quote(step.other) +
               " were not both taken";
        return false;
      }
      // Both pictures are already stored; the wait serves to find where the spot lies on the
      // screen.
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            if (!AreaOf(seen, step.spot, &area, w)) return false;
            const long n = a->second.Differences(b->second, area);
            if (n == 0) return true;
            *w = std::to_string(n) + " pixels of " + step.spot.Describe() + " " + area.Text() +
                 " differ";
            return false;
          },
          why);
    }
    case K::ExpectAsIn:
    case K::ExpectInkAsIn: {
      auto named = m_pictures.find(step.text);
      if (named == m_pictures.end()) {
        *why = "no picture " + Quote(step.text) + " was taken";
        return false;
      }
      // Compared in place: the new picture has a name of its own.
      const CPicture& then = named->second;
      // The two kinds share the taking of the picture. ExpectAsIn compares every pixel of the
      // area, while ExpectInkAsIn compares only the shape drawn in the step's colour, so a changed
      // background does not matter to it.
      const bool ink = step.kind == K::ExpectInkAsIn;
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            if (!AreaOf(seen, step.spot, &area, w)) return false;
            CPicture& now = m_pictures[step.text + " again"];
            m_desktop.Picture(&now);
            if (!ink) {
              const long n = now.Differences(then, area);
              if (n == 0) return true;
              *w = std::to_string(n) + " pixels of " + step.spot.Describe() + " " + area.Text() +
                   " differ from picture " + Quote(step.text);
              return false;
            }
            const CInkShape was = ShapeInPicture(then, area, step.colour);
            const CInkShape is = ShapeInPicture(now, area, step.colour);
            const long n = ShapeDifference(is, was);
            // The older picture must hold some of the colour. Otherwise two spots without it would
            // count as alike and the check would pass on nothing.
            if (n == 0 && was.Count() > 0) return true;
            *w = step.spot.Describe() + " " + area.Text() + " shows " + step.colour.Text() +
                 " that differs from picture " + Quote(step.text) + " in " + std::to_string(n) +
                 " pixels; shown:\n" + is.Text() + "in the picture:\n" + was.Text();
            return false;
          },
          why);
    }
    case K::ExpectHolds:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            if (!AreaOf(seen, step.spot, &area, w)) return false;
            CPicture& now = m_pictures["holds " + step.colour.Text()];
            m_desktop.Picture(&now);
            const long n = now.Count(area, step.colour);
            // The number is a lower bound: 100 asks for 100 pixels or more. It suits text whose
            // words change but which must be there.
            if (n >= step.pixels) return true;
            *w = step.spot.Describe() + " " + area.Text() + " holds " + std::to_string(n) +
                 " pixels of " + step.colour.Text() + ", not " + std::to_string(step.pixels);
            return false;
          },
          why);
    // Passes at the first look that has none of the colour. Where the colour is to vanish after an
    // action, a step before it should have seen it there.
    case K::ExpectLacks:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            if (!AreaOf(seen, step.spot, &area, w)) return false;
            CPicture& now = m_pictures["lacks " + step.colour.Text()];
            m_desktop.Picture(&now);
            const long n = now.Count(area, step.colour);
            if (n == 0) return true;
            *w = step.spot.Describe() + " " + area.Text() + " holds " + std::to_string(n) +
                 " pixels of " + step.colour.Text() + ", not none";
            return false;
          },
          why);
    case K::ExpectDrawnText: {
      CInkShape want;
      // The wanted shape is drawn once, before the wait, and each poll compares the screen with
      // it.
      if (!textShape(&want)) return false;
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            CInkShape shown;
            if (!inkShown(seen, "drawn " + step.drawn.text, &area, &shown, w)) return false;
            const long n = ShapeDifference(shown, want);
            if (n == 0) return true;
            *w = step.spot.Describe() + " " + area.Text() + " shows " + step.colour.Text() +
                 " that differs from " + Quote(step.drawn.text) + " in " + std::to_string(n) +
                 " pixels; shown:\n" + shown.Text() + "drawn here:\n" + want.Text();
            return false;
          },
          why);
    }
    case K::ExpectOtherText: {
      CInkShape unwanted;
      if (!textShape(&unwanted)) return false;
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            CArea area;
            CInkShape shown;
            if (!inkShown(seen, "other than " + step.drawn.text, &area, &shown, w)) return false;
            // Ink must be there and must differ from the given words. A blank spot differs from
            // them too, but it may merely be not drawn yet, so it does not pass.
            if (shown.Count() > 0 && ShapeDifference(shown, unwanted) > 0) return true;
            *w = step.spot.Describe() + " " + area.Text() + " shows " +
                 (shown.Count() == 0 ? "no " + step.colour.Text()
                                     : Quote(step.drawn.text) + " drawn in " + step.colour.Text());
            return false;
          },
          why);
    }
    case K::ExpectClient:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            const CArea& c = f->client;
            // The spot's part is used here as the expected area in screen coordinates, all four
            // edges exact. Negative values have no special meaning, unlike in AreaOf.
            const CArea& a = step.spot.within;
            if (c.left == a.left && c.top == a.top && c.right == a.right && c.bottom == a.bottom)
              return true;
            *w = step.target.Describe() + "'s client area is " + c.Text();
            return false;
          },
          why);
    // Stores the target's client area as soon as it is found. It does not wait for a window to
    // stop moving, so a row marks it once the window is at rest.
    case K::MarkPlace:
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            m_places[step.text] = f->client;
            return true;
          },
          why);
    case K::ExpectPlace: {
      auto marked = m_places.find(step.text);
      if (marked == m_places.end()) {
        *why = "no place " + Quote(step.text) + " was marked";
        return false;
      }
      const CArea& m = marked->second;
      // Each edge has an offset of its own. From a mark of 100,100 to 500,400 the offsets 10, 20,
      // 10, 20 want 110,120 to 510,420, a plain move; 0, 0, 60, 0 want the right edge at 560, a
      // window 60 wider.
      const CArea want{m.left + step.x, m.top + step.y, m.right + step.toX, m.bottom + step.toY};
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            const CArea& c = f->client;
            if (c.left == want.left && c.top == want.top && c.right == want.right &&
                c.bottom == want.bottom)
              return true;
            *w = step.target.Describe() + "'s client area is " + c.Text() + ", not " + want.Text() +
                 " (marked at " + m.Text() + ")";
            return false;
          },
          why);
    }
    case K::ExpectResized: {
      auto marked = m_places.find(step.text);
      if (marked == m_places.end()) {
        *why = "no place " + Quote(step.text) + " was marked";
        return false;
      }
      const CArea m = marked->second;
      auto sign = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
      return WaitFor(
          step.waitMs,
          [&](const CSeen& seen, std::string* w) {
            const CInspectWindow* f = Find(seen, step.target, w);
            if (!f) return false;
            const CArea& c = f->client;
            const int dw = (c.right - c.left) - (m.right - m.left);
            const int dh = (c.bottom - c.top) - (m.bottom - m.top);
            // Only the direction counts. A mark 400 wide and now 450 gives a dw of 50, whose sign
            // fits an x of 1; an x of 0 asks for exactly the old width. The position is not
            // compared, so a window that also moved can pass.
            if (sign(dw) == sign(step.x) && sign(dh) == sign(step.y)) return true;
            *w = step.target.Describe() + "'s client area is " + c.Text() + " (marked at " +
                 m.Text() + ")";
            return false;
          },
          why);
    }
    // Waits on the process and not through WaitFor, which would report an ended client as a
    // failure.
    case K::ExpectCleanExit: {
      if (!m_client.Client().WaitExit(QoScaledMs(step.waitMs ? step.waitMs : kExitMs))) {
        *why = "the client is still running";
        return false;
      }
      const std::string status = m_client.Client().StatusText();
      const std::string report = m_client.SanitizerReport();
      // Only exit code 0 with an empty sanitizer report passes, so a program that reports an error
      // and still returns 0 fails the row.
      if (status == "exit code 0" && report.empty()) return true;
      *why = "the client ended with " + status + (report.empty() ? "" : "\n" + report);
      return false;
    }
    case K::Beside:
      // Runs the row's own function with the client. A step without one fails, and a function that
      // gives no reason gets a general one, so a failure is not left without words.
      if (step.beside && step.beside(m_client, why)) return true;
      if (why->empty()) *why = "it did not happen";
      return false;
    case K::StartAgain:
      return m_client.StartAgain(m_desktop.DisplayName(), why);
  }
  *why = "unknown step";
  return false;
}

// Turns a row or picture name into a file name: "serif tabs" becomes "serif_tabs". Names that
// differ only in replaced characters end up the same. The cast matters because isalnum is
// undefined for negative char values, which the bytes of the Chinese names can have.
std::string SafeName(const std::string& s) {
  std::string out;
  for (char c : s)
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out;
}

}  // namespace

// ---- Targets, spots, steps ----

std::string CTarget::Describe() const {
  std::string d;
  // The index counts from 0 and is printed only from 1 upwards, so "#1" in a failure text means
  // the second match.
  if (trayIcon) return "the program's tray icon" + (index > 0 ? " #" + std::to_string(index) : "");
  if (!title.empty()) d = "window " + Quote(title);
  if (!titlePart.empty()) d = "window with " + Quote(titlePart) + " in its title";
  if (!windowClass.empty()) d = (d.empty() ? "window " : d + " ") + "of class " + windowClass;
  if (id >= 0) d += ", control id " + std::to_string(id);
  if (!text.empty()) d += ", control " + Quote(text);
  if (!controlClass.empty()) d += ", control of class " + controlClass;
  if (index > 0) d += " #" + std::to_string(index);
  return d;
}

// Id, Text, Kind and Nth each return a changed copy. A target shared by many rows can thus be
// narrowed again and again, as in MainFrame().Id(6800).Nth(1), without being altered.
CTarget CTarget::Id(int controlId) const {
  CTarget t = *this;
  t.id = controlId;
  return t;
}
CTarget CTarget::Text(const std::string& controlText) const {
  CTarget t = *this;
  t.text = controlText;
  return t;
}
CTarget CTarget::Kind(const std::string& controlKind) const {
  CTarget t = *this;
  t.controlClass = controlKind;
  return t;
}
CTarget CTarget::Nth(int n) const {
  CTarget t = *this;
  t.index = n;
  return t;
}

CTarget Window(const std::string& title) {
  CTarget t;
  t.title = title;
  return t;
}
CTarget TrayIcon() {
  CTarget t;
  t.trayIcon = true;
  return t;
}
CTarget WindowWith(const std::string& titlePart) {
  CTarget t;
  t.titlePart = titlePart;
  return t;
}
CTarget WindowOfClass(const std::string& windowClass) {
  CTarget t;
  t.windowClass = windowClass;
  return t;
}
CTarget MainFrame() { return WindowOfClass(kMainFrameType); }

std::string CSpot::Describe() const {
  if (screen) return "the screen";
  return (part ? "part " + within.Text() + " of " : std::string()) + target.Describe();
}
// The whole target with its frame. The version with four numbers measures within the client area,
// so on a window with a title bar the two have different origins.
CSpot Spot(const CTarget& target) {
  CSpot s;
  s.target = target;
  return s;
}
CSpot Spot(const CTarget& target, int left, int top, int right, int bottom) {
  CSpot s;
  s.target = target;
  s.part = true;
  s.within = CArea{left, top, right, bottom};
  return s;
}
CSpot WholeScreen() {
  CSpot s;
  s.screen = true;
  return s;
}

CColour EnabledText() { return CColour{0x000000, 60}; }
CColour White() { return CColour{0xFFFFFF, 0}; }
CColour MenuText() { return CColour{0x15428B, 0}; }

// The wording used in steps.txt and in failure texts. It must not give away what a password step
// types, so those kinds get a fixed sentence.
std::string CStep::Describe() const {
  using K = Kind;
  switch (kind) {
    case K::WaitWindow:
      return "wait for " + target.Describe();
    case K::Click:
      return (count > 1 ? "double-click " : "click ") + target.Describe();
    case K::ClickAt:
      return std::string(count > 1 ? "double-click" : "click") + " (button " +
             std::to_string(button) + ") at " + std::to_string(x) + "," + std::to_string(y) +
             " of " + target.Describe();
    case K::PointAt:
      return "point at " + std::to_string(x) + "," + std::to_string(y) + " of " + target.Describe();
    case K::AtInk:
      return std::string(button == 0 ? "point" : "click (button " + std::to_string(button) + ")") +
             " inside the shape of " + colour.Text() + " in " + spot.Describe();
    case K::PointUntil:
      return "point at " + std::to_string(x) + "," + std::to_string(y) + " of " +
             target.Describe() + " until " + (sight ? sight->Describe() : "?");
    case K::ClickUntil:
      return "click at " + std::to_string(x) + "," + std::to_string(y) + " of " +
             target.Describe() + " until " + (sight ? sight->Describe() : "?");
    case K::Drag:
      return std::string(text == "alt" ? "alt+drag (button " + std::to_string(button) + ")"
                                       : "drag") +
             " from " + std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(toX) +
             "," + std::to_string(toY) + " of " + target.Describe();
    case K::TitleBarDoubleClick:
      return "double-click the title bar of " + target.Describe();
    case K::Type:
      return "type " + Quote(text);
    case K::TypePassword:
      return "type the password";
    case K::TypeReportPassword:
      return "type the report password";
    case K::Press:
      return "press " + text;
    case K::Picture:
      return "take picture " + Quote(text);
    case K::CloseClient:
      return "close the main frame (alt+F4)";
    case K::ExpectTitle:
      return "see " + Quote(text) + " in the title of " + target.Describe();
    case K::ExpectUsable:
      return "see " + target.Describe() + " enabled";
    case K::ExpectFocused:
      return "see the focus in " + target.Describe();
    case K::ExpectText:
      return "see " + Quote(text) + " in " + target.Describe();
    case K::ExpectGone:
      return "see " + target.Describe() + " gone";
    case K::ExpectChanges:
      return "see " + spot.Describe() + " change from picture " + Quote(text);
    case K::ExpectSame:
      return "see " + spot.Describe() + " alike in pictures " + Quote(text) + " and " +
             Quote(other);
    case K::ExpectAsIn:
      return "see " + spot.Describe() + " as in picture " + Quote(text);
    case K::ExpectInkAsIn:
      return "see " + colour.Text() + " in " + spot.Describe() + " shaped as in picture " +
             Quote(text);
    case K::ExpectHolds:
      return "see " + colour.Text() + " in " + spot.Describe();
    case K::ExpectLacks:
      return "see no " + colour.Text() + " in " + spot.Describe();
    case K::ExpectDrawnText:
      return "see " + Quote(drawn.text) + " drawn in " + colour.Text() + " in " + spot.Describe();
    case K::ExpectOtherText:
      return "see words other than " + Quote(drawn.text) + " drawn in " + colour.Text() + " in " +
             spot.Describe();
    case K::ExpectClient:
      return "see the client area of " + target.Describe() + " at " + spot.within.Text();
    case K::MarkPlace:
      return "mark the place of " + target.Describe() + " as " + Quote(text);
    case K::ExpectPlace:
      return "see " + target.Describe() + " at place " + Quote(text) + " with its edges moved by " +
             std::to_string(x) + "," + std::to_string(y) + " and " + std::to_string(toX) + "," +
             std::to_string(toY);
    case K::ExpectResized: {
      // Turns the sign into words in the manner of ExpectResized: 1 gives the first word, -1 the
      // second, and 0 gives "as", meaning unchanged.
      auto way = [](int d, const char* more, const char* less) {
        return std::string(d > 0 ? more : d < 0 ? less : "as");
      };
      return "see " + target.Describe() + " " + way(x, "wider", "narrower") + " and " +
             way(y, "higher", "lower") + " than at place " + Quote(text);
    }
    case K::ExpectCleanExit:
      return "see the client end cleanly";
    case K::Beside:
      return "beside the client: " + text;
    case K::StartAgain:
      return "start the program again";
  }
  return "?";
}

namespace {
// The base of the step makers below. Fields a maker does not set keep the defaults of CStep, so Do
// must read only the fields that the maker of that kind fills in.
CStep Make(CStep::Kind kind) {
  CStep s;
  s.kind = kind;
  return s;
}
}  // namespace

CStep WaitWindow(const CTarget& window) {
  CStep s = Make(CStep::Kind::WaitWindow);
  s.target = window;
  return s;
}
CStep Click(const CTarget& target) {
  CStep s = Make(CStep::Kind::Click);
  s.target = target;
  return s;
}
CStep DoubleClick(const CTarget& target) {
  CStep s = Click(target);
  s.count = 2;
  return s;
}
// The buttons are numbered as in X, where 3 is the right one, which the rows use to open context
// menus. Nothing is clicked here; the step is data until Do plays it.
CStep ClickAt(const CTarget& target, int x, int y, int button) {
  CStep s = Make(CStep::Kind::ClickAt);
  s.target = target;
  s.x = x;
  s.y = y;
  s.button = button;
  return s;
}
CStep DoubleClickAt(const CTarget& target, int x, int y) {
  CStep s = ClickAt(target, x, y);
  s.count = 2;
  return s;
}
CStep PointAt(const CTarget& target, int x, int y) {
  CStep s = ClickAt(target, x, y);
  s.kind = CStep::Kind::PointAt;
  return s;
}
// A button of 0 means that the pointer only moves there and does not click.
CStep AtInk(const CSpot& spot, const CColour& colour, int button) {
  CStep s = Make(CStep::Kind::AtInk);
  s.spot = spot;
  s.colour = colour;
  s.button = button;
  return s;
}
CStep PointUntil(const CTarget& target, int x, int y, const CStep& sight) {
  CStep s = PointAt(target, x, y);
  s.kind = CStep::Kind::PointUntil;
  // A step cannot hold another step by value, so the sight is kept behind a shared pointer. Copies
  // of the outer step share it, which is fine as it is const.
  s.sight = std::make_shared<const CStep>(sight);
  return s;
}
CStep ClickUntil(const CTarget& target, int x, int y, const CStep& sight) {
  CStep s = ClickAt(target, x, y);
  s.kind = CStep::Kind::ClickUntil;
  s.sight = std::make_shared<const CStep>(sight);
  return s;
}
CStep Drag(const CTarget& target, int x, int y, int toX, int toY) {
  CStep s = ClickAt(target, x, y);
  s.kind = CStep::Kind::Drag;
  s.toX = toX;
  s.toY = toY;
  return s;
}
// Resizes the way a window manager offers it, by dragging with Alt and the right button. The
// program has no part in starting it, so the row also depends on the window manager honouring this
// grip.
CStep ResizeByWindowManager(const CTarget& window, int x, int y, int toX, int toY) {
  CStep s = Drag(window, x, y, toX, toY);
  s.button = 3;
  s.text = "alt";
  return s;
}
CStep DoubleClickTitleBar(const CTarget& window) {
  CStep s = Make(CStep::Kind::TitleBarDoubleClick);
  s.target = window;
  return s;
}
CStep Type(const std::string& text) {
  CStep s = Make(CStep::Kind::Type);
  s.text = text;
  return s;
}
CStep TypePassword() { return Make(CStep::Kind::TypePassword); }
CStep TypeReportPassword() { return Make(CStep::Kind::TypeReportPassword); }
CStep Press(const std::string& key) {
  CStep s = Make(CStep::Kind::Press);
  s.text = key;
  return s;
}
CStep Picture(const std::string& name) {
  CStep s = Make(CStep::Kind::Picture);
  s.text = name;
  return s;
}
CStep CloseClient() { return Make(CStep::Kind::CloseClient); }
CStep ExpectTitle(const CTarget& window, const std::string& part) {
  CStep s = Make(CStep::Kind::ExpectTitle);
  s.target = window;
  s.text = part;
  return s;
}
CStep ExpectUsable(const CTarget& target) {
  CStep s = Make(CStep::Kind::ExpectUsable);
  s.target = target;
  return s;
}
CStep ExpectFocused(const CTarget& target) {
  CStep s = Make(CStep::Kind::ExpectFocused);
  s.target = target;
  return s;
}
CStep ExpectText(const CTarget& control, const std::string& text) {
  CStep s = Make(CStep::Kind::ExpectText);
  s.target = control;
  s.text = text;
  return s;
}
CStep ExpectGone(const CTarget& window) {
  CStep s = Make(CStep::Kind::ExpectGone);
  s.target = window;
  return s;
}
// from names a picture that exists already, into the name under which the new one is stored. The
// two may be equal, in which case the new picture replaces the old one.
CStep ExpectChanges(const CSpot& spot, const std::string& from, const std::string& into) {
  CStep s = Make(CStep::Kind::ExpectChanges);
  s.spot = spot;
  s.text = from;
  s.other = into;
  return s;
}
CStep ExpectSame(const CSpot& spot, const std::string& a, const std::string& b) {
  CStep s = Make(CStep::Kind::ExpectSame);
  s.spot = spot;
  s.text = a;
  s.other = b;
  return s;
}
CStep ExpectAsIn(const CSpot& spot, const std::string& name) {
  CStep s = Make(CStep::Kind::ExpectAsIn);
  s.spot = spot;
  s.text = name;
  return s;
}
CStep ExpectInkAsIn(const CSpot& spot, const CColour& colour, const std::string& name) {
  CStep s = Make(CStep::Kind::ExpectInkAsIn);
  s.spot = spot;
  s.colour = colour;
  s.text = name;
  return s;
}
CStep ExpectHolds(const CSpot& spot, const CColour& colour, long pixels) {
  CStep s = Make(CStep::Kind::ExpectHolds);
  s.spot = spot;
  s.colour = colour;
  s.pixels = pixels;
  return s;
}
CStep ExpectLacks(const CSpot& spot, const CColour& colour) {
  CStep s = Make(CStep::Kind::ExpectLacks);
  s.spot = spot;
  s.colour = colour;
  return s;
}
CStep ExpectDrawnText(const CSpot& spot, const CColour& colour, const CDrawnText& text) {
  CStep s = Make(CStep::Kind::ExpectDrawnText);
  s.spot = spot;
  s.colour = colour;
  s.drawn = text;
  return s;
}
CStep ExpectOtherText(const CSpot& spot, const CColour& colour, const CDrawnText& text) {
  CStep s = ExpectDrawnText(spot, colour, text);
  s.kind = CStep::Kind::ExpectOtherText;
  return s;
}
CStep ExpectClient(const CTarget& window, const CArea& area) {
  CStep s = Make(CStep::Kind::ExpectClient);
  s.target = window;
  s.spot.within = area;
  return s;
}
CStep MarkPlace(const CTarget& window, const std::string& name) {
  CStep s = Make(CStep::Kind::MarkPlace);
  s.target = window;
  s.text = name;
  return s;
}
// The four offsets travel in x, y, toX and toY, which the pointer steps use for points. A new use
// of these fields in Do has to keep the kinds apart.
CStep ExpectPlace(const CTarget& window, const std::string& name, int dx, int dy, int dRight,
                  int dBottom) {
  CStep s = Make(CStep::Kind::ExpectPlace);
  s.target = window;
  s.text = name;
  s.x = dx;
  s.y = dy;
  s.toX = dRight;
  s.toY = dBottom;
  return s;
}
CStep ExpectResized(const CTarget& window, const std::string& name, int widthSign, int heightSign) {
  CStep s = Make(CStep::Kind::ExpectResized);
  s.target = window;
  s.text = name;
  s.x = widthSign;
  s.y = heightSign;
  return s;
}
CStep ExpectCleanExit() { return Make(CStep::Kind::ExpectCleanExit); }
CStep StartAgain() { return Make(CStep::Kind::StartAgain); }

CStep Beside(const std::string& what,
             std::function<bool(CClientRun& client, std::string* why)> action) {
  CStep s = Make(CStep::Kind::Beside);
  s.text = what;
  s.beside = std::move(action);
  return s;
}

// Takes the step by value and returns it with its own limit in unscaled milliseconds. A limit of 0
// brings back the default of the step's kind.
CStep Within(CStep step, int waitMs) {
  step.waitMs = waitMs;
  return step;
}

// The steps of a login, in an order that matters: the user name must be readable in its field
// before Tab is pressed, and the focus must be in the password field before the password is typed,
// or keys could land in the wrong field. The dialog closing does not prove the login, so the title
// is checked as well.
std::vector<CStep> LoginSteps() {
  const CTarget login = Window(kLoginTitle);
  CStep wait = Within(WaitWindow(login), kStartMs);
  CStep gone = Within(ExpectGone(login), kLoginMs);
  CStep title = Within(ExpectTitle(MainFrame(), kLoggedInTitle), kLoginMs);
  return {
      wait,
      // Where the field's caret is not seen, a person clicks into it first.
      Click(login.Id(kLoginUserEdit)),
      ExpectFocused(login.Id(kLoginUserEdit)),
      Type(CClientRun::kUser),
      ExpectText(login.Id(kLoginUserEdit), CClientRun::kUser),
      Press("Tab"),
      ExpectFocused(login.Id(kLoginPasswordEdit)),
      TypePassword(),
      Press("Return"),
      gone,
      title,
      // The frame takes input once the login's last window (the data download after it) closed.
      Within(ExpectUsable(MainFrame()), kLoginMs),
  };
}

// ---- The runner ----

CRunner::CRunner(fs::path bin, fs::path out, fs::path scratch)
    : m_bin(std::move(bin)), m_out(std::move(out)), m_scratch(std::move(scratch)) {
  // Each row clears its own folder when it plays: the table's two parts may run side by side
  // into this folder.
  std::error_code ec;
  fs::create_directories(m_out, ec);
}

CRunner::~CRunner() { Finish(); }

// Does nothing when the desktop already runs. It is stored only after a successful start, so after
// a failure the next row tries again.
bool CRunner::StartDesktop(std::string* error) {
  if (m_desktop) return true;
  auto desktop = std::make_unique<CDesktop>();
  const fs::path folder = m_scratch / "desktop";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!desktop->Start(folder, error)) return false;
  m_desktop = std::move(desktop);
  return true;
}

void CRunner::Finish() {
  // The client goes first, because it is shown on the desktop's display. Both calls do nothing
  // when there is nothing to stop, so Finish may run more than once, as it does when the
  // destructor follows an explicit call.
  StopClient();
  m_desktop.reset();
}

void CRunner::StopClient() {
  if (m_client) {
    m_client->Stop();
    // Its installation copy holds a link to the program: a later build would leave the old
    // binary on the disk while the copy lives. A failing row kept what it needs already.
    std::error_code ec;
    fs::remove_all(m_client->Folder(), ec);
  }
  m_client.reset();
  // Cleared together with the client, so a later client cannot be taken for a logged-in one.
  m_loggedIn = false;
}

// Replaces whatever client there is; the desktop must be running. m_client is set only when the
// start succeeded, and the new client is not logged in yet.
bool CRunner::StartClient(std::string* error, const CMarketSetting& market,
                          const CBrokerSetting& broker, const CProgramSetting& program) {
  StopClient();
  // The counter gives each client a folder of its own, client-1, client-2 and so on, so nothing
  // from an earlier one is picked up.
  auto client = std::make_unique<CClientRun>(
      m_bin, m_scratch / ("client-" + std::to_string(++m_clients)), market, broker, program);
  if (!client->Start(m_desktop->DisplayName(), error)) {
    client->Stop();
    return false;
  }
  m_client = std::move(client);
  return true;
}

// Tells whether the client can be handed to another row: exactly one main frame takes input and no
// other window is open, apart from tips and notices shown without activation. Otherwise why names
// the window in the way.
bool CRunner::AtRest(std::string* why) {
  std::vector<CInspectWindow> windows;
  if (!m_client || !m_client->Inspect(&windows, why)) return false;
  int frames = 0;
  for (const CInspectWindow& w : windows) {
    if (w.parent != 0 || !w.visible) continue;
    // A notice shown without the activation closes by itself; a person has nothing open.
    bool incidental = w.noActivate;
    for (const char* c : kIncidentalClasses) incidental = incidental || w.windowClass == c;
    if (incidental) continue;
    // A main frame that takes no input does not count as one and falls through to the refusal
    // below, since something is holding it.
    if (w.type == kMainFrameType && w.inputEnabled) {
      ++frames;
      continue;
    }
    *why = "a window is open: " + w.windowClass + " " + w.type + " " + Quote(w.text);
    return false;
  }
  if (frames == 1) return true;
  *why = "no main frame takes input";
  return false;
}

// Gets the shared client ready for a row: it uses the present one if it is at rest, tidies it if
// not, and starts and logs in a new one as the last resort.
bool CRunner::ReachLoggedIn(std::string* error, bool* blocked) {
  // The failure is remembered for the rest of the run. The row that met it fails, while later rows
  // are marked as blocked, so one broken login is not reported as a failure of them all.
  if (!m_loginFailure.empty()) {
    *error = "needs a logged-in client, and the login failed: " + m_loginFailure;
    *blocked = true;
    return false;
  }
  std::string why;
  if (m_loggedIn && m_client && m_client->ClientRunning()) {
    if (AtRest(&why)) return true;
    // What the row before left open closes as a person closes it: Escape, else a click beside
    // it (on the status bar's empty end).
    for (int i = 0; i < kTidyEscapes && !AtRest(&why); ++i) {
      m_desktop->Press("Escape", &why);
      // Each Escape gets up to 2000 ms to take effect, and the loop stops as soon as the client is
      // at rest, so at most three are pressed and none too many.
      WaitUntil([&] { return AtRest(&why); }, 2000);
    }
    if (!AtRest(&why)) {
      CPlayer player(*m_desktop, *m_client);
      player.Do(ClickAt(MainFrame().Kind("CStatusBar"), -40, 10), &why);
      WaitUntil([&] { return AtRest(&why); }, 2000);
    }
    if (AtRest(&why)) return true;
  }
  // Reached when there is no usable client or the tidying did not help. StartClient stops the old
  // one first.
  if (!StartClient(error)) {
    m_loginFailure = *error;
    return false;
  }
  CPlayer player(*m_desktop, *m_client);
  for (const CStep& step : LoginSteps()) {
    if (!player.Do(step, &why)) {
      m_loginFailure = step.Describe() + ": " + why;
      *error = "needs a logged-in client, and the login failed: " + m_loginFailure;
      return false;
    }
  }
  // Set only after all the login steps passed; a login that broke off halfway leaves it false.
  m_loggedIn = true;
  return true;
}

// Plays one row from start to record: prepare the tray and the client, do the steps up to the
// first failure, judge the client's end, keep the evidence, and settle what the next row inherits.
CRowResult CRunner::Play(const CRow& row) {
  CRowResult result;
  std::string error;
  std::error_code gone;
  // Removes what an earlier run kept for this row, so a folder that is there afterwards belongs to
  // this run.
  fs::remove_all(m_out / SafeName(row.name), gone);
  if (!m_desktop && !StartDesktop(&error)) {
    result.failure = "the desktop did not start: " + error;
    return result;
  }
  bool blocked = false;
  bool ready = true;
  if (row.tray) {
    const std::string missing = CDesktop::TrayMissing();
    if (!missing.empty()) {
      // A missing tray program makes the row not run and not failed, since it says nothing about
      // the client.
      result.notRun = "the row needs a notification area: " + missing +
                      " is missing (scripts/setup installs it)";
      return result;
    }
    // The tray is there before the program starts, as on a person's desktop.
    StopClient();
    ready = m_desktop->StartTray(m_scratch / "desktop", &error);
  } else if (m_desktop->HasTray()) {
    // Rows without the mark expect a desktop without a notification area, so a tray left running
    // is stopped.
    m_desktop->StopTray();
  }
  // When the tray did not start, no client is started either and its error stays the reason.
  ready = ready && (row.start == CStart::Fresh ? StartClient(&error, row.market, row.broker, row.program)
                                               : ReachLoggedIn(&error, &blocked));
  if (!ready) {
    if (row.tray) m_desktop->StopTray();
    (blocked ? result.notRun : result.failure) = error;
    return result;
  }
  CPlayer player(*m_desktop, *m_client);
  player.m_neverShown = row.neverShown;
  std::ostringstream trace;
  bool ended = false;
  for (size_t i = 0; i < row.steps.size(); ++i) {
    const CStep& step = row.steps[i];
    std::string why;
    const auto began = std::chrono::steady_clock::now();
    const bool done = player.Do(step, &why);
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - began)
                                          .count());
    // How long each step took: a slow sight shows before it fails.
    trace << "  " << (i + 1) << ". " << step.Describe() << " (" << ms << " ms)\n";
    // The step's line is in the trace before this test, so a failing step is listed with the time
    // it took.
    if (!done) {
      result.failure = "step " + std::to_string(i + 1) + " (" + step.Describe() + "): " + why;
      break;
    }
    // A program started again serves the rows after this one.
    ended = (ended || step.kind == CStep::Kind::ExpectCleanExit) &&
            step.kind != CStep::Kind::StartAgain;
  }
  result.trace = trace.str();
  // The last step may have passed just before the client crashed, with no further look to notice
  // it. An end the row itself expected is left out.
  if (result.failure.empty() && !ended && !m_client->ClientRunning()) {
    result.failure = "the client ended during the row (" + m_client->Client().StatusText() + ")";
    const std::string report = m_client->SanitizerReport();
    if (!report.empty()) result.failure += "\n" + report;
  }
  result.passed = result.failure.empty();
  // When the row that tests the login fails, the rows needing a shared login are blocked through
  // the remembered failure and do not each run into it.
  if (row.logsIn && !result.passed) m_loginFailure = "row " + row.name + ": " + result.failure;
  // Setting this variable to a value that begins with 1 keeps the record of passing rows too.
  const char* keepAll = std::getenv("QO_DESKTOP_KEEP");
  if (!result.passed || (keepAll && *keepAll == '1')) {
    // What the person saw, and what the program logged, stay for whoever looks at the failure.
    result.kept = m_out / SafeName(row.name);
    // Errors while saving are ignored on purpose of the result: what the row showed must not be
    // changed by a copy that did not work.
    std::error_code ec;
    fs::create_directories(result.kept, ec);
    std::string ignored;
    // Adds the screen as it is now, beside the pictures the steps took; an ended client has
    // nothing left to show.
    if (m_client->ClientRunning()) player.m_pictures["at-failure"] = m_desktop->Picture();
    for (const auto& [name, picture] : player.m_pictures)
      picture.WritePng(result.kept / (SafeName(name) + ".png"), &ignored);
    std::ofstream(result.kept / "windows.txt") << player.ViewText();
    std::ofstream(result.kept / "steps.txt") << row.name << ": " << row.sight << "\n"
                                             << result.trace << "\n"
                                             << result.failure << "\n";
    fs::copy_file(m_client->Folder() / "client.err", result.kept / "client.err",
                  fs::copy_options::overwrite_existing, ec);
    fs::copy(m_client->LogFolder(), result.kept / "Log",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  }
  // A shared client that failed a row may hold what the row left half done (another chart kind,
  // a page it opened): the rows after it get a client started and logged in again, so one
  // failure stays one. A row known to fail leaves the state its mark describes.
  if (!result.passed && row.expectedFailure.empty() && row.start == CStart::LoggedIn) {
    // Stopping the client also clears the login state, so ReachLoggedIn starts over for the next
    // row.
    StopClient();
    if (row.tray) m_desktop->StopTray();
    return result;
  }
  // A row that ended the client, or a fresh client's row, leaves no shared client behind.
  if (ended || !m_client->ClientRunning() || row.start == CStart::Fresh) {
    // A client of a market of its own, or of a desktop with a tray, serves no other row.
    const bool ownMarket = !row.market.startTime.empty() || !row.market.speed.empty() ||
                           !row.market.date.empty() ||
                           row.tray || !row.broker.certifiedAccount.empty() ||
                           row.program.editSystemPages || !row.program.rightsUrls.empty() ||
                           !row.program.files.empty() || !row.program.menuItems.empty() ||
                           !row.program.plugins.empty();
    // A fresh client may go on as the shared one only if its row passed, it still runs and it had
    // the plain settings. This saves a start and a login for the next row.
    const bool wasLoggedIn =
        row.start == CStart::Fresh && result.passed && m_client->ClientRunning() && !ownMarket;
    if (wasLoggedIn) {
      std::string why;
      // The client must also be at rest. If it is not, the flag stays false and the next row that
      // needs a login replaces it.
      m_loggedIn = AtRest(&why);
    } else {
      StopClient();
    }
  }
  // Stopped after the client has been dealt with, so that the next row begins on a desktop without
  // a tray.
  if (row.tray) m_desktop->StopTray();
  return result;
}

#pragma once
// The desktop suite's rows: a name, what a person does (steps) and what they should see
// (expectations, which are steps too and wait for their sight), and the runner that plays a
// row on the suite's desktop against a running client. README.md lists the vocabulary.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ClientRun.h"
#include "desktop/Desktop.h"
#include "desktop/DrawnText.h"
#include "desktop/Picture.h"

// What a step is about: a top-level window, or a control inside one.
struct CTarget {
  std::string title;         // window: its title (as the X server has it) is this
  std::string titlePart;     // window: its title contains this
  std::string windowClass;   // window: its window class or run-time class is this
  int id = -1;               // control: its id
  std::string text;          // control: its text is this
  std::string controlClass;  // control: its window class or run-time class is this
  int index = 0;             // the index-th of the matches, in window order (a control: inside
                             // its window)
                             // (a tray icon: the index-th of the program's, from the left)
  bool trayIcon = false;     // the program's icon in the notification area

  bool IsControl() const { return id >= 0 || !text.empty() || !controlClass.empty(); }
  std::string Describe() const;

  CTarget Id(int controlId) const;
  CTarget Text(const std::string& controlText) const;
  CTarget Kind(const std::string& controlKind) const;
  CTarget Nth(int n) const;
};

// A top-level window by its title, by part of its title, or by its class.
CTarget Window(const std::string& title);
CTarget WindowWith(const std::string& titlePart);
CTarget WindowOfClass(const std::string& windowClass);
// The toolkit's message box, the program's questions and notices.
inline constexpr char kMessageBoxClass[] = "QMessageBox";
// The program's main frame.
CTarget MainFrame();
// An open popup of a command bar (every drop-down of the menu bar or of a bar's button).
inline const CTarget kPopup = WindowOfClass("CXTPPopupBar");
// An open context menu (a window's popup menu), and the submenu open beside it.
inline const CTarget kMenuWindow = WindowOfClass("QMenu");
inline const CTarget kSubmenuWindow = kMenuWindow.Nth(1);
// The main frame's trade service menu and its tray icon's menu.
inline const CTarget kServiceMenu = Window("Ruvo Securities");
inline const CTarget kTrayMenu = Window("系統匣選單");
// The program's icon in the notification area (a row with a tray), found as the X window that
// the tray host embeds; its client area is the icon. `.Nth(1)` is the next icon to the right.
CTarget TrayIcon();

// A part of the screen: a target's window rectangle, or a rectangle inside its client area
// (client coordinates; a negative right or bottom counts from the client's far edge).
struct CSpot {
  CTarget target;
  bool screen = false;
  bool part = false;
  CArea within;
  std::string Describe() const;
};
CSpot Spot(const CTarget& target);
CSpot Spot(const CTarget& target, int left, int top, int right, int bottom);
CSpot WholeScreen();

// Colours a person tells apart: the text of an enabled control, an edit's white field, the text
// of an enabled item of the toolbars and their menus.
CColour EnabledText();
CColour White();
CColour MenuText();

struct CStep {
  enum class Kind {
    WaitWindow,
    Click,
    ClickAt,
    PointAt,
    PointUntil,
    ClickUntil,
    Drag,
    TitleBarDoubleClick,
    Type,
    TypePassword,
    TypeReportPassword,
    Press,
    Picture,
    CloseClient,
    ExpectTitle,
    ExpectUsable,
    ExpectFocused,
    ExpectText,
    ExpectGone,
    ExpectChanges,
    ExpectSame,
    ExpectAsIn,
    ExpectInkAsIn,
    ExpectHolds,
    ExpectLacks,
    ExpectDrawnText,
    ExpectOtherText,
    ExpectClient,
    MarkPlace,
    ExpectPlace,
    ExpectResized,
    ExpectCleanExit,
    Beside,
    StartAgain,
    AtInk,
  };
  Kind kind = Kind::WaitWindow;
  CTarget target;
  CSpot spot;
  std::string text;   // typed text, key, picture name, title part, control text
  std::string other;  // the second picture
  int x = 0, y = 0, button = 1, count = 1;
  int toX = 0, toY = 0;  // Drag: where it lets go
  CColour colour;
  long pixels = 1;  // ExpectHolds: at least this many pixels of the colour
  CDrawnText drawn;  // ExpectDrawnText, ExpectOtherText: the words and their font
  int waitMs = 0;   // a limit of its own (0: the default), scaled like every limit
  // PointUntil, ClickUntil: the sight the pointer is moved, or the click made, again for.
  std::shared_ptr<const CStep> sight;
  // Beside: what happens in the world beside the program; false with a reason.
  std::function<bool(CClientRun& client, std::string* why)> beside;

  std::string Describe() const;
};

// The step with a limit of its own (scaled like every limit), for sights that take long.
CStep Within(CStep step, int waitMs);

// ---- What a person does ----
CStep WaitWindow(const CTarget& window);
CStep Click(const CTarget& target);
CStep DoubleClick(const CTarget& target);
// At a point of the target's client area (a negative x or y counts from the far edge).
CStep ClickAt(const CTarget& target, int x, int y, int button = 1);
// Two clicks of the first button at that point in one go, as a hand double-clicks: two ClickAt
// steps would leave the time of a look at the windows between them.
CStep DoubleClickAt(const CTarget& target, int x, int y);
// Moves the pointer to a point of the target's client area and leaves it there (hovering).
CStep PointAt(const CTarget& target, int x, int y);
// Points there and, while the sight (an expectation) does not show, moves the pointer a pixel
// aside and back, as a person does over a popup that an update took away until the pointer
// moves again (the chart's value popup goes with every price that comes).
CStep PointUntil(const CTarget& target, int x, int y, const CStep& sight);
// Points (button 0) or clicks (1, 3) inside a shape drawn in the colour in the spot, wherever the
// data put it (a chart's bubble): at the middle one of the pixels whose neighbours share it.
CStep AtInk(const CSpot& spot, const CColour& colour, int button);
// Clicks there and, while the sight does not show a while after the click, clicks again, as a
// person does whose click a list's refresh took away between the press and the release (the
// rows are made anew and the press goes with them).
CStep ClickUntil(const CTarget& target, int x, int y, const CStep& sight);
// Presses the first button at a point of the target's client area, moves to another point of it
// and lets go there (negative coordinates count from the far edge).
CStep Drag(const CTarget& target, int x, int y, int toX, int toY);
// The window manager's resize of a top-level window as a person does it here: Alt held, the
// right button dragged from a point of the window to another; the nearer corner follows.
CStep ResizeByWindowManager(const CTarget& window, int x, int y, int toX, int toY);
// A double click on the middle of a top-level window's title bar: the window manager maximises
// the window, or gives a maximised one its own size back.
CStep DoubleClickTitleBar(const CTarget& window);
CStep Type(const std::string& text);
// The run's random password of the demo account (never written to a report).
CStep TypePassword();
// The run's report password of the broker's report account (never written to a report).
CStep TypeReportPassword();
// One key with modifiers: "ctrl+Tab", "Escape", "F11", "Return", "alt+F4".
CStep Press(const std::string& key);
// A picture of the whole screen, kept under this name for later expectations.
CStep Picture(const std::string& name);
// Closes the main frame with the window manager's close (Alt+F4), as a person ends the program.
CStep CloseClient();

// ---- What a person sees (each waits for its sight) ----
CStep ExpectTitle(const CTarget& window, const std::string& part);
// Shown, enabled and taking input (the platform's view of the controls).
CStep ExpectUsable(const CTarget& target);
// The target has the keyboard focus, and the X server's focus is on its top-level window.
CStep ExpectFocused(const CTarget& target);
CStep ExpectText(const CTarget& control, const std::string& text);
// The window (or the control inside its window) is no longer shown (closed or hidden).
CStep ExpectGone(const CTarget& window);
// A fresh picture differs from picture `from` in the spot; the fresh one is kept as `into`.
CStep ExpectChanges(const CSpot& spot, const std::string& from, const std::string& into);
// Two pictures taken before agree in the spot.
CStep ExpectSame(const CSpot& spot, const std::string& a, const std::string& b);
// A fresh picture agrees with picture `name` in the spot (the sight came back).
CStep ExpectAsIn(const CSpot& spot, const std::string& name);
// A fresh picture shows in the spot the same shape of the colour's pixels as picture `name`,
// wherever in the spot it stands (a text that came back one pixel aside is the same text).
CStep ExpectInkAsIn(const CSpot& spot, const CColour& colour, const std::string& name);
// A fresh picture holds at least `pixels` pixels of the colour in the spot.
CStep ExpectHolds(const CSpot& spot, const CColour& colour, long pixels = 1);
// A fresh picture holds no pixel of the colour in the spot (a bar, a mark or a line left out).
CStep ExpectLacks(const CSpot& spot, const CColour& colour);
// The spot shows the words drawn in the colour as the program's drawing renders them in that
// font: the shape of the colour's pixels there is the rendered text's, pixel for pixel (for words
// drawn inside a window, which the view cannot read).
CStep ExpectDrawnText(const CSpot& spot, const CColour& colour, const CDrawnText& text);
// The spot shows words drawn in the colour, and they are not these words in that font (a value
// that must not read "0", whatever figure it shows instead).
CStep ExpectOtherText(const CSpot& spot, const CColour& colour, const CDrawnText& text);
// The window's client area is this rectangle of the screen (a frame that takes the whole screen,
// or gives it back).
CStep ExpectClient(const CTarget& window, const CArea& area);
// Remembers under `name` where the window's client area is on the screen now.
CStep MarkPlace(const CTarget& window, const std::string& name);
// The window's client area is the one marked under `name` with its left and top edges moved
// by (dx, dy) and its right and bottom edges by (dRight, dBottom): a window moved by hand, or
// sized by an edge or corner.
CStep ExpectPlace(const CTarget& window, const std::string& name, int dx, int dy, int dRight,
                  int dBottom);
// The window's client area is wider (widthSign > 0), narrower (< 0) or as wide (0) as the one
// marked under `name`, and likewise higher, lower or as high (heightSign): a window sized by
// hand that lays itself out again, wherever it then stands.
CStep ExpectResized(const CTarget& window, const std::string& name, int widthSign, int heightSign);
// The client ends by itself with exit code 0 and no sanitizer report.
CStep ExpectCleanExit();
// The program, once it ended, started again as a person starts it (same user, same settings);
// the login dialog opens.
CStep StartAgain();

// ---- What happens beside the program ----
// Something of the world outside the client that a person waits for, such as an order another
// desk places at the broker; never input to the client. `what` names it in the steps' record.
CStep Beside(const std::string& what,
             std::function<bool(CClientRun& client, std::string* why)> action);

// How a row finds the client.
enum class CStart {
  Fresh,     // a client of its own, just started: the login dialog opens
  LoggedIn,  // the shared client, logged in with the demo account, nothing else open
};

struct CRow {
  std::string name;   // a test name: letters, digits, underscores
  std::string sight;  // the expected sight, in words
  CStart start = CStart::LoggedIn;
  std::vector<CStep> steps;
  // A fault not mended yet that makes this row fail: the runner reports the row as expected to
  // fail, and fails it when it passes (then the mark goes).
  std::string expectedFailure;
  // The row's steps are the login: while it fails, the rows that need a logged-in client say
  // so at once instead of trying again.
  bool logsIn = false;
  // A Fresh row's simulated market (empty: the suite's).
  CMarketSetting market;
  // A Fresh row's broker (empty: the suite's). A client with a broker of its own serves no other
  // row.
  CBrokerSetting broker;
  // A Fresh row's installation settings (empty: the shipped ones). That client serves no other
  // row.
  CProgramSetting program;
  // A Fresh row's desktop has a notification area: a tray host starts before the client and
  // ends with the row (the other rows' desktop has none). That client serves no other row.
  bool tray = false;
  // Windows (or controls of them) that must not show at any look of the row, such as a notice
  // that should not come: seen once, the step that looked fails.
  std::vector<CTarget> neverShown;
};

// The steps that log in with the demo account by typing, from a just started client.
std::vector<CStep> LoginSteps();

struct CRowResult {
  bool passed = false;
  std::string notRun;          // why the row could not start (the login it needs failed)
  std::string failure;         // what failed, with the step
  std::filesystem::path kept;  // the folder with the failure's pictures and logs
  std::string trace;           // the steps played
};

// The desktop and the client of the suite's process, played row after row.
class CRunner {
 public:
  // bin: the build's binaries; out: where failing rows keep their pictures (made anew).
  CRunner(std::filesystem::path bin, std::filesystem::path out, std::filesystem::path scratch);
  ~CRunner();

  // Starts the desktop once; false with a reason.
  bool StartDesktop(std::string* error);
  CRowResult Play(const CRow& row);
  // Ends the client and the desktop.
  void Finish();

 private:
  bool StartClient(std::string* error, const CMarketSetting& market = {},
                   const CBrokerSetting& broker = {}, const CProgramSetting& program = {});
  bool ReachLoggedIn(std::string* error, bool* blocked);
  bool AtRest(std::string* why);
  void StopClient();

  std::filesystem::path m_bin;
  std::filesystem::path m_out;
  std::filesystem::path m_scratch;
  std::unique_ptr<CDesktop> m_desktop;
  std::unique_ptr<CClientRun> m_client;
  int m_clients = 0;
  bool m_loggedIn = false;
  std::string m_loginFailure;  // once the login failed, rows that need it say why
};

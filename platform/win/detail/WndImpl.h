#pragma once
// Private: what stands behind a CWnd (its widget, styles, update rectangle, timers) and the
// layer's internal calls between the window, loop and input files.

#include <QPointer>
#include <QRegion>
#include <QWidget>

class QPainter;

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/Surface.h"
#include "win/Wnd.h"
#include "win/detail/DesktopFocus.h"

namespace win::detail {

// The program moved the pointer itself: the next run of posted messages reads its place afresh
// (WndLoop.cpp keeps the place a run read for the other runs of the same clock step).
void ForgetPointerPlace();

class CWndWidget;
struct ModalFrame;

struct TimerEntry {
  int qtId = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
};

// One of a window's own scroll bars: its SCROLLINFO values and disabled arrows (ESB_*).
struct ScrollBarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabled = 0;
};

struct WndImpl {
  CWnd* self = nullptr;
  HWND hwnd = nullptr;
  QPointer<CWndWidget> widget;
  std::string className;
  UINT classStyle = 0;
  HCURSOR classCursor = nullptr;
  HBRUSH classBrush = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  HWND parent = nullptr;       // WS_CHILD windows
  HWND owner = nullptr;        // top-level windows created with a parent
  std::vector<HWND> children;  // z order: first is the top
  std::vector<HWND> owned;
  std::string text;
  HFONT font = nullptr;
  LONG_PTR userData = 0;
  // The class's extra window bytes (GetWindowLong with 0, 4, ...).
  std::vector<BYTE> extra;
  RECT nc{0, 0, 0, 0};  // frame we draw ourselves, per side
  CSurface surface;
  bool hasUpdate = false;
  RECT update{0, 0, 0, 0};
  bool erase = false;
  bool redraw = true;
  bool inPaint = false;
  unsigned beginPaints = 0;  // BeginPaint calls, to see whether a WM_PAINT validated
  bool created = false;      // got through WM_CREATE
  bool destroying = false;   // DestroyWindow has started
  bool applyingGeometry = false;
  int sizeCx = -1;  // last WM_SIZE sent
  int sizeCy = -1;
  POINT movePos{INT32_MIN, INT32_MIN};  // last WM_MOVE sent
  std::map<UINT_PTR, TimerEntry> timers;
  bool continueModal = false;
  ModalFrame* modal = nullptr;
  bool trackLeave = false;
  bool trackHover = false;
  DWORD hoverTime = 0;
  int hoverTimerId = 0;
  bool hiddenWithOwner = false;  // hidden while its owner is minimised
  bool hasShape = false;  // SetWindowRgn gave the window a shape
  QRegion shape;
  ScrollBarState bars[2];  // SB_HORZ, SB_VERT; shown while the style has WS_HSCROLL / WS_VSCROLL
  bool clippedByParentBars = false;  // the widget's mask keeps it off its parent's bars

  void Reset();
};

// The widget of a window: shows the backing image and the frame, turns input into messages.
class CWndWidget : public QWidget {
 public:
  CWndWidget(WndImpl* impl, QWidget* parent, Qt::WindowFlags flags);
  ~CWndWidget() override;
  // Null once the window is destroyed.
  WndImpl* m_impl;  // not owned
  int m_eventDepth = 0;
  bool m_deletePending = false;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void changeEvent(QEvent* e) override;
};

// ---- Handle table (WndTable.cpp) ----
HWND AllocHandle(CWnd* wnd);
void FreeHandle(HWND h);
CWnd* LookupWnd(HWND h);  // permanent object of a live local window, else null
WndImpl* LookupImpl(HWND h);
void NotifyLifetime(HWND h, const std::string& className, bool created);
bool RemoteSend(HWND h, UINT msg, WPARAM w, LPARAM l, LRESULT* result);
// A remote window's post result (TRUE/FALSE); kPostLocal for a window of this process,
// kPostNoWindow when there is none. One look at the window table.
constexpr int kPostLocal = -1;
constexpr int kPostNoWindow = -2;
int RemotePost(HWND h, UINT msg, WPARAM w, LPARAM l);

// ---- Window procedure calls (Wnd.cpp) ----
// Calls the window procedure with msg as the current message.
LRESULT CallWndProc(CWnd* wnd, UINT msg, WPARAM w, LPARAM l);
// Runs a queued message (posted, input, timer): PreTranslateMessage, then the procedure.
// FALSE when it was dropped or swallowed.
bool DispatchQueued(MSG& m);
int WndProcDepth();
// Geometry helpers in device pixels.
QPoint ClientOriginGlobal(const WndImpl* impl);
void SyncSurface(WndImpl* impl);
void ComputeNc(WndImpl* impl);
HWND TopLevelOf(HWND h);

// ---- The window's own scroll bars (WndScroll.cpp) ----
// The bars' room beside the client area (right and bottom) for a window that has them.
void AddScrollBarNc(const WndImpl* impl, RECT* nc);
// Draws the shown bars into the widget, beside the client area.
void PaintScrollBars(const WndImpl* impl, QPainter& painter);
// HTVSCROLL / HTHSCROLL at a client point, else HTNOWHERE.
int ScrollBarHitTest(const WndImpl* impl, POINT client);
// The mouse on a bar: a press there starts tracking it (true); while it tracks, every mouse
// event is the bar's (true) until the button comes up. kind as HandleMouse.
// A child shows and takes the mouse only inside its parent's client area: where the parent's
// bars stand, its widget is masked off them. The second clips every child of a parent.
void ClipToParentBars(WndImpl* child);
void ClipChildrenToBars(WndImpl* parent);
bool ScrollBarPress(HWND target, POINT client, Qt::MouseButton button, int kind);
bool ScrollBarTracking(QPoint global, Qt::MouseButton button, int kind);
// The frame drag a window follows by itself (FrameDrag.cpp): takes the mouse while it lasts.
bool FrameDragTracking(QPoint global, Qt::MouseButton button, int kind);
// A left press on a top-level window's frame: the move or size its WM_NCHITTEST answer names.
void FrameDragPress(HWND target, QPoint global);

// ---- Loop (WndLoop.cpp) ----
void EnsureLoopHooks();
void Wake();
// Runs fn on the UI thread from the toolkit's queue, after the posted messages posted before it
// (and any others waiting when the loop comes to it); false without an application.
bool RunLaterOnUi(std::function<void()> fn);
void ResetIdle();
void MarkDirty(WndImpl* impl);
void ForgetWindow(HWND h);     // drop loop state of a destroyed window
void PaintNow(WndImpl* impl);  // WM_PAINT at once when there is something to paint
void RunPendingPaints();
bool QuitPending();
// The application's message loop: runs until WM_QUIT and returns its exit code.
int RunAppLoop();
struct ModalFrame {
  HWND hwnd = nullptr;
  DWORD flags = 0;
  int depth = 0;
  bool idle = true;
  LONG idleCount = 0;
  int result = -1;
  bool ended = false;
};
// The innermost RunModalLoop was told to end and has not returned yet. The toolkit hands a loop
// every event it has read, while the system's loop reads one message at a time: input that comes
// now belongs to the loop that runs next (the menu below a closed submenu) and waits for it.
bool ModalLoopEnding();
// Runs fn once that loop returned and its caller went back to the loop below, in the order held.
void HoldUntilModalLoopEnds(std::function<void()> fn);
// Handles the messages posted before a piece of input came, as the system's queue hands out
// posted messages before input. Otherwise input overtakes them: the toolkit hands its loop every
// event it has read at once, and a drain behind a long queue hands the loop back after each
// batch, so a press would reach its window before the command a key just before it posted (a
// drawing tool typed into the symbol box, then a drag the tool never saw). UI thread, from a
// loop only.
void DeliverPostedBeforeInput();

// ---- Input (WndInput.cpp) ----
void InstallInputHooks();
void HandleMouse(CWndWidget* w, QMouseEvent* e, int kind);  // 0 press, 1 release, 2 double, 3 move
void HandleWheel(CWndWidget* w, QWheelEvent* e);
void HandleKey(CWndWidget* w, QKeyEvent* e, bool down);
// A button of the mouse pressed or let go over a window that an ending modal loop still keeps
// disabled (the owner of a dialog that just ended) waits, with the buttons after it, until that
// loop returned, and is then handed to the window again: true when it was kept for later.
bool HoldClickForEndingLoop(CWndWidget* w, QEvent* e);
// Drops the modifiers the key event no longer carries from the keyboard state (their release
// went elsewhere).
void ForgetReleasedModifiers(const QKeyEvent* e, bool down);
// A key typed while a modal loop ends waits until that loop returned and then goes to whoever
// takes the keys, before any key read after it: true when it was kept for later.
bool HoldKeyForEndingLoop(QKeyEvent* e);
// A key the toolkit gave to a disabled window, or to a window outside the modal dialog that has
// the focus (the desktop moves its keyboard focus late), goes to the focus window: true when it
// was passed on there.
bool PassKeyToFocus(HWND receiver, QKeyEvent* e);
bool InDisabledChain(HWND h);  // the window or one of its parents is disabled
void HandleLeave(CWndWidget* w);
void HandleHoverTimer(CWndWidget* w);
void WindowGone(HWND h);  // focus, capture, cursor and tracking forget the window
void ApplyCursorTo(WndImpl* impl);
UINT KeyFlagsNow();  // MK_* of the current modifier and button state
// A press or a key on a window that its modal dialog disabled brings the dialog forward (with the
// focus on its control), as the system activates the disabled window's last active popup.
void ActivateModalWindowOf(HWND h);
// Whether the desktop swaps the left and right mouse buttons (the X server's pointer mapping);
// false where there is no such desktop (offscreen).
bool DesktopSwapsMouseButtons();

// ---- Widget lookups ----
CWndWidget* WidgetOf(HWND h);
// The window whose widget is w or contains it (wrapped toolkit controls map to their window).
CWnd* WndFromWidget(QWidget* w);
// Keeps the top-level widget top (a window, or a toolkit dialog of the layer) above the
// top-level window of owner on the desktop, without making it a toolkit child of it: a child
// would be disabled with it. A null or hidden owner clears the link.
void KeepAboveOwner(QWidget* top, QWidget* owner);

}  // namespace win::detail

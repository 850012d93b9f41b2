#pragma once
// Windows: CWnd over a toolkit widget, window handles from a checked table, messages sent and
// posted with the Windows ordering, timers, painting into a per-window backing image, mouse
// capture, focus, cursors and modal loops.

#include <functional>
#include <memory>
#include <string>

#include "win/CmdTarget.h"
#include "win/Geometry.h"
#include "win/Messages.h"
#include "win/Types.h"

class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
struct CCreateContext;
struct TOOLINFO;

namespace win {
class CSurface;
namespace detail {
struct WndImpl;
}
}  // namespace win

// RunModalLoop flags.
constexpr DWORD MLF_NOIDLEMSG = 0x0001;   // no WM_ENTERIDLE to the parent
constexpr DWORD MLF_NOKICKIDLE = 0x0002;  // no WM_KICKIDLE to the window
constexpr DWORD MLF_SHOWONIDLE = 0x0004;  // show the window once the loop first idles

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd();
  // Destroys the window if it still exists (its handlers still run, PostNcDestroy too).
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // ---- Handles ----
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The window's object; for a live handle without one of its own (a remote window) a
  // temporary object that lives as long as the handle. Null for stale handles.
  static CWnd* FromHandle(HWND hWnd);
  // Only the object that created the window; null otherwise.
  static CWnd* FromHandlePermanent(HWND hWnd);

  // ---- Creation and destruction ----
  // Children (WS_CHILD) get rect in the parent's client coordinates; top-level windows
  // (WS_POPUP, overlapped) in screen coordinates. A null or unknown class name is allowed.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                LPVOID lpParam = nullptr);
  // Last chance to change the creation parameters; FALSE cancels creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();
  // Called after WM_NCDESTROY, when the handle is gone; self-deleting windows delete here.
  virtual void PostNcDestroy();

  // ---- Messages ----
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL bDeep = TRUE);
  // The window procedure: dispatches to the handlers below, the rest to OnMessage and then
  // DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Returns TRUE when a handler took the message (*pResult its answer).
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Messages without a handler of their own (numbered messages): TRUE when handled.
  virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // DefWindowProc with the message being handled now.
  LRESULT Default();
  // Input and posted messages pass here first (the window, its parents, then the application);
  // TRUE swallows the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The message being handled now (for Default and GetCurrentMessage).
  static const MSG* GetCurrentMessage();

  // ---- Commands ----
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Parent handlers call this first so a control can handle its own notification; FALSE here.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // ---- Handlers (the base runs Default()) ----
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnEnable(BOOL bEnable);
  virtual void OnShowWindow(BOOL bShow, UINT nStatus);
  virtual void OnClose();
  virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  virtual void OnCancelMode();
  virtual void OnCaptureChanged(CWnd* pWnd);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMButtonDown(UINT nFlags, CPoint point);
  virtual void OnMButtonUp(UINT nFlags, CPoint point);
  virtual void OnMButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  // point in screen coordinates.
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnMouseLeave();
  virtual void OnMouseHover(UINT nFlags, CPoint point);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  // point in screen coordinates; (-1, -1) when raised from the keyboard.
  virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
  virtual BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  virtual void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  virtual void OnSysCommand(UINT nID, LPARAM lParam);
  virtual UINT OnGetDlgCode();
  virtual void OnTimeChange();
  virtual void OnSysColorChange();

  // ---- Relations ----
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  // GW_CHILD, GW_HWNDNEXT, ... over the children in creation (z) order.
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  // Nearest descendant with that id.
  CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
  // Class name given at creation ("" for none).
  std::string GetClassName() const;

  // ---- Styles ----
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  // ---- Geometry ----
  void GetClientRect(LPRECT lpRect) const;
  // Screen coordinates.
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void BringWindowToTop();
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  // The window's shape: only the region's pixels show and take the mouse (window coordinates).
  // The window keeps a copy; the caller keeps its handle. A null region lifts the shape.
  // Nonzero on success.
  int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
  // Copies the shape into hRgn; ERROR (0) when the window has none.
  int GetWindowRgn(HRGN hRgn) const;

  // ---- State ----
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(std::string& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  void SetRedraw(BOOL bRedraw = TRUE);

  // ---- Focus, capture, activation ----
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetForegroundWindow();

  // ---- Painting ----
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  // FALSE when nothing is invalid; lpRect (may be null) gets the update rectangle.
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
  // Sends WM_PAINT at once when something is invalid.
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // Fills rcPaint with the update rectangle (client coordinates) and validates it; sends
  // WM_ERASEBKGND first when an erase was requested. The DC draws into GetSurface(),
  // clipped to rcPaint. lpPaint->hdc is that DC (win::detail::CreateSurfaceDC); the returned
  // CDC* is CDC::FromHandle(hdc). EndPaint shows rcPaint and deletes hdc, so a CPaintDC that
  // attached m_ps.hdc detaches it before calling EndPaint.
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(LPPAINTSTRUCT lpPaint);
  // A DC over the client area, outside WM_PAINT; ReleaseDC shows what was drawn and deletes it.
  CDC* GetDC();
  int ReleaseDC(CDC* pDC);
  // The backing image: the client area's pixels.
  win::CSurface& GetSurface();
  // Shows the changed part of the backing image (client coordinates; null: all) without
  // generating WM_PAINT.
  void SurfaceChanged(const RECT* rcClient);

  // Moves the client area's pixels by (dx, dy) inside lpRect (null: the whole client area,
  // children moving along), clipped to lpClipRect; what is uncovered becomes invalid.
  void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr,
                    LPCRECT lpClipRect = nullptr);

  // ---- The window's own scroll bars (WndScroll.cpp) ----
  // WS_VSCROLL / WS_HSCROLL show them beside the client area, which shrinks by them (controls
  // keep their toolkit's bars). Pressing, holding and dragging them sends WM_VSCROLL /
  // WM_HSCROLL with the SB_* codes; the window moves its content itself.
  BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  // Shows or hides the bar (a window's own bars, not a splitter's).
  void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
  BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
  BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
  // Returns the previous position.
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos(int nBar) const;
  void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
  // The highest position: the range's end less the page.
  int GetScrollLimit(int nBar) const;

  // ---- Timers ----
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // ---- Modal loops ----
  // Runs a nested loop until EndModalLoop; returns its result.
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);
  int m_nModalResult = 0;

  // ---- Tool tips (ToolTips.cpp) ----
  // With tool tips on, the thread's tip window asks OnToolHitTest for the tool under the mouse
  // and shows its text after the hover delay (TTN_NEEDTEXT for callback texts).
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  BOOL IsToolTipsEnabled() const;
  // The tool at a client point: its id, or -1 for none; fills pTI (may be null). The base names
  // the visible child control under the point (TTF_IDISHWND, text asked for).
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
  // Hides the thread's tip.
  static void CancelToolTips(BOOL bKeys = FALSE);

  // ---- Message boxes ----
  // Provided with the message box layer.
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = 0);

  // ---- Layer internals ----
  win::detail::WndImpl* Impl() const { return m_pImpl.get(); }

 protected:
  // Creation with everything known; the other Create forms end here.
  BOOL CreateInternal(CREATESTRUCT& cs, CWnd* pParentWnd);

 private:
  friend struct win::detail::WndImpl;
  std::unique_ptr<win::detail::WndImpl> m_pImpl;
};

// ---- The same on handles ----
BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Thread-safe; FALSE for a stale handle. A message whose window dies before delivery is dropped.
// A null hWnd posts a thread message to the UI thread (seen by PreTranslateMessage only).
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostThreadMessage(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam);
// UI thread only. Looks at the posted messages waiting on this thread, oldest first: the first
// one for hWnd (any window when null) within [wMsgFilterMin, wMsgFilterMax] (both 0: any) goes to
// lpMsg and, with PM_REMOVE, leaves the queue. Pointer input the toolkit still holds is not seen.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits at most uTimeout ms for a cross-thread send; 0 when it timed out or the window is gone.
LRESULT SendMessageTimeout(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT fuFlags,
                           UINT uTimeout, DWORD_PTR* lpdwResult);
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
void PostQuitMessage(int nExitCode);
// A message number for a name, from 0xC000 up: the same name (any case) gives the same number
// in every process of the user, through a table file in the runtime folder (in this process
// only when there is no safe runtime folder). 0 for an empty name or a full table.
UINT RegisterWindowMessage(LPCSTR lpString);
inline UINT RegisterWindowMessageA(LPCSTR lpString) { return RegisterWindowMessage(lpString); }
// Handles every message waiting now (posted, input, timers, painting) and returns; for loops
// that must stay responsive while they work. FALSE when WM_QUIT was seen.
BOOL PumpWaitingMessages();
DWORD GetMessagePos();
LONG GetMessageTime();

HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
HWND GetAncestor(HWND hWnd, UINT gaFlags);
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;
BOOL IsChild(HWND hWndParent, HWND hWnd);
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);

BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL BringWindowToTop(HWND hWnd);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
// The topmost visible window of ours at a screen point (children before parents).
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt);

BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
BOOL ScrollWindow(HWND hWnd, int xAmount, int yAmount, const RECT* lpRect, const RECT* lpClipRect);

// A window's own bars (SB_HORZ, SB_VERT; SB_BOTH where the system takes it).
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
// Returns the position after the change.
int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);

HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
HWND GetDesktopWindow();

// Cursors: LoadCursor(nullptr, IDC_ARROW/IBEAM/WAIT/CROSS/SIZEWE/SIZENS/SIZEALL/HAND/NO/...).
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
// Shows the cursor over our windows now; returns the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
// Nothing here confines the pointer: null (release) succeeds, a rectangle fails with
// ERROR_NOT_SUPPORTED.
BOOL ClipCursor(const RECT* lpRect);

// WM_MOUSELEAVE (TME_LEAVE) and WM_MOUSEHOVER (TME_HOVER) for one window, once per request.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
// Key state: high bit set while down (from the last input event seen), low bit toggles.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
// The last user input of the program (a key or button pressed, a wheel turned); its time is 0
// before the first. FALSE without a structure or with a wrong size.
BOOL GetLastInputInfo(PLASTINPUTINFO plii);

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

BOOL DestroyWindow(HWND hWnd);
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Window classes: the class style (CS_DBLCLKS: double clicks), cursor and background brush that
// windows created under that name get. Unregistered names behave as CS_DBLCLKS with the arrow
// cursor and no background brush.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
// Registers (once) an anonymous class with these attributes and returns its name.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// System metrics of the classic look, in device pixels.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
// Non-zero when the desktop swaps the meaning of the left and right mouse buttons.
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
int GetSystemMetrics(int nIndex);
UINT GetDoubleClickTime();

// ---- Synthesized input: delivered as the desktop's own input would be ----
constexpr DWORD INPUT_MOUSE = 0;
constexpr DWORD INPUT_KEYBOARD = 1;
constexpr DWORD MOUSEEVENTF_MOVE = 0x0001;
constexpr DWORD MOUSEEVENTF_LEFTDOWN = 0x0002;
constexpr DWORD MOUSEEVENTF_LEFTUP = 0x0004;
constexpr DWORD MOUSEEVENTF_RIGHTDOWN = 0x0008;
constexpr DWORD MOUSEEVENTF_RIGHTUP = 0x0010;
constexpr DWORD MOUSEEVENTF_MIDDLEDOWN = 0x0020;
constexpr DWORD MOUSEEVENTF_MIDDLEUP = 0x0040;
constexpr DWORD MOUSEEVENTF_WHEEL = 0x0800;
constexpr DWORD MOUSEEVENTF_ABSOLUTE = 0x8000;  // dx, dy in 0..65535 over the primary screen
constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
constexpr DWORD KEYEVENTF_UNICODE = 0x0004;  // wScan is a character, typed as WM_CHAR
constexpr DWORD KEYEVENTF_SCANCODE = 0x0008;
struct MOUSEINPUT {
  LONG dx;
  LONG dy;
  DWORD mouseData;  // wheel delta
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
};
struct KEYBDINPUT {
  WORD wVk;
  WORD wScan;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
};
struct INPUT {
  DWORD type;
  union {
    MOUSEINPUT mi;
    KEYBDINPUT ki;
  };
};
// Mouse input without MOUSEEVENTF_MOVE acts at the cursor position (SetCursorPos places it and
// moves the mouse there). Its buttons are the physical ones: with SM_SWAPBUTTON set, LEFTDOWN
// arrives as the right button and RIGHTDOWN as the left, as the desktop's own input would. Keys
// go to the focus window. Returns the number of inputs delivered.
UINT SendInput(UINT cInputs, const INPUT* pInputs, int cbSize);
void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo);
void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo);

namespace win::detail {
// For tests: a key as the toolkit hands it on while the desktop's keyboard focus is still on the
// top-level window of hWnd (the window manager moves it late), to hWnd's widget or the control
// inside it; vk and up as keybd_event, the modifiers those held down. With hWnd nullptr the key
// goes to a plain toolkit widget that is none of our windows (a popup that grabbed the keyboard).
void DeliverDesktopKey(HWND hWnd, UINT vk, bool up);
}  // namespace win::detail

namespace win {

// Runs the message loop for ms milliseconds (painting and idle time included).
void RunMessagesFor(DWORD ms);
// Runs the message loop until done() holds or timeoutMs passed; returns done().
bool RunMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Input translation, exposed so the packing can be checked without a display.
// Windows key code of a toolkit key (Qt::Key value), 0 when there is none.
UINT VirtualKeyFromQtKey(int qtKey, bool keypad);
// lParam of WM_KEYDOWN/KEYUP/CHAR/SYSKEYDOWN: repeat count, scan code, extended, Alt, previous
// state and transition bits.
LPARAM MakeKeyLParam(UINT vk, UINT scanCode, UINT repeat, bool up, bool wasDown, bool altDown);

// Observers of window lifetime: created is true once a window got through WM_CREATE, false
// just before its WM_DESTROY. Called on the UI thread.
using WindowLifetimeObserver =
    std::function<void(HWND hWnd, const std::string& className, bool created)>;
int AddWindowLifetimeObserver(WindowLifetimeObserver observer);
void RemoveWindowLifetimeObserver(int cookie);

// Handles that stand for windows elsewhere (another process): the message calls on such a
// handle go to these operations; IsWindow is TRUE until ReleaseRemoteWindow.
struct RemoteWindowOps {
  LRESULT (*send)(void* context, UINT msg, WPARAM wParam, LPARAM lParam);
  BOOL (*post)(void* context, UINT msg, WPARAM wParam, LPARAM lParam);
  // The handle was released; free the context.
  void (*release)(void* context);
};
HWND RegisterRemoteWindow(const RemoteWindowOps* ops, void* context);
void ReleaseRemoteWindow(HWND hWnd);
bool IsRemoteWindow(HWND hWnd);
void* GetRemoteWindowContext(HWND hWnd);

// Number of live windows of ours (leak checks in tests).
int LiveWindowCount();

}  // namespace win

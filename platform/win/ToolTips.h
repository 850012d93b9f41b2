#pragma once
// Tool tips: the tip window of the common controls (CToolTipCtrl) with its tools, messages and
// notices, and the framework's tips of the UI thread: a window that enabled tool tips is asked
// where its tools are (CWnd::OnToolHitTest) as the mouse moves, and the thread's tip window
// shows the tool's text after the hover delay, asking for it with TTN_NEEDTEXT when the tool's
// text is a callback. Texts are UTF-8 in the narrow forms and UTF-16 in the wide ones.

#include <functional>
#include <string>
#include <vector>

#include "win/Wnd.h"

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

// ---- Styles ----
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_NOANIMATE = 0x10;
constexpr DWORD TTS_NOFADE = 0x20;
constexpr DWORD TTS_BALLOON = 0x40;

// ---- Tool flags ----
constexpr UINT TTF_IDISHWND = 0x0001;  // uId is the tool's window handle
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;  // the tip sees the tool window's mouse by itself
constexpr UINT TTF_TRACK = 0x0020;     // shown and moved by TTM_TRACKACTIVATE/TTM_TRACKPOSITION
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTF_PARSELINKS = 0x1000;
constexpr UINT TTF_DI_SETITEM = 0x8000;

// ---- Delays (TTM_SETDELAYTIME) ----
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

// ---- Messages ----
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;  // 1031, lParam the MSG
constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
constexpr UINT TTM_SETTOOLINFO = WM_USER + 9;
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_ENUMTOOLS = WM_USER + 14;  // wParam the index, lParam the TOOLINFO to fill
constexpr UINT TTM_GETCURRENTTOOL = WM_USER + 15;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;  // 1048
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;  // 1052
constexpr UINT TTM_UPDATE = WM_USER + 29;
constexpr UINT TTM_ADDTOOLA = TTM_ADDTOOL;
constexpr UINT TTM_DELTOOLA = TTM_DELTOOL;
constexpr UINT TTM_UPDATETIPTEXTA = TTM_UPDATETIPTEXT;

// ---- Notices (WM_NOTIFY to the tool's window) ----
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0;   // -520
constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;  // -530
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFOA;
constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTA;

// A tool's text asked for with TTN_NEEDTEXT when the tip shows.
inline const LPSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1));
inline const LPWSTR LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<intptr_t>(-1));

// A tool: the window that holds it, its id (the tool window's handle with TTF_IDISHWND), its
// rectangle in that window's client coordinates and its text. The text is lpszText
// (LPSTR_TEXTCALLBACK: asked for; a string resource id with hinst) or, when lpszText is null, the
// text member; this layer copies what it is given and never frees lpszText.
struct TOOLINFO {
  UINT cbSize = sizeof(TOOLINFO);
  UINT uFlags = 0;
  HWND hwnd = nullptr;
  UINT_PTR uId = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  LPSTR lpszText = nullptr;
  LPARAM lParam = 0;
  std::string text;
};
using TTTOOLINFO = TOOLINFO;
using LPTOOLINFO = TOOLINFO*;

// The text request of a callback tool. lpszText starts at szText; an answer copies into szText
// (80 characters with the terminator), or points lpszText at a text of its own that lives until
// the tip has read it, or gives a string resource id in lpszText with hinst.
struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;  // TTF_IDISHWND: hdr.idFrom is the tool window's handle
  LPARAM lParam;
};
struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
using TOOLTIPTEXTA = NMTTDISPINFOA;
using TOOLTIPTEXTW = NMTTDISPINFOW;
using NMTTDISPINFO = NMTTDISPINFOA;
using TOOLTIPTEXT = TOOLTIPTEXTA;
using LPTOOLTIPTEXT = TOOLTIPTEXTA*;

// The tip window ("tooltips_class32"): a topmost popup that takes no activation. Tools are found
// by the mouse messages the tip sees (TTM_RELAYEVENT, and by itself for TTF_SUBCLASS tools); the
// tip shows after the initial delay, hides on leaving the tool, a click, a key or the wheel, and
// after the auto-pop delay. Tracking tools (TTF_TRACK) show only where and while they are told.
class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;

  // dwStyle: TTS_ styles (WS_POPUP and a border are added).
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

  // A whole window (nIDTool 0: the tool is pWnd itself) or a rectangle of pWnd with an id; both
  // subclassed. LPSTR_TEXTCALLBACK asks pWnd for the text.
  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
               UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  // Empty when the tool is not known (or its text is a callback).
  void GetText(std::string& rString, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  int GetToolCount() const { return static_cast<int>(m_tools.size()); }
  BOOL GetToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  // Inactive: no tip shows (a shown one hides), the tools stay.
  void Activate(BOOL bActivate);
  BOOL IsActive() const { return m_bActive; }
  void RelayEvent(MSG* pMsg);

  int SetMaxTipWidth(int iWidth);
  int GetMaxTipWidth() const { return m_nMaxTipWidth; }
  void SetDelayTime(UINT nDelay);
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  void SetTipBkColor(COLORREF clr);
  void SetTipTextColor(COLORREF clr);
  COLORREF GetTipBkColor() const;
  COLORREF GetTipTextColor() const;
  // Left, top, right, bottom room between the border and the text.
  void SetMargin(LPRECT lprc);
  void GetMargin(LPRECT lprc) const;
  void Pop();
  void Update();

  // ---- What shows ----
  // The text of the shown tip ("" while none shows).
  const std::string& GetShownText() const { return m_strShown; }
  BOOL IsTipShown() const { return m_bShown; }
  // The tool the mouse is over (or the active tracking tool); FALSE when none.
  BOOL GetCurrentTool(TOOLINFO& ti) const;
  // The window size a text takes with this tip's font, margins and width.
  CSize MeasureTip(const std::string& text);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnTimer(UINT_PTR nIDEvent) override;

  // ---- Layer internals ----
  // A mouse or key message on its way to a window: the tip's subclassed tools see it.
  void SeeMessage(const MSG& msg);
  BOOL HasSubclassTool(HWND hWnd) const;
  void ForgetWindow(HWND hWnd);
  // The framework's one tool of the thread tip: the tool under the mouse, or none.
  void SetHoverTool(const TOOLINFO* pTool, const MSG& msg);

  enum : UINT_PTR { kTimerInitial = 1, kTimerAutoPop = 2, kTimerLeave = 3 };

 private:
  struct Tool {
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    bool callback = false;
    std::string text;
    LPARAM lParam = 0;
    bool framework = false;  // the thread tip's hover tool
  };
  Tool* Find(HWND hWnd, UINT_PTR nID);
  const Tool* Find(HWND hWnd, UINT_PTR nID) const;
  static Tool ToolOf(const TOOLINFO& ti);
  void FillInfo(const Tool& t, TOOLINFO& ti) const;
  int AddToolInfo(const TOOLINFO* pti);
  void DelToolInfo(const TOOLINFO* pti);
  const Tool* ToolAt(HWND hWnd, POINT screen) const;
  BOOL ToolScreenRect(const Tool& t, RECT& rc) const;
  void Relay(const MSG& msg);
  void Hide(bool popped);
  void ShowCurrent(POINT at, bool track);
  std::string TextOf(const Tool& t);
  std::string AskText(const Tool& t);
  void StartTimer(UINT_PTR id, UINT ms);
  void StopTimer(UINT_PTR id);
  void TrackActivate(BOOL bActivate, const TOOLINFO* pti);
  void TrackPosition(int x, int y);

  std::vector<Tool> m_tools;
  BOOL m_bActive = TRUE;
  HWND m_curHwnd = nullptr;  // the tool under the mouse
  UINT_PTR m_curId = 0;
  bool m_bHasCur = false;
  bool m_bPopped = false;  // hidden by a click or key: stays hidden over the same tool
  bool m_bShown = false;
  bool m_bTracking = false;
  HWND m_trackHwnd = nullptr;
  UINT_PTR m_trackId = 0;
  POINT m_trackPos{0, 0};
  std::string m_strShown;
  int m_nMaxTipWidth = -1;
  int m_nInitial = -1;  // -1: the default
  int m_nAutoPop = -1;
  int m_nReshow = -1;
  COLORREF m_clrBk = CLR_INVALID_TIP;
  COLORREF m_clrText = CLR_INVALID_TIP;
  RECT m_margin{0, 0, 0, 0};

 public:
  static constexpr COLORREF CLR_INVALID_TIP = 0xFFFFFFFF;
};

namespace win {

// The framework's tip window of the UI thread: null until a window enabled tool tips.
CToolTipCtrl* GetThreadToolTip();
// Default delays in milliseconds: initial 500, auto-pop 5000, reshow 100.
constexpr UINT kToolTipInitialMs = 500;
constexpr UINT kToolTipAutoPopMs = 5000;
constexpr UINT kToolTipReshowMs = 100;
constexpr UINT kToolTipLeaveCheckMs = 100;

// Tests: the tip windows' timers go to the hook instead of the loop, so a test fires them when
// it chooses (SendMessage(tip, WM_TIMER, id)). Null gives the loop back.
struct ToolTipTimerHook {
  std::function<void(HWND hWnd, UINT_PTR id, UINT ms)> set;
  std::function<void(HWND hWnd, UINT_PTR id)> kill;
};
void SetToolTipTimerHook(const ToolTipTimerHook* pHook);

// Text conversions of the wide notices.
std::u16string Utf8ToUtf16(const std::string& s);
std::string Utf16ToUtf8(const WCHAR* s);
// Copies what fits with the terminator (79 bytes, 79 UTF-16 units), never half a character.
void CopyTipText(const std::string& s, char (&buffer)[80]);
void CopyTipText(const std::string& s, WCHAR (&buffer)[80]);
// The tool a TTN_NEEDTEXTA/W asks about: its id, or the control id of a tool given as a window.
UINT_PTR GetToolTipRequestId(const NMHDR* pNMHDR);
// The text a notice's answer gives (the resource string, lpszText or the buffer).
std::string TipTextOf(const NMTTDISPINFOA& di);
std::string TipTextOf(const NMTTDISPINFOW& di);

// A TTN_NEEDTEXTA/W answered with a text of any length: the text stays in this buffer, which the
// tip reads after the notice; the notice's result is 0 and the thread's tip comes to the top.
struct CTipTextBuffer {
  std::string textA;
  std::u16string textW;
  void Answer(NMHDR* pNMHDR, const std::string& text, LRESULT* pResult);
};

namespace detail {
// Every mouse and key message on its way to a window passes here first.
void FilterToolTipMessage(const MSG& msg);
}  // namespace detail

}  // namespace win

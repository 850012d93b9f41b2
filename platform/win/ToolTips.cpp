// Tool tips: the tip window, its tools and messages, and the framework's tips of the UI thread
// (windows that enabled tool tips are asked for their tools as the mouse moves).

#include "win/ToolTips.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextMetrics.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

constexpr const char* kTipClass = "tooltips_class32";
// Room between the border and the text before the margins, and the tip's place below the
// cursor's hot spot.
constexpr int kPadX = 3;
constexpr int kPadY = 2;
constexpr int kBelowCursor = 20;

// UI thread only, as every window.
std::unordered_set<HWND> g_enabled;   // windows that enabled tool tips
// Not owning. CreateEx adds a tip once its window exists; the destructor or the end of the window
// takes it out.
std::vector<CToolTipCtrl*> g_tips;    // live tip windows
// Owned here: EnsureThreadTip creates it and DropThreadTip deletes it.
CToolTipCtrl* g_threadTip = nullptr;  // the framework's tip of the thread
// A count and not a flag, because a handler called while the tip is asking for text may lead to
// another showing.
int g_threadTipBusy = 0;              // the thread tip is asking or showing
bool g_dropThreadTip = false;         // the last enabled window went while it was busy
const win::ToolTipTimerHook* g_timerHook = nullptr;
int g_observer = 0;

bool IsTipInput(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return true;
    default:
      return false;
  }
}

// A subset of IsTipInput: button releases, moves and WM_MOUSELEAVE are left out, so a release does
// not hide a tip.
bool HidesTip(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return true;
    default:
      return false;
  }
}

// Compares the pointer only and does not follow it, so it can be asked about entries of an older
// copy of g_tips whose objects may be gone.
bool IsLiveTip(const CToolTipCtrl* tip) {
  return std::find(g_tips.begin(), g_tips.end(), tip) != g_tips.end();
}

bool IsTipWindow(HWND h) {
  for (CToolTipCtrl* t : g_tips)
    if (t->m_hWnd == h) return true;
  return false;
}

void DropThreadTip() {
  // The globals are cleared before the window is destroyed, because its destruction calls
  // OnTipWindowLifetime, which would otherwise find the same tip and try to drop it again.
  CToolTipCtrl* tip = g_threadTip;
  g_threadTip = nullptr;
  g_dropThreadTip = false;
  if (!tip) return;
  if (tip->m_hWnd) tip->DestroyWindow();
  delete tip;
}

void OnTipWindowLifetime(HWND h, const std::string&, bool created) {
  if (created) return;
  g_enabled.erase(h);
  // Works on a copy because the loop erases from g_tips. Each entry is checked again before use,
  // since hiding a tip can run other code that deletes one.
  const std::vector<CToolTipCtrl*> tips = g_tips;
  for (CToolTipCtrl* t : tips) {
    if (!IsLiveTip(t)) continue;
    if (t->m_hWnd == h) {
      // The tip's own window is gone: it leaves the list, but the object stays, as it belongs to
      // whoever created it.
      g_tips.erase(std::find(g_tips.begin(), g_tips.end(), t));
      continue;
    }
    t->ForgetWindow(h);
  }
  // The thread tip lives while some window has tool tips on; none left, none stays behind.
  if (g_enabled.empty() && g_threadTip && g_threadTip->m_hWnd != h) {
    // While the tip is in ShowCurrent its object is still in use further up the stack, so the
    // deletion is put off and FilterToolTipMessage does it at a later message.
    if (g_threadTipBusy)
      g_dropThreadTip = true;
    else
      DropThreadTip();
  }
}

void EnsureObserver() {
  if (!g_observer) g_observer = win::AddWindowLifetimeObserver(OnTipWindowLifetime);
}

CToolTipCtrl* EnsureThreadTip() {
  if (g_threadTip && g_threadTip->m_hWnd) return g_threadTip;
  // The object is left over from a window that was destroyed, so it is replaced by a new one.
  if (g_threadTip) DropThreadTip();
  auto* tip = new CToolTipCtrl;
  if (!tip->Create(nullptr, TTS_ALWAYSTIP)) {
    delete tip;
    return nullptr;
  }
  g_threadTip = tip;
  return tip;
}

// For wheel, key and leave messages lParam holds no client position, so the screen point stored in
// the message is used. For the others lParam is converted from the client area of m.hwnd.
POINT ScreenPointOf(const MSG& m) {
  if (m.message == WM_MOUSEWHEEL || m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN ||
      m.message == WM_MOUSELEAVE)
    return m.pt;
  // Relayed messages may come made by hand: their client position is what counts.
  POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  if (m.hwnd) ::ClientToScreen(m.hwnd, &p);
  return p;
}

// Gives the number of bytes taken by the first maxChars characters, reading each length from the
// lead byte. A sequence cut off at the end of s is not counted: 'a' followed by a lone 0xC3 gives
// 1, while 'a' with 0xC3 0xA9 gives 3.
size_t Utf8Prefix(const std::string& s, size_t maxChars) {
  size_t bytes = 0;
  for (size_t n = 0; n < maxChars && bytes < s.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(s[bytes]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (bytes + len > s.size()) break;
    bytes += len;
  }
  return bytes;
}

// Keeps g_threadTipBusy raised for a scope, on every way out of it. It remembers its own flag and
// does not look at the tip again, as the tip may be gone by then.
struct BusyGuard {
  explicit BusyGuard(bool threadTip) : m_on(threadTip) {
    if (m_on) ++g_threadTipBusy;
  }
  ~BusyGuard() {
    if (m_on) --g_threadTipBusy;
  }
  bool m_on;
};

}  // namespace

// ---- Text helpers ----

namespace win {

std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  for (char32_t cp : DecodeUtf8(s)) {
    if (cp >= 0x10000) {
      // Characters above U+FFFF become a surrogate pair. For U+1F600 the rest is 0xF600: its upper
      // ten bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const WCHAR* s) {
  std::u32string chars;
  if (!s) return std::string();
  for (; *s; ++s) {
    char32_t c = *s;
    // Reading s[1] stays within the string, since s[0] is not the terminator. A surrogate without
    // its partner is passed on as it is.
    if (c >= 0xD800 && c < 0xDC00 && s[1] >= 0xDC00 && s[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
      ++s;
    }
    chars.push_back(c);
  }
  return EncodeUtf8(chars);
}

void CopyTipText(const std::string& s, char (&buffer)[80]) {
  // At most 79 bytes and the terminator, ending on a whole character.
  size_t n = 0;
  while (n < s.size()) {
    const size_t next = Utf8Prefix(s.substr(n), 1);
    // Stops at a character that would pass byte 79 or is incomplete. After 78 bytes of ASCII a
    // three-byte character is left out whole, and the text ends at 78 bytes.
    if (next == 0 || n + next > 79) break;
    n += next;
  }
  std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
}

void CopyTipText(const std::string& s, WCHAR (&buffer)[80]) {
  const std::u16string w = Utf8ToUtf16(s);
  size_t n = std::min<size_t>(w.size(), 79);
  // Only when the text was cut: a high surrogate at the end has lost its partner, so it is dropped
  // too.
  if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] < 0xDC00) --n;
  std::copy(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), buffer);
  buffer[n] = 0;
}

// lpszText has four forms: nothing or the callback mark, which give an empty text; a resource id
// in place of a pointer; the structure's own szText; or a string held elsewhere.
std::string TipTextOf(const NMTTDISPINFOA& di) {
  if (!di.lpszText || di.lpszText == LPSTR_TEXTCALLBACK) return std::string();
  if (IS_INTRESOURCE(di.lpszText)) {
    const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(di.lpszText));
    return di.hinst ? LoadStringText(di.hinst, id) : LoadStringText(id);
  }
  // A handler may fill szText to the last byte without a terminator, so the length is bounded by
  // the array.
  if (di.lpszText == di.szText) return std::string(di.szText, strnlen(di.szText, 80));
  return std::string(di.lpszText);
}

// The notice carries only a pointer, which the tip reads after the handler has returned. The text
// is therefore kept in this object, which must outlive the notice and not be given another answer
// before the tip has read the first.
void CTipTextBuffer::Answer(NMHDR* pNMHDR, const std::string& text, LRESULT* pResult) {
  if (!pNMHDR) return;
  if (pNMHDR->code == TTN_NEEDTEXTA) {
    textA = text;
    reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = textA.data();
  } else {
    textW = Utf8ToUtf16(text);
    reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = textW.data();
  }
  if (pResult) *pResult = 0;
  // Brings the thread tip to the top without moving, resizing or activating it.
  if (CToolTipCtrl* tip = GetThreadToolTip())
    if (tip->GetSafeHwnd())
      ::SetWindowPos(tip->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

UINT_PTR GetToolTipRequestId(const NMHDR* pNMHDR) {
  if (!pNMHDR) return 0;
  const UINT flags = pNMHDR->code == TTN_NEEDTEXTW
                         ? reinterpret_cast<const NMTTDISPINFOW*>(pNMHDR)->uFlags
                         : reinterpret_cast<const NMTTDISPINFOA*>(pNMHDR)->uFlags;
  // For such a tool idFrom is the window handle of the control, so the control's id is looked up
  // from it; other tools carry their id directly.
  if (flags & TTF_IDISHWND)
    return static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
  return pNMHDR->idFrom;
}

std::string TipTextOf(const NMTTDISPINFOW& di) {
  if (!di.lpszText || di.lpszText == LPSTR_TEXTCALLBACKW) return std::string();
  if (IS_INTRESOURCE(di.lpszText)) {
    const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(di.lpszText));
    return di.hinst ? LoadStringText(di.hinst, id) : LoadStringText(id);
  }
  if (di.lpszText == di.szText) {
    // One unit longer than the array, so that a text filling szText without a terminator still
    // ends.
    WCHAR copy[81];
    std::copy(std::begin(di.szText), std::end(di.szText), copy);
    copy[80] = 0;
    return Utf16ToUtf8(copy);
  }
  return Utf16ToUtf8(di.lpszText);
}

CToolTipCtrl* GetThreadToolTip() {
  return g_threadTip && g_threadTip->m_hWnd ? g_threadTip : nullptr;
}

// Only the pointer is kept, so the hook must stay alive until another one is set. Null goes back
// to the window's own timers.
void SetToolTipTimerHook(const ToolTipTimerHook* pHook) { g_timerHook = pHook; }

namespace detail {

// Looks at a message of the UI thread before it is handled. Tips with tools of their own are
// served first; then the thread tip learns which tool of the nearest enabled window lies under the
// mouse.
void FilterToolTipMessage(const MSG& m) {
  // Carries out the drop that OnTipWindowLifetime put off while the tip was busy.
  if (g_dropThreadTip && !g_threadTipBusy) DropThreadTip();
  if (!IsTipInput(m.message) || IsTipWindow(m.hwnd)) return;
  // The tips' own tools (TTF_SUBCLASS) see the window's mouse and keys by themselves.
  const std::vector<CToolTipCtrl*> tips = g_tips;
  for (CToolTipCtrl* t : tips) {
    if (t == g_threadTip || !IsLiveTip(t)) continue;
    // Clicks, keys and the wheel go to the tips whatever window they were meant for, so a tip also
    // goes when the user acts elsewhere. Moves and the rest only go to tips with a subclass tool
    // on that window.
    if (HidesTip(m.message) || t->HasSubclassTool(m.hwnd)) t->SeeMessage(m);
  }
  if (g_enabled.empty()) return;
  // Without a move the tool under the mouse is not looked up again; the thread tip only has to
  // hide or note that the mouse left.
  if (m.message != WM_MOUSEMOVE) {
    if (g_threadTip && g_threadTip->m_hWnd) g_threadTip->SeeMessage(m);
    return;
  }
  // The nearest window with tool tips on says which tool is under the mouse.
  CWnd* owner = nullptr;
  for (HWND h = m.hwnd; h; h = ::GetParent(h)) {
    if (g_enabled.count(h)) {
      owner = CWnd::FromHandlePermanent(h);
      break;
    }
  }
  if (!owner) {
    if (g_threadTip && g_threadTip->m_hWnd) g_threadTip->SetHoverTool(nullptr, m);
    return;
  }
  // The tip exists before the hit test, which may set it up for its tool.
  if (!EnsureThreadTip()) return;
  POINT pt = m.pt;
  ::ScreenToClient(owner->m_hWnd, &pt);
  TOOLINFO ti;
  // Kept apart because OnToolHitTest may be overridden and may destroy the window; the object must
  // not be touched after that.
  const HWND ownerHwnd = owner->m_hWnd;
  const INT_PTR hit = owner->OnToolHitTest(CPoint(pt.x, pt.y), &ti);
  if (!IsWindow(ownerHwnd)) return;
  if (hit == -1) {
    if (g_threadTip && g_threadTip->m_hWnd) g_threadTip->SetHoverTool(nullptr, m);
    return;
  }
  // Fills in what the hit test left out: the window itself as the owner of the tool, the hit value
  // as its id, and the text to be asked for. A hit of 101 with uId 0 becomes tool 101.
  if (!ti.hwnd) ti.hwnd = ownerHwnd;
  if (ti.uId == 0 && !(ti.uFlags & TTF_IDISHWND)) ti.uId = static_cast<UINT_PTR>(hit);
  if (!ti.lpszText && ti.text.empty()) ti.lpszText = LPSTR_TEXTCALLBACK;
  // Fetched again because the hit test may have brought the earlier tip to an end.
  if (CToolTipCtrl* tip = EnsureThreadTip()) tip->SetHoverTool(&ti, m);
}

}  // namespace detail
}  // namespace win

// ---- The framework's side of CWnd ----

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  if (!m_hWnd) return FALSE;
  EnsureObserver();
  if (bEnable) {
    g_enabled.insert(m_hWnd);
  } else {
    g_enabled.erase(m_hWnd);
    // Takes the window's tool off the thread tip and hides a tip shown for it. The thread tip
    // itself stays for the other windows.
    if (g_threadTip) g_threadTip->ForgetWindow(m_hWnd);
  }
  return TRUE;
}

BOOL CWnd::IsToolTipsEnabled() const { return m_hWnd && g_enabled.count(m_hWnd) ? TRUE : FALSE; }

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // A visible child control under the point is the tool, its text asked for by its parent.
  HWND child = ::ChildWindowFromPoint(m_hWnd, point);
  // ChildWindowFromPoint gives the window itself where no child lies and null outside of it; both
  // mean no tool.
  if (!child || child == m_hWnd || !::IsWindowVisible(child)) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(child);
    pTI->uFlags |= TTF_IDISHWND | TTF_CENTERTIP;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  // The value doubles as the hit result, so a child whose control id is -1 counts as no hit.
  return ::GetDlgCtrlID(child);
}

void CWnd::CancelToolTips(BOOL bKeys) {
  (void)bKeys;
  if (g_threadTip && g_threadTip->m_hWnd) g_threadTip->Pop();
}

// ---- CToolTipCtrl ----

CToolTipCtrl::CToolTipCtrl() = default;

// Takes the object out of both places that hold plain pointers to it, so that the message filter
// and the window observer do not reach it afterwards.
CToolTipCtrl::~CToolTipCtrl() {
  auto it = std::find(g_tips.begin(), g_tips.end(), this);
  if (it != g_tips.end()) g_tips.erase(it);
  if (g_threadTip == this) g_threadTip = nullptr;
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  EnsureObserver();
  // A tip is a top-level popup whatever the caller asks for. WS_VISIBLE is removed because the
  // window has no size or text until ShowCurrent gives it both.
  const DWORD style = (dwStyle & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP | WS_BORDER;
  const DWORD ex = dwStyleEx | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  if (!CWnd::CreateEx(ex, kTipClass, "", style, CRect(0, 0, 0, 0), pParentWnd, 0)) return FALSE;
  g_tips.push_back(this);
  return TRUE;
}

// The pair of window and id is the key of a tool. The hover tool set by the framework is passed
// over, so messages and callers cannot change or remove it by that key.
CToolTipCtrl::Tool* CToolTipCtrl::Find(HWND hWnd, UINT_PTR nID) {
  for (Tool& t : m_tools)
    if (t.hwnd == hWnd && t.uId == nID && !t.framework) return &t;
  return nullptr;
}

const CToolTipCtrl::Tool* CToolTipCtrl::Find(HWND hWnd, UINT_PTR nID) const {
  return const_cast<CToolTipCtrl*>(this)->Find(hWnd, nID);
}

// Copies the description, text included, so the caller's strings may go afterwards. The callback
// mark is tested first, then a resource id, then a pointer, and ti.text serves only when lpszText
// is null.
CToolTipCtrl::Tool CToolTipCtrl::ToolOf(const TOOLINFO& ti) {
  Tool t;
  t.uFlags = ti.uFlags;
  t.hwnd = ti.hwnd;
  t.uId = ti.uId;
  t.rect = ti.rect;
  t.hinst = ti.hinst;
  t.lParam = ti.lParam;
  if (ti.lpszText == LPSTR_TEXTCALLBACK) {
    t.callback = true;
  } else if (ti.lpszText && IS_INTRESOURCE(ti.lpszText)) {
    const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(ti.lpszText));
    t.text = ti.hinst ? win::LoadStringText(ti.hinst, id) : win::LoadStringText(id);
  } else if (ti.lpszText) {
    t.text = ti.lpszText;
  } else {
    t.text = ti.text;
  }
  return t;
}

// The text is handed out in ti.text. lpszText is written only for a callback tool and otherwise
// keeps what the caller had in it.
void CToolTipCtrl::FillInfo(const Tool& t, TOOLINFO& ti) const {
  ti.uFlags = t.uFlags;
  ti.hwnd = t.hwnd;
  ti.uId = t.uId;
  ti.rect = t.rect;
  ti.hinst = t.hinst;
  ti.lParam = t.lParam;
  ti.text = t.text;
  if (t.callback) ti.lpszText = LPSTR_TEXTCALLBACK;
}

int CToolTipCtrl::AddToolInfo(const TOOLINFO* pti) {
  if (!pti || !pti->hwnd) return FALSE;
  Tool t = ToolOf(*pti);
  // Adding a known key replaces the tool in place, so a key appears only once among the added
  // tools and the order stays the same.
  if (Tool* old = Find(t.hwnd, t.uId)) {
    *old = t;
    // A shown tip of the tool takes its new text (none hides it).
    const bool current = (m_bHasCur && m_curHwnd == t.hwnd && m_curId == t.uId) ||
                         (m_bTracking && m_trackHwnd == t.hwnd && m_trackId == t.uId);
    if (current && m_bShown) Update();
  } else {
    m_tools.push_back(t);
  }
  return TRUE;
}

void CToolTipCtrl::DelToolInfo(const TOOLINFO* pti) {
  if (!pti) return;
  auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) {
    return !t.framework && t.hwnd == pti->hwnd && t.uId == pti->uId;
  });
  if (it == m_tools.end()) return;
  // The tip is hidden and the state cleared while the tool still exists; m_curHwnd and m_curId
  // would otherwise name a tool that is no longer in the list.
  if (m_bHasCur && m_curHwnd == it->hwnd && m_curId == it->uId) {
    Hide(false);
    m_bHasCur = false;
  }
  if (m_bTracking && m_trackHwnd == it->hwnd && m_trackId == it->uId) {
    Hide(false);
    m_bTracking = false;
  }
  m_tools.erase(it);
}

namespace {
// MFC's way of naming a tool: a whole window is a tool of its parent with its handle as the id.
TOOLINFO ToolKey(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  if (nIDTool == 0) {
    HWND parent = ::GetParent(pWnd->m_hWnd);
    ti.hwnd = parent ? parent : pWnd->m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    ti.uFlags = TTF_IDISHWND;
  } else {
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = nIDTool;
  }
  return ti;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd || !pWnd->m_hWnd) return FALSE;
  TOOLINFO ti = ToolKey(pWnd, nIDTool);
  // The mark that HasSubclassTool looks for: with it the message filter passes the window's mouse
  // moves on, and the owner need not call RelayEvent.
  ti.uFlags |= TTF_SUBCLASS;
  if (lpRectTool) ti.rect = *lpRectTool;
  if (lpszText == LPSTR_TEXTCALLBACK)
    ti.lpszText = LPSTR_TEXTCALLBACK;
  else
    ti.text = lpszText ? lpszText : "";
  return AddToolInfo(&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  return AddTool(pWnd, win::LoadStringText(nIDText).c_str(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd || !pWnd->m_hWnd) return;
  TOOLINFO ti = ToolKey(pWnd, nIDTool);
  DelToolInfo(&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd || !pWnd->m_hWnd) return;
  TOOLINFO key = ToolKey(pWnd, nIDTool);
  Tool* t = Find(key.hwnd, key.uId);
  if (!t) return;
  t->callback = lpszText == LPSTR_TEXTCALLBACK;
  // A callback tool keeps no text of its own, so GetText gives an empty string for it.
  t->text = t->callback || !lpszText ? std::string() : std::string(lpszText);
  // A shown tip of that tool shows the new text at once.
  const bool current = (m_bHasCur && m_curHwnd == t->hwnd && m_curId == t->uId) ||
                       (m_bTracking && m_trackHwnd == t->hwnd && m_trackId == t->uId);
  if (current && m_bShown) Update();
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  UpdateTipText(win::LoadStringText(nIDText).c_str(), pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  if (!pWnd || !lpRect) return;
  // Uses the window and id as they are, without ToolKey: only a tool given by a rectangle and an
  // id has a rectangle to change, not one that stands for a whole window.
  if (Tool* t = Find(pWnd->m_hWnd, nIDTool)) t->rect = *lpRect;
}

void CToolTipCtrl::GetText(std::string& rString, CWnd* pWnd, UINT_PTR nIDTool) const {
  rString.clear();
  if (!pWnd || !pWnd->m_hWnd) return;
  TOOLINFO key = ToolKey(pWnd, nIDTool);
  if (const Tool* t = Find(key.hwnd, key.uId)) rString = t->text;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  if (!pWnd || !pWnd->m_hWnd) return FALSE;
  TOOLINFO key = ToolKey(pWnd, nIDTool);
  const Tool* t = Find(key.hwnd, key.uId);
  if (!t) return FALSE;
  FillInfo(*t, ti);
  return TRUE;
}

void CToolTipCtrl::Activate(BOOL bActivate) {
  m_bActive = bActivate ? TRUE : FALSE;
  if (!m_bActive) {
    // Hides a shown tip and cancels one still waiting. The current tool is kept.
    Hide(false);
    StopTimer(kTimerInitial);
  }
}

void CToolTipCtrl::RelayEvent(MSG* pMsg) {
  if (pMsg && m_hWnd) Relay(*pMsg);
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
  const int old = m_nMaxTipWidth;
  m_nMaxTipWidth = iWidth;
  return old;
}

void CToolTipCtrl::SetDelayTime(UINT nDelay) {
  SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(nDelay));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  // A negative time stands for the built-in default, which GetDelayTime puts in. With
  // TTDT_AUTOMATIC, 500 gives 500 ms initial, 5000 ms until the tip goes and 100 ms between tools.
  switch (dwDuration) {
    case TTDT_AUTOMATIC:
      // One figure sets all three as the system does: the initial delay, ten times it until the
      // tip goes, a fifth of it between tools.
      m_nInitial = iTime < 0 ? -1 : iTime;
      m_nAutoPop = iTime < 0 ? -1 : iTime * 10;
      m_nReshow = iTime < 0 ? -1 : iTime / 5;
      break;
    case TTDT_RESHOW:
      m_nReshow = iTime;
      break;
    case TTDT_AUTOPOP:
      m_nAutoPop = iTime;
      break;
    case TTDT_INITIAL:
      m_nInitial = iTime;
      break;
    default:
      break;
  }
}

// TTDT_AUTOMATIC and unknown values fall into the default branch and give the initial delay.
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
  switch (dwDuration) {
    case TTDT_RESHOW:
      return m_nReshow < 0 ? static_cast<int>(win::kToolTipReshowMs) : m_nReshow;
    case TTDT_AUTOPOP:
      return m_nAutoPop < 0 ? static_cast<int>(win::kToolTipAutoPopMs) : m_nAutoPop;
    default:
      return m_nInitial < 0 ? static_cast<int>(win::kToolTipInitialMs) : m_nInitial;
  }
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr) {
  m_clrBk = clr;
  if (m_hWnd) Invalidate();
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr) {
  m_clrText = clr;
  if (m_hWnd) Invalidate();
}

COLORREF CToolTipCtrl::GetTipBkColor() const {
  // CLR_INVALID_TIP means that no colour was set. The system colour is read on each call, so a
  // change of it shows at the next paint.
  return m_clrBk == CLR_INVALID_TIP ? GetSysColor(COLOR_INFOBK) : m_clrBk;
}

COLORREF CToolTipCtrl::GetTipTextColor() const {
  return m_clrText == CLR_INVALID_TIP ? GetSysColor(COLOR_INFOTEXT) : m_clrText;
}

void CToolTipCtrl::SetMargin(LPRECT lprc) {
  // Only stored: the window gets a size to match when ShowCurrent next measures it.
  if (lprc) m_margin = *lprc;
}

void CToolTipCtrl::GetMargin(LPRECT lprc) const {
  if (lprc) *lprc = m_margin;
}

void CToolTipCtrl::Pop() {
  // Hidden; over the same tool it stays hidden until the mouse goes to another one.
  if (m_bHasCur) m_bPopped = true;
  StopTimer(kTimerInitial);
  // Passing m_bHasCur marks the tool as popped only when there is one. Relay and SetHoverTool
  // return early while the mouse stays on the same tool, so the mark lasts and no new wait begins.
  Hide(m_bHasCur);
}

void CToolTipCtrl::Update() {
  if (!m_bShown || !m_hWnd) return;
  RECT wr;
  GetWindowRect(&wr);
  // Shows the tip anew at its present corner. With track true the point is taken as it is, so new
  // text changes the size but not the place.
  ShowCurrent(POINT{wr.left, wr.top}, true);
}

BOOL CToolTipCtrl::GetCurrentTool(TOOLINFO& ti) const {
  const bool tracking = m_bTracking;
  const HWND h = tracking ? m_trackHwnd : m_curHwnd;
  const UINT_PTR id = tracking ? m_trackId : m_curId;
  if (!tracking && !m_bHasCur) return FALSE;
  for (const Tool& t : m_tools) {
    // A tracked tip comes before the one under the mouse. Outside tracking, tools with TTF_TRACK
    // do not count, since the mouse does not bring them up.
    if (t.hwnd == h && t.uId == id && (tracking || t.framework || !(t.uFlags & TTF_TRACK))) {
      FillInfo(t, ti);
      return TRUE;
    }
  }
  return FALSE;
}

CSize CToolTipCtrl::MeasureTip(const std::string& text) {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  UINT fmt = DT_CALCRECT | DT_LEFT | DT_EXPANDTABS;
  if (GetStyle() & TTS_NOPREFIX) fmt |= DT_NOPREFIX;
  // Room on both sides that belongs to the tip and not to the text. With no margins it is 6, so a
  // maximum width of 200 wraps the text at 194.
  const int padX = 2 * kPadX + m_margin.left + m_margin.right;
  CRect rc(0, 0, 0, 0);
  if (m_nMaxTipWidth >= 0) {
    rc.right = std::max(1, m_nMaxTipWidth - padX);
    fmt |= DT_WORDBREAK;
  } else {
    fmt |= DT_SINGLELINE;
  }
  dc.DrawText(text, &rc, fmt);
  if (old) dc.SelectObject(old);
  CRect wr(0, 0, 0, 0);
  GetWindowRect(&wr);
  CRect cr(0, 0, 0, 0);
  GetClientRect(&cr);
  // The border is what the window has beyond its client area. A text of 80 by 16 with no margins
  // and a border of 2 in each direction gives 80 + 6 + 2 = 88 by 16 + 4 + 2 = 22.
  const int ncX = wr.Width() - cr.Width();
  const int ncY = wr.Height() - cr.Height();
  return CSize(std::max(1, rc.Width() + padX + ncX),
               std::max(1, rc.Height() + 2 * kPadY + m_margin.top + m_margin.bottom + ncY));
}

// ---- Tools under the mouse ----

BOOL CToolTipCtrl::HasSubclassTool(HWND hWnd) const {
  for (const Tool& t : m_tools) {
    if (t.framework || !(t.uFlags & TTF_SUBCLASS)) continue;
    // With TTF_IDISHWND the tool is the window in uId, and hwnd is only the one asked for its
    // text, so messages are matched against uId.
    const HWND w = (t.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.uId) : t.hwnd;
    if (w == hWnd) return TRUE;
  }
  return FALSE;
}

void CToolTipCtrl::SeeMessage(const MSG& msg) { Relay(msg); }

void CToolTipCtrl::ForgetWindow(HWND hWnd) {
  // A tool goes with the window that owns it as well as with the window it stands for.
  auto gone = [hWnd](const Tool& t) {
    return t.hwnd == hWnd || ((t.uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.uId) == hWnd);
  };
  bool hide = false;
  // The current and the tracked tool are compared before the erase, as their entries are needed to
  // tell whether the shown tip belonged to the lost window.
  for (const Tool& t : m_tools) {
    if (!gone(t)) continue;
    if (m_bHasCur && t.hwnd == m_curHwnd && t.uId == m_curId) {
      m_bHasCur = false;
      hide = true;
    }
    if (m_bTracking && t.hwnd == m_trackHwnd && t.uId == m_trackId) {
      m_bTracking = false;
      hide = true;
    }
  }
  m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(), gone), m_tools.end());
  if (hide) {
    StopTimer(kTimerInitial);
    StopTimer(kTimerLeave);
    Hide(false);
  }
}

BOOL CToolTipCtrl::ToolScreenRect(const Tool& t, RECT& rc) const {
  if (t.uFlags & TTF_IDISHWND) {
    const HWND w = reinterpret_cast<HWND>(t.uId);
    if (!::IsWindow(w)) return FALSE;
    return ::GetWindowRect(w, &rc);
  }
  if (!::IsWindow(t.hwnd)) return FALSE;
  CRect r(t.rect);
  // An empty rectangle means the whole client area, read at the time of asking so that it follows
  // a resized window.
  if (r.IsRectEmpty()) ::GetClientRect(t.hwnd, &r);
  POINT a{r.left, r.top};
  POINT b{r.right, r.bottom};
  ::ClientToScreen(t.hwnd, &a);
  ::ClientToScreen(t.hwnd, &b);
  rc = RECT{a.x, a.y, b.x, b.y};
  return TRUE;
}

// The first tool that contains the point wins, so with overlapping rectangles the one added
// earlier shows. Right and bottom edges lie outside. The pointer leads into m_tools and holds only
// until that list changes.
const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(HWND hWnd, POINT screen) const {
  for (const Tool& t : m_tools) {
    if (t.framework || (t.uFlags & TTF_TRACK)) continue;
    const HWND w = (t.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.uId) : t.hwnd;
    if (w != hWnd) continue;
    RECT rc;
    if (!ToolScreenRect(t, rc)) continue;
    if (screen.x >= rc.left && screen.x < rc.right && screen.y >= rc.top && screen.y < rc.bottom)
      return &t;
  }
  return nullptr;
}

void CToolTipCtrl::Relay(const MSG& msg) {
  if (!m_hWnd || !m_bActive) return;
  if (HidesTip(msg.message)) {
    // A tracked tip is left alone by clicks and keys unless a tool is also under the mouse. Pop
    // and not Hide, so that the tip does not return over the same tool.
    if (m_bHasCur || (m_bShown && !m_bTracking)) Pop();
    return;
  }
  if (msg.message == WM_MOUSELEAVE) {
    if (m_bHasCur) {
      for (const Tool& c : m_tools) {
        if (c.hwnd != m_curHwnd || c.uId != m_curId) continue;
        const HWND w = (c.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(c.uId) : c.hwnd;
        // A leave counts only when it comes from the window of the current tool; one from another
        // window may arrive after the mouse is already on the new tool.
        if (w == msg.hwnd || c.framework) {
          m_bHasCur = false;
          StopTimer(kTimerInitial);
          StopTimer(kTimerLeave);
          Hide(false);
        }
        break;
      }
    }
    return;
  }
  if (msg.message != WM_MOUSEMOVE) return;
  const Tool* t = ToolAt(msg.hwnd, ScreenPointOf(msg));
  // The framework's hover tool is the thread tip's to decide (SetHoverTool).
  if (!t && m_bHasCur) {
    for (const Tool& c : m_tools)
      if (c.framework && c.hwnd == m_curHwnd && c.uId == m_curId) return;
  }
  if (!t) {
    if (m_bHasCur) {
      m_bHasCur = false;
      StopTimer(kTimerInitial);
      StopTimer(kTimerLeave);
      Hide(false);
    }
    return;
  }
  // Moves within a tool do not restart the wait and do not clear m_bPopped.
  if (m_bHasCur && t->hwnd == m_curHwnd && t->uId == m_curId) return;
  // Read before Hide clears m_bShown. A tip that was up lets the next tool show after the shorter
  // reshow delay.
  const bool wasShown = m_bShown && !m_bTracking;
  Hide(false);
  m_curHwnd = t->hwnd;
  m_curId = t->uId;
  m_bHasCur = true;
  m_bPopped = false;
  StartTimer(kTimerInitial, static_cast<UINT>(GetDelayTime(wasShown ? TTDT_RESHOW : TTDT_INITIAL)));
  StartTimer(kTimerLeave, win::kToolTipLeaveCheckMs);
}

// Keeps at most one framework tool in m_tools, the one under the mouse, and replaces it as the
// mouse goes on. A null pTool says that no tool is there.
void CToolTipCtrl::SetHoverTool(const TOOLINFO* pTool, const MSG&) {
  auto isHover = [](const Tool& t) { return t.framework; };
  auto it = std::find_if(m_tools.begin(), m_tools.end(), isHover);
  if (!pTool) {
    if (it == m_tools.end()) return;
    if (m_bHasCur && m_curHwnd == it->hwnd && m_curId == it->uId) {
      m_bHasCur = false;
      StopTimer(kTimerInitial);
      StopTimer(kTimerLeave);
      Hide(false);
    }
    m_tools.erase(it);
    return;
  }
  Tool t = ToolOf(*pTool);
  t.framework = true;
  // The message filter already feeds the thread tip, so the tool must not be served a second time
  // as a subclass tool, and it follows the mouse and not TrackActivate.
  t.uFlags &= ~(TTF_SUBCLASS | TTF_TRACK);
  if (it != m_tools.end() && it->hwnd == t.hwnd && it->uId == t.uId &&
      EqualRect(&it->rect, &t.rect)) {
    // The same tool: a text given by value may still change.
    if (!t.callback) it->text = t.text;
    if (m_bHasCur && m_curHwnd == t.hwnd && m_curId == t.uId) return;
    // A leave took the wait away while the tool stayed: the mouse on it again waits anew (a
    // window the mouse came from may say it left after the move onto the tool).
    m_curHwnd = t.hwnd;
    m_curId = t.uId;
    m_bHasCur = true;
    m_bPopped = false;
    // The tool is noted even while the tip is switched off, but no wait begins.
    if (!m_bActive) return;
    StartTimer(kTimerInitial, static_cast<UINT>(GetDelayTime(TTDT_INITIAL)));
    StartTimer(kTimerLeave, win::kToolTipLeaveCheckMs);
    return;
  }
  const bool wasShown = m_bShown && !m_bTracking;
  // t is a copy made from pTool, so erasing the old entry does not touch it. The iterator must not
  // be used after this.
  if (it != m_tools.end()) m_tools.erase(it);
  Hide(false);
  m_tools.push_back(t);
  m_curHwnd = t.hwnd;
  m_curId = t.uId;
  m_bHasCur = true;
  m_bPopped = false;
  if (!m_bActive) return;
  StartTimer(kTimerInitial, static_cast<UINT>(GetDelayTime(wasShown ? TTDT_RESHOW : TTDT_INITIAL)));
  StartTimer(kTimerLeave, win::kToolTipLeaveCheckMs);
}

// ---- Showing ----

std::string CToolTipCtrl::AskText(const Tool& t) {
  // The tool's window first; a window that leaves the text empty lets its owner or parent say.
  HWND target = t.hwnd;
  // Goes up through owners and parents until one gives a text. The limit of 32 steps ends the
  // search even if the chain is very long.
  for (int hop = 0; target && hop < 32; ++hop) {
    NMTTDISPINFOA a{};
    a.hdr = NMHDR{m_hWnd, t.uId, TTN_NEEDTEXTA};
    // The handler may write into szText or point lpszText at a string of its own; TipTextOf reads
    // both. Untouched, szText is empty and the wide form is tried next.
    a.lpszText = a.szText;
    a.uFlags = t.uFlags & (TTF_IDISHWND | TTF_RTLREADING);
    a.lParam = t.lParam;
    ::SendMessage(target, WM_NOTIFY, static_cast<WPARAM>(t.uId), reinterpret_cast<LPARAM>(&a));
    // The handler ran foreign code that may have destroyed the tip's window, and then nothing more
    // may be asked on its behalf.
    if (!m_hWnd) return std::string();
    std::string s = win::TipTextOf(a);
    if (!s.empty()) return s;
    if (!::IsWindow(target)) break;
    NMTTDISPINFOW w{};
    w.hdr = NMHDR{m_hWnd, t.uId, TTN_NEEDTEXTW};
    w.lpszText = w.szText;
    w.uFlags = a.uFlags;
    w.lParam = t.lParam;
    ::SendMessage(target, WM_NOTIFY, static_cast<WPARAM>(t.uId), reinterpret_cast<LPARAM>(&w));
    if (!m_hWnd) return std::string();
    s = win::TipTextOf(w);
    if (!s.empty()) return s;
    if (!::IsWindow(target)) break;
    // A popup has an owner and a child window has a parent, so the owner is tried first and the
    // parent where there is none.
    HWND next = ::GetWindow(target, GW_OWNER);
    if (!next) next = ::GetParent(target);
    target = next;
  }
  return std::string();
}

std::string CToolTipCtrl::TextOf(const Tool& t) { return t.callback ? AskText(t) : t.text; }

// Finds the current or tracked tool, gets its text, measures it and puts the window in place. With
// track true the point is the tip's corner; otherwise it is the cursor and the place is worked out
// from it.
void CToolTipCtrl::ShowCurrent(POINT at, bool track) {
  const bool tracking = m_bTracking;
  const HWND h = tracking ? m_trackHwnd : m_curHwnd;
  const UINT_PTR id = tracking ? m_trackId : m_curId;
  const Tool* found = nullptr;
  for (const Tool& c : m_tools) {
    if (c.hwnd == h && c.uId == id && (tracking == ((c.uFlags & TTF_TRACK) != 0) || c.framework)) {
      found = &c;
      break;
    }
  }
  if (!found) return;
  const Tool tool = *found;  // the notice's handler may change the tools
  BusyGuard busy(this == g_threadTip);
  // Asking for the text can destroy the tip's window. The handle is kept in a local so that the
  // check afterwards does not read the object, which may be gone with it.
  const HWND self = m_hWnd;
  const std::string text = TextOf(tool);
  if (!::IsWindow(self)) return;
  // A tool without text shows no tip, and one still up for it is hidden.
  if (text.empty()) {
    Hide(false);
    return;
  }
  const CSize size = MeasureTip(text);
  int x = at.x;
  int y = at.y;
  if (!track) {
    RECT rc;
    if ((tool.uFlags & TTF_CENTERTIP) && ToolScreenRect(tool, rc)) {
      // Centred under the tool: edges 100 and 200 with a tip 60 wide give x = (300 - 60) / 2 =
      // 120.
      x = (rc.left + rc.right - size.cx) / 2;
      y = rc.bottom + 2;
    } else {
      y += kBelowCursor;
    }
    // On the screen: left of the right edge, above the cursor when there is no room below.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    if (cxScreen > 0 && x + size.cx > cxScreen) x = cxScreen - size.cx;
    // Measured from the cursor and not from y, so the tip ends 2 pixels above the point. With at.y
    // 1070 and a height of 22 on a screen of 1080, y becomes 1046.
    if (cyScreen > 0 && y + size.cy > cyScreen) y = at.y - size.cy - 2;
    // Comes last, so that a tip larger than the screen keeps its left and top edges in view.
    x = std::max(0, x);
    y = std::max(0, y);
  }
  m_strShown = text;
  m_bShown = true;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
  // A tracked tip stays until TrackActivate ends it, so only a tip under the mouse gets a time
  // limit, counted anew at each showing.
  if (!tracking) {
    StopTimer(kTimerAutoPop);
    StartTimer(kTimerAutoPop, static_cast<UINT>(GetDelayTime(TTDT_AUTOPOP)));
  }
}

void CToolTipCtrl::Hide(bool popped) {
  if (popped && m_bHasCur) m_bPopped = true;
  // Stopped even when no tip is shown, so an old time limit cannot end a tip shown later.
  StopTimer(kTimerAutoPop);
  if (!m_bShown) return;
  m_bShown = false;
  m_strShown.clear();
  if (m_hWnd) ShowWindow(SW_HIDE);
}

void CToolTipCtrl::StartTimer(UINT_PTR id, UINT ms) {
  if (!m_hWnd) return;
  if (g_timerHook && g_timerHook->set)
    g_timerHook->set(m_hWnd, id, ms);
  else
    SetTimer(id, ms, nullptr);
}

void CToolTipCtrl::StopTimer(UINT_PTR id) {
  if (!m_hWnd) return;
  // set and kill are tested apart; a hook that supplies set should supply kill as well, or the two
  // calls act on different timers.
  if (g_timerHook && g_timerHook->kill)
    g_timerHook->kill(m_hWnd, id);
  else
    KillTimer(id);
}

void CToolTipCtrl::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerInitial: {
      // Window timers repeat until they are killed, so stopping it here makes the wait fire once.
      StopTimer(kTimerInitial);
      // The state may have changed since the wait began: switched off, off the tool, popped, or
      // taken over by tracking.
      if (!m_bActive || !m_bHasCur || m_bPopped || m_bTracking) return;
      POINT p;
      ::GetCursorPos(&p);
      ShowCurrent(p, false);
      return;
    }
    case kTimerAutoPop:
      StopTimer(kTimerAutoPop);
      // Ends through Pop, so the tip does not come back while the mouse rests on the same tool.
      if (!m_bTracking) Pop();
      return;
    case kTimerLeave: {
      if (!m_bHasCur) {
        StopTimer(kTimerLeave);
        return;
      }
      // Polls the cursor, since no further message arrives once the mouse has gone to a window of
      // another program. While it is still inside the tool the timer keeps running.
      POINT p;
      ::GetCursorPos(&p);
      for (const Tool& t : m_tools) {
        if (t.hwnd != m_curHwnd || t.uId != m_curId || (t.uFlags & TTF_TRACK)) continue;
        RECT rc;
        if (ToolScreenRect(t, rc) && p.x >= rc.left && p.x < rc.right && p.y >= rc.top &&
            p.y < rc.bottom)
          return;
        break;
      }
      // The mouse left the tool (perhaps out of every window of ours).
      m_bHasCur = false;
      StopTimer(kTimerLeave);
      StopTimer(kTimerInitial);
      Hide(false);
      return;
    }
    default:
      CWnd::OnTimer(nIDEvent);
  }
}

void CToolTipCtrl::TrackActivate(BOOL bActivate, const TOOLINFO* pti) {
  if (!pti) return;
  if (!bActivate) {
    if (m_bTracking && m_trackHwnd == pti->hwnd && m_trackId == pti->uId) {
      m_bTracking = false;
      Hide(false);
    }
    return;
  }
  const Tool* t = Find(pti->hwnd, pti->uId);
  if (!t || !(t->uFlags & TTF_TRACK)) return;
  // Set before the call below, because ShowCurrent picks the tracked tool by this flag.
  m_bTracking = true;
  m_trackHwnd = t->hwnd;
  m_trackId = t->uId;
  if (m_bActive) ShowCurrent(m_trackPos, true);
}

void CToolTipCtrl::TrackPosition(int x, int y) {
  // Kept even when nothing is tracked, so a position sent before TrackActivate is where the tip
  // first appears.
  m_trackPos = POINT{x, y};
  if (m_bTracking && m_bShown)
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- Drawing and messages ----

BOOL CToolTipCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CToolTipCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // Covers the whole client area, which is why OnEraseBkgnd can report the background as done
  // without drawing it; erasing first would make the tip flicker.
  dc.FillSolidRect(&rc, GetTipBkColor());
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetTextColor(GetTipTextColor());
  dc.SetBkMode(TRANSPARENT);
  CRect text(rc.left + kPadX + m_margin.left, rc.top + kPadY + m_margin.top,
             rc.right - kPadX - m_margin.right, rc.bottom - kPadY - m_margin.bottom);
  UINT fmt = DT_LEFT | DT_EXPANDTABS;
  if (GetStyle() & TTS_NOPREFIX) fmt |= DT_NOPREFIX;
  // The flags and the padding must agree with MeasureTip, or the text would be cut or wrapped
  // differently from the size worked out for it.
  fmt |= m_nMaxTipWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
  dc.DrawText(m_strShown, &text, fmt);
  if (old) dc.SelectObject(old);
}

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only meaningful for the messages that pass a TOOLINFO; the others read lParam in their own
  // way.
  auto* pti = reinterpret_cast<TOOLINFO*>(lParam);
  switch (message) {
    case TTM_ACTIVATE:
      Activate(static_cast<BOOL>(wParam));
      return 0;
    case TTM_SETDELAYTIME:
      // The cast to short keeps the sign: a low word of 0xFFFF becomes -1 and brings back the
      // default delay.
      SetDelayTime(static_cast<DWORD>(wParam), static_cast<short>(LOWORD(lParam)));
      return 0;
    case TTM_GETDELAYTIME:
      return GetDelayTime(static_cast<DWORD>(wParam));
    case TTM_ADDTOOL:
      return AddToolInfo(pti);
    case TTM_DELTOOL:
      DelToolInfo(pti);
      return 0;
    case TTM_NEWTOOLRECT:
      if (pti)
        if (Tool* t = Find(pti->hwnd, pti->uId)) t->rect = pti->rect;
      return 0;
    case TTM_RELAYEVENT:
      if (lParam) Relay(*reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_GETTOOLINFO:
      if (pti)
        if (const Tool* t = Find(pti->hwnd, pti->uId)) {
          FillInfo(*t, *pti);
          return TRUE;
        }
      return FALSE;
    case TTM_SETTOOLINFO:
      if (pti)
        if (Tool* t = Find(pti->hwnd, pti->uId)) *t = ToolOf(*pti);
      return 0;
    case TTM_GETTEXT:
      if (pti)
        if (const Tool* t = Find(pti->hwnd, pti->uId)) {
          pti->text = t->text;
          if (pti->lpszText && pti->lpszText != LPSTR_TEXTCALLBACK && wParam > 0) {
            // wParam is the size of the caller's buffer with the terminator, so 80 allows 79 bytes
            // of text.
            const size_t n = std::min(t->text.size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(pti->lpszText, t->text.data(), n);
            pti->lpszText[n] = '\0';
          }
        }
      return 0;
    case TTM_UPDATETIPTEXT:
      if (pti)
        if (Tool* t = Find(pti->hwnd, pti->uId)) {
          // Goes through ToolOf to resolve ids and the callback mark, but takes over only the
          // text; rectangle and flags stay as they were.
          const Tool updated = ToolOf(*pti);
          t->callback = updated.callback;
          t->text = updated.text;
          const bool current = (m_bHasCur && m_curHwnd == t->hwnd && m_curId == t->uId) ||
                               (m_bTracking && m_trackHwnd == t->hwnd && m_trackId == t->uId);
          if (current && m_bShown) Update();
        }
      return 0;
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(std::count_if(m_tools.begin(), m_tools.end(),
                                                [](const Tool& t) { return !t.framework; }));
    case TTM_ENUMTOOLS: {
      // The wParam-th tool added through the messages (the framework's own are not listed).
      size_t n = static_cast<size_t>(wParam);
      for (const Tool& t : m_tools)
        if (!t.framework && n-- == 0) {
          if (pti) FillInfo(t, *pti);
          return TRUE;
        }
      return FALSE;
    }
    case TTM_GETCURRENTTOOL: {
      // Filled in a local first, so the caller's structure is left as it was when there is no
      // current tool.
      TOOLINFO ti;
      const BOOL has = GetCurrentTool(ti);
      if (has && pti) *pti = ti;
      return has;
    }
    case TTM_TRACKACTIVATE:
      TrackActivate(static_cast<BOOL>(wParam), pti);
      return 0;
    case TTM_TRACKPOSITION:
      TrackPosition(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case TTM_SETTIPBKCOLOR:
      SetTipBkColor(static_cast<COLORREF>(wParam));
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      SetTipTextColor(static_cast<COLORREF>(wParam));
      return 0;
    case TTM_GETTIPBKCOLOR:
      return GetTipBkColor();
    case TTM_GETTIPTEXTCOLOR:
      return GetTipTextColor();
    case TTM_SETMAXTIPWIDTH:
      return SetMaxTipWidth(static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
      return m_nMaxTipWidth;
    case TTM_SETMARGIN:
      SetMargin(reinterpret_cast<LPRECT>(lParam));
      return 0;
    case TTM_GETMARGIN:
      GetMargin(reinterpret_cast<LPRECT>(lParam));
      return 0;
    case TTM_POP:
      Pop();
      return 0;
    case TTM_UPDATE:
      Update();
      return 0;
    case WM_NCHITTEST:
      // Lets the mouse through to the window below. Otherwise a tip under the cursor would take
      // the moves meant for the tool.
      return HTTRANSPARENT;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

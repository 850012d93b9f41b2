// CWnd: creation and destruction order, the window procedure and its default handling,
// geometry, styles, text and the window classes.

#include "win/TextUtil.h"
#include "win/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <map>

#include "win/Dc.h"
#include "win/Error.h"
#include "win/Gdi.h"
#include "win/Hook.h"
#include "win/ListCtrl.h"
#include "win/TextCase.h"
#include "win/ToolTips.h"
#include "win/UiThread.h"
#include "win/WinApp.h"
#include "win/detail/QtSurface.h"
#include "win/detail/WndImpl.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, void*) { return FALSE; }

namespace win::detail {

void WndImpl::Reset() {
  CWnd* keep = self;
  ModalFrame* keepModal = modal;
  *this = WndImpl{};
  self = keep;
  modal = keepModal;
}

namespace {

// ---- Window classes ----
struct ClassInfo {
  UINT style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  HCURSOR cursor = nullptr;
  HBRUSH brush = nullptr;
  HICON icon = nullptr;
  int wndExtra = 0;
};

std::map<std::string, ClassInfo>& Classes() {
  static auto* m = new std::map<std::string, ClassInfo>;
  return *m;
}

std::string ClassNameOf(LPCSTR name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return name;
}

ClassInfo ClassFor(const std::string& name) {
  auto it = Classes().find(win::LowerAscii(name));
  if (it != Classes().end()) return it->second;
  ClassInfo info;
  info.cursor = LoadCursor(nullptr, IDC_ARROW);
  return info;
}

// ---- The message being handled ----
struct CurrentMessages {
  std::vector<MSG> stack;
  MSG last{};
};
CurrentMessages& Cur() {
  // Never destroyed: windows that static objects own are destroyed after the statics of this
  // library are gone, and still dispatch their last messages.
  static CurrentMessages* c = new CurrentMessages;
  return *c;
}

RECT ClientRectOf(const WndImpl* impl) {
  RECT rc{0, 0, 0, 0};
  if (impl->widget) {
    rc.right = std::max(0, impl->widget->width() - impl->nc.left - impl->nc.right);
    rc.bottom = std::max(0, impl->widget->height() - impl->nc.top - impl->nc.bottom);
  }
  return rc;
}

bool IsChildStyle(DWORD style) { return (style & WS_CHILD) != 0; }

// Window rectangle in the parent's client coordinates (children) or on the screen.
QRect WindowRectLocal(const WndImpl* impl) {
  if (!impl->widget) return {};
  QRect g = impl->widget->geometry();
  if (IsChildStyle(impl->style)) {
    if (WndImpl* p = LookupImpl(impl->parent)) g.translate(-p->nc.left, -p->nc.top);
  } else {
    // A top-level window's rectangle includes the desktop's frame around it, if any.
    g = impl->widget->frameGeometry();
  }
  return g;
}

QPoint ClientPosLocal(const WndImpl* impl) {
  QRect g = WindowRectLocal(impl);
  if (IsChildStyle(impl->style)) return g.topLeft() + QPoint(impl->nc.left, impl->nc.top);
  return ClientOriginGlobal(impl);
}

UINT SizeType(const WndImpl* impl) {
  if (!impl->widget || IsChildStyle(impl->style)) return SIZE_RESTORED;
  if (impl->widget->isMinimized()) return SIZE_MINIMIZED;
  if (impl->widget->isMaximized()) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

void SendSizeMove(HWND h, bool forceSize, bool forceMove) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return;
  RECT rc = ClientRectOf(impl);
  if (forceSize || rc.right != impl->sizeCx || rc.bottom != impl->sizeCy) {
    impl->sizeCx = rc.right;
    impl->sizeCy = rc.bottom;
    CallWndProc(impl->self, WM_SIZE, SizeType(impl),
                MAKELPARAM(static_cast<WORD>(rc.right), static_cast<WORD>(rc.bottom)));
  }
  impl = LookupImpl(h);
  if (!impl) return;
  QPoint pos = ClientPosLocal(impl);
  if (forceMove || pos.x() != impl->movePos.x || pos.y() != impl->movePos.y) {
    impl->movePos = POINT{pos.x(), pos.y()};
    CallWndProc(impl->self, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(pos.x()), static_cast<WORD>(pos.y())));
  }
}

void RemoveFrom(std::vector<HWND>& v, HWND h) {
  v.erase(std::remove(v.begin(), v.end(), h), v.end());
}

int g_widgetEvents = 0;  // our widgets' events on the stack

void ReleaseWidget(WndImpl* impl) {
  CWndWidget* w = impl->widget;
  impl->widget = nullptr;
  if (!w) return;
  w->m_impl = nullptr;
  w->hide();
  // Deleting a widget while it (or one below it) handles an event would pull it from under
  // the toolkit; wait until the loop is back.
  if (g_widgetEvents > 0) {
    w->m_deletePending = true;
    w->deleteLater();
  } else {
    delete w;
  }
}

void FinishWindow(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return;
  CWnd* self = impl->self;
  for (auto& [id, t] : impl->timers)
    if (impl->widget && t.qtId) impl->widget->killTimer(t.qtId);
  impl->timers.clear();
  if (impl->hoverTimerId && impl->widget) impl->widget->killTimer(impl->hoverTimerId);
  WindowGone(h);
  ForgetWindow(h);
  if (WndImpl* p = LookupImpl(impl->parent)) RemoveFrom(p->children, h);
  if (WndImpl* o = LookupImpl(impl->owner)) RemoveFrom(o->owned, h);
  // Children that were not destroyed through us (should not happen) lose their parent link.
  ReleaseWidget(impl);
  FreeHandle(h);
  impl->hwnd = nullptr;
  self->m_hWnd = nullptr;
  // Closing the main window ends the program, as the framework does.
  if (CWinThread* thread = AfxGetThread()) {
    if (thread->m_pMainWnd == self) {
      thread->m_pMainWnd = nullptr;
      PostQuitMessage(0);
    }
  }
  self->PostNcDestroy();
}

void SendDestroy(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return;
  impl->destroying = true;
  NotifyLifetime(h, impl->className, false);
  impl = LookupImpl(h);
  if (!impl) return;
  CallWndProc(impl->self, WM_DESTROY, 0, 0);
  impl = LookupImpl(h);
  if (!impl) return;
  std::vector<HWND> kids = impl->children;
  for (HWND c : kids) {
    WndImpl* ci = LookupImpl(c);
    if (!ci || ci->destroying) continue;
    SendDestroy(c);
  }
}

void SendNcDestroy(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return;
  std::vector<HWND> kids = impl->children;
  for (HWND c : kids) SendNcDestroy(c);
  impl = LookupImpl(h);
  if (!impl) return;
  CallWndProc(impl->self, WM_NCDESTROY, 0, 0);
  FinishWindow(h);
}

// The active window going away (hidden or destroyed) leaves the activation to its owner, as on
// the system, when the owner can take it.
void PassActivationToOwner(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl || IsChildStyle(impl->style) || ::GetActiveWindow() != h) return;
  WndImpl* o = LookupImpl(impl->owner);
  if (o && o->widget && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED))
    ::SetActiveWindow(impl->owner);
}

BOOL DestroyWindowImpl(HWND h) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (impl->destroying) return TRUE;
  // Owned windows go first.
  std::vector<HWND> owned = impl->owned;
  for (HWND o : owned) DestroyWindowImpl(o);
  impl = LookupImpl(h);
  if (!impl) return TRUE;
  PassActivationToOwner(h);
  impl = LookupImpl(h);
  if (!impl) return TRUE;
  if (impl->widget && impl->widget->isVisible()) impl->widget->hide();
  SendDestroy(h);
  SendNcDestroy(h);
  return TRUE;
}

void DrawEdgeLines(QPainter& p, QRect r, COLORREF tl, COLORREF br) {
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), QColor::fromRgb(ToQRgb(tl)));
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), QColor::fromRgb(ToQRgb(tl)));
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor::fromRgb(ToQRgb(br)));
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor::fromRgb(ToQRgb(br)));
}

bool DrawsOwnFrame(DWORD style) {
  // Windows with a caption get the desktop's frame; the rest draw theirs.
  return IsChildStyle(style) || (style & WS_CAPTION) != WS_CAPTION;
}

// The widget flags of a top-level window: an owned popup with a caption is the desktop's dialog,
// one without (a drop-down, a floating bar) or a tool window a tool window.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, HWND owner) {
  const bool caption = (style & WS_CAPTION) == WS_CAPTION;
  Qt::WindowFlags flags = Qt::Window;
  if (exStyle & WS_EX_TOOLWINDOW)
    flags = Qt::Tool;
  else if (owner && (style & WS_POPUP))
    flags = caption ? Qt::Dialog : Qt::Tool;
  if (!caption) flags |= Qt::FramelessWindowHint;
  if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  // Neither showing nor clicking it takes the activation (a drop-down over a focused edit).
  if (exStyle & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
  return flags;
}

// The desktop keeps an owned window above its owner; an owner that is hidden (an invisible
// holder window) gives nothing to stay above.
void LinkToOwner(WndImpl* impl) {
  if (!impl->widget || IsChildStyle(impl->style)) return;
  WndImpl* o = LookupImpl(impl->owner);
  KeepAboveOwner(impl->widget, o ? o->widget.data() : nullptr);
}

// Minimising a window hides the windows it owns; restoring it shows them again.
void ShowOwnedWithOwner(WndImpl* owner, bool show) {
  std::vector<HWND> owned = owner->owned;
  for (HWND h : owned) {
    WndImpl* impl = LookupImpl(h);
    if (!impl || !impl->widget) continue;
    if (show ? !impl->hiddenWithOwner : !(impl->style & WS_VISIBLE)) continue;
    CallWndProc(impl->self, WM_SHOWWINDOW, show ? TRUE : FALSE,
                show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    impl = LookupImpl(h);
    if (!impl || !impl->widget) continue;
    impl->hiddenWithOwner = !show;
    if (show) {
      impl->style |= WS_VISIBLE;
      LinkToOwner(impl);
      impl->widget->show();
    } else {
      impl->style &= ~WS_VISIBLE;
      impl->widget->hide();
    }
  }
}

HBRUSH ResolveBrush(HBRUSH b) {
  uintptr_t v = reinterpret_cast<uintptr_t>(b);
  if (v > 0 && v <= 31) return GetSysColorBrush(static_cast<int>(v - 1));  // COLOR_x + 1
  return b;
}

}  // namespace

// ---- Shared helpers ----

CWndWidget* WidgetOf(HWND h) {
  WndImpl* impl = LookupImpl(h);
  return impl ? impl->widget.data() : nullptr;
}

void KeepAboveOwner(QWidget* top, QWidget* owner) {
  if (!top) return;
  top = top->window();
  if (owner) owner = owner->window();
  if (owner && (owner == top || !owner->isVisible())) owner = nullptr;
  if (!owner && !top->windowHandle()) return;
  // The native windows must exist for the link.
  top->winId();
  QWindow* want = nullptr;
  if (owner) {
    owner->winId();
    want = owner->windowHandle();
  }
  if (QWindow* win = top->windowHandle(); win && win->transientParent() != want)
    win->setTransientParent(want);
}

CWnd* WndFromWidget(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* ww = dynamic_cast<CWndWidget*>(w)) return ww->m_impl ? ww->m_impl->self : nullptr;
  }
  return nullptr;
}

HWND TopLevelOf(HWND h) {
  WndImpl* impl = LookupImpl(h);
  while (impl && IsChildStyle(impl->style) && impl->parent) {
    h = impl->parent;
    impl = LookupImpl(h);
  }
  return impl ? h : nullptr;
}

QPoint ClientOriginGlobal(const WndImpl* impl) {
  if (!impl->widget) return {};
  return impl->widget->mapToGlobal(QPoint(impl->nc.left, impl->nc.top));
}

// Changing a window flag re-creates the native window hidden: a shown window stays shown, without
// taking the activation.
void SetStaysOnTop(QWidget* w, bool on) {
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool shown = w->isVisible();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (!shown) return;
  const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
  w->setAttribute(Qt::WA_ShowWithoutActivating, true);
  w->show();
  w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

void SyncSurface(WndImpl* impl) {
  RECT rc = ClientRectOf(impl);
  if (impl->surface.Width() != rc.right || impl->surface.Height() != rc.bottom)
    impl->surface.Resize(rc.right, rc.bottom);
}

void ComputeNc(WndImpl* impl) {
  RECT nc{0, 0, 0, 0};
  if (DrawsOwnFrame(impl->style)) {
    int n = 0;
    if (impl->style & WS_THICKFRAME)
      n += 4;
    else if (impl->style & WS_DLGFRAME || impl->exStyle & WS_EX_DLGMODALFRAME)
      n += 3;
    if ((impl->style & WS_BORDER) && !(impl->style & WS_DLGFRAME)) n += 1;
    if (impl->exStyle & WS_EX_CLIENTEDGE) n += 2;
    if (impl->exStyle & WS_EX_STATICEDGE) n += 1;
    nc = RECT{n, n, n, n};
  }
  AddScrollBarNc(impl, &nc);
  impl->nc = nc;
}

LRESULT CallWndProc(CWnd* wnd, UINT msg, WPARAM w, LPARAM l) {
  if (!wnd) return 0;
  CurrentMessages& c = Cur();
  MSG m{wnd->m_hWnd, msg, w, l, c.last.time, c.last.pt};
  c.stack.push_back(m);
  struct Pop {
    ~Pop() { Cur().stack.pop_back(); }
  } pop;
  return wnd->WindowProc(msg, w, l);
}

int WndProcDepth() { return static_cast<int>(Cur().stack.size()); }

bool DispatchQueued(MSG& m) {
  Cur().last = m;
  if (m.hwnd && !IsWindow(m.hwnd)) return false;
  // The tip windows see the mouse and keys before anyone may eat them.
  win::detail::FilterToolTipMessage(m);
  if (m.hwnd && !IsWindow(m.hwnd)) return false;
  if (win::detail::RunKeyboardHooks(m.message, m.wParam, m.lParam)) return false;
  if (CWinThread* thread = AfxGetThread()) {
    if (thread->PreTranslateMessage(&m)) return false;
  } else {
    for (HWND h = m.hwnd; h; h = ::GetParent(h)) {
      CWnd* w = CWnd::FromHandlePermanent(h);
      if (w && w->PreTranslateMessage(&m)) return false;
    }
  }
  if (!m.hwnd) return false;
  if (m.message == WM_TIMER && m.lParam) {
    reinterpret_cast<TIMERPROC>(m.lParam)(m.hwnd, WM_TIMER, m.wParam, m.time);
    return true;
  }
  CWnd* w = CWnd::FromHandlePermanent(m.hwnd);
  if (!w) return false;
  CallWndProc(w, m.message, m.wParam, m.lParam);
  return true;
}

// ---- The widget: painting, geometry, closing ----

CWndWidget::CWndWidget(WndImpl* impl, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_impl(impl) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

CWndWidget::~CWndWidget() = default;

bool CWndWidget::event(QEvent* e) {
  // The deferred deletion of a destroyed window's widget deletes this object: nothing of it may
  // be touched afterwards.
  if (e->type() == QEvent::DeferredDelete) return QWidget::event(e);
  ++m_eventDepth;
  ++g_widgetEvents;
  struct Guard {
    CWndWidget* w;
    ~Guard() {
      --w->m_eventDepth;
      --g_widgetEvents;
    }
  } guard{this};
  // A click on a window that a dialog which just ended still keeps disabled waits for the
  // dialog's loop to return: the window takes input again then, and the click is not lost.
  if (m_impl && HoldClickForEndingLoop(this, e)) return true;
  if (m_impl && !isEnabled() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
    ActivateModalWindowOf(m_impl->hwnd);
  // The toolkit drops keys for a disabled widget before any handler sees them.
  if (m_impl && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
      PassKeyToFocus(m_impl->hwnd, static_cast<QKeyEvent*>(e)))
    return true;
  if (m_impl == nullptr && e->type() != QEvent::DeferredDelete) {
    // A destroyed window's widget waits for deletion and takes nothing.
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Timer:
        return true;
      default:
        break;
    }
  }
  return QWidget::event(e);
}

namespace {
CWndWidget* g_paintingWidget = nullptr;
QRect g_paintingRect;
}  // namespace

void CWndWidget::paintEvent(QPaintEvent* e) {
  CWndWidget* prevWidget = g_paintingWidget;
  QRect prevRect = g_paintingRect;
  g_paintingWidget = this;
  g_paintingRect = e->rect();
  if (m_impl && m_impl->hasUpdate && !m_impl->inPaint && m_impl->redraw) PaintNow(m_impl);
  g_paintingWidget = prevWidget;
  g_paintingRect = prevRect;

  QPainter p(this);
  if (!m_impl) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  const RECT nc = m_impl->nc;
  const QImage& img = SurfaceImage(m_impl->surface);
  if (!img.isNull()) p.drawImage(QPoint(nc.left, nc.top), img);
  PaintScrollBars(m_impl, p);
  QRect r = rect();
  if (r.isEmpty() || (nc.left == 0 && nc.top == 0)) return;
  const DWORD style = m_impl->style;
  const DWORD ex = m_impl->exStyle;
  if ((style & WS_BORDER) && !(style & WS_DLGFRAME)) {
    QColor frame = QColor::fromRgb(ToQRgb(GetSysColor(COLOR_WINDOWFRAME)));
    p.setPen(Qt::NoPen);
    DrawEdgeLines(p, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    (void)frame;
    r.adjust(1, 1, -1, -1);
  }
  if (style & (WS_THICKFRAME | WS_DLGFRAME) || ex & WS_EX_DLGMODALFRAME) {
    int n = (style & WS_THICKFRAME) ? 4 : 3;
    DrawEdgeLines(p, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    DrawEdgeLines(p, r.adjusted(1, 1, -1, -1), GetSysColor(COLOR_3DHIGHLIGHT),
                  GetSysColor(COLOR_3DSHADOW));
    for (int i = 2; i < n; ++i)
      DrawEdgeLines(p, r.adjusted(i, i, -i, -i), GetSysColor(COLOR_3DFACE),
                    GetSysColor(COLOR_3DFACE));
    r.adjust(n, n, -n, -n);
  }
  if (ex & WS_EX_CLIENTEDGE) {
    DrawEdgeLines(p, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    DrawEdgeLines(p, r.adjusted(1, 1, -1, -1), GetSysColor(COLOR_3DDKSHADOW),
                  GetSysColor(COLOR_3DLIGHT));
    r.adjust(2, 2, -2, -2);
  }
  if (ex & WS_EX_STATICEDGE) {
    DrawEdgeLines(p, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
  }
}

void CWndWidget::resizeEvent(QResizeEvent*) {
  if (!m_impl || m_impl->applyingGeometry) return;
  SyncSurface(m_impl);
  ClipChildrenToBars(m_impl);
  if (!m_impl->created) return;
  HWND h = m_impl->hwnd;
  RECT rc = ClientRectOf(m_impl);
  if (rc.right != m_impl->sizeCx || rc.bottom != m_impl->sizeCy) {
    InvalidateRect(h, nullptr, TRUE);
    SendSizeMove(h, false, false);
  }
}

void CWndWidget::moveEvent(QMoveEvent*) {
  if (!m_impl || m_impl->applyingGeometry || !m_impl->created) return;
  if (IsChildStyle(m_impl->style)) return;
  SendSizeMove(m_impl->hwnd, false, false);
}

void CWndWidget::closeEvent(QCloseEvent* e) {
  // The desktop's close button: the window decides through WM_CLOSE.
  e->ignore();
  if (m_impl) ::SendMessage(m_impl->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CWndWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && m_impl && m_impl->created) {
    // Minimise/maximise from the desktop: the client size may not change, the type does.
    HWND h = m_impl->hwnd;
    const auto* change = static_cast<QWindowStateChangeEvent*>(e);
    const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
    RECT rc = ClientRectOf(m_impl);
    m_impl->sizeCx = rc.right;
    m_impl->sizeCy = rc.bottom;
    CallWndProc(m_impl->self, WM_SIZE, SizeType(m_impl),
                MAKELPARAM(static_cast<WORD>(rc.right), static_cast<WORD>(rc.bottom)));
    WndImpl* impl = LookupImpl(h);
    if (impl && impl->widget && !IsChildStyle(impl->style) &&
        wasMinimized != impl->widget->isMinimized())
      ShowOwnedWithOwner(impl, wasMinimized);
  }
}

void CWndWidget::timerEvent(QTimerEvent* e) {
  if (!m_impl) return;
  if (e->timerId() == m_impl->hoverTimerId) {
    HandleHoverTimer(this);
    return;
  }
  for (auto& [id, t] : m_impl->timers) {
    if (t.qtId == e->timerId()) {
      MSG m{m_impl->hwnd,
            WM_TIMER,
            id,
            reinterpret_cast<LPARAM>(t.proc),
            static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch()),
            POINT{0, 0}};
      QPoint c = QCursor::pos();
      m.pt = POINT{c.x(), c.y()};
      DispatchQueued(m);
      return;
    }
  }
}

bool IsPaintingWidget(CWndWidget* w, const QRect& r) {
  return g_paintingWidget == w && g_paintingRect.contains(r);
}

}  // namespace win::detail

using namespace win::detail;

// ---- CWnd ----

CWnd::CWnd() : m_pImpl(std::make_unique<WndImpl>()) { m_pImpl->self = this; }

CWnd::~CWnd() {
  if (m_hWnd && LookupWnd(m_hWnd) == this) {
    HWND h = m_hWnd;
    if (!m_pImpl->destroying) {
      DestroyWindowImpl(h);
    }
    if (LookupWnd(h) == this) {
      // Deleted while its own destruction runs: cut the window loose so nothing reaches us.
      std::vector<HWND> kids = m_pImpl->children;
      for (HWND c : kids) DestroyWindowImpl(c);
      WindowGone(h);
      ForgetWindow(h);
      if (WndImpl* p = LookupImpl(m_pImpl->parent)) RemoveFrom(p->children, h);
      if (WndImpl* o = LookupImpl(m_pImpl->owner)) RemoveFrom(o->owned, h);
      ReleaseWidget(m_pImpl.get());
      FreeHandle(h);
    }
    if (CWinThread* t = AfxGetThread())
      if (t->m_pMainWnd == this) t->m_pMainWnd = nullptr;
  }
  m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (!(dwStyle & WS_POPUP) && pParentWnd) dwStyle |= WS_CHILD;
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                  static_cast<LPVOID>(pContext));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  return CreateInternal(cs, CWnd::FromHandlePermanent(cs.hwndParent));
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::CreateInternal(CREATESTRUCT& cs, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  win::EnsureUiApp();
  if (!win::IsUiThread()) return FALSE;
  EnsureLoopHooks();
  WndImpl* impl = m_pImpl.get();
  impl->Reset();
  impl->self = this;

  const DWORD style = static_cast<DWORD>(cs.style);
  const bool child = IsChildStyle(style);
  HWND parentH = pParentWnd ? pParentWnd->m_hWnd : cs.hwndParent;
  WndImpl* pimpl = LookupImpl(parentH);
  if (child && !pimpl) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  impl->className = ClassNameOf(cs.lpszClass);
  ClassInfo ci = ClassFor(impl->className);
  impl->classStyle = ci.style;
  impl->classCursor = ci.cursor;
  impl->classBrush = ci.brush;
  impl->extra.assign(static_cast<size_t>(ci.wndExtra), 0);
  impl->style = style & ~WS_VISIBLE;
  impl->exStyle = cs.dwExStyle;
  impl->id = child ? static_cast<UINT>(reinterpret_cast<uintptr_t>(cs.hMenu)) : 0;
  impl->text = cs.lpszName ? cs.lpszName : "";
  if (child) {
    impl->parent = parentH;
  } else if (pimpl) {
    impl->owner = TopLevelOf(parentH);
  }
  ComputeNc(impl);

  HWND h = AllocHandle(this);
  m_hWnd = h;
  impl->hwnd = h;

  // An owned window is a top-level of its own, only kept above its owner (LinkToOwner): a
  // toolkit child would be disabled, hidden and deleted with its owner's widget.
  QWidget* qparent = child ? pimpl->widget.data() : nullptr;
  const Qt::WindowFlags flags =
      child ? Qt::Widget : TopLevelFlags(style, cs.dwExStyle, impl->owner);
  auto* w = new CWndWidget(impl, qparent, flags);
  impl->widget = w;
  // A child made without WS_VISIBLE stays hidden until it is shown: the toolkit would show it
  // with a parent that is not shown yet.
  if (child && !(style & WS_VISIBLE)) w->hide();
  if (!child && (cs.dwExStyle & WS_EX_NOACTIVATE)) w->setAttribute(Qt::WA_ShowWithoutActivating);

  constexpr int kUseDefault = static_cast<int>(0x80000000u);
  int x = cs.x == kUseDefault ? 0 : cs.x;
  int y = cs.y == kUseDefault ? 0 : cs.y;
  int cx = cs.cx == kUseDefault ? 640 : std::max(0, cs.cx);
  int cy = cs.cy == kUseDefault ? 480 : std::max(0, cs.cy);
  if (child) {
    x += pimpl->nc.left;
    y += pimpl->nc.top;
  }
  impl->applyingGeometry = true;
  w->setGeometry(x, y, cx, cy);
  impl->applyingGeometry = false;
  SyncSurface(impl);
  if (style & WS_DISABLED) w->setEnabled(false);
  if (!child && !impl->text.empty()) w->setWindowTitle(QString::fromStdString(impl->text));
  if (child)
    pimpl->children.push_back(h);
  else if (WndImpl* oimpl = LookupImpl(impl->owner))
    oimpl->owned.push_back(h);
  ClipToParentBars(impl);

  LRESULT r = CallWndProc(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!IsWindow(h)) return FALSE;
  if (r == -1) {
    DestroyWindowImpl(h);
    return FALSE;
  }
  impl->created = true;
  NotifyLifetime(h, impl->className, true);
  SendSizeMove(h, true, true);
  if (!IsWindow(h)) return FALSE;
  if (child && !(cs.dwExStyle & WS_EX_NOPARENTNOTIFY))
    ::SendMessage(parentH, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(impl->id)),
                  reinterpret_cast<LPARAM>(h));
  if (!IsWindow(h)) return FALSE;
  if (style & WS_VISIBLE) ::ShowWindow(h, SW_SHOW);
  return IsWindow(h);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return DestroyWindowImpl(m_hWnd);
}

void CWnd::PostNcDestroy() {}

// ---- Window procedure ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

const MSG* CWnd::GetCurrentMessage() {
  CurrentMessages& c = Cur();
  return c.stack.empty() ? &c.last : &c.stack.back();
}

LRESULT CWnd::Default() {
  const MSG* m = GetCurrentMessage();
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

namespace {
// The control an owner-draw message is about: named by handle, or for WM_MEASUREITEM by id.
CWnd* OwnerDrawnChild(HWND hParent, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!lParam) return nullptr;
  HWND hWnd = nullptr;
  if (message == WM_DRAWITEM)
    hWnd = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
  else if (message == WM_COMPAREITEM)
    hWnd = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
  else
    hWnd = ::GetDlgItem(hParent, static_cast<int>(wParam));
  return CWnd::FromHandlePermanent(hWnd);
}
}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT r = 0;
  auto pt = [lParam] { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); };
  auto keyArgs = [&](auto fn) {
    (this->*fn)(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
                HIWORD(static_cast<uintptr_t>(lParam)));
  };
  switch (message) {
    case WM_COMMAND:
      if (OnCommand(wParam, lParam)) {
        *pResult = 1;
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      LRESULT res = 0;
      if (OnNotify(wParam, lParam, &res)) {
        *pResult = res;
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM: {
      // An owner-drawn control's questions: the parent's own answer first, else the control's
      // class answers them itself (reflection).
      if (OnMessage(message, wParam, lParam, pResult)) return TRUE;
      CWnd* ctrl = OwnerDrawnChild(m_hWnd, message, wParam, lParam);
      LRESULT res = 0;
      if (!ctrl || ctrl == this || !ctrl->OnChildNotify(message, wParam, lParam, &res))
        return FALSE;
      *pResult = res;
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      // The control may answer its own colour message first (reflection).
      CWnd* ctrl = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
      LRESULT res = 0;
      if (ctrl && ctrl != this && ctrl->OnChildNotify(message, wParam, lParam, &res)) {
        *pResult = res;
        return TRUE;
      }
      return OnMessage(message, wParam, lParam, pResult);
    }
    case WM_CREATE:
      r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_NCDESTROY:
      OnNcDestroy();
      break;
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
             HIWORD(static_cast<uintptr_t>(lParam)));
      break;
    case WM_MOVE:
      OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_PAINT:
      OnPaint();
      break;
    case WM_ERASEBKGND:
      r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      break;
    case WM_SETFOCUS:
      OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    case WM_KILLFOCUS:
      OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    case WM_ENABLE:
      OnEnable(static_cast<BOOL>(wParam));
      break;
    case WM_SHOWWINDOW:
      OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      break;
    case WM_CLOSE:
      OnClose();
      break;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
      break;
    case WM_CANCELMODE:
      OnCancelMode();
      break;
    case WM_CAPTURECHANGED:
      OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), pt());
      break;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), pt());
      break;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), pt());
      break;
    case WM_RBUTTONDOWN:
      OnRButtonDown(static_cast<UINT>(wParam), pt());
      break;
    case WM_RBUTTONUP:
      OnRButtonUp(static_cast<UINT>(wParam), pt());
      break;
    case WM_RBUTTONDBLCLK:
      OnRButtonDblClk(static_cast<UINT>(wParam), pt());
      break;
    case WM_MBUTTONDOWN:
      OnMButtonDown(static_cast<UINT>(wParam), pt());
      break;
    case WM_MBUTTONUP:
      OnMButtonUp(static_cast<UINT>(wParam), pt());
      break;
    case WM_MBUTTONDBLCLK:
      OnMButtonDblClk(static_cast<UINT>(wParam), pt());
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), pt());
      break;
    case WM_MOUSEWHEEL:
      r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt());
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    case WM_MOUSEHOVER:
      OnMouseHover(static_cast<UINT>(wParam), pt());
      break;
    case WM_KEYDOWN:
      keyArgs(&CWnd::OnKeyDown);
      break;
    case WM_KEYUP:
      keyArgs(&CWnd::OnKeyUp);
      break;
    case WM_CHAR:
      keyArgs(&CWnd::OnChar);
      break;
    case WM_SYSKEYDOWN:
      keyArgs(&CWnd::OnSysKeyDown);
      break;
    case WM_SYSKEYUP:
      keyArgs(&CWnd::OnSysKeyUp);
      break;
    case WM_SETCURSOR:
      r = OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                      LOWORD(static_cast<uintptr_t>(lParam)),
                      HIWORD(static_cast<uintptr_t>(lParam)));
      break;
    case WM_CONTEXTMENU:
      OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), pt());
      break;
    case WM_COPYDATA:
      r = OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                     reinterpret_cast<COPYDATASTRUCT*>(lParam));
      break;
    case WM_HSCROLL:
      OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
      break;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
      break;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      break;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case WM_SYSCOMMAND:
      OnSysCommand(static_cast<UINT>(wParam), lParam);
      break;
    case WM_GETDLGCODE:
      r = OnGetDlgCode();
      break;
    case WM_TIMECHANGE:
      OnTimeChange();
      break;
    case WM_SYSCOLORCHANGE:
      OnSysColorChange();
      break;
    default:
      return OnMessage(message, wParam, lParam, pResult);
  }
  *pResult = r;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = static_cast<short>(HIWORD(wParam));
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  if (!hWndCtrl) {
    // Menu or accelerator.
    if (nID == 0) return FALSE;
    nCode = CN_COMMAND;
  } else {
    // A control's notification: the control may handle it itself first.
    CWnd* ctrl = CWnd::FromHandlePermanent(hWndCtrl);
    if (ctrl && ctrl != this && ctrl->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
      return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return FALSE;
  CWnd* ctrl = CWnd::FromHandlePermanent(hdr->hwndFrom);
  if (ctrl && ctrl != this && ctrl->OnChildNotify(WM_NOTIFY, hdr->idFrom, lParam, pResult))
    return TRUE;
  AFX_NOTIFY notify{pResult, hdr};
  UINT nID = static_cast<UINT>(hdr->idFrom);
  return OnCmdMsg(nID, static_cast<int>(MAKELONG(static_cast<WORD>(hdr->code), WM_NOTIFY)), &notify,
                  nullptr);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnSysColorChange() { Default(); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl) return 0;
  HWND h = m_hWnd;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          ::SendMessage(h, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ::ShowWindow(h, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ::ShowWindow(h, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ::ShowWindow(h, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(&ps);
      EndPaint(&ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = ResolveBrush(impl->classBrush);
      if (!brush || !wParam) return 0;
      RECT rc;
      ::GetClipBox(reinterpret_cast<HDC>(wParam), &rc);
      ::FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
      return 1;
    }
    case WM_SETTEXT: {
      impl->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (!IsChildStyle(impl->style) && impl->widget)
        impl->widget->setWindowTitle(QString::fromStdString(impl->text));
      return TRUE;
    }
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      // Never cut a character in two.
      return static_cast<LRESULT>(win::CopyUtf8Prefix(impl->text, reinterpret_cast<char*>(lParam),
                                                      static_cast<size_t>(wParam)));
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(impl->text.size());
    case WM_SETFONT:
      impl->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<uintptr_t>(lParam))) ::InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(impl->font);
    case WM_CANCELMODE:
      if (::GetCapture() == h) ::ReleaseCapture();
      return 0;
    case WM_SETREDRAW:
      impl->redraw = wParam != 0;
      return 0;
    case WM_SETCURSOR: {
      if (IsChildStyle(impl->style) && impl->parent) {
        if (::SendMessage(impl->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      }
      if (reinterpret_cast<HWND>(wParam) == h &&
          LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT && impl->classCursor) {
        ::SetCursor(impl->classCursor);
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL:
      if (IsChildStyle(impl->style) && impl->parent)
        return ::SendMessage(impl->parent, message, wParam, lParam);
      return 0;
    case WM_CONTEXTMENU:
      if (IsChildStyle(impl->style) && impl->parent)
        ::SendMessage(impl->parent, message, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ClientToScreen(h, &p);
      ::SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h),
                    MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_APPS)
        ::SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(0xFFFF, 0xFFFF));
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000))
        ::SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(0xFFFF, 0xFFFF));
      else if (wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT) && !IsChildStyle(impl->style))
        ::SendMessage(TopLevelOf(h), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      bool size = wp && !(wp->flags & SWP_NOSIZE);
      bool move = wp && !(wp->flags & SWP_NOMOVE);
      SendSizeMove(h, size, move);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) ::SetFocus(h);
      return 0;
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ScreenToClient(h, &p);
      RECT rc = ClientRectOf(impl);
      if (p.x >= 0 && p.y >= 0 && p.x < rc.right && p.y < rc.bottom) return HTCLIENT;
      if (const int bar = ScrollBarHitTest(impl, p); bar != HTNOWHERE) return bar;
      if (impl->widget && impl->widget->rect().contains(p.x + impl->nc.left, p.y + impl->nc.top))
        return HTBORDER;
      return HTNOWHERE;
    }
    case WM_GETMINMAXINFO:
    case WM_GETDLGCODE:
    default:
      return 0;
  }
}

// ---- Relations ----

CWnd* CWnd::GetParent() const { return CWnd::FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}
CWnd* CWnd::GetOwner() const {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl) return nullptr;
  return CWnd::FromHandle(impl->owner ? impl->owner : impl->parent);
}
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  for (;;) {
    WndImpl* impl = LookupImpl(h);
    if (!impl) return nullptr;
    HWND next = impl->parent ? impl->parent : impl->owner;
    if (!next) break;
    h = next;
  }
  return CWnd::FromHandle(h);
}
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
CWnd* CWnd::GetDlgItem(int nID) const { return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) {
  return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}
CWnd* CWnd::GetWindow(UINT nCmd) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl) return nullptr;
  for (HWND c : impl->children) {
    WndImpl* ci = LookupImpl(c);
    if (ci && static_cast<int>(ci->id) == nID) return ci->self;
  }
  for (HWND c : impl->children) {
    WndImpl* ci = LookupImpl(c);
    if (!ci) continue;
    if (CWnd* found = ci->self->GetDescendantWindow(nID, bOnlyPerm)) return found;
  }
  return nullptr;
}
std::string CWnd::GetClassName() const {
  WndImpl* impl = LookupImpl(m_hWnd);
  return impl ? impl->className : std::string();
}

// ---- Styles ----

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const {
  return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = GetStyle();
  DWORD next = (style & ~dwRemove) | dwAdd;
  if (next == style) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(next));
  if (nFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = GetExStyle();
  DWORD next = (style & ~dwRemove) | dwAdd;
  if (next == style) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(next));
  if (nFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

// ---- Geometry ----

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect),
                    2);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // The framework's wndTop/wndBottom/... are handle values in a CWnd's place.
  HWND after = nullptr;
  uintptr_t v = reinterpret_cast<uintptr_t>(pWndInsertAfter);
  if (v <= 1 || v == static_cast<uintptr_t>(-1) || v == static_cast<uintptr_t>(-2))
    after = reinterpret_cast<HWND>(v);
  else
    after = pWndInsertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl || !impl->widget) return;
  RECT rcArea;
  HWND center =
      pAlternateOwner ? pAlternateOwner->m_hWnd : (impl->owner ? impl->owner : impl->parent);
  if (IsChildStyle(impl->style)) {
    ::GetClientRect(impl->parent, &rcArea);
  } else if (center && ::IsWindowVisible(center)) {
    ::GetWindowRect(center, &rcArea);
  } else {
    QScreen* s = QGuiApplication::primaryScreen();
    QRect a = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
    rcArea = RECT{a.left(), a.top(), a.right() + 1, a.bottom() + 1};
  }
  if (IsChildStyle(impl->style) && center && center != impl->parent) {
    RECT rc;
    ::GetWindowRect(center, &rc);
    ::ScreenToClient(impl->parent, reinterpret_cast<LPPOINT>(&rc.left));
    ::ScreenToClient(impl->parent, reinterpret_cast<LPPOINT>(&rc.right));
    rcArea = rc;
  }
  RECT me;
  ::GetWindowRect(m_hWnd, &me);
  int w = me.right - me.left;
  int hgt = me.bottom - me.top;
  int x = (rcArea.left + rcArea.right) / 2 - w / 2;
  int y = (rcArea.top + rcArea.bottom) / 2 - hgt / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl || !p) return FALSE;
  p->flags = 0;
  p->showCmd = !impl->widget->isVisible()    ? SW_HIDE
               : impl->widget->isMinimized() ? SW_SHOWMINIMIZED
               : impl->widget->isMaximized() || impl->widget->isFullScreen() ? SW_SHOWMAXIMIZED
                                             : SW_SHOWNORMAL;
  p->ptMinPosition = POINT{-1, -1};
  p->ptMaxPosition = POINT{-1, -1};
  QRect g = IsChildStyle(impl->style) ? WindowRectLocal(impl) : impl->widget->normalGeometry();
  if (g.isEmpty()) g = WindowRectLocal(impl);
  p->rcNormalPosition = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  return TRUE;
}
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p) {
  if (!p || !IsWindow(m_hWnd)) return FALSE;
  const RECT& r = p->rcNormalPosition;
  ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(m_hWnd, static_cast<int>(p->showCmd));
  return TRUE;
}

// ---- State ----

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::SetWindowText(LPCSTR s) { ::SetWindowText(m_hWnd, s); }
int CWnd::GetWindowText(LPSTR buf, int n) const { return ::GetWindowText(m_hWnd, buf, n); }
void CWnd::GetWindowText(std::string& s) const {
  int len = ::GetWindowTextLength(m_hWnd);
  std::string buf(static_cast<size_t>(len) + 1, '\0');
  int n = ::GetWindowText(m_hWnd, buf.data(), len + 1);
  buf.resize(static_cast<size_t>(std::max(0, n)));
  s = std::move(buf);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr),
              bRedraw);
}
CFont* CWnd::GetFont() const {
  HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
  return f ? CFont::FromHandle(f) : nullptr;
}
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

win::CSurface& CWnd::GetSurface() { return m_pImpl->surface; }

void CWnd::SurfaceChanged(const RECT* rc) {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl || !impl->widget) return;
  QRect r = rc ? QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top)
               : QRect(0, 0, impl->surface.Width(), impl->surface.Height());
  r.translate(impl->nc.left, impl->nc.top);
  r = r.intersected(impl->widget->rect());
  if (r.isEmpty()) return;
  if (IsPaintingWidget(impl->widget, r)) return;  // this paint shows it
  impl->widget->update(r);
}

// ---- Window classes ----

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName) return 0;
  std::string name = ClassNameOf(wc->lpszClassName);
  std::string key = win::LowerAscii(name);
  if (Classes().count(key)) {
    SetLastError(1410);  // class already exists
    return 0;
  }
  ClassInfo info;
  info.style = wc->style;
  info.cursor = wc->hCursor;
  info.brush = wc->hbrBackground;
  info.icon = wc->hIcon;
  info.wndExtra = std::max(0, wc->cbWndExtra);
  Classes()[key] = info;
  return static_cast<ATOM>(0xC000 + Classes().size());
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* wc) {
  if (!name || !wc) return FALSE;
  auto it = Classes().find(win::LowerAscii(ClassNameOf(name)));
  if (it == Classes().end()) return FALSE;
  *wc = WNDCLASS{};
  wc->style = it->second.style;
  wc->hCursor = it->second.cursor;
  wc->hbrBackground = it->second.brush;
  wc->hIcon = it->second.icon;
  wc->cbWndExtra = it->second.wndExtra;
  wc->lpszClassName = name;
  return TRUE;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
  return name && Classes().erase(win::LowerAscii(ClassNameOf(name))) ? TRUE : FALSE;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // One name per combination, kept for the program's lifetime (callers hold the pointer).
  static auto* names = new std::map<std::string, std::string>;
  char buf[96];
  std::snprintf(buf, sizeof buf, "QoWnd:%x:%llx:%llx:%llx", nClassStyle,
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hCursor)),
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hbrBackground)),
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hIcon)));
  auto it = names->find(buf);
  if (it != names->end()) return it->second.c_str();
  std::string& name = (*names)[buf] = buf;
  ClassInfo info;
  info.style = nClassStyle;
  info.cursor = hCursor;
  info.brush = hbrBackground;
  info.icon = hIcon;
  Classes()[win::LowerAscii(name)] = info;
  return name.c_str();
}

// ---- Free functions on handles ----

namespace {
// The class's extra window bytes at a non-negative offset; false (ERROR_INVALID_INDEX) when the
// value does not fit inside them.
bool ExtraBytes(HWND hWnd, int nIndex, size_t size, BYTE** bytes) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (nIndex < 0 || static_cast<size_t>(nIndex) + size > impl->extra.size()) {
    SetLastError(1413);  // invalid index
    return false;
  }
  *bytes = impl->extra.data() + nIndex;
  return true;
}

template <typename T>
T ReadExtra(HWND hWnd, int nIndex) {
  BYTE* p = nullptr;
  T v{};
  if (ExtraBytes(hWnd, nIndex, sizeof(T), &p)) std::memcpy(&v, p, sizeof(T));
  return v;
}

template <typename T>
T WriteExtra(HWND hWnd, int nIndex, T v) {
  BYTE* p = nullptr;
  T old{};
  if (!ExtraBytes(hWnd, nIndex, sizeof(T), &p)) return old;
  std::memcpy(&old, p, sizeof(T));
  std::memcpy(p, &v, sizeof(T));
  return old;
}
}  // namespace

HWND GetParent(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return nullptr;
  if (IsChildStyle(impl->style)) return impl->parent;
  return (impl->style & WS_POPUP) ? impl->owner : nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  WndImpl* impl = LookupImpl(hWndChild);
  if (!impl || !impl->widget) return nullptr;
  WndImpl* np = LookupImpl(hWndNewParent);
  HWND old = IsChildStyle(impl->style) ? impl->parent : impl->owner;
  if (WndImpl* op = LookupImpl(impl->parent)) RemoveFrom(op->children, hWndChild);
  if (WndImpl* oo = LookupImpl(impl->owner)) RemoveFrom(oo->owned, hWndChild);
  QRect g = WindowRectLocal(impl);
  bool visible = impl->widget->isVisibleTo(impl->widget->parentWidget());
  if (np && IsChildStyle(impl->style)) {
    impl->parent = hWndNewParent;
    impl->owner = nullptr;
    np->children.push_back(hWndChild);
    impl->widget->setParent(np->widget, Qt::Widget);
    impl->applyingGeometry = true;
    impl->widget->move(g.left() + np->nc.left, g.top() + np->nc.top);
    impl->applyingGeometry = false;
    ClipToParentBars(impl);
  } else {
    impl->parent = nullptr;
    impl->owner = np ? TopLevelOf(hWndNewParent) : nullptr;
    if (WndImpl* no = LookupImpl(impl->owner)) no->owned.push_back(hWndChild);
    Qt::WindowFlags f = impl->widget->windowFlags();
    if (IsChildStyle(impl->style)) {
      // A child without a parent becomes a top-level window (desktop child).
      f = Qt::Window | Qt::FramelessWindowHint;
    }
    if (impl->widget->parentWidget()) impl->widget->setParent(nullptr, f);
    if (visible) LinkToOwner(impl);
  }
  if (visible) impl->widget->show();
  return old;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return nullptr;
  if (uCmd == GW_CHILD) return impl->children.empty() ? nullptr : impl->children.front();
  if (uCmd == GW_OWNER) return impl->owner;
  const std::vector<HWND>* sibs = nullptr;
  if (WndImpl* p = LookupImpl(impl->parent))
    sibs = &p->children;
  else if (WndImpl* o = LookupImpl(impl->owner))
    sibs = &o->owned;
  if (!sibs || sibs->empty()) return uCmd == GW_HWNDFIRST || uCmd == GW_HWNDLAST ? hWnd : nullptr;
  auto it = std::find(sibs->begin(), sibs->end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST:
      return sibs->front();
    case GW_HWNDLAST:
      return sibs->back();
    case GW_HWNDNEXT:
      return it != sibs->end() && it + 1 != sibs->end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
      return it != sibs->end() && it != sibs->begin() ? *(it - 1) : nullptr;
    default:
      return nullptr;
  }
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  WndImpl* impl = LookupImpl(hDlg);
  if (!impl) return nullptr;
  for (HWND c : impl->children) {
    WndImpl* ci = LookupImpl(c);
    if (ci && static_cast<int>(ci->id) == nIDDlgItem) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  return impl ? static_cast<int>(impl->id) : 0;
}

HWND GetAncestor(HWND hWnd, UINT gaFlags) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return nullptr;
  switch (gaFlags) {
    case GA_PARENT:
      return IsChildStyle(impl->style) ? impl->parent : nullptr;
    case GA_ROOT:
      return TopLevelOf(hWnd);
    case GA_ROOTOWNER: {
      HWND h = TopLevelOf(hWnd);
      while (WndImpl* i = LookupImpl(h)) {
        if (!i->owner) break;
        h = TopLevelOf(i->owner);
      }
      return h;
    }
    default:
      return nullptr;
  }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  while (impl && IsChildStyle(impl->style) && impl->parent) {
    if (impl->parent == hWndParent) return TRUE;
    impl = LookupImpl(impl->parent);
  }
  return FALSE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !lpClassName || nMaxCount <= 0) return 0;
  size_t n = std::min(impl->className.size(), static_cast<size_t>(nMaxCount - 1));
  std::memcpy(lpClassName, impl->className.data(), n);
  lpClassName[n] = '\0';
  return static_cast<int>(n);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !impl->widget) return FALSE;
  const bool was = (impl->style & WS_VISIBLE) != 0;
  const bool show = nCmdShow != SW_HIDE;
  if (show != was) {
    CallWndProc(impl->self, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    impl = LookupImpl(hWnd);
    if (!impl || !impl->widget) return was;
  }
  if (show)
    impl->style |= WS_VISIBLE;
  else
    impl->style &= ~WS_VISIBLE;
  QWidget* w = impl->widget;
  const bool top = !IsChildStyle(impl->style);
  impl->hiddenWithOwner = false;
  if (show && top) LinkToOwner(impl);
  if (!show) {
    w->hide();
    if (top && was) {
      PassActivationToOwner(hWnd);
      impl = LookupImpl(hWnd);
      if (!impl || !impl->widget) return was;
    }
  } else if (top && (nCmdShow == SW_SHOWMAXIMIZED)) {
    // Maximised without caption and sizing border, a window covers the whole screen, the
    // desktop's bars included: the desktop's full screen.
    if ((impl->style & (WS_CAPTION | WS_THICKFRAME)) == 0)
      w->showFullScreen();
    else
      w->showMaximized();
  } else if (top && (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED ||
                     nCmdShow == SW_SHOWMINNOACTIVE)) {
    w->showMinimized();
  } else if (top && (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL) &&
             (w->isMinimized() || w->isMaximized())) {
    w->showNormal();
  } else {
    w->show();
  }
  if (show && !was && top) {
    // Windows it owns that were shown while it was hidden now stay above it.
    std::vector<HWND> owned = impl->owned;
    for (HWND o : owned)
      if (WndImpl* oi = LookupImpl(o); oi && (oi->style & WS_VISIBLE)) LinkToOwner(oi);
  }
  if (show && !was) {
    InvalidateRect(hWnd, nullptr, TRUE);
    if (top && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
        nCmdShow != SW_SHOWMINNOACTIVE && !(impl->exStyle & WS_EX_NOACTIVATE))
      SetActiveWindow(hWnd);
  }
  return was ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, x, y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !impl->widget) return FALSE;
  QRect cur = WindowRectLocal(impl);
  WINDOWPOS wp{hWnd, hWndInsertAfter, x, y, std::max(0, cx), std::max(0, cy), uFlags};
  if (uFlags & SWP_NOMOVE) {
    wp.x = cur.x();
    wp.y = cur.y();
  }
  if (uFlags & SWP_NOSIZE) {
    wp.cx = cur.width();
    wp.cy = cur.height();
  }
  if (!(uFlags & SWP_NOSENDCHANGING)) {
    CallWndProc(impl->self, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    impl = LookupImpl(hWnd);
    if (!impl || !impl->widget) return FALSE;
    cur = WindowRectLocal(impl);
  }
  if (wp.x == cur.x() && wp.y == cur.y()) wp.flags |= SWP_NOMOVE;
  if (wp.cx == cur.width() && wp.cy == cur.height()) wp.flags |= SWP_NOSIZE;
  QWidget* w = impl->widget;
  const RECT oldClient = ClientRectOf(impl);
  if (!(wp.flags & SWP_NOMOVE) || !(wp.flags & SWP_NOSIZE)) {
    int gx = wp.x;
    int gy = wp.y;
    if (IsChildStyle(impl->style)) {
      if (WndImpl* p = LookupImpl(impl->parent)) {
        gx += p->nc.left;
        gy += p->nc.top;
      }
    }
    impl->applyingGeometry = true;
    if (IsChildStyle(impl->style)) {
      w->setGeometry(gx, gy, wp.cx, wp.cy);
    } else {
      // Given as the outer rectangle; the widget's own size excludes the desktop's frame.
      const QSize frame = w->frameGeometry().size() - w->size();
      w->move(gx, gy);
      w->resize(std::max(0, wp.cx - frame.width()), std::max(0, wp.cy - frame.height()));
    }
    impl->applyingGeometry = false;
  }
  if (wp.flags & SWP_FRAMECHANGED) {
    ComputeNc(impl);
    w->update();
  }
  SyncSurface(impl);
  ClipToParentBars(impl);
  ClipChildrenToBars(impl);
  if (!(wp.flags & SWP_NOZORDER)) {
    std::vector<HWND>* sibs = nullptr;
    if (WndImpl* p = LookupImpl(impl->parent)) sibs = &p->children;
    HWND after = hWndInsertAfter;
    if (after == HWND_TOP || after == HWND_TOPMOST) {
      if (after == HWND_TOPMOST && !IsChildStyle(impl->style)) {
        impl->exStyle |= WS_EX_TOPMOST;
        SetStaysOnTop(w, true);
      }
      if (sibs) {
        RemoveFrom(*sibs, hWnd);
        sibs->insert(sibs->begin(), hWnd);
      }
      w->raise();
    } else if (after == HWND_BOTTOM || after == HWND_NOTOPMOST) {
      if (after == HWND_NOTOPMOST && !IsChildStyle(impl->style)) {
        impl->exStyle &= ~WS_EX_TOPMOST;
        SetStaysOnTop(w, false);
      } else {
        if (sibs) {
          RemoveFrom(*sibs, hWnd);
          sibs->push_back(hWnd);
        }
        w->lower();
      }
    } else if (WndImpl* ai = LookupImpl(after)) {
      if (sibs && std::find(sibs->begin(), sibs->end(), after) != sibs->end()) {
        RemoveFrom(*sibs, hWnd);
        sibs->insert(std::find(sibs->begin(), sibs->end(), after) + 1, hWnd);
      }
      if (ai->widget && ai->widget->parentWidget() == w->parentWidget()) w->stackUnder(ai->widget);
    }
  }
  if (wp.flags & SWP_SHOWWINDOW && !(impl->style & WS_VISIBLE)) {
    impl->style |= WS_VISIBLE;
    impl->hiddenWithOwner = false;
    LinkToOwner(impl);
    w->show();
    InvalidateRect(hWnd, nullptr, TRUE);
  } else if (wp.flags & SWP_HIDEWINDOW && (impl->style & WS_VISIBLE)) {
    impl->style &= ~WS_VISIBLE;
    impl->hiddenWithOwner = false;
    w->hide();
  }
  const RECT newClient = ClientRectOf(impl);
  if (!(wp.flags & SWP_NOREDRAW) &&
      (newClient.right != oldClient.right || newClient.bottom != oldClient.bottom ||
       wp.flags & SWP_FRAMECHANGED)) {
    if (impl->classStyle & (CS_HREDRAW | CS_VREDRAW) || wp.flags & SWP_FRAMECHANGED) {
      InvalidateRect(hWnd, nullptr, TRUE);
    } else {
      // Only what the new size uncovered.
      if (newClient.right > oldClient.right) {
        RECT r{oldClient.right, 0, newClient.right, newClient.bottom};
        InvalidateRect(hWnd, &r, TRUE);
      }
      if (newClient.bottom > oldClient.bottom) {
        RECT r{0, oldClient.bottom, newClient.right, newClient.bottom};
        InvalidateRect(hWnd, &r, TRUE);
      }
    }
  }
  if (!(wp.flags & SWP_NOACTIVATE) && !IsChildStyle(impl->style) && (impl->style & WS_VISIBLE))
    SetActiveWindow(hWnd);
  impl = LookupImpl(hWnd);
  if (!impl) return TRUE;
  CallWndProc(impl->self, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL BringWindowToTop(HWND hWnd) {
  return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !lpRect) return FALSE;
  *lpRect = ClientRectOf(impl);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !impl->widget || !lpRect) return FALSE;
  QWidget* w = impl->widget;
  if (!IsChildStyle(impl->style)) {
    const QRect f = w->frameGeometry();
    *lpRect = RECT{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
    return TRUE;
  }
  QPoint tl = w->mapToGlobal(QPoint(0, 0));
  *lpRect = RECT{tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT p) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !p) return FALSE;
  QPoint o = ClientOriginGlobal(impl);
  p->x += o.x();
  p->y += o.y();
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT p) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl || !p) return FALSE;
  QPoint o = ClientOriginGlobal(impl);
  p->x -= o.x();
  p->y -= o.y();
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  QPoint from, to;
  if (WndImpl* f = LookupImpl(hWndFrom)) from = ClientOriginGlobal(f);
  if (WndImpl* t = LookupImpl(hWndTo)) to = ClientOriginGlobal(t);
  int dx = from.x() - to.x();
  int dy = from.y() - to.y();
  for (UINT i = 0; i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL IsWindowVisible(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  while (impl) {
    if (!(impl->style & WS_VISIBLE)) return FALSE;
    if (!IsChildStyle(impl->style)) return TRUE;
    impl = LookupImpl(impl->parent);
  }
  return FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  return impl && !(impl->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) return FALSE;
  const bool wasDisabled = (impl->style & WS_DISABLED) != 0;
  const bool enable = bEnable != FALSE;
  if (enable == wasDisabled) {
    if (enable)
      impl->style &= ~WS_DISABLED;
    else
      impl->style |= WS_DISABLED;
    if (impl->widget) impl->widget->setEnabled(enable);
    if (!enable) {
      // A disabled window keeps neither focus nor capture.
      if (GetFocus() == hWnd) SetFocus(nullptr);
      if (GetCapture() == hWnd) ReleaseCapture();
    }
    CallWndProc(impl->self, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  return impl && impl->widget && impl->widget->isMinimized() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
  WndImpl* impl = LookupImpl(hWnd);
  return impl && impl->widget && (impl->widget->isMaximized() || impl->widget->isFullScreen())
             ? TRUE
             : FALSE;
}

namespace {
// Deepest visible child of impl containing the screen point (impl itself when none).
HWND DeepestAt(HWND h, QPoint global) {
  WndImpl* impl = LookupImpl(h);
  if (!impl) return nullptr;
  for (HWND c : impl->children) {
    WndImpl* ci = LookupImpl(c);
    if (!ci || !ci->widget || !(ci->style & WS_VISIBLE)) continue;
    QPoint local = ci->widget->mapFromGlobal(global);
    if (ci->widget->rect().contains(local)) return DeepestAt(c, global);
  }
  return h;
}
}  // namespace

HWND WindowFromPoint(POINT pt) {
  QPoint g(pt.x, pt.y);
  QWidget* w = QApplication::widgetAt(g);
  if (CWnd* wnd = WndFromWidget(w)) return DeepestAt(wnd->m_hWnd, g);
  return nullptr;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt) {
  WndImpl* impl = LookupImpl(hWndParent);
  if (!impl) return nullptr;
  POINT s = pt;
  ClientToScreen(hWndParent, &s);
  QPoint g(s.x, s.y);
  for (HWND c : impl->children) {
    WndImpl* ci = LookupImpl(c);
    if (!ci || !ci->widget) continue;
    if (ci->widget->rect().contains(ci->widget->mapFromGlobal(g))) return c;
  }
  RECT rc = ClientRectOf(impl);
  return pt.x >= 0 && pt.y >= 0 && pt.x < rc.right && pt.y < rc.bottom ? hWndParent : nullptr;
}

BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
  if (!IsWindow(hWnd)) return FALSE;
  return static_cast<BOOL>(::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!lpString || nMaxCount <= 0) return 0;
  lpString[0] = '\0';
  if (!LookupImpl(hWnd)) return 0;
  return static_cast<int>(::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                        reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
  if (!LookupImpl(hWnd)) return 0;
  return static_cast<int>(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex) {
  if (nIndex >= 0) return ReadExtra<LONG_PTR>(hWnd, nIndex);
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (nIndex) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(impl->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(impl->exStyle);
    case GWLP_USERDATA:
      return impl->userData;
    case GWLP_ID:
      return static_cast<LONG_PTR>(impl->id);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(impl->owner ? impl->owner : impl->parent);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(AfxGetInstanceHandle());
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR v) {
  if (nIndex >= 0) return WriteExtra<LONG_PTR>(hWnd, nIndex, v);
  WndImpl* impl = LookupImpl(hWnd);
  if (!impl) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
  switch (nIndex) {
    case GWL_STYLE: {
      DWORD next = static_cast<DWORD>(v);
      DWORD prev = impl->style;
      // Visibility and enabling keep going through their own calls' effects.
      impl->style = (next & ~(WS_VISIBLE | WS_DISABLED)) | (prev & (WS_VISIBLE | WS_DISABLED));
      if ((next ^ prev) & WS_DISABLED) EnableWindow(hWnd, !(next & WS_DISABLED));
      if ((next ^ prev) & WS_VISIBLE && impl->widget) {
        if (next & WS_VISIBLE)
          impl->style |= WS_VISIBLE;
        else
          impl->style &= ~WS_VISIBLE;
        impl->widget->setVisible((next & WS_VISIBLE) != 0);
      }
      ComputeNc(impl);
      SyncSurface(impl);
      if (impl->widget) impl->widget->update();
      break;
    }
    case GWL_EXSTYLE:
      impl->exStyle = static_cast<DWORD>(v);
      ComputeNc(impl);
      SyncSurface(impl);
      if (impl->widget) impl->widget->update();
      break;
    case GWLP_USERDATA:
      impl->userData = v;
      break;
    case GWLP_ID:
      impl->id = static_cast<UINT>(v);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
  return old;
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
  if (nIndex >= 0) return ReadExtra<LONG>(hWnd, nIndex);
  return static_cast<LONG>(GetWindowLongPtr(hWnd, nIndex));
}
LONG SetWindowLong(HWND hWnd, int nIndex, LONG v) {
  if (nIndex >= 0) return WriteExtra<LONG>(hWnd, nIndex, v);
  LONG_PTR arg = (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE)
                     ? static_cast<LONG_PTR>(static_cast<DWORD>(v))
                     : static_cast<LONG_PTR>(v);
  return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, arg));
}

BOOL DestroyWindow(HWND hWnd) { return DestroyWindowImpl(hWnd); }

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* w = LookupWnd(hWnd);
  return w ? w->CWnd::DefWindowProc(msg, wParam, lParam) : 0;
}

int GetSystemMetrics(int nIndex) {
  if (nIndex == SM_SWAPBUTTON) return win::detail::DesktopSwapsMouseButtons() ? 1 : 0;
  QScreen* s = QGuiApplication::primaryScreen();
  QRect g = s ? s->geometry() : QRect(0, 0, 800, 600);
  QRect a = s ? s->availableGeometry() : g;
  QRect v = s ? s->virtualGeometry() : g;
  switch (nIndex) {
    case SM_CXSCREEN:
      return g.width();
    case SM_CYSCREEN:
      return g.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CYCAPTION:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
      return 19;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXFULLSCREEN:
      return a.width();
    case SM_CYFULLSCREEN:
      return a.height() - 19;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXMAXIMIZED:
      return a.width() + 8;
    case SM_CYMAXIMIZED:
      return a.height() + 8;
    case SM_CXVIRTUALSCREEN:
      return v.width();
    case SM_CYVIRTUALSCREEN:
      return v.height();
    case SM_CMONITORS:
      return static_cast<int>(QGuiApplication::screens().size());
    default:
      return 0;
  }
}

// Controls: the shared window side (text, focus, notifications, keys for the dialog), statics,
// buttons, progress bars and up-down arrows.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"
#include "win/detail/ControlImpl.h"
#include "win/detail/QtFont.h"
#include "win/detail/WndImpl.h"

namespace win::detail {

// Backs each control window with one toolkit widget laid over it, and translates between window
// messages and that widget. CreateControl makes the window, lets the control's ControlImpl build
// the widget, and puts a HostFilter on both to catch resizes, clicks and keys before the widget
// sees them. Messages come back through DefWindowProc, which answers the text and typing ones
// itself and offers the rest to the impl's Message before the base class. The impl holds the state
// (check state, range, position) and the widget mirrors it; user actions go up to the parent as
// WM_COMMAND, WM_NOTIFY or scroll messages. The window must exist before the widget, and must go
// before it too.
int CopyOut(const std::string& s, char* buf, size_t cap) {
  return static_cast<int>(win::CopyUtf8Prefix(s, buf, cap));
}

namespace {

// Keeps the inner widget over the whole window and lets the dialog see keys first, as the
// system's dialog manager does before a control gets them.
class HostFilter : public QObject {
 public:
  HostFilter(QObject* parent, ControlImpl* c) : QObject(parent), m_c(c) {}

 protected:
  // Returning true swallows the event, false lets the widget handle it. The filter sits on both
  // host and inner widget, and the tests against parent() keep the mouse and key branches to the
  // inner widget, so a key is not routed a second time when it reaches the host.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!m_c->inner) return false;
    if (e->type() == QEvent::Resize && o != m_c->inner) {
      // The host passes its new size on. The inner widget's own resize is excluded above, since
      // its rectangle is the result of this call and not a source for it.
      m_c->inner->setGeometry(static_cast<QWidget*>(o)->rect());
    } else if (e->type() == QEvent::MouseButtonPress && o != parent()) {
      // A click into a box of a window the desktop has not activated yet (the toolkit moves no
      // focus there then) gives it the focus at once, as the system does: the keys typed next
      // are the box's even if the desktop still gives them to the window before.
      CWnd* self = m_c->owner;
      if (self && self->m_hWnd && m_c->TakesFocus() && ::GetFocus() != self->m_hWnd &&
          !InDisabledChain(self->m_hWnd) && !static_cast<QWidget*>(o)->isActiveWindow())
        ::SetFocus(self->m_hWnd);
    } else if (e->type() == QEvent::KeyRelease && o != parent()) {
      // Keys that DefWindowProc makes up carry the synthesizing flag and skip the routing. They
      // have been through the window procedure already.
      if (!m_c->synthesizing && HoldKeyForEndingLoop(static_cast<QKeyEvent*>(e))) return true;
      ForgetReleasedModifiers(static_cast<QKeyEvent*>(e), false);
      CWnd* self = m_c->owner;
      if (self && self->m_hWnd && !m_c->synthesizing &&
          PassKeyToFocus(self->m_hWnd, static_cast<QKeyEvent*>(e)))
        return true;
    } else if (e->type() == QEvent::KeyPress && o != parent()) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (!m_c->synthesizing && HoldKeyForEndingLoop(k)) return true;
      // The dialog reads the modifiers of this key: a Shift let go while another window had the
      // keys must not make a Tab here go backwards.
      ForgetReleasedModifiers(k, true);
      CWnd* self = m_c->owner;
      if (!self || !self->m_hWnd || m_c->synthesizing) return false;
      const HWND hWnd = self->m_hWnd;
      // A key for the focus window (the desktop moved its keyboard late) goes there; a disabled
      // control's window never sees one.
      if (PassKeyToFocus(hWnd, k) || InDisabledChain(hWnd)) return true;
      // The keypad modifier goes in as well, because the toolkit uses the same key value for a
      // digit on the keypad and one on the main block.
      const UINT vk = win::VirtualKeyFromQtKey(k->key(), k->modifiers() & Qt::KeypadModifier);
      if (vk && PreTranslate(hWnd, vk, k->isAutoRepeat())) return true;
      // Translating the key may have closed the box, so the window is checked before the character
      // is sent. A dead window or a dropped character both swallow the key.
      return !IsWindow(hWnd) || !RouteChar(hWnd, k);
    }
    return false;
  }

 private:
  // Offers the key as a WM_KEYDOWN to the thread, whose answer is final. Without a thread object
  // the windows themselves are asked, from the control up through its parents, until one takes the
  // message. Handles with no permanent CWnd are passed over.
  bool PreTranslate(HWND hWnd, UINT vk, bool repeat) {
    MSG m{hWnd, WM_KEYDOWN, vk, win::MakeKeyLParam(vk, 0, 1, false, repeat, false), 0, {}};
    if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(&m) != FALSE;
    for (HWND h = m.hwnd; h; h = ::GetParent(h)) {
      CWnd* w = CWnd::FromHandlePermanent(h);
      if (w && w->PreTranslateMessage(&m)) return true;
    }
    return false;
  }

  // A typed character goes through the window procedure as WM_CHAR first, as on the system: the
  // widget types it only when it reached DefWindowProc (a control's OnChar may drop it). False
  // when the character was dropped.
  bool RouteChar(HWND hWnd, QKeyEvent* k) {
    const QList<uint> text = k->text().toUcs4();
    // Keys without text (arrows, function keys) and control characters such as Tab or Enter go
    // straight to the widget with no WM_CHAR. Backspace, character 8, is the exception and can be
    // dropped by an OnChar like a letter.
    if (text.isEmpty() || (text[0] < 32 && text[0] != 8)) return true;
    // These two flags are the handshake with DefWindowProc: routingChar tells it that the widget
    // already holds this character, and it sets charAccepted when the message gets that far. An
    // OnChar that does not call the base leaves charAccepted false.
    m_c->routingChar = true;
    m_c->charAccepted = false;
    ::SendMessage(hWnd, WM_CHAR, static_cast<WPARAM>(text[0]),
                  win::MakeKeyLParam(0, 0, 1, false, k->isAutoRepeat(), false));
    // A handler may have destroyed the control, and m_c with it, so no member is touched after
    // this. CreateControl clears the flags for a control that is created again.
    if (!IsWindow(hWnd)) return false;
    m_c->routingChar = false;
    return m_c->charAccepted;
  }

 private:
  ControlImpl* m_c;  // not owned
};

// Maps the editing and movement keys a control can be sent as WM_KEYDOWN. Zero means the key is
// not passed on to the widget; letters and digits come as WM_CHAR instead.
int QtKeyOf(UINT vk) {
  switch (vk) {
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_DELETE:
      return Qt::Key_Delete;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_UP:
      return Qt::Key_Up;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_RETURN:
      return Qt::Key_Return;
    default:
      return 0;
  }
}

}  // namespace
}  // namespace win::detail

using namespace win::detail;

// ---- CControlBase ----

CControlBase::CControlBase(std::unique_ptr<win::detail::ControlImpl> impl)
    : m_pCtl(std::move(impl)) {
  // The impl reaches its control through this pointer. The destructor clears it last, so it stays
  // valid while the window is being destroyed.
  m_pCtl->owner = this;
}

CControlBase::~CControlBase() {
  // The window goes first, while the impl can still answer its last messages.
  if (m_hWnd) DestroyWindow();
  // The widgets may outlive the window for a moment (deferred deletion); they must not call
  // back into an impl that is gone.
  delete m_pCtl->filter.data();
  // The filter is deleted before the widget because it holds a plain pointer to the impl. Deleting
  // it also takes it off both widgets, so events sent during the widget's destruction no longer
  // pass through it.
  delete m_pCtl->inner.data();
  m_pCtl->owner = nullptr;
}

// Builds window, widget and filter in that order, then sets the text. Returns FALSE when the
// window or its host widget cannot be had, in which case no inner widget is made.
BOOL CControlBase::CreateControl(LPCSTR lpszClass, LPCSTR lpszText, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT nID) {
  // The text goes into the widget only, so a password never sits in the window record.
  if (!CWnd::Create(lpszClass, "", dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  CWndWidget* host = WidgetOf(m_hWnd);
  if (!host) return FALSE;
  QWidget* inner = m_pCtl->Make(host, dwStyle);
  m_pCtl->inner = inner;
  // The object may be used for a second window after the first was destroyed in the middle of a
  // key, which leaves these flags set. They start clean for each window.
  m_pCtl->routingChar = m_pCtl->charAccepted = m_pCtl->synthesizing = false;
  inner->setGeometry(host->rect());
  // WS_DISABLED in the style reaches the widget here; later changes come through OnEnable.
  inner->setEnabled(!(dwStyle & WS_DISABLED));
  // The filter is a child of the host and goes with it, unless the destructor of the control
  // deletes it sooner.
  auto* filter = new HostFilter(host, m_pCtl.get());
  m_pCtl->filter = filter;
  host->installEventFilter(filter);
  inner->installEventFilter(filter);
  if (m_pCtl->TakesFocus()) {
    // Some widgets take no focus by default. They need a policy here, or the proxy set next would
    // lead the host's focus to a widget that refuses it.
    if (inner->focusPolicy() == Qt::NoFocus) inner->setFocusPolicy(Qt::StrongFocus);
    host->setFocusProxy(inner);
  } else {
    inner->setFocusPolicy(Qt::NoFocus);
  }
  inner->show();
  {
    ApiScope api(m_pCtl.get());
    // The impl is called directly and not through WM_SETTEXT, so a subclass does not see its
    // initial text as a message. A null text counts as empty.
    m_pCtl->SetText(lpszText ? lpszText : "");
  }
  return TRUE;
}

// The control's ID goes into the low word and the notification code into the high word, so an ID
// keeps its lower 16 bits. The send is synchronous: the parent may destroy this control before it
// returns, and callers must not rely on the window afterwards.
void CControlBase::NotifyParent(UINT nCode) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  ::SendMessage(parent, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(nCode)),
                reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CControlBase::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  switch (message) {
    case WM_SETTEXT:
      m_pCtl->SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return TRUE;
    case WM_GETTEXT:
      // For WM_GETTEXT wParam is the size of the buffer and lParam the buffer. The text is read
      // from the impl, since the window record holds an empty string from its creation.
      return CopyOut(m_pCtl->Text(), reinterpret_cast<char*>(lParam), static_cast<size_t>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(m_pCtl->Text().size());
    case WM_KEYDOWN:
    case WM_CHAR: {
      // A character the user typed: the widget has it already and types it on its own.
      if (message == WM_CHAR && m_pCtl->routingChar) {
        m_pCtl->charAccepted = true;
        return 0;
      }
      // Keys that reached the window itself (not its widget) still edit the control. A key
      // the widget ignores comes back to its host window as a key of the window: it goes no
      // further then.
      if (!m_pCtl->inner || m_pCtl->synthesizing) return 0;
      QString text;
      int key = 0;
      if (message == WM_CHAR) {
        // Control characters are not typed. Backspace and Enter sent by a program take effect as
        // WM_KEYDOWN, through the key table.
        if (wParam < 32) return 0;
        // wParam is a whole Unicode code point, as RouteChar sends it, so characters beyond U+FFFF
        // become a surrogate pair in the QString.
        char32_t c = static_cast<char32_t>(wParam);
        text = QString::fromUcs4(&c, 1);
      } else {
        key = QtKeyOf(static_cast<UINT>(wParam));
        // Space is left to its WM_CHAR; handling it here too would type it twice.
        if (!key || key == Qt::Key_Space) return 0;
      }
      QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
      // A widget that hands its focus to a part of itself gets the key at that part, which is
      // where typed keys would arrive.
      QWidget* target =
          m_pCtl->inner->focusProxy() ? m_pCtl->inner->focusProxy() : m_pCtl->inner.data();
      // The key may end the control (a notification that closes its box): nothing of it is
      // touched then.
      const HWND hWnd = m_hWnd;
      m_pCtl->synthesizing = true;
      QApplication::sendEvent(target, &ev);
      if (::IsWindow(hWnd)) m_pCtl->synthesizing = false;
      return 0;
    }
    default:
      // True means the impl has answered and r is the result. An impl may also act on a message
      // and return false, as the static does for WM_SETFONT, so that the base class still does its
      // share.
      if (m_pCtl->Message(message, wParam, lParam, &r)) return r;
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CControlBase::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // A code of zero means that this kind of control does not report focus changes. The base class
  // runs first, so the parent is told after the default handling.
  if (UINT code = m_pCtl->FocusCode(true)) NotifyParent(code);
}

void CControlBase::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  if (UINT code = m_pCtl->FocusCode(false)) NotifyParent(code);
}

void CControlBase::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
// CLR_INVALID leaves that colour as it is. Each colour is set under two palette roles because
// widgets that hold input draw with Text and Base, while labels and buttons of the box kind draw
// with WindowText and Window.
void CControlBase::SetControlColors(COLORREF clrText, COLORREF clrBackground) {
  QWidget* inner = m_pCtl->inner;
  if (!inner) return;
  QPalette palette = inner->palette();
  auto colour = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
  if (clrText != CLR_INVALID) {
    palette.setColor(QPalette::Text, colour(clrText));
    palette.setColor(QPalette::WindowText, colour(clrText));
  }
  if (clrBackground != CLR_INVALID) {
    palette.setColor(QPalette::Base, colour(clrBackground));
    palette.setColor(QPalette::Window, colour(clrBackground));
  }
  inner->setPalette(palette);
  // Without a background colour the fill is switched off, so what lies behind the widget shows
  // through.
  inner->setAutoFillBackground(clrBackground != CLR_INVALID);
}

void CControlBase::OnEnable(BOOL bEnable) {
  CWnd::OnEnable(bEnable);
  // The window's state is copied to the widget, which then greys itself and refuses input.
  if (m_pCtl->inner) m_pCtl->inner->setEnabled(bEnable != FALSE);
}

// ---- CStatic ----

namespace {

// Before each paint the parent (or the control itself, by reflection) picks the colours of a
// static, or of a check box or radio button (they ask as statics), as WM_CTLCOLORSTATIC does: the
// text colour, and a background unless the mode is transparent or the brush is the null brush.
void PickStaticColours(HWND self, QWidget* widget) {
  HWND parent = ::GetParent(self);
  if (!parent) return;
  CDC dc;
  // This memory DC is never drawn on. It carries the colours and background mode that the handler
  // sets, which are read back from it below.
  if (!dc.CreateCompatibleDC(nullptr)) return;
  const LRESULT answer =
      ::SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                    reinterpret_cast<LPARAM>(self));
  // No brush returned means nobody chose colours, and the widget keeps its palette.
  if (!answer) return;
  QPalette pal = widget->palette();
  const COLORREF t = dc.GetTextColor();
  pal.setColor(QPalette::WindowText, QColor(GetRValue(t), GetGValue(t), GetBValue(t)));
  bool fill = dc.GetBkMode() != TRANSPARENT;
  LOGBRUSH lb{};
  CBrush* brush = CBrush::FromHandle(reinterpret_cast<HBRUSH>(answer));
  // A handle that is no known brush, or a null brush, turns the fill off even when the background
  // mode is opaque. The fill colour comes from the brush, not from the DC's background colour.
  if (!brush || !brush->GetLogBrush(&lb) || lb.lbStyle == BS_NULL) fill = false;
  if (fill)
    pal.setColor(QPalette::Window,
                 QColor(GetRValue(lb.lbColor), GetGValue(lb.lbColor), GetBValue(lb.lbColor)));
  // Only real changes: a new palette repaints the control.
  if (pal != widget->palette()) widget->setPalette(pal);
  if (widget->autoFillBackground() != fill) widget->setAutoFillBackground(fill);
}

// A label of SS_ENDELLIPSIS: one line, its end replaced by an ellipsis when it is too long, so
// the control keeps its width and the text keeps whole in the window text.
struct EllipsisLabel : QLabel {
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    // The shortened text is worked out again at each paint from the current width, so text() stays
    // whole and widening the control brings the rest back.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
  }
};

// Shows a QLabel. The impl keeps its own copy of the text for the time when no label exists; once
// there is one, the label's text is the one reported.
struct StaticImpl : ControlImpl {
  QLabel* label = nullptr;
  QWidget* Make(QWidget* host, DWORD style) override {
    const bool ellipsis = (style & SS_ENDELLIPSIS) != 0;
    label = ellipsis ? new EllipsisLabel(host) : new QLabel(host);
    // Outside text is shown as it stands, never as markup.
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment a = Qt::AlignTop;
    switch (style & SS_TYPEMASK) {
      case SS_CENTER:
        a = Qt::AlignHCenter | Qt::AlignTop;
        break;
      case SS_RIGHT:
        a = Qt::AlignRight | Qt::AlignTop;
        break;
      default:
        a = Qt::AlignLeft | Qt::AlignTop;
        break;
    }
    // Keeps the horizontal part and replaces the vertical one: SS_RIGHT with SS_CENTERIMAGE gives
    // right-aligned text in the middle of the height.
    if (style & SS_CENTERIMAGE) a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    label->setAlignment(a);
    const DWORD type = style & SS_TYPEMASK;
    // Wrapping is for the three plain text types. SS_ENDELLIPSIS keeps to one line, as its label
    // draws a single shortened one.
    label->setWordWrap(!ellipsis && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT));
    if (style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Installed even without SS_NOTIFY, because the filter also asks for the colours before a
    // paint. It is a child of the label and is deleted with it.
    label->installEventFilter(new ClickFilter(label, this, style & SS_NOTIFY));
    return label;
  }
  std::string Text() const override { return label ? FromQ(label->text()) : text; }
  void SetText(const std::string& s) override {
    text = s;
    if (label) label->setText(ToQ(s));
  }
  bool TakesFocus() const override { return false; }
  // The window keeps the font (the default handling); the label shows it.
  bool Message(UINT msg, WPARAM wParam, LPARAM, LRESULT*) override {
    // A null font handle, or one that gives no LOGFONT, puts the label back to the default font.
    // Returning false afterwards lets the window record the font too.
    if (msg == WM_SETFONT && label) {
      LOGFONT lf{};
      CFont* font = wParam ? CFont::FromHandle(reinterpret_cast<HFONT>(wParam)) : nullptr;
      if (font && font->GetLogFont(&lf))
        label->setFont(RealizedQFont(lf));
      else
        label->setFont(QFont());
    }
    return false;
  }
  // Colours are asked for by message, so this needs a live owner window as well as the label.
  void PickColours() {
    if (Notifying() && label) PickStaticColours(owner->m_hWnd, label);
  }

  struct ClickFilter : QObject {
    ClickFilter(QObject* p, StaticImpl* c, bool notify) : QObject(p), c(c), notify(notify) {}
    // Every path returns false: the label still paints and handles its mouse events, and this only
    // acts beforehand.
    bool eventFilter(QObject*, QEvent* e) override {
      // Setting the palette can lead to another paint. The flag keeps such a paint from asking the
      // parent again while the first question is open.
      if (e->type() == QEvent::Paint && !picking) {
        picking = true;
        c->PickColours();
        picking = false;
      }
      if (!notify) return false;
      if (e->type() == QEvent::MouseButtonRelease) c->Notify(STN_CLICKED);
      if (e->type() == QEvent::MouseButtonDblClick) c->Notify(STN_DBLCLK);
      return false;
    }
    StaticImpl* c;
    bool notify;
    bool picking = false;
  };
};

}  // namespace

CStatic::CStatic() : CControlBase(std::make_unique<StaticImpl>()) {}

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

// ---- CButton ----

namespace {

// Serves push buttons, check boxes, radio buttons and group boxes, told apart by kind. A group box
// fills group and leaves button null, the others the reverse, so code must test the pointer it
// uses. The value in state is the truth and the widget is redrawn from it.
struct ButtonImpl : ControlImpl {
  DWORD kind = BS_PUSHBUTTON;
  QAbstractButton* button = nullptr;
  QGroupBox* group = nullptr;
  int state = BST_UNCHECKED;

  bool IsCheck() const {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
  }
  bool IsRadio() const { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

  QWidget* Make(QWidget* host, DWORD style) override {
    kind = style & BS_TYPEMASK;
    if (kind == BS_GROUPBOX) {
      group = new QGroupBox(host);
      group->setFocusPolicy(Qt::NoFocus);
      return group;
    }
    if (IsCheck()) {
      auto* cb = new QCheckBox(host);
      cb->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
      button = cb;
    } else if (IsRadio()) {
      auto* rb = new QRadioButton(host);
      // Groups follow WS_GROUP among the siblings, not the toolkit's parent widget.
      rb->setAutoExclusive(false);
      button = rb;
    } else {
      auto* pb = new QPushButton(host);
      pb->setDefault(kind == BS_DEFPUSHBUTTON);
      button = pb;
    }
    if (button->isCheckable() || IsCheck() || IsRadio()) button->setCheckable(true);
    if (IsCheck() || IsRadio()) button->installEventFilter(new ColourFilter(button, this));
    // The state is ours: the toolkit's own toggling is undone and redone as the style says.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
      Show();
      Clicked();
    });
    return button;
  }

  struct ColourFilter : QObject {
    ColourFilter(QObject* p, ButtonImpl* c) : QObject(p), c(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      // As in the static's filter, the flag stops a paint caused by the new palette from asking
      // the parent again.
      if (e->type() == QEvent::Paint && !picking && c->Notifying() && c->button) {
        picking = true;
        PickStaticColours(c->owner->m_hWnd, c->button);
        picking = false;
      }
      return false;
    }
    ButtonImpl* c;
    bool picking = false;
  };

  void Show() {
    if (!button) return;
    // Signals are blocked so that a change made by the program is not taken for one made by the
    // user.
    QSignalBlocker block(button);
    if (auto* cb = qobject_cast<QCheckBox*>(button))
      cb->setCheckState(state == BST_CHECKED         ? Qt::Checked
                        : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                     : Qt::Unchecked);
    else if (IsRadio())
      button->setChecked(state == BST_CHECKED);
  }

  // Common path of a mouse click, a key press on the button and BM_CLICK. The automatic kinds
  // change their state first, so a parent that reads the check in its BN_CLICKED handler gets the
  // new value.
  void Clicked() {
    if (!owner || !owner->m_hWnd) return;
    HWND self = owner->m_hWnd;
    switch (kind) {
      case BS_AUTOCHECKBOX:
        // From the indeterminate state an automatic check box goes to checked.
        state = state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
      case BS_AUTO3STATE:
        // Goes through unchecked 0, checked 1, indeterminate 2 and back to 0.
        state = (state + 1) % 3;
        break;
      case BS_AUTORADIOBUTTON:
        CheckInGroup();
        break;
      default:
        break;
    }
    Show();
    // This is the last step on purpose: the parent may close the box in its handler, and nothing
    // of the button is used afterwards.
    if (IsWindow(self)) owner->NotifyParent(BN_CLICKED);
  }

  // An automatic radio button checks itself and clears the others of its group.
  void CheckInGroup() {
    state = BST_CHECKED;
    CWnd* parent = owner->GetParent();
    if (!parent) return;
    std::vector<CWnd*> siblings;
    for (CWnd* w = parent->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
      siblings.push_back(w);
    auto it = std::find(siblings.begin(), siblings.end(), owner);
    if (it == siblings.end()) return;
    // The group runs from the nearest WS_GROUP sibling at or before this one up to the next
    // WS_GROUP. With A and D carrying the style in the order A B C D, a click on C spans A to C
    // and clears A and B. With no WS_GROUP before it, the range starts at the first sibling.
    auto first = it;
    while (first != siblings.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
    // Starts one past the button, so its own WS_GROUP does not end the group at once.
    auto last = it + 1;
    while (last != siblings.end() && !((*last)->GetStyle() & WS_GROUP)) ++last;
    for (auto p = first; p != last; ++p) {
      if (*p == owner) continue;
      if (auto* b = dynamic_cast<CButton*>(*p)) {
        const UINT s = b->GetButtonStyle() & BS_TYPEMASK;
        // Other controls in the range, and radio buttons that are not automatic, are left alone.
        // BM_SETCHECK sends no BN_CLICKED, so the cleared buttons do not notify the parent.
        if (s == BS_AUTORADIOBUTTON) b->SetCheck(BST_UNCHECKED);
      }
    }
  }

  std::string Text() const override {
    if (group) return FromQ(group->title());
    return button ? FromQ(button->text()) : text;
  }
  void SetText(const std::string& s) override {
    text = s;
    if (group) group->setTitle(ToQ(s));
    if (button) button->setText(ToQ(s));
  }
  bool TakesFocus() const override { return kind != BS_GROUPBOX; }
  // Buttons report no focus changes to the parent.
  UINT FocusCode(bool) const override { return 0; }

  bool Message(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) override {
    switch (msg) {
      case BM_GETCHECK:
        *result = state;
        return true;
      case BM_SETCHECK:
        // Any nonzero value other than BST_INDETERMINATE counts as checked.
        state = static_cast<int>(wParam) == BST_INDETERMINATE ? BST_INDETERMINATE
                : wParam                                      ? BST_CHECKED
                                                              : BST_UNCHECKED;
        Show();
        *result = 0;
        return true;
      case BM_CLICK:
        // A disabled button ignores a click sent by the program as well.
        if (owner && owner->IsWindowEnabled()) Clicked();
        *result = 0;
        return true;
      case BM_SETSTYLE:
        if (auto* pb = qobject_cast<QPushButton*>(button))
          pb->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        // Only the two push button kinds can change here, which is how a dialog moves its default
        // button. For a check box or radio button kind stays, and the next line writes that same
        // kind back into the window style.
        if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) kind = wParam & BS_TYPEMASK;
        if (owner) owner->ModifyStyle(BS_TYPEMASK, static_cast<DWORD>(kind));
        *result = 0;
        return true;
      // Tells the dialog what it is dealing with; the default push button is told apart from the
      // ordinary one so that the dialog can find it for Enter.
      case WM_GETDLGCODE:
        *result = kind == BS_DEFPUSHBUTTON ? DLGC_BUTTON | DLGC_DEFPUSHBUTTON
                  : IsRadio()              ? DLGC_BUTTON | DLGC_RADIOBUTTON
                  : kind == BS_GROUPBOX    ? DLGC_STATIC
                  : IsCheck()              ? DLGC_BUTTON
                                           : DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

CButton::CButton() : CControlBase(std::make_unique<ButtonImpl>()) {}

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  return CreateControl(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const {
  return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
// The type comes from the impl and the remaining low 16 bits from the window style, where the
// button styles live.
UINT CButton::GetButtonStyle() const {
  return static_cast<UINT>(static_cast<ButtonImpl*>(ControlImpl())->kind) |
         (GetStyle() & ~BS_TYPEMASK & 0xFFFF);
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}
void CButton::Click() { SendMessage(BM_CLICK); }

// ---- CProgressCtrl ----

namespace {

// The range may be given either way round; every use orders the two ends with min and max, while
// lower and upper keep the values as given.
struct ProgressImpl : ControlImpl {
  QProgressBar* bar = nullptr;
  int lower = 0, upper = 100, pos = 0, step = 10;
  QWidget* Make(QWidget* host, DWORD style) override {
    bar = new QProgressBar(host);
    bar->setTextVisible(false);
    if (style & PBS_VERTICAL) bar->setOrientation(Qt::Vertical);
    Apply();
    return bar;
  }
  void Apply() {
    if (!bar) return;
    bar->setRange(std::min(lower, upper), std::max(lower, upper));
    bar->setValue(pos);
  }
  // Clamps the position into the range, shows it and returns the position before, which is what
  // the PBM messages and the methods hand back.
  int Set(int p) {
    int old = pos;
    pos = std::clamp(p, std::min(lower, upper), std::max(lower, upper));
    Apply();
    return old;
  }
  bool TakesFocus() const override { return false; }
  int StepIt() {
    // Stepping past the end starts again from the bottom, as the system's bar does.
    int next = pos + step;
    // With range 0 to 100, position 95 and step 10, next is 105, 5 past the end, and the bar
    // continues at 0 + 5 = 5. Reaching exactly 100 does not wrap.
    if (next > std::max(lower, upper))
      next = std::min(lower, upper) + (next - std::max(lower, upper));
    return Set(next);
  }
  bool Message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (msg) {
      case PBM_SETRANGE:
      case PBM_SETRANGE32: {
        *result = MAKELPARAM(static_cast<WORD>(lower), static_cast<WORD>(upper));
        if (msg == PBM_SETRANGE) {
          // The packed form holds two signed 16-bit values. Going through short keeps the sign: a
          // word of 0xFFF6 becomes -10, not 65526.
          lower = static_cast<short>(LOWORD(lParam));
          upper = static_cast<short>(HIWORD(lParam));
        } else {
          lower = static_cast<int>(wParam);
          upper = static_cast<int>(lParam);
        }
        // Setting the same position again pulls it into the new range and passes the range to the
        // bar.
        Set(pos);
        return true;
      }
      case PBM_SETPOS:
        *result = Set(static_cast<int>(wParam));
        return true;
      case PBM_DELTAPOS:
        *result = Set(pos + static_cast<int>(wParam));
        return true;
      case PBM_SETSTEP:
        *result = std::exchange(step, static_cast<int>(wParam));
        return true;
      case PBM_STEPIT:
        *result = StepIt();
        return true;
      case PBM_GETPOS:
        *result = pos;
        return true;
      default:
        return false;
    }
  }
};

// The cast holds because CProgressCtrl's constructor makes a ProgressImpl; use it on no other
// control.
ProgressImpl* Prog(const CControlBase* c) { return static_cast<ProgressImpl*>(c->ControlImpl()); }

}  // namespace

CProgressCtrl::CProgressCtrl() : CControlBase(std::make_unique<ProgressImpl>()) {}
BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(PROGRESS_CLASS, "", dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  // The methods work on the impl directly, without messages. They are usable before Create, since
  // Apply does nothing until there is a bar, and Make applies the stored values.
  ProgressImpl* p = Prog(this);
  p->lower = nLower;
  p->upper = nUpper;
  p->Set(p->pos);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  nLower = Prog(this)->lower;
  nUpper = Prog(this)->upper;
}
int CProgressCtrl::SetPos(int nPos) { return Prog(this)->Set(nPos); }
int CProgressCtrl::GetPos() const { return Prog(this)->pos; }
int CProgressCtrl::OffsetPos(int nPos) { return Prog(this)->Set(Prog(this)->pos + nPos); }
int CProgressCtrl::SetStep(int nStep) {
  int old = Prog(this)->step;
  Prog(this)->step = nStep;
  return old;
}
int CProgressCtrl::StepIt() { return Prog(this)->StepIt(); }

// ---- CSpinButtonCtrl ----

namespace {

// Two arrow buttons over a range, with an optional buddy window that shows the position. The buddy
// is held as a handle, so its end can be noticed with IsWindow before each use.
struct SpinImpl : ControlImpl {
  DWORD style = 0;
  // The initial range runs downwards, from 100 to 0, so until SetRange is called the up arrow
  // lowers the number.
  int lower = 100, upper = 0, pos = 0;
  HWND buddy = nullptr;
  QWidget* box = nullptr;
  QWidget* Make(QWidget* host, DWORD st) override {
    style = st;
    box = new QWidget(host);
    QBoxLayout* l = (st & UDS_HORZ) ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* up = new QToolButton(box);
    auto* down = new QToolButton(box);
    up->setArrowType((st & UDS_HORZ) ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType((st & UDS_HORZ) ? Qt::LeftArrow : Qt::DownArrow);
    // While an arrow is held down the button keeps sending clicked, and each one is a full Press
    // with its own question to the parent.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    up->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    down->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (st & UDS_HORZ) {
      // Sideways the increasing arrow is on the right, upright it is on top.
      l->addWidget(down);
      l->addWidget(up);
    } else {
      l->addWidget(up);
      l->addWidget(down);
    }
    QObject::connect(up, &QToolButton::clicked, box, [this] { Press(1); });
    QObject::connect(down, &QToolButton::clicked, box, [this] { Press(-1); });
    return box;
  }
  bool TakesFocus() const override { return false; }

  int Lo() const { return std::min(lower, upper); }
  int Hi() const { return std::max(lower, upper); }

  void UpdateBuddy() {
    if (!(style & UDS_SETBUDDYINT) || !IsWindow(buddy)) return;
    ::SetWindowText(buddy, std::to_string(pos).c_str());
  }

  // One step: asks the parent with UDN_DELTAPOS, applies the change, updates the buddy, then
  // reports with a scroll message. SetPos skips both messages.
  void Press(int dir) {
    if (!owner || !owner->m_hWnd) return;
    HWND self = owner->m_hWnd;
    // Up moves towards the upper bound, whichever way the range runs.
    const int delta = upper >= lower ? dir : -dir;
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = self;
    nm.hdr.idFrom = static_cast<UINT_PTR>(owner->GetDlgCtrlID());
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos;
    nm.iDelta = delta;
    HWND parent = ::GetParent(self);
    if (parent && ::SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
      return;  // the parent refused the change
    // The parent's handler may have destroyed the arrows while answering.
    if (!IsWindow(self)) return;
    // The delta is read back from the structure, because the parent may have changed it, for
    // example to step by 10.
    int next = pos + nm.iDelta;
    // Wrapping goes to the far end and does not carry the excess over. In 0 to 10, position 9 with
    // a delta of 5 gives 14, which becomes 0 with UDS_WRAP and 10 without.
    if (next > Hi()) next = (style & UDS_WRAP) ? Lo() : Hi();
    if (next < Lo()) next = (style & UDS_WRAP) ? Hi() : Lo();
    // At the end of the range without wrapping nothing changes, and the parent gets no scroll
    // message.
    if (next == pos) return;
    pos = next;
    // The buddy is updated before the scroll message, so a handler that reads its text finds the
    // new number.
    UpdateBuddy();
    if (parent)
      ::SendMessage(parent, (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)),
                    reinterpret_cast<LPARAM>(self));
  }
};

SpinImpl* Spin(const CControlBase* c) { return static_cast<SpinImpl*>(c->ControlImpl()); }

}  // namespace

CSpinButtonCtrl::CSpinButtonCtrl() : CControlBase(std::make_unique<SpinImpl>()) {}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CreateControl(UPDOWN_CLASS, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
  if ((dwStyle & UDS_AUTOBUDDY) && pParentWnd) {
    // The buddy is the sibling created just before.
    CWnd* prev = nullptr;
    // Walks the siblings up to this control and keeps the last one passed. As the first child it
    // finds none and goes without a buddy.
    for (CWnd* w = pParentWnd->GetWindow(GW_CHILD); w && w != this; w = w->GetWindow(GW_HWNDNEXT))
      prev = w;
    if (prev) SetBuddy(prev);
  }
  return TRUE;
}
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  Spin(this)->lower = nLower;
  Spin(this)->upper = nUpper;
  // A position of 80 becomes 50 when the range changes to 0 to 50. The buddy's text is not
  // rewritten here.
  Spin(this)->pos = std::clamp(Spin(this)->pos, Spin(this)->Lo(), Spin(this)->Hi());
}
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const {
  nLower = Spin(this)->lower;
  nUpper = Spin(this)->upper;
}
int CSpinButtonCtrl::SetPos(int nPos) {
  SpinImpl* s = Spin(this);
  int old = s->pos;
  s->pos = std::clamp(nPos, s->Lo(), s->Hi());
  s->UpdateBuddy();
  return old;
}
// Although const, this stores the number read from the buddy in the impl, so the next Press starts
// from what the user typed.
int CSpinButtonCtrl::GetPos() const {
  SpinImpl* s = Spin(this);
  // With a buddy that holds a number, the position is read back from it.
  if ((s->style & UDS_SETBUDDYINT) && IsWindow(s->buddy)) {
    char buf[64];
    ::GetWindowText(s->buddy, buf, sizeof buf);
    char* end = nullptr;
    long v = std::strtol(buf, &end, 10);
    // If no digits were read, end still equals buf and the stored position stands. Text of "42
    // pcs" gives 42, and 250 in a range of 0 to 100 gives 100 while the buddy goes on showing 250.
    if (end != buf) s->pos = std::clamp(static_cast<int>(v), s->Lo(), s->Hi());
  }
  return s->pos;
}
// Returns the previous buddy. A null argument detaches the current one and moves nothing.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  SpinImpl* s = Spin(this);
  CWnd* old = CWnd::FromHandle(s->buddy);
  s->buddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
  if (pWndBuddy && (s->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
    // Sits against the buddy's side, as tall as the buddy.
    CRect rb;
    pWndBuddy->GetWindowRect(&rb);
    // Both rectangles come in screen coordinates, while MoveWindow wants those of the parent. The
    // arrows need just their width, which is the same in either.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rb);
    CRect rc;
    GetWindowRect(&rc);
    const int w = rc.Width();
    if (s->style & UDS_ALIGNRIGHT) {
      // The buddy gives up the width of the arrows, so the pair fills its old rectangle. With a
      // buddy from 10 to 110 and arrows 16 wide, it shrinks to 84 and the arrows start at 94.
      pWndBuddy->MoveWindow(rb.left, rb.top, rb.Width() - w, rb.Height());
      MoveWindow(rb.right - w, rb.top, w, rb.Height());
    } else {
      pWndBuddy->MoveWindow(rb.left + w, rb.top, rb.Width() - w, rb.Height());
      MoveWindow(rb.left, rb.top, w, rb.Height());
    }
  }
  s->UpdateBuddy();
  return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(Spin(this)->buddy); }
// Only the sign counts: any positive value is one step up, zero and negative values one step down.
void CSpinButtonCtrl::Press(int nDirection) { Spin(this)->Press(nDirection > 0 ? 1 : -1); }

// The edit control: one line (QLineEdit) or several (QPlainTextEdit).

#include <cstring>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Imm.h"
#include "win/detail/ControlImpl.h"

using namespace win::detail;

namespace {

// SetLimit falls back to this when asked for 0, so the stored limit is never 0.
constexpr UINT kDefaultLimit = 30000;

// LineEdit needs just these two declarations; OnPreedit reads members of EditImpl and is therefore
// defined after it.
struct EditImpl;
void OnPreedit(EditImpl* impl, const QString& preedit);

// Keeps case styles and the limit on typed text; text set in code is taken as it is. The input
// method's pre-edit text is the window's composition.
class LineEdit : public QLineEdit {
 public:
  LineEdit(QWidget* parent, EditImpl* impl) : QLineEdit(parent), m_impl(impl) {}

 protected:
  // The base class handles the event first, so committed text is already in the edit when
  // OnPreedit sends its message to the window.
  void inputMethodEvent(QInputMethodEvent* e) override {
    const QString preedit = e->preeditString();
    QLineEdit::inputMethodEvent(e);
    OnPreedit(m_impl, preedit);
  }

 private:
  EditImpl* m_impl;
};

// Make sets either line or multi, depending on ES_MULTILINE, and leaves the other null; before
// Make both are null. The methods tell the two kinds apart by testing these pointers.
struct EditImpl : ControlImpl {
  DWORD style = 0;
  QLineEdit* line = nullptr;
  QPlainTextEdit* multi = nullptr;
  UINT limit = kDefaultLimit;
  // Stored so that EM_GETPASSWORDCHAR can answer it. The widget hides text through its echo mode
  // and is not given this character.
  char passwordChar = 0;
  // The input method's text being composed (one-line edits).
  QString preedit;

  // Turns the style bits into widget settings. The widget is a child of host, and the connections
  // use the widget itself as context, so they end with it.
  QWidget* Make(QWidget* host, DWORD st) override {
    style = st;
    if (st & ES_MULTILINE) {
      multi = new QPlainTextEdit(host);
      multi->setReadOnly(st & ES_READONLY);
      multi->setTabChangesFocus(true);
      // Either horizontal scrolling style turns wrapping off; without one, lines wrap at the
      // widget's width.
      multi->setLineWrapMode((st & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                  : QPlainTextEdit::WidgetWidth);
      multi->setVerticalScrollBarPolicy((st & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
      multi->setFrameStyle((st & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
      QObject::connect(multi, &QPlainTextEdit::textChanged, multi, [this] { Changed(); });
      // A scroll area paints its text in the viewport, so the paint events to catch arrive there
      // and not at multi.
      multi->viewport()->installEventFilter(new ColourFilter(multi, this));
      return multi;
    }
    line = new LineEdit(host, this);
    line->setFrame((st & WS_BORDER) != 0);
    line->setReadOnly(st & ES_READONLY);
    line->setMaxLength(static_cast<int>(limit));
    if (st & ES_PASSWORD) {
      passwordChar = '*';
      line->setEchoMode(QLineEdit::Password);
    }
    // Tested in turn, so ES_RIGHT wins when ES_CENTER is set as well.
    Qt::Alignment a = Qt::AlignLeft;
    if (st & ES_CENTER) a = Qt::AlignHCenter;
    if (st & ES_RIGHT) a = Qt::AlignRight;
    line->setAlignment(a | Qt::AlignVCenter);
    // The pattern matches empty text too, so the user can delete the last digit.
    if (st & ES_NUMBER)
      line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
    if (st & (ES_UPPERCASE | ES_LOWERCASE)) {
      // textEdited is not emitted by setText, so the correction below does not call this handler
      // again.
      QObject::connect(line, &QLineEdit::textEdited, line, [this](const QString& t) {
        QString c = (style & ES_UPPERCASE) ? t.toUpper() : t.toLower();
        if (c != t) {
          // setText moves the caret to the end, so it is put back. Typing b between A and C gives
          // "AbC" with the caret at 2; the text becomes "ABC" and the caret returns from 3 to 2.
          int pos = line->cursorPosition();
          line->setText(c);
          line->setCursorPosition(pos);
        }
      });
    }
    // textChanged, unlike textEdited, also fires for text set in code, so SetText reaches
    // Changed() as well.
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { Changed(); });
    line->installEventFilter(new ColourFilter(line, this));
    return line;
  }

  // Before each paint the parent picks the colours, as WM_CTLCOLOREDIT does (a read-only edit
  // asks WM_CTLCOLORSTATIC): the text colour, and the background of a solid brush.
  void PickColours() {
    QWidget* widget = multi ? static_cast<QWidget*>(multi) : line;
    if (!Notifying() || !widget) return;
    HWND self = owner->m_hWnd;
    HWND parent = ::GetParent(self);
    if (!parent) return;
    // Nothing is drawn on this DC. It carries the colour the parent sets on it back to the
    // GetTextColor call below.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return;
    const UINT ask = (style & ES_READONLY) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    const LRESULT answer = ::SendMessage(parent, ask, reinterpret_cast<WPARAM>(dc.m_hDC),
                                         reinterpret_cast<LPARAM>(self));
    // A parent that answers 0 names no brush, and the palette stays as it was.
    if (!answer) return;
    QPalette pal = widget->palette();
    const COLORREF t = dc.GetTextColor();
    pal.setColor(QPalette::Text, QColor(GetRValue(t), GetGValue(t), GetBValue(t)));
    LOGBRUSH lb{};
    CBrush* brush = CBrush::FromHandle(reinterpret_cast<HBRUSH>(answer));
    // A patterned or hatched brush has no single colour to use, so Base keeps its value; the text
    // colour still applies.
    if (brush && brush->GetLogBrush(&lb) && lb.lbStyle == BS_SOLID)
      pal.setColor(QPalette::Base,
                   QColor(GetRValue(lb.lbColor), GetGValue(lb.lbColor), GetBValue(lb.lbColor)));
    // Only real changes: a new palette repaints the edit.
    if (pal != widget->palette()) widget->setPalette(pal);
  }

  // Runs PickColours ahead of the widget's own paint. The widget is its parent and deletes it; the
  // EditImpl is merely pointed to.
  struct ColourFilter : QObject {
    ColourFilter(QObject* p, EditImpl* c) : QObject(p), c(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      // Asking the parent runs its handler, which may cause another paint of the edit. The flag
      // stops that paint from asking again.
      if (e->type() == QEvent::Paint && !picking) {
        picking = true;
        c->PickColours();
        picking = false;
      }
      // False lets the paint event go on to the widget.
      return false;
    }
    EditImpl* c;
    bool picking = false;
  };

  void Changed() {
    // The system sends EN_UPDATE before the change shows and EN_CHANGE after; both after here.
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
  }

  // The inverse of SetText for a multi-line edit: "a\nb" in the widget comes back as "a\r\nb".
  // Before Make the inherited text member answers.
  std::string Text() const override {
    if (multi) {
      // Lines come back with the system's CR LF.
      std::string s = FromQ(multi->toPlainText());
      std::string out;
      out.reserve(s.size());
      for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
      }
      return out;
    }
    return line ? FromQ(line->text()) : text;
  }

  void SetText(const std::string& s) override {
    if (multi) {
      // Drops a CR just where an LF follows, so "a\r\nb" becomes "a\nb" and a lone CR is passed
      // on.
      std::string t;
      for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) t += s[i];
      multi->setPlainText(ToQ(t));
    } else if (line) {
      // The limit is for typing only: text set in code may be longer.
      const int need = static_cast<int>(ToQ(s).size());
      // setText cuts its argument at maxLength, so the room has to be made first.
      if (need > line->maxLength()) line->setMaxLength(need);
      line->setText(ToQ(s));
      // With a limit of 10, a text of 14 leaves maxLength at 14, since less would cut it; a later
      // text of 3 brings it back to 10. Lengths are those of the QString, not bytes.
      line->setMaxLength(std::max(static_cast<int>(limit), need));
    }
  }

  UINT FocusCode(bool gained) const override { return gained ? EN_SETFOCUS : EN_KILLFOCUS; }

  // setMaxLength also cuts text already there, so it is not set below the present length. A limit
  // of 5 on a text of 8 gives maxLength 8, while EM_GETLIMITTEXT answers 5.
  void SetLimit(UINT n) {
    limit = n ? n : kDefaultLimit;
    if (line)
      line->setMaxLength(std::max(static_cast<int>(limit), static_cast<int>(line->text().size())));
  }

  // True means the message was handled and *result holds its answer; false leaves it to the
  // caller.
  bool Message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (msg) {
      case EM_LIMITTEXT:
        SetLimit(static_cast<UINT>(wParam));
        *result = 0;
        return true;
      case EM_GETLIMITTEXT:
        *result = limit;
        return true;
      case EM_SETREADONLY:
        if (line) line->setReadOnly(wParam != 0);
        if (multi) multi->setReadOnly(wParam != 0);
        // Keeps the window's own ES_READONLY bit in step with the widget. The arguments are the
        // bits to remove, then the bits to add.
        if (owner) owner->ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
        *result = TRUE;
        return true;
      case EM_SETPASSWORDCHAR:
        passwordChar = static_cast<char>(wParam);
        if (line) line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        *result = 0;
        return true;
      case EM_GETPASSWORDCHAR:
        *result = static_cast<unsigned char>(passwordChar);
        return true;
      // A negative start drops the selection and a negative end means the end of the text: (0, -1)
      // on "hello" selects 0 to 5.
      case EM_SETSEL: {
        int from = static_cast<int>(wParam), to = static_cast<int>(lParam);
        if (line) {
          const int n = static_cast<int>(line->text().size());
          if (from < 0) {
            line->deselect();
          } else {
            if (to < 0 || to > n) to = n;
            line->setSelection(from, to - from);
          }
        } else if (multi) {
          QTextCursor c = multi->textCursor();
          // characterCount includes the closing paragraph separator: "abc" counts 4, and 3 is the
          // last position a cursor can take.
          const int n = multi->document()->characterCount() - 1;
          if (from < 0) {
            c.clearSelection();
          } else {
            if (to < 0 || to > n) to = n;
            c.setPosition(std::min(from, n));
            // KeepAnchor leaves the anchor at from, so the caret ends up at to.
            c.setPosition(to, QTextCursor::KeepAnchor);
          }
          // textCursor() returned a copy; the edit's selection changes when it is handed back.
          multi->setTextCursor(c);
          multi->ensureCursorVisible();
        }
        *result = 0;
        return true;
      }
      case EM_GETSEL: {
        int from = 0, to = 0;
        if (line) {
          if (line->hasSelectedText()) {
            from = line->selectionStart();
            to = line->selectionEnd();
          } else {
            // Without a selection both ends are the caret position.
            from = to = line->cursorPosition();
          }
        } else if (multi) {
          from = multi->textCursor().selectionStart();
          to = multi->textCursor().selectionEnd();
        }
        // Either pointer may be null. They receive the full positions, while the packed answer
        // keeps 16 bits of each: 70000 comes back there as 4464.
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        *result = MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to));
        return true;
      }
      case EM_REPLACESEL: {
        // Both inserts replace the selection, so null or empty text just deletes it.
        QString t = lParam ? QString::fromUtf8(reinterpret_cast<const char*>(lParam)) : QString();
        if (line) line->insert(t);
        if (multi) {
          // A paragraph break is a lone LF here, so CR LF must lose its CR.
          t.remove('\r');
          multi->insertPlainText(t);
        }
        *result = 0;
        return true;
      }
      case WM_COPY:
      case WM_CUT:
        // A password box never hands its text to the clipboard.
        if (line && line->echoMode() == QLineEdit::Normal) {
          if (msg == WM_COPY)
            line->copy();
          else if (!line->isReadOnly())
            line->cut();
        } else if (multi) {
          if (msg == WM_COPY)
            multi->copy();
          else
            multi->cut();
        }
        *result = 0;
        return true;
      case WM_PASTE:
        if (line && !line->isReadOnly()) line->paste();
        if (multi && !multi->isReadOnly()) multi->paste();
        *result = 0;
        return true;
      case WM_CLEAR:
        if (line && !line->isReadOnly()) line->del();
        if (multi && !multi->isReadOnly()) multi->textCursor().removeSelectedText();
        *result = 0;
        return true;
      case WM_GETDLGCODE:
        *result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        return true;
      default:
        return false;
    }
  }
};

// The cast is unchecked: c must be a control whose implementation is an EditImpl, as CEdit's
// constructor makes it.
EditImpl* Ed(const CControlBase* c) { return static_cast<EditImpl*>(c->ControlImpl()); }

void OnPreedit(EditImpl* impl, const QString& preedit) {
  const bool was = !impl->preedit.isEmpty();
  // Stored before the message goes out, so a handler that calls ImmGetCompositionString reads the
  // new text.
  impl->preedit = preedit;
  const bool now = !preedit.isEmpty();
  // Only a change between empty and not empty is reported: "" to "k" sends the start, "k" to "ka"
  // nothing, "ka" to "" the end.
  if (was == now || !impl->owner || !impl->owner->m_hWnd) return;
  impl->owner->SendMessage(now ? WM_IME_STARTCOMPOSITION : WM_IME_ENDCOMPOSITION, 0, 0);
}

// The one-line edit behind an input context.
EditImpl* EditOfContext(HIMC hIMC) {
  // A context is the edit's window handle under another type. The checked casts turn away windows
  // that are not edits, and the test of line turns away multi-line ones.
  auto* control =
      dynamic_cast<CControlBase*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(hIMC)));
  auto* edit = control ? dynamic_cast<EditImpl*>(control->ControlImpl()) : nullptr;
  return edit && edit->line ? edit : nullptr;
}

// The input method's event for the edit: a new pre-edit text, or the end of the composition
// with what it commits.
void SendInputMethodEvent(EditImpl* edit, const QString& preedit, const QString& commit) {
  QInputMethodEvent event(preedit, {});
  if (!commit.isEmpty() || preedit.isEmpty()) event.setCommitString(commit);
  // sendEvent returns after LineEdit::inputMethodEvent has run, so the preedit is updated and the
  // window told by then. It does not take ownership, so the event can live on the stack.
  QCoreApplication::sendEvent(edit->line, &event);
}

}  // namespace

HIMC ImmGetContext(HWND hWnd) {
  HIMC context = reinterpret_cast<HIMC>(hWnd);
  return EditOfContext(context) ? context : nullptr;
}

// ImmGetContext allocates nothing, so there is nothing to free.
BOOL ImmReleaseContext(HWND, HIMC hIMC) { return hIMC != nullptr; }

LONG ImmGetCompositionString(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen) {
  EditImpl* edit = EditOfContext(hIMC);
  if (!edit || dwIndex != GCS_COMPSTR) return -1;
  const std::string text = FromQ(edit->preedit);
  // Copies the whole text or nothing, and adds no terminator. The returned byte count tells a
  // caller with a null or short buffer how much room it needs.
  if (lpBuf && dwBufLen >= text.size()) std::memcpy(lpBuf, text.data(), text.size());
  return static_cast<LONG>(text.size());
}

BOOL ImmSetCompositionString(HIMC hIMC, DWORD dwIndex, LPCVOID lpComp, DWORD dwCompLen, LPCVOID,
                             DWORD) {
  EditImpl* edit = EditOfContext(hIMC);
  // A null text passes with length 0; that empties the pre-edit text and so ends a running
  // composition.
  if (!edit || dwIndex != SCS_SETSTR || (!lpComp && dwCompLen > 0)) return FALSE;
  const QString text =
      QString::fromUtf8(static_cast<const char*>(lpComp), static_cast<qsizetype>(dwCompLen));
  SendInputMethodEvent(edit, text, {});
  return TRUE;
}

BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD) {
  EditImpl* edit = EditOfContext(hIMC);
  if (!edit || dwAction != NI_COMPOSITIONSTR || (dwIndex != CPS_COMPLETE && dwIndex != CPS_CANCEL))
    return FALSE;
  // Completing commits the text composed so far, cancelling commits nothing; both clear the
  // pre-edit text. The conditional yields a copy, which outlasts OnPreedit clearing the member
  // during the event.
  SendInputMethodEvent(edit, {}, dwIndex == CPS_COMPLETE ? edit->preedit : QString());
  return TRUE;
}

// The implementation exists from here on, its widget once Make has run.
CEdit::CEdit() : CControlBase(std::make_unique<EditImpl>()) {}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(WC_EDIT, "", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return Ed(this)->limit; }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD from = 0, to = 0;
  // SendMessage is not const, hence the cast; EM_GETSEL just reads the selection.
  const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                        reinterpret_cast<LPARAM>(&to));
  nStartChar = static_cast<int>(from);
  nEndChar = static_cast<int>(to);
}
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL) {
  SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText));
}
// Counts paragraphs; an empty multi-line edit has one, like a one-line edit.
int CEdit::GetLineCount() const {
  EditImpl* e = Ed(this);
  return e->multi ? e->multi->document()->blockCount() : 1;
}
void CEdit::SetPasswordChar(char ch) {
  // Through unsigned char, so that a character above 127 is not sign-extended into the WPARAM.
  SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch));
}
char CEdit::GetPasswordChar() const { return Ed(this)->passwordChar; }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }

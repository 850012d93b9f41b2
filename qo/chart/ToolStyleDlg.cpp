/*
 * Edits a drawing tool's pen through two dialogs that create their own child controls. A caller
 * seeds a dialog with its setters, OnInitDialog copies those members into the controls, OnCommand
 * copies each pick straight back, and the getters copy the members out to a ToolLineStyle. Since
 * the members change at the moment of the pick, they hold the latest choice however the dialog is
 * closed, and the caller has to look at the dialog's result before using them. The colour button
 * runs its popup through messages: a click or Space sends kShowPopup, and the popup's answer comes
 * back to OnMessage.
 */
#include "qo/chart/ToolStyleDlg.h"

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qoUI/MyXTColorPopup.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CQoColorPicker, CWnd)

namespace {

constexpr DWORD kToolStyleDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr UINT kLineStyleTitle = 66000;
constexpr UINT kPenStyleLabel = 66001;
constexpr UINT kPenWidthLabel = 66002;
constexpr UINT kColourTitle = 66003;
constexpr UINT kLineColourLabel = 66004;
constexpr UINT kFillColourLabel = 66005;
constexpr int kPenStyles = 5;
constexpr int kPenWidths = 5;
constexpr UINT kPickerKeySpace = 32;

}  // namespace

// ---- The colour button ----

void CQoColorPicker::SetColor(COLORREF clr) {
  m_clr = clr;
  // The colour may be set before the window exists; it is then just stored and shows up with the
  // first paint.
  if (GetSafeHwnd()) Invalidate();
}

void CQoColorPicker::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const bool enabled = IsWindowEnabled() != FALSE;
  dc.Draw3dRect(&rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
  rc.DeflateRect(1, 1);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
  // With the edge's 1 pixel this puts the swatch 4 pixels inside the client area: a 100 by 20
  // button has a 92 by 12 swatch.
  rc.DeflateRect(3, 3);
  // A disabled button hides its colour behind a grey outline, but m_clr is kept and GetColor still
  // returns it.
  if (enabled)
    dc.FillSolidRect(&rc, m_clr);
  else
    dc.Draw3dRect(&rc, GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_GRAYTEXT));
  if (GetFocus() == this) {
    CRect focus;
    GetClientRect(&focus);
    // Two pixels in, the focus frame runs through the face-coloured gap between edge and swatch,
    // so it never covers the colour.
    focus.DeflateRect(2, 2);
    dc.DrawFocusRect(&focus);
  }
}

void CQoColorPicker::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  if (IsWindowEnabled()) SendMessage(kShowPopup, 0, 0);
}

void CQoColorPicker::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Enter stays the dialog's: it presses OK.
  if (nChar == kPickerKeySpace && IsWindowEnabled()) {
    SendMessage(kShowPopup, 0, 0);
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Makes the dialog manager leave character messages to the button. Tab, the arrows and Enter are
// not claimed, so they keep their usual dialog meaning.
UINT CQoColorPicker::OnGetDlgCode() { return DLGC_WANTCHARS; }

void CQoColorPicker::ShowPopup() {
  COLORREF colours[kPaletteSize] = {};
  int count = 0;
  // Outside a frame that has a colour scheme, count stays 0 and the popup is created with a null
  // palette.
  if (CColorScheme* scheme = GetFrameColorTable(this)) {
    scheme->LoadSelectSymbolColors(kPaletteSize, colours, 0);
    count = kPaletteSize;
  }
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  ClientToScreen(&rc);
  auto* popup = new CMyXTColorPopup(TRUE, 0);
  // The popup is deleted here only when Create fails; after success this function just gives it
  // the focus and drops the pointer.
  if (!popup->Create(rc, this, m_dwStyle, m_clr, m_clrDefault, count, count ? colours : nullptr)) {
    delete popup;
    return;
  }
  popup->SetFocus();
}

// Handled messages set *pResult and return TRUE; all others go to CWnd.
BOOL CQoColorPicker::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case kShowPopup:
      ShowPopup();
      *pResult = 0;
      return TRUE;
    case WM_QO_COLOR_SELENDOK:
      // The new colour must be stored before the parent is told: SendMessage is synchronous, and
      // the colour dialog calls GetColor while handling the notification.
      SetColor(static_cast<COLORREF>(wParam));
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kSelEndOk),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
      SetFocus();
      *pResult = 0;
      return TRUE;
    // Cancelling keeps the old colour and sends the parent nothing; only the focus returns to the
    // button.
    case WM_QO_COLOR_SELENDCANCEL:
      SetFocus();
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// ---- Line style ----

CToolLineStyleDlg::CToolLineStyleDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // The control rectangles in OnInitDialog are laid out against this size: their right edge of 143
  // leaves a margin of 7 out of 150.
  SetTemplate(kToolStyleDialogStyle, 150, 62, win::LoadStringText(kLineStyleTitle));
}

void CToolLineStyleDlg::SetStyle(const ToolLineStyle& s) {
  m_nPenStyle = s.nPenStyle;
  m_nPenWidth = s.nPenWidth;
}

void CToolLineStyleDlg::GetStyle(ToolLineStyle* pOut) const {
  if (!pOut) return;
  pOut->nPenStyle = m_nPenStyle;
  pOut->nPenWidth = m_nPenWidth;
}

BOOL CToolLineStyleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    // The conversion from dialog units to pixels depends on the dialog's font, so it needs the
    // dialog window to exist already.
    MapDialogRect(&rect);
    return rect;
  };
  m_styleLabel.Create(win::LoadStringText(kPenStyleLabel).c_str(), WS_CHILD | WS_VISIBLE,
                      rc(7, 9, 40, 19), this);
  m_widthLabel.Create(win::LoadStringText(kPenWidthLabel).c_str(), WS_CHILD | WS_VISIBLE,
                      rc(7, 27, 40, 37), this);
  if (!m_styleCombo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, rc(42, 7, 143, 80),
                           this, kStyleCombo) ||
      !m_widthCombo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, rc(42, 25, 143, 98),
                           this, kWidthCombo)) {
    // -1 differs from both IDOK and IDCANCEL, so a caller can tell a failed setup from a user's
    // choice.
    EndDialog(-1);
    return FALSE;
  }
  // Entries already in the list are kept, not doubled. The code relies on the index being the pen
  // style itself, 0 to 4.
  if (m_styleCombo.GetCount() == 0) {
    for (int i = 0; i < kPenStyles; ++i) m_styleCombo.AddString(std::to_string(i).c_str());
    // Index -1 addresses the combo's selection field instead of a list item.
    m_styleCombo.SetItemHeight(-1, static_cast<UINT>(m_styleCombo.GetTextHeight("1")));
  }
  m_styleCombo.SetCurSel(m_nPenStyle);
  if (m_widthCombo.GetCount() == 0) {
    for (int i = 1; i <= kPenWidths; ++i) m_widthCombo.AddString(std::to_string(i).c_str());
    m_widthCombo.SetItemHeight(-1, static_cast<UINT>(m_widthCombo.GetTextHeight("1")));
  }
  // Widths start at 1 and indexes at 0, so width 3 selects index 2. A width of 0 gives -1, which
  // shows no selection, and m_nPenWidth keeps its value until the user picks.
  m_widthCombo.SetCurSel(m_nPenWidth - 1);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(36, 44, 86, 58), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(93, 44, 143, 58),
                     this, IDCANCEL);
  m_styleCombo.SetFocus();
  // FALSE tells the dialog manager that the focus has been placed here; TRUE would let it set the
  // focus itself.
  return FALSE;
}

BOOL CToolLineStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == CBN_SELCHANGE) {
    // With nothing selected GetCurSel is negative; the member then keeps its value and the message
    // goes on to CDialog.
    if (LOWORD(wParam) == kStyleCombo && m_styleCombo.GetCurSel() >= 0) {
      m_nPenStyle = m_styleCombo.GetCurSel();
      return TRUE;
    }
    if (LOWORD(wParam) == kWidthCombo && m_widthCombo.GetCurSel() >= 0) {
      m_nPenWidth = m_widthCombo.GetCurSel() + 1;
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- Colours ----

CToolColorDlg::CToolColorDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(kToolStyleDialogStyle, 150, 62, win::LoadStringText(kColourTitle));
}

void CToolColorDlg::SetColours(const ToolLineStyle& s) {
  // A colour of -1 turns into 0xFFFFFFFF here and back into -1 in GetColours, so a colour nobody
  // changes survives the round trip.
  m_lineColour = static_cast<COLORREF>(s.crLine);
  m_fillColour = static_cast<COLORREF>(s.crFill);
}

// The defaults reach the pickers in OnInitDialog, so they have to be set before the dialog is
// shown.
void CToolColorDlg::SetDefaults(COLORREF line, COLORREF fill) {
  m_defaultLine = line;
  m_defaultFill = fill;
}

void CToolColorDlg::GetColours(ToolLineStyle* pOut) const {
  if (!pOut) return;
  pOut->crLine = static_cast<int>(m_lineColour);
  pOut->crFill = static_cast<int>(m_fillColour);
}

BOOL CToolColorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_lineLabel.Create(win::LoadStringText(kLineColourLabel).c_str(), WS_CHILD | WS_VISIBLE,
                     rc(7, 9, 52, 19), this, kLineLabel);
  m_fillLabel.Create(win::LoadStringText(kFillColourLabel).c_str(), WS_CHILD | WS_VISIBLE,
                     rc(7, 27, 52, 37), this, kFillLabel);
  if (!m_linePicker.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(56, 6, 143, 20),
                           this, kLinePicker) ||
      !m_fillPicker.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(56, 24, 143, 38),
                           this, kFillPicker)) {
    EndDialog(-1);
    return FALSE;
  }
  for (CQoColorPicker* picker : {&m_linePicker, &m_fillPicker})
    picker->ModifyCPStyle(0, QO_CPS_CUSTOMCOLORS);
  m_linePicker.SetDefaultColor(m_defaultLine);
  m_linePicker.SetColor(m_lineColour);
  m_fillPicker.SetDefaultColor(m_defaultFill);
  m_fillPicker.SetColor(m_fillColour);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(36, 44, 86, 58), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(93, 44, 143, 58),
                     this, IDCANCEL);
  // The disabled picker ignores clicks and Space, so GetColours hands back the fill colour
  // unchanged.
  if (!m_bFillEnabled) {
    m_fillLabel.EnableWindow(FALSE);
    m_fillPicker.EnableWindow(FALSE);
  }
  m_linePicker.SetFocus();
  return FALSE;
}

// Reading both pickers after either one changes is fine, because the untouched one still holds the
// colour OnInitDialog gave it.
void CToolColorDlg::ReadPickers() {
  m_lineColour = m_linePicker.GetColor();
  m_fillColour = m_fillPicker.GetColor();
}

BOOL CToolColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == CQoColorPicker::kSelEndOk &&
      (LOWORD(wParam) == kLinePicker || LOWORD(wParam) == kFillPicker)) {
    ReadPickers();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

/*
 * Runs a dialog whose controls are created in code by OnInitDialog from the values the setters
 * left in the members. A text edit, button press or colour pick changes a member and ends in
 * RefreshFont, which rebuilds the font, reads the edit and size boxes back and, once the hint is
 * gone, can pass everything to the preview target. The swatch posts its pick to the parent instead
 * of changing the dialog directly. Some refreshes are posted as QOM_COMMENT_REFRESH so that they
 * run after the current message is finished. OnOK reads the controls a last time before the
 * getters are used.
 */
#include "qo/document/CommentTextDlg.h"

#include <cstdlib>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qoCommon/QoCommon.h"
#include "qoUI/MyXTColorPopup.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/MulDiv.h"

namespace {

constexpr DWORD kCommentDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
// Edit box scroll notifications.
constexpr UINT kEditHScroll = 0x0601;
constexpr UINT kEditVScroll = 0x0602;
// Suggestions only: the box is CBS_DROPDOWN, so the user can also type a size that is not listed.
constexpr const char* kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};
// The two toolbars' buttons: bold, italic, underline; left, centre, right.
constexpr const char* kStyleLabels[] = {"粗", "斜", "底"};
// The order matters: label i gets command kAlignFirst + i and stands for alignment value i.
constexpr const char* kAlignLabels[] = {"左", "中", "右"};

}  // namespace

// XOR flips one bit and leaves the others: flags 5 (bold and underline) with kUnderline give 1,
// and a second press gives 5 again.
int ToggleCommentStyle(int nFlags, UINT nCommand) {
  switch (nCommand) {
    case CCommentTextDlg::kBold:
      return nFlags ^ kCommentBold;
    case CCommentTextDlg::kItalic:
      return nFlags ^ kCommentItalic;
    case CCommentTextDlg::kUnderline:
      return nFlags ^ kCommentUnderline;
    default:
      return nFlags;
  }
}

// With 2 current, command 25012 gives 0 and 25011 gives 1. Pressing the button of alignment 0
// again keeps 0, so one alignment is in force after every press.
int ChooseCommentAlignment(int nCurrent, UINT nCommand) {
  if (nCommand < CCommentTextDlg::kAlignFirst || nCommand > CCommentTextDlg::kAlignLast)
    return nCurrent;
  const int chosen = static_cast<int>(nCommand - CCommentTextDlg::kAlignFirst);
  return chosen == nCurrent ? 0 : chosen;
}

LOGFONT MakeCommentLogFont(int nSize, int nFlags, int nDpi) {
  LOGFONT lf{};
  // A negative height asks GDI for the character height without internal leading, which is what a
  // point size means: 12 points at 96 dpi give -16.
  lf.lfHeight = -MulDiv(nSize, nDpi, 72);
  lf.lfWeight = (nFlags & kCommentBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (nFlags & kCommentItalic) ? 1 : 0;
  lf.lfUnderline = (nFlags & kCommentUnderline) ? 1 : 0;
  return lf;
}

std::string CommentToolTipText(UINT nId) {
  constexpr size_t kMaxTip = 80;
  std::string text = win::LoadStringText(nId);
  const size_t lineFeed = text.find('\n');
  if (lineFeed != std::string::npos) text = text.substr(lineFeed + 1);
  if (text.size() > kMaxTip) {
    // text[cut] is the first byte to be dropped. If a three-byte character fills bytes 79 to 81,
    // byte 80 is a continuation byte, so cut moves back to 79 and the whole character goes.
    size_t cut = kMaxTip;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

// ---- The swatch ----

void CColorSwatchWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(255, 255, 255));
  // One pixel in on each side, so that the fill does not paint over the frame.
  rc.DeflateRect(1, 1);
  dc.FillSolidRect(&rc, m_clr);
}

// Opens the palette over the swatch, with the current colour passed in. The pick arrives later as
// WM_QO_COLOR_SELENDOK in OnMessage, so nothing is changed here.
void CColorSwatchWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  COLORREF colors[kPaletteSize] = {};  // black without a colour table
  if (CColorScheme* scheme = GetFrameColorTable(this))
    scheme->LoadSelectSymbolColors(kPaletteSize, colors, 0);
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  ClientToScreen(&rc);
  // On the heap because the popup outlives this call; it is deleted here only when its window
  // could not be created.
  auto* popup = new CMyXTColorPopup(TRUE);
  if (!popup->Create(rc, this, QO_CPS_CUSTOMCOLORS, m_clr, 255, kPaletteSize, colors)) {
    delete popup;
    return;
  }
  // Kept inside the dialog's right edge.
  if (CWnd* parent = GetParent()) {
    CRect rcParent, rcPopup;
    parent->GetWindowRect(&rcParent);
    popup->GetWindowRect(&rcPopup);
    // A popup ending at x 620 in a dialog ending at 600 moves 20 pixels left; its size and top
    // stay.
    if (rcPopup.right > rcParent.right)
      popup->MoveWindow(rcPopup.left - (rcPopup.right - rcParent.right), rcPopup.top,
                        rcPopup.Width(), rcPopup.Height());
  }
  popup->SetFocus();
}

BOOL CColorSwatchWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_QO_COLOR_SELENDOK) {
    m_clr = static_cast<COLORREF>(wParam);
    // Posted, not sent, so the dialog rebuilds its font and preview after this handler has
    // returned.
    if (CWnd* parent = GetParent()) parent->PostMessage(QOM_SWATCH_COLOR, wParam, 0);
    Invalidate();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- The dialog ----

CCommentTextDlg::CCommentTextDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_strText(win::LoadStringText(kHintText)) {
  // The template brings only the frame and caption; the controls are created in OnInitDialog.
  SetTemplate(kCommentDialogStyle, 260, 150, "文字註解");
}

CCommentTextDlg::~CCommentTextDlg() = default;

// Number and text are set together: the font is built from m_nSize, while the size box and
// GetSizeValue use m_strSize.
void CCommentTextDlg::SetSizeValue(int nSize) {
  m_nSize = nSize;
  m_strSize = std::to_string(nSize);
}

// atoi stops at the first character that is not a digit, so "12.5" gives 12 and a text without a
// leading number gives 0.
int CCommentTextDlg::GetSizeValue() const { return std::atoi(m_strSize.c_str()); }

// The size box must come first, since the buttons and the swatch take their position and height
// from its real rectangle. A button or swatch that cannot be created ends the dialog with -1.
BOOL CCommentTextDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Turns dialog units into pixels, so these rectangles follow the dialog font.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const CRect sizeRect = rc(7, 7, 47, 90);
  m_sizeBox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, sizeRect, this, kSizeId);
  for (const char* size : kSizes) m_sizeBox.AddString(size);
  m_sizeBox.SetWindowText(m_strSize.c_str());
  CRect combo;
  // The height given at creation includes the drop-down list; the window rectangle is that of the
  // closed box, which is the height the row needs.
  m_sizeBox.GetWindowRect(&combo);
  ScreenToClient(&combo);

  // The two button rows and the swatch on the line of the size list.
  const int styleLeft = combo.right + 5;
  // These offsets are pixels, not dialog units. The style row is 93 wide and the next starts at
  // 98, the alignment row is 98 wide and the swatch starts at 103, so each gap is 5.
  const int alignLeft = styleLeft + 98;
  const int swatchLeft = alignLeft + 103;
  constexpr int kStyleRowWidth = 93;
  constexpr int kAlignRowWidth = 98;
  // Both edges come from the same formula, so neighbours meet without a gap even where the width
  // does not divide by 3: the alignment edges are 0, 32, 65 and 98.
  for (int i = 0; i < 3; ++i) {
    const CRect styleRect(styleLeft + i * kStyleRowWidth / 3, combo.top,
                          styleLeft + (i + 1) * kStyleRowWidth / 3, combo.bottom);
    const CRect alignRect(alignLeft + i * kAlignRowWidth / 3, combo.top,
                          alignLeft + (i + 1) * kAlignRowWidth / 3, combo.bottom);
    // BS_CHECKBOX does not change its own check mark on a click; ShowButtonStates has to set it
    // from the members.
    if (!m_styleButtons[i].Create(kStyleLabels[i],
                                  WS_CHILD | WS_VISIBLE | BS_PUSHLIKE | BS_CHECKBOX, styleRect,
                                  this, kBold + i) ||
        !m_alignButtons[i].Create(kAlignLabels[i],
                                  WS_CHILD | WS_VISIBLE | BS_PUSHLIKE | BS_CHECKBOX, alignRect,
                                  this, kAlignFirst + i)) {
      EndDialog(-1);
      return FALSE;
    }
  }
  if (!m_swatch.Create(nullptr, "", WS_CHILD | WS_VISIBLE,
                       CRect(swatchLeft, combo.top, swatchLeft + 50, combo.bottom), this,
                       CColorSwatchWnd::kId)) {
    EndDialog(-1);
    return FALSE;
  }
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE,
                rc(7, 26, 253, 120), this, kEditId);
  m_edit.SetWindowText(m_strText.c_str());
  // The limit holds for what the user types; it does not shorten text already set.
  m_edit.LimitText(kMaxChars);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(145, 127, 195, 141), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(203, 127, 253, 141),
                     this, IDCANCEL);
  // A failed tooltip window is tolerated: the dialog then works without tips.
  if (m_tips.Create(this, TTS_ALWAYSTIP)) {
    for (int i = 0; i < 3; ++i) {
      m_tips.AddTool(&m_styleButtons[i], CommentToolTipText(kBold + i).c_str());
      m_tips.AddTool(&m_alignButtons[i], CommentToolTipText(kAlignFirst + i).c_str());
    }
  }
  ShowButtonStates();
  RefreshFont(false);
  PostMessage(QOM_COMMENT_REFRESH, 0, 0);
  return TRUE;
}

// Bit i of m_nStyle belongs to style button i, so 5 checks the first and third. Call it after
// every change of m_nStyle or m_nAlign.
void CCommentTextDlg::ShowButtonStates() {
  for (int i = 0; i < 3; ++i) {
    if (m_styleButtons[i].GetSafeHwnd())
      m_styleButtons[i].SetCheck((m_nStyle & (1 << i)) ? BST_CHECKED : BST_UNCHECKED);
    if (m_alignButtons[i].GetSafeHwnd())
      m_alignButtons[i].SetCheck(m_nAlign == i ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Controls not yet created are skipped, which keeps the values given by the setters.
void CCommentTextDlg::ReadControls() {
  if (m_edit.GetSafeHwnd()) m_edit.GetWindowText(m_strText);
  if (m_sizeBox.GetSafeHwnd()) {
    m_sizeBox.GetWindowText(m_strSize);
    m_nSize = std::atoi(m_strSize.c_str());
  }
}

void CCommentTextDlg::SendPreview() {
  if (m_pPreview)
    m_pPreview->PreviewComment(m_pOwnerWnd, m_strText, GetSizeValue(), m_nAlign, m_clr, m_nStyle,
                               m_nIndex);
}

// The 96 dpi default serves a call made before the window exists.
void CCommentTextDlg::RefreshFont(bool bPreview) {
  int dpi = 96;
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    dpi = dc.GetDeviceCaps(LOGPIXELSY);
  }
  const LOGFONT lf = MakeCommentLogFont(m_nSize, m_nStyle, dpi);
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  if (m_edit.GetSafeHwnd()) {
    m_edit.SetFont(&m_font);
    m_edit.Invalidate();
    m_edit.UpdateWindow();
  }
  ReadControls();
  // The hint is not a comment, so no preview goes out while it is showing.
  if (m_pPreview && !m_bHint && bPreview) SendPreview();
}

BOOL CCommentTextDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id >= kBold && id <= kUnderline) {
    m_nStyle = ToggleCommentStyle(m_nStyle, id);
    ShowButtonStates();
    RefreshFont(true);
    return TRUE;
  }
  if (id >= kAlignFirst && id <= kAlignLast) {
    m_nAlign = ChooseCommentAlignment(m_nAlign, id);
    ShowButtonStates();
    RefreshFont(true);
    return TRUE;
  }
  if (id == kPreviewCmd) {
    // SendPreview does not look at the hint flag, so the hint has to be emptied out first or it
    // would be previewed as the comment.
    if (m_bHint) m_edit.SetWindowText("");
    ReadControls();
    SendPreview();
    return TRUE;
  }
  if (static_cast<int>(id) == kEditId) {
    // The first focus removes the hint. The flag must drop before RefreshFont, which would
    // otherwise hold the preview back.
    if (code == EN_SETFOCUS && m_bHint) {
      m_strText.clear();
      m_bHint = 0;
      m_edit.SetWindowText("");
      RefreshFont(true);
    } else if (code == EN_CHANGE) {
      RefreshFont(true);
    } else if (code == kEditHScroll || code == kEditVScroll) {
      PostMessage(QOM_COMMENT_REFRESH, 0, 0);
    }
    return TRUE;
  }
  // At CBN_SELENDOK the box still shows its old text. The choice is therefore taken from the list
  // and written into the box, or the ReadControls of the posted refresh would bring the old size
  // back.
  if (static_cast<int>(id) == kSizeId && code == CBN_SELENDOK) {
    const int sel = m_sizeBox.GetCurSel();
    if (sel >= 0) {
      m_sizeBox.GetLBText(sel, m_strSize);
      m_nSize = std::atoi(m_strSize.c_str());
      m_sizeBox.SetWindowText(m_strSize.c_str());
    }
    PostMessage(QOM_COMMENT_REFRESH, 1, 0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CCommentTextDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_COMMENT_REFRESH:
      RefreshFont(wParam != 0);
      *pResult = 0;
      return TRUE;
    case QOM_SWATCH_COLOR:
      m_clr = static_cast<COLORREF>(wParam);
      RefreshFont(true);
      if (m_edit.GetSafeHwnd()) m_edit.Invalidate();
      *pResult = 0;
      return TRUE;
    case WM_CTLCOLOREDIT:
      // Only the comment's edit box gets the chosen colour. The returned brush paints its
      // background; being a stock object, it needs no deletion.
      if (reinterpret_cast<HWND>(lParam) == m_edit.GetSafeHwnd()) {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        pDC->SetTextColor(m_clr);
        pDC->SetBkMode(TRANSPARENT);
        *pResult = reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

// Returning without the base call keeps the dialog open when the text is empty. A hint still
// showing is emptied first, so it counts as no text.
void CCommentTextDlg::OnOK() {
  if (m_bHint) m_edit.SetWindowText("");
  ReadControls();
  if (m_strText.empty()) {
    qoShowMessage(GetSafeHwnd(), kEmptyTextMessage, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CDialog::OnOK();
}

void CCommentTextDlg::OnCancel() { CDialog::OnCancel(); }

void CCommentTextDlg::OnDestroy() {
  if (m_swatch.GetSafeHwnd()) m_swatch.DestroyWindow();
  for (auto& button : m_styleButtons)
    if (button.GetSafeHwnd()) button.DestroyWindow();
  for (auto& button : m_alignButtons)
    if (button.GetSafeHwnd()) button.DestroyWindow();
  m_font.DeleteObject();
  CDialog::OnDestroy();
}

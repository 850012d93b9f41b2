/*
 * Runs a bar with two mode buttons, a text field and a clear button, and reports the chosen mode
 * with the text to one callback. Typed text is only marked as changed; a repeating timer turns the
 * mark into a posted message, whose handler reports. Text set from code, an emptied field and a
 * mode click over existing text report without that delay. Notify is the common exit and reads
 * mode and text at that moment, so reports carry the current state.
 */
#include "qo/alert/FilterTextBar.h"

#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CFilterTextBar, CWnd)

namespace {

constexpr int kSlotBack = 20;
constexpr int kSlotFace = 472;
constexpr int kSlotFaceSelected = 473;
constexpr int kSlotText = 474;
constexpr int kSlotTextSelected = 475;
constexpr int kSlotBand = 476;
constexpr int kClearSize = 16;
// Two full-width characters and a space: the width a mode button's caption needs.
constexpr char kSample[] = "國國 ";

}  // namespace

CFilterTextBar::CFilterTextBar() = default;
CFilterTextBar::~CFilterTextBar() = default;

// Before the field has a window this is an empty string, so it can be called at any stage.
std::string CFilterTextBar::GetText() const {
  std::string text;
  if (m_edit.GetSafeHwnd()) m_edit.GetWindowText(text);
  return text;
}

int CFilterTextBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The colours come from the parent's scheme; without one, -1 makes the creation of the bar fail.
  CColorScheme* scheme = GetFrameColorTable(GetParent());
  if (!scheme) return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  const UINT ids[2] = {kModeButton0, kModeButton1};
  const UINT texts[2] = {kModeText0, kModeText1};
  for (int i = 0; i < 2; ++i) {
    CQOTwoStateTextBtn& button = m_btnMode[i];
    if (!button.Create(win::LoadStringText(texts[i]).c_str(), style, CRect(), this, ids[i]))
      return -1;
    button.SetFaceColors(scheme->GetColor(kSlotFace), scheme->GetColor(kSlotFaceSelected));
    button.SetTextColors(scheme->GetColor(kSlotText), scheme->GetColor(kSlotTextSelected));
    button.SetBorderColors(scheme->GetColor(kSlotFace), scheme->GetColor(kSlotFace));
    ::SetWindowPos(button.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // Button 0 starts selected, in step with the m_nMode of 0 set after the loop.
    button.SetSelected(i == 0);
  }
  m_nMode = 0;
  if (!m_btnClear.Create("", style | BS_CHECKBOX, CRect(), this, kClearButton)) return -1;
  m_btnClear.InitBitmap(kClearBitmap, kClearSize, kClearSize, 0);
  m_btnClear.SetCheck(0);
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kEditId)) return -1;
  m_edit.LimitText(kMaxText);
  // A positive height is the cell height. The font is a member because the field uses it without
  // owning it, so it must outlive this call.
  m_editFont.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "");
  m_edit.SetFont(&m_editFont, FALSE);
  // Started last, so the failing returns above leave no timer behind.
  SetTimer(kTypingTimer, kTypingPeriod, nullptr);
  return 0;
}

void CFilterTextBar::OnDestroy() {
  KillTimer(kTypingTimer);
  CWnd::OnDestroy();
}

void CFilterTextBar::SetTooltipHost(CToolTipCtrl* pTip) {
  m_pTooltipHost = pTip;
  if (!pTip) return;
  ToolTipAddWindowTool(pTip, &m_btnMode[0], win::LoadStringText(kModeTip0));
  ToolTipAddWindowTool(pTip, &m_btnMode[1], win::LoadStringText(kModeTip1));
}

// Changes the selection without reporting; callers decide whether a report is due.
void CFilterTextBar::SelectMode(int nMode) {
  m_nMode = nMode;
  for (int i = 0; i < 2; ++i) {
    m_btnMode[i].SetSelected(i == nMode);
    if (m_btnMode[i].GetSafeHwnd()) m_btnMode[i].Invalidate();
  }
}

void CFilterTextBar::SetModeAndText(int nMode, const std::string& text) {
  // Any mode other than 0 or 1 keeps the current one: -1 while mode 1 is active selects 1 again.
  SelectMode(nMode == 0 || nMode == 1 ? nMode : m_nMode);
  if (m_edit.GetSafeHwnd() && GetText() == text) {
    // The field tells no change for the text it holds: report here, and leave no mark that
    // would make the user's next key report at once.
    m_bSetFromCode = FALSE;
    Notify();
  } else {
    // The mark must stand before the text is set, because the field's change notice arrives during
    // that call and OnEditChange then reports at once instead of waiting for the timer.
    m_bSetFromCode = TRUE;
    if (m_edit.GetSafeHwnd()) m_edit.SetWindowText(text.c_str());
  }
  if (GetSafeHwnd()) Invalidate();
}

void CFilterTextBar::SetButtonFont(CFont* pFont, BOOL bRedraw) {
  for (CQOTwoStateTextBtn& button : m_btnMode) button.SetTextFont(pFont, bRedraw);
}

void CFilterTextBar::ApplyButtonColors() {
  const COLORREF border = GetSchemeColor(GetFrameColorTable(GetParent()), kSlotFaceSelected);
  for (CQOTwoStateTextBtn& button : m_btnMode) {
    button.SetBorderColors(border, border);
    if (button.GetSafeHwnd()) button.Invalidate();
  }
}

// Measures with the first button's font, which SetButtonFont keeps the same on both buttons.
// Without a window of its own the bar measures on the screen's DC, and the previous font goes back
// before the DC is released.
int CFilterTextBar::SampleWidth() {
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CFont* font = m_btnMode[0].GetTextFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(kSample).cx;
  if (old) dc.SelectObject(old);
  return width;
}

// With a sample 40 wide this is 2 * 40 + 129 = 209, the narrowest width at which OnSize still lays
// out the controls.
int CFilterTextBar::GetMinWidth() { return 2 * SampleWidth() + 129; }

void CFilterTextBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A size can arrive before OnCreate has made the field, when there is nothing to place yet.
  if (!m_edit.GetSafeHwnd()) return;
  if (cx < GetMinWidth() || cy < 2) {
    for (CWnd* w : {static_cast<CWnd*>(&m_btnMode[0]), static_cast<CWnd*>(&m_btnMode[1]),
                    static_cast<CWnd*>(&m_edit)})
      w->ShowWindow(SW_HIDE);
    Invalidate();
    return;
  }
  // Places everything from the right edge. With cx 300 and a sample of 40, w is 43: the mode
  // buttons span 89 to 132 and 132 to 175, the field 176 to 284 and the clear button 284 to 300.
  const int w = SampleWidth() + 3;
  m_btnClear.MoveWindow(cx - kClearSize, 3, kClearSize, cy - 3);
  m_btnMode[0].MoveWindow(cx - 2 * w - 125, 2, w, cy - 4);
  m_btnMode[1].MoveWindow(cx - w - 125, 2, w, cy - 4);
  m_edit.MoveWindow(cx - 124, 3, 108, cy - 6);
  for (CWnd* wnd : {static_cast<CWnd*>(&m_btnClear), static_cast<CWnd*>(&m_btnMode[0]),
                    static_cast<CWnd*>(&m_btnMode[1]), static_cast<CWnd*>(&m_edit)})
    wnd->ShowWindow(SW_SHOW);
}

void CFilterTextBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* scheme = GetFrameColorTable(GetParent());
  dc.FillSolidRect(&rc, GetSchemeColor(scheme, kSlotBack));
  CRect band = rc;
  // The band leaves two rows of background above and below: a height of 24 gives rows 2 to 22, and
  // a height of 4 or less leaves no band to fill.
  band.DeflateRect(0, 2);
  if (!band.IsRectEmpty()) dc.FillSolidRect(&band, GetSchemeColor(scheme, kSlotBand));
}

void CFilterTextBar::Notify() {
  if (m_pCallback) m_pCallback->OnFilterText(m_nMode, GetText());
}

void CFilterTextBar::OnEditChange() {
  const std::string text = GetText();
  // An empty field reports at once too, and dropping the typed mark keeps the next tick from
  // reporting the same change again.
  if (m_bSetFromCode || text.empty()) {
    m_bSetFromCode = FALSE;
    m_bTyped = FALSE;
    Notify();
  } else {
    // Further keys before the next tick only set the mark again, so a burst within one period
    // gives a single report.
    m_bTyped = TRUE;
  }
  m_btnClear.SetCheck(text.empty() ? 0 : 1);
  Invalidate();
}

void CFilterTextBar::OnClear() {
  // Emptying the field reports at once and unchecks the button through the change.
  if (m_btnClear.GetCheck()) m_edit.SetWindowText("");
  // The check follows the text and not the click, so clicking over an empty field leaves the
  // button unchecked.
  m_btnClear.SetCheck(GetText().empty() ? 0 : 1);
}

void CFilterTextBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTypingTimer) return CWnd::OnTimer(nIDEvent);
  // The timer is not restarted by a key, so the wait is whatever remains of the current period. A
  // key after this tick sets the mark anew and is reported by a later one.
  if (!m_bTyped) return;
  m_bTyped = FALSE;
  PostMessage(QOM_FILTER_TEXT_NOTICE, 0, 0);
}

BOOL CFilterTextBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if ((id == kModeButton0 || id == kModeButton1) && code == BN_CLICKED) {
    SelectMode(id == kModeButton0 ? 0 : 1);
    // With no text the new mode is kept silently and goes out with the next report.
    if (!GetText().empty()) Notify();
    return TRUE;
  }
  if (id == kClearButton && code == BN_CLICKED) {
    OnClear();
    return TRUE;
  }
  if (id == kEditId && code == EN_CHANGE) {
    OnEditChange();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFilterTextBar::PreTranslateMessage(MSG* pMsg) {
  const bool bKey = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP;
  if (bKey && m_edit.GetSafeHwnd() && pMsg->hwnd == m_edit.m_hWnd &&
      ::GetFocus() == m_edit.m_hWnd) {
    // Typing keys already reach the field on their own (the frame leaves a focused edit's keys
    // alone); these would make a dialog close or the focus move.
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB) {
      // Returning TRUE ends the handling of the queued message, so the key is first sent to the
      // field directly; otherwise the field would not see it.
      m_edit.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFilterTextBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Posted by OnTimer. The text is read here, so a change made since the post is already included.
  if (message == QOM_FILTER_TEXT_NOTICE) {
    Notify();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

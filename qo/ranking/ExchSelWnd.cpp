/*
 * Keeps two radio buttons in step with the RankType in the tick settings, which it reaches through
 * its parent window. OnCreate makes both buttons with empty rectangles and OnSize places them by
 * the widths of their texts. A click runs through OnCommand to OnSelect, which sets the checks,
 * stores the type and posts the choice to the parent; SyncChecks goes the other way, from the
 * stored type to the checks. The strip and its buttons take their background from the same scheme
 * slot, so they look like one surface.
 */
#include "qo/ranking/ExchSelWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickModeData.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CExchSelWnd, CWnd)

namespace {

constexpr int kEsSlotBack = 20;
constexpr int kEsSlotText = 21;
constexpr int kEsInset = 6;
constexpr int kEsButtonExtraX = 18;
constexpr int kEsButtonExtraY = 4;
constexpr int kEsTextRise = 14;
constexpr int kEsFallbackLeft = 26;

}  // namespace

CExchSelWnd::CExchSelWnd() = default;
CExchSelWnd::~CExchSelWnd() = default;

// Null unless the parent is a CTickChildWnd that has settings, so callers must test the result.
CTickModeData* CExchSelWnd::ModeData() const {
  auto* owner = dynamic_cast<CTickChildWnd*>(GetParent());
  return owner ? owner->GetModeData() : nullptr;
}

int CExchSelWnd::StoredRankType() const {
  CTickModeData* mode = ModeData();
  return mode ? mode->GetRankType() : 1;
}

CButton* CExchSelWnd::GetButton(int nIndex) const {
  return nIndex == 0 ? m_first.get() : nIndex == 1 ? m_second.get() : nullptr;
}

int CExchSelWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON;
  m_first = std::make_unique<CButton>();
  if (!m_first->Create(win::LoadStringText(kFirstText).c_str(), style, none, this, kFirstButton))
    return -1;
  m_second = std::make_unique<CButton>();
  if (!m_second->Create(win::LoadStringText(kSecondText).c_str(), style, none, this, kSecondButton))
    return -1;
  // Any stored type other than 1 checks the second button here.
  const bool first = StoredRankType() == 1;
  m_first->SetCheck(first ? BST_CHECKED : BST_UNCHECKED);
  m_second->SetCheck(first ? BST_UNCHECKED : BST_CHECKED);
  return 0;
}

void CExchSelWnd::OnDestroy() {
  if (m_first && m_first->GetSafeHwnd()) m_first->DestroyWindow();
  if (m_second && m_second->GetSafeHwnd()) m_second->DestroyWindow();
  m_brush.reset();
  CWnd::OnDestroy();
}

void CExchSelWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !GetParent() || !m_second) return;
  CRect rc;
  GetClientRect(&rc);
  // A strip 24 high gives top 5. With a first text 30 wide, the first button is 30 + 18 = 48 wide
  // and the second starts 6 + 48 + 6 = 60 from the left edge.
  const int top = (rc.Height() - kEsTextRise) / 2;
  if (!m_first) {
    m_second->MoveWindow(rc.left + kEsFallbackLeft, top, rc.Width(), rc.bottom - top, TRUE);
    return;
  }
  CClientDC dc(this);
  const CSize first = dc.GetTextExtent(win::LoadStringText(kFirstText));
  const CSize second = dc.GetTextExtent(win::LoadStringText(kSecondText));
  const int height = first.cy + kEsButtonExtraY;
  const int firstWidth = first.cx + kEsButtonExtraX;
  m_first->MoveWindow(rc.left + kEsInset, top, firstWidth, height, TRUE);
  m_second->MoveWindow(rc.left + kEsInset + firstWidth + kEsInset, top, second.cx + kEsButtonExtraX,
                       height, TRUE);
}

void CExchSelWnd::FillBackground(CDC* pDC) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorTable(this), kEsSlotBack));
}

CDC* CExchSelWnd::GetBufferDC(int cx, int cy, BOOL bFlag) {
  // One buffer serves every strip, so its content holds just for the paint in progress. OnPaint
  // therefore fills it and copies it out before returning.
  static CMemDCBuffer buffer;
  return buffer.GetDC(cx, cy, bFlag);
}

void CExchSelWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC* buffer = GetBufferDC(rc.Width(), rc.Height(), FALSE);
  if (!buffer) {
    FillBackground(&dc);
    return;
  }
  FillBackground(buffer);
  CRect clip;
  dc.GetClipBox(&clip);
  dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top, SRCCOPY);
}

BOOL CExchSelWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    CColorScheme* scheme = GetFrameColorTable(this);
    // The system paints with the returned brush handle after this call ends, so the brush has to
    // live in a member. It is replaced at the next colour request, which also picks up a changed
    // scheme.
    m_brush = std::make_unique<CBrush>(GetSchemeColor(scheme, kEsSlotBack));
    CWnd* ctrl = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // The radio buttons ask as statics, as they do on the system.
    if (!dc || !ctrl || !dynamic_cast<CButton*>(ctrl))
      return CWnd::OnMessage(message, wParam, lParam, pResult);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSchemeColor(scheme, kEsSlotText));
    *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(*m_brush));
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CExchSelWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id == kFirstButton || id == kSecondButton) && HIWORD(wParam) == BN_CLICKED) {
    OnSelect(id);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CExchSelWnd::OnSelect(UINT nID) {
  const bool first = nID == kFirstButton;
  if (m_first) m_first->SetCheck(first ? BST_CHECKED : BST_UNCHECKED);
  if (m_second) m_second->SetCheck(first ? BST_UNCHECKED : BST_CHECKED);
  // The ranking window marks the page changed when it takes the message.
  if (CTickModeData* mode = ModeData()) mode->SetRankType(first ? 1 : 2);
  CWnd* rank = GetParent();
  if (!rank) return;
  // The button ids are consecutive, so the difference is the market index: 1102 - 1101 = 1 for the
  // second button.
  rank->PostMessage(kExchangeSelected, nID - kFirstButton, 0);
  // Focus goes back to the window above the ranking window, so that the radio button does not keep
  // the keyboard.
  if (CWnd* pane = rank->GetParent()) pane->SetFocus();
}

void CExchSelWnd::SyncChecks() {
  if (!m_first || !m_second) return;
  const BOOL firstOn = m_first->GetCheck() == BST_CHECKED;
  const BOOL secondOn = m_second->GetCheck() == BST_CHECKED;
  // A stored type other than 1 or 2 changes neither button.
  const int type = StoredRankType();
  if (type == 1 && (secondOn || !firstOn)) {
    m_first->SetCheck(BST_CHECKED);
    m_second->SetCheck(BST_UNCHECKED);
  } else if (type == 2 && !secondOn) {
    m_first->SetCheck(BST_UNCHECKED);
    m_second->SetCheck(BST_CHECKED);
  }
}

int CExchSelWnd::GetSelection() const {
  if (m_first && m_first->GetCheck() == BST_CHECKED) return 0;
  if (m_second && m_second->GetCheck() == BST_CHECKED) return 1;
  return -1;
}

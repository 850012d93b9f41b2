#include "qo/frame/ToolbarControls.h"

#include <algorithm>
#include <cstring>

#include "qo/base/AppLog.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/MulDiv.h"
#include "qoCommon/QoCommon.h"
#include "win/Controls.h"
#include "win/Wnd.h"

IMPLEMENT_DYNCREATE(CQOControlTipComboBoxList, CXTPControlComboBoxList)
IMPLEMENT_DYNCREATE(CFilteredComboBoxList, CXTPControlComboBoxList)
IMPLEMENT_DYNCREATE(CImagePopupControl, CXTPControlPopup)
IMPLEMENT_DYNCREATE(CMarlettButton, CXTPControlButton)

namespace {
constexpr UINT kToolbarFontFace = 36021;
constexpr int kMinRowLimit = 13;
constexpr int kMaxRowLimit = 16;
// Marlett buttons: right-aligned, no focus, updated by hand, not movable.
constexpr DWORD kMarlettFlags =
    xtpFlagRightAlign | xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable;
}  // namespace

// ---- Filtered combo ----

int CFilteredComboBoxList::RowsFor(int nItems) const {
  return std::max(1, std::min(m_nRowLimit, nItems));
}

int CFilteredComboBoxList::GetVisibleRows() const {
  const CXTPControlComboBox* combo = GetComboBox();
  return RowsFor(combo ? combo->GetCount() : 0);
}

namespace {
// The drop-down's window joins the common library's popup filter.
void FilterDropDown(CXTPControlComboBoxList* pList) {
  if (pList && pList->GetSafeHwnd()) qoSetFilterPopupHwnd({pList->GetSafeHwnd()}, 0);
}
}  // namespace

CXTPControlComboBox* CreateFilteredCombo() {
  auto* combo = new CXTPControlComboBox;
  combo->SetCommandBar(new CFilteredComboBoxList);
  FilterDropDown(combo->GetCommandBar());
  return combo;
}

void SetFilteredComboRowLimit(CXTPControlComboBox* pCombo, int n) {
  if (!pCombo || n < kMinRowLimit || n > kMaxRowLimit) return;
  // The old drop-down (and its window) goes as the new one takes its place.
  auto* list = new CFilteredComboBoxList;
  list->SetRowLimit(n);
  list->SetMaxRows(n);
  pCombo->SetCommandBar(list);
  pCombo->SetDropDownItemCount(n);
  if (list->CreateListWindow(pCombo->GetSite())) FilterDropDown(list);
}

CXTPControlComboBox* CreateTipCombo() {
  auto* combo = new CXTPControlComboBox;
  combo->SetCommandBar(new CQOControlTipComboBoxList);
  return combo;
}

// ---- Tip combo's list ----

CQOControlTipComboBoxList::CQOControlTipComboBoxList() = default;

CQOControlTipComboBoxList::~CQOControlTipComboBoxList() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CQOControlTipComboBoxList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CXTPControlComboBoxList::OnCreate(lpCreateStruct) == -1) return -1;
  // A topmost tip of the list's own, moved over the item it tells of.
  m_pTip = std::make_unique<CToolTipCtrl>();
  if (!m_pTip->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
    m_pTip.reset();
    return 0;
  }
  m_ti = TOOLINFO();
  m_ti.uFlags = TTF_TRACK | TTF_TRANSPARENT;
  m_ti.hwnd = m_hWnd;
  m_ti.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
  m_pTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&m_ti));
  m_pTip->SetMaxTipWidth(32767);
  m_pTip->SetTipBkColor(GetSysColor(COLOR_HIGHLIGHT));
  m_pTip->SetTipTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  RECT margin{0, 0, 0, -3};
  m_pTip->SetMargin(&margin);
  if (CFont* font = GetListFont()) m_pTip->SetFont(font, FALSE);
  m_pTip->ModifyStyle(WS_BORDER, 0);
  return 0;
}

void CQOControlTipComboBoxList::OnDestroy() {
  KillTimer(kLeaveTimer);
  if (m_pTip && m_pTip->GetSafeHwnd()) m_pTip->DestroyWindow();
  m_pTip.reset();
  m_strTip.clear();
  CXTPControlComboBoxList::OnDestroy();
}

void CQOControlTipComboBoxList::HideTip() {
  if (m_pTip && m_pTip->GetSafeHwnd())
    m_pTip->SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_ti));
  m_strTip.clear();
}

void CQOControlTipComboBoxList::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pTip && m_pTip->GetSafeHwnd()) {
    const LRESULT hit = SendMessage(
        LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    const int item = LOWORD(static_cast<DWORD>(hit));
    CRect rcItem;
    CRect client;
    GetClientRect(&client);
    bool show = false;
    std::string text;
    if (client.PtInRect(point) && HIWORD(static_cast<DWORD>(hit)) == 0 &&
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rcItem)) !=
            LB_ERR) {
      const CXTPControlComboBox* combo = GetComboBox();
      text = combo ? combo->GetLBText(item) : std::string();
      CClientDC dc(this);
      CFont* font = GetListFont();
      CFont* old = font ? dc.SelectObject(font) : nullptr;
      const int width = dc.GetTextExtent(text).cx;
      if (old) dc.SelectObject(old);
      show = !text.empty() && NeedsTip(width, rcItem.Width());
    }
    if (show) {
      if (text != m_strTip) {
        m_ti.text = text;
        m_ti.lpszText = nullptr;
        m_pTip->SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&m_ti));
      }
      CPoint at = rcItem.TopLeft();
      ClientToScreen(&at);
      m_pTip->SendMessage(TTM_TRACKPOSITION, 0,
                          MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
      m_pTip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_ti));
      ::SetWindowPos(m_pTip->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      m_strTip = text;
      SetTimer(kLeaveTimer, kLeaveTimerMs, nullptr);
    } else {
      HideTip();
    }
  }
  CXTPControlComboBoxList::OnMouseMove(nFlags, point);
}

void CQOControlTipComboBoxList::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kLeaveTimer) {
    CXTPControlComboBoxList::OnTimer(nIDEvent);
    return;
  }
  POINT pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(CPoint(pt.x, pt.y)) || !IsWindowVisible()) {
    KillTimer(kLeaveTimer);
    HideTip();
  }
}

// ---- Picture popup ----

CImagePopupControl::CImagePopupControl(UINT nBitmapId) : m_nBitmapId(nBitmapId) {
  m_controlType = xtpControlPopup;
  // Pictures are not drawn by the toolkit here: the control keeps the bitmap's id as its icon.
  SetIconId(static_cast<int>(nBitmapId));
}

CSize CImagePopupControl::GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) {
  if (m_szImage.cx > 0 && m_szImage.cy > 0) return CSize(m_szImage.cx + 4, m_szImage.cy + 4);
  return CXTPControlPopup::GetSize(pPaintManager, bHorz);
}

// ---- Marlett button ----

CMarlettButton::CMarlettButton() { SetFlags(kMarlettFlags); }

void CMarlettButton::SetBeginGroup(BOOL) { CXTPControlButton::SetBeginGroup(FALSE); }

CSize CMarlettButton::GetSize(CXTPPaintManager*, BOOL) { return CSize(16, 15); }

void CMarlettButton::Draw(CDC* pDC) {
  if (!pDC) return;
  CXTPPaintManager* pm = GetParent() ? GetParent()->GetPaintManager() : nullptr;
  if (pm) pm->DrawControl(pDC, this);
  // The glyph, centred: Marlett at 8 points where the font exists, its letter otherwise.
  LOGFONT lf{};
  lf.lfHeight = -::MulDiv(80, 96, pDC->GetDeviceCaps(LOGPIXELSX)) / 10;
  std::strncpy(lf.lfFaceName, "Marlett", sizeof(lf.lfFaceName) - 1);
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = GetRect();
  pDC->DrawText(GetParameter().c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

// ---- Utilities ----

int CreateToolbarFont(CFont* pFont) {
  if (!pFont) return 0;
  pFont->DeleteObject();
  LOGFONT lf{};
  const std::string face = win::LoadStringText(kToolbarFontFace);
  std::strncpy(lf.lfFaceName, face.c_str(), sizeof(lf.lfFaceName) - 1);
  CDC screen;
  const int dpi = screen.CreateCompatibleDC(nullptr) ? screen.GetDeviceCaps(LOGPIXELSY) : 96;
  lf.lfHeight = -::MulDiv(9, dpi > 0 ? dpi : 96, 72);
  pFont->CreateFontIndirect(&lf);
  return 1;
}

CDropDownFit ComputeDropDownWidth(int nWidest, int nControlWidth, int nCurrentDropDown,
                                  BOOL bScrollBar, int nThumbWidth) {
  CDropDownFit fit{nCurrentDropDown, nControlWidth};
  if (nWidest > 0 && nWidest > nControlWidth) {
    fit.nDropDownWidth = bScrollBar ? nWidest + nThumbWidth : nWidest + 2;
    if (bScrollBar) fit.nControlWidth = fit.nDropDownWidth;
  } else if (nCurrentDropDown != nControlWidth) {
    fit.nDropDownWidth = nControlWidth;
  }
  return fit;
}

void FitDropDownWidth(CXTPControlComboBox* pCombo, CDC* pDC, BOOL bScrollBar, int nMinWidth) {
  if (!pCombo) return;
  CXTPCommandBar* bar = pCombo->GetParent();
  CXTPPaintManager* pm = bar ? bar->GetPaintManager() : nullptr;
  auto width = [&](const std::string& text) {
    if (pDC)
      return static_cast<int>(pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx);
    return pm ? pm->GetTextWidth(text) : static_cast<int>(text.size()) * 8;
  };
  int widest = nMinWidth;
  for (int i = 0; i < pCombo->GetCount(); ++i)
    widest = std::max(widest, width(pCombo->GetLBText(i)));
  // A caption shown beside the box counts too.
  XTPButtonStyle style = pCombo->GetStyle();
  if (style == xtpButtonCaption)
    widest += width(pCombo->GetCaption()) + 2;
  else
    widest += 2;
  const int controlWidth = pCombo->GetWidth() > 0 ? pCombo->GetWidth() : pCombo->GetRect().Width();
  const CDropDownFit fit = ComputeDropDownWidth(widest, controlWidth, pCombo->GetDropDownWidth(),
                                                bScrollBar, ::GetSystemMetrics(SM_CXHTHUMB));
  pCombo->SetDropDownWidth(fit.nDropDownWidth);
  if (fit.nControlWidth != controlWidth) pCombo->SetWidth(fit.nControlWidth);
}

int IsDropDownOpen(CXTPControlComboBox* pCombo) {
  return pCombo && pCombo->GetCommandBar() && pCombo->GetDroppedState() ? 1 : 0;
}

BOOL ReloadMenuBar(CXTPCommandBar* pBar, LPCSTR) {
  if (!pBar || pBar->GetMenuID() == 0) return FALSE;
  CMenu menu;
  if (!menu.LoadMenu(pBar->GetMenuID())) return FALSE;
  return pBar->LoadMenu(&menu, TRUE);
}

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

CXTPControlComboBox* CreateFilteredCombo() {
  // The common library's popup filter watches real drop-down windows; the toolkit's drop-downs
  // are popup menus here, so there is no window to hand it.
  auto* combo = new CXTPControlComboBox;
  combo->SetCommandBar(new CFilteredComboBoxList);
  return combo;
}

void SetFilteredComboRowLimit(CXTPControlComboBox* pCombo, int n) {
  if (!pCombo || n < kMinRowLimit || n > kMaxRowLimit) return;
  auto* list = new CFilteredComboBoxList;
  list->SetRowLimit(n);
  list->SetMaxRows(n);
  pCombo->SetCommandBar(list);
  pCombo->SetDropDownItemCount(n);
}

CXTPControlComboBox* CreateTipCombo() {
  auto* combo = new CXTPControlComboBox;
  combo->SetCommandBar(new CQOControlTipComboBoxList);
  return combo;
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

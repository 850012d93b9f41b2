// The button cells of the trade records.

#include "qo/report/QotRecItemButton.h"

#include <algorithm>
#include <functional>

#include "qo/base/AppWnd.h"
#include "qo/report/ReportMessages.h"
#include "qoTrade/QotButtonTheme.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"
#include "qo/report/QotCellClip.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CQuickRecItemButton, CQotBaseRecItem)

namespace {

// The paint manager colour the state buttons grey out for their paint.
constexpr COLORREF kStateButtonGrey = RGB(128, 128, 128);

// Keeps the DC's state while a cell draws, clipped to the cell from one pixel above its top.

BOOL GridHasFocus(CXTPReportControl* pControl) {
  CWnd* pFocus = CWnd::GetFocus();
  return pFocus && pControl->m_hWnd &&
         (pFocus->m_hWnd == pControl->m_hWnd || pControl->IsChild(pFocus));
}

// The empty cell of a focused, selected row looks like any other cell of it.
void DrawPlainWhenSelected(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pArgs) {
  if (GridHasFocus(pArgs->pControl) && pArgs->pRow && pArgs->pRow->IsSelected())
    pItem->CXTPReportRecordItem::Draw(pArgs);
}

// The own 12-pixel font of the text buttons, made once; null when it cannot be made.
CFont* TextButtonFont() {
  static CFont font;
  static bool tried = false;
  if (!tried) {
    tried = true;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "新細明體");
  }
  return font.GetSafeHandle() ? &font : nullptr;
}

// The first character of a UTF-8 text.
std::string FirstChar(const std::string& text) {
  if (text.empty()) return text;
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

// The name of an action in place of its image (the toolkit draws none): centred, its first
// character alone when the whole name does not fit.
int DrawActionName(CXTPReportPaintManager* pPaintManager, CDC* pDC, CRect rc,
                   const std::string& name, bool bEnabled = true) {
  if (name.empty() || rc.IsRectEmpty()) return 0;
  CFont* pOld = pDC->SelectObject(pPaintManager ? pPaintManager->GetTextFont() : nullptr);
  std::string text = name;
  if (pDC->GetTextExtent(text).cx > rc.Width()) text = FirstChar(name);
  const int cx = pDC->GetTextExtent(text).cx;
  pDC->SetTextColor(GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(nOldMode);
  if (pOld) pDC->SelectObject(pOld);
  return cx + 1;
}

std::string ActionName(const QuickButtonAction* pAction) {
  return pAction ? CStrUtil::LoadResourceString(static_cast<UINT>(pAction->nActionID))
                 : std::string();
}

// What a button shows in place of its image: a caption of its own, else its command's name.
std::string ShownName(const QuickButtonAction* pAction) {
  if (pAction && !pAction->strCaption.empty()) return pAction->strCaption;
  return ActionName(pAction);
}

void Redraw(CXTPReportControl* pControl) {
  if (pControl && pControl->m_hWnd) pControl->RedrawControl();
}

// Sends 1376 with the click point.
LRESULT ReportClickPoint(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_CLICKARGS* pArgs) {
  return pArgs->pControl ? pArgs->pControl->SendMessageToParent(pArgs->pRow, pItem, pArgs->pColumn,
                                                                QOTN_ROW_ACTION, &pArgs->ptClient)
                         : 0;
}

// Sends 1379 so the owner can set the cell up before it draws.
void AskOwnerBeforeDraw(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pArgs) {
  CPoint pt(0, 0);
  pArgs->pControl->SendMessageToParent(pArgs->pRow, pItem, pArgs->pColumn, QOTN_CELL_DRAW, &pt);
}

// The actions pressed by a point (only the hit one, or all of them set to hit or not).
bool PressAt(CQuickButtonArray* pActions, CPoint point, bool bOthersToo, bool bEnabledOnly) {
  bool changed = false;
  for (int i = 0; pActions && i < pActions->GetSize(); ++i) {
    QuickButtonAction* a = pActions->GetAt(i);
    const bool hit = a->rc.PtInRect(point) && (!bEnabledOnly || a->bEnabled);
    if (!hit && !bOthersToo) continue;
    if (a->bPressed != (hit ? 1 : 0)) changed = true;
    a->bPressed = hit ? 1 : 0;
  }
  return changed;
}

bool ReleaseAll(CQuickButtonArray* pActions) {
  bool changed = false;
  for (int i = 0; pActions && i < pActions->GetSize(); ++i) {
    changed = changed || pActions->GetAt(i)->bPressed;
    pActions->GetAt(i)->bPressed = 0;
  }
  return changed;
}

// A mouse move over the action buttons: a press marks them (see PressAt) and redraws when that
// changed them; a release lets them all go.
void MoveOverActions(CQuickButtonArray* pActions, UINT nFlags, CPoint point,
                     CXTPReportControl* pControl, bool bOthersToo, bool bEnabledOnly) {
  if (nFlags == QOT_MOUSE_BUTTON_DOWN) {
    if (PressAt(pActions, point, bOthersToo, bEnabledOnly)) Redraw(pControl);
  } else if (nFlags == QOT_MOUSE_BUTTON_UP) {
    ReleaseAll(pActions);
  }
}

// The pressed actions (the enabled ones only, when asked) go to the owner one by one, each
// released, until the owner takes one. The click must have its control.
void ReportPressedActions(CXTPReportRecordItem* pItem, CQuickButtonArray* pActions,
                          XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, bool bEnabledOnly) {
  for (int i = 0; pActions && i < pActions->GetSize(); ++i) {
    QuickButtonAction* a = pActions->GetAt(i);
    if (!a->bPressed || (bEnabledOnly && !a->bEnabled)) continue;
    a->bPressed = 0;
    CPoint pt(a->nActionID, 0);
    if (pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, pItem, pClickArgs->pColumn,
                                                  QOTN_ROW_ACTION, &pt))
      break;
  }
}

// The cells that keep the point pressed: a press stores it and redraws, a release forgets it.
void MovePressPoint(CPoint* pPressed, UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  if (nFlags == QOT_MOUSE_BUTTON_DOWN) {
    *pPressed = point;
    Redraw(pControl);
  } else if (nFlags == QOT_MOUSE_BUTTON_UP) {
    *pPressed = CPoint(-1, -1);
  }
}

// Their click forgets the pressed point and reports the clicked one.
void ClickAtPressPoint(CPoint* pPressed, CXTPReportRecordItem* pItem,
                       XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  *pPressed = CPoint(-1, -1);
  ReportClickPoint(pItem, pClickArgs);
}

// Where buttons of one width stand side by side in a band of the cell, from x.
void LayOutInRow(CQuickButtonArray* pActions, const CRect& rcBand, int x, int nWidth) {
  for (int i = 0; pActions && i < pActions->GetSize(); ++i, x += nWidth)
    pActions->GetAt(i)->rc.SetRect(x, rcBand.top, x + nWidth, rcBand.bottom);
}

// No button has a place: the cell has not been drawn since it was made.
bool Unplaced(const CQuickButtonArray* pActions) {
  for (int i = 0; pActions && i < pActions->GetSize(); ++i)
    if (!pActions->GetAt(i)->rc.IsRectEmpty()) return false;
  return true;
}

// The owner's grid finds a click's button by the buttons' places, and the cells that keep a
// press find it there too; a cell made anew (rows of an answer that came while the button was
// down) may not have been drawn yet. Its buttons are laid out from the clicked cell, as its paint
// would, and, never drawn, it cannot have been pressed: the click's point stands for the press.
template <class LayOut>
void PlaceForClick(CQuickButtonArray* pActions, XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs,
                   bool bEnabledOnly, LayOut layOut) {
  const bool bFresh = Unplaced(pActions);
  layOut(pClickArgs->rcItem);
  if (bFresh) PressAt(pActions, pClickArgs->ptClient, false, bEnabledOnly);
}

}  // namespace

// ---- The action list ----

QuickButtonAction* CQuickButtonArray::Add(int nActionID, int nImageID, int bFramed) {
  auto p = std::make_unique<QuickButtonAction>();
  p->nActionID = nActionID;
  p->nImageID = nImageID;
  p->bFramed = bFramed;
  m_actions.push_back(std::move(p));
  return m_actions.back().get();
}

QuickButtonAction* CQuickButtonArray::AddText(int nActionID, const std::string& strCaption,
                                              int bFramed) {
  QuickButtonAction* p = Add(nActionID, -1, bFramed);
  p->strCaption = strCaption;
  return p;
}

QuickButtonAction* CQuickButtonArray::GetAt(int n) const {
  return n >= 0 && n < GetSize() ? m_actions[static_cast<size_t>(n)].get() : nullptr;
}

CRect DrawQuickButtonFrame(CDC* pDC, const CRect& rc, BOOL bPressed) {
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  CRect inner(rc);
  if (bPressed) {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_WINDOW));
    inner.DeflateRect(1, 1);
  } else {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DDKSHADOW));
    inner.DeflateRect(1, 1);
    pDC->Draw3dRect(&inner, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNSHADOW));
    inner.DeflateRect(1, 1);
  }
  return inner;
}

// ---- Image buttons ----

CQuickRecItemButton::CQuickRecItemButton(CQuickButtonArray* pActions, int nButtonWidth)
    : m_pActions(pActions), m_nButtonWidth(nButtonWidth) {}

CQuickRecItemButton::~CQuickRecItemButton() = default;

BOOL CQuickRecItemButton::BeginCell(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  return pDrawArgs && pDrawArgs->pDC && pDrawArgs->pControl;
}

void CQuickRecItemButton::FillMetricsBack(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs->pRow) return;
  XTP_REPORTRECORDITEM_METRICS metrics;
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
    pDrawArgs->pDC->FillSolidRect(&pDrawArgs->rcItem, metrics.clrBackground);
}

int CQuickRecItemButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!BeginCell(pDrawArgs)) return 0;
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcCell = pDrawArgs->rcItem;
  CQotCellClip clip(pDC, rcCell);
  FillMetricsBack(pDrawArgs);
  if (m_pActions && m_pActions->GetSize() > 0) {
    LayOutInRow(m_pActions.get(), rcCell, rcCell.left, m_nButtonWidth);
    for (int i = 0; i < m_pActions->GetSize(); ++i) {
      QuickButtonAction* a = m_pActions->GetAt(i);
      pDC->FillSolidRect(&a->rc, GetSysColor(COLOR_BTNFACE));
      CRect inner = a->rc;
      if (a->bFramed) inner = DrawQuickButtonFrame(pDC, a->rc, a->bPressed);
      if (a->nImageID != -1)
        DrawButtonImage(pDrawArgs->pControl->GetPaintManager(), pDC, pDrawArgs->pControl, inner,
                        a->nImageID, ShownName(a));
    }
  } else {
    DrawPlainWhenSelected(this, pDrawArgs);
  }
  return 0;
}

int CQuickRecItemButton::DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                                         CXTPReportControl*, CRect rc, int,
                                         const std::string& strCaption) {
  return DrawActionName(pPaintManager, pDC, rc, strCaption);
}

void CQuickRecItemButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  MoveOverActions(m_pActions.get(), nFlags, point, pControl, true, false);
}

void CQuickRecItemButton::ReportPressed(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs,
                                        BOOL bEnabledOnly) {
  ReportPressedActions(this, m_pActions.get(), pClickArgs, bEnabledOnly);
}

void CQuickRecItemButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs->pControl) return;
  PlaceForClick(m_pActions.get(), pClickArgs, false, [this](const CRect& rcCell) {
    LayOutInRow(m_pActions.get(), rcCell, rcCell.left, m_nButtonWidth);
  });
  ReportPressed(pClickArgs, FALSE);
}

std::string CQuickRecItemButton::GetButtonTooltip(CPoint point, CRect& rc) const {
  const int n = m_pActions ? m_pActions->GetSize() : 0;
  if (n == 0 || rc.Width() <= 0) return {};
  for (int i = 0; i < n; ++i) {
    const CRect part(rc.left + rc.Width() * i / n, rc.top, rc.left + rc.Width() * (i + 1) / n,
                     rc.bottom);
    if (!part.PtInRect(point)) continue;
    rc = part;
    return ActionName(m_pActions->GetAt(i));
  }
  return {};
}

// ---- Text buttons ----

namespace {

// The band the text buttons take: one CJK line plus 4, centred, unless the cell is that tall.
CRect TextBand(CDC* pDC, const CRect& rcCell) {
  const int h = std::max(1, static_cast<int>(pDC->GetTextExtent("國").cy));
  if (rcCell.Height() / h == 1) return rcCell;
  const int band = h + 4;
  const int top = rcCell.top + (rcCell.Height() - band) / 2;
  return CRect(rcCell.left, top, rcCell.right, top + band);
}

// The band of a cell being clicked, measured as its paint measures it.
CRect TextBandOfClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  CClientDC dc(pClickArgs->pControl);
  CXTPReportPaintManager* pPaintManager = pClickArgs->pControl->GetPaintManager();
  CFont* pOld = pPaintManager ? dc.SelectObject(pPaintManager->GetTextFont()) : nullptr;
  const CRect band = TextBand(&dc, pClickArgs->rcItem);
  if (pOld) dc.SelectObject(pOld);
  return band;
}

// The second text buttons: one alone stands in the middle of the band, more from its left.
void LayOutTextButtons2(CQuickButtonArray* pActions, const CRect& band, int nWidth) {
  const int n = pActions ? pActions->GetSize() : 0;
  LayOutInRow(pActions, band, n == 1 ? band.left + (band.Width() - nWidth) / 2 : band.left,
              nWidth);
}

int DrawCaptionCentred(CDC* pDC, CRect rc, const std::string& text) {
  if (text.empty()) return 0;
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return pDC->GetTextExtent(text).cx;
}

}  // namespace

CQuickRecItemTextButton::CQuickRecItemTextButton(CQuickButtonArray* pActions, int nButtonWidth)
    : m_pActions(pActions), m_nButtonWidth(nButtonWidth) {}
CQuickRecItemTextButton::~CQuickRecItemTextButton() = default;

int CQuickRecItemTextButton::DrawButtonImage(CXTPReportPaintManager*, CDC* pDC, CXTPReportControl*,
                                             CRect rc, int, const std::string& strCaption) {
  return DrawCaptionCentred(pDC, rc, strCaption);
}

int CQuickRecItemTextButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CQotCellClip clip(pDC, pDrawArgs->rcItem);
  const CRect band = TextBand(pDC, pDrawArgs->rcItem);
  pDC->FillSolidRect(&band, GetSysColor(COLOR_BTNFACE));
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  CFont* pOld = TextButtonFont() ? pDC->SelectObject(TextButtonFont()) : nullptr;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  LayOutInRow(m_pActions.get(), band, band.left, m_nButtonWidth);
  for (int i = 0; m_pActions && i < m_pActions->GetSize(); ++i) {
    QuickButtonAction* a = m_pActions->GetAt(i);
    CRect inner = a->rc;
    if (a->bFramed) inner = DrawQuickButtonFrame(pDC, a->rc, a->bPressed);
    inner.DeflateRect(0, 2);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    DrawButtonImage(pDrawArgs->pControl->GetPaintManager(), pDC, pDrawArgs->pControl, inner, -1,
                    a->strCaption);
  }
  pDC->SetBkMode(nOldMode);
  if (pOld) pDC->SelectObject(pOld);
  return 0;
}

void CQuickRecItemTextButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  MoveOverActions(m_pActions.get(), nFlags, point, pControl, false, false);
}

void CQuickRecItemTextButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs->pControl) return;
  PlaceForClick(m_pActions.get(), pClickArgs, false, [&](const CRect&) {
    const CRect band = TextBandOfClick(pClickArgs);
    LayOutInRow(m_pActions.get(), band, band.left, m_nButtonWidth);
  });
  ReportPressedActions(this, m_pActions.get(), pClickArgs, false);
}

CQuickRecItemTextButton2::CQuickRecItemTextButton2(CQuickButtonArray* pActions, int nButtonWidth,
                                                   int nFlag)
    : m_pActions(pActions), m_nButtonWidth(nButtonWidth), m_nFlag(nFlag) {}
CQuickRecItemTextButton2::~CQuickRecItemTextButton2() = default;

int CQuickRecItemTextButton2::DrawButtonImage(CXTPReportPaintManager*, CDC* pDC, CXTPReportControl*,
                                              CRect rc, int, const std::string& strCaption) {
  return DrawCaptionCentred(pDC, rc, strCaption);
}

int CQuickRecItemTextButton2::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  AskOwnerBeforeDraw(this, pDrawArgs);
  CDC* pDC = pDrawArgs->pDC;
  CQotCellClip clip(pDC, pDrawArgs->rcItem);
  const CRect band = TextBand(pDC, pDrawArgs->rcItem);
  pDC->FillSolidRect(&band, GetSysColor(COLOR_BTNFACE));
  CFont* pOld = TextButtonFont() ? pDC->SelectObject(TextButtonFont()) : nullptr;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const int n = m_pActions ? m_pActions->GetSize() : 0;
  LayOutTextButtons2(m_pActions.get(), band, m_nButtonWidth);
  for (int i = 0; i < n; ++i) {
    QuickButtonAction* a = m_pActions->GetAt(i);
    if (!a->bFramed) continue;
    const BOOL bPressed = a->rc.PtInRect(m_ptPressed);
    CRect inner = DrawQuickButtonFrame(pDC, a->rc, bPressed);
    inner.DeflateRect(0, 2);
    if (bPressed) inner.OffsetRect(-1, 1);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    DrawButtonImage(pDrawArgs->pControl->GetPaintManager(), pDC, pDrawArgs->pControl, inner, -1,
                    a->strCaption);
  }
  pDC->SetBkMode(nOldMode);
  if (pOld) pDC->SelectObject(pOld);
  return 0;
}

void CQuickRecItemTextButton2::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  MovePressPoint(&m_ptPressed, nFlags, point, pControl);
}

void CQuickRecItemTextButton2::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  // The owner finds the button under the point by its place (see PlaceForClick).
  if (pClickArgs->pControl)
    LayOutTextButtons2(m_pActions.get(), TextBandOfClick(pClickArgs), m_nButtonWidth);
  ClickAtPressPoint(&m_ptPressed, this, pClickArgs);
}

// ---- State buttons ----

namespace {

// Buttons switched off take no place; one alone fills the cell; the others stand side by side
// from the left, a button without an image leaving its place to the next one.
void LayOutStateButtons(CQuickButtonArray* pActions, const CRect& rcCell, int nWidth) {
  const int n = pActions ? pActions->GetSize() : 0;
  int x = rcCell.left;
  for (int i = 0; i < n; ++i) {
    QuickButtonAction* a = pActions->GetAt(i);
    if (!a->bEnabled) {
      a->rc.SetRectEmpty();
      continue;
    }
    if (n == 1)
      a->rc = rcCell;
    else
      a->rc.SetRect(x, rcCell.top, x + nWidth, rcCell.bottom);
    if (a->nImageID != -1) x += nWidth;
  }
}

}  // namespace

CQuickRecItemStateButton::CQuickRecItemStateButton(CQuickButtonArray* pActions)
    : m_pActions(pActions) {}
CQuickRecItemStateButton::~CQuickRecItemStateButton() = default;

int CQuickRecItemStateButton::DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                                              CXTPReportControl*, CRect rc, int,
                                              const std::string& strCaption) {
  return DrawActionName(pPaintManager, pDC, rc, strCaption);
}

int CQuickRecItemStateButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcCell = pDrawArgs->rcItem;
  CQotCellClip clip(pDC, rcCell);
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  pPaintManager->m_clrGridLine.SetCustomValue(kStateButtonGrey);
  pDC->FillSolidRect(&rcCell, GetSysColor(COLOR_BTNFACE));
  const int n = m_pActions ? m_pActions->GetSize() : 0;
  LayOutStateButtons(m_pActions.get(), rcCell, m_nButtonWidth);
  for (int i = 0; i < n; ++i) {
    QuickButtonAction* a = m_pActions->GetAt(i);
    if (!a->bEnabled) continue;
    CRect inner = a->rc;
    if (a->bFramed) inner = DrawQuickButtonFrame(pDC, a->rc, a->bPressed);
    if (a->nImageID == -1) continue;
    CRect rcImage = inner;
    if (n == 1) {
      const int left = rcCell.left + (rcCell.Width() - m_nButtonWidth) / 2;
      rcImage.SetRect(left, inner.top, left + m_nButtonWidth, inner.bottom);
    }
    DrawButtonImage(pPaintManager, pDC, pDrawArgs->pControl, rcImage, a->nImageID, ShownName(a));
  }
  return 0;
}

void CQuickRecItemStateButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  MoveOverActions(m_pActions.get(), nFlags, point, pControl, false, true);
}

void CQuickRecItemStateButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs->pControl) return;
  PlaceForClick(m_pActions.get(), pClickArgs, true, [this](const CRect& rcCell) {
    LayOutStateButtons(m_pActions.get(), rcCell, m_nButtonWidth);
  });
  ReportPressedActions(this, m_pActions.get(), pClickArgs, true);
}

// ---- Push button ----

namespace {

// The push button fills its cell but for the row's grid lines.
CRect PushButtonPlace(const CRect& rcCell) {
  return CRect(rcCell.left, rcCell.top, rcCell.right - 1, rcCell.bottom - 1);
}

}  // namespace

CQuickRecItemPushButton::CQuickRecItemPushButton(const std::string& strCaption, int nCommandID)
    : CQuickRecItemButton(nullptr), m_strCaption(strCaption), m_nCommandID(nCommandID) {}

int CQuickRecItemPushButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CQotCellClip clip(pDC, pDrawArgs->rcItem);
  m_rcButton = PushButtonPlace(pDrawArgs->rcItem);
  CQotButtonTheme::DrawQotButton(pDC, m_rcButton, 1, m_bPressed, 1, 0);
  CFont* pOld = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetTextFont());
  pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = m_rcButton;
  if (m_bPressed) rc.OffsetRect(1, 1);
  pDC->DrawText(m_strCaption, &rc,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOld);
  return 0;
}

void CQuickRecItemPushButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  if (nFlags == QOT_MOUSE_BUTTON_DOWN && m_rcButton.PtInRect(point)) {
    m_bPressed = TRUE;
    Redraw(pControl);
  } else if (nFlags == QOT_MOUSE_BUTTON_UP) {
    m_bPressed = FALSE;
  }
}

void CQuickRecItemPushButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!pClickArgs->pControl) return;
  // Never drawn since it was made (see PlaceForClick): the click's point stands for the press.
  const bool bFresh = m_rcButton.IsRectEmpty();
  m_rcButton = PushButtonPlace(pClickArgs->rcItem);
  if (bFresh) m_bPressed = m_rcButton.PtInRect(pClickArgs->ptClient);
  if (!m_bPressed) return;
  m_bPressed = FALSE;
  CPoint pt(m_nCommandID, 0);
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                            QOTN_ROW_ACTION, &pt);
}

// ---- Icon buttons ----

namespace {

// Where the icon cells' buttons stand in their cell: side by side from its left, of one width.
void LayOutIconButtons(CQuickButtonArray* pActions, const CRect& rcCell, int nWidth) {
  LayOutInRow(pActions, rcCell, rcCell.left, nWidth);
}

// The icon cells' buttons: framed ones pressed by the stored point; unframed ones filled with
// the row's colour (when asked) or the button face.
void DrawIconButtons(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     CQuickButtonArray* pActions, int nWidth, CPoint ptPressed, BOOL bRowColor,
                     const std::function<void(CRect, const QuickButtonAction*)>& image) {
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcCell = pDrawArgs->rcItem;
  const int n = pActions ? pActions->GetSize() : 0;
  if (n == 0) {
    DrawPlainWhenSelected(pItem, pDrawArgs);
    return;
  }
  LayOutIconButtons(pActions, rcCell, nWidth);
  for (int i = 0; i < n; ++i) {
    QuickButtonAction* a = pActions->GetAt(i);
    if (a->bFramed) {
      const CRect inner = DrawQuickButtonFrame(pDC, a->rc, a->rc.PtInRect(ptPressed));
      if (a->nImageID != -1 || !a->strCaption.empty()) image(inner, a);
      continue;
    }
    XTP_REPORTRECORDITEM_METRICS metrics;
    if (bRowColor && GetFrameColorTable(pDrawArgs->pControl) && pDrawArgs->pRow)
      pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
    pDC->FillSolidRect(&a->rc, metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT
                                   ? metrics.clrBackground
                                   : GetSysColor(COLOR_BTNFACE));
  }
}

}  // namespace

CQuickRecItemIconButton::CQuickRecItemIconButton(CQuickButtonArray* pActions, int nButtonWidth,
                                                 BOOL bRowColor)
    : m_pActions(pActions), m_nButtonWidth(nButtonWidth), m_bRowColor(bRowColor) {}
CQuickRecItemIconButton::~CQuickRecItemIconButton() = default;

int CQuickRecItemIconButton::DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                                             CXTPReportControl*, CRect rc, int,
                                             const std::string& strCaption) {
  return DrawActionName(pPaintManager, pDC, rc, strCaption);
}

int CQuickRecItemIconButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  AskOwnerBeforeDraw(this, pDrawArgs);
  CQotCellClip clip(pDrawArgs->pDC, pDrawArgs->rcItem);
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  DrawIconButtons(this, pDrawArgs, m_pActions.get(), m_nButtonWidth, m_ptPressed, m_bRowColor,
                  [&](CRect rc, const QuickButtonAction* a) {
                    // A button the row does not allow reads grey, so it does not look pressable.
                    if (!a->bEnabled)
                      DrawActionName(pPaintManager, pDrawArgs->pDC, rc, ShownName(a), false);
                    else
                      DrawButtonImage(pPaintManager, pDrawArgs->pDC, pDrawArgs->pControl, rc,
                                      a->nImageID, ShownName(a));
                  });
  return 0;
}

void CQuickRecItemIconButton::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  MovePressPoint(&m_ptPressed, nFlags, point, pControl);
}

void CQuickRecItemIconButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  // The owner finds the button under the point by its place: a cell made anew (rows of an
  // answer that came while the button was down) may not have been drawn yet.
  LayOutIconButtons(m_pActions.get(), pClickArgs->rcItem, m_nButtonWidth);
  ClickAtPressPoint(&m_ptPressed, this, pClickArgs);
}

CQuickRecItemIconButton2::CQuickRecItemIconButton2(CQuickButtonArray* pActions, int nValue1,
                                                   int nImageList, int nValue3, int nButtonWidth)
    : m_pActions(pActions),
      m_nValue1(nValue1),
      m_nImageList(nImageList),
      m_nValue3(nValue3),
      m_nButtonWidth(nButtonWidth) {}
CQuickRecItemIconButton2::~CQuickRecItemIconButton2() = default;

int CQuickRecItemIconButton2::DrawButtonImage(CXTPReportPaintManager* pPaintManager, CDC* pDC,
                                              CXTPReportControl*, CRect rc, int,
                                              const std::string& strCaption) {
  return DrawActionName(pPaintManager, pDC, rc, strCaption);
}

int CQuickRecItemIconButton2::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  AskOwnerBeforeDraw(this, pDrawArgs);
  CQotCellClip clip(pDrawArgs->pDC, pDrawArgs->rcItem);
  pDrawArgs->pDC->FillSolidRect(&pDrawArgs->rcItem, GetSysColor(COLOR_BTNFACE));
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  DrawIconButtons(this, pDrawArgs, m_pActions.get(), m_nButtonWidth, m_ptPressed, FALSE,
                  [&](CRect rc, const QuickButtonAction* a) {
                    DrawButtonImage(pPaintManager, pDrawArgs->pDC, pDrawArgs->pControl, rc,
                                    a->nImageID, ShownName(a));
                  });
  return 0;
}

void CQuickRecItemIconButton2::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  MovePressPoint(&m_ptPressed, nFlags, point, pControl);
}

void CQuickRecItemIconButton2::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  LayOutIconButtons(m_pActions.get(), pClickArgs->rcItem, m_nButtonWidth);
  ClickAtPressPoint(&m_ptPressed, this, pClickArgs);
}

// ---- The owner's check box ----

CQuickRecItemCheck::CQuickRecItemCheck(int nChecked, const std::string& strText)
    : CQotBaseRecItemText(strText) {
  HasCheckbox(TRUE);
  SetChecked(nChecked != 0);
}

void CQuickRecItemCheck::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  ReportClickPoint(this, pClickArgs);
}

void CQuickRecItemCheck::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) {
  AskOwnerBeforeDraw(this, pDrawArgs);
  const BOOL bEditable = IsEditable();
  const int nGlyph = IsChecked()
                         ? (bEditable ? xtpReportGlyphChecked : xtpReportGlyphCheckedDisabled)
                         : (bEditable ? xtpReportGlyphUnchecked : xtpReportGlyphUncheckedDisabled);
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  const CSize sz = pPaintManager->GetGlyphSize();
  const BOOL bText = !GetCaption(pDrawArgs->pColumn).empty();
  const int x = bText ? rcItem.left + 2 : rcItem.CenterPoint().x - sz.cx / 2 - 1;
  const int y = rcItem.top + (rcItem.Height() - sz.cy) / 2;
  m_rcGlyph.SetRect(x, y, x + sz.cx, y + sz.cy);
  pPaintManager->DrawGlyph(pDrawArgs->pDC, m_rcGlyph, nGlyph);
  if (bText) rcItem.left = m_rcGlyph.right + 2;
}

CQuickRecItemButton* MakeOneButtonCell(int nActionID, int nImageID, bool bShown,
                                       UINT nCaption) {
  auto actions = std::make_unique<CQuickButtonArray>();
  if (bShown) {
    QuickButtonAction* action = actions->Add(nActionID, nImageID);
    if (nCaption) action->strCaption = CStrUtil::LoadResourceString(nCaption);
  }
  return new CQuickRecItemButton(actions.release());
}

/*
 * Draws the cells and the header of a quick-trade panel's grids and gives its buttons their fonts.
 * Both cell types paint into the grid's device context, put back the state they changed and return
 * a text width. For the quote cell, DirectionOf sorts a change into rising, falling or flat, and
 * LookOf turns direction and mode into colours and shapes before any painting starts. The header
 * and large quotes set the text font on the grid's paint manager, so their choice lasts beyond one
 * draw. The buttons keep their own copy of a font and restyle it when it is set.
 */
#include "qo/quicktrade/QTProductPanelCells.h"

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/quicktrade/ProductListLook.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"

// Of these five classes CCustomPaintMgr alone is declared with DYNCREATE, so it can also be
// created through its runtime class.
IMPLEMENT_DYNAMIC(CCustomRecordItem, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CCustomDataItem, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CCustomHeader, CXTPReportHeader)
IMPLEMENT_DYNCREATE(CCustomPaintMgr, CXTPReportPaintManager)
IMPLEMENT_DYNAMIC(CCustomButton, CCustomButton3)

namespace {

using namespace productlist;

constexpr LONG kThinWeight = 100;
constexpr LONG kLargeQuoteHeight = 30;
// Half the triangle's base and also its height.
constexpr int kTriangle = 6;
// Measured from the text's left edge to the triangle's middle, so 12 - 6 leaves 6 pixels free
// between the two.
constexpr int kTriangleGap = 12;

// Single bits that combine, used alike for the styles to set and the styles to clear.
enum : int { kSetBold = 1, kSetItalic = 2, kSetUnderline = 4, kSetStrikeOut = 8 };

}  // namespace

// ---- CCustomRecordItem ----

int CCustomRecordItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  m_rcItem = pDrawArgs->rcItem;
  if (!m_nPlain) GradientFillRect(pDC, m_rcItem, kGradientTop, kGradientBottom, kGradientVertical);
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  // Lets the row fill in the font and colours for this cell; the text set just above goes in with
  // the request.
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  // The font in the DC before the cell's own is the base of the flagged font.
  CFont* pBefore = pDC->SelectObject(metrics.pFont);
  const COLORREF oldColour = pDC->GetTextColor();
  pDC->SetTextColor(metrics.clrForeground);
  CFont flagged;
  if (m_nEmphasis || m_nColour) {
    LOGFONT lf{};
    CFont* base = pBefore ? pBefore : metrics.pFont;
    // If the base font cannot be read or the new one not made, the text is drawn in the metrics
    // font selected earlier.
    if (base && base->GetLogFont(&lf)) {
      lf.lfWeight = kLightWeight;
      lf.lfHeight = FlaggedFontHeight(lf.lfHeight, m_nEmphasis);
      if (flagged.CreateFontIndirect(&lf)) pDC->SelectObject(&flagged);
    }
    if (m_nColour)
      pDC->SetTextColor(CCustomRecordItem3::ChoiceColour(m_nColourChoice, pDC->GetTextColor()));
  }
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = m_rcItem;
  pDC->DrawText(metrics.strText, rc, DT_CENTER);
  const int width = metrics.strText.empty() ? 0 : pDC->GetTextExtent(metrics.strText).cx;
  pDC->SetBkMode(oldMode);
  // Takes the flagged font out of the DC before its local object is destroyed at the end of the
  // method.
  pDC->SelectObject(pBefore);
  pDC->SetTextColor(oldColour);
  return width;
}

// ---- CCustomDataItem ----

int CCustomDataItem::DirectionOf(int32_t change) {
  // The marker for a missing value is sorted out before the sign test, or it would count as a real
  // rise or fall.
  if (change == FIELD_NO_VALUE || change == 0) return kFlat;
  return change > 0 ? kRising : kFalling;
}

CCustomDataItem::Look CCustomDataItem::LookOf(int nMode, int nDirection, COLORREF rising,
                                              COLORREF falling) {
  Look look;
  // A flat direction gives colour 0, which is black.
  const COLORREF g = nDirection == kRising ? rising : nDirection == kFalling ? falling : 0;
  switch (nMode) {
    case 0:
    case 2:
      look.colour = g;
      break;
    case 1:
      look.colour = g;
      // 1 points up and 2 points down. A change of -25 in mode 1 thus gives the falling colour and
      // triangle 2, and a flat one has no triangle.
      look.triangle = nDirection == kRising ? 1 : nDirection == kFalling ? 2 : 0;
      break;
    case 3:
      look.keepColour = true;
      break;
    case 4:
      look.box = rising;
      look.colour = RGB(255, 255, 255);
      break;
    case 5:
      look.box = falling;
      look.colour = RGB(255, 255, 255);
      break;
    default:
      // An unlisted mode draws nothing at all, and Draw then returns 0.
      look.text = false;
      break;
  }
  return look;
}

int CCustomDataItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  CDC* pDC = pDrawArgs->pDC;
  m_rcItem = pDrawArgs->rcItem;
  CXTPReportPaintManager* pm = pDrawArgs->pControl->GetPaintManager();
  if (m_nLargeFont && pm) {
    LOGFONT lf{};
    if (pm->GetTextFont()->GetLogFont(&lf)) {
      // A negative height asks for the character height without the internal leading. The larger
      // font stays on the paint manager, so it also reaches other cells that use its text font.
      lf.lfHeight = -kLargeQuoteHeight;
      pm->SetTextFont(lf);
    }
  }
  CFont* pOldFont = pm ? pDC->SelectObject(pm->GetTextFont()) : nullptr;
  // An empty text is measured as one space, so the size is not zero.
  const CSize size = pDC->GetTextExtent(m_strText.empty() ? " " : m_strText);
  const int left = m_rcItem.left + (m_rcItem.Width() - size.cx) / 2;
  // In a cell from 0 to 100 with a text 40 wide, left is 30 and x is 18; the triangle then spans
  // 12 to 24.
  const int x = left - kTriangleGap;
  const int cy = m_rcItem.top + m_rcItem.Height() / 2;
  const CRect box(left, m_rcItem.top, left + size.cx, m_rcItem.bottom);
  const Look look = LookOf(m_nMode, m_nDirection, m_clrRising, m_clrFalling);
  const COLORREF oldColour = pDC->GetTextColor();
  if (look.text) {
    if (look.box != CLR_INVALID) pDC->FillSolidRect(box, look.box);
    if (look.triangle) {
      // Both shapes fill the same band from cy - 6 to cy, so a change of direction does not move
      // the mark up or down.
      const POINT up[] = {{x - kTriangle, cy}, {x + kTriangle, cy}, {x, cy - kTriangle}};
      const POINT down[] = {
          {x - kTriangle, cy - kTriangle}, {x + kTriangle, cy - kTriangle}, {x, cy}};
      CBrush brush;
      CPen pen;
      brush.CreateSolidBrush(look.colour);
      pen.CreatePen(PS_SOLID, 1, look.colour);
      CBrush* oldBrush = pDC->SelectObject(&brush);
      CPen* oldPen = pDC->SelectObject(&pen);
      pDC->Polygon(look.triangle == 1 ? up : down, 3);
      pDC->SelectObject(oldPen);
      pDC->SelectObject(oldBrush);
    }
    if (!look.keepColour) pDC->SetTextColor(look.colour);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rc = m_rcItem;
    pDC->DrawText(m_strText, rc, DT_CENTER);
    pDC->SetBkMode(oldMode);
  }
  pDC->SetTextColor(oldColour);
  if (pOldFont) pDC->SelectObject(pOldFont);
  return look.text ? size.cx : 0;
}

// ---- CCustomHeader ----

CCustomHeader::CCustomHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns,
                             const std::string& caption)
    : CXTPReportHeader(pControl, pColumns), m_strCaption(caption) {
  SetAutoColumnSizing(TRUE);
}

void CCustomHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  CXTPReportHeader::Draw(pDC, rcHeader, nLeftOffset);
  if (!pDC) return;
  // The gradient covers what the base class has just drawn, column captions included; one caption
  // for the whole header then goes on top.
  GradientFillRect(pDC, rcHeader, kGradientTop, kGradientBottom, kGradientVertical);
  CXTPReportPaintManager* pm = GetControl() ? GetControl()->GetPaintManager() : nullptr;
  CFont* regular = XTPPaintManager()->GetRegularFont();
  LOGFONT lf{};
  if (pm && regular && regular->GetLogFont(&lf)) {
    lf.lfWeight = kThinWeight;
    pm->SetTextFont(lf);
  }
  CFont* pOld = pm ? pDC->SelectObject(pm->GetTextFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(m_strCaption, rcHeader, DT_CENTER);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

// ---- CFontStyleButton ----

LOGFONT CFontStyleButton::StyledFont(LOGFONT lf) const {
  if (m_nSetFlags & kSetBold) lf.lfWeight = FW_BOLD;
  if (m_nSetFlags & kSetItalic) lf.lfItalic = 1;
  if (m_nSetFlags & kSetUnderline) lf.lfUnderline = 1;
  if (m_nSetFlags & kSetStrikeOut) lf.lfStrikeOut = 1;
  // The clear flags come after the set flags and win: with bold in both, the weight ends as
  // FW_NORMAL.
  if (m_nClearFlags & kSetBold) lf.lfWeight = FW_NORMAL;
  if (m_nClearFlags & kSetItalic) lf.lfItalic = 0;
  if (m_nClearFlags & kSetUnderline) lf.lfUnderline = 0;
  if (m_nClearFlags & kSetStrikeOut) lf.lfStrikeOut = 0;
  // Height 0 means no height of its own, and the base font's height stays.
  if (m_nHeight) lf.lfHeight = m_nHeight;
  return lf;
}

void CFontStyleButton::ApplyStyle(BOOL bRedraw) {
  if (!GetSafeHwnd()) return;
  // With no style asked for, the stored font is used as it is, and a button without one keeps its
  // present font.
  if (!m_nSetFlags && !m_nClearFlags && !m_nHeight) {
    if (m_font.GetSafeHandle()) CButton::SetFont(&m_font, bRedraw);
    return;
  }
  LOGFONT lf{};
  if (m_font.GetSafeHandle()) {
    // The description is read before the font is deleted, because it is the base of the next one.
    // Styles applied earlier are part of it, so taking a style off needs its clear flag.
    m_font.GetLogFont(&lf);
    m_font.DeleteObject();
  } else if (CFont* current = GetFont()) {
    if (!current->GetLogFont(&lf)) return;
  } else {
    // No font to start from, so the style waits for a later SetFont.
    return;
  }
  const LOGFONT styled = StyledFont(lf);
  if (!m_font.CreateFontIndirect(&styled)) return;
  CButton::SetFont(&m_font, bRedraw);
}

BOOL CFontStyleButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                              UINT nID) {
  if (!CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // Follows the creation because ApplyStyle does nothing without a window handle.
  ApplyStyle(FALSE);
  return TRUE;
}

void CFontStyleButton::SetFont(CFont* pFont, BOOL bRedraw) {
  LOGFONT lf{};
  // A null or unreadable font leaves the present one in use. The button makes its own font from
  // the description, so it does not depend on the caller's object.
  if (!pFont || !pFont->GetLogFont(&lf)) return;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  ApplyStyle(bRedraw);
}

// ---- CColorCheckButton ----

CColorCheckButton::CColorCheckButton()
    : m_clrText(GetSysColor(COLOR_BTNTEXT)), m_clrBack(GetSysColor(COLOR_BTNFACE)) {
  // Plain members, set before any window exists; Create and SetFont apply them through ApplyStyle.
  m_nSetFlags = kSetBold;
  m_nHeight = 13;
}

BOOL CColorCheckButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, UINT nID) {
  if (!CFontStyleButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // The panel's background shows through the box.
  SetControlColors(m_clrText, CLR_INVALID);
  return TRUE;
}

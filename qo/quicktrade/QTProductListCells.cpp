/*
 * Paints the product list's grid cells, colours button captions, works out row heights and puts
 * product names on buttons. A cell holds its text and flags until it is painted; Draw then turns
 * them into a background, a font and a colour for that one paint and restores the device context
 * afterwards. Naming the buttons borrows keys from the shared trading pool, so a key added there
 * for the lookup is released in the same pass.
 */
#include "qo/quicktrade/QTProductListCells.h"

#include <algorithm>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/quicktrade/ProductListStats.h"
#include "qo/quicktrade/ProductListLook.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CCustomRecordItem3, CXTPReportRecordItem)
// The toolkit's button keeps no class record of its own: the window's is the nearest.
IMPLEMENT_DYNAMIC(CCustomButton3, CWnd)
IMPLEMENT_DYNCREATE(CQTPaintMgr, CXTPReportPaintManager)

namespace {

using namespace productlist;

}  // namespace

// ---- CCustomRecordItem3 ----

std::string CCustomRecordItem3::GetCaption(CXTPReportColumn*) { return m_strText; }

COLORREF CCustomRecordItem3::ChoiceColour(int nChoice, COLORREF current) {
  switch (nChoice) {
    case kRising:
      return GetColor(QOT_CLR_PRICE_UP);
    case kFalling:
      return GetColor(QOT_CLR_PRICE_DOWN);
    case kCaption:
      return GetColor(kQtCaptionColour);
    default:
      return current;
  }
}

// Returns the drawn text's width in the font really used, flagged or not; an empty caption or
// missing arguments give 0.
int CCustomRecordItem3::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  m_rcItem = pDrawArgs->rcItem;
  if (!m_nPlain) GradientFillRect(pDC, m_rcItem, kGradientTop, kGradientBottom, kGradientVertical);

  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  CFont* pOldFont = pDC->SelectObject(metrics.pFont);
  const COLORREF oldColour = pDC->GetTextColor();
  pDC->SetTextColor(metrics.clrForeground);

  // Declared outside the block below because it must outlive its selection: a GDI font may not be
  // deleted while a device context holds it, and the old font returns only at the end.
  CFont flagged;
  if ((m_nEmphasis || m_nColour) && metrics.pFont) {
    LOGFONT lf{};
    metrics.pFont->GetLogFont(&lf);
    lf.lfWeight = kLightWeight;
    // LOGFONT character heights are negative, so subtracting enlarges: -12 becomes -17 with
    // emphasis and -22 when m_nColour alone is set.
    lf.lfHeight = FlaggedFontHeight(lf.lfHeight, m_nEmphasis);
    if (m_nColour) pDC->SetTextColor(ChoiceColour(m_nColourChoice, pDC->GetTextColor()));
    if (flagged.CreateFontIndirect(&lf)) pDC->SelectObject(&flagged);
  }

  CRect rc = m_rcItem;
  // An empty caption is measured as one space to get a line height. The top is moved by hand since
  // DT_VCENTER has an effect only together with DT_SINGLELINE: a 30 high cell with 14 high text
  // starts 8 lower.
  const int textHeight = pDC->GetTextExtent(metrics.strText.empty() ? " " : metrics.strText).cy;
  if (rc.Height() > textHeight) rc.top += (rc.Height() - textHeight) / 2;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(metrics.strText, rc, DT_CENTER | DT_VCENTER);
  const int width = metrics.strText.empty() ? 0 : pDC->GetTextExtent(metrics.strText).cx;
  pDC->SetBkMode(oldMode);

  pDC->SelectObject(pOldFont);
  pDC->SetTextColor(oldColour);
  return width;
}

// ---- CCustomButton3 ----

COLORREF CCustomButton3::GetCaptionColour() const {
  return m_clrText == static_cast<COLORREF>(-1) ? m_clrFace.GetColor() : m_clrText;
}

// Without a window the colour is merely stored, so a caller that wants it on screen sets it after
// Create.
void CCustomButton3::SetColorText(COLORREF clr) {
  m_clrText = clr;
  if (GetSafeHwnd()) SetControlColors(GetCaptionColour(), CLR_INVALID);
}

// ---- CQTPaintMgr ----

int CQTPaintMgr::GetRowHeight(CDC* pDC, CXTPReportRow* pRow) {
  if (!pRow || pRow->IsGroupRow() || !pRow->GetRecord() || !GetControl())
    return CXTPReportPaintManager::GetRowHeight(pDC, pRow);
  CXTPReportRecord* record = pRow->GetRecord();
  CXTPReportColumns* columns = GetControl()->GetColumns();
  LONG tallest = 0;
  for (int i = 0; columns && i < columns->GetCount(); ++i) {
    CXTPReportColumn* column = columns->GetAt(i);
    if (!column || !column->IsVisible()) continue;
    CXTPReportRecordItem* item = record->GetItem(column);
    CFont* font = item && item->GetFont() ? item->GetFont() : GetTextFont();
    LOGFONT lf{};
    // The sign is dropped because character heights are negative: fonts of -12 and -17 give 17,
    // and with grid lines a row of 17 + 5 + 1 = 23.
    if (font && font->GetLogFont(&lf)) tallest = std::max<LONG>(tallest, std::abs(lf.lfHeight));
  }
  return static_cast<int>(tallest) + 5 + (m_nHorizontalGridStyle != xtpReportGridNoLines ? 1 : 0);
}

int CQTPaintMgr::GetHeaderHeight() {
  return CXTPReportPaintManager::GetRowHeight(nullptr, nullptr);
}

void NameProductButtons(const CRecentProducts& recent, CXTButton* pButtons, size_t nButtons) {
  CStockMgr2* pool = StockMgr();
  if (!pool) return;
  const std::vector<ProductEntry>& entries = recent.Entries();
  for (size_t k = 0; k < entries.size() && k < nButtons; ++k) {
    // A symbol the engine does not know adds no user, so none is taken away.
    const BOOL added = pool->AddPoolStockKey(entries[k].id, 0);
    CStockKey* key = pool->GetPoolStockKey(entries[k].id);
    if (key) {
      key->UpdateQuote();
      std::string name;
      key->GetFieldString(FIELD_SYMBOL_NAME, name, 0);
      if (pButtons[k].GetSafeHwnd()) pButtons[k].SetWindowText(name.c_str());
    }
    // Comes after the last use of the key and before the break, so an added user is taken away on
    // both paths.
    if (added) pool->DelPoolStockKey(entries[k].id);
    if (!key) break;
  }
}

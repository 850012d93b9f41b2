// The trade record: ownership, row colours, column-value texts and the hosts of virtual rows.
// The pickers and spins are in TradeRecordSpin.cpp, the basket rows in TradeRecordBasket.cpp.

#include "qo/report/TradeRecord.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/document/ColorScheme.h"
#include "qo/report/TradeRecordHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CStockTradeRec, CXTPReportRecord)

namespace {

// The column-value text without any column, and the symbol column's caption.
constexpr UINT kNoColumnValueText = 37187;
constexpr UINT kSymbolCaption = 57885;
// Scheme colours of rows drawn with the frame's colours: text, odd and even rows.
constexpr int kSchemeRowText = 21;
constexpr int kSchemeRowOdd = 58;
constexpr int kSchemeRowEven = 59;

// Works on its own copy, so the caller's text stays as it was. BuildColumnValueText separates its
// pairs by commas, so one inside a value would look like the start of a new pair: "1,250" becomes
// "1250".
std::string WithoutCommas(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

}  // namespace

// Only the direct parent window is asked, not the windows above it. CWnd does not derive from the
// host interface, so the cast works across the parent's real class and gives null when that class
// does not implement it.
ITradeRecordHost* FindTradeRecordHost(CXTPReportControl* pGrid) {
  CWnd* pParent = pGrid ? pGrid->GetParent() : nullptr;
  return pParent ? dynamic_cast<ITradeRecordHost*>(pParent) : nullptr;
}

ITradeRecordHost* FindTradeRecordHost(CXTPReportControl* pGrid, int nKind) {
  ITradeRecordHost* pHost = FindTradeRecordHost(pGrid);
  return pHost && pHost->GetTradeRecordHostKind() == nKind ? pHost : nullptr;
}

BOOL ITradeRecordHost::GetTradeRecordEntry(CXTPReportRow* pRow, BOOL bMatch,
                                           QuickQueryValue* pValue) {
  // The local shared pointer keeps the lists alive while the entry is copied out, even if the host
  // drops its own results meanwhile.
  const std::shared_ptr<CQuickQueryData> data = GetQuickQueryData();
  if (!pRow || !pValue || !data) return FALSE;
  *pValue = bMatch ? data->GetMatchAt(pRow->GetIndex()) : data->GetOrderAt(pRow->GetIndex());
  return TRUE;
}

CStockTradeRec::CStockTradeRec() = default;

CStockTradeRec::~CStockTradeRec() {
  // Child rows that show this row's order let go of it: only this row deletes it.
  if (m_pOrder && HasChildren()) {
    // A child's destructor deletes its order too, so a pointer still shared with this row would be
    // deleted twice. Only pointers equal to this row's are cleared: a child with an order of its
    // own keeps it and deletes it itself.
    CXTPReportRecords* pChildren = GetChilds();
    for (int i = 0; i < pChildren->GetCount(); ++i)
      if (auto* pChild = dynamic_cast<CStockTradeRec*>(pChildren->GetAt(i)))
        if (pChild->m_pOrder == m_pOrder) pChild->m_pOrder = nullptr;
  }
  // An order's destructor cannot throw (destructors are noexcept): the row always goes.
  delete m_pOrder;
  m_pOrder = nullptr;
}

// ---- Virtual rows' texts: the kinds that serve hosts give them ----

void CStockTradeRec::GetRowItemText(std::string& strText, CWnd*, CXTPReportRow*, int) {
  strText.clear();
}
void CStockTradeRec::GetViewItemText(std::string& strText, CWnd*, CXTPReportRow*, int) {
  strText.clear();
}
void CStockTradeRec::GetTradePaneItemText(std::string& strText, CWnd*, CXTPReportRow*, int) {
  strText.clear();
}
void CStockTradeRec::GetQuickPaneItemText(std::string& strText, CWnd*, CXTPReportRow*, int) {
  strText.clear();
}

// ---- Colours ----

COLORREF CStockTradeRec::GetSideColor() {
  if (!m_pOrder) return GetColor(QOT_CLR_REPORT_BK);
  switch (m_pOrder->m_nSide) {
    case 'B':
      return GetColor(QOT_CLR_BUY_BASE);
    case 'S':
      return GetColor(QOT_CLR_SELL_BASE);
    default:
      return GetColor(QOT_CLR_NULL_BASE);
  }
}

// Callers keep negative positions out: -1 % 2 is -1 in C++, so a row that was not found would be
// coloured as an odd one.
COLORREF CStockTradeRec::GetRowBackColor(int nRowIndex) {
  return GetColor(nRowIndex % 2 == 0 ? QOT_CLR_ROW_EVEN : QOT_CLR_ROW_ODD);
}

// A child row counts among its siblings, a virtual row gives the grid's own index, and a top-level
// row counts only other top-level rows. With rows A, a child of A, and B, B gives 1 and not 2, so
// opening A does not change B's stripe.
int CStockTradeRec::GetRowIndex(CXTPReportRow* pRow) {
  if (!pRow) return -1;
  CXTPReportRecord* pRecord = pRow->GetRecord();
  if (CXTPReportRow* pParent = pRow->GetParentRow()) {
    CXTPReportRows* pSiblings = pParent->GetChilds();
    for (int i = 0; i < pSiblings->GetCount(); ++i)
      if (pSiblings->GetAt(i)->GetRecord() == pRecord) return i;
    return -1;
  }
  CXTPReportControl* pControl = pRow->GetControl();
  // In virtual mode one record stands for every row, so the search by record below would stop at
  // the first row each time; the row's own index is used instead.
  if (!pControl || pControl->IsVirtualMode()) return pRow->GetIndex();
  // Among the top-level rows as they are shown (sorted), children left out.
  CXTPReportRows* pRows = pControl->GetRows();
  int n = 0;
  for (int i = 0; i < pRows->GetCount(); ++i) {
    CXTPReportRow* p = pRows->GetAt(i);
    if (p->GetParentRow()) continue;
    if (p->GetRecord() == pRecord) return n;
    ++n;
  }
  return -1;
}

CXTPReportRow* CStockTradeRec::PositionRow(CXTPReportRow* pRow) {
  return pRow && pRow->GetParentRow() ? pRow->GetParentRow() : pRow;
}

// Leaves the background untouched without a setting, under a mode other than these two, or by
// parity with a negative position. Callers therefore put the plain background in first.
void CStockTradeRec::ApplyRowColors(XTP_REPORTRECORDITEM_METRICS* pItemMetrics, int nPosition) {
  const CTradeSvcSetting* pSetting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  if (!pSetting) return;
  switch (pSetting->GetReportColorStyle()) {
    case TRADE_ROWCOLOR_BY_SIDE:
      pItemMetrics->clrBackground = GetSideColor();
      break;
    case TRADE_ROWCOLOR_BY_PARITY:
      if (nPosition >= 0) pItemMetrics->clrBackground = GetRowBackColor(nPosition);
      break;
    default:
      break;
  }
}

void CStockTradeRec::GetRowMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                   XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  pItemMetrics->clrBackground = GetColor(QOT_CLR_REPORT_BK);
  ApplyRowColors(pItemMetrics, GetRowIndex(PositionRow(pDrawArgs->pRow)));
}

void CStockTradeRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                    XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  GetRowMetrics(pDrawArgs, pItemMetrics);
}

void CStockTradeRec::GetRowMetricsFromScheme(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportControl* pGrid = pDrawArgs->pControl;
  // Without a scheme the row falls back to the trading colours. With one, text and stripes come
  // from the scheme, but the side colours and the plain background are still the trading ones.
  CColorScheme* pScheme = pGrid ? GetFrameColorTable(pGrid) : nullptr;
  if (!pScheme) {
    GetRowMetrics(pDrawArgs, pItemMetrics);
    return;
  }
  // The selection's text takes the scheme's text colour for this paint.
  const COLORREF clrText = pScheme->GetColor(kSchemeRowText);
  // The paint manager serves the whole grid, so this value also holds for the rows drawn after
  // this one until it is set again.
  if (CXTPReportPaintManager* pPaintManager = pGrid->GetPaintManager())
    pPaintManager->m_clrHighlightText.SetCustomValue(clrText);
  pItemMetrics->clrForeground = clrText;
  pItemMetrics->clrBackground = GetColor(QOT_CLR_REPORT_BK);
  const CTradeSvcSetting* pSetting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  if (!pSetting) return;
  if (pSetting->GetReportColorStyle() == TRADE_ROWCOLOR_BY_SIDE) {
    pItemMetrics->clrBackground = GetSideColor();
  } else if (pSetting->GetReportColorStyle() == TRADE_ROWCOLOR_BY_PARITY) {
    // Position 3 is odd and takes scheme colour 58, position 4 takes 59; a row that is not found
    // (-1) keeps the plain background.
    const int n = GetRowIndex(PositionRow(pDrawArgs->pRow));
    if (n >= 0)
      pItemMetrics->clrBackground = pScheme->GetColor(n % 2 ? kSchemeRowOdd : kSchemeRowEven);
  }
}

void CStockTradeRec::GetRowMetricsForHost(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics, int nSource) {
  CXTPReportControl* pGrid = pDrawArgs->pControl;
  if (!pGrid || !pGrid->IsVirtualMode()) {
    GetRowMetrics(pDrawArgs, pItemMetrics);
    return;
  }
  pItemMetrics->clrBackground = GetColor(QOT_CLR_REPORT_BK);
  ITradeRecordHost* pHost = FindTradeRecordHost(pGrid);
  if (!pHost) return;
  // A view is asked with source 0 whatever the caller passed; nSource counts only for the panes.
  const int n = pHost->GetTradeRecordRowIndex(
      pDrawArgs->pRow, pHost->GetTradeRecordHostKind() == TRADE_HOST_VIEW ? 0 : nSource);
  // A row the host does not know stays plain even when rows are coloured by side, unlike in
  // GetRowMetrics, where only the parity colour needs a position.
  if (n < 0) return;
  ApplyRowColors(pItemMetrics, n);
}

void CStockTradeRec::SetOrderSideColor(CXTPReportRecordItem* pItem, const COrder& order,
                                       int nLeg) {
  if (!pItem || !DealMgr()) return;
  const CTradeSvcSetting* pSetting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  // When rows are coloured by side the background already carries the side, so the text is
  // coloured only under the parity mode.
  if (!pSetting || pSetting->GetReportColorStyle() != TRADE_ROWCOLOR_BY_PARITY) return;
  const bool twoLeg =
      order.m_nTradeType == NX_TT_FUT_SPREAD || order.m_nTradeType == NX_TT_OPT_SPREAD;
  // nLeg counts only for the two spread trade types; for other orders the first leg's side is used
  // even when nLeg is not 0.
  const int side = twoLeg && nLeg != 0 ? order.m_nOrderLeg2Side : order.m_nLeg1Side;
  pItem->SetTextColor(GetColor(side == NX_SIDE_BUY    ? QOT_CLR_BUY
                               : side == NX_SIDE_SELL ? QOT_CLR_SELL
                                                      : QOT_CLR_NULL));
}

// ---- Column values ----

void CStockTradeRec::BuildColumnValueText(std::string& strText,
                                          const std::vector<ColumnValueEntry>& columns,
                                          CXTPReportControl* pGrid) {
  const std::string strDefault = CStrUtil::LoadResourceString(kNoColumnValueText);
  strText = strDefault;
  CXTPReportColumns* pColumns = pGrid ? pGrid->GetColumns() : nullptr;
  if (columns.empty() || !pGrid || !pGrid->m_hWnd || !pColumns || pColumns->GetCount() == 0) return;
  std::string out;
  for (const ColumnValueEntry& entry : columns) {
    int nPos = -1;
    for (int i = 0; i < pColumns->GetCount(); ++i) {
      CXTPReportColumn* pColumn = pColumns->GetAt(i);
      if (!pColumn) {
        strText = strDefault;
        return;
      }
      if (pColumn->GetItemIndex() == entry.nItemIndex) {
        nPos = i;
        break;
      }
    }
    // A listed column that the grid lacks is left out and the others still count. When none is
    // found the result is an empty text, not the default.
    if (nPos < 0) continue;
    CXTPReportColumn* pColumn = pColumns->GetAt(nPos);
    std::string caption =
        entry.bSymbol ? CStrUtil::LoadResourceString(kSymbolCaption) : pColumn->GetCaption();
    if (caption.empty()) caption = entry.strDefaultCaption;
    CXTPReportRecordItem* pItem = GetItem(nPos);
    if (!pItem) {
      strText = strDefault;
      return;
    }
    std::string value = entry.bSymbol ? (m_pOrder ? m_pOrder->m_strSymbol : std::string())
                                      : pItem->GetCaption(pColumn);
    if (value.empty()) value = entry.strDefaultValue;
    // Each pair ends in a comma: caption "Price" and value "1,250" add "Price=1250,". The comma
    // after the last pair is cut off below.
    out += WithoutCommas(caption) + "=" + WithoutCommas(value) + ",";
  }
  while (!out.empty() && out.back() == ',') out.pop_back();
  strText = out;
}

// An unlisted type gives an empty text. The basket rows call the free function of the same name
// through ::, not this one.
std::string CStockTradeRec::GetTradeTypeText(int nTradeType) {
  switch (nTradeType) {
    case 0:
      return CStrUtil::LoadResourceString(37145);
    case 1:
      return CStrUtil::LoadResourceString(38082);
    case 2:
      return CStrUtil::LoadResourceString(37147);
    case 9:
      return CStrUtil::LoadResourceString(37199);
    case 11:
      return CStrUtil::LoadResourceString(38080);
    default:
      return {};
  }
}

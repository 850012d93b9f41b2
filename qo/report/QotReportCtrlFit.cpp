// The trading grid's column fitting and cell measuring.

#include <algorithm>
#include <map>

#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordHost.h"
#include "qoTrade/OrderUtil.h"
#include "win/Dc.h"

namespace {

// Room a header caption keeps for the sort triangle, and a fitted column's margin.
constexpr int kFitTriangleRoom = 27;
constexpr int kFitMargin = 6;

}  // namespace

void CQotReportCtrl::MeasureItem(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord,
                                 int& nWidth) {
  CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(pColumn) : nullptr;
  if (!pItem) return;
  auto* pCombo = dynamic_cast<CQotRecItemCombo*>(pItem);
  const std::string caption = COrderUtil::ConvertNumber(pItem->GetCaption(nullptr), -1);
  if (caption.empty() && !pCombo) return;
  CClientDC dcOwn(nullptr);
  CDC* pDC = m_pMeasureDC;
  CFont* pOld = nullptr;
  if (!pDC) {
    pDC = &dcOwn;
    pOld = pDC->SelectObject(GetPaintManager()->GetCaptionFont());
  }
  const int nText = caption.empty() ? 0 : static_cast<int>(pDC->GetTextExtent(caption).cx);
  // A combo wants room for its button and a few characters besides its caption.
  const int nWant = pCombo ? pCombo->GetPreferredWidth(pDC, pColumn, nText, 5) : nText;
  nWidth = std::max(nWidth, nWant);
  if (pOld) pDC->SelectObject(pOld);
}

int CQotReportCtrl::MeasureColumn(CDC* pDC, CXTPReportColumn* pColumn) {
  const std::string& caption = pColumn->GetCaption();
  int nWidth = caption.empty() ? 0 : static_cast<int>(pDC->GetTextExtent(caption).cx);
  // Icons take no width here (no images), only their gap.
  if (pColumn->GetIconID() != -1) nWidth += 2;
  if (pColumn->IsSorted()) nWidth += kFitTriangleRoom;
  if (!IsVirtualMode()) {
    CXTPReportRecords* pRecords = GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i) MeasureItem(pColumn, pRecords->GetAt(i), nWidth);
  } else {
    MeasureVirtualRows(pDC, pColumn, nWidth);
  }
  return nWidth;
}

void CQotReportCtrl::MeasureVirtualRows(CDC* pDC, CXTPReportColumn* pColumn, int& nWidth) {
  // Only the host views know the virtual rows' texts, through the one trade record.
  auto* pRecord = dynamic_cast<CStockTradeRec*>(GetRecords()->GetAt(0));
  ITradeRecordHost* pHost = FindTradeRecordHost(this);
  if (!pRecord || !pHost) return;
  CWnd* pParent = GetParent();
  const int nPage = GetPageRowCount();
  const int nFirst = std::max(0, GetTopRowIndex() - nPage);
  const int nLast = std::min(GetRows()->GetCount(), GetTopRowIndex() + 2 * nPage);
  std::string text;
  for (int i = nFirst; i < nLast; ++i) {
    CXTPReportRow* pRow = GetRows()->GetAt(i);
    switch (pHost->GetTradeRecordHostKind()) {
      case TRADE_HOST_VIEW:
        pRecord->GetViewItemText(text, pParent, pRow, pColumn->GetItemIndex());
        break;
      case TRADE_HOST_QUICK_PANE:
        pRecord->GetQuickPaneItemText(text, pParent, pRow, pColumn->GetItemIndex());
        break;
      case TRADE_HOST_TRADE_PANE:
        pRecord->GetTradePaneItemText(text, pParent, pRow, pColumn->GetItemIndex());
        break;
      default:
        return;
    }
    if (!text.empty()) nWidth = std::max(nWidth, static_cast<int>(pDC->GetTextExtent(text).cx));
  }
}

void CQotReportCtrl::FitOnce(BOOL bDistribute, const std::vector<std::pair<int, int>>& minimums,
                             BOOL bInOrder) {
  const int nClientWidth = GetControlClientRect().Width();
  CClientDC dc(nullptr);
  CFont* pOld = dc.SelectObject(GetPaintManager()->GetCaptionFont());
  m_pMeasureDC = &dc;

  std::vector<CXTPReportColumn*> columns;
  std::map<CXTPReportColumn*, int> wanted;
  int nSum = 0, nFitted = 0;
  CXTPReportColumns* pColumns = GetColumns();
  for (int i = 0; i < pColumns->GetCount(); ++i) {
    CXTPReportColumn* pColumn = pColumns->GetAt(i);
    if (!pColumn->IsVisible()) continue;
    const int nMeasure = MeasureColumn(&dc, pColumn);
    int nWant;
    if (pColumn->IsFitToContent()) {
      nWant = (nMeasure > 0 ? nMeasure : pColumn->GetWidth()) + kFitMargin;
      ++nFitted;
    } else {
      nWant = IsVirtualMode() ? std::max(nMeasure, pColumn->GetWidth()) : pColumn->GetWidth();
    }
    columns.push_back(pColumn);
    wanted[pColumn] = nWant;
    nSum += nWant;
  }
  m_pMeasureDC = nullptr;
  dc.SelectObject(pOld);

  // The widths to set: every fitted column's, and those of the columns that give up width.
  std::map<CXTPReportColumn*, int> widths;
  for (CXTPReportColumn* pColumn : columns)
    if (pColumn->IsFitToContent()) widths[pColumn] = wanted[pColumn];
  auto visible = [&](int nItemIndex) -> CXTPReportColumn* {
    for (CXTPReportColumn* c : columns)
      if (c->GetItemIndex() == nItemIndex) return c;
    return nullptr;
  };
  const int nSurplus = nClientWidth - nSum;
  if (nSurplus <= 0) {
    if (!bInOrder) {
      if (!minimums.empty())
        if (CXTPReportColumn* pMain = visible(minimums.front().first))
          widths[pMain] = std::max(minimums.front().second, wanted[pMain] + nSurplus);
    } else {
      int nRunning = nSurplus;
      for (const auto& [nItemIndex, nMin] : minimums) {
        CXTPReportColumn* pColumn = visible(nItemIndex);
        if (!pColumn) continue;
        nRunning += wanted[pColumn];
        widths[pColumn] = std::max(nMin, nRunning);
        nRunning -= nMin;
        if (nRunning >= 0) break;
      }
    }
  } else if (bDistribute && nFitted > 0) {
    int nExtra = nSurplus % nFitted;
    for (CXTPReportColumn* pColumn : columns) {
      if (!pColumn->IsFitToContent()) continue;
      widths[pColumn] += nSurplus / nFitted + (nExtra > 0 ? 1 : 0);
      if (nExtra > 0) --nExtra;
    }
  }
  BeginUpdate();
  for (CXTPReportColumn* pColumn : columns) {
    auto it = widths.find(pColumn);
    if (it != widths.end()) pColumn->SetWidth(it->second);
  }
  EndUpdate();
}

void CQotReportCtrl::Fit(BOOL bDistribute, const std::vector<std::pair<int, int>>& minimums,
                         BOOL bInOrder) {
  if (!m_hWnd || GetControlClientRect().IsRectEmpty()) return;
  FitOnce(bDistribute, minimums, bInOrder);
  // A scroll bar that came or went changed the client width: once more.
  if (GetReportHeader()->GetWidth() != GetControlClientRect().Width())
    FitOnce(bDistribute, minimums, bInOrder);
}

void CQotReportCtrl::FitColumns(BOOL bDistribute, int nMainItemIndex, int nMinWidth) {
  Fit(bDistribute, {{nMainItemIndex, nMinWidth}}, FALSE);
}

void CQotReportCtrl::FitColumnsWithMinimums(BOOL bDistribute,
                                            const std::vector<std::pair<int, int>>& minimums) {
  Fit(bDistribute, minimums, TRUE);
}

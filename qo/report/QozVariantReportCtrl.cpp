#include "qo/report/QozVariantReportCtrl.h"

#include <algorithm>

#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportPaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CQozReportRecordItemVariant, CXTPReportRecordItem)
IMPLEMENT_DYNCREATE(CQozVariantReportCtrl, CQotReportCtrl)

namespace {
// Room above and below a stacked caption.
constexpr int kVariantLinePad = 4;
}  // namespace

CQozReportRecordItemVariant::CQozReportRecordItemVariant()
    : m_pSubItems(std::make_unique<CXTPReportRecord>()) {}

CQozReportRecordItemVariant::~CQozReportRecordItemVariant() = default;

CXTPReportRecordItem* CQozReportRecordItemVariant::AddSubItem(CXTPReportRecordItem* pItem,
                                                              int nHeight) {
  if (!pItem) return nullptr;
  m_heights.push_back(nHeight);
  return m_pSubItems->AddItem(pItem);
}

CXTPReportRecordItem* CQozReportRecordItemVariant::GetSubItem(int nIndex) const {
  return m_pSubItems->GetItem(nIndex);
}

int CQozReportRecordItemVariant::GetSubItemHeight(int nIndex) const {
  return m_heights[static_cast<size_t>(nIndex)];
}

std::vector<CRect> CQozReportRecordItemVariant::LayoutBands(const CRect& rcCell,
                                                            const std::vector<int>& heights) {
  std::vector<CRect> bands;
  const int n = static_cast<int>(heights.size());
  if (n == 0) return bands;
  const int share = (rcCell.bottom - rcCell.top) / n;
  int top = rcCell.top;
  for (int h : heights) {
    const int height = h > 0 ? h : share;
    bands.emplace_back(rcCell.left, top, rcCell.right, top + height);
    top += height;
  }
  return bands;
}

void CQozReportRecordItemVariant::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return;
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcSaved = pDrawArgs->rcItem;
  const int nFormatSaved = pDrawArgs->nTextAlign;
  pDrawArgs->nTextAlign |= DT_SINGLELINE | DT_VCENTER;
  const std::vector<CRect> bands = LayoutBands(rcSaved, m_heights);
  for (size_t i = 0; i < bands.size(); ++i) {
    CXTPReportRecordItem* pSub = m_pSubItems->GetItem(static_cast<int>(i));
    if (!pSub) continue;
    pDrawArgs->rcItem = bands[i];
    CRgn rgn;
    const bool clip = !pDC->IsPrinting();
    if (clip) {
      rgn.CreateRectRgn(bands[i].left, bands[i].top - 1, bands[i].right, bands[i].bottom);
      pDC->SelectClipRgn(&rgn);
    }
    XTP_REPORTRECORDITEM_METRICS metrics = pMetrics ? *pMetrics : XTP_REPORTRECORDITEM_METRICS{};
    pSub->GetItemMetrics(pDrawArgs, &metrics);
    metrics.strText = pSub->GetCaption(pDrawArgs->pColumn);
    if (metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT) pDC->SetTextColor(metrics.clrForeground);
    pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(pDrawArgs, &metrics);
    if (clip) pDC->SelectClipRgn(nullptr);
  }
  pDrawArgs->rcItem = rcSaved;
  pDrawArgs->nTextAlign = nFormatSaved;
}

int CQozReportRecordItemVariant::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* pOther = dynamic_cast<CQozReportRecordItemVariant*>(pItem);
  if (pOther && pOther->GetSubItemCount() < 2) return CXTPReportRecordItem::Compare(pColumn, pItem);
  return -1;
}

int CQozVariantReportRow::GetHeight(CDC* pDC, int nWidth) {
  int height = CXTPReportRow::GetHeight(pDC, nWidth);
  CXTPReportRecord* pRecord = GetRecord();
  if (!pDC || !pRecord) return height;
  for (int i = 0; i < pRecord->GetItemCount(); ++i) {
    auto* pVariant = dynamic_cast<CQozReportRecordItemVariant*>(pRecord->GetItem(i));
    if (!pVariant) continue;
    int sum = 0;
    for (int s = 0; s < pVariant->GetSubItemCount(); ++s) {
      const std::string caption = pVariant->GetSubItem(s)->GetCaption(nullptr);
      if (!caption.empty()) sum += pDC->GetTextExtent(caption).cy + kVariantLinePad;
    }
    height = std::max(height, sum);
  }
  return height;
}

CXTPReportRow* CQozVariantReportCtrl::CreateRow() { return new CQozVariantReportRow; }

void CQozVariantReportCtrl::MeasureItem(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord,
                                        int& nWidth) {
  CXTPReportPaintManager* pPaintManager = GetPaintManager();
  CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(pColumn) : nullptr;
  if (!pPaintManager || !pItem) return;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pPaintManager->GetTextFont());
  auto measure = [&](CXTPReportRecordItem* pCell) {
    const std::string caption = pCell ? pCell->GetCaption(nullptr) : std::string();
    if (caption.empty()) return;
    const std::string text = COrderUtil::ConvertNumber(caption, -1);
    nWidth = std::max(nWidth, static_cast<int>(dc.GetTextExtent(text).cx));
  };
  if (auto* pVariant = dynamic_cast<CQozReportRecordItemVariant*>(pItem)) {
    for (int s = 0; s < pVariant->GetSubItemCount(); ++s) measure(pVariant->GetSubItem(s));
  } else {
    measure(pItem);
  }
  dc.SelectObject(pOld);
}

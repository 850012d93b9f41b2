#include "qo/trade/ReportFinanceStoreLayout.h"

#include "feed/Fields.h"
#include "qo/report/QotReportCol.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/AuthMatchReportRules.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Gdi.h"

namespace {

// Calls f on every row that follows a quote, in record order.
template <typename F>
void ForEachQuoteRow(CAuthMatchReportCtrl& control, F&& f) {
  CXTPReportRecords* pRecords = control.GetRecords();
  for (int i = 0; pRecords && i < pRecords->GetCount(); ++i) {
    auto* pRec = dynamic_cast<CAuthMatchReportRec*>(pRecords->GetAt(i));
    if (pRec && CAccountQuoteLayout::IsQuoteRow(pRec)) f(*pRec);
  }
}

std::string KeyID(const CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id);
  return id;
}

}  // namespace

std::string CAccountQuoteLayout::QuoteFieldText(CStockKey* pKey, int nField) {
  std::string text;
  if (!pKey || pKey->GetFieldString(nField, text) == FIELD_NO_VALUE || text.empty()) return "--";
  return text;
}

bool CAccountQuoteLayout::IsQuoteRow(const CAuthMatchReportRec* pRec) {
  return pRec && !IsReportCombination(pRec->GetOrder()->m_nDealType);
}

bool CAccountQuoteLayout::SetNumberCell(CXTPReportRecordItem* pItem, double dValue,
                                        const std::string* pCaption) {
  auto* pNumber = dynamic_cast<CXTPReportRecordItemNumber*>(pItem);
  if (!pNumber) return false;
  pNumber->SetValue(dValue);
  if (pCaption) pNumber->SetCaption(*pCaption);
  return true;
}

bool CAccountQuoteLayout::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                                       ReportColorTablePtr) {
  if (!m_control.m_hWnd || !m_control.GetRecords() || !pPool || !pKey) return false;
  const std::string id = KeyID(pKey);
  if (id.empty() || pPool->GetPoolStockKey(id) != pKey) return false;
  pKey->UpdateQuote();
  bool bChanged = false;
  ForEachQuoteRow(m_control, [&](CAuthMatchReportRec& rec) {
    if (!pKey->IsMyID(rec.GetOrder()->m_strSymbol)) return;
    ApplyQuote(rec, pKey);
    bChanged = true;
  });
  if (bChanged) m_control.RedrawControl();
  return bChanged;
}

bool CAccountQuoteLayout::UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr* pPool,
                                          ReportColorTablePtr) {
  if (!m_control.m_hWnd || !m_control.GetRecords() || !pPool) return false;
  bool bChanged = false;
  ForEachQuoteRow(m_control, [&](CAuthMatchReportRec& rec) {
    CStockKey* pKey = pPool->GetPoolStockKey(rec.GetOrder()->m_strSymbol);
    if (!pKey) return;
    pKey->UpdateQuote();
    ApplyQuote(rec, pKey);
    bChanged = true;
  });
  if (bChanged) m_control.RedrawControl();
  return bChanged;
}

bool CAccountQuoteLayout::HasSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey* pKey) {
  const std::string id = KeyID(pKey);
  if (id.empty()) return false;
  bool bFound = false;
  ForEachQuoteRow(m_control, [&](CAuthMatchReportRec& rec) {
    if (rec.GetOrder()->m_strSymbol == id) bFound = true;
  });
  return bFound;
}

void CAccountQuoteLayout::ApplyColors(ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pColors) return;
  auto* pPaint = dynamic_cast<CQozReportPaintManager*>(m_control.GetPaintManager());
  if (!pPaint) return;
  const AccountLayoutColors& c = GetLayoutColors();
  pPaint->m_clrCaptionText.SetStandardValue(pColors->GetColor(c.nCaption));
  pPaint->SetHeaderColors(pColors->GetColor(c.nGradStart), pColors->GetColor(c.nGradEnd));
  pPaint->SetHeaderSeparatorColor(pColors->GetColor(c.nDivider));
  pPaint->SetRowBackColors(pColors->GetColor(c.nEvenRow), pColors->GetColor(c.nOddRow));
}

COLORREF CAccountQuoteLayout::GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int nFlag) {
  if (!pColors) return 0;
  const int* s = GetLayoutColors().summary;
  int index = 1;
  if (nCellId >= 50011 && nCellId <= 50014) index = s[nCellId - 50011];
  if (nCellId == 50015) index = nFlag ? s[4] : s[5];
  if (nCellId == 50016) index = nFlag ? s[6] : s[7];
  return pColors->GetColor(index);
}

bool CAccountQuoteLayout::SetupPaintManager() {
  if (!m_control.m_hWnd) return false;
  auto* pPaint = new CQozReportPaintManager;
  if (CFont* pFont = m_fonts.GetTextFont()) {
    LOGFONT lf{};
    pFont->GetLogFont(&lf);
    pPaint->SetCaptionFont(lf);
    pPaint->SetTextFont(lf);
  }
  m_control.SetPaintManager(pPaint);
  return true;
}

bool CAccountQuoteLayout::AddColumns(const std::vector<ReportColumnDef>& defs,
                                     const ReportVisibility& visible, bool bClearFirst) {
  if (!m_control.m_hWnd) return false;
  if (bClearFirst) {
    m_control.CXTPReportControl::ResetContent(TRUE);
    m_control.GetColumns()->Clear();
  }
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const ReportColumnDef& def = defs[i];
    if (!def.pColumnClass || !def.pColumnClass->IsDerivedFrom(RUNTIME_CLASS(CQotReportCol)))
      return false;
    auto* pColumn = static_cast<CQotReportCol*>(def.pColumnClass->CreateObject());
    if (!pColumn) return false;
    const BYTE bVisible = i < visible.size() && !visible[i] ? 0 : def.bVisible;
    pColumn->Setup(def.nItemIndex, CStrUtil::LoadResourceString(def.nCaption), def.nWidth, FALSE,
                   def.nIcon, def.bSortable, def.nAlignment, def.bEditable, bVisible,
                   def.bFitToContent);
    pColumn->SetSortIncreasing(FALSE);
    m_control.AddColumn(pColumn);
  }
  return true;
}

void CAccountQuoteLayout::AddOrderRow(const COrder& order, CStockkeyPoolMgr* pPool,
                                      ReportColorTablePtr pColors) {
  CStockKey* pKey = nullptr;
  if (pPool) {
    pPool->AddPoolStockKey(order.m_strSymbol, 0, 1, 1);
    pKey = pPool->GetPoolStockKey(order.m_strSymbol);
  }
  m_control.AddRecord(MakeRow(order, pKey, std::move(pColors)));
}

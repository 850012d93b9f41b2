#include "qo/trade/ReportFinanceLayouts.h"

#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/QotReportCol.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRules.h"
#include "qo/trade/ReportQueryData.h"
#include "qo/trade/ReportViews.h"
#include "qo/trade/StoreFinanceReportRecs.h"
#include "qoTrade/OrderHelper.h"
#include "toolkit/ReportRecordItem.h"

namespace {

constexpr AccountLayoutColors kFinanceColors{
    161, 159, 160, 162, 163, 164, {151, 152, 153, 154, 155, 156, 157, 158}};

ReportColumnDef FinanceColumn(int nIndex, UINT nCaption, int nAlignment) {
  return ReportColumnDef{
      RUNTIME_CLASS(CQotReportCol), nIndex, nCaption, 80, -1, 0, nAlignment, 0, 1, 1};
}

std::vector<ReportColumnDef> QueryColumns() {
  return {FinanceColumn(0, 50150, 0), FinanceColumn(1, 50151, 1), FinanceColumn(2, 50056, 2),
          FinanceColumn(3, 50154, 1), FinanceColumn(4, 50155, 2), FinanceColumn(5, 50156, 2),
          FinanceColumn(6, 50157, 2), FinanceColumn(7, 50158, 2), FinanceColumn(8, 50159, 2)};
}

std::vector<ReportColumnDef> DetailColumns() {
  return {FinanceColumn(0, 50150, 0), FinanceColumn(1, 50151, 1), FinanceColumn(2, 50056, 2),
          FinanceColumn(3, 50153, 2), FinanceColumn(4, 50154, 1), FinanceColumn(5, 50155, 2),
          FinanceColumn(6, 50156, 2), FinanceColumn(7, 50157, 2), FinanceColumn(8, 50158, 2),
          FinanceColumn(9, 50159, 2)};
}

}  // namespace

UINT SwitchQuantityCaption(UINT nCaption, int nSalesMenuKind) {
  if (nSalesMenuKind != 0 && nCaption >= 50051 && nCaption <= 50054) return nCaption + 5;
  if (nSalesMenuKind == 0 && nCaption >= 50056 && nCaption <= 50059) return nCaption - 5;
  return nCaption;
}

// ---- Shared ----

CFinanceLayoutBase::CFinanceLayoutBase(CAuthMatchReportCtrl& control, CReportFontSetting& fonts,
                                       std::vector<ReportColumnDef> defs, int nPriceColumn,
                                       int nRatioColumn)
    : CAccountQuoteLayout(control, fonts),
      m_defs(std::move(defs)),
      m_nPriceColumn(nPriceColumn),
      m_nRatioColumn(nRatioColumn) {}

std::string CFinanceLayoutBase::GetTitle() { return ReportText(kTitle); }

const AccountLayoutColors& CFinanceLayoutBase::GetLayoutColors() const { return kFinanceColors; }

bool CFinanceLayoutBase::SetupColumns() {
  if (!m_control.m_hWnd) return false;
  const ReportVisibility visible = LoadLayoutVisibility(MakeKeys());
  if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(&m_control))) {
    const int nKind = pFrame->GetSalesMenuKind();
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
      m_defs[i].nCaption = SwitchQuantityCaption(m_defs[i].nCaption, nKind);
      m_defs[i].bVisible = i < visible.size() && !visible[i] ? 0 : 1;
    }
  }
  // Without a frame the definitions keep their own flags.
  return AddColumns(m_defs, ReportVisibility(), true);
}

bool CFinanceLayoutBase::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                  ReportColorTablePtr pColors) {
  CCreditVector* pCredits = pOrders ? pOrders->ViewLayoutCredit() : nullptr;
  if (!m_control.m_hWnd || !pCredits) return false;
  for (const CCredit* pCredit : *pCredits) {
    COrder order;
    if (!order.ImportOrder(pCredit) || order.m_strSymbol.empty()) continue;
    PrepareFinanceOrder(order);
    AddOrderRow(order, pPool, pColors);
  }
  return true;
}

double CFinanceLayoutBase::RowMaintenanceRatio(const CAuthMatchReportRec& rec) {
  const COrder& order = *rec.GetOrder();
  return CalcMaintenanceRatio(order.m_nOrderType, order.m_dCurPrice, order.m_nMatchVol,
                              GetFinanceAmountSlot(order), GetFinanceCollateralSlot(order));
}

void CFinanceLayoutBase::ApplyQuote(CAuthMatchReportRec& rec, CStockKey* pKey) {
  const std::string text = QuoteFieldText(pKey, FIELD_LAST_PRICE);
  rec.GetOrder()->m_dCurPrice = std::atof(text.c_str());
  SetNumberCell(rec.GetItem(m_nPriceColumn), rec.GetOrder()->m_dCurPrice, &text);
  SetNumberCell(rec.GetItem(m_nRatioColumn), RowMaintenanceRatio(rec), nullptr);
}

// ---- The financing query ----

CFinanceQueryPreLayout::CFinanceQueryPreLayout(CAuthMatchReportCtrl& control,
                                               CReportFontSetting& fonts)
    : CFinanceLayoutBase(control, fonts, QueryColumns(), 8, 7) {}

void CFinanceQueryPreLayout::SaveLayout() { SaveLayoutOf(CFinanceQueryPreData()); }

std::vector<std::string> CFinanceQueryPreLayout::GetColumnKeys() {
  return CFinanceQueryPreData().m_columnKeys;
}

bool CFinanceQueryPreLayout::IsOwningView(CWnd* pView) const {
  return pView && pView->IsKindOf(RUNTIME_CLASS(CReportFinanceQueryView));
}

CReportQueryData CFinanceQueryPreLayout::MakeKeys() const { return CFinanceQueryPreData(); }

CAuthMatchReportRec* CFinanceQueryPreLayout::MakeRow(const COrder& order, CStockKey* pKey,
                                                     ReportColorTablePtr pColors) {
  return new CFinanceQueryPreRec(order, pKey, std::move(pColors));
}

// ---- The financing detail ----

CFinanceDetailPreLayout::CFinanceDetailPreLayout(CAuthMatchReportCtrl& control,
                                                 CReportFontSetting& fonts)
    : CFinanceLayoutBase(control, fonts, DetailColumns(), 9, 8) {}

void CFinanceDetailPreLayout::SaveLayout() { SaveLayoutOf(CFinanceDetailPreData()); }

std::vector<std::string> CFinanceDetailPreLayout::GetColumnKeys() {
  return CFinanceDetailPreData().m_columnKeys;
}

bool CFinanceDetailPreLayout::IsOwningView(CWnd* pView) const {
  return pView && pView->IsKindOf(RUNTIME_CLASS(CReportFinanceQueryView));
}

CReportQueryData CFinanceDetailPreLayout::MakeKeys() const { return CFinanceDetailPreData(); }

CAuthMatchReportRec* CFinanceDetailPreLayout::MakeRow(const COrder& order, CStockKey* pKey,
                                                      ReportColorTablePtr pColors) {
  return new CFinanceDetailPreRec(order, pKey, std::move(pColors));
}

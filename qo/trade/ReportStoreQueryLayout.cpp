#include "qo/trade/ReportStoreQueryLayout.h"

#include <cstdlib>
#include <iterator>

#include "feed/Fields.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportQueryData.h"
#include "qo/trade/ReportViews.h"
#include "qo/trade/StoreFinanceReportRecs.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderHelper.h"

namespace {

constexpr AccountLayoutColors kStoreColors{
    140, 138, 139, 141, 142, 143, {130, 131, 132, 133, 134, 135, 136, 137}};

#define STORE_COLUMN(index, caption, align) \
  ReportColumnDef { RUNTIME_CLASS(CQotReportCol), index, caption, 60, -1, 0, align, 0, 1, 1 }
// The five columns of one position kind, from item index `at`.
#define STORE_KIND_COLUMNS(at)                                                                \
  STORE_COLUMN(at, 50126, 2), STORE_COLUMN(at + 1, 50127, 2), STORE_COLUMN(at + 2, 50128, 2), \
      STORE_COLUMN(at + 3, 50129, 2), STORE_COLUMN(at + 4, 50130, 2)

const ReportColumnDef kStoreColumns[] = {
    STORE_COLUMN(0, 50120, 0),  STORE_COLUMN(1, 50121, 2), STORE_COLUMN(2, 50122, 2),
    STORE_KIND_COLUMNS(3),      STORE_KIND_COLUMNS(8),     STORE_KIND_COLUMNS(13),
    STORE_COLUMN(18, 50131, 2),
};
static_assert(std::size(kStoreColumns) == CStoreQueryLayout::kColumns);

#define STORE_GROUP(index, caption, align, visible, parent)                             \
  TreeReportGroupDef {                                                                  \
    ReportColumnDef{                                                                    \
        RUNTIME_CLASS(CQotReportCol), index, caption, 60, -1, 0, align, 0, visible, 1}, \
        parent                                                                          \
  }
extern const TreeReportGroupDef kStoreHeader[];
#define STORE_PARENT(n) &kStoreHeader[n]
#define STORE_KIND_GROUP(at, parent)                          \
  STORE_GROUP(at, 50126, 2, 1, STORE_PARENT(parent)),         \
      STORE_GROUP(at + 1, 50127, 2, 1, STORE_PARENT(parent)), \
      STORE_GROUP(at + 2, 50128, 2, 1, STORE_PARENT(parent)), \
      STORE_GROUP(at + 3, 50129, 2, 1, STORE_PARENT(parent)), \
      STORE_GROUP(at + 4, 50130, 2, 1, STORE_PARENT(parent))

// Cash, financing and short-sale groups over five columns each; the leaves, left to right, are
// records 1-3, 8-22 and 7.
const TreeReportGroupDef kStoreHeader[] = {
    STORE_GROUP(0, 0, 1, 0, nullptr),
    STORE_GROUP(1, 50120, 0, 1, STORE_PARENT(0)),
    STORE_GROUP(2, 50121, 2, 1, STORE_PARENT(0)),
    STORE_GROUP(3, 50122, 2, 1, STORE_PARENT(0)),
    STORE_GROUP(4, 50123, 1, 1, STORE_PARENT(0)),
    STORE_GROUP(5, 50124, 1, 1, STORE_PARENT(0)),
    STORE_GROUP(6, 50125, 1, 1, STORE_PARENT(0)),
    STORE_GROUP(7, 50131, 2, 1, STORE_PARENT(0)),
    STORE_KIND_GROUP(8, 4),
    STORE_KIND_GROUP(13, 5),
    STORE_KIND_GROUP(18, 6),
};
static_assert(std::size(kStoreHeader) == CStoreQueryLayout::kHeaderRecords);

#undef STORE_KIND_GROUP
#undef STORE_PARENT
#undef STORE_GROUP
#undef STORE_KIND_COLUMNS
#undef STORE_COLUMN

}  // namespace

CStoreQueryLayout::CStoreQueryLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts)
    : CAccountQuoteLayout(control, fonts) {}

const ReportColumnDef* CStoreQueryLayout::GetColumnDefs() { return kStoreColumns; }
const TreeReportGroupDef* CStoreQueryLayout::GetHeaderDefs() { return kStoreHeader; }

void CStoreQueryLayout::SaveLayout() { SaveLayoutOf(CStoreQueryData()); }

std::string CStoreQueryLayout::GetTitle() { return ReportText(kTitle); }

std::vector<std::string> CStoreQueryLayout::GetColumnKeys() {
  return CStoreQueryData().m_columnKeys;
}

bool CStoreQueryLayout::IsOwningView(CWnd* pView) const {
  return pView && pView->IsKindOf(RUNTIME_CLASS(CReportStoreQueryView));
}

const AccountLayoutColors& CStoreQueryLayout::GetLayoutColors() const { return kStoreColors; }

bool CStoreQueryLayout::HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) {
  if (CAccountQuoteLayout::HasSymbol(pOrders, pPool, pKey)) return true;
  CCreditVector* pCredits = pOrders && pKey ? pOrders->ViewLayoutCredit() : nullptr;
  if (!pCredits) return false;
  std::string id;
  pKey->GetID(id);
  for (const CCredit* pCredit : *pCredits)
    if (pCredit && !id.empty() && pCredit->m_strSymbol == id) return true;
  return false;
}

bool CStoreQueryLayout::SetupHeader() {
  return SetupTreeReportHeader(&m_control, kStoreHeader, kHeaderRecords, kStoreColumns, kColumns);
}

bool CStoreQueryLayout::SetupColumns() {
  if (!m_control.m_hWnd) return false;
  const ReportVisibility visible = LoadLayoutVisibility(CStoreQueryData());
  // The page set-up has emptied the grid; the tree header holds the column list.
  return AddColumns(
      std::vector<ReportColumnDef>(std::begin(kStoreColumns), std::end(kStoreColumns)), visible,
      false);
}

bool CStoreQueryLayout::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                 ReportColorTablePtr pColors) {
  CHoldingVector* pHoldings = pOrders ? pOrders->ViewLayoutHolding(0) : nullptr;
  if (!m_control.m_hWnd || !pHoldings) return false;
  for (const CHolding* pHolding : *pHoldings) {
    COrder order;
    if (!order.ImportOrder(pHolding) || order.m_strSymbol.empty()) continue;
    PrepareStoreOrder(order);
    AddOrderRow(order, pPool, pColors);
  }
  return true;
}

void CStoreQueryLayout::ApplyQuote(CAuthMatchReportRec& rec, CStockKey* pKey) {
  const std::string price = QuoteFieldText(pKey, FIELD_LAST_PRICE);
  rec.GetOrder()->m_dCurPrice = std::atof(price.c_str());
  SetNumberCell(rec.GetItem(1), rec.GetOrder()->m_dCurPrice, &price);
  const std::string ratio = QuoteFieldText(pKey, FIELD_CHANGE_RATIO);
  rec.GetOrder()->m_var1 = std::atof(ratio.c_str());
  SetNumberCell(rec.GetItem(2), boost::get<double>(rec.GetOrder()->m_var1), &ratio);
}

CAuthMatchReportRec* CStoreQueryLayout::MakeRow(const COrder& order, CStockKey* pKey,
                                                ReportColorTablePtr pColors) {
  return new CStoreQueryRec(order, pKey, std::move(pColors));
}

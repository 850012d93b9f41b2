/*
 * Turns one futures or options order into report cells and later picks the colours of those cells.
 * Cells are appended by position, so the order of the calls in the constructor is the column
 * order, and child rows pad with empty cells until their values fall under the same columns. Child
 * rows start from the default constructor and receive order, key and colour table before their
 * first cell. The colour methods rely on these positions and on the order held by the row.
 */
#include "qo/trade/MatchFutOptQueryRec.h"

#include <cstdlib>

#include "feed/Fields.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/trade/ReportPriceHelpers.h"
#include "qoStock/StockKey.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CMatchFutOptQueryRec, CAuthMatchReportRec)

namespace {

constexpr int kCombinationSideSlot = 1;
constexpr int kMarketPriceType = 4;

}  // namespace

int CMatchFutOptQueryRec::GetCombinationSide(const COrder& order) {
  return GetReportRecordInt(order, kCombinationSideSlot);
}

CMatchFutOptQueryRec::CMatchFutOptQueryRec(const COrder& order, CStockKey* pKey,
                                           CStockKey* pLeg2Key, ReportColorTablePtr pColorTable)
    : CAuthMatchReportRec(order, pKey, std::move(pColorTable)) {
  const bool combination = IsReportCombination(m_order.m_nDealType);
  AddTimeCell(m_order.m_nOrderTime, "%H:%M:%S");
  AddTextCell(m_order.m_strOrderNo);
  AddProductCell(false);
  // A combination takes its side from the record slot instead of the order's own side field, here
  // and again in GetLegSide, so text and colour agree.
  AddSideCell(combination ? GetCombinationSide(m_order) : m_order.m_nSide);
  AddTextCell(ReportText(GetReportOpenCloseTextId(m_order.m_nOffset)));
  AddOrderFlagCell();
  // Price type 4 shows a fixed text with the number 0 behind it, so the order's price field is not
  // shown.
  if (m_order.m_nPriceType == kMarketPriceType)
    AddNumberCell(0, ReportText(kReportMarketPriceText));
  else
    AddPriceCell(m_order.m_dPrice, m_pStockKey);
  AddQtyCell(m_order.m_nVolume, false, false);
  AddCondCell();
  AddPriceQtyCell(m_order.m_dAvgPrice, m_pStockKey, true);
  AddQtyCell(m_order.m_nMatchVol, false, true);
  AddItem(new CReportRecordItemNumber(GetRemainingLots(), -1, std::string(), std::string()));
  AddLastPriceCell();
  AddTradeSourceCell(1);
  if (combination)
    AddCombinationChildRows(pLeg2Key);
  else
    AddPlainChildRows();
}

void CMatchFutOptQueryRec::AddPlainChildRows() {
  CXTPReportRecords* childs = m_order.m_childOrders.empty() ? nullptr : GetChilds();
  if (!childs) return;
  for (const COrder& child : m_order.m_childOrders) {
    auto* row = new CMatchFutOptQueryRec();
    row->SetOrder(child);
    row->SetStockKey(m_pStockKey);
    row->SetColorTable(m_pColorTable);
    // Pads up to cell 9, so the fill's price and quantity stand below the average price (9) and
    // matched quantity (10) of the parent row.
    row->FillEmptyCells(9);
    row->AddPriceQtyCell(child.m_dAvgPrice, m_pStockKey, true);
    row->AddQtyCell(child.m_nMatchVol, false, false, &m_order);
    row->FillEmptyCells(kCellCount);
    childs->Add(row);
  }
}

void CMatchFutOptQueryRec::AddCombinationChildRows(CStockKey* pLeg2Key) {
  const std::vector<COrder>& children = m_order.m_childOrders;
  CXTPReportRecords* childs = children.empty() ? nullptr : GetChilds();
  if (!childs) return;
  // The second leg first, with its own last price.
  const std::string leg2Last = QuoteText(pLeg2Key, FIELD_LAST_PRICE);
  // Set before SetOrder below, so the order given to the second leg's row already holds that leg's
  // last price.
  m_order.m_var1 = std::atof(leg2Last.c_str());
  auto* leg2 = new CMatchFutOptQueryRec();
  leg2->SetOrder(m_order);
  leg2->SetStockKey(pLeg2Key);
  leg2->SetColorTable(m_pColorTable);
  leg2->FillEmptyCells(2);
  leg2->AddLeg2ProductCell(pLeg2Key);
  leg2->AddSideCell(GetCombinationSide(children[0]));
  leg2->FillEmptyCells(9);
  leg2->AddPriceQtyCell(children[0].m_dAvgPrice, pLeg2Key, true);
  leg2->AddQtyCell(children[0].m_nMatchVol, false, true, &m_order);
  leg2->AddEmptyCell();
  // boost::get throws when the variant holds another type; the double stored from atof above is
  // what makes this read valid.
  leg2->AddNumberCell(boost::get<double>(m_order.m_var1), leg2Last);
  leg2->AddEmptyCell();
  childs->Add(leg2);
  // Further fills, keyed by the first leg, then the second, in turn.
  for (std::size_t i = 1; i < children.size(); ++i) {
    // Fill 0 went to the second leg's row, so i = 1 takes the first leg's key, i = 2 the second's
    // and i = 3 the first's again.
    CStockKey* key = i % 2 == 1 ? m_pStockKey : pLeg2Key;
    auto* row = new CMatchFutOptQueryRec();
    row->SetOrder(m_order);
    row->SetStockKey(key);
    row->SetColorTable(m_pColorTable);
    row->FillEmptyCells(9);
    row->AddPriceQtyCell(children[i].m_dAvgPrice, key, true);
    row->AddQtyCell(children[i].m_nMatchVol, false, false, &m_order);
    row->FillEmptyCells(kCellCount);
    childs->Add(row);
  }
}

int CMatchFutOptQueryRec::GetLegSide() const {
  if (!IsReportCombination(m_order.m_nDealType)) return m_order.m_nSide;
  if (GetParentRecord()) {
    // Child rows were added in the order of the child orders, so the row's index is also the index
    // of its order: row 0 reads children[0]. An index outside the list gives side 0.
    const int index = GetIndex();
    const std::vector<COrder>& children = m_order.m_childOrders;
    if (index >= 0 && index < static_cast<int>(children.size()))
      return GetCombinationSide(children[static_cast<std::size_t>(index)]);
    return 0;
  }
  return GetCombinationSide(m_order);
}

COLORREF CMatchFutOptQueryRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  if (IsSymbolOfType6(m_pStockKey)) return clrDefault;
  return RuleBackColor(GetMatchFutOptColorRules(), pItem, clrDefault);
}

COLORREF CMatchFutOptQueryRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                                COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  const int cell = CellIndexOf(pItem);
  ReportCellColorInput in;
  in.nSide = cell == 3 || cell == 9 ? GetLegSide() : m_order.m_nSide;
  in.nCond = GetReportCondCode(m_order.m_nCond);
  in.nChange = GetChangeValue();
  // Symbols of type 6 carry no limit marks, so their price cells keep their column colour.
  if (IsSymbolOfType6(m_pStockKey)) {
    const std::vector<ReportColorRule>& rules = GetMatchFutOptColorRules();
    if (cell < 0 || cell >= static_cast<int>(rules.size())) return clrDefault;
    // Works on a copy, because clearing bLimit in the shared rule table would change every other
    // row too.
    ReportColorRule rule = rules[static_cast<std::size_t>(cell)];
    rule.bLimit = false;
    return Color(GetReportTextColorIndex(rule, in));
  }
  return RuleTextColor(GetMatchFutOptColorRules(), pItem, in, clrDefault);
}

COLORREF CMatchFutOptQueryRec::GetRowBackColor(bool bEven) {
  return BackColor(bEven ? kMatchFutOptRowBack.nEven : kMatchFutOptRowBack.nOdd);
}

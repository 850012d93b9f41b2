/*
 * Fills the rows of three match reports cell by cell and answers the grid's colour requests for
 * them. Each three-argument constructor hands order, stock key and colour table to the base class,
 * then appends cells from the base's copies; a cell's position is its link to the window's column,
 * so the order of the Add calls is a contract with the column tables. Two of the row types finish
 * by hanging a child row under themselves for every entry of m_childOrders. Colours are looked up
 * on request, from a rule table per row type combined with the order's side, condition and price
 * change.
 */
#include "qo/trade/MatchReportRecs.h"

#include <algorithm>
#include <cstdlib>

#include "qo/base/ValueFormat.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/trade/ReportPriceHelpers.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CMatchSortRec, CAuthMatchReportRec)
IMPLEMENT_DYNAMIC(CMatchQueryRec, CAuthMatchReportRec)
IMPLEMENT_DYNAMIC(CMatchTradeMergerRec, CAuthMatchReportRec)

namespace {

// What the order still had working once the fill (or a merged trade's last fill) was done, in
// lots; the fills of the message service tell it, so a merged trade needs no sum of its own.
int RemainingLots(const COrder& fill) {
  return GetReportLots(fill.m_nRemainVol, fill.GetVolUnit());
}

// The order's matched quantity up to and including the fill.
int MatchedThrough(const COrder& fill) { return std::max(0, fill.m_nVolume - fill.m_nRemainVol); }

// The time of a merged trade's last fill.
int64_t LastFillTime(const COrder& merged) {
  // Starting from the merged order's own time gives an order without children a valid result, and
  // taking the maximum means the children need not be sorted: 10:00:05 with children at 10:00:09
  // and 10:00:03 gives 10:00:09.
  int64_t last = merged.m_nOrderTime;
  for (const COrder& child : merged.m_childOrders)
    last = std::max<int64_t>(last, child.m_nOrderTime);
  return last;
}

ReportCellColorInput ColorInputOf(const COrder& order, int32_t change) {
  ReportCellColorInput in;
  in.nSide = order.m_nSide;
  in.nCond = GetReportCondCode(order.m_nCond);
  in.nChange = change;
  return in;
}

// Field 52 as the quote windows write it, read back as a whole number; "--" without a key.
long VolumeFieldValue(const CStockKey* pKey) {
  if (!pKey) return 0;  // "--"
  std::string id, text;
  pKey->GetID(id);
  const int32_t value = pKey->GetField(FIELD_TOTAL_VOLUME);
  // A missing value ends up as 0, just as a missing key does, so the caller cannot tell either
  // from a real volume of zero.
  if (value == FIELD_NO_VALUE) return 0;
  FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, value, FIELD_TOTAL_VOLUME,
                    pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), nullptr,
                    FALSE);
  // atol stops at the first character that cannot belong to the number and yields 0 when the text
  // does not start with one.
  return std::atol(text.c_str());
}

}  // namespace

// ---- Match report by order ----

CMatchSortRec::CMatchSortRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable)
    : CAuthMatchReportRec(order, pKey, std::move(pColorTable)) {
  AddTimeCell(m_order.m_nOrderTime, "%H:%M:%S");
  AddTextCell(m_order.m_strOrderNo);
  AddProductCell(false);
  AddTypeSideCell();
  AddOrderFlagCell();
  AddPriceCell(m_order.m_dPrice, m_pStockKey);
  AddQtyCell(m_order.m_nVolume, true, false);
  AddCondCell();
  AddPriceQtyCell(m_order.m_dAvgPrice, m_pStockKey, true);
  AddQtyCell(m_order.m_nMatchVol, true, true);
  auto* rest = new CReportRecordItemNumber(
      RemainingLots(m_order), -1, std::string(),
      m_order.m_nTradeType == 1 ? ReportText(kReportOddLotPrefixText) : std::string());
  AddItem(rest);
  // This is cell 11, the index CMatchSortLayout::PriceCell() returns for live price updates; a
  // cell added or removed above must change that number too.
  AddLastPriceCell();
  AddTradeSourceCell(0);
  AddChildRows();
}

void CMatchSortRec::AddChildRows() {
  CXTPReportRecords* childs = m_order.m_childOrders.empty() ? nullptr : GetChilds();
  if (!childs) return;
  for (const COrder& child : m_order.m_childOrders) {
    // The default constructor adds no cells. The three-argument one would append the full parent
    // set and descend into the child's own children.
    auto* row = new CMatchSortRec();
    row->SetOrder(child);
    row->SetStockKey(m_pStockKey);
    row->SetColorTable(m_pColorTable);
    // Eight blanks cover cells 0 to 7, so the fill's price lands in cell 8 under the average price
    // and its quantity in cell 9 under the matched quantity. The later call pads the row to 13
    // cells.
    row->FillEmptyCells(8);
    row->AddPriceCell(child.m_dAvgPrice, m_pStockKey);
    row->AddQtyCell(child.m_nMatchVol, true, false, &m_order);
    row->FillEmptyCells(kCellCount);
    childs->Add(row);
  }
}

COLORREF CMatchSortRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  return RuleBackColor(GetMatchSortColorRules(), pItem, clrDefault);
}

COLORREF CMatchSortRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                         COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  return RuleTextColor(GetMatchSortColorRules(), pItem, ColorInputOf(m_order, GetChangeValue()),
                       clrDefault);
}

COLORREF CMatchSortRec::GetRowBackColor(bool bEven) {
  return BackColor(bEven ? kMatchSortRowBack.nEven : kMatchSortRowBack.nOdd);
}

// ---- Match query ----

CMatchQueryRec::CMatchQueryRec(const COrder& order, CStockKey* pKey,
                               ReportColorTablePtr pColorTable)
    : CAuthMatchReportRec(order, pKey, std::move(pColorTable)) {
  AddTextCell(m_order.m_strOrderNo);
  AddProductCell(false);
  AddTypeSideCell();
  AddQtyCell(m_order.m_nVolume, true, false);
  AddPriceCell(m_order.m_dPrice, m_pStockKey);
  AddValueCell(m_order.m_report.dMatchAmount, false);
  AddTimeCell(m_order.m_nOrderTime, "%H:%M:%S");
  // Cell 7, matching CMatchQueryLayout::PriceCell(); the change and volume cells follow it
  // directly.
  AddLastPriceCell();
  const std::string change = QuoteText(m_pStockKey, FIELD_CHANGE);
  m_order.m_var1 = std::atof(change.c_str());
  // boost::get throws when the variant holds another type, so the double must be stored first. The
  // cell gets both the number and the original text, which keeps a non-numeric text visible
  // although atof turns it into 0.
  AddNumberCell(boost::get<double>(m_order.m_var1), change);
  const int volume = static_cast<int>(VolumeFieldValue(m_pStockKey));
  m_order.m_var2 = volume;
  AddValueCell(volume, false);
  AddTradeSourceCell(0);
}

COLORREF CMatchQueryRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  return RuleBackColor(GetMatchQueryColorRules(), pItem, clrDefault);
}

COLORREF CMatchQueryRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                          COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  return RuleTextColor(GetMatchQueryColorRules(), pItem, ColorInputOf(m_order, GetChangeValue()),
                       clrDefault);
}

COLORREF CMatchQueryRec::GetRowBackColor(bool bEven) {
  return BackColor(bEven ? kMatchQueryRowBack.nEven : kMatchQueryRowBack.nOdd);
}

// ---- Merged trades ----

CMatchTradeMergerRec::CMatchTradeMergerRec(const COrder& order, CStockKey* pKey,
                                           ReportColorTablePtr pColorTable)
    : CAuthMatchReportRec(order, pKey, std::move(pColorTable)) {
  AddTextCell(m_order.m_strOrderNo);
  AddProductCell(false);
  AddTypeSideCell();
  AddQtyCell(m_order.m_nVolume, true, false);
  AddPriceCell(m_order.m_dPrice, m_pStockKey);
  AddTimeCell(m_order.m_nOrderTime, "%H:%M:%S");
  AddQtyCell(m_order.m_nMatchVol, true, true);
  auto* rest = new CReportRecordItemNumber(
      RemainingLots(m_order), -1, std::string(),
      m_order.m_nTradeType == 1 ? ReportText(kReportOddLotPrefixText) : std::string());
  AddItem(rest);
  // Running total rather than this trade's own quantity: a volume of 5000 with 2000 remaining
  // gives 3000, and a remainder above the volume is clamped to 0.
  AddQtyCell(MatchedThrough(m_order), true, true);
  AddPriceQtyCell(m_order.m_dAvgPrice, m_pStockKey, true);
  AddValueCell(m_order.m_report.dMatchAmount, true);
  AddTimeCell(LastFillTime(m_order), "%H:%M:%S", " ");
  AddTradeSourceCell(0);
  AddChildRows();
}

void CMatchTradeMergerRec::AddChildRows() {
  CXTPReportRecords* childs = m_order.m_childOrders.empty() ? nullptr : GetChilds();
  if (!childs) return;
  for (const COrder& child : m_order.m_childOrders) {
    auto* row = new CMatchTradeMergerRec();
    row->SetOrder(child);
    row->SetStockKey(m_pStockKey);
    row->SetColorTable(m_pColorTable);
    // Six blanks stand under parent cells 0 to 5. The fill's quantity is then cell 6, a blank sits
    // under the remaining lots, and the running total, price, amount and time take cells 8 to 11;
    // the last blank completes the 13.
    row->FillEmptyCells(6);
    row->AddQtyCell(child.m_nMatchVol, true, false, &m_order);
    row->AddEmptyCell();
    row->AddQtyCell(MatchedThrough(child), true, false, &m_order);
    row->AddPriceCell(child.m_dAvgPrice, m_pStockKey);
    row->AddValueCell(child.m_report.dMatchAmount, false);
    row->AddTimeCell(child.m_nOrderTime, "%H:%M:%S");
    row->AddEmptyCell();
    childs->Add(row);
  }
}

COLORREF CMatchTradeMergerRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  return RuleBackColor(GetMatchTradeMergerColorRules(), pItem, clrDefault);
}

COLORREF CMatchTradeMergerRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                                COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  return RuleTextColor(GetMatchTradeMergerColorRules(), pItem,
                       ColorInputOf(m_order, GetChangeValue()), clrDefault);
}

COLORREF CMatchTradeMergerRec::GetRowBackColor(bool bEven) {
  return BackColor(bEven ? kMatchTradeMergerRowBack.nEven : kMatchTradeMergerRowBack.nOdd);
}

/*
 * Builds the cells of a report row and picks their colours when they are drawn. A derived row
 * calls the Add helpers in column order, since a cell's place in the row is also its index into
 * the rule table. Some helpers write back into the row's order copy (names, ids, last price), so a
 * step that reads those fields must come after them. At draw time GetItemMetrics asks the derived
 * row for colours; RuleBackColor and RuleTextColor turn a cell's rule into an index, which the
 * shared colour table turns into a colour.
 */
#include "qo/trade/AuthMatchReportRec.h"

#include <cstdlib>

#include "qo/marketdata/StockMgr.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/trade/ReportPriceHelpers.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

IMPLEMENT_DYNAMIC(CAuthMatchReportRec, CXTPReportRecord)

std::string ReportText(int nId) { return nId ? CStrUtil::LoadResourceString(nId) : std::string(); }

CAuthMatchReportRec::CAuthMatchReportRec() : m_pColorTable(std::make_shared<CReportColorTable>()) {}

// The order is copied, so later changes to the caller's order don't reach the row. The key is kept
// as a bare pointer and must outlive its use here.
CAuthMatchReportRec::CAuthMatchReportRec(const COrder& order, CStockKey* pKey,
                                         ReportColorTablePtr pColorTable)
    : m_order(order), m_pStockKey(pKey), m_pColorTable(std::move(pColorTable)) {
  // Color and BackColor use the table without a null test, so a row built without one gets its
  // own.
  if (!m_pColorTable) m_pColorTable = std::make_shared<CReportColorTable>();
}

CAuthMatchReportRec::~CAuthMatchReportRec() = default;

// Defined here rather than in the header because the conversion to the base class needs the full
// CStockKey type, which the header only forward-declares.
CStockAttr* CAuthMatchReportRec::GetStockAttr() const { return m_pStockKey; }

void CAuthMatchReportRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                         XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  if (!pDrawArgs || !pItemMetrics) return;
  // A draw call without a row counts as row 0 and so takes the even colour.
  const int index = pDrawArgs->pRow ? pDrawArgs->pRow->GetIndex() : 0;
  const bool even = index % 2 == 0;
  // The stripe colour goes in as the default, so a cell for which the derived row has no colour of
  // its own can hand it back.
  pItemMetrics->clrBackground = GetItemBackColor(pDrawArgs->pItem, GetRowBackColor(even));
  // Must precede the link step below, which copies this foreground. The link colour belongs to the
  // control's paint manager, not to the cell, so it is set again for each link cell drawn.
  pItemMetrics->clrForeground =
      GetItemTextColor(pDrawArgs->pItem, pDrawArgs->pRow, pItemMetrics->clrForeground);
  // Product links draw in their cell's colour.
  if (pDrawArgs->pItem && pDrawArgs->pItem->GetHyperlinksCount() > 0 && pDrawArgs->pControl)
    if (CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager())
      paint->m_clrHyper.SetCustomValue(pItemMetrics->clrForeground);
  // These reports never show a selection.
  if (pDrawArgs->pRow) pDrawArgs->pRow->SetSelected(FALSE);
}

std::string CAuthMatchReportRec::GetProductDisplayText(const std::string& id, bool bAlias) {
  const std::size_t dot = id.find('.');
  // An id without a dot, or with nothing after it, comes back unchanged: "2330" and "2330." stay
  // as they are, while "2330.TW" is looked up with exchange "TW".
  if (dot == std::string::npos || dot + 1 >= id.size()) return id;
  std::string out;
  GetSymbolDisplayName(out, id, id.substr(dot + 1), bAlias ? TRUE : FALSE);
  return out;
}

// ---- Cells ----

CXTPReportRecordItem* CAuthMatchReportRec::AddEmptyCell() {
  return AddItem(new CXTPReportRecordItem());
}

CXTPReportRecordItem* CAuthMatchReportRec::AddTextCell(const std::string& text) {
  return AddItem(new CXTPReportRecordItemText(text));
}

CXTPReportRecordItem* CAuthMatchReportRec::AddNumberCell(double dValue,
                                                         const std::string& caption) {
  auto* item = new CXTPReportRecordItemNumber(dValue);
  item->SetCaption(caption);
  return AddItem(item);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddTimeCell(int64_t nTime, const char* pszFormat,
                                                       const std::string& missing) {
  // Zero and negative times count as missing. That cell still gets a date item, with value 0, so
  // the column holds one item type, and it has no tooltip.
  if (nTime > 0) {
    auto* item = new CXTPReportRecordItemDateTime(CTime(nTime));
    item->SetFormatString(pszFormat);
    item->SetTooltip(CTime(nTime).Format("%Y/%m/%d %H:%M:%S"));
    return AddItem(item);
  }
  auto* item = new CXTPReportRecordItemDateTime(CTime(0));
  item->SetFormatString(pszFormat);
  item->SetCaption(missing);
  return AddItem(item);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddProductCell(bool bPositionText) {
  // Refreshes the order copy before the text is chosen, because both the display text and the
  // tooltip below read m_strSymbol. After this call the row's order carries the key's name and id.
  if (m_pStockKey) {
    m_pStockKey->GetName(m_order.m_strSymbolName);
    m_pStockKey->GetID(m_order.m_strSymbol, 0);
  } else {
    m_order.m_strSymbolName = m_order.m_strSymbol;
  }
  const std::string text =
      bPositionText ? GetProductDisplayText(m_order.m_strSymbol, true) : m_order.m_strSymbolName;
  auto* item = new CReportRecordItemProdID(text, m_order.m_strSymbol);
  item->SetTooltip(m_order.m_strSymbol);
  // The link spans the text from 0 to its length, so it has to be sized from the final display
  // text, not from the id.
  if (m_pStockKey) item->AddHyperlink(0, static_cast<int>(text.size()));
  return AddItem(item);
}

// Works on the order's leg 2 fields alone and leaves the first leg's name and id untouched. The
// key is a parameter because the row stores only the first leg's key.
CXTPReportRecordItem* CAuthMatchReportRec::AddLeg2ProductCell(CStockKey* pLeg2Key) {
  if (pLeg2Key) {
    pLeg2Key->GetName(m_order.m_strLeg2SymbolName);
    pLeg2Key->GetID(m_order.m_strLeg2Symbol, 0);
  } else {
    m_order.m_strLeg2SymbolName = m_order.m_strLeg2Symbol;
  }
  const std::string& text = m_order.m_strLeg2SymbolName;
  auto* item = new CReportRecordItemProdID(text, m_order.m_strLeg2Symbol);
  item->SetTooltip(m_order.m_strLeg2Symbol);
  if (pLeg2Key) item->AddHyperlink(0, static_cast<int>(text.size()));
  return AddItem(item);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddPriceCell(double dPrice, CStockKey* pKey) {
  return AddNumberCell(dPrice, FormatReportPrice(dPrice, pKey, "%.2f"));
}

// The caption is formatted from the price and its key, while the raw price stays the cell's value,
// which is what GetLimitMark compares if the item is a number item.
CXTPReportRecordItem* CAuthMatchReportRec::AddPriceQtyCell(double dPrice, CStockKey* pKey,
                                                           bool bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(dPrice, -1, std::string(), std::string());
  item->SetCaption(FormatReportPrice(dPrice, pKey, "%.2f"));
  item->SetBlankIfZero(bBlankIfZero ? TRUE : FALSE);
  return AddItem(item);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddQtyCell(int nShares, bool bPrefix, bool bBlankIfZero,
                                                      const COrder* pUnitOrder) {
  // Both the lot unit and the trade type come from the same order, so a row showing another
  // order's quantity must pass that order. With a unit of 1000, 2500 shares show as 2 lots.
  const COrder& unit = pUnitOrder ? *pUnitOrder : m_order;
  const std::string prefix =
      bPrefix && unit.m_nTradeType == 1 ? ReportText(kReportOddLotPrefixText) : std::string();
  auto* item = new CReportRecordItemNumber(GetReportLots(nShares, unit.GetVolUnit()), -1,
                                           std::string(), prefix);
  item->SetBlankIfZero(bBlankIfZero ? TRUE : FALSE);
  return AddItem(item);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddValueCell(double dValue, bool bBlankIfZero) {
  auto* item = new CReportRecordItemNumber(dValue, -1, std::string(), std::string());
  item->SetBlankIfZero(bBlankIfZero ? TRUE : FALSE);
  return AddItem(item);
}

std::string CAuthMatchReportRec::QuoteText(const CStockKey* pKey, int nField) {
  if (!pKey) return "--";
  std::string text;
  // A field reported as having no value and one with an empty text are treated alike, so callers
  // get a non-empty string either way.
  if (pKey->GetFieldString(nField, text) == FIELD_NO_VALUE || text.empty()) return "--";
  return text;
}

CXTPReportRecordItem* CAuthMatchReportRec::AddLastPriceCell() {
  const std::string text = QuoteText(m_pStockKey, FIELD_LAST_PRICE);
  // Without a quote the text is "--", which atof reads as 0, so m_dCurPrice becomes 0. Code that
  // calculates with m_dCurPrice has to run after this call.
  m_order.m_dCurPrice = std::atof(text.c_str());
  return AddNumberCell(m_order.m_dCurPrice, text);
}

CXTPReportRecordItem* CAuthMatchReportRec::AddTradeSourceCell(int nMap) {
  std::string name;
  // A missing stock manager and a failed lookup both end in "--"; the manager is tested first so
  // that it isn't called through a null pointer.
  if (!g_pStockMgr || !g_pStockMgr->GetTradeName(nMap, m_order.m_strTradeSource, name)) name = "--";
  return AddTextCell(name);
}

// Joins two resource texts without a separator. A type or side without a text id adds nothing, so
// the cell may be empty.
CXTPReportRecordItem* CAuthMatchReportRec::AddTypeSideCell() {
  return AddTextCell(ReportText(GetReportOrderTypeTextId(m_order.m_nOrderType)) +
                     ReportText(GetReportSideTextId(m_order.m_nSide)));
}

CXTPReportRecordItem* CAuthMatchReportRec::AddSideCell(int nSide) {
  return AddTextCell(ReportText(GetReportSideTextId(nSide)));
}

CXTPReportRecordItem* CAuthMatchReportRec::AddCondCell() {
  // The value is the converted code, not the order's letter. A code without a text id gets a
  // single blank as its caption.
  const int cond = GetReportCondCode(m_order.m_nCond);
  const int id = GetReportCondTextId(cond);
  return AddNumberCell(cond, id ? ReportText(id) : std::string(" "));
}

CXTPReportRecordItem* CAuthMatchReportRec::AddOrderFlagCell() {
  return AddTextCell(ReportText(GetReportOrderFlagTextId(m_order.m_nOrderFlagCode)));
}

// Only adds cells: a row that already has nCount or more is left alone.
void CAuthMatchReportRec::FillEmptyCells(int nCount) {
  while (GetItemCount() < nCount) AddEmptyCell();
}

int CAuthMatchReportRec::GetRemainingLots() const {
  // The fill tells what its order still had working; the order's own children include that fill,
  // so a sum of matched quantities would count it twice.
  return GetReportLots(m_order.m_nRemainVol, m_order.GetVolUnit());
}

// ---- Colours ----

int32_t CAuthMatchReportRec::GetChangeValue() const {
  // INT32_MIN stands for "no change known" and keeps that case apart from a real change of 0;
  // GetReportChangeColorIndex tests for it first.
  if (!m_pStockKey) return INT32_MIN;
  const int32_t v = m_pStockKey->GetField(FIELD_CHANGE);
  return v == FIELD_NO_VALUE ? INT32_MIN : v;
}

ReportLimitMark CAuthMatchReportRec::GetLimitMark(CXTPReportRecordItem* pItem) const {
  // The cast gives null for a null item or one that isn't a number item, so text cells carry no
  // limit mark.
  auto* number = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pItem);
  if (!number) return ReportLimitMark::None;
  if (IsLimitUpPrice(m_order.m_strSymbol, number->GetValue(), m_pStockKey))
    return ReportLimitMark::Up;
  if (IsLimitDownPrice(m_order.m_strSymbol, number->GetValue(), m_pStockKey))
    return ReportLimitMark::Down;
  return ReportLimitMark::None;
}

COLORREF CAuthMatchReportRec::Color(int nIndex) const { return m_pColorTable->GetColor(nIndex); }

COLORREF CAuthMatchReportRec::BackColor(int nIndex) const {
  return m_pColorTable->GetColor2(nIndex);
}

COLORREF CAuthMatchReportRec::RuleBackColor(const std::vector<ReportColorRule>& rules,
                                            CXTPReportRecordItem* pItem,
                                            COLORREF clrDefault) const {
  const int cell = CellIndexOf(pItem);
  // Cells outside the row give -1 and cells past the end of the table have no rule; both keep the
  // default. So do cells whose rule doesn't ask for limit marking, which saves the price
  // comparison.
  if (cell < 0 || cell >= static_cast<int>(rules.size()) || !rules[cell].bLimit) return clrDefault;
  // Index 0 means "no limit colour", so it must not be looked up in the table.
  const int back = GetReportLimitBackIndex(rules[cell], GetLimitMark(pItem));
  return back ? BackColor(back) : clrDefault;
}

COLORREF CAuthMatchReportRec::RuleTextColor(const std::vector<ReportColorRule>& rules,
                                            CXTPReportRecordItem* pItem,
                                            const ReportCellColorInput& in,
                                            COLORREF clrDefault) const {
  const int cell = CellIndexOf(pItem);
  if (cell < 0 || cell >= static_cast<int>(rules.size())) return clrDefault;
  ReportCellColorInput input = in;
  // A mark the caller has already set wins; otherwise the cell's own value decides. The change is
  // made on a copy, so the caller's input can be reused for other cells.
  if (rules[cell].bLimit && input.limit == ReportLimitMark::None) input.limit = GetLimitMark(pItem);
  return Color(GetReportTextColorIndex(rules[cell], input));
}

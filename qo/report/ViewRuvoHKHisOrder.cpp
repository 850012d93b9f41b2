/*
 * Fetches past Hong Kong orders from the broker and shows them in a virtual grid that holds one
 * record for all rows. The answer text is parsed into m_rows, sorted, then filtered by account and
 * market into m_shown, whose entries point into m_rows. For each cell the record asks the view,
 * which finds the row through m_sortIndex and m_shown and fills a scratch COrder from it. Since
 * m_shown holds bare pointers, m_rows must not be sorted, grown or cleared while m_shown is in
 * use. The query and market combo helpers are free functions that take the view or combo as a
 * parameter.
 */
#include "qo/report/ViewRuvoHKHisOrder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoHKDetailRecordDlg.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/TradeHelpers.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CRuvoHKHisOrderRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKHisOrder, CViewRuvoHKRangePage)

namespace {

constexpr const char* kHKHisOrderPage = "eHKQueryHisOrder";
constexpr UINT kHisAllMarketsText = 61204;
constexpr UINT kHisAccKindCash = 61304, kHisAccKindMargin = 61303;
// Used both for the price cell's text and for the decimals stored in the scratch order, so the two
// stay in step.
constexpr int kHisPriceDecimals = 4;
// The broker's state of an order it refused: its message shows in red.
constexpr int kHisStateRefused = 96;
// The state link covers the length of "A00000000".
constexpr int kHisStateLinkLength = 9;
constexpr int kHisOrderFlags = 1;
// The trade caption's side part.
constexpr int kHisCaptionSide = 2;

// The index is the cell's position in the record, so it must agree with the order in which the
// record's constructor adds its cells and with the column numbers in the switches below. The
// columns differ only in index, caption and width.
#define HKHIS_COLUMN(index, caption, width) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, 5, 0, 1, 1 }
const ReportColumnDef kHKHisOrderColumns[] = {
    HKHIS_COLUMN(0, 67641, 70), HKHIS_COLUMN(1, 61041, 70),  HKHIS_COLUMN(2, 67642, 70),
    HKHIS_COLUMN(3, 67643, 70), HKHIS_COLUMN(4, 67644, 52),  HKHIS_COLUMN(5, 61269, 70),
    HKHIS_COLUMN(6, 67645, 70), HKHIS_COLUMN(7, 67646, 70),  HKHIS_COLUMN(8, 67647, 70),
    HKHIS_COLUMN(9, 67648, 70), HKHIS_COLUMN(10, 67649, 70), HKHIS_COLUMN(11, 61274, 70),
};
#undef HKHIS_COLUMN

// Positions of the fields in a parsed row. They must keep the order of the names in
// GetHKHisOrderFieldTable, and kHisFieldCount must stay last because it is the least length a row
// may have.
enum HKHisOrderField {
  kHisFieldOID,
  kHisFieldAID,
  kHisFieldCID,
  kHisFieldCreateTime,
  kHisFieldTT,
  kHisFieldOT,
  kHisFieldBS,
  kHisFieldStockID,
  kHisFieldStockName,
  kHisFieldQoriginal,
  kHisFieldPrice,
  kHisFieldPriceType,
  kHisFieldOrderNo,
  kHisFieldQcurrent,
  kHisFieldQnext,
  kHisFieldQmatched,
  kHisFieldCode,
  kHisFieldCodeMsg,
  kHisFieldState,
  kHisFieldStateMsg,
  kHisFieldCanCancel,
  kHisFieldCanModify,
  kHisFieldSource,
  kHisFieldCurrency,
  kHisFieldIsPreOrder,
  kHisFieldMark,
  kHisFieldCancelConfirmTime,
  kHisFieldActType,
  kHisFieldMultiCurrency,
  kHisFieldMarket,
  kHisFieldCount
};

// A time of 0 stands for "none" and gives an empty text; without the check such an order would
// show a day at the start of the 1970 epoch.
std::string HisOrderTimeText(int32_t nTime, const char* szFormat) {
  if (nTime == 0) return std::string();
  return CTime(static_cast<int64_t>(nTime)).Format(szFormat);
}

std::string HisOrderQtyText(int nQty) {
  return COrderUtil::ConvertNumber(std::to_string(nQty), -1);
}

// The part of a stock code after its last full stop; the whole code without one.
std::string HisOrderCodeTail(const std::string& code) {
  // "X.00700" gives "00700" and "A.B.5" gives "5"; a code that ends in a full stop gives an empty
  // text.
  const std::size_t dot = code.rfind('.');
  return dot == std::string::npos ? code : code.substr(dot + 1);
}

// A type of 1 stays 1 and everything else, 0 included, becomes 2. The cell text, the sort key and
// the order's account type all come through here, so they cannot disagree.
int HisOrderAccountKind(const HKHisOrderRow& row) { return row.actType == 1 ? 1 : 2; }

}  // namespace

// ---- Rules ----

const ViewFieldDef* GetHKHisOrderFieldTable() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid.
  // Rows are read by position: a name added or moved here needs the same change in
  // HKHisOrderField.
  static const std::vector<ViewFieldDef> table = MakeHKFieldTable({"OID",
                                                                   "AID",
                                                                   "CID",
                                                                   "CreateTime",
                                                                   "TT",
                                                                   "OT",
                                                                   "BS",
                                                                   "StockID",
                                                                   "StockName",
                                                                   "Qoriginal",
                                                                   "Price",
                                                                   "PriceType",
                                                                   "OrderNo",
                                                                   "Qcurrent",
                                                                   "Qnext",
                                                                   "Qmatched",
                                                                   "Code",
                                                                   "CodeMsg",
                                                                   "State",
                                                                   "StateMsg",
                                                                   "CanCancel",
                                                                   "CanModify",
                                                                   "Source",
                                                                   "Currency",
                                                                   "IsPreOrder",
                                                                   "Mark",
                                                                   "CancelConfirmTime",
                                                                   "ActType",
                                                                   "MultiCurrency",
                                                                   "Market"});
  return table.data();
}

// The values are told apart by position alone, so the empty text in front has to stay for the
// dates to remain second and third.
std::vector<HKPageParam> MakeHKHistoryPageParams(int nFromDate, int nToDate) {
  return {HKPageParam::Text(""), HKPageParam::Number(nFromDate), HKPageParam::Number(nToDate),
          HKPageParam::Number(1), HKPageParam::Text("")};
}

BOOL SendHKHistoryPageQuery(CViewTitleBase& view, const char* szPage,
                            const std::vector<HKPageParam>& params, std::string* pAccount) {
  CDealMgr* deals = DealMgr();
  // The callback holds szPage and params by reference, so it must run before this function
  // returns. It reports 1 only when a request was really made. Without a deal manager the query is
  // given a null object.
  return view.SendAccountQuery(
      deals ? deals->GetTSObject() : nullptr,
      [&](ITSObject* object, ITSRequest** request) {
        *request = MakeHKPageRequest(object, szPage, params);
        return *request ? 1 : 0;
      },
      pAccount);
}

BOOL ReadHKHisOrderRow(const CTradeViewRow& row, HKHisOrderRow* pOut) {
  // A row with more fields than expected is accepted and the extra ones are ignored; a shorter one
  // would make the reads by position run past its end.
  if (static_cast<int>(row.m_values.size()) < kHisFieldCount) return FALSE;
  // Values are gathered in a local row and moved out at the end, so pOut keeps its old content
  // when the row is refused.
  HKHisOrderRow r;
  struct IntField {
    int field;
    int* value;
  };
  // Each of these must hold a number, or the whole row is refused. The state is not among them: it
  // stays text and is turned into a number where it is used.
  const IntField ints[] = {
      {kHisFieldTT, &r.tradeType},        {kHisFieldQoriginal, &r.orderQty},
      {kHisFieldPriceType, &r.priceType}, {kHisFieldQcurrent, &r.currentQty},
      {kHisFieldQnext, &r.nextQty},       {kHisFieldQmatched, &r.matchedQty},
      {kHisFieldCanCancel, &r.canCancel}, {kHisFieldCanModify, &r.canModify},
      {kHisFieldActType, &r.actType},
  };
  for (const IntField& f : ints)
    if (!ReadHKInt(row.GetValue(f.field), f.value)) return FALSE;
  if (!ReadHKDouble(row.GetValue(kHisFieldPrice), &r.price)) return FALSE;
  // The flag comes as a number or as "Y"/"N".
  const std::string& multi = row.GetValue(kHisFieldMultiCurrency);
  // When the text is no number, "Y" counts as 1 and any other text as 0, so this field never
  // causes a row to be refused.
  if (!ReadHKInt(multi, &r.multiCurrency)) r.multiCurrency = multi == "Y" ? 1 : 0;
  // The result is not tested, so a missing time does not cost the row. With date and time both 0,
  // the date and time cells stay empty.
  CTradeViewParser::ParseCreateDT(row.GetValue(kHisFieldCreateTime), &r.createDate,
                                  &r.createTime);
  r.orderType = CTradeViewParser::ParseOT(row.GetValue(kHisFieldOT));
  r.side = CTradeViewParser::ParseBS(row.GetValue(kHisFieldBS));
  r.orderId = row.GetValue(kHisFieldOID);
  r.accountId = row.GetValue(kHisFieldAID);
  r.customerId = row.GetValue(kHisFieldCID);
  r.stockId = row.GetValue(kHisFieldStockID);
  r.stockName = row.GetValue(kHisFieldStockName);
  r.orderNo = row.GetValue(kHisFieldOrderNo);
  r.code = row.GetValue(kHisFieldCode);
  r.codeMsg = row.GetValue(kHisFieldCodeMsg);
  r.state = row.GetValue(kHisFieldState);
  r.stateMsg = row.GetValue(kHisFieldStateMsg);
  r.source = row.GetValue(kHisFieldSource);
  r.currency = row.GetValue(kHisFieldCurrency);
  r.isPreOrder = row.GetValue(kHisFieldIsPreOrder);
  r.mark = row.GetValue(kHisFieldMark);
  r.cancelConfirmTime = row.GetValue(kHisFieldCancelConfirmTime);
  r.market = row.GetValue(kHisFieldMarket);
  *pOut = std::move(r);
  return TRUE;
}

// Rows equal in date, code and time compare as false both ways, as std::sort requires, and may
// then end up in either order. Codes compare as text: on one date "00005" comes before "00700",
// but "10" would also come before "9".
bool CompareHisOrderRows(const HKHisOrderRow& a, const HKHisOrderRow& b) {
  if (a.createDate != b.createDate) return a.createDate > b.createDate;
  const std::string ta = HisOrderCodeTail(a.stockId), tb = HisOrderCodeTail(b.stockId);
  if (ta != tb) return ta < tb;
  return a.createTime > b.createTime;
}

void FillOrderFromRow(const HKHisOrderRow& row, const std::vector<CMarketInfo>& markets,
                      COrder* pOrder) {
  // Starting from a fresh order matters because callers reuse one scratch order for many rows.
  // Otherwise a row whose market is not in the list would keep the market name of the row before
  // it.
  COrder o;
  o.m_nDealType = DEAL_HK;
  o.m_nOrderFlags = kHisOrderFlags;
  o.m_strOID = row.orderId;
  o.m_strAccountID = row.accountId;
  o.m_strAccountID2 = row.customerId;
  // Either part being set is enough to convert; only when both are 0 does the time become 0, the
  // value HisOrderTimeText shows as empty.
  o.m_nOrderTime =
      row.createDate != 0 || row.createTime != 0
          ? static_cast<int32_t>(COrderUtil::ConvertTime(row.createDate, row.createTime))
          : 0;
  o.m_nTDate = row.createDate;
  o.m_nTradeType = row.tradeType;
  o.m_nOrderType = row.orderType;
  o.m_nSide = row.side;
  // The broker's code as the program's symbol and back, so that the name table can answer.
  std::string id, name;
  const std::string symbol =
      CTradeViewParser::GetVexaID(row.stockId, CTradeViewParser::kHKPageTradeType);
  // If the code cannot be converted, the broker's own code serves as the symbol, so the order
  // still has something to show and to sort by.
  if (COrderUtil::ConvertSymbol(symbol, DEAL_HK, id, name))
    o.m_strSymbol = id;
  else
    o.m_strSymbol = row.stockId;
  // The name table's name wins; the name sent with the answer is used only when the table gave
  // none.
  o.m_strSymbolName = name.empty() ? row.stockName : name;
  o.m_nVolume = row.orderQty;
  o.m_dPrice = row.price;
  o.m_nPriceType = row.priceType;
  o.m_strOrderNo = row.orderNo;
  o.m_nRemainVol = row.currentQty;
  // Worked out, not read: an order of 1000 with a next quantity of 600 gives 400.
  o.m_nCancelVol = row.orderQty - row.nextQty;
  o.m_nMatchVol = row.matchedQty;
  o.m_strCode = row.code;
  o.m_strCodeText = row.codeMsg;
  // Text that does not begin with a number gives 0. The row itself keeps the original text.
  o.m_nState = std::atoi(row.state.c_str());
  o.m_strStatusText = row.stateMsg;
  o.m_strTradeSource = row.source;
  o.m_strCurrency = row.currency;
  o.m_strExchange = row.market;
  o.m_nAccType = HisOrderAccountKind(row);
  o.m_nPriceDecimals = kHisPriceDecimals;
  FillServiceTSID(&o);
  // The first entry with the row's code wins. FillHKMarketCombo puts the extra markets in front of
  // the supported ones, so an extra market's name takes precedence. An unknown code leaves the
  // market name as a new order has it.
  for (const CMarketInfo& m : markets)
    if (m.code == row.market) {
      o.m_strMarketName = m.name;
      break;
    }
  *pOrder = std::move(o);
}

// Nearly all texts come from the scratch order, so it must have been filled from this same row
// beforehand. Only the last column reads the row directly.
std::string GetHKHisOrderCellText(const HKHisOrderRow& row, const COrder& o, int nColumn) {
  switch (nColumn) {
    case 0:
      return HisOrderTimeText(o.m_nOrderTime, "%Y/%m/%d");
    case 1:
      return o.m_strMarketName;
    case 2:
      return o.m_strOrderNo;
    case 3:
      return o.FormatSymbolString(1);
    case 4:
      return BuildTradeCaption(&o, kHisCaptionSide, FALSE);
    case 5:
      return HisOrderQtyText(o.m_nRemainVol);
    case 6:
      return HisOrderQtyText(o.m_nCancelVol);
    case 7: {
      // A price of exactly 0 means there is no figure to show, so the price type's text stands in
      // its place. A price of 12.5 shows as "12.5000".
      if (o.m_dPrice == 0) return GetPriceTypeText(&o);
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", kHisPriceDecimals, o.m_dPrice);
      return text;
    }
    case 8:
      return HisOrderQtyText(o.m_nMatchVol);
    case 9:
      return HisOrderTimeText(o.m_nOrderTime, "%H:%M:%S");
    case 10:
      return o.m_strStatusText;
    case 11:
      return win::LoadStringText(HisOrderAccountKind(row) == 1 ? kHisAccKindCash
                                                               : kHisAccKindMargin);
    default:
      return std::string();
  }
}

COLORREF GetHKHisOrderCellColor(const HKHisOrderRow& row, int nColumn) {
  if (nColumn == 4) return SideTextColor(row.side);
  // The state arrives as text, so it is converted for the comparison; text without a leading
  // number counts as 0 and stays black.
  if (nColumn == CRuvoHKHisOrderRec::kStateColumn &&
      std::atoi(row.state.c_str()) == kHisStateRefused)
    return RGB(255, 0, 0);
  return RGB(0, 0, 0);
}

// Sorting uses the values behind the cells, not their texts, so a quantity of 900 comes before
// 1000. A column outside the table, such as the -1 that OnSortColumn sets, gives the same blank
// key for each row and so has no effect on the order.
HKFundsSortKey GetHKHisOrderSortKey(const HKHisOrderRow& row, const COrder& o, int nColumn) {
  switch (nColumn) {
    // The date and time columns share one key, the full moment of the order. Sorting by the time
    // column therefore also goes by date first.
    case 0:
    case 9:
      return static_cast<int>(o.m_nOrderTime);
    // The key is the market's code, while the cell shows its name, so the sorted names need not be
    // in alphabetical order.
    case 1:
      return row.market;
    case 2:
      return o.m_strOrderNo;
    case 3:
      return o.m_strSymbol;
    case 4:
      return o.m_nSide;
    case 5:
      return o.m_nRemainVol;
    case 6:
      return o.m_nCancelVol;
    case 7:
      return o.m_dPrice;
    case 8:
      return o.m_nMatchVol;
    case 10:
      return o.m_strStatusText;
    case 11:
      return HisOrderAccountKind(row);
    default:
      return std::monostate{};
  }
}

void SortHKHisOrderEntries(std::vector<HKFundsSortEntry>& entries, int nDirection) {
  // The secondary key decides only between entries whose primary keys are equal. Within one column
  // the keys have one type, so values are compared with values of the same kind.
  auto less = [](const HKFundsSortEntry& a, const HKFundsSortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    return a.secondary < b.secondary;
  };
  // The downward sort swaps the arguments instead of reversing an upward result, because reversing
  // would also turn round rows with equal keys. Direction 0 empties the index, which is the state
  // ResetGrid leaves as well.
  if (nDirection > 0)
    std::stable_sort(entries.begin(), entries.end(), less);
  else if (nDirection < 0)
    std::stable_sort(
        entries.begin(), entries.end(),
        [&less](const HKFundsSortEntry& a, const HKFundsSortEntry& b) { return less(b, a); });
  else
    entries.clear();
}

void FillHKMarketCombo(CComboBox& combo, const std::string& strCodes,
                       std::vector<CMarketInfo>& markets, std::vector<std::string>& codes) {
  // Both lists are emptied before the window test, so a combo without a window leaves no markets
  // from an earlier fill behind.
  markets.clear();
  codes.clear();
  if (!combo.m_hWnd) return;
  combo.ResetContent();
  combo.SetItemData(combo.AddString(win::LoadStringText(kHisAllMarketsText).c_str()), 0);
  if (CDealMgr* deals = DealMgr()) {
    const std::string tsid = deals->GetActServiceTSID();
    if (!tsid.empty()) {
      std::vector<CMarketInfo> supported;
      deals->GetSupportMarket(tsid, supported);
      // The extra markets go straight into the list and the supported ones are appended after
      // them. Searches take the first match, so this order decides which entry counts when a code
      // is in both.
      deals->GetExtraMarket(tsid, markets);
      markets.insert(markets.end(), supported.begin(), supported.end());
    }
  }
  // The pieces are compared exactly as they stand, without trimming, so "A, B" would look for " B"
  // with its space. An empty list leaves only the entry for all markets.
  std::stringstream list(strCodes);
  for (std::string code; std::getline(list, code, ',');) {
    auto found = std::find_if(markets.begin(), markets.end(),
                              [&](const CMarketInfo& m) { return m.code == code; });
    // A code the active service does not offer is left out of the combo and of codes alike, which
    // keeps the numbering without gaps.
    if (found == markets.end()) continue;
    codes.push_back(found->code);
    // The code is pushed first, so the item data is its position counted from 1, and 0 stays free
    // for all markets. With "A,X,B" and X unknown, A gets 1 and B gets 2.
    combo.SetItemData(combo.AddString(found->name.c_str()), static_cast<DWORD_PTR>(codes.size()));
  }
  combo.SetCurSel(0);
}

std::string HKSelectedMarket(const CComboBox& combo, const std::vector<std::string>& codes) {
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  // No window or no selection counts as 0, the same as all markets. The range test then guards the
  // lookup: 2 reads codes[1], and a number beyond the list gives an empty text.
  const int data = sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : 0;
  return data >= 1 && data <= static_cast<int>(codes.size())
             ? codes[static_cast<std::size_t>(data - 1)]
             : std::string();
}

// ---- The record ----

CRuvoHKHisOrderRec::CRuvoHKHisOrderRec(HWND hView) {
  // Cells are added in column order, 0 to 11: three texts, the product, the trade type, four
  // numbers for columns 5 to 8, the time, the state link and the account kind. Adding or moving
  // one shifts the column numbers used throughout the page.
  for (int i = 0; i < 3; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(new CQuickRecordItemType(std::string()));
  for (int i = 0; i < 4; ++i) AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  // The state cell gets the view's window, which is why the record is made only when an answer is
  // shown and the window exists.
  auto* state = new CRecordItemVirtualText(std::string(), hView);
  state->AddHyperlink(0, kHisStateLinkLength);
  AddItem(state);
  AddItem(new CXTPReportRecordItemText(std::string()));
  // The record stands for all rows of the grid, so it is tied to no single order.
  SetOrder(nullptr);
}

void CRuvoHKHisOrderRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                         int nItemIndex) {
  // A window of another class, or a missing row, gives an empty text. The index passed on is the
  // row's place in the grid, which the view translates through its sort index.
  auto* view = dynamic_cast<CViewRuvoHKHisOrder*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

void CRuvoHKHisOrderRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                        XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  // The base class goes first, because the text and colour it sets are then replaced by those of
  // the actual row.
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewRuvoHKHisOrder*>(grid->GetParent()) : nullptr;
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  const int row = pDrawArgs->pRow->GetIndex(), column = pDrawArgs->pColumn->GetItemIndex();
  pItemMetrics->strText = view->GetCellText(row, column);
  const COLORREF color = view->GetCellColor(row, column);
  // One item draws its column for all rows, so its colour has to be set on each call, black
  // included; otherwise the red of one row would carry over to the next.
  if (CXTPReportRecordItem* item = pDrawArgs->pItem) item->SetTextColor(color);
  pItemMetrics->clrForeground = color;
}

// ---- The view ----

// The order history takes any period from the earliest day on; a kept answer keeps the market.
CViewRuvoHKHisOrder::CViewRuvoHKHisOrder()
    : CViewRuvoHKRangePage(kHKHisOrderPage, kTitle,
                           HKRangePageSetup{kTemplate, kFitColumn, -1, true, false, false}) {}

CViewRuvoHKHisOrder::~CViewRuvoHKHisOrder() = default;

const ReportColumnDef* CViewRuvoHKHisOrder::GetPageColumns(int* pCount) const {
  *pCount = static_cast<int>(std::size(kHKHisOrderColumns));
  return kHKHisOrderColumns;
}

void CViewRuvoHKHisOrder::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewRuvoHKRangePage::OnTradeServiceChanged(strServiceId, bConnected);
  // Once the service is gone, the date range goes back to today.
  if (!bConnected) SetPickersToToday();
}

std::vector<HKPageParam> CViewRuvoHKHisOrder::MakePageParams() const {
  return MakeHKHistoryPageParams(GetPickerDate(TRUE), GetPickerDate(FALSE));
}

BOOL CViewRuvoHKHisOrder::MakeRequest() {
  return SendHKHistoryPageQuery(*this, kHKHisOrderPage, MakePageParams(), &m_strRequestAccount);
}

BOOL CViewRuvoHKHisOrder::ShowAnswer() {
  // Emptying comes before parsing, so an answer that cannot be parsed leaves an empty grid and not
  // the rows of the previous one.
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKHisOrderFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    HKHisOrderRow row;
    // One unreadable row does not spoil the answer: it is logged with its position and the rest
    // are still shown.
    if (ReadHKHisOrderRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKHisOrder: row %zu of %s unreadable, skipped", i,
                       kHKHisOrderPage);
  }
  // Sorting must be finished before the addresses of rows are collected below, since it moves rows
  // within the vector.
  std::sort(m_rows.begin(), m_rows.end(), CompareHisOrderRows);
  // When another account is selected than the one asked about, nothing is shown, but m_rows stays
  // filled.
  if (IsRequestAccount(GetSelectedAccount())) {
    const std::string market = SelectedMarket();
    for (const HKHisOrderRow& row : m_rows)
      if (market.empty() || row.market == market) m_shown.push_back(&row);
  }
  // The record's state link needs the view's window.
  if (IsQueryLog()) ShowNoDataMessage(static_cast<int>(m_shown.size()));
  // The grid receives one record and a row count; the cells are fetched from the view when they
  // are drawn.
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    PopulateGrid(new CRuvoHKHisOrderRec(m_hWnd), static_cast<int>(m_shown.size()));
  return TRUE;
}

void CViewRuvoHKHisOrder::ClearRows() {
  // The grid and m_shown let go of the rows first. Clearing m_rows before them would leave m_shown
  // with dangling pointers.
  ResetGrid();
  m_rows.clear();
}

// Drops what is shown but keeps m_rows. The lists are emptied before the grid, so a cell asked for
// in between finds no row.
void CViewRuvoHKHisOrder::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  EmptyGrid();
}

const HKHisOrderRow* CViewRuvoHKHisOrder::GetRowAt(int nRow) const {
  return HKRangeRowAt(m_shown, m_sortIndex, nRow);
}

BOOL CViewRuvoHKHisOrder::GetOrderOfRow(int nRow, COrder* pOrder) {
  const HKHisOrderRow* row = GetRowAt(nRow);
  if (!row) return FALSE;
  FillOrderFromRow(*row, m_markets, pOrder);
  // Must follow FillOrderFromRow, which replaces the whole order and would wipe out the account
  // details.
  FillOrderAccount(pOrder);
  return TRUE;
}

std::string CViewRuvoHKHisOrder::GetCellText(int nRow, int nColumn) {
  COrder order;
  if (!GetOrderOfRow(nRow, &order)) return " ";
  // GetRowAt cannot be null here, because GetOrderOfRow has just found the same row.
  std::string text = GetHKHisOrderCellText(*GetRowAt(nRow), order, nColumn);
  if ((nColumn == 5 || nColumn == 6 || nColumn == 8) && (text.empty() || text == "--")) text = "0";
  return text;
}

COLORREF CViewRuvoHKHisOrder::GetCellColor(int nRow, int nColumn) {
  const HKHisOrderRow* row = GetRowAt(nRow);
  return row ? GetHKHisOrderCellColor(*row, nColumn) : RGB(0, 0, 0);
}

std::string& CViewRuvoHKHisOrder::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  strText = GetCellText(nRow, nColumn);
  return strText;
}

void CViewRuvoHKHisOrder::OnSortColumn(int nColumn) {
  // An unknown column, 12 for example, becomes -1, which yields equal keys for all rows. A header
  // click sorts by one column only, so the secondary column is switched off too.
  m_nSortColumn = nColumn >= 0 && nColumn < CRuvoHKHisOrderRec::kColumnCount ? nColumn : -1;
  m_nSecondaryColumn = -1;
}

// Works out both keys of each shown row once, so the many comparisons of the sort need no order to
// be filled. Each entry remembers its position in m_shown, which itself is never reordered.
void CViewRuvoHKHisOrder::OnSortChanged() {
  m_sortIndex.clear();
  m_sortIndex.reserve(m_shown.size());
  COrder order;
  for (int i = 0; i < static_cast<int>(m_shown.size()); ++i) {
    const HKHisOrderRow& row = *m_shown[static_cast<std::size_t>(i)];
    FillOrderFromRow(row, m_markets, &order);
    m_sortIndex.push_back({i, GetHKHisOrderSortKey(row, order, m_nSortColumn),
                           GetHKHisOrderSortKey(row, order, m_nSecondaryColumn)});
  }
  CQotReportCtrl* grid = GetGrid();
  // The direction is read from the grid's header; without a grid it is 0 and the index ends up
  // empty.
  SortHKHisOrderEntries(m_sortIndex, grid ? GetReportSortDirection(grid->GetReportHeader()) : 0);
  if (grid && grid->m_hWnd) grid->RedrawControl();
}

BOOL CViewRuvoHKHisOrder::ExportRows() {
  std::vector<int> columns;
  // Takes the columns from the table, so the file gets all of them whether or not they are
  // visible.
  for (const ReportColumnDef& c : kHKHisOrderColumns) columns.push_back(c.nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}

BOOL CViewRuvoHKHisOrder::IsLinkCell(int nColumn, int nRow) {
  const HKHisOrderRow* row = GetRowAt(nRow);
  return nColumn == CRuvoHKHisOrderRec::kStateColumn && row && !row->orderNo.empty();
}

void CViewRuvoHKHisOrder::OpenOrderSteps(int nRow) {
  COrder order;
  // The link belongs to the single record and so appears to the grid as present on each row. This
  // test stops rows without an order number from opening the dialog.
  if (!IsLinkCell(CRuvoHKHisOrderRec::kStateColumn, nRow) || !GetOrderOfRow(nRow, &order)) return;
  // The dialog receives the address of the local order, which lives until the modal call returns.
  // The stock code is the broker's own, not the converted symbol held in the order.
  CRuvoHKDetailRecordDlg dlg(&order, GetRowAt(nRow)->stockId, this);
  qoDoModal(&dlg);
}

void CViewRuvoHKHisOrder::OnDestroy() {
  // Taken off the notification list while the window still exists, so the stock manager does not
  // go on notifying a destroyed window.
  if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(this);
  CViewRuvoHKRangePage::OnDestroy();
}

BOOL CViewRuvoHKHisOrder::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    // The fields beyond the common header may be read only once the code shows that it is this
    // kind of notification.
    if (hdr->code == XTP_NM_REPORT_HYPERLINK) {
      // A link click counts as handled in any column, but only the state column opens something;
      // other notifications go to the base class.
      if (item->pRow && item->pColumn &&
          item->pColumn->GetItemIndex() == CRuvoHKHisOrderRec::kStateColumn)
        OpenOrderSteps(item->pRow->GetIndex());
      *pResult = 0;
      return TRUE;
    }
  }
  return CViewRuvoHKRangePage::OnNotify(wParam, lParam, pResult);
}

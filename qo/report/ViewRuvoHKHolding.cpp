/*
 * Shows the Hong Kong account's stock holdings as a grid with a totals row, and starts sell
 * orders, a detail dialog and a stop-profit-loss web page from its rows. A query runs from
 * SendHoldingQuery through ReadHoldingResult, which replaces the kept answer, to ShowHoldings,
 * which builds an order and a record per entry of the chosen market. The records hold pointers
 * into that answer, so the grid has to be emptied before the answer is released. The market tables
 * of LoadMarkets feed the market box, the choice of row buttons and the web address. The query,
 * the answer reading and the market box are written against the base view, which reaches them as a
 * parameter.
 */
#include "qo/report/ViewRuvoHKHolding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <memory>

#include "server/MVProxy2/MVProxy.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/StockHoldingData.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOZMHKHolding.h"
#include "qo/report/ViewRuvoRealTimeStockGainLoss.h"
#include "qo/report/ViewRuvoHKHoldingDetailDlg.h"
#include "qo/report/ViewTexts.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/ShellUtil.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Profile.h"

IMPLEMENT_DYNAMIC(CRuvoHKHoldingRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKHolding, CViewRuvoStockQueryBase)

namespace {

// Indexed by the view type, so SetViewType has to check for 0 to 2 before it reads here.
constexpr UINT kHKHoldingTitles[3] = {37302, 37303, 37304};
constexpr UINT kHKHoldingAllMarkets = 61204;
constexpr UINT kHKHoldingSellText = 61346;
constexpr UINT kHKHoldingDetailText = 61345;
constexpr UINT kHKHoldingStopPLText = 61210;
constexpr UINT kHKHoldingCashText = 61241;
constexpr UINT kHKHoldingMarginText = 61240;
constexpr UINT kHKHoldingSubBrokerText = 61405;
constexpr UINT kHKHoldingTotalText = 61209;
// The groups over the value columns: in the trading and in the settlement currency.
constexpr UINT kHKHoldingTradeGroup = 67680;
constexpr UINT kHKHoldingSettleGroup = 67681;
// Gain and loss colours of the trading colours.
constexpr int kHKGainColor = 25;
constexpr int kHKLossColor = 26;
constexpr int kHKFitMinimum = 60;
// The code of the order event (1335) that opens an order in the order entry.
constexpr WPARAM kHKOrderToEntry = static_cast<WPARAM>(-11);
// The trade-area tab a sell shows and the user value the order entry reads it from.
constexpr int kHKSellTab = 3;
constexpr int kHKMarketComboWidth = 110;
// For a drop-down list the height given at creation includes the opened list, so this is no height
// of the closed box.
constexpr int kHKMarketComboDrop = 200;
constexpr int kHKGap = 6;
// The summary list: rows 1.6 times the height of a full-width character.
constexpr double kHKSummaryRowFactor = 1.6;
// Only the height of this text is used, by the WM_MEASUREITEM answer in WindowProc.
constexpr char kHKSummaryMeasureChar[] = "國";

// The fit flag goes in twice. It is 0 for the two button columns, whose buttons have fixed widths,
// and 1 for the others.
#define HKH_COLUMN(index, caption, width, align, fit) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, fit, align, 0, 1, fit }
// The index of a column is also the position of its cell in CRuvoHKHoldingRec, whose constructors
// add the cells in this order. Moving a column here means moving its AddItem call and checking the
// column numbers used in GetItemMetrics and in the totals row.
const ReportColumnDef kHKHoldingColumns[] = {
    HKH_COLUMN(0, 61001, 76, 1, 0),   HKH_COLUMN(1, 61210, 76, 1, 0),
    HKH_COLUMN(2, 61041, 60, 1, 1),   HKH_COLUMN(3, 61236, 60, 1, 1),
    HKH_COLUMN(4, 61094, 60, 1, 1),   HKH_COLUMN(5, 61245, 180, 1, 1),
    HKH_COLUMN(6, 61246, 60, 1, 1),   HKH_COLUMN(7, 61247, 64, 2, 1),
    HKH_COLUMN(8, 61248, 60, 2, 1),   HKH_COLUMN(9, 61249, 60, 2, 1),
    HKH_COLUMN(10, 61250, 60, 2, 1),  HKH_COLUMN(11, 61251, 180, 2, 1),
    HKH_COLUMN(12, 61252, 180, 2, 1), HKH_COLUMN(13, 61167, 60, 2, 1),
    HKH_COLUMN(14, 61253, 60, 2, 1),  HKH_COLUMN(15, 61098, 60, 2, 1),
    HKH_COLUMN(16, 61254, 60, 2, 1),  HKH_COLUMN(17, 61167, 60, 2, 1),
    HKH_COLUMN(18, 61253, 60, 2, 1),  HKH_COLUMN(19, 61098, 60, 2, 1),
    HKH_COLUMN(20, 61254, 60, 2, 1),
};
#undef HKH_COLUMN
// Stops the build when a column is added here without raising the count that OnCreate passes along
// with the table.
static_assert(std::size(kHKHoldingColumns) == CViewRuvoHKHolding::kColumnCount);

// Columns 0 to 12 under the root, then the two currency groups over four columns each.
#define HKH_GROUP(caption, at) \
  {caption, -1, false}, {61167, at, true}, {61253, at, true}, {61098, at, true}, { 61254, at, true }
// The second value is the position of the parent in this same array, -1 for the root. The groups
// stand at 13 and 18, so their leaves are 14 to 17 and 19 to 22. The 23 entries hold 21 leaves,
// one per column; an entry put in before a group shifts the two parent numbers.
const TreeHeaderCell kHKHoldingHeader[] = {
    {61001, -1, true},
    {61210, -1, true},
    {61041, -1, true},
    {61236, -1, true},
    {61094, -1, true},
    {61245, -1, true},
    {61246, -1, true},
    {61247, -1, true},
    {61248, -1, true},
    {61249, -1, true},
    {61250, -1, true},
    {61251, -1, true},
    {61252, -1, true},
    HKH_GROUP(kHKHoldingTradeGroup, 13),
    HKH_GROUP(kHKHoldingSettleGroup, 18),
};
#undef HKH_GROUP

// Reads a fixed character field of an answer or account record. The scan ends at the field's size,
// so a field filled to its last character without a terminator is still read within its bounds.
template <std::size_t N>
std::string EntryText(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string(field, n);
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
bool SameNoCase(const std::string& a, const char* b) {
  const std::size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The format has to consume exactly one double. Text beyond 63 characters is cut off by snprintf.
std::string Format(const std::string& format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format.c_str(), value);
  return text;
}

// The caller hands the new cell to a record with AddItem. Quantities are made with blankIfZero, so
// an empty position shows nothing, while prices and amounts show their zero.
CReportRecordItemNumber* NumberCell(double value, const std::string& format, bool blankIfZero) {
  auto* cell = new CReportRecordItemNumber(value, format, -1, std::string(), std::string());
  cell->SetBlankIfZero(blankIfZero ? TRUE : FALSE);
  return cell;
}

// Zero counts as a gain here.
void SetGainColor(CXTPReportRecordItem* cell, double value) {
  cell->SetTextColor(GetColor(value >= 0 ? kHKGainColor : kHKLossColor));
}

// Expects the rate in percent already: 12.5 is shown as 12.50%. The cell keeps the number as its
// value, and only its caption is replaced by the text.
CReportRecordItemNumber* RateCell(double value) {
  CReportRecordItemNumber* cell = NumberCell(value, "%.2f", false);
  cell->SetCaption(HKHoldingRateText(value));
  SetGainColor(cell, value);
  return cell;
}

// Falls back to the symbol itself when the lookup fails or gives an empty id, so the result is
// empty only for an empty symbol.
std::string TradeIdOf(const std::string& symbol) {
  char id[17] = {};
  return MVGetTradeID(symbol.c_str(), id) == 1 && id[0] ? std::string(id) : symbol;
}

}  // namespace

// ---- Rules ----

std::string HKMarketQtyFormat(const std::string& strMarket) {
  return SameNoCase(strMarket, "HK") ? "%.0f" : "%.4f";
}

// On a primary market quantities are whole numbers whatever the market; elsewhere the market
// decides, so 10 is written as 10 for HK and as 10.0000 for US.
std::string HKHoldingQtyFormat(const std::string& strMarket, bool bPrimary) {
  return bPrimary ? "%.0f" : HKMarketQtyFormat(strMarket);
}

// HK amounts have no decimals, US amounts four and those of other markets three. The comparison
// ignores case.
std::string HKHoldingAmountFormat(const std::string& strMarket) {
  if (SameNoCase(strMarket, "HK")) return "%.0f";
  if (SameNoCase(strMarket, "US")) return "%.4f";
  return "%.3f";
}

// Only an exact zero becomes N/A; a tiny rate such as 0.001 still gives 0.00%.
std::string HKHoldingRateText(double dRate) {
  return dRate == 0 ? std::string("N/A") : Format("%.2f", dRate) + "%";
}

bool IsHKSubBrokerCode(const std::string& strBrokerCode) { return SameNoCase(strBrokerCode, "PS"); }

std::string HKHoldingSymbolText(const COrder& order) {
  std::string text = order.FormatSymbolString(1);
  if (IsHKSubBrokerCode(order.m_strBrokerCode))
    text += "(" + win::LoadStringText(kHKHoldingSubBrokerText) + ")";
  return text;
}

// Adds the figures of the settlement currency group, columns 17 to 19, and not figures 1 to 3 of
// the trading currency. Null entries are passed over, and an empty list gives zeros.
HKHoldingTotals SumHKHoldings(const std::vector<const NXP_HK_HOLDING*>& entries) {
  HKHoldingTotals totals;
  for (const NXP_HK_HOLDING* entry : entries) {
    if (!entry) continue;
    totals.dValue += entry->dFigures[5];
    totals.dCost += entry->dFigures[6];
    totals.dGain += entry->dFigures[7];
  }
  // The rate is a fraction: a gain of 50 on a cost of 200 gives 0.25. A cost of zero gives 0,
  // which the totals row then shows as N/A.
  totals.dRate = totals.dCost != 0 ? totals.dGain / totals.dCost : 0;
  return totals;
}

// Cuts at the last full stop, so 0700.HK gives 0700 and ABC.D.US gives ABC.D. An id without one is
// returned whole.
std::string HKStopPLSecurityNo(const std::string& strTradeId) {
  const std::size_t stop = strTradeId.rfind('.');
  return stop == std::string::npos ? strTradeId : strTradeId.substr(0, stop);
}

// Takes what follows the first ###: ab###12 gives 12. Without the marks the result is empty and
// not the whole text.
std::string HKStopPLAccountPart(const std::string& strAccountText) {
  const std::size_t marks = strAccountText.find("###");
  return marks == std::string::npos ? std::string() : strAccountText.substr(marks + 3);
}

// The eleven placeholders are filled by position from the list in MakeStopProfitLossUrl, so both
// have to change together. Without a host there is no format, and in the end no page is opened.
std::string HKStopPLDefaultFormat(const std::string& strHost) {
  if (strHost.empty()) return {};
  return "http://" + strHost +
         "/StopPLSet.aspx?u=%s&a=%s&i=%s&t=%s&m=%s&strAccKind=%s&strBrkNo=%s&strGDName=%s"
         "&strGDNO=%s&strSecurityNO=%s&strSecurityName=%s";
}

// ---- Rows ----

CRuvoHKHoldingRec::CRuvoHKHoldingRec(bool bPrimary, COrder* pOrder, const NXP_HK_HOLDING* pEntry)
    : m_pEntry(pEntry) {
  // The order belongs to this constructor from here on, so the early return below frees it as
  // well.
  std::unique_ptr<COrder> order(pOrder);
  // Without an order or an entry the record gets no cells, and its entry pointer is cleared.
  if (!order || !pEntry) {
    m_pEntry = nullptr;
    return;
  }
  const NXP_HK_HOLDING& e = *pEntry;
  auto actions = std::make_unique<CQuickButtonArray>();
  // Selling and details are offered on primary markets only. Other rows get one disabled, empty
  // button, so that the cell still exists and the later cells keep their column numbers.
  if (bPrimary) {
    actions->AddText(CViewRuvoHKHolding::kCmdSell, win::LoadStringText(kHKHoldingSellText));
    actions->AddText(CViewRuvoHKHolding::kCmdDetail, win::LoadStringText(kHKHoldingDetailText));
  } else {
    actions->AddText(0, std::string())->bEnabled = 0;
  }
  AddItem(new CQuickRecItemTextButton(actions.release(), 38));
  // Unlike the sell and detail buttons, this one is put on the rows of every market.
  auto stop = std::make_unique<CQuickButtonArray>();
  stop->AddText(CViewRuvoHKHolding::kCmdStopPL, win::LoadStringText(kHKHoldingStopPLText));
  AddItem(new CQuickRecItemTextButton(stop.release(), 76));
  AddItem(new CQotBaseRecItemText(order->m_strMarketName));
  // Account types other than 1 and 2 leave the cell blank.
  const UINT accType = order->m_nAccType == 1   ? kHKHoldingCashText
                       : order->m_nAccType == 2 ? kHKHoldingMarginText
                                                : 0;
  AddItem(new CQotBaseRecItemText(accType ? win::LoadStringText(accType) : std::string()));
  AddItem(new CQotBaseRecItemText(order->m_strCurrency));
  const std::string symbolText = HKHoldingSymbolText(*order);
  auto* symbol = new CReportRecordItemProdID(symbolText, order->m_strSymbol);
  // The link covers the whole text, including the sub-broker suffix. It makes GetItemMetrics
  // colour the underline and lets a click reach PrepareLinkOrder.
  symbol->AddHyperlink(0, static_cast<int>(symbolText.size()));
  AddItem(symbol);
  std::string date;
  // FillOrderFromHolding leaves 0 for an entry without a date, which keeps the cell blank here.
  // Otherwise the time is split in local time, so the day shown depends on the time zone of the
  // computer.
  if (order->m_nDate1 > 0) {
    const std::time_t t = order->m_nDate1;
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y/%m/%d", &tm);
    date = text;
  }
  AddItem(new CQotBaseRecItemText(date));
  const std::string market = EntryText(e.szMarket);
  const std::string qty = HKHoldingQtyFormat(market, bPrimary);
  const std::string amount = HKHoldingAmountFormat(market);
  // From here on the cells read the entry and not the order, because the order keeps its
  // quantities as whole numbers. These are columns 7 to 20, in order.
  AddItem(NumberCell(e.dClosePrice, "%.4f", false));
  AddItem(NumberCell(e.dLastQty, qty, true));
  AddItem(NumberCell(e.dStopQty, qty, true));
  AddItem(NumberCell(e.dQty, qty, true));
  // The sellable quantity follows the market even on a primary one: a US row there formats 10 held
  // shares as 10 and 10 sellable ones as 10.0000.
  AddItem(NumberCell(e.dSellableQty, HKMarketQtyFormat(market), true));
  AddItem(NumberCell(e.dFigures[0], "%.4f", false));
  // Figures 1 to 4 fill the trading currency group, columns 13 to 16, with as many decimals as the
  // market asks for.
  AddItem(NumberCell(e.dFigures[1], amount, false));
  AddItem(NumberCell(e.dFigures[2], amount, false));
  CReportRecordItemNumber* gain = NumberCell(e.dFigures[3], amount, false);
  SetGainColor(gain, e.dFigures[3]);
  AddItem(gain);
  AddItem(RateCell(e.dFigures[4]));
  // Figures 5 to 8 fill the settlement currency group, columns 17 to 20. Its three amounts have no
  // decimals in any market.
  AddItem(NumberCell(e.dFigures[5], "%.0f", false));
  AddItem(NumberCell(e.dFigures[6], "%.0f", false));
  CReportRecordItemNumber* settleGain = NumberCell(e.dFigures[7], "%.0f", false);
  SetGainColor(settleGain, e.dFigures[7]);
  AddItem(settleGain);
  AddItem(RateCell(e.dFigures[8]));
  // The record takes the order over only now that the cells are built; until here the local
  // pointer would free it on an exception.
  SetOrder(order.release());
}

// The totals row gets as many cells as a holding row, but no order and no buttons. OnRowButton and
// PrepareLinkOrder test for the order before they build a sell from a row.
CRuvoHKHoldingRec::CRuvoHKHoldingRec(const HKHoldingTotals& totals) {
  for (int i = 0; i < kCellCount; ++i) {
    auto* cell = new CReportRecordItemAmount();
    cell->SetEditable(FALSE);
    AddItem(cell);
  }
  // The label stands in column 16, directly left of the three sums.
  GetItem(16)->SetCaption(win::LoadStringText(kHKHoldingTotalText));
  const double sums[3] = {totals.dValue, totals.dCost, totals.dGain};
  for (int i = 0; i < 3; ++i)
    GetItem(17 + i)->SetCaption(COrderUtil::ConvertNumber(Format("%.0f", sums[i]), -1));
  SetGainColor(GetItem(19), totals.dGain);
  // The fraction becomes a percentage here: 0.25 gives 25 and the text 25.00%. The rates of the
  // holding rows come from the entry and are not scaled.
  const double rate = totals.dRate * 100;
  GetItem(20)->SetCaption(HKHoldingRateText(rate));
  SetGainColor(GetItem(20), totals.dRate);
}

void CRuvoHKHoldingRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                       XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  if (pDrawArgs && pDrawArgs->pItem) {
    const int column = pDrawArgs->pItem->GetIndex();
    // Columns 15, 16, 19 and 20 hold gains and rates and keep the colours the constructors gave
    // them. The other cells are set back to black each time their metrics are asked for.
    if (column != 15 && column != 16 && column != 19 && column != 20)
      pDrawArgs->pItem->SetTextColor(RGB(0, 0, 0));
  }
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportPaintManager* paint =
      pDrawArgs && pDrawArgs->pControl ? pDrawArgs->pControl->GetPaintManager() : nullptr;
  // The link colour belongs to the paint manager and is shared by the whole grid, so it is set
  // again for each cell that has a link and left alone for the rest.
  if (!paint || !pItemMetrics || !pDrawArgs->pItem || pDrawArgs->pItem->GetHyperlinksCount() == 0)
    return;
  // The underline of the symbol takes the colour of its text.
  paint->m_clrHyper.SetCustomValue(pItemMetrics->clrForeground != XTP_REPORT_COLOR_DEFAULT
                                       ? pItemMetrics->clrForeground
                                       : pDrawArgs->pItem->GetTextColor());
}

// ---- The view ----

CViewRuvoHKHolding::CViewRuvoHKHolding() : CViewRuvoStockQueryBase(kTemplate) {
  m_bAutoQuery = true;
}

// Does nothing after OnDestroy, which has already released the answer and cleared the pointer.
CViewRuvoHKHolding::~CViewRuvoHKHolding() { ReleaseResult(); }

bool CViewRuvoHKHolding::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == QOV_ACC_DEFAULT || pAccount->nAccType == QOV_ACC_HK);
}

int CViewRuvoHKHolding::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockQueryBase::OnCreate(lpCreateStruct) == -1) return -1;
  // The market box is placed next to the query button and fails without one, so the title row has
  // to be created before it.
  if (!CreateQueryTitle() || !CreateMarketBox(*this, m_comboMarket, nullptr)) return -1;
  if (!CreateQueryGrid(kHKHoldingColumns, kColumnCount)) return -1;
  // The grouped header's leaves are the columns just built.
  if (!SetupTreeReportHeader(m_pGrid.get(), kHKHoldingHeader,
                             static_cast<int>(std::size(kHKHoldingHeader)), kHKHoldingColumns,
                             kColumnCount))
    return -1;
  // Created empty and not visible; LayoutPanes gives it a place and shows it once it has items. As
  // an owner-drawn list it relies on WindowProc for its row height and its drawing.
  if (!m_listSummary.Create(
          WS_CHILD | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED,
          CRect(0, 0, 0, 0), this, kSummaryListId))
    return -1;
  // Registered last, when nothing can fail any more; OnDestroy takes it back.
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoHKHolding::OnDestroy() {
  // Notifications are stopped first, so that none is sent to a view that is being taken apart.
  // Then the grid is emptied before the answer its rows point into is released, and the base class
  // comes last.
  StockMgr()->RemoveNotifyWnd(this);
  ClearView();
  ReleaseResult();
  m_supported.clear();
  m_extra.clear();
  m_allMarkets.clear();
  m_marketNames.clear();
  m_primary.clear();
  StockMgr()->ReclaimPoolStockKey();
  if (m_listSummary.m_hWnd) m_listSummary.DeleteAllItems();
  CViewRuvoStockQueryBase::OnDestroy();
}

void CViewRuvoHKHolding::SetViewType(int nViewType) {
  CViewRuvoStockQueryBase::SetViewType(nViewType);
  // The base class has been told of any type, but titles and control positions exist for 0 to 2
  // only. Type 0 keeps the layout of the template.
  if (nViewType < 0 || nViewType > 2) return;
  SetTitleText(kHKHoldingTitles[nViewType]);
  // Gives the left edge in client coordinates, the system MoveWindow expects for a child window.
  // False means that the control does not exist.
  auto left = [this](UINT id, int& x) {
    CWnd* wnd = GetDlgItem(id);
    if (!wnd) return false;
    CRect rc;
    wnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    x = rc.left;
    return true;
  };
  auto moveBy = [this](UINT id, int dx) {
    CWnd* wnd = GetDlgItem(id);
    if (!wnd) return false;
    CRect rc;
    wnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.OffsetRect(dx, 0);
    wnd->MoveWindow(&rc, TRUE);
    return true;
  };
  auto hide = [this](UINT id) {
    CWnd* wnd = GetDlgItem(id);
    if (!wnd) return false;
    wnd->EnableWindow(FALSE);
    wnd->ShowWindow(SW_HIDE);
    return true;
  };
  int x751 = 0, x752 = 0, x755 = 0;
  // Type 1 hides 752 and 753 and moves the controls behind them into the gap. With 752 at 100 and
  // 751 at 300, dx is -200, so 751 lands at 100 and 755 and 754 move by the same distance.
  if (nViewType == 1) {
    if (!left(752, x752) || !hide(752) || !hide(753) || !left(751, x751)) return;
    const int dx = x752 - x751;
    if (!moveBy(751, dx) || !moveBy(755, dx)) return;
    moveBy(754, dx);
  } else if (nViewType == 2) {
    if (!left(755, x755) || !hide(755) || !left(751, x751)) return;
    moveBy(754, x751 - x755);
  }
}

void CViewRuvoHKHolding::OnInitialUpdate() {
  CViewRuvoStockQueryBase::OnInitialUpdate();
  ClearView();
  ReleaseResult();
  // The markets have to be loaded before the box is filled, since FillMarketBox looks its codes up
  // in m_allMarkets.
  LoadMarkets();
  FillMarketBox();
  InitSummaryList();
  if (CWnd* hidden = GetDlgItem(744)) {
    hidden->ShowWindow(SW_HIDE);
    hidden->MoveWindow(0, 0, 0, 0, FALSE);
  }
  LayoutPanes();
}

void CViewRuvoHKHolding::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewRuvoStockQueryBase::OnTradeServiceChanged(strServiceId, bConnected);
  // The rows point into the answer: the grid goes first.
  ClearView();
  // After a connect the answer is kept although the grid is empty, so choosing a market can show
  // it again without a query. After a disconnect it is gone, and ShowHoldings returns FALSE until
  // a new answer arrives.
  if (!bConnected) ReleaseResult();
  if (m_listSummary.m_hWnd) m_listSummary.DeleteAllItems();
  LayoutPanes();
}

// Clearing the pointer lets this run any number of times. While rows stand in the grid, ClearView
// has to come first.
void CViewRuvoHKHolding::ReleaseResult() {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

void CViewRuvoHKHolding::LoadMarkets() {
  m_supported.clear();
  m_extra.clear();
  m_allMarkets.clear();
  m_marketNames.clear();
  m_primary.clear();
  CDealMgr* deals = DealMgr();
  // Without a deal manager the tables stay empty. The box then offers only the entry for all
  // markets, and no row counts as primary.
  if (!deals) return;
  const std::string tsid = deals->GetActServiceTSID();
  deals->GetSupportMarket(tsid, m_supported);
  deals->GetExtraMarket(tsid, m_extra);
  for (const CMarketInfo& m : m_supported) {
    m_marketNames[m.code] = m.name;
    m_allMarkets.push_back(m);
    // Only supported markets become primary. Extra ones get a name and can be chosen in the box,
    // but their rows have no sell or detail button.
    m_primary.insert(m.code);
  }
  for (const CMarketInfo& m : m_extra) {
    m_marketNames[m.code] = m.name;
    m_allMarkets.push_back(m);
  }
}

void CViewRuvoHKHolding::FillMarketBox() {
  if (!m_comboMarket.m_hWnd) return;
  m_comboMarket.ResetContent();
  m_shownMarkets.clear();
  // The item data ties the box to m_shownMarkets: 0 stands for all markets, and n for the code at
  // position n - 1.
  m_comboMarket.SetItemData(
      m_comboMarket.AddString(win::LoadStringText(kHKHoldingAllMarkets).c_str()), 0);
  // The view's markets: comma-separated codes of its setting; Hong Kong (kind 4) ones only.
  const std::string setting = GetViewInfoText4();
  std::size_t start = 0;
  // For the setting HK,US the first pass takes HK and moves start to 3; the second finds no comma,
  // takes US up to the end at 5 and moves start to 6, which ends the loop. An empty setting makes
  // one pass with an empty code.
  while (start <= setting.size()) {
    const std::size_t comma = std::min(setting.find(',', start), setting.size());
    const std::string code = setting.substr(start, comma - start);
    start = comma + 1;
    auto found = std::find_if(m_allMarkets.begin(), m_allMarkets.end(),
                              [&](const CMarketInfo& m) { return m.code == code; });
    // Codes that are empty, unknown or of another trade type than NX_TT_FOREIGN get no entry.
    if (code.empty() || found == m_allMarkets.end() || found->tradeType != NX_TT_FOREIGN) continue;
    m_shownMarkets.push_back(found->code);
    // The code has just been added, so the size is its position counted from one.
    m_comboMarket.SetItemData(m_comboMarket.AddString(found->name.c_str()),
                              static_cast<DWORD_PTR>(m_shownMarkets.size()));
  }
  // Selecting from code sends no CBN_SELCHANGE, so no rows are built here.
  m_comboMarket.SetCurSel(0);
  AdjustComboDropWidth(&m_comboMarket);
}

void CViewRuvoHKHolding::InitSummaryList() {
  if (!m_listSummary.m_hWnd) return;
  m_listSummary.DeleteAllItems();
  // Old columns are removed until none is left, so that a repeated call does not add a second set.
  while (m_listSummary.DeleteColumn(0)) {
  }
  m_listSummary.InsertColumn(0, "", LVCFMT_LEFT, 80);
  m_listSummary.InsertColumn(1, "", LVCFMT_RIGHT, 80);
  m_listSummary.InsertColumn(2, "", LVCFMT_LEFT, 80);
  m_listSummary.InsertColumn(3, "", LVCFMT_RIGHT, 80);
}

bool CViewRuvoHKHolding::IsMarketShown(const NXP_HK_HOLDING& entry) const {
  // Without a box or a selection the value stays 0, and each entry is shown. The same holds for a
  // number beyond the list.
  const int sel = m_comboMarket.m_hWnd ? m_comboMarket.GetCurSel() : -1;
  const auto data = sel >= 0 ? static_cast<std::size_t>(m_comboMarket.GetItemData(sel)) : 0;
  if (data == 0 || data > m_shownMarkets.size()) return true;
  // The codes are compared exactly, including case.
  return EntryText(entry.szMarket) == m_shownMarkets[data - 1];
}

void CViewRuvoHKHolding::FillOrderFromHolding(const NXP_HK_HOLDING& e, COrder& order) {
  order.m_nTradeType = COrderUtil::Transform(e.nTradeType);
  order.m_nDealType = DEAL_HK;
  const std::string symbol = EntryText(e.szSymbol);
  std::string id, name;
  // If the symbol can't be converted, the entry's own symbol is used. The name falls back in
  // steps: from the conversion to the entry's name, and from there to the id.
  if (!COrderUtil::ConvertSymbol(symbol, DEAL_HK, id, name) || id.empty()) id = symbol;
  order.m_strSymbol = id;
  if (name.empty()) name = EntryText(e.szSecurityName);
  order.m_strSymbolName = name.empty() ? id : name;
  order.m_nAccType = e.nAccType;
  order.m_nTDate = e.nDate;
  order.m_nDate1 = e.nDate > 0 ? static_cast<int32_t>(COrderUtil::ConvertTime(e.nDate, 0)) : 0;
  order.m_var1 = e.dClosePrice;
  // The order takes the held quantity; the other three stand in the holding block.
  order.m_nHolding[0] = static_cast<int32_t>(COrderUtil::Double2Long(e.dStopQty, 1));
  order.m_nHolding[1] = static_cast<int32_t>(COrderUtil::Double2Long(e.dLastQty, 1));
  order.m_nHolding[2] = static_cast<int32_t>(COrderUtil::Double2Long(e.dSellableQty, 1));
  // The order holds whole numbers only. PrepareLinkOrder takes this quantity when the symbol is
  // clicked.
  order.m_nVolume = static_cast<int>(COrderUtil::Double2Long(e.dQty, 1));
  // The view takes no quotes: the close the figures are taken at is the current price.
  order.m_dCurPrice = e.dClosePrice;
  order.m_strBrokerCode = EntryText(e.szBrokerCode);
  order.m_strCurrency = EntryText(e.szCurrency);
  order.m_strExchange = EntryText(e.szMarket);
}

void CViewRuvoHKHolding::PrepareHoldingOrder(const NXP_HK_HOLDING& entry, COrder& order) {
  // The entry's fields go in first; the next three calls add the service, the account and the
  // market to the same order.
  FillOrderFromHolding(entry, order);
  FillServiceTSID(&order);
  FillOrderAccount(&order);
  PrepareOrderMarket(&order);
}

// ---- The query ----

BOOL CViewRuvoHKHolding::SendHoldingQuery(CViewRuvoStockQueryBase& view) {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject(GetActiveDockPaneName(&view)) : nullptr;
  // Without a trading object no request is sent, and the caller gets FALSE.
  if (!object) return FALSE;
  QOV_TDATE date{};
  std::time_t t = std::time(nullptr);
  // The trading date of the service is preferred. The computer's clock counts only if the service
  // has no date or gives zero.
  if (QOVGetTDate(GetActiveDockPaneName(&view).c_str(),
                  CDealMgr::ConvertTT2TDateType(view.GetViewType()), &date) &&
      date.tDate != 0)
    t = static_cast<std::time_t>(date.tDate);
  NXP_QUERY_INFO2 info{HoldingQueryDate(t), view.IsQueryLog() ? 0 : 1, 0};
  // The request function refers to the local info, so it has to be called before this method
  // returns.
  return view.SendAccountQuery(
      object,
      [&info](ITSObject* pObject, ITSRequest** ppRequest) {
        return NXPRequest_HKQueryHolding(pObject, ppRequest, &info);
      },
      nullptr);
}

BOOL CViewRuvoHKHolding::ReadHoldingResult(CViewRuvoStockQueryBase& view, ITSResult* pResult,
                                           ITSResultHKHolding*& pKept) {
  // The rows point into the kept answer: they go with it.
  view.ClearView();
  // The old answer goes even if the new one turns out unusable. After a failure the grid is empty
  // and the caller's pointer is null, so no old holdings stay on the screen.
  if (pKept) pKept->Release();
  pKept = nullptr;
  if (!pResult || !NXPResult_HKQueryHolding(pResult, &pKept) || !pKept) {
    pKept = nullptr;
    return FALSE;
  }
  // A missing answer time is passed on as an empty text, because a null pointer must not become a
  // std::string.
  view.ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return TRUE;
}

BOOL CViewRuvoHKHolding::MakeRequest() { return SendHoldingQuery(*this); }

BOOL CViewRuvoHKHolding::CreateMarketBox(CViewRuvoStockQueryBase& view, CComboBox& combo,
                                         CRect* pAt) {
  CXTButton* query = view.GetQueryButton();
  if (!query) return FALSE;
  CRect at;
  query->GetWindowRect(&at);
  view.ScreenToClient(&at);
  // With the button's right edge at 560 the box starts at 566 and ends at 676.
  const int x = at.right + kHKGap;
  if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                    CRect(x, at.top, x + kHKMarketComboWidth, at.top + kHKMarketComboDrop), &view,
                    kMarketComboId))
    return FALSE;
  // The caller gets the rectangle of the closed box, with the height of the button and not that of
  // the opened list, so that it can place further controls beside it.
  if (pAt) *pAt = CRect(x, at.top, x + kHKMarketComboWidth, at.bottom);
  return TRUE;
}

BOOL CViewRuvoHKHolding::OnRequestResult(ITSResult* pResult) {
  if (!ReadHoldingResult(*this, pResult, m_pResult)) return FALSE;
  // Only the answer to a query log request signals the trading service and posts the requery
  // message to the stock manager. The rows are built in both cases.
  if (IsQueryLog()) {
    if (CMgrNX2* trade = GetMgrNX())
      trade->SignalTradeService(DealMgr()->GetActServiceTSID(), HOLDING_SIGNAL_HK);
    PostToStockMgr(this, QOT_REQUERY_HK_HOLDING);
  }
  return ShowHoldings();
}

BOOL CViewRuvoHKHolding::AfterResult() {
  LayoutPanes();
  return TRUE;
}

BOOL CViewRuvoHKHolding::ShowHoldings() {
  // Works from the kept answer alone and sends nothing, so OnCommand can call it again for another
  // market. Without an answer the grid is left as it is.
  if (!m_pResult) return FALSE;
  ClearView();
  if (m_listSummary.m_hWnd) m_listSummary.DeleteAllItems();
  std::vector<const NXP_HK_HOLDING*> shown;
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const NXP_HK_HOLDING* entry = m_pResult->GetAt(i);
    if (!entry || !IsMarketShown(*entry)) continue;
    auto order = std::make_unique<COrder>();
    PrepareHoldingOrder(*entry, *order);
    // The new record takes the order over; the entry stays part of the answer and is only pointed
    // to.
    AddHoldingRow(order.release(), entry);
    shown.push_back(entry);
  }
  // The totals cover the shown rows only and change with the chosen market. If nothing is shown
  // there is no totals row either.
  if (!shown.empty()) AddTotalRow(shown);
  // Added records become visible rows only with Populate, so it follows the last AddRecord.
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, kSymbolColumn, kHKFitMinimum);
  return TRUE;
}

void CViewRuvoHKHolding::AddHoldingRow(COrder* pOrder, const NXP_HK_HOLDING* pEntry) {
  const bool primary = pEntry && m_primary.count(EntryText(pEntry->szMarket)) != 0;
  m_pGrid->AddRecord(new CRuvoHKHoldingRec(primary, pOrder, pEntry));
}

void CViewRuvoHKHolding::AddTotalRow(const std::vector<const NXP_HK_HOLDING*>& entries) {
  m_pGrid->AddRecord(new CRuvoHKHoldingRec(SumHKHoldings(entries)));
}

// The totals row is counted too: three holdings give four rows.
int CViewRuvoHKHolding::GetRowCount() const {
  return m_pGrid && m_pGrid->GetRecords() ? m_pGrid->GetRecords()->GetCount() : 0;
}

CRuvoHKHoldingRec* CViewRuvoHKHolding::GetRow(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetRowCount()) return nullptr;
  return dynamic_cast<CRuvoHKHoldingRec*>(m_pGrid->GetRecords()->GetAt(nIndex));
}

// ---- Layout ----

void CViewRuvoHKHolding::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoStockQueryBase::OnSize(nType, cx, cy);
  // A minimized window has no usable area, so the panes keep their places until the next real
  // size.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutPanes();
}

void CViewRuvoHKHolding::LayoutPanes() {
  // WM_SIZE can arrive while the window is still being created, before there is a grid.
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  // The panes are cut from one rectangle in turn: the title from the top, then the footer bar and
  // the summary list from the bottom. The grid comes last and gets what remains.
  rc.top = GetTitleBottom();
  if (GetFooterBarHeight() > 0 && GetFooterBar()) DockBottomBar(rc, rc, GetFooterBar());
  // The summary list stays hidden while it holds nothing.
  if (m_listSummary.m_hWnd) {
    if (m_listSummary.GetItemCount() > 0) {
      m_listSummary.ShowWindow(SW_SHOW);
      DockListAtBottom(rc, rc, &m_listSummary, rc.Width(), m_listSummary.GetItemCount());
    } else {
      m_listSummary.ShowWindow(SW_HIDE);
    }
  }
  m_pGrid->MoveWindow(rc.left, rc.top, rc.Width(), std::max(0, rc.Height()), TRUE);
  m_pGrid->ShowWindow(SW_SHOW);
}

// ---- Row actions ----

void CViewRuvoHKHolding::PostOrderToEntry(const COrder& order) {
  CWnd* frame = GetOwnerMainFrame(this);
  if (!frame) return;
  // The message is handled after this method has returned, when the caller's order may be gone, so
  // a copy on the heap is sent.
  auto copy = std::make_unique<COrder>(order);
  // The copy must not point to a grid row, which may have been removed by the time the message is
  // handled.
  copy->m_pRowRecord = nullptr;
  // The frame takes the copy over; one that never got posted stays ours.
  if (frame->PostMessage(QOT_ORDER_EVENT, kHKOrderToEntry, reinterpret_cast<LPARAM>(copy.get())))
    copy.release();
}

void CViewRuvoHKHolding::OnRowButton(CRuvoHKHoldingRec* pRow, int nCommand) {
  if (!pRow) return;
  COrder* order = pRow->GetOrder();
  const NXP_HK_HOLDING* entry = pRow->GetEntry();
  switch (nCommand) {
    case kCmdSell: {
      if (!order) return;
      IQotViewHost* host = FindOwnerQotView(this);
      if (!host) return;
      // The tab is switched at once, while the order follows as a posted message, so the sell tab
      // is chosen before the order arrives.
      host->SwitchTradeTab(order->m_nDealType, kHKSellTab);
      // Changes are made to a copy, so the row's own order keeps its side and price. The price
      // comes from m_dCurPrice, which is the entry's close price.
      COrder sell = *order;
      sell.m_nSide = NX_SIDE_SELL;
      sell.m_dPrice = order->m_dCurPrice;
      sell.m_nExtra = kHKSellTab;
      PostOrderToEntry(sell);
      return;
    }
    case kCmdDetail: {
      if (!order || !entry) return;
      CViewRuvoHKHoldingDetailDlg dlg(order, entry, TradeIdOf(order->m_strSymbol), this);
      qoDoModal(&dlg, 0, 1, 0);
      return;
    }
    case kCmdStopPL:
      // Needs the entry only and not an order.
      if (entry) OpenStopProfitLossPage(*entry);
      return;
  }
}

bool CViewRuvoHKHolding::PrepareLinkOrder(CRuvoHKHoldingRec* pRow, int nColumn, COrder& out) const {
  const COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return false;
  int quantity = 0;
  // A clicked number becomes the quantity, without its fraction and not below zero: 150.7 gives
  // 150 and -5 gives 0. A cell that holds no number gives 0, except for the symbol, which stands
  // for the whole holding.
  if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(nColumn)))
    quantity = std::max(0, static_cast<int>(cell->GetValue()));
  if (nColumn == kSymbolColumn) quantity = order->m_nVolume;
  out = *order;
  out.m_pRowRecord = nullptr;
  out.m_dPrice = order->m_dCurPrice;
  out.m_nState = 0;
  out.m_nSide = NX_SIDE_SELL;
  out.m_nVolume = quantity;
  out.m_nExtra = kHKSellTab;
  return true;
}

std::string CViewRuvoHKHolding::OverseasHost() const {
  // A host set in the view wins over the ini file. If neither has one the result is empty, and no
  // default address can be made.
  if (!m_strHost.empty()) return m_strHost;
  char buffer[256] = {};
  GetPrivateProfileString("Web", "OverseasTradeHost", "", buffer, sizeof buffer,
                          (GetModuleFolder() + "\\qo.ini").c_str());
  return buffer;
}

std::string CViewRuvoHKHolding::MakeStopProfitLossUrl(const NXP_HK_HOLDING& entry) {
  std::string format = GetViewInfoText2();
  // The format in the view's settings comes first, and the default is built only if that is empty.
  // With no format or no selected account the address is empty.
  if (format.empty()) format = HKStopPLDefaultFormat(OverseasHost());
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!account || format.empty()) return {};
  const std::string broker = EntryText(account->szAccount);
  std::string u, a;
  // Splits at the first dash: 12-345 gives 12 for u and 345 for a. Without a dash both stay empty.
  const std::size_t dash = broker.find('-');
  if (dash != std::string::npos) {
    u = broker.substr(0, dash);
    a = broker.substr(dash + 1);
  }
  CLoginInfo* login = GetLoginInfo();
  const std::string i = login ? login->Name(std::string()) : std::string();
  const std::string t = HKStopPLAccountPart(EntryText(account->szTradeKey));
  const std::string market = EntryText(entry.szMarket);
  // Looked up with find, because the index operator would add an empty name for an unknown market.
  auto name = m_marketNames.find(market);
  // The order has to match the placeholders in HKStopPLDefaultFormat, from u to strSecurityName. A
  // format from the view's settings is filled from the same list.
  const std::vector<std::string> values = {
      u,
      a,
      i,
      t,
      MakeGainLossGuid(),
      EntryText(entry.szAccKind),
      EntryText(entry.szBrokerCode),
      name != m_marketNames.end() ? name->second : std::string(),
      market,
      HKStopPLSecurityNo(TradeIdOf(EntryText(entry.szSymbol))),
      EntryText(entry.szSecurityName)};
  return FillGainLossAddress(format, values);
}

void CViewRuvoHKHolding::OpenStopProfitLossPage(const NXP_HK_HOLDING& entry) {
  const std::string url = MakeStopProfitLossUrl(entry);
  // An empty address means that the account or the format is missing; the click then does nothing.
  if (!url.empty()) OpenUrlInBrowser(url, std::string(), std::string(), std::string());
}

// ---- The order pipeline (no control of this page starts it) ----

VIEW_ROW_COMMAND& CViewRuvoHKHolding::GetBatchCommand(VIEW_ROW_COMMAND& command) {
  command.nCommand = kCmdSell;
  command.bValid = true;
  return command;
}

int CViewRuvoHKHolding::ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) {
  // Sell is the only command handled here; any other gives 0 without asking the user.
  if (nCommand != kCmdSell) return 0;
  return ConfirmOZMHKSellOrders(this, m_pGrid.get(), orders, NX_PT_MARKET - 1);
}

VIEW_PREPARED_ORDERS& CViewRuvoHKHolding::PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int,
                                                        VIEW_ORDER_LIST& orders) {
  // The orders are passed on unchanged and only marked as prepared.
  prepared.orders = orders;
  prepared.nStatus = kStatusPrepared;
  return prepared;
}

int CViewRuvoHKHolding::AfterOrderAction(int, VIEW_ORDER_LIST& prepared,
                                         const VIEW_SEND_RESULT& result) {
  return FinishOZMHKSell(*this, prepared, result);
}

// ---- Messages ----

BOOL CViewRuvoHKHolding::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Another market only filters the kept answer again. The layout follows, because ShowHoldings
  // has emptied the summary list.
  if (LOWORD(wParam) == kMarketComboId && HIWORD(wParam) == CBN_SELCHANGE) {
    ShowHoldings();
    AfterResult();
    return TRUE;
  }
  return CViewRuvoStockQueryBase::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKHolding::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // A result of 1 refuses the change, so the items of the summary list can't be selected.
  if (hdr && hdr->idFrom == kSummaryListId && hdr->code == LVN_ITEMCHANGING) {
    *pResult = 1;
    return TRUE;
  }
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT) {
    // The cast is valid for notifications of the report control only, so its id is checked first.
    // The row stays null when the notification carries none or its record is of another class.
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    auto* row =
        notify->pRow ? dynamic_cast<CRuvoHKHoldingRec*>(notify->pRow->GetRecord()) : nullptr;
    switch (hdr->code) {
      case QOTN_ROW_ACTION:
        // The row action carries the command number of the pressed button in pt.x, not a position.
        OnRowButton(row, notify->pt.x);
        *pResult = 1;
        return TRUE;
      case XTP_NM_REPORT_HYPERLINK: {
        COrder order;
        // PrepareLinkOrder returns false for a row without an order, so the totals row posts
        // nothing.
        if (row && notify->pItem && notify->nHyperlink >= 0 &&
            PrepareLinkOrder(row, notify->pItem->GetIndex(), order))
          PostOrderToEntry(order);
        *pResult = 1;
        return TRUE;
      }
      case NM_CLICK:
        OnReportColumnClick(notify);
        *pResult = 0;
        return TRUE;
    }
  }
  return CViewRuvoStockQueryBase::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewRuvoHKHolding::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A list sends its owner-draw messages to its parent, so they arrive here.
  if (message == WM_DRAWITEM && lParam &&
      reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID == kSummaryListId) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listSummary, {}, FALSE);
    return 1;
  }
  // This message comes while OnCreate is still creating the list, so the control is recognised by
  // its id and not by its window handle.
  if (message == WM_MEASUREITEM && lParam &&
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID == kSummaryListId) {
    CWindowDC dc(this);
    // The cast drops the fraction: a text height of 15 gives rows of 24, and 16 gives 25 from
    // 25.6.
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
        static_cast<UINT>(kHKSummaryRowFactor * dc.GetTextExtent(kHKSummaryMeasureChar).cy);
    return 1;
  }
  return CViewRuvoStockQueryBase::WindowProc(message, wParam, lParam);
}

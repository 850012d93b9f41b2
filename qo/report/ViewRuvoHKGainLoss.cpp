/*
 * Turns the broker's gain and loss answer into rows and serves their texts and colours to a
 * virtual grid. ShowAnswer parses the answer text, ReadHKGainLossRow converts each parsed row,
 * m_rows owns the results and m_shown holds pointers to those that pass the account and market
 * filter. Drawing goes from a grid row through GetRowAt to GetHKGainLossCellText and
 * GetHKGainLossColorIndex, so no text is stored per cell. Because m_shown points into m_rows,
 * m_rows must be filled before pointers are taken and must not change while they are in use.
 */
#include "qo/report/ViewRuvoHKGainLoss.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Time.h"

// The record gets run-time type information and is made with new in ShowAnswer. The view can also
// be created from its runtime class, which needs its constructor without arguments.
IMPLEMENT_DYNAMIC(CRuvoHKGainLossRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKGainLoss, CViewRuvoHKRangePage)

namespace {

constexpr const char* kHKGainLossPage = "eHKGainLoss";
constexpr UINT kHKGainTotalText = 40243;
constexpr UINT kHKGainZeroRateText = 41169;
// The ids run opposite to the account type values: type 1 takes 61304 and type 2 takes 61303.
constexpr UINT kHKGainCashAccount = 61304;
constexpr UINT kHKGainMarginAccount = 61303;
constexpr int kHKGainQtyDecimals = 4;
constexpr int kHKGainAmountDecimals = 3;
constexpr int kHKGainUpColor = 25, kHKGainDownColor = 26;

// Captions: date, market, symbol, account type, settle type, trade type, quantity, currency,
// then cost, gain and gain rate in the trade currency and again in the home currency.
constexpr UINT kCapDate = 61334, kCapMarket = 61041, kCapSymbol = 61002, kCapActType = 67723,
               kCapSettleType = 67724, kCapTradeType = 63861, kCapQty = 67725, kCapCurrency = 61094,
               kCapCost = 37532, kCapGain = 61071, kCapRate = 67726, kGroupTrade = 67721,
               kGroupHome = 67722;

// The index is both the column's place in the table and the number that the cell text switch, the
// colour switch and the record's constructor test, so a moved column has to be moved in those
// places too.
#define HKGAIN_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 0, align, 0, 1, 1 }
const ReportColumnDef kHKGainColumns[] = {
    HKGAIN_COLUMN(0, kCapDate, 5),       HKGAIN_COLUMN(1, kCapMarket, 5),
    HKGAIN_COLUMN(2, kCapSymbol, 5),     HKGAIN_COLUMN(3, kCapActType, 5),
    HKGAIN_COLUMN(4, kCapSettleType, 5), HKGAIN_COLUMN(5, kCapTradeType, 5),
    HKGAIN_COLUMN(6, kCapQty, 6),        HKGAIN_COLUMN(7, kCapCurrency, 6),
    HKGAIN_COLUMN(8, kCapCost, 6),       HKGAIN_COLUMN(9, kCapGain, 6),
    HKGAIN_COLUMN(10, kCapRate, 6),      HKGAIN_COLUMN(11, kCapCost, 6),
    HKGAIN_COLUMN(12, kCapGain, 6),      HKGAIN_COLUMN(13, kCapRate, 6),
};
#undef HKGAIN_COLUMN
// A column added here without raising kColumnCount stops the build. The header cells and the two
// switches have no such check.
static_assert(std::size(kHKGainColumns) == CRuvoHKGainLossRec::kColumnCount);

// Eight cells over columns 0 to 7, then the trade currency's and the home currency's groups,
// each over cost, gain and gain rate.
const TreeHeaderCell kHKGainHeader[] = {
    {kCapDate, -1, true},    {kCapMarket, -1, true},     {kCapSymbol, -1, true},
    {kCapActType, -1, true}, {kCapSettleType, -1, true}, {kCapTradeType, -1, true},
    {kCapQty, -1, true},     {kCapCurrency, -1, true},   {kGroupTrade, -1, false},
    {kCapCost, 8, true},     {kCapGain, 8, true},        {kCapRate, 8, true},
    {kGroupHome, -1, false}, {kCapCost, 12, true},       {kCapGain, 12, true},
    {kCapRate, 12, true},
};

// Positions in a parsed row. They must keep the order of the names in GetHKGainLossFieldTable,
// since values are fetched by number: "SettleQty" is the ninth name and so field 8.
// kGainFieldCount stays last and comes to 16.
enum HKGainField {
  kGainFieldSettleDate,
  kGainFieldMarket,
  kGainFieldActType,
  kGainFieldActTypeName,
  kGainFieldStockID,
  kGainFieldStockName,
  kGainFieldSettleType,
  kGainFieldTradeType,
  kGainFieldSettleQty,
  kGainFieldCost,
  kGainFieldGain,
  kGainFieldGainRate,
  kGainFieldCurrency,
  kGainFieldCostNtd,
  kGainFieldGainNtd,
  kGainFieldGainRateNtd,
  kGainFieldCount
};

// The test is for exact zero. A small rate such as 0.0001 is still formatted as a number with
// three decimals.
std::string HKGainRateText(double rate) {
  return rate == 0 ? win::LoadStringText(kHKGainZeroRateText)
                   : FormatHKAmount(rate, kHKGainAmountDecimals);
}

// A totals row has no stock id, so it gets an empty text here without a test of its own.
std::string HKGainSymbolText(const HKGainLossRow& row) {
  if (row.stockId.empty()) return std::string();
  std::string id, name;
  COrderUtil::ConvertSymbol(
      CTradeViewParser::GetVexaID(row.stockId, CTradeViewParser::kHKPageTradeType), DEAL_HK, id,
      name);
  // The id and the name fall back separately, so a converted id can stand beside the name sent in
  // the answer.
  if (id.empty()) id = row.stockId;
  if (name.empty()) name = row.stockName;
  return COrderUtil::FormatSymbolString(id, name, 1);
}

}  // namespace

// ---- Rules ----

const ViewFieldDef* GetHKGainLossFieldTable() {
  // Built on the first call and kept for the life of the program, so the pointer returned stays
  // valid between calls.
  static const std::vector<ViewFieldDef> table =
      MakeHKFieldTable({"SettleDate", "Market", "ActType", "ActTypeName", "StockID", "StockName",
                        "SettleType", "TradeType", "SettleQty", "Cost", "Gain", "GainRate",
                        "Currency", "Cost_ntd", "Gain_ntd", "GainRate_ntd"});
  return table.data();
}

// Works on a local row and moves it out at the end, so *pOut is untouched when the result is
// FALSE.
BOOL ReadHKGainLossRow(const CTradeViewRow& row, HKGainLossRow* pOut) {
  // Checked before any field is fetched, because the reads below go up to position 15.
  if (static_cast<int>(row.m_values.size()) < kGainFieldCount) return FALSE;
  HKGainLossRow r;
  int actType = 0;
  // The first number that cannot be read ends the chain and rejects the whole row. Text fields are
  // taken as they come.
  if (!ReadHKInt(row.GetValue(kGainFieldSettleDate), &r.settleDate) ||
      !ReadHKInt(row.GetValue(kGainFieldActType), &actType) ||
      !ReadHKDouble(row.GetValue(kGainFieldSettleQty), &r.settleQty) ||
      !ReadHKDouble(row.GetValue(kGainFieldCost), &r.cost) ||
      !ReadHKDouble(row.GetValue(kGainFieldGain), &r.gain) ||
      !ReadHKDouble(row.GetValue(kGainFieldGainRate), &r.gainRate) ||
      !ReadHKDouble(row.GetValue(kGainFieldCostNtd), &r.costNtd) ||
      !ReadHKDouble(row.GetValue(kGainFieldGainNtd), &r.gainNtd) ||
      !ReadHKDouble(row.GetValue(kGainFieldGainRateNtd), &r.gainRateNtd))
    return FALSE;
  // A date that is no yyyymmdd day would show as some other day.
  if (r.settleDate != 0 && COrderUtil::ConvertTime(r.settleDate, 1) == 0) return FALSE;
  // Values other than 1 and 2 become 0, for which the account type cell stays empty. A 3, for
  // example, does not reject the row.
  r.actType = actType == 1 || actType == 2 ? actType : 0;
  r.market = row.GetValue(kGainFieldMarket);
  r.actTypeName = row.GetValue(kGainFieldActTypeName);
  r.settleType = row.GetValue(kGainFieldSettleType);
  r.tradeType = row.GetValue(kGainFieldTradeType);
  // Depends on the settlement date read above. For a totals row any stock id, stock name or
  // currency in the answer is ignored.
  if (r.IsTotal()) {
    r.currency = win::LoadStringText(kHKGainTotalText);
  } else {
    r.stockId = row.GetValue(kGainFieldStockID);
    r.stockName = row.GetValue(kGainFieldStockName);
    r.currency = row.GetValue(kGainFieldCurrency);
  }
  *pOut = std::move(r);
  return TRUE;
}

std::string GetHKGainLossCellText(const HKGainLossRow& row, int nColumn,
                                  const std::vector<CMarketInfo>& markets) {
  // Totals rows share this switch with settlements. Cells that make no sense for a sum are emptied
  // one by one, while the amounts and rates go through the same formatting.
  const bool total = row.IsTotal();
  switch (nColumn) {
    case 0:
      // ReadHKGainLossRow has already refused nonzero dates that ConvertTime turns into 0, so a
      // row from there has a usable time. For example, 20240315 shows as 2024/03/15.
      return total ? std::string()
                   : CTime(static_cast<int64_t>(COrderUtil::ConvertTime(row.settleDate, 1)))
                         .Format("%Y/%m/%d");
    case 1: {
      if (total) return std::string();
      // A code not in the list leaves the cell empty; the row itself is still shown.
      const auto found = std::find_if(markets.begin(), markets.end(),
                                      [&](const CMarketInfo& m) { return m.code == row.market; });
      return found == markets.end() ? std::string() : found->name;
    }
    case 2:
      return HKGainSymbolText(row);
    case 3:
      if (total || row.actType == 0) return std::string();
      return win::LoadStringText(row.actType == 1 ? kHKGainCashAccount : kHKGainMarginAccount);
    case 4:
      return row.settleType;
    case 5:
      return row.tradeType;
    case 6:
      return total ? std::string() : FormatHKAmount(row.settleQty, kHKGainQtyDecimals);
    case 7:
      // On a totals row this holds the totals text, so the currency column is where such a row is
      // labelled.
      return row.currency;
    case 8:
      return FormatHKAmount(row.cost, kHKGainAmountDecimals);
    case 9:
      return FormatHKAmount(row.gain, kHKGainAmountDecimals);
    case 10:
      return HKGainRateText(row.gainRate);
    case 11:
      return FormatHKAmount(row.costNtd, kHKGainAmountDecimals);
    case 12:
      return FormatHKAmount(row.gainNtd, kHKGainAmountDecimals);
    case 13:
      return HKGainRateText(row.gainRateNtd);
    default:
      return std::string();
  }
}

// Each column is judged by its own figure, so one row can carry both colours: a gain of 5 with a
// home currency gain of -2 gives 25 for column 9 and 26 for column 12.
int GetHKGainLossColorIndex(const HKGainLossRow& row, int nColumn) {
  double value = 0;
  switch (nColumn) {
    case 9:
      value = row.gain;
      break;
    case 10:
      value = row.gainRate;
      break;
    case 12:
      value = row.gainNtd;
      break;
    case 13:
      value = row.gainRateNtd;
      break;
    default:
      return -1;
  }
  return value >= 0 ? kHKGainUpColor : kHKGainDownColor;
}

// ---- The template record ----

CRuvoHKGainLossRec::CRuvoHKGainLossRec() {
  // A date, five texts, a number, a text and six numbers.
  for (int i = 0; i < kColumnCount; ++i) {
    // Column 6 is the quantity, 7 the currency and 8 to 13 the amounts and rates. The date in
    // column 0 is a text item too, because the view delivers it already formatted.
    if (i == 6 || i >= 8)
      AddItem(new CRecordItemVirtualNumber);
    else
      AddItem(new CXTPReportRecordItemText(std::string()));
  }
  SetOrder(nullptr);
}

// The cells hold no data, so the text is looked up by the row's index. A parent of another class
// or a null row gives an empty text.
void CRuvoHKGainLossRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                         int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoHKGainLoss*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

void CRuvoHKGainLossRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                        XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  // The base runs first so that the text and colour set below replace what it chose.
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewRuvoHKGainLoss*>(grid->GetParent()) : nullptr;
  // A null pDrawArgs also ends here, since it leaves grid and therefore view null. The base's
  // metrics then stand.
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  const int row = pDrawArgs->pRow->GetIndex();
  const int column = pDrawArgs->pColumn->GetItemIndex();
  pItemMetrics->strText = view->GetCellText(row, column);
  const HKGainLossRow* shown = view->GetRowAt(row);
  const int colour = shown ? GetHKGainLossColorIndex(*shown, column) : -1;
  // The template's items serve all rows, so black is set explicitly; otherwise a cell could keep
  // the colour of the row drawn before it.
  const COLORREF ink = colour >= 0 ? GetColor(colour) : RGB(0, 0, 0);
  if (CXTPReportRecordItem* item = pDrawArgs->pItem) item->SetTextColor(ink);
  pItemMetrics->clrForeground = ink;
}

// ---- The view ----

CViewRuvoHKGainLoss::CViewRuvoHKGainLoss() : CViewRuvoHKRangePage(kHKGainLossPage, kTitle) {}

CViewRuvoHKGainLoss::~CViewRuvoHKGainLoss() = default;

const ReportColumnDef* CViewRuvoHKGainLoss::GetPageColumns(int* pCount) const {
  *pCount = static_cast<int>(std::size(kHKGainColumns));
  return kHKGainColumns;
}

BOOL CViewRuvoHKGainLoss::SetupPageHeader(const ReportColumnDef* pColumns, int nCount) {
  // The second value of a header cell is the position of its parent in kHKGainHeader: cell 8 is
  // the trade currency group and cell 12 the home currency group. Inserting a cell before them
  // shifts both numbers.
  return SetupTreeReportHeader(m_pGrid.get(), kHKGainHeader,
                               static_cast<int>(std::size(kHKGainHeader)), pColumns, nCount);
}

std::vector<HKPageParam> CViewRuvoHKGainLoss::MakePageParams() const {
  // The values are positional, so their order is part of the request. The market is sent here and
  // also filtered on in ShowAnswer.
  return {HKPageParam::Text(SelectedMarket()), HKPageParam::Number(GetPickerDate(TRUE)),
          HKPageParam::Number(GetPickerDate(FALSE))};
}

BOOL CViewRuvoHKGainLoss::ShowAnswer() {
  // Clearing comes before parsing, so an answer that does not parse leaves an empty page and not
  // the previous rows.
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKGainLossFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    HKGainLossRow row;
    // One unreadable row is logged with its position, counted from 0, and the rest are still
    // shown.
    if (ReadHKGainLossRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKGainLoss: row %zu of %s unreadable, skipped", i,
                       kHKGainLossPage);
  }
  const std::string market = SelectedMarket();
  // With another account selected m_shown stays empty, but m_rows keeps the answer and the result
  // is still TRUE. The pointers are taken after the loop above has finished adding rows, as growth
  // of the vector could move them.
  if (IsRequestAccount(GetSelectedAccount()))
    for (const HKGainLossRow& row : m_rows)
      if (market.empty() || row.market == market) m_shown.push_back(&row);
  // Counts the rows left after filtering, so an answer with rows for other markets alone still
  // counts as no data.
  if (IsQueryLog()) ShowNoDataMessage(static_cast<int>(m_shown.size()));
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(new CRuvoHKGainLossRec, static_cast<int>(m_shown.size()));
    grid->Populate();
    grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
    grid->RedrawControl();
  }
  return TRUE;
}

void CViewRuvoHKGainLoss::ClearRows() {
  // Must come first: it drops the pointers and the grid's row count before the rows they refer to
  // are destroyed.
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKGainLoss::ResetGrid() {
  m_shown.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    // The grid is told of zero rows at once, so it does not go on asking for rows that m_shown no
    // longer has.
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

const HKGainLossRow* CViewRuvoHKGainLoss::GetRowAt(int nRow) const {
  // The grid's row number is used directly as a position in m_shown, as this page has no sort
  // index.
  if (nRow < 0 || nRow >= static_cast<int>(m_shown.size())) return nullptr;
  return m_shown[static_cast<std::size_t>(nRow)];
}

std::string CViewRuvoHKGainLoss::GetCellText(int nRow, int nColumn) const {
  const HKGainLossRow* row = GetRowAt(nRow);
  return row ? GetHKGainLossCellText(*row, nColumn, m_markets) : std::string();
}

std::string& CViewRuvoHKGainLoss::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  const HKGainLossRow* row = GetRowAt(nRow);
  // A row outside the list gives a single space here, while GetCellText gives an empty text.
  strText = row ? GetHKGainLossCellText(*row, nColumn, m_markets) : std::string(" ");
  return strText;
}

BOOL CViewRuvoHKGainLoss::ExportRows() {
  std::vector<int> columns;
  // Taken from the grid's own column table, so a new column joins the export without a change
  // here.
  for (const ReportColumnDef& c : kHKGainColumns) columns.push_back(c.nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}

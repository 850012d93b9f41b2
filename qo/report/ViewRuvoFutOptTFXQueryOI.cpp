/*
 * Shows an account's open futures and options positions in a grid, lists profit and loss by
 * currency and risk figures by product group, and hands closing orders for chosen positions to the
 * main frame. A query answer is kept in m_pResult; FillRows turns its records into m_positions and
 * those into m_rows, one row for each leg. The grid is virtual, so a cell's text is worked out
 * from these vectors when it is drawn. m_rows and m_sortList refer to m_positions by index and
 * have to be rebuilt whenever the positions change. A quote message runs from OnMessage through
 * UpdateSymbolQuote and AddQuote into the rows, and from there into the currency totals and the
 * risk list.
 */
#include "qo/report/ViewRuvoFutOptTFXQueryOI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <typeinfo>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/ListCellColor.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "qo/report/ViewTexts.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoFutOptTFXQueryOIRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoFutOptTFXQueryOI, CViewTitleReport)

namespace {

// The detail-mode choice: one entry, the merged positions.
constexpr UINT kOIDetailMerged = 61121;
// The cost-price caption by the detail mode (1: the detail caption).
constexpr UINT kOICostCaption = 61017;
constexpr UINT kOICostDetailCaption = 61011;
// The lists' texts.
constexpr UINT kOITotalsCaption = 37935;
constexpr UINT kOIOptionValueCaption = 61420;
constexpr UINT kOIRiskHeading = 37949;
constexpr UINT kOIRiskLabels[4] = {37952, 37953, 37954, 37955};
// The close commands' messages: nothing checked; a checked order's market does not trade now.
constexpr UINT kOINothingChecked = 37462;
constexpr UINT kOIMarketClosed = 37021;
// The close column's caption and the close button's.
constexpr UINT kOICloseCaption = 61001;
constexpr UINT kOICloseButtonText = 37277;
// A caption column and six pairs of name and figure: 1 + 6 * 2 = 13. The option value takes one
// pair, so five currencies fit beside it.
constexpr int kOICurrencyColumns = 13;
// The group's name and four pairs of label and figure: 1 + 4 * 2 = 9.
constexpr int kOIRiskColumns = 9;
constexpr DWORD kOIListExStyle = 0x421;
// The lists' colours of the trading model's table: label text and back.
constexpr int kOILabelText = 19;
constexpr int kOILabelBack = 18;
// The lists' rows are 1.6 times as high as a wide character.
constexpr double kOIListRowFactor = 1.6;
constexpr char kOIListMeasureText[] = "國";
// The page's trade tab of the main frame: broadcast requeries count only there.
constexpr int kOITradePageId = 4;
// Goes out with the signal and the broadcast after a user's query, and is the only family that
// OnRequery accepts in a broadcast from another view.
constexpr LPARAM kOIFutOptFamily = 2;
constexpr int kOIComboWidth = 110;
constexpr int kOIButtonWidth = 70;
constexpr int kOIComboGap = 6;
constexpr int kOIExportGap = 3;
constexpr int kOIFitColumn = 3;
constexpr int kOIFitMinimum = 60;
// The page's order basket among its order windows.
constexpr int kOIBasketPair = 5;
// The order-event code (QOT_ORDER_EVENT) that hands an order to the page's trade bar.
constexpr WPARAM kOIOrderToTradeBar = static_cast<WPARAM>(-11);
// A quote field's missing value.
constexpr int32_t kOIMissing = static_cast<int32_t>(0x80000000u);
constexpr COLORREF kOILossColor = RGB(255, 0, 0);
// Index i ties a field to dRisk[i], dValue[i] and kOIRiskLabels[i], so a change of order here has
// to be made in the labels too.
constexpr int kOIRiskFields[4] = {FIELD_OPT_FIGURE_A, FIELD_OPT_FIGURE_B, FIELD_OPT_FIGURE_C,
                                  FIELD_OPT_FIGURE_D};

// Fills in what the text columns have in common; the entries differ only in index, caption, width,
// alignment and whether the header sorts.
#define OI_COLUMN(index, caption, width, align, sortable) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, align, 0, 1, 1 }
// The second field is the item index, which the rest of the code uses as a bare number: 0 is the
// check box, 1 the close button, 5 the cost price, 7 the profit or loss, 9 the value that needs
// the contract multiplier. It must agree with the order of the AddItem calls in the row record's
// constructor, so a new column has to be added in both places.
const ReportColumnDef kFutOIViewColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 37920, 36, 0, 0, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 1, kOICloseCaption, 38, -1, 0, 1, 0, 1, 0},
    OI_COLUMN(2, 37922, 60, 1, 1),
    OI_COLUMN(3, 37923, 180, 1, 1),
    OI_COLUMN(4, 61096, 60, 2, 1),
    OI_COLUMN(5, kOICostCaption, 60, 2, 1),
    OI_COLUMN(6, 61023, 64, 2, 0),
    OI_COLUMN(7, 61207, 60, 2, 0),
    OI_COLUMN(8, 61094, 76, 1, 1),
    OI_COLUMN(9, 61420, 60, 2, 1),
    OI_COLUMN(10, 61099, 60, 2, 1),
};
#undef OI_COLUMN

// Returns the service's trade date as one decimal number, year first; the computer's clock stands
// in when the service gives no date or a zero one. tm_year 124, tm_mon 2 and tm_mday 5 give 2024 *
// 10000 + 3 * 100 + 5 = 20240305.
int OITradeDate(const std::string& serviceId, int dateKind) {
  QOV_TDATE date{};
  time_t t = 0;
  if (QOVGetTDate(serviceId.c_str(), dateKind, &date) && date.tDate != 0)
    t = static_cast<time_t>(date.tDate);
  else
    t = std::time(nullptr);
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The quote engine's id of a leg's contract ("FITX00" is quoted as "FITX00.TF").
std::string OIQuoteSymbol(const COrder& order, int nLeg) {
  // An empty contract id, as for a missing second leg, is not converted but stays empty; PoolKey
  // answers null for it and FillRows leaves it out of the subscription.
  const std::string& id = nLeg == 0 ? order.m_strSymbol : order.m_strLeg2Symbol;
  return id.empty() ? std::string() : COrderUtil::ToQuoteSymbol(id, order.m_nDealType);
}

// The last account and product kind of the page while the program runs, so that the page made
// again (another layout, the tab shown again) shows them; keyed by the page's type.
struct OIQueryState {
  std::string strAccount;
  // -1 is also what SelectedKind returns when no kind is chosen.
  int nKind = -1;
};
std::map<std::string, OIQueryState>& OIQueryStates() {
  // Being local to the function, the map is built at the first call and does not depend on the
  // order in which other static objects are set up.
  static std::map<std::string, OIQueryState> states;
  return states;
}
const std::string& OIQueryStateKey() {
  static const std::string key = typeid(CViewRuvoFutOptTFXQueryOI*).name();
  return key;
}

// Text beyond 63 characters is cut off, still with its closing null. "%.2f" turns 1234.567 into
// "1234.57".
std::string OIFormatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// ---- The row record ----

CRuvoFutOptTFXQueryOIRec::CRuvoFutOptTFXQueryOIRec() {
  // One record of this type serves all rows of the virtual grid. Its items are placeholders that
  // get their text, colour and state for the row being drawn, so nothing that belongs to a single
  // row may be kept in them.
  SetOrder(new COrder);
  // The owner sets the box up before each drawing and toggles the position on a click.
  AddItem(new CQuickRecItemCheck(0, std::string()));
  auto* actions = new CQuickButtonArray;
  actions->Add(CViewRuvoFutOptTFXQueryOI::kCloseCommand, 4);
  AddItem(new CQuickRecItemIconButton(actions));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  // Items 4 to 7 are numbers, 8 is a text, 9 and 10 are numbers again. That makes eleven items,
  // one for each entry of kFutOIViewColumns.
  for (int c = 4; c <= 7; ++c) AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
}

// Asks the view by row index, as the shared record does not know which row it stands for. The text
// is empty if pView is another kind of window or there is no row.
void CRuvoFutOptTFXQueryOIRec::GetViewItemText(std::string& strText, CWnd* pView,
                                               CXTPReportRow* pRow, int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoFutOptTFXQueryOI*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

// Prepares one cell for drawing. The view is found as the grid's parent; the common row metrics
// are filled in first and the view's own text and colour are set after them, so that these have
// the last word.
void CRuvoFutOptTFXQueryOIRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                              XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewRuvoFutOptTFXQueryOI*>(grid->GetParent()) : nullptr;
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  const int row = pDrawArgs->pRow->GetIndex();
  const int column = pDrawArgs->pColumn->GetItemIndex();
  VIEW_ROW_DATA data;
  view->GetOrderAt(data, row);
  // The shared record still holds the order of the row drawn before, so it is overwritten before
  // GetRowMetricsForHost is called.
  if (data.HasOrder() && GetOrder()) *GetOrder() = *data.order;
  GetRowMetricsForHost(pDrawArgs, pItemMetrics, 0);
  pItemMetrics->strText = view->GetCellText(row, column);
  COLORREF text = view->GetCellTextColor(row, column);
  if (pDrawArgs->pItem) {
    pDrawArgs->pItem->SetTextColor(text);
    if (column == 2 && data.HasOrder()) {
      // The second row shows its leg's side, which is the order's second-leg display side.
      const int leg = row >= 0 && row < static_cast<int>(view->GetRows().size())
                          ? view->GetRows()[static_cast<std::size_t>(row)].nLeg
                          : 0;
      // The side is changed on a copy, so the row's order and the shared record keep their own.
      COrder sided = *data.order;
      if (leg != 0) sided.m_nOrderLeg2Side = sided.m_nLeg2Side;
      SetOrderSideColor(pDrawArgs->pItem, sided, leg);
      // SetOrderSideColor leaves its colour on the item. It is read back here, or the assignment
      // at the end would put the plain cell colour over it.
      text = pDrawArgs->pItem->GetTextColor();
    }
  }
  pItemMetrics->clrForeground = text;
}

// ---- The view ----

CViewRuvoFutOptTFXQueryOI::CViewRuvoFutOptTFXQueryOI() : CViewTitleReport(kTemplate) {
  m_bAutoQuery = true;
}

CViewRuvoFutOptTFXQueryOI::~CViewRuvoFutOptTFXQueryOI() {
  // The page holds one reference to the latest answer, because ReloadFromResult builds the rows
  // from it again. OnRequestResult drops it when another answer comes, and the last one goes here.
  if (m_pResult) m_pResult->Release();
}

void CViewRuvoFutOptTFXQueryOI::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

// Creates the child windows; a result of -1 makes Windows give up creating the page. Combo
// entries, list columns and menu items follow in OnInitialUpdate.
int CViewRuvoFutOptTFXQueryOI::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The kind combo stands where the query button was; the button moves right of it, and the
  // selection menu and the close button follow it. The detail combo offers one mode and stays
  // hidden.
  const int shift = kOIComboWidth + 2 * (kOIButtonWidth + kOIComboGap) + kOIComboGap;
  // The shift is 110 + 2 * (70 + 6) + 6 = 268. Counted from button.left, the kind combo takes 0 to
  // 110, the menu button 116 to 186 and the close button 192 to 262, and a gap of 6 remains.
  const CRect button = ShiftQueryButtonRight(shift);
  const int height = button.Height();
  int x = button.left;
  // For a drop-down combo the height of 200 includes the opened list; the closed box takes its
  // height from the font.
  if (!m_comboKind.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                          CRect(x, button.top, x + kOIComboWidth, button.top + 200), this,
                          kKindCombo) ||
      !m_comboDetail.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST,
                            CRect(0, 0, kOIComboWidth, 200), this, kDetailCombo))
    return -1;
  x += kOIComboWidth + kOIComboGap;
  if (!m_btnMenu.Create(win::LoadStringText(kMenuCheckAll).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        CRect(x, button.top, x + kOIButtonWidth, button.top + height), this,
                        kMenuId))
    return -1;
  x += kOIButtonWidth + kOIComboGap;
  if (!m_btnClose.Create(win::LoadStringText(kOICloseButtonText).c_str(),
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                         CRect(x, button.top, x + kOIButtonWidth, button.top + height), this,
                         kCloseId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kFutOIViewColumns,
                          static_cast<int>(std::size(kFutOIViewColumns))))
    return -1;
  // Both lists start with an empty rectangle and get their place from the layout. With
  // LVS_OWNERDRAWFIXED Windows asks this page for the row height and for the drawing of each row,
  // which WindowProc answers.
  if (!m_listCurrency.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT |
                                 LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
                             CRect(0, 0, 0, 0), this, kCurrencyList) ||
      !m_listRisk.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED |
                             LVS_NOSORTHEADER,
                         CRect(0, 0, 0, 0), this, kRiskList))
    return -1;
  m_listRisk.SetHeaderCtrl(&m_headerRisk);
  m_listRisk.SetWindowText(win::LoadStringText(kOIRiskHeading).c_str());
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  ReleasePrices();
  // Undone by RemoveNotifyWnd in OnDestroy, so that the stock manager does not keep a window that
  // is gone.
  if (StockMgr()) StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

// Gives one entry per column for DrawListItem. Columns 0 and 1 are labels, then figures and labels
// take turns: for nine columns L L R L R L R L R, the same pattern as the format strings given to
// SetupList.
std::vector<CListCellColor> CViewRuvoFutOptTFXQueryOI::ListCellColors(int nColumns) const {
  std::vector<CListCellColor> colors;
  for (int c = 0; c < nColumns; ++c) {
    // Labels stand in the left-aligned columns, figures in the right-aligned ones.
    const bool label = c < 2 || c % 2 == 1;
    colors.emplace_back(label ? 0 : CListCellColor::kRight, label ? GetColor(kOILabelText) : 0,
                        label ? GetColor(kOILabelBack) : RGB(255, 255, 255));
  }
  return colors;
}

// Empties a list and builds its columns anew, so a second call does not double them. widths and
// formats must each have nColumns entries; 'R' aligns a column to the right and another letter to
// the left. The list is left hidden.
void CViewRuvoFutOptTFXQueryOI::SetupList(CXTListCtrl& list, int nColumns, const int* widths,
                                          const char* formats) {
  if (!list.m_hWnd) return;
  list.DeleteAllItems();
  // Deletes column 0 until that fails, since the columns behind it move up each time.
  while (list.DeleteColumn(0)) {
  }
  list.SetExtendedStyle(kOIListExStyle);
  for (int c = 0; c < nColumns; ++c)
    list.AddColumn("", widths[c], formats[c] == 'R' ? LVCFMT_RIGHT : LVCFMT_LEFT);
  list.ShowWindow(SW_HIDE);
}

// Fills the windows made by OnCreate. The kind combo must have its entries before
// RestoreQueryState looks for the saved one, and the layout comes last, when columns and settings
// are in place.
void CViewRuvoFutOptTFXQueryOI::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  int currencyWidths[kOICurrencyColumns];
  // The first two columns are 80 wide; after them the figures in the even columns get 120 and the
  // names in the odd ones 80.
  for (int c = 0; c < kOICurrencyColumns; ++c)
    currencyWidths[c] = c < 2 ? 80 : (c % 2 == 0 ? 120 : 80);
  SetupList(m_listCurrency, kOICurrencyColumns, currencyWidths, "LLRLRLRLRLRLR");
  int riskWidths[kOIRiskColumns];
  for (int c = 0; c < kOIRiskColumns; ++c) riskWidths[c] = c == 0 ? 200 : 80;
  SetupList(m_listRisk, kOIRiskColumns, riskWidths, "LLRLRLRLR");
  for (int c = 0; c < kOIRiskColumns; ++c) m_headerRisk.FreezeColumn(c);
  // The entries are added only while the combo is empty, so a repeated call keeps the user's
  // choice. Each carries its kind as item data, which is what SelectedKind returns.
  if (m_comboKind.m_hWnd && m_comboKind.GetCount() == 0) {
    for (const FutOptOIKindChoice& k : kFutOptOIKinds) {
      const int i = m_comboKind.AddString(win::LoadStringText(k.nText).c_str());
      m_comboKind.SetItemData(i, static_cast<DWORD_PTR>(k.nValue));
    }
    m_comboKind.SetCurSel(0);
  }
  if (m_comboDetail.m_hWnd) {
    const int kept = m_comboDetail.GetCurSel();
    m_comboDetail.ResetContent();
    // The entry's item data is 0 and IsDetailMode looks for 1, so with this single entry the page
    // runs in the merged mode.
    m_comboDetail.SetItemData(m_comboDetail.AddString(win::LoadStringText(kOIDetailMerged).c_str()),
                              0);
    m_comboDetail.SetCurSel(kept >= 0 && kept < m_comboDetail.GetCount() ? kept : 0);
    m_comboDetail.ShowWindow(SW_HIDE);
  }
  if (m_btnMenu.m_hWnd) {
    m_btnMenu.ClearMenu();
    // The id serves twice, as the menu command and as the number of its text; the member function
    // beside it runs when the item is chosen.
    const std::pair<UINT, void (CViewRuvoFutOptTFXQueryOI::*)()> items[] = {
        {kMenuCheckBuy, &CViewRuvoFutOptTFXQueryOI::CheckBuyOrders},
        {kMenuCheckSell, &CViewRuvoFutOptTFXQueryOI::CheckSellOrders},
        {kMenuCheckAll, &CViewRuvoFutOptTFXQueryOI::CheckAllOrders},
        {kMenuUncheckAll, &CViewRuvoFutOptTFXQueryOI::UncheckAllOrders}};
    for (const auto& [id, operation] : items) {
      m_btnMenu.GetMenu().AppendMenu(MF_STRING, id, win::LoadStringText(id).c_str());
      m_btnMenu.SetCommandHandler(id, operation);
    }
  }
  ClearPositions();
  CStockKey::AddInfoData(INFO_PRODUCTS);
  // AddLegRisk reads this table to find a product's group, so it is asked for before there are
  // positions to group.
  CStockKey::AddInfoData(kFutOptOIGroupTable);
  RestoreQueryState();
  ApplyOIColumnSettings();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  OnTitleResized(0);
}

// Empties the sums together with the lists that show them, so that neither outlives the other.
// m_dOptionValue is not touched here; FillRows sets it to zero itself.
void CViewRuvoFutOptTFXQueryOI::ClearTotalsAndRisk() {
  m_currencyTotals.clear();
  m_symbolRisk.clear();
  m_groupRisk.clear();
  if (m_listCurrency.m_hWnd) m_listCurrency.DeleteAllItems();
  if (m_listRisk.m_hWnd) m_listRisk.DeleteAllItems();
}

void CViewRuvoFutOptTFXQueryOI::OnTradeServiceChanged(const std::string& strServiceId,
                                                      BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // On a reconnection the rows stay until the next answer; the totals go at once.
  if (!bConnected) ClearPositions();
  // After a reconnection the rows are still there but m_prices is empty, so UpdateSymbolQuote
  // turns quotes away until the next answer fills the map again.
  ReleasePrices();
  ClearTotalsAndRisk();
  ApplyOIColumnSettings();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
}

// Applies the stored column settings first and the caption of column 5 afterwards, so that the
// caption fits the detail mode whatever the settings held.
void CViewRuvoFutOptTFXQueryOI::ApplyOIColumnSettings() {
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  // The cost column reads as the detail mode says.
  if (CQotReportCtrl* grid = GetGrid())
    if (CXTPReportColumn* cost = grid->GetColumns() ? grid->GetColumns()->Find(5) : nullptr)
      cost->SetCaption(win::LoadStringText(IsDetailMode() ? kOICostDetailCaption : kOICostCaption));
}

void CViewRuvoFutOptTFXQueryOI::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CViewRuvoFutOptTFXQueryOI::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

// Returns the entry's item data and not its index, or -1 without a combo or a selection. With -1
// MakeQueryInfo refuses the query, and FillRows tells FutOptOIPassesKind that there is no kind to
// filter by.
int CViewRuvoFutOptTFXQueryOI::SelectedKind() const {
  const int sel = m_comboKind.m_hWnd ? m_comboKind.GetCurSel() : -1;
  return sel < 0 ? -1 : static_cast<int>(m_comboKind.GetItemData(sel));
}

bool CViewRuvoFutOptTFXQueryOI::IsDetailMode() const {
  const int sel = m_comboDetail.m_hWnd ? m_comboDetail.GetCurSel() : -1;
  return sel >= 0 && m_comboDetail.GetItemData(sel) == 1;
}

// Fills the request from the state of the page; FALSE means that no kind is chosen. The kind is
// used in two codings, one that picks the trade date and one that goes into the request.
BOOL CViewRuvoFutOptTFXQueryOI::MakeQueryInfo(const std::string& tsid, NXP_TFX_QUERYOI_INFO& info) {
  std::memset(&info, 0, sizeof info);
  const int kind = SelectedKind();
  if (kind < 0) return FALSE;
  // The active service stands in for an empty name only when the date is looked up; MakeRequest
  // finds its service object by the name it has.
  const std::string dateService = tsid.empty() ? DealMgr()->GetActServiceTSID() : tsid;
  info.nTDate = OITradeDate(dateService, CDealMgr::ConvertTT2TDateType(kind));
  info.nKind = COrderUtil::Transform(kind);
  info.nFlag1 = 1;
  // A query the user did not start is automatic: it hands on the service's default word.
  info.nFlag2 = IsQueryLog() ? 0 : 1;
  if (!IsQueryLog()) {
    TradeDefaultSetting setting{};
    // If the setting cannot be read, nDefault keeps the zero from the memset.
    if (DealMgr()->GetTradeDefaultSetting(DealMgr()->GetActServiceTSID(), &setting))
      info.nDefault = setting.nQueryOIWord;
  }
  return TRUE;
}

// Sends the query for the selected account; the answer comes back through OnRequestResult.
BOOL CViewRuvoFutOptTFXQueryOI::MakeRequest() {
  const std::string service = GetActiveDockPaneName(this);
  NXP_TFX_QUERYOI_INFO info{};
  if (!MakeQueryInfo(service, info)) return FALSE;
  ITSObject* object = DealMgr()->GetTSObject(service);
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  const BOOL sent = NXPRequest_TFXQueryOI(object, &request, &info) &&
                    SendSelectedAccountRequest(object, request);
  // Both references are given back whether or not the request went out. request can still be null
  // if it was never made.
  if (request) request->Release();
  object->Release();
  return sent;
}

// Drops the old answer and everything derived from it before looking at the new one, so a failed
// query leaves an empty page and not the positions of an earlier one. ReleasePrices has to run
// before FillRows, which skips contracts that are already in m_prices.
BOOL CViewRuvoFutOptTFXQueryOI::OnRequestResult(ITSResult* pResult) {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
  ClearPositions();
  ReleasePrices();
  ClearTotalsAndRisk();
  if (!pResult || !NXPResult_TFXQueryOI(pResult, &m_pResult, nullptr) || !m_pResult) {
    m_pResult = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  // OnCommand sets this mark and OnRequery clears it. Were automatic queries to broadcast as well,
  // the views would keep setting each other off.
  if (IsQueryLog()) {
    // The user asked: the trading service refreshes its futures data, and the other views
    // requery.
    if (CMgrNX2* trade = GetMgrNX())
      trade->SignalTradeService(DealMgr()->GetActServiceTSID(), static_cast<int>(kOIFutOptFamily));
    PostToStockMgr(this, static_cast<int>(kOIFutOptFamily));
  }
  return FillRows();
}

BOOL CViewRuvoFutOptTFXQueryOI::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

// ---- Positions and rows ----

void CViewRuvoFutOptTFXQueryOI::SetRowPrices(FutOptOIRow& row, CStockKey* pKey) const {
  // The key is brought up to date before both prices are read from it. A contract that is not in
  // the pool gets 0 for both.
  if (pKey) pKey->UpdateQuote();
  row.dLast = pKey ? CStockMgr2::GetPriceNow(pKey, 0, std::string()) : 0;
  row.dRef = ReferencePrice(pKey);
}

// Appends one row for a single contract, or two for a two-leg position. The second leg must stand
// directly below the first, because FillRowQuotes and GetCellText look for it in the neighbouring
// row.
void CViewRuvoFutOptTFXQueryOI::AddPositionRows(int nPosition) {
  const COrder& order = m_positions[static_cast<std::size_t>(nPosition)].order;
  FutOptOIRow first;
  first.nPosition = nPosition;
  SetRowPrices(first, PoolKey(OIQuoteSymbol(order, 0)));
  m_rows.push_back(first);
  if (!IsFutOptOITwoLeg(order)) return;
  FutOptOIRow second;
  second.nLeg = 1;
  // Points at the first leg's row, which was just added: if that is row 4, m_rows has 5 entries
  // and nPaired becomes 4. This is an index into m_rows, so rows may not be moved one by one;
  // RebuildSort builds them all again.
  second.nPaired = static_cast<int>(m_rows.size()) - 1;
  second.nPosition = nPosition;
  SetRowPrices(second, PoolKey(OIQuoteSymbol(order, 1)));
  m_rows.push_back(second);
}

// Builds everything on the page from the kept answer. Rows come before the subscription, and the
// option value, the totals and the risk come after it, because PoolKey finds only contracts that
// are in the pool.
BOOL CViewRuvoFutOptTFXQueryOI::FillRows() {
  if (!m_pResult) return FALSE;
  const int kind = SelectedKind();
  std::vector<COrder> orders;
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const auto* record = static_cast<const NXP_TFX_QUERYOI_REC*>(m_pResult->GetRecord(i));
    // Records of another kind are dropped here, which lets a change of the kind combo take effect
    // on the kept answer.
    if (!record || !FutOptOIPassesKind(kind >= 0, kind, record->nKind)) continue;
    std::unique_ptr<COrder> order =
        ImportQueryOrder(record, static_cast<std::size_t>(m_pResult->GetRecordSize()),
                         &COrder::ImportFutOptQueryOIData, "futures position");
    if (!order) continue;
    FillServiceTSID(order.get());
    PrepareOrderMarket(order.get());
    // Comes before the cost decimals, which are derived from the price decimals: with 2 for the
    // prices the merged mode shows the cost with 3.
    SetDefaultDecimals(order.get());
    FillOrderAccount(order.get());
    // The cost price shows one decimal more than the prices, except in the detail mode.
    order->m_nAvgPriceDecimals = order->m_nPriceDecimals + (IsDetailMode() ? 0 : 1);
    orders.push_back(*order);
  }
  // Without a combo or a selection the positions are merged too; GetCurSel gives -1 in the latter
  // case.
  const bool merge = !m_comboDetail.m_hWnd || m_comboDetail.GetCurSel() <= 0;
  m_positions = BuildFutOptOIPositions(orders, merge);
  // An answer starts in the order of m_positions; the sorted order comes back only when the grid
  // reports a sort change.
  m_sortList.clear();
  m_rows.clear();
  std::string symbols;
  for (int p = 0; p < static_cast<int>(m_positions.size()); ++p) {
    AddPositionRows(p);
    // Enters each contract once, with the price 0 that lets its first quote through in
    // UpdateSymbolQuote. Two positions in A and a spread of A and B give "A,B,", and the last
    // comma is removed below.
    for (int leg = 0; leg < 2; ++leg) {
      const std::string s = OIQuoteSymbol(m_positions[static_cast<std::size_t>(p)].order, leg);
      if (s.empty() || m_prices.count(s)) continue;
      m_prices[s] = 0;
      symbols += s + ",";
    }
  }
  if (!symbols.empty()) symbols.pop_back();
  // The number of rows has to be set before RefreshGrid populates the grid, or it would go on
  // asking for the old number.
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->SetVirtualMode(new CRuvoFutOptTFXQueryOIRec, static_cast<int>(m_rows.size()));
  SubscribeRowSymbols(symbols, 1, kPriceColumn);
  // The option value and the symbol risk are sums over all positions and start from nothing, as
  // adding to old sums would count positions twice.
  m_dOptionValue = 0;
  m_symbolRisk.clear();
  for (const FutOptOIPosition& p : m_positions) {
    AccumulateRisk(p.order);
    AddOptionValue(p.order);
  }
  RebuildCurrencyTotals();
  RebuildRiskSummary();
  RefreshGrid();
  return TRUE;
}

void CViewRuvoFutOptTFXQueryOI::RefreshGrid() {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  grid->Populate();
  grid->FitColumns(TRUE, kOIFitColumn, kOIFitMinimum);
}

// Builds the page again from the kept answer, without asking the server, after a change of kind or
// detail mode. If there has been no answer yet, FillRows returns FALSE and the page stays empty.
BOOL CViewRuvoFutOptTFXQueryOI::ReloadFromResult() {
  ClearPositions();
  ReleasePrices();
  ClearTotalsAndRisk();
  const BOOL filled = FillRows();
  ApplyOIColumnSettings();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return filled;
}

// m_prices is also the page's record of the contracts it holds in the pool. It may not be cleared
// elsewhere, or those contracts would never be given back.
void CViewRuvoFutOptTFXQueryOI::ReleasePrices() {
  // The subscribed contracts leave the pool with the price map (each answer pools them again).
  if (StockMgr())
    for (const auto& [symbol, price] : m_prices) StockMgr()->DelPoolStockKey(symbol);
  m_prices.clear();
}

// The check marks are part of the positions and go with them. The grid is set to no rows in the
// same call, so it does not ask for rows that no longer exist.
void CViewRuvoFutOptTFXQueryOI::ClearPositions() {
  m_sortList.clear();
  m_positions.clear();
  m_rows.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

// Builds a full copy of the order behind a row: the stored position, its currency, the prices kept
// in the rows and the profit or loss. Both rows of a spread give the same position and are told
// apart by nLeg. For an index out of range the result is false, and order and nLeg are left as
// they were.
bool CViewRuvoFutOptTFXQueryOI::GetRowOrder(int nRow, COrder& order, int& nLeg) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return false;
  const FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  if (row.nPosition < 0 || row.nPosition >= static_cast<int>(m_positions.size())) return false;
  order = m_positions[static_cast<std::size_t>(row.nPosition)].order;
  // The answer names no currency: the first leg's contract tells it.
  if (order.m_strCurrency.empty())
    if (CStockKey* key = PoolKey(OIQuoteSymbol(order, 0))) key->GetCurrency(order.m_strCurrency);
  // From here the copy carries the prices kept in the rows, so PositionPnl and GetCellText work
  // with the latest quote and not with the answer's figures.
  FillRowQuotes(order, nRow);
  // The order carries the row's rounded profit or loss; a second row carries none.
  order.m_dUnGains =
      row.nLeg == 0 ? static_cast<double>(COrderUtil::Double2Long(row.dPnl, 1)) : 0;
  nLeg = row.nLeg;
  return true;
}

VIEW_ROW_DATA& CViewRuvoFutOptTFXQueryOI::GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) {
  // Reset first, so that a structure used for one row after another does not keep the previous
  // row's order when this row has none.
  rowData.order.reset();
  COrder order;
  int leg = 0;
  if (GetRowOrder(nRow, order, leg)) rowData.order = std::move(order);
  return rowData;
}

// The check belongs to the position, so both rows of a spread give the same answer and a caller
// that counts positions has to look at the leg as well.
BOOL CViewRuvoFutOptTFXQueryOI::IsRowChecked(int nRow) {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return FALSE;
  const int p = m_rows[static_cast<std::size_t>(nRow)].nPosition;
  if (p < 0 || p >= static_cast<int>(m_positions.size())) return FALSE;
  return m_positions[static_cast<std::size_t>(p)].nChecked != 0;
}

// Gives the place of a row's position in the shown order, counted in positions and not in rows.
// With m_sortList {2, 0, 1} a row of position 0 gives 1; without a sort the position's own index
// is its place.
int CViewRuvoFutOptTFXQueryOI::GetSortedPosition(int nRow) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return -1;
  const int p = m_rows[static_cast<std::size_t>(nRow)].nPosition;
  if (m_sortList.empty()) return p;
  const auto at = std::find(m_sortList.begin(), m_sortList.end(), p);
  return at == m_sortList.end() ? -1 : static_cast<int>(at - m_sortList.begin());
}

int CViewRuvoFutOptTFXQueryOI::GetTradeRecordRowIndex(CXTPReportRow* pRow, int) {
  return pRow ? GetSortedPosition(pRow->GetIndex()) : -1;
}

// ---- Valuation ----

CStockKey* CViewRuvoFutOptTFXQueryOI::PoolKey(const std::string& symbol) const {
  // Only looks a contract up and never adds it. Callers fetch the key each time instead of keeping
  // it, since ReleasePrices takes contracts out of the pool.
  return StockMgr() && !symbol.empty() ? StockMgr()->GetPoolStockKey(symbol) : nullptr;
}

// The live contract's code comes first; the one imported with the order serves while the contract
// is not in the pool or has no code yet.
std::string CViewRuvoFutOptTFXQueryOI::ProductCode(const COrder& order, int nLeg) const {
  std::string code;
  if (CStockKey* key = PoolKey(OIQuoteSymbol(order, nLeg))) {
    key->UpdateQuote();
    key->GetFieldString(FIELD_PROD_CODE, code);
  }
  if (code.empty()) code = nLeg == 0 ? order.m_strLeg1ProdCode : order.m_strLeg2ProdCode;
  return code;
}

// dFallback counts only when the contract is not in the pool; a pooled contract without a usable
// price gives 0. The field is a scaled integer: 1765000 with a base of 100 is 17650.
double CViewRuvoFutOptTFXQueryOI::LivePrice(const std::string& symbol, double dFallback) const {
  CStockKey* key = PoolKey(symbol);
  if (!key) return dFallback;
  key->UpdateQuote();
  std::string text;
  const int32_t value = key->GetFieldString(FIELD_LAST_PRICE, text);
  if (value <= 0 || value == kOIMissing) return 0;
  return value / CStockMgr2::GetDecimalBase(key, 0);
}

// Does not refresh the key itself; SetRowPrices has done so just before. Zero and the missing mark
// both give 0.
double CViewRuvoFutOptTFXQueryOI::ReferencePrice(const CStockKey* pKey) const {
  if (!pKey) return 0;
  std::string text;
  const int32_t value = pKey->GetFieldString(FIELD_ALT_REF_PRICE, text);
  if (value == 0 || value == kOIMissing) return 0;
  return value / CStockMgr2::GetDecimalBase(pKey, 0);
}

// Returns 1, which leaves a product unchanged, while a product code is unknown. A two-leg order
// needs the codes of both legs, though the first alone picks the multiplier.
double CViewRuvoFutOptTFXQueryOI::ContractMultiplier(const COrder& order) const {
  const std::string code = ProductCode(order, 0);
  if (code.empty()) return 1;
  if (IsFutOptOITwoLeg(order) && ProductCode(order, 1).empty()) return 1;
  return FutOptOIProductMultiplier(CStockKey::GetInfoArray(kFutOptOIProductTable), code);
}

// Uses the prices inside the order, so the order has to come from GetRowOrder to be valued at the
// quotes kept in the rows.
double CViewRuvoFutOptTFXQueryOI::CurrentValue(const COrder& order) const {
  return FutOptOICurrentValue(order, order.m_dCurPrice, order.m_dLeg2CurPrice);
}

// A spread needs a live price for both legs, as one leg alone says nothing about its value; a
// single contract goes by the price the order carries.
bool CViewRuvoFutOptTFXQueryOI::IsValued(const COrder& order) const {
  if (IsFutOptOITwoLeg(order))
    return LivePrice(OIQuoteSymbol(order, 0), 0) > 0 && LivePrice(OIQuoteSymbol(order, 1), 0) > 0;
  return order.m_dCurPrice > 0;
}

// The whole result of a position belongs to its first row. The second gives 0, because the
// currency totals add up all rows and would otherwise count a spread twice.
double CViewRuvoFutOptTFXQueryOI::PositionPnl(const COrder& order, int nLeg) const {
  if (nLeg != 0) return 0;
  if (IsFutOptOITwoLeg(order)) return SpreadPnl(order);
  const double live = LivePrice(OIQuoteSymbol(order, 0), order.m_dCurPrice);
  return FutOptOIPnl(order, live, 0, ContractMultiplier(order));
}

int CViewRuvoFutOptTFXQueryOI::SpreadPrice(const std::string& symbol1, const std::string& symbol2,
                                           int nSide1, int nSide2, double& dPrice) const {
  // Set before the first return, so the caller gets a price of 0 together with the result 0 when
  // either contract is not in the pool.
  dPrice = 0;
  CStockKey* key1 = PoolKey(symbol1);
  CStockKey* key2 = PoolKey(symbol2);
  if (!key1 || !key2) return 0;
  key1->UpdateQuote();
  key2->UpdateQuote();
  std::string text;
  const int32_t p1 = key1->GetFieldString(FIELD_LAST_PRICE, text);
  const int32_t p2 = key2->GetFieldString(FIELD_LAST_PRICE, text);
  // The raw prices go in with their own decimal places, because the two legs need not be scaled
  // alike. The flag says whether both legs are on the same side.
  return FutOptOISpreadPrice(p1, key1->GetDecimalPt(), p2, key2->GetDecimalPt(), nSide1 == nSide2,
                             dPrice);
}

double CViewRuvoFutOptTFXQueryOI::SpreadPnl(const COrder& order) const {
  double price = 0;
  if (!SpreadPrice(OIQuoteSymbol(order, 0), OIQuoteSymbol(order, 1), order.m_nLeg1Side,
                   order.m_nLeg2Side, price))
    return 0;
  return FutOptOISpreadPnl(order, price, ContractMultiplier(order));
}

// Puts the prices of both legs into the order, one from this row and the other from its neighbour.
// For a spread in rows 4 and 5, row 4 takes its second leg from row 5, and row 5 its first leg
// from row 4. A leg without a row keeps the price the order had.
void CViewRuvoFutOptTFXQueryOI::FillRowQuotes(COrder& order, int nRow) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return;
  const auto at = [&](int r) -> const FutOptOIRow* {
    return r >= 0 && r < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<std::size_t>(r)]
                                                         : nullptr;
  };
  const FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  const bool twoLeg = IsFutOptOITwoLeg(order);
  const FutOptOIRow* first = row.nLeg == 0 ? &row : nullptr;
  const FutOptOIRow* second = row.nLeg == 1 ? &row : nullptr;
  // Checking the neighbour's leg is enough to know that it belongs to the same position, since
  // AddPositionRows adds a second leg only right behind its first.
  if (twoLeg && row.nLeg == 0 && at(nRow + 1) && at(nRow + 1)->nLeg == 1) second = at(nRow + 1);
  if (twoLeg && row.nLeg == 1 && at(nRow - 1) && at(nRow - 1)->nLeg == 0) first = at(nRow - 1);
  if (first) {
    order.m_dCurPrice = first->dLast;
    order.m_dRefPrice = first->dRef;
  }
  if (second) {
    order.m_dLeg2CurPrice = second->dLast;
  }
}

// Works out the text of a cell from a fresh copy of the row's order, and gives an empty text for a
// row that does not exist. The multiplier is computed only for column 9 and the valued flag only
// for column 7; another column that needs them must be added to those conditions.
std::string CViewRuvoFutOptTFXQueryOI::GetCellText(int nRow, int nColumn) {
  COrder order;
  int leg = 0;
  if (!GetRowOrder(nRow, order, leg)) return {};
  const FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  // FillRowQuotes puts no second reference price into the order, so it is taken from the second
  // leg's row.
  const FutOptOIRow* second = nullptr;
  if (row.nLeg == 1)
    second = &row;
  else if (nRow + 1 < static_cast<int>(m_rows.size()) &&
           m_rows[static_cast<std::size_t>(nRow + 1)].nLeg == 1)
    second = &m_rows[static_cast<std::size_t>(nRow + 1)];
  FutOptOICellInput in;
  in.pOrder = &order;
  in.pRow = &row;
  in.dLast1 = order.m_dCurPrice;
  in.dRef1 = order.m_dRefPrice;
  in.dLast2 = order.m_dLeg2CurPrice;
  in.dRef2 = second ? second->dRef : 0;
  in.dMultiplier = nColumn == 9 ? ContractMultiplier(order) : 1;
  in.bValued = nColumn == 7 && IsValued(order);
  in.nPnl = static_cast<long>(order.m_dUnGains);
  return FutOptOICellText(in, nColumn);
}

COLORREF CViewRuvoFutOptTFXQueryOI::GetCellTextColor(int nRow, int nColumn) {
  // Only the profit or loss column has a colour of its own here; GetItemMetrics sets that of
  // column 2.
  if (nColumn != 7 || nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return RGB(0, 0, 0);
  const FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  // The sign is tested after the conversion that the shown figure goes through, so a loss small
  // enough to become 0 stays black.
  return row.nLeg == 0 && COrderUtil::Double2Long(row.dPnl, 1) < 0 ? kOILossColor : RGB(0, 0, 0);
}

std::string& CViewRuvoFutOptTFXQueryOI::GetVirtualCellText(std::string& strText, int nRow,
                                                           int nColumn) {
  COrder order;
  int leg = 0;
  // A row without an order gives a single blank, where GetCellText alone would give an empty text.
  strText = GetRowOrder(nRow, order, leg) ? GetCellText(nRow, nColumn) : std::string(" ");
  return strText;
}

// ---- Totals ----

void CViewRuvoFutOptTFXQueryOI::RecomputeCurrencyTotals() {
  // Values all rows again and stores each result in dPnl. A currency's total is thus the sum of
  // its rows' dPnl, which UpdateCurrencyTotal relies on when it adds only a difference.
  m_currencyTotals.clear();
  for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
    COrder order;
    int leg = 0;
    // A row whose currency is not known yet is left out, and its dPnl stays as it was.
    if (!GetRowOrder(r, order, leg) || order.m_strCurrency.empty()) continue;
    const double pnl = PositionPnl(order, leg);
    m_rows[static_cast<std::size_t>(r)].dPnl = pnl;
    // The totals are a list searched by code, so the currencies appear in the order in which the
    // rows first bring them.
    auto at = std::find_if(m_currencyTotals.begin(), m_currencyTotals.end(),
                           [&](const auto& e) { return e.first == order.m_strCurrency; });
    if (at == m_currencyTotals.end())
      m_currencyTotals.emplace_back(order.m_strCurrency, pnl);
    else
      at->second += pnl;
  }
}

// Writes into item 0, which RebuildCurrencyTotals inserts; without it there is nothing to do. With
// two currencies, names and totals fill columns 1 to 4 and the option value 5 and 6. Columns 7 to
// 12 are blanked, as an earlier and longer set may have filled them.
void CViewRuvoFutOptTFXQueryOI::WriteCurrencyColumns() {
  if (!m_listCurrency.m_hWnd || m_listCurrency.GetItemCount() == 0) return;
  // The currency names are loaded for the loop below and freed after it, so no return may come
  // between the two calls.
  LoadCurrencies();
  int column = 1;
  const auto put = [&](const std::string& text) {
    // Currencies beyond the list's columns are left out, and the option value after them.
    if (column < kOICurrencyColumns) m_listCurrency.SetItemText(0, column, text.c_str());
    ++column;
  };
  for (const auto& [code, total] : m_currencyTotals) {
    std::string name;
    if (!FindCurrencyName(code, name)) name = code;
    put(" " + name);
    put(COrderUtil::ConvertNumber(OIFormatted("%.0f", total), -1) + " ");
  }
  put(win::LoadStringText(kOIOptionValueCaption));
  put(COrderUtil::ConvertNumber(OIFormatted("%.4f", m_dOptionValue), -1) + " ");
  for (; column < kOICurrencyColumns; ++column) m_listCurrency.SetItemText(0, column, "");
  FreeCurrencies();
  AutoSizeListColumns(&m_listCurrency, 0);
}

void CViewRuvoFutOptTFXQueryOI::RebuildCurrencyTotals() {
  // Runs even without the list window, because the rows get their dPnl from this pass.
  RecomputeCurrencyTotals();
  if (!m_listCurrency.m_hWnd) return;
  m_listCurrency.DeleteAllItems();
  m_listCurrency.InsertItem(0, win::LoadStringText(kOITotalsCaption).c_str());
  WriteCurrencyColumns();
}

// Replaces one row's share of its currency's total: with 10000 in the total, an old share of 300
// and a new one of 450 give 10150. A currency that has no total yet causes a full recount.
void CViewRuvoFutOptTFXQueryOI::UpdateCurrencyTotal(double dOld, double dNew,
                                                    const std::string& strCurrency) {
  if (!m_listCurrency.m_hWnd) return;
  auto at = std::find_if(m_currencyTotals.begin(), m_currencyTotals.end(),
                         [&](const auto& e) { return e.first == strCurrency; });
  if (at == m_currencyTotals.end())
    RecomputeCurrencyTotals();
  else
    at->second += dNew - dOld;
  WriteCurrencyColumns();
}

// Adds the cost value of an option position: a multiplier of 50, a volume of 2 and an average
// price of 120.5 add 50 * 2 * 120.5 = 12050. The current price and the side play no part.
void CViewRuvoFutOptTFXQueryOI::AddOptionValue(const COrder& order) {
  if (IsFutOptOIOptionKind(order.m_nTradeType))
    m_dOptionValue += ContractMultiplier(order) * order.m_nVolume * order.m_dAvgPrice;
}

// ---- Risk ----

void CViewRuvoFutOptTFXQueryOI::AccumulateRisk(const COrder& order) {
  // Each leg counts under its own contract and with the sign of its own side, so the two legs of a
  // spread can end up in different groups.
  AddLegRisk(order, PoolKey(OIQuoteSymbol(order, 0)), FutOptOISideSign(order.m_nLeg1Side));
  if (IsFutOptOITwoLeg(order))
    AddLegRisk(order, PoolKey(OIQuoteSymbol(order, 1)), FutOptOISideSign(order.m_nLeg2Side));
}

// Adds one leg's signed volume to the entry of its contract. Legs without a pooled key or a
// product code, and products that IsRiskProduct does not accept, are left out.
void CViewRuvoFutOptTFXQueryOI::AddLegRisk(const COrder& order, CStockKey* pKey, int nSign) {
  if (!pKey) return;
  pKey->UpdateQuote();
  std::string code;
  pKey->GetFieldString(FIELD_PROD_CODE, code);
  const StockInfoArray* products = CStockKey::GetInfoArray(kFutOptOIProductTable);
  if (code.empty() || !IsRiskProduct(products, code)) return;
  FutOptOISymbolRisk leg;
  // This id is the key of m_symbolRisk and need not be the quote symbol; UpdateSymbolQuote gets it
  // in the same way before it calls UpdateSymbolRisk.
  pKey->GetID(leg.strSymbol, 1);
  // Product, group and figures are read only for the first leg of a contract; later legs bring
  // just the id and their volume.
  if (!m_symbolRisk.count(leg.strSymbol)) {
    leg.strProduct = code;
    std::tie(leg.strGroup, leg.strGroupName) =
        ProductGroup(products, CStockKey::GetInfoArray(kFutOptOIGroupTable), code);
    leg.nTradeKind = order.m_nTradeType;
    if (IsFutOptOIOptionKind(order.m_nTradeType)) {
      for (int i = 0; i < 4; ++i) {
        std::string text;
        // The number returned only tells whether there is a value; the figure itself is taken from
        // the text.
        const int32_t value = pKey->GetFieldString(kOIRiskFields[i], text);
        leg.dRisk[i] = value == 0 || value == kOIMissing ? 0 : std::atof(text.c_str());
      }
    } else {
      // A contract that is not an option has just one factor from the product table, which goes
      // into the first of the four figures.
      leg.dRisk[0] = FuturesFactor(products, code);
    }
  }
  // With signs of 1 and -1, volumes of 3 bought and 1 sold come to a net quantity of 2.
  AddFutOptOILegRisk(m_symbolRisk, leg, order.m_nVolume * nSign);
}

void CViewRuvoFutOptTFXQueryOI::RebuildRiskSummary() {
  m_groupRisk = BuildGroupRisk(m_symbolRisk);
  if (!m_listRisk.m_hWnd) return;
  m_listRisk.DeleteAllItems();
  int item = 0;
  for (const auto& [code, group] : m_groupRisk) {
    m_listRisk.InsertItem(item, group.strName.c_str());
    // Label i goes to column 1 + 2 * i and its figure to 2 + 2 * i; i = 3 gives columns 7 and 8,
    // the last of the nine.
    for (int i = 0; i < 4; ++i) {
      m_listRisk.SetItemText(item, 1 + 2 * i, win::LoadStringText(kOIRiskLabels[i]).c_str());
      m_listRisk.SetItemText(
          item, 2 + 2 * i,
          COrderUtil::ConvertNumber(OIFormatted("%.2f", group.dValue[i]), -1).c_str());
    }
    ++item;
  }
  AutoSizeListColumns(&m_listRisk, 1);
}

// Refreshes one contract's figures and its group's line without building the list again. Only
// option kinds go on, as their figures are quote fields; the others have a fixed factor from the
// product table. The result tells whether a line was written.
bool CViewRuvoFutOptTFXQueryOI::UpdateSymbolRisk(const std::string& strSymbol) {
  if (!m_listRisk.m_hWnd || strSymbol.empty()) return false;
  const auto found = m_symbolRisk.find(strSymbol);
  if (found == m_symbolRisk.end() || !IsFutOptOIOptionKind(found->second.nTradeKind)) return false;
  if (CStockKey* key = PoolKey(strSymbol)) {
    key->UpdateQuote();
    for (int i = 0; i < 4; ++i) {
      std::string text;
      const int32_t value = key->GetFieldString(kOIRiskFields[i], text);
      found->second.dRisk[i] = value == 0 || value == kOIMissing ? 0 : std::atof(text.c_str());
    }
  }
  const std::string& groupCode = found->second.strGroup;
  // The group is summed again over all its contracts, each with net quantity times figure: 2 * 0.5
  // and -1 * 0.4 give 0.6.
  FutOptOIGroupRisk sum;
  sum.strName = found->second.strGroupName;
  for (const auto& [id, s] : m_symbolRisk)
    if (s.strGroup == groupCode)
      for (int i = 0; i < 4; ++i) sum.dValue[i] += s.nNetQty * s.dRisk[i];
  m_groupRisk[groupCode] = sum;
  bool changed = false;
  for (int item = 0; item < m_listRisk.GetItemCount(); ++item) {
    // The list holds no group code, so the line is found by the group's name in column 0.
    if (m_listRisk.GetItemText(item, 0) != sum.strName) continue;
    for (int i = 0; i < 4; ++i)
      m_listRisk.SetItemText(
          item, 2 + 2 * i,
          COrderUtil::ConvertNumber(OIFormatted("%.2f", sum.dValue[i]), -1).c_str());
    changed = true;
  }
  if (changed) AutoSizeListColumns(&m_listRisk, 1);
  return changed;
}

// ---- Quotes ----

bool CViewRuvoFutOptTFXQueryOI::AddQuote(CStockKey* pKey, const std::string& strSymbol,
                                         int nRow) {
  COrder order;
  int leg = 0;
  if (!pKey || !GetRowOrder(nRow, order, leg)) return false;
  FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  // The row must show this very contract in its own leg; a spread row does not react to the quote
  // of the other leg here.
  if (OIQuoteSymbol(order, leg) != strSymbol) return false;
  // The prices go into the row first, because revalue reads them from there through GetRowOrder.
  SetRowPrices(row, pKey);
  // Values a row again and moves the difference into its currency's total. The total needs the old
  // dPnl, so the new one is stored only afterwards.
  const auto revalue = [&](int r) {
    COrder o;
    int l = 0;
    if (!GetRowOrder(r, o, l)) return;
    FutOptOIRow& target = m_rows[static_cast<std::size_t>(r)];
    const double pnl = PositionPnl(o, l);
    UpdateCurrencyTotal(target.dPnl, pnl, o.m_strCurrency);
    target.dPnl = pnl;
  };
  revalue(nRow);
  // A second leg's price moves its position's profit or loss, which its first row shows.
  if (leg == 1 && row.nPaired >= 0) revalue(row.nPaired);
  return true;
}

// Brings a quote into the page. FALSE means that nothing was redrawn: the contract is not on the
// page or not in the pool, its price has not changed, or no row shows it.
BOOL CViewRuvoFutOptTFXQueryOI::UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) {
  const auto known = m_prices.find(strSymbol);
  CQotReportCtrl* grid = GetGrid();
  if (known == m_prices.end() || !grid || !grid->m_hWnd || nPriceColumn < 0) return FALSE;
  CStockKey* key = PoolKey(strSymbol);
  if (!key) return FALSE;
  key->UpdateQuote();
  const double price = CStockMgr2::GetPriceNow(key, 0, std::string());
  // An unchanged price ends the work here. A stored 0 means that no price has been taken yet, and
  // then the quote goes through even if it is 0 itself.
  if (known->second != 0 && known->second == price) return FALSE;
  known->second = price;
  bool changed = false;
  // All rows are tried, as the same contract can stand in several positions and in either leg.
  for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
    if (AddQuote(key, strSymbol, r)) changed = true;
  if (!changed) return FALSE;
  std::string id;
  key->GetID(id, 1);
  UpdateSymbolRisk(id);
  // The number of rows has not changed, so a redraw is enough; the virtual cells fetch their texts
  // again.
  grid->RedrawControl();
  return TRUE;
}

// ---- Sorting ----

void CViewRuvoFutOptTFXQueryOI::OnHeaderColumn(int nColumn, BOOL bSortable) {
  // A click on a header that does not sort, such as that of the check column, leaves the chosen
  // sort column as it is.
  if (!bSortable) return;
  m_nSortColumn = nColumn >= 0 && nColumn < kFutOptOIColumnCount ? nColumn : -1;
  m_nSortColumn2 = -1;
}

// Sorts positions and not rows: each gives a pair of keys, and the result is a list of indexes
// into m_positions. The positions themselves do not move, so check marks stay with them, and
// m_rows is built again in the new order.
void CViewRuvoFutOptTFXQueryOI::RebuildSort() {
  std::vector<std::pair<FutOptOISortKey, FutOptOISortKey>> keys;
  keys.reserve(m_positions.size());
  for (const FutOptOIPosition& p : m_positions) {
    FutOptOISortInput in;
    in.pOrder = &p.order;
    // Valuing a position needs quote lookups, so it is done only when column 7 or 9 is one of the
    // sort columns.
    const bool key7 = m_nSortColumn == 7 || m_nSortColumn2 == 7;
    const bool key9 = m_nSortColumn == 9 || m_nSortColumn2 == 9;
    if (key7) {
      in.bValued = IsValued(p.order);
      in.nPnl = static_cast<long>(COrderUtil::Double2Long(PositionPnl(p.order, 0), 1));
    }
    if (key9) in.dMultiplier = ContractMultiplier(p.order);
    keys.emplace_back(FutOptOISortKeyOf(in, m_nSortColumn), FutOptOISortKeyOf(in, m_nSortColumn2));
  }
  CQotReportCtrl* grid = GetGrid();
  const int direction = grid ? GetReportSortDirection(grid->GetReportHeader()) : 0;
  m_sortList = SortFutOptOIPositions(keys, direction);
  // The rows follow the positions, so a two-leg position keeps its rows together.
  m_rows.clear();
  // An empty sort list means no sort, and the rows go back to the order of m_positions.
  if (m_sortList.empty())
    for (int p = 0; p < static_cast<int>(m_positions.size()); ++p) AddPositionRows(p);
  else
    for (int p : m_sortList) AddPositionRows(p);
  if (grid && grid->m_hWnd)
    grid->SetVirtualMode(new CRuvoFutOptTFXQueryOIRec, static_cast<int>(m_rows.size()));
  // The rows are new and have not been valued, so this pass is needed for their dPnl as much as
  // for the totals.
  RebuildCurrencyTotals();
  RefreshGrid();
}

// ---- Checks ----

void CViewRuvoFutOptTFXQueryOI::CheckAllOrders() {
  // The marks are set on the positions, so they do not depend on the order of the rows. Positions
  // that cannot be closed are passed over.
  for (FutOptOIPosition& p : m_positions)
    if (IsFutOptOIClosable(p.order)) p.nChecked = 1;
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->Populate();
}

void CViewRuvoFutOptTFXQueryOI::UncheckAllOrders() {
  for (FutOptOIPosition& p : m_positions)
    if (IsFutOptOIClosable(p.order)) p.nChecked = 0;
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->Populate();
}

// Assigns the result of the comparison, so closable positions of the other side lose their mark:
// with a 'B' and an 'S' position checked before, only the 'B' one is checked afterwards.
void CViewRuvoFutOptTFXQueryOI::CheckBuyOrders() {
  for (FutOptOIPosition& p : m_positions)
    if (IsFutOptOIClosable(p.order)) p.nChecked = FutOptOICheckSide(p.order) == 'B';
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->Populate();
}

// The counterpart for side 'S'. It clears the marks of the 'B' side, so calling both does not
// check both sides.
void CViewRuvoFutOptTFXQueryOI::CheckSellOrders() {
  for (FutOptOIPosition& p : m_positions)
    if (IsFutOptOIClosable(p.order)) p.nChecked = FutOptOICheckSide(p.order) == 'S';
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->Populate();
}

void CViewRuvoFutOptTFXQueryOI::ToggleRowCheck(int nRow) {
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return;
  const FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  // A spread has its check box on the first row only, so a click in the second row does nothing.
  if (row.nLeg != 0 || row.nPosition < 0 || row.nPosition >= static_cast<int>(m_positions.size()))
    return;
  FutOptOIPosition& p = m_positions[static_cast<std::size_t>(row.nPosition)];
  if (!IsFutOptOIClosable(p.order)) return;
  p.nChecked = !p.nChecked;
  if (GetGrid() && GetGrid()->m_hWnd) GetGrid()->RedrawControl();
}

void CViewRuvoFutOptTFXQueryOI::ShowSelectionMenu() {
  if (m_btnMenu.m_hWnd) m_btnMenu.TrackBelow(this);
}

// ---- Closing ----

bool CViewRuvoFutOptTFXQueryOI::GetPagePair(int nPair, WPARAM& wParam) {
  // The direct owner is tried first and the wider search second. Without a host the result is
  // false and wParam is not set.
  IQotViewHost* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
  if (!host) host = FindOwnerQotView(this);
  if (!host) return false;
  int mode = -1, tab = -1;
  host->GetOrderWndPair(nPair, mode, tab);
  // Packs the tab into the high word and the mode, counted from QOM_PAGE_MODE_BASE, into the low
  // one: tab 3 and mode base + 2 give 0x00030002. The masks keep a negative value from running
  // into the other word.
  wParam = (static_cast<WPARAM>(tab & 0xFFFF) << 16) |
           static_cast<WPARAM>((mode - QOM_PAGE_MODE_BASE) & 0xFFFF);
  return true;
}

// Builds the closing order for one row and posts it to the main frame for the trade bar; the
// method itself sends no order. It takes only the first row of a closable position.
BOOL CViewRuvoFutOptTFXQueryOI::ClosePosition(int nRow) {
  COrder order;
  int leg = 0;
  if (!GetRowOrder(nRow, order, leg) || leg != 0 || !IsFutOptOIClosable(order)) return FALSE;
  // Only a page in a trade-bar tab view closes positions.
  if (!dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this)) && !FindOwnerQotView(this))
    return FALSE;
  CWnd* frame = GetOwnerMainFrame(this);
  if (!frame) return FALSE;
  auto close =
      std::make_unique<COrder>(MakeFutOptOIClosingOrder(order, CurrentValue(order), true));
  // The frame takes the order over; one that never got posted stays ours.
  if (!frame->PostMessage(QOT_ORDER_EVENT, kOIOrderToTradeBar,
                          reinterpret_cast<LPARAM>(close.get())))
    return FALSE;
  close.release();
  return TRUE;
}

// Works in three passes: collect the checked positions, test the market of each, then build and
// post one list. The closing orders are made only after the second pass, so a single stopped
// market means that none is posted.
BOOL CViewRuvoFutOptTFXQueryOI::CloseCheckedPositions() {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return FALSE;
  std::vector<COrder> orders;
  for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
    COrder order;
    int leg = 0;
    // A checked spread has two checked rows; the leg set by GetRowOrder keeps only the first, so a
    // position is closed once.
    if (leg == 0 && IsRowChecked(r) && GetRowOrder(r, order, leg) && leg == 0)
      orders.push_back(order);
  }
  if (orders.empty()) {
    ShowMessageBoxId(this, kOINothingChecked, MB_OK);
    return FALSE;
  }
  for (COrder& order : orders) {
    // GetOrderTDate gets the order by address, so it has to run before the flag is tested.
    if (DealMgr()) DealMgr()->GetOrderTDate(&order);
    if (order.m_nOrderFlags & ORDER_FLAG_STOPPED) {
      ShowMessageBoxId(this, kOIMarketClosed, MB_OK);
      return FALSE;
    }
  }
  auto list = std::make_unique<trade_page::CTradeOrderList>();
  for (const COrder& order : orders)
    list->orders.push_back(new COrder(MakeFutOptOIClosingOrder(order, CurrentValue(order))));
  WPARAM wParam = 0;
  // Without a host there is no basket page to name; frame is then null and the list is not posted.
  CWnd* frame = GetPagePair(kOIBasketPair, wParam) ? GetOwnerMainFrame(this) : nullptr;
  // The frame owns the list and its orders once posted.
  if (frame && frame->PostMessage(trade_page::QOM_TRADE_ORDERS, wParam,
                                  reinterpret_cast<LPARAM>(list.get()))) {
    list.release();
    return TRUE;
  }
  // Not posted: the orders made with new above are deleted here one by one, and the unique_ptr
  // then deletes the list.
  for (COrder* order : list->orders) delete order;
  return FALSE;
}

// ---- Export ----

BOOL CViewRuvoFutOptTFXQueryOI::ExportRows() {
  std::vector<int> columns;
  // Starts at 2, since columns 0 and 1 are the check box and the close button and hold no data.
  for (int c = 2; c < kFutOptOIColumnCount; ++c) columns.push_back(c);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}

// ---- Layout and messages ----

void CViewRuvoFutOptTFXQueryOI::RecalcLayout(CRect rc, CWnd* pMainWnd, CListCtrl* pList,
                                             int nListWidth, CWnd* pBottomWnd) {
  // An empty rectangle ends here. This also gives std::clamp below its precondition, a lower bound
  // that is not above the upper one.
  if (rc.IsRectEmpty()) return;
  CRect rest = rc;
  if (pMainWnd && pMainWnd->m_hWnd) {
    CRect at;
    pMainWnd->GetWindowRect(&at);
    ScreenToClient(&at);
    // The grid's present top marks where the space begins, kept within the rectangle: with rc from
    // 0 to 500, a top of 620 becomes 500.
    rest.top = std::clamp<LONG>(at.top, rc.top, rc.bottom);
  }
  // The space is dealt out from the bottom up, and each call leaves the remainder in rest. The
  // order of the calls is therefore the order on the screen: the bottom bar lowest, above it the
  // risk list, then the list passed in, and the grid in what is left.
  DockBottomBar(rest, rest, pBottomWnd);
  DockListAtBottom(rest, rest, m_listRisk.m_hWnd ? &m_listRisk : nullptr,
                   GetListContentWidth(1), kListMaxRows);
  DockListAtBottom(rest, rest, pList, nListWidth, kListMaxRows);
  FillRest(rest, rest, pMainWnd);
}

void CViewRuvoFutOptTFXQueryOI::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy, m_listCurrency.m_hWnd ? &m_listCurrency : nullptr,
                     GetListContentWidth(0));
}

void CViewRuvoFutOptTFXQueryOI::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimized or empty page has no space to deal out, so the children keep their places.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  OnTitleResized(0);
}

// Keeps the export button at the right end of the title row and hides what does not fit. A
// positive nValue is the width to use; otherwise it is the client width. Controls are shown before
// they are measured against the button, so that one hidden at a narrow width comes back when there
// is room again.
void CViewRuvoFutOptTFXQueryOI::OnTitleResized(int nValue) {
  if (!m_btnExport.m_hWnd) return;
  CRect rc, at;
  GetClientRect(&rc);
  if (nValue > 0) rc.right = rc.left + nValue;
  m_btnExport.ShowWindow(SW_SHOW);
  m_btnExport.GetWindowRect(&at);
  ScreenToClient(&at);
  // With a width of 800 and a button of 24, x is 800 - 24 - 3 = 773; a control that reaches beyond
  // 770 is then in the way.
  const int x = rc.right - at.Width() - kOIExportGap;
  if (x <= 0) {
    m_btnExport.ShowWindow(SW_HIDE);
    return;
  }
  // Where the row is short the answer-time label gives way first; the close button never does,
  // the export button hides instead.
  for (UINT id : {IDC_VIEW_TITLE3, kCloseId}) {
    CWnd* control = GetDlgItem(id);
    if (!control) continue;
    control->ShowWindow(SW_SHOW);
    CRect c;
    control->GetWindowRect(&c);
    ScreenToClient(&c);
    if (c.right + kOIExportGap > x) (id == kCloseId ? &m_btnExport : control)->ShowWindow(SW_HIDE);
  }
  m_btnExport.MoveWindow(x, at.top, at.Width(), at.Height(), TRUE);
}

BOOL CViewRuvoFutOptTFXQueryOI::RestoreQueryState() {
  if (!GetOwnerOrParentWnd(this)) return FALSE;
  // The index operator creates a missing entry, and SaveQueryState writes only to an entry that
  // exists. This call is therefore what makes later saving possible.
  const OIQueryState& state = OIQueryStates()[OIQueryStateKey()];
  // If the saved account cannot be selected, the kind is not restored either, and the combo keeps
  // its present entry.
  if (!SelectAccountInCombo(state.strAccount, TRUE)) return FALSE;
  for (int i = 0; m_comboKind.m_hWnd && i < m_comboKind.GetCount(); ++i)
    if (static_cast<int>(m_comboKind.GetItemData(i)) == state.nKind) {
      m_comboKind.SetCurSel(i);
      break;
    }
  return TRUE;
}

void CViewRuvoFutOptTFXQueryOI::SaveQueryState() {
  if (!GetOwnerOrParentWnd(this)) return;
  const auto found = OIQueryStates().find(OIQueryStateKey());
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (found == OIQueryStates().end() || !account) return;
  // strnlen stops at the size of the field, so an account that fills it without a closing null is
  // read no further.
  found->second.strAccount.assign(account->szAccount,
                                  strnlen(account->szAccount, sizeof account->szAccount));
  found->second.nKind = SelectedKind();
}

// The state is saved first, while the combos still exist. The page's contracts are given back
// before the pool is told to reclaim, and the base class comes last.
void CViewRuvoFutOptTFXQueryOI::OnDestroy() {
  SaveQueryState();
  ReleasePrices();
  ClearPositions();
  ClearTotalsAndRisk();
  if (StockMgr()) {
    StockMgr()->RemoveNotifyWnd(this);
    StockMgr()->ReclaimPoolStockKey();
  }
  CViewTitleReport::OnDestroy();
}

void CViewRuvoFutOptTFXQueryOI::StartQueryIfReady() { StartQueryUnlessRunning(*this); }

// With both parameters set this is a broadcast: wParam is the sender's window and lParam the
// family. It is ignored if the owner's view is another window, if the page sent it itself, or if
// the family differs. Without both, the page queries regardless of which tab is shown.
LRESULT CViewRuvoFutOptTFXQueryOI::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam && lParam) {
    if (FindOwnerQotViewHwnd(this) != m_hWnd || reinterpret_cast<HWND>(wParam) == m_hWnd ||
        lParam != kOIFutOptFamily)
      return 1;
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      if (frame->GetActivePageID() != kOITradePageId) return 1;
  }
  // Marks the query as automatic before it starts, because MakeQueryInfo and OnRequestResult both
  // read the mark.
  SetQueryLog(0);
  StartQueryIfReady();
  return 1;
}

BOOL CViewRuvoFutOptTFXQueryOI::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // An accelerator sends 1 in the high word, so the code alone would miss it; it is recognised by
  // an lParam of 0, which a control's message does not have.
  const bool clicked = code == BN_CLICKED || lParam == 0;
  if (id == kQueryId && clicked) {
    SetQueryLog(1);
    StartQueryIfReady();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    SaveViewAccountFutOpt();
    PostRequery();
    return TRUE;
  }
  if (id == kExportId && clicked) {
    ExportRows();
    return TRUE;
  }
  if (id == kMenuId && clicked) {
    ShowSelectionMenu();
    return TRUE;
  }
  if (id == kCloseId && clicked) {
    CloseCheckedPositions();
    return TRUE;
  }
  if ((id == kKindCombo || id == kDetailCombo) && code == CBN_SELCHANGE) {
    ReloadFromResult();
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoFutOptTFXQueryOI::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // LVN_ITEMCHANGING asks before an item changes its state, and a result other than 0 refuses the
  // change.
  if (hdr && (hdr->idFrom == kCurrencyList || hdr->idFrom == kRiskList) &&
      hdr->code == LVN_ITEMCHANGING) {
    // The totals lists keep no selection.
    *pResult = 1;
    return TRUE;
  }
  // Notifications of other controls have to leave here, since lParam is read as a report item
  // below.
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT)
    return CViewTitleReport::OnNotify(wParam, lParam, pResult);
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  // A missing column or row becomes -1, which matches no column and which GetRowOrder refuses.
  const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  const int row = item->pRow ? item->pRow->GetIndex() : -1;
  switch (hdr->code) {
    case XTP_NM_REPORT_SORTORDERCHANGED:
      RebuildSort();
      *pResult = 0;
      return TRUE;
    // The check box and the button belong to the record shared by all rows, so their state is set
    // in both directions for each cell. Setting it only when on would let one row's state show in
    // the next.
    case QOTN_CELL_DRAW: {
      if (!item->pItem) break;
      COrder order;
      int leg = 0;
      const bool has = GetRowOrder(row, order, leg);
      const bool live = has && leg == 0 && IsFutOptOIClosable(order);
      if (column == 0) {
        item->pItem->HasCheckbox(has && leg == 0);
        item->pItem->SetEditable(live);
        item->pItem->SetChecked(live && IsRowChecked(row));
      } else if (column == 1) {
        if (auto* cell = dynamic_cast<CQuickRecItemIconButton*>(item->pItem))
          for (int i = 0; i < cell->GetActions()->GetSize(); ++i)
            cell->GetActions()->GetAt(i)->bEnabled =
                live && COrderUtil::IsValidSymbol(order.m_strSymbol) ? 1 : 0;
      }
      *pResult = 1;
      return TRUE;
    }
    case QOTN_ROW_ACTION: {
      *pResult = 1;
      if (column == 0) {
        ToggleRowCheck(row);
        return TRUE;
      }
      if (column != 1 || !dynamic_cast<CQuickRecItemIconButton*>(item->pItem)) return TRUE;
      // Only a live button answers: a closable position's first row of a valid contract.
      COrder order;
      int leg = 0;
      // Worked out from the row again, because bEnabled in the shared button belongs to the cell
      // that was drawn last.
      const bool live = GetRowOrder(row, order, leg) && leg == 0 && IsFutOptOIClosable(order) &&
                        COrderUtil::IsValidSymbol(order.m_strSymbol);
      if (live) ClosePosition(row);
      return TRUE;
    }
    // The marks live in m_positions and change through ToggleRowCheck, so these two are answered
    // without doing anything and do not reach the base class.
    case XTP_NM_REPORT_CHECKED:
    case QOTN_CELL_CHOSEN:
      *pResult = 0;
      return TRUE;
    case NM_CLICK:
      // The check column's header checks every closable position, or clears them again.
      OnCheckColumnClickRows(item);
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewRuvoFutOptTFXQueryOI::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && lParam) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (dis->CtlID == kCurrencyList || dis->CtlID == kRiskList) {
      CXTListCtrl& list = dis->CtlID == kCurrencyList ? m_listCurrency : m_listRisk;
      DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &list,
                   ListCellColors(dis->CtlID == kCurrencyList ? kOICurrencyColumns
                                                              : kOIRiskColumns),
                   0);
      return 1;
    }
  }
  if (message == WM_MEASUREITEM && lParam) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Windows asks for the height while the list is still being created, so the list is recognised
    // by its control id and not by its window handle.
    if (mis->CtlID == kCurrencyList || mis->CtlID == kRiskList) {
      CWindowDC dc(this);
      // The cast drops the fraction: a text height of 17 gives 1.6 * 17 = 27.2 and so 27.
      mis->itemHeight =
          static_cast<UINT>(kOIListRowFactor * dc.GetTextExtent(kOIListMeasureText).cy);
      return 1;
    }
  }
  return CViewTitleReport::WindowProc(message, wParam, lParam);
}

BOOL CViewRuvoFutOptTFXQueryOI::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case QOM_GRID_HEADER_CLICK: {
      // The sort column; the sort itself follows with the grid's sort notification.
      const auto* col = reinterpret_cast<CXTPReportColumn*>(wParam);
      if (col) OnHeaderColumn(col->GetItemIndex(), col->IsSortable());
      *pResult = 1;
      return TRUE;
    }
    case WM_MV_NOTIFY: {
      const char* symbol = reinterpret_cast<const char*>(lParam);
      // Only the codes 3 to 6 with a symbol that is not empty are taken as quotes; the rest is
      // answered with 0 and not passed on.
      if (wParam >= 3 && wParam <= 6 && symbol && *symbol) {
        UpdateSymbolQuote(symbol, kPriceColumn);
        *pResult = 1;
      } else {
        *pResult = 0;
      }
      return TRUE;
    }
    case NXP_TRADE_NOTIFY_MESSAGE:
      OnTradeNotify(static_cast<int>(wParam), reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam),
                    5);
      *pResult = 0;
      return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}

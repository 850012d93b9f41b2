#include "qo/report/ViewRuvoFutOptTFXQueryOI.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>

#include "feed/DBData.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/FutOptOIPositions.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "qo/report/ViewTexts.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewRuvoFutOptTFXQueryOI, CViewTitleReport)

namespace {

// The detail-mode choice: one entry, the merged positions.
constexpr UINT kOIDetailMerged = 61121;
// The cost-price caption by the detail mode (1: the detail caption).
constexpr UINT kOICostCaption = 61011;
// The currency totals' heading.
constexpr UINT kOITotalsCaption = 37935;
// The currency list's columns: heading and label, then pairs of currency name and total.
constexpr int kOITotalsColumns = 13;
constexpr DWORD kOIListExStyle = 0x421;
// The page's trade tab of the main frame: broadcast requeries count only there.
constexpr int kOITradePageId = 4;
constexpr LPARAM kOIFutOptFamily = 2;
constexpr int kOIComboWidth = 110;
constexpr int kOIComboGap = 6;
constexpr int kOIFitColumn = 3;
constexpr int kOIFitMinimum = 60;
// A quote field's missing value.
constexpr int32_t kOIMissing = static_cast<int32_t>(0x80000000u);
constexpr COLORREF kOILossColor = RGB(255, 0, 0);

#define OI_COLUMN(index, caption, width, align, sortable, fit) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, align, 0, 1, fit }
const ReportColumnDef kFutOIViewColumns[] = {
    // The check column stays read-only until the close commands that use its flags come.
    {RUNTIME_CLASS(CQotRepColCheck), 0, 37920, 36, 0, 0, 0, 0, 1, 0},
    OI_COLUMN(1, 61001, 38, 1, 0, 0),
    OI_COLUMN(2, 37922, 60, 1, 1, 1),
    OI_COLUMN(3, 37923, 180, 1, 1, 1),
    OI_COLUMN(4, 61096, 60, 2, 1, 1),
    OI_COLUMN(5, 61017, 60, 2, 1, 1),
    OI_COLUMN(6, 61023, 64, 2, 0, 1),
    OI_COLUMN(7, 61207, 60, 2, 0, 1),
    OI_COLUMN(8, 61094, 76, 1, 1, 1),
    OI_COLUMN(9, 61420, 60, 2, 1, 1),
    OI_COLUMN(10, 61099, 60, 2, 1, 1),
};
#undef OI_COLUMN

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
  const std::string& id = nLeg == 0 ? order.m_strSymbol : order.m_strLeg2Symbol;
  return COrderUtil::ToQuoteSymbol(id, order.m_nDealType);
}

// A row record: the check cell and ten text cells, the row's index as its user value.
CStockTradeRec* MakeOIRecord(int nRow) {
  auto* rec = new CStockTradeRec();
  rec->AddItem(new CQotRecItemCheck(0, std::string()));
  for (int c = 1; c < kFutOptOIColumnCount; ++c) rec->AddItem(new CXTPReportRecordItemText());
  rec->SetUserValue(nRow);
  return rec;
}

}  // namespace

CViewRuvoFutOptTFXQueryOI::CViewRuvoFutOptTFXQueryOI() : CViewTitleReport(kTemplate) {
  m_bAutoQuery = true;
}

CViewRuvoFutOptTFXQueryOI::~CViewRuvoFutOptTFXQueryOI() {
  if (m_pResult) m_pResult->Release();
}

void CViewRuvoFutOptTFXQueryOI::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

int CViewRuvoFutOptTFXQueryOI::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The kind combo stands where the query button was; the button moves right of it. The detail
  // combo offers one mode and stays hidden.
  const CRect button = ShiftQueryButtonRight(kOIComboWidth + kOIComboGap);
  if (!m_comboKind.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                          CRect(button.left, button.top, button.left + kOIComboWidth,
                                button.top + 200),
                          this, kKindCombo) ||
      !m_comboDetail.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST,
                            CRect(0, 0, kOIComboWidth, 200), this, kDetailCombo))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kFutOIViewColumns, static_cast<int>(std::size(kFutOIViewColumns))))
    return -1;
  if (!m_listCurrency.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT |
                                 LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
                             CRect(0, 0, 0, 0), this, kCurrencyList))
    return -1;
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoFutOptTFXQueryOI::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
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
    m_comboDetail.SetItemData(m_comboDetail.AddString(win::LoadStringText(kOIDetailMerged).c_str()),
                              0);
    m_comboDetail.SetCurSel(kept >= 0 && kept < m_comboDetail.GetCount() ? kept : 0);
    m_comboDetail.ShowWindow(SW_HIDE);
  }
  if (m_listCurrency.m_hWnd && m_listCurrency.GetColumnCount() == 0) {
    m_listCurrency.SetExtendedStyle(kOIListExStyle);
    for (int c = 0; c < kOITotalsColumns; ++c)
      m_listCurrency.AddColumn("", c < 2 ? 80 : (c % 2 == 0 ? 120 : 80),
                               c > 0 && c % 2 == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT);
    m_listCurrency.ShowWindow(SW_HIDE);
  }
  if (CQotReportCtrl* grid = GetGrid())
    if (CXTPReportColumn* cost = grid->GetColumns() ? grid->GetColumns()->Find(5) : nullptr)
      cost->SetCaption(win::LoadStringText(kOICostCaption));
  CStockKey::AddInfoData(INFO_PRODUCTS);
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  PlaceExportButton();
}

void CViewRuvoFutOptTFXQueryOI::OnTradeServiceChanged(const std::string& strServiceId,
                                                      BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // On a reconnection the rows stay, with their contracts in the pool, until the next answer.
  if (!bConnected) ClearPositions();
  m_currencyTotals.clear();
  if (m_listCurrency.m_hWnd) m_listCurrency.DeleteAllItems();
}

void CViewRuvoFutOptTFXQueryOI::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CViewRuvoFutOptTFXQueryOI::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

int CViewRuvoFutOptTFXQueryOI::SelectedKind() const {
  const int sel = m_comboKind.m_hWnd ? m_comboKind.GetCurSel() : -1;
  return sel < 0 ? -1 : static_cast<int>(m_comboKind.GetItemData(sel));
}

BOOL CViewRuvoFutOptTFXQueryOI::MakeQueryInfo(const std::string& tsid, NXP_TFX_QUERYOI_INFO& info) {
  std::memset(&info, 0, sizeof info);
  const int kind = SelectedKind();
  if (kind < 0) return FALSE;
  const std::string dateService = tsid.empty() ? DealMgr()->GetActServiceTSID() : tsid;
  info.nTDate = OITradeDate(dateService, CDealMgr::ConvertTT2TDateType(kind));
  info.nKind = COrderUtil::Transform(kind);
  info.nFlag1 = 1;
  // A query the user did not start is automatic: it hands on the service's default word.
  info.nFlag2 = IsQueryLog() ? 0 : 1;
  if (!IsQueryLog()) {
    TradeDefaultSetting setting{};
    if (DealMgr()->GetTradeDefaultSetting(DealMgr()->GetActServiceTSID(), &setting))
      info.nDefault = setting.nQueryOIWord;
  }
  return TRUE;
}

BOOL CViewRuvoFutOptTFXQueryOI::MakeRequest() {
  const std::string service = GetActiveDockPaneName(this);
  NXP_TFX_QUERYOI_INFO info{};
  if (!MakeQueryInfo(service, info)) return FALSE;
  ITSObject* object = DealMgr()->GetTSObject(service);
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  const BOOL sent = NXPRequest_TFXQueryOI(object, &request, &info) &&
                    SendSelectedAccountRequest(object, request);
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoFutOptTFXQueryOI::OnRequestResult(ITSResult* pResult) {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
  ClearPositions();
  m_prices.clear();
  m_currencyTotals.clear();
  if (m_listCurrency.m_hWnd) m_listCurrency.DeleteAllItems();
  if (!pResult || !NXPResult_TFXQueryOI(pResult, &m_pResult, nullptr) || !m_pResult) {
    m_pResult = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, static_cast<int>(kOIFutOptFamily));
  return FillRows();
}

BOOL CViewRuvoFutOptTFXQueryOI::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CViewRuvoFutOptTFXQueryOI::FillRows() {
  if (!m_pResult) return FALSE;
  const int kind = SelectedKind();
  std::vector<COrder> orders;
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const auto* record = static_cast<const NXP_TFX_QUERYOI_REC*>(m_pResult->GetRecord(i));
    if (!record || !FutOptOIPassesKind(kind >= 0, kind, record->nKind)) continue;
    std::unique_ptr<COrder> order =
        ImportQueryOrder(record, static_cast<std::size_t>(m_pResult->GetRecordSize()),
                         &COrder::ImportFutOptQueryOIData, "futures position");
    if (!order) continue;
    FillServiceTSID(order.get());
    PrepareOrderMarket(order.get());
    SetDefaultDecimals(order.get());
    FillOrderAccount(order.get());
    // The cost price shows one decimal more than the prices.
    order->m_nAvgPriceDecimals = order->m_nPriceDecimals + 1;
    orders.push_back(*order);
  }
  const bool merge = !m_comboDetail.m_hWnd || m_comboDetail.GetCurSel() <= 0;
  m_positions = BuildFutOptOIPositions(orders, merge);
  m_rows = BuildFutOptOIRows(m_positions);
  std::string symbols;
  for (const FutOptOIPosition& p : m_positions) {
    for (int leg = 0; leg < 2; ++leg) {
      const std::string s = OIQuoteSymbol(p.order, leg);
      if (s.empty() || m_prices.count(s)) continue;
      m_prices[s] = 0;
      symbols += s + ",";
    }
  }
  if (!symbols.empty()) symbols.pop_back();
  if (CQotReportCtrl* grid = GetGrid()) {
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) grid->AddRecord(MakeOIRecord(r));
  }
  SubscribeRowSymbols(symbols, 1, kPriceColumn);
  for (FutOptOIRow& row : m_rows) RefreshRowPrices(row);
  RecomputePnl();
  RefreshRowTexts();
  RebuildCurrencyTotals();
  if (CQotReportCtrl* grid = GetGrid()) {
    grid->Populate();
    grid->FitColumns(TRUE, kOIFitColumn, kOIFitMinimum);
  }
  return TRUE;
}

BOOL CViewRuvoFutOptTFXQueryOI::ReloadFromResult() {
  ClearPositions();
  m_prices.clear();
  m_currencyTotals.clear();
  const BOOL filled = FillRows();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return filled;
}

void CViewRuvoFutOptTFXQueryOI::ClearPositions() {
  // The rows' contracts leave the pool with them (each query pools them again).
  if (StockMgr())
    for (const auto& [symbol, price] : m_prices) StockMgr()->DelPoolStockKey(symbol);
  m_prices.clear();
  m_positions.clear();
  m_rows.clear();
  if (CQotReportCtrl* grid = GetGrid()) ClearGrid(grid);
}

// ---- Valuation ----

double CViewRuvoFutOptTFXQueryOI::LivePrice(const std::string& symbol, double dFallback) const {
  CStockKey* key = StockMgr() ? StockMgr()->GetPoolStockKey(symbol) : nullptr;
  if (!key) return dFallback;
  key->UpdateQuote();
  std::string text;
  const int32_t value = key->GetFieldString(FIELD_LAST_PRICE, text);
  if (value <= 0 || value == kOIMissing) return 0;
  return value / CStockMgr2::GetDecimalBase(key, 0);
}

double CViewRuvoFutOptTFXQueryOI::ReferencePrice(const CStockKey* pKey) const {
  if (!pKey) return 0;
  std::string text;
  const int32_t value = pKey->GetFieldString(FIELD_ALT_REF_PRICE, text);
  if (value == 0 || value == kOIMissing) return 0;
  return value / CStockMgr2::GetDecimalBase(pKey, 0);
}

double CViewRuvoFutOptTFXQueryOI::Multiplier(const COrder& order) const {
  OIQuoteLeg legs[2];
  for (int i = 0; i < 2; ++i) {
    const std::string symbol = OIQuoteSymbol(order, i);
    CStockKey* key = symbol.empty() ? nullptr : StockMgr()->GetPoolStockKey(symbol);
    if (!key) continue;
    key->UpdateQuote();
    legs[i].bInPool = true;
    key->GetFieldString(FIELD_PROD_CODE, legs[i].strProdCode);
  }
  return GetOIMultiplier(order, legs[0], legs[1], CStockKey::GetInfoArray(INFO_PRODUCTS));
}

bool CViewRuvoFutOptTFXQueryOI::RefreshRowPrices(FutOptOIRow& row) {
  if (row.nPosition < 0 || row.nPosition >= static_cast<int>(m_positions.size())) return false;
  const COrder& order = m_positions[static_cast<std::size_t>(row.nPosition)].order;
  const std::string symbol = OIQuoteSymbol(order, row.nLeg);
  CStockKey* key = symbol.empty() ? nullptr : StockMgr()->GetPoolStockKey(symbol);
  const double last = key ? CStockMgr2::GetPriceNow(key, 0, std::string()) : 0;
  const double ref = key ? ReferencePrice(key) : 0;
  const bool changed = last != row.dLast || ref != row.dRef;
  row.dLast = last;
  row.dRef = ref;
  return changed;
}

void CViewRuvoFutOptTFXQueryOI::RecomputePnl() {
  for (FutOptOIRow& row : m_rows) {
    row.dPnl = 0;
    if (row.nLeg != 0) continue;
    const COrder& o = m_positions[static_cast<std::size_t>(row.nPosition)].order;
    row.dPnl = FutOptOIPnl(o, LivePrice(OIQuoteSymbol(o, 0), o.m_dCurPrice),
                           IsFutOptOITwoLeg(o) ? LivePrice(OIQuoteSymbol(o, 1), 0) : 0,
                           Multiplier(o));
  }
}

FutOptOICellInput CViewRuvoFutOptTFXQueryOI::CellInput(int nRow) {
  FutOptOICellInput in;
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return in;
  const FutOptOIRow& row = m_rows[static_cast<std::size_t>(nRow)];
  if (row.nPosition < 0 || row.nPosition >= static_cast<int>(m_positions.size())) return in;
  const COrder& o = m_positions[static_cast<std::size_t>(row.nPosition)].order;
  const int first = row.nLeg == 0 ? nRow : row.nPaired;
  const FutOptOIRow& leg0 = m_rows[static_cast<std::size_t>(first)];
  const bool twoLeg = IsFutOptOITwoLeg(o);
  const FutOptOIRow* leg1 = twoLeg && first + 1 < static_cast<int>(m_rows.size())
                                ? &m_rows[static_cast<std::size_t>(first + 1)]
                                : nullptr;
  in.pOrder = &o;
  in.pRow = &row;
  in.dLast1 = leg0.dLast;
  in.dRef1 = leg0.dRef;
  in.dLast2 = leg1 ? leg1->dLast : 0;
  in.dRef2 = leg1 ? leg1->dRef : 0;
  in.dMultiplier = Multiplier(o);
  in.bValued = twoLeg ? LivePrice(OIQuoteSymbol(o, 0), 0) > 0 && LivePrice(OIQuoteSymbol(o, 1), 0) > 0
                      : leg0.dLast > 0;
  in.nPnl = static_cast<long>(std::llround(leg0.dPnl));
  return in;
}

std::string CViewRuvoFutOptTFXQueryOI::GetRowCellText(int nRow, int nColumn) {
  return FutOptOICellText(CellInput(nRow), nColumn);
}

void CViewRuvoFutOptTFXQueryOI::RefreshRowTexts() {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportRecords* records = grid ? grid->GetRecords() : nullptr;
  if (!records) return;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    if (!rec) continue;
    const int row = rec->GetUserValue();
    const FutOptOICellInput in = CellInput(row);
    for (int c = 1; c < kFutOptOIColumnCount; ++c) {
      auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemText, rec->GetItem(c));
      if (!cell) continue;
      cell->SetValue(FutOptOICellText(in, c));
      cell->SetTextColor(c == 7 && in.pRow && in.pRow->nLeg == 0 && in.nPnl < 0 ? kOILossColor
                                                                              : RGB(0, 0, 0));
    }
  }
}

void CViewRuvoFutOptTFXQueryOI::RebuildCurrencyTotals() {
  m_currencyTotals.clear();
  for (const FutOptOIRow& row : m_rows) {
    if (row.nLeg != 0) continue;
    const COrder& o = m_positions[static_cast<std::size_t>(row.nPosition)].order;
    if (o.m_strCurrency.empty()) continue;
    auto at = m_currencyTotals.begin();
    while (at != m_currencyTotals.end() && at->first != o.m_strCurrency) ++at;
    if (at == m_currencyTotals.end())
      m_currencyTotals.emplace_back(o.m_strCurrency, row.dPnl);
    else
      at->second += row.dPnl;
  }
  if (!m_listCurrency.m_hWnd) return;
  m_listCurrency.DeleteAllItems();
  if (m_rows.empty()) return;
  m_listCurrency.InsertItem(0, win::LoadStringText(kOITotalsCaption).c_str());
  LoadCurrencies();
  int column = 1;
  for (const auto& [code, total] : m_currencyTotals) {
    if (column + 1 >= kOITotalsColumns) break;
    std::string name;
    FindCurrencyName(code, name);
    m_listCurrency.SetItemText(0, column, (" " + name).c_str());
    m_listCurrency.SetItemText(
        0, column + 1, (COrderUtil::ConvertNumber(FutOptOIPriceText(total, 0), -1) + " ").c_str());
    column += 2;
  }
  FreeCurrencies();
  AutoSizeListColumns(&m_listCurrency, 0);
}

BOOL CViewRuvoFutOptTFXQueryOI::UpdateSymbolQuote(const std::string& strSymbol, int) {
  const auto known = m_prices.find(strSymbol);
  if (known == m_prices.end() || !GetGrid() || !GetGrid()->m_hWnd) return FALSE;
  CStockKey* key = StockMgr()->GetPoolStockKey(strSymbol);
  if (!key) return FALSE;
  key->UpdateQuote();
  const double price = CStockMgr2::GetPriceNow(key, 0, std::string());
  if (known->second != 0 && known->second == price) return FALSE;
  known->second = price;
  bool changed = false;
  for (FutOptOIRow& row : m_rows)
    if (RefreshRowPrices(row)) changed = true;
  if (!changed) return FALSE;
  RecomputePnl();
  RefreshRowTexts();
  RebuildCurrencyTotals();
  GetGrid()->RedrawControl();
  return TRUE;
}

// ---- Layout and messages ----

void CViewRuvoFutOptTFXQueryOI::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy, m_listCurrency.m_hWnd ? &m_listCurrency : nullptr,
                     GetListContentWidth(0));
}

void CViewRuvoFutOptTFXQueryOI::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  PlaceExportButton();
}

void CViewRuvoFutOptTFXQueryOI::PlaceExportButton() { PlaceViewExportButton(this, m_btnExport, m_btnQuery); }

BOOL CViewRuvoFutOptTFXQueryOI::ExportRows() {
  std::vector<int> columns;
  for (int c = 2; c < kFutOptOIColumnCount; ++c) columns.push_back(c);
  return ExportCsv(this, GetGrid(), columns, -1);
}

void CViewRuvoFutOptTFXQueryOI::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(this);
  ClearPositions();
  m_prices.clear();
  StockMgr()->ReclaimPoolStockKey();
  CViewTitleReport::OnDestroy();
}

void CViewRuvoFutOptTFXQueryOI::StartQueryIfReady() { StartQueryUnlessRunning(*this); }

LRESULT CViewRuvoFutOptTFXQueryOI::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam && lParam) {
    if (FindOwnerQotViewHwnd(this) != m_hWnd || reinterpret_cast<HWND>(wParam) == m_hWnd ||
        lParam != kOIFutOptFamily)
      return 1;
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      if (frame->GetActivePageID() != kOITradePageId) return 1;
  }
  SetQueryLog(0);
  StartQueryIfReady();
  return 1;
}

BOOL CViewRuvoFutOptTFXQueryOI::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || lParam == 0)) {
    SetQueryLog(1);
    StartQueryIfReady();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    SaveViewAccountFutOpt();
    PostRequery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || lParam == 0)) {
    ExportRows();
    return TRUE;
  }
  if ((id == kKindCombo || id == kDetailCombo) && code == CBN_SELCHANGE) {
    ReloadFromResult();
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoFutOptTFXQueryOI::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case WM_MV_NOTIFY: {
      const char* symbol = reinterpret_cast<const char*>(lParam);
      if (wParam >= 3 && wParam <= 6 && symbol && *symbol) UpdateSymbolQuote(symbol, kPriceColumn);
      *pResult = 1;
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

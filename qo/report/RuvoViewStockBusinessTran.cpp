#include "qo/report/RuvoViewStockBusinessTran.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/SymbolCurrency.h"
#include "qo/session/SymbolSearch.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CRuvoStockBusinessTran, CStockTradeRec)
IMPLEMENT_DYNCREATE(CRuvoViewStockBusinessTran, CViewTitleReport)

namespace {

constexpr UINT kTranTotalText = 61416;
constexpr int kTranEditWidth = 90;
constexpr int kTranEditHeight = 22;
constexpr int kTranControlGap = 6;
constexpr const char* kTranHomeCurrency = "TWD";
constexpr int kTranUpColor = 25, kTranDownColor = 26, kTranFlatColor = 20;
// The quantity pool flag of the rows' symbols and the price cell the quotes refresh.
constexpr int kTranPoolFlag = 1;

#define TRAN_COLUMN(index, caption, width, align, visible) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, visible, 1 }
const ReportColumnDef kTranColumns[] = {
    TRAN_COLUMN(0, 37710, 70, 5, 1),  TRAN_COLUMN(1, 61002, 70, 5, 1),
    TRAN_COLUMN(2, 61094, 180, 5, 1), TRAN_COLUMN(3, 37390, 70, 5, 1),
    TRAN_COLUMN(4, 67727, 70, 5, 1),  TRAN_COLUMN(5, 61066, 70, 6, 1),
    TRAN_COLUMN(6, 37714, 70, 6, 1),  TRAN_COLUMN(7, 61056, 70, 6, 1),
    TRAN_COLUMN(8, 67728, 70, 6, 1),  TRAN_COLUMN(9, 67729, 70, 6, 1),
    TRAN_COLUMN(10, 61057, 70, 6, 1), TRAN_COLUMN(11, 61407, 70, 6, 1),
    TRAN_COLUMN(12, 61408, 70, 6, 1), TRAN_COLUMN(13, 61076, 70, 6, 1),
    TRAN_COLUMN(14, 67731, 70, 6, 1), TRAN_COLUMN(15, 61061, 70, 6, 1),
    TRAN_COLUMN(16, 58161, 70, 6, 0), TRAN_COLUMN(17, 67730, 70, 6, 1),
    TRAN_COLUMN(18, 67732, 70, 6, 1), TRAN_COLUMN(19, 61023, 70, 6, 1),
    TRAN_COLUMN(20, 60067, 70, 5, 1), TRAN_COLUMN(21, 61071, 70, 6, 1),
};
#undef TRAN_COLUMN
static_assert(std::size(kTranColumns) == CRuvoStockBusinessTran::kColumnCount);

// The amounts of columns 7 to 18, in column order.
constexpr double NXP_TRANSMONEY3_REC::*kTranAmounts[] = {
    &NXP_TRANSMONEY3_REC::dFee,         &NXP_TRANSMONEY3_REC::dBuyAmount,
    &NXP_TRANSMONEY3_REC::dSellAmount,  &NXP_TRANSMONEY3_REC::dTax,
    &NXP_TRANSMONEY3_REC::dInterest,    &NXP_TRANSMONEY3_REC::dLoanFee,
    &NXP_TRANSMONEY3_REC::dLoanAmount,  &NXP_TRANSMONEY3_REC::dPremium,
    &NXP_TRANSMONEY3_REC::dNet,         &NXP_TRANSMONEY3_REC::dShortMargin,
    &NXP_TRANSMONEY3_REC::dExchangeFee, &NXP_TRANSMONEY3_REC::dTenderAmount,
};
constexpr int kTranFirstAmountColumn = 7;

template <std::size_t N>
std::string TranText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

std::string TranMoney(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

bool IsBuyDirection(int direction) { return direction == 1 || direction == 3 || direction == 5; }
bool IsSellDirection(int direction) { return direction == 2 || direction == 4 || direction == 6; }

CXTPReportRecordItem* TranDateCell(int32_t date) {
  if (date <= 0) return new CXTPReportRecordItemText(std::string());
  return MakeTimeCell(static_cast<int32_t>(COrderUtil::ConvertTime(date, 0)), "%Y/%m/%d");
}

}  // namespace

// ---- Rows ----

CRuvoStockBusinessTran::CRuvoStockBusinessTran(const NXP_TRANSMONEY3_REC* pRecord,
                                               const std::string& strCurrencyId,
                                               const std::string& strCurrencyName,
                                               const std::string& strServiceId)
    : m_pRecord(pRecord), m_strCurrencyId(strCurrencyId), m_strCurrencyName(strCurrencyName) {
  SetOrder(nullptr);
  const std::string code = TranText(pRecord->szStockNo);
  const int deal = COrderUtil::Convert(pRecord->nTradeType);
  // A code with its market already is a quote symbol.
  m_strQuoteSymbol =
      code.find('.') == std::string::npos ? COrderUtil::ToQuoteSymbol(code, deal) : code;
  AddItem(TranDateCell(pRecord->nDate));
  std::string id, name;
  if (!COrderUtil::ConvertSymbol(m_strQuoteSymbol, deal, id, name) || id.empty()) id = code;
  AddItem(new CReportRecordItemProdID(COrderUtil::FormatSymbolString(id, name, 1), code));
  AddItem(new CQotBaseRecItemText(strCurrencyName));
  AddItem(new CXTPReportRecordItemText(TranText(pRecord->szOrderNo)));
  const int side = pRecord->nDirection == 1 ? 'B' : 'S';
  const std::string kind = COrderUtil::FormatOTString(
      COrderUtil::ConvertNXP_OT(pRecord->nOrderType), DealMgr() ? DealMgr()->GetCreditType() : 0,
      0);
  const int ot = pRecord->nOrderType;
  // Day trades and the two borrowing kinds name no side.
  CXTPReportRecordItem* kindCell = AddItem(new CXTPReportRecordItemText(
      ot == 7 || ot == 8 || ot == 16 ? kind : kind + COrderUtil::FormatBSString(side)));
  SetItemSideColor(kindCell, strServiceId, side);
  AddItem(new CXTPReportRecordItemNumber(pRecord->nQty, "%.0f"));
  AddItem(new CXTPReportRecordItemNumber(pRecord->dPrice, "%.2f"));
  for (const auto amount : kTranAmounts)
    AddItem(new CXTPReportRecordItemNumber(pRecord->*amount, "%.2f"));
  AddItem(new CXTPReportRecordItemNumber(0, "%.2f"));  // current price
  AddItem(new CXTPReportRecordItemNumber(0));          // change
  CXTPReportRecordItem* gain = AddItem(new CXTPReportRecordItemNumber(0, "%.2f"));
  gain->SetCaption("--");
}

CRuvoStockBusinessTran::CRuvoStockBusinessTran(const NXP_TRANSMONEY3_REC& total, double dUnrealised,
                                               const std::string& strCurrencyId,
                                               const std::string& strCurrencyName)
    : m_strCurrencyId(strCurrencyId), m_strCurrencyName(strCurrencyName) {
  SetOrder(nullptr);
  std::vector<CXTPReportRecordItem*> items;
  for (int i = 0; i < kColumnCount; ++i) items.push_back(AddItem(new CReportRecordItemAmount));
  char label[256];
  std::snprintf(label, sizeof label, "%s(%s):", win::LoadStringText(kTranTotalText).c_str(),
                strCurrencyName.c_str());
  items[4]->SetCaption(label);
  items[5]->SetCaption(COrderUtil::ConvertNumber(std::to_string(total.nQty), -1));
  for (std::size_t i = 0; i < std::size(kTranAmounts); ++i)
    items[kTranFirstAmountColumn + i]->SetCaption(
        COrderUtil::ConvertNumber(TranMoney(total.*kTranAmounts[i]), -1));
  items[kGainItem]->SetCaption(COrderUtil::ConvertNumber(TranMoney(dUnrealised), -1));
}

// ---- Valuation ----

bool CRuvoViewStockBusinessTran::IsOpenTransaction(const NXP_TRANSMONEY3_REC* pRecord) {
  if (!pRecord) return false;
  const int ot = pRecord->nOrderType;
  if (IsBuyDirection(pRecord->nDirection) && (ot == 2 || ot == 4 || ot == 6)) return false;
  if (IsSellDirection(pRecord->nDirection) && (ot == 0 || ot == 1 || ot == 3 || ot == 5))
    return false;
  return true;
}

double CRuvoViewStockBusinessTran::CalcUnrealisedGainLoss(const NXP_TRANSMONEY3_REC* pRecord,
                                                          double dPrice) {
  if (!pRecord || !IsOpenTransaction(pRecord)) return 0;
  const double qty = static_cast<double>(pRecord->nQty);
  const double costs = pRecord->dFee + pRecord->dTax;
  if (IsBuyDirection(pRecord->nDirection)) return (dPrice - pRecord->dPrice) * qty - costs;
  if (IsSellDirection(pRecord->nDirection)) return (pRecord->dPrice - dPrice) * qty - costs;
  return 0;
}

void CRuvoViewStockBusinessTran::AddToTotals(NXP_TRANSMONEY3_REC& total,
                                             const NXP_TRANSMONEY3_REC& record) {
  total.nQty += record.nQty;
  for (const auto amount : kTranAmounts) total.*amount += record.*amount;
  // The price and the day-trade amount are not summed.
}

std::vector<std::string> CRuvoViewStockBusinessTran::TotalOrder(
    const std::map<std::string, NXP_TRANSMONEY3_REC>& totals) {
  std::vector<std::string> order;
  if (totals.count(kTranHomeCurrency)) order.push_back(kTranHomeCurrency);
  for (const auto& [id, total] : totals)
    if (id != kTranHomeCurrency) order.push_back(id);
  return order;
}

CRuvoViewStockBusinessTran::ChangeCell CRuvoViewStockBusinessTran::MakeChangeCell(
    const std::string& change) {
  ChangeCell cell;
  std::string text;
  for (char c : change)
    if (c != '+') text += c;
  cell.value = std::atof(text.c_str());
  std::string bare;
  for (char c : text)
    if (c != '-') bare += c;
  // The up and down triangles (Big5 A1B6 and A1BF).
  if (cell.value > 0) {
    cell.caption = "▲" + bare;
    cell.colour = kTranUpColor;
  } else if (cell.value < 0) {
    cell.caption = "▼" + bare;
    cell.colour = kTranDownColor;
  } else {
    cell.caption = bare;
    cell.colour = kTranFlatColor;
  }
  return cell;
}

// ---- The view ----

CRuvoViewStockBusinessTran::CRuvoViewStockBusinessTran() : CViewTitleReport(kTemplate) {}

CRuvoViewStockBusinessTran::~CRuvoViewStockBusinessTran() { ReleaseList(); }

void CRuvoViewStockBusinessTran::ReleaseList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
}

void CRuvoViewStockBusinessTran::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CRuvoViewStockBusinessTran::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

void CRuvoViewStockBusinessTran::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CRuvoViewStockBusinessTran::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The symbol box stands where the query button was; the button moves right of it.
  const CRect button = ShiftQueryButtonRight(kTranEditWidth + kTranControlGap);
  if (!m_editSymbol.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           CRect(button.left, button.top, button.left + kTranEditWidth,
                                 button.top + kTranEditHeight),
                           this, kSymbolEdit))
    return -1;
  m_editSymbol.LimitText(31);
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kTranColumns, static_cast<int>(std::size(kTranColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CRuvoViewStockBusinessTran::OnInitialUpdate() {
  if (!SkipInitialUpdate()) {
    CViewTitleReport::OnInitialUpdate();
    ReleaseQuotes();
    ClearView();
    RestoreCachedResult();
  }
  AfterResult();
}

void CRuvoViewStockBusinessTran::OnTradeServiceChanged(const std::string& strServiceId,
                                                       BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // The list stays: an account change afterwards shows its rows again.
  ReleaseQuotes();
  ClearView();
}

BOOL CRuvoViewStockBusinessTran::OnQuery() {
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return FALSE;
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) {
    SetQueryLog(0);
    return FALSE;
  }
  m_strSymbolFilter.clear();
  std::string text;
  if (m_editSymbol.m_hWnd) m_editSymbol.GetWindowText(text);
  const std::string typed = win::Trim(text);
  if (!typed.empty()) {
    std::string id, display;
    if (!ResolveSymbolText(this, typed, id, display) || id.empty()) {
      SetQueryLog(0);
      return FALSE;
    }
    // The broker's rows name its product code ("2330"), the request asks in that form.
    std::string code, name;
    m_strSymbolFilter = COrderUtil::ConvertSymbol(id, DEAL_STOCK, code, name) ? code : id;
    m_editSymbol.SetWindowText(display.c_str());
  }
  return StartQuery();
}

BOOL CRuvoViewStockBusinessTran::MakeRequest() {
  CDealMgr* deals = DealMgr();
  NXP_TRANSMONEY3_INFO info{};
  win::CopyUtf8Prefix(m_strSymbolFilter.substr(0, sizeof info.szSymbol - 1), info.szSymbol,
                      sizeof info.szSymbol);
  return SendAccountQuery(
      deals ? deals->GetTSObject() : nullptr,
      [&info](ITSObject* object, ITSRequest** request) {
        return NXPRequest_TransMoney3(object, request, &info);
      },
      &m_strRequestAccount);
}

BOOL CRuvoViewStockBusinessTran::OnRequestResult(ITSResult* pResult) {
  ReleaseQuotes();
  ClearView();
  ReleaseList();
  if (!pResult || !NXPResult_TransMoney3(pResult, &m_pList) || !m_pList) {
    m_pList = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowResult();
}

BOOL CRuvoViewStockBusinessTran::IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strRequestAccount.empty() &&
         TranText(pAccount->szAccount) == m_strRequestAccount;
}

BOOL CRuvoViewStockBusinessTran::ShowResult() {
  CQotReportCtrl* grid = GetGrid();
  if (!m_pList || !grid) return FALSE;
  ReleaseQuotes();
  ClearView();
  m_totals.clear();
  m_currencyNames.clear();
  m_nShown = 0;
  LoadCurrencies();
  const std::string service = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  const bool ours = IsRequestAccount(account);
  for (int i = 0; ours && i < m_pList->GetCount(); ++i) {
    const NXP_TRANSMONEY3_REC* record = m_pList->GetAt(i);
    if (!record) continue;
    const std::string code = TranText(record->szStockNo);
    std::string currency;
    GetSymbolCurrency(currency, service, 1, code);
    std::string name;
    if (!FindCurrencyName(currency, name) || name.empty()) name = currency;
    AddDetailRow(record, currency, name, service);
    if (!currency.empty()) {
      AddToTotals(m_totals[currency], *record);  // a new currency's total starts zeroed
      m_currencyNames[currency] = name;
    }
  }
  if (m_nShown > 0) {
    AddTotalRows();
    std::string symbols;
    for (const std::string& symbol : m_quoted)
      if (!symbol.empty()) symbols += (symbols.empty() ? "" : ",") + symbol;
    SubscribeRowSymbols(symbols, kTranPoolFlag, CRuvoStockBusinessTran::kPriceItem);
  }
  if (IsQueryLog()) ShowNoDataMessage(m_nShown);
  grid->Populate();
  grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
  FreeCurrencies();
  return TRUE;
}

void CRuvoViewStockBusinessTran::AddDetailRow(const NXP_TRANSMONEY3_REC* pRecord,
                                              const std::string& strCurrencyId,
                                              const std::string& strCurrencyName,
                                              const std::string& strServiceId) {
  auto* row = new CRuvoStockBusinessTran(pRecord, strCurrencyId, strCurrencyName, strServiceId);
  GetGrid()->AddRecord(row);
  ++m_nShown;
  m_quoted.insert(row->GetQuoteSymbol());
}

double CRuvoViewStockBusinessTran::GetCurrencySum(const std::map<std::string, double>& sums,
                                                  const std::string& id) {
  const auto sum = sums.find(id);
  return sum == sums.end() ? 0 : sum->second;
}

void CRuvoViewStockBusinessTran::AddTotalRows() {
  const std::map<std::string, double> sums = SumUnrealisedByCurrency();
  for (const std::string& id : TotalOrder(m_totals)) {
    const auto name = m_currencyNames.find(id);
    GetGrid()->AddRecord(new CRuvoStockBusinessTran(
        m_totals[id], GetCurrencySum(sums, id), id,
        name == m_currencyNames.end() || name->second.empty() ? id : name->second));
  }
}

std::map<std::string, double> CRuvoViewStockBusinessTran::SumUnrealisedByCurrency() const {
  std::map<std::string, double> sums;
  CXTPReportRecords* records = GetGrid() ? GetGrid()->GetRecords() : nullptr;
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = DYNAMIC_DOWNCAST(CRuvoStockBusinessTran, records->GetAt(i));
    if (!row || !row->GetRecord() || row->GetCurrencyId().empty()) continue;
    auto* gain = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber,
                                  row->GetItem(CRuvoStockBusinessTran::kGainItem));
    // Summed as shown, to the cent.
    if (gain) sums[row->GetCurrencyId()] += std::atof(TranMoney(gain->GetValue()).c_str());
  }
  return sums;
}

void CRuvoViewStockBusinessTran::UpdateTotalRows() {
  const std::map<std::string, double> sums = SumUnrealisedByCurrency();
  CXTPReportRecords* records = GetGrid() ? GetGrid()->GetRecords() : nullptr;
  for (int i = records ? records->GetCount() - 1 : -1; i >= 0; --i) {
    auto* row = DYNAMIC_DOWNCAST(CRuvoStockBusinessTran, records->GetAt(i));
    if (!row || row->GetRecord()) continue;
    if (CXTPReportRecordItem* item = row->GetItem(CRuvoStockBusinessTran::kGainItem))
      item->SetCaption(
          COrderUtil::ConvertNumber(TranMoney(GetCurrencySum(sums, row->GetCurrencyId())), -1));
  }
}

BOOL CRuvoViewStockBusinessTran::UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd || strSymbol.empty() || nPriceColumn < 0) return FALSE;
  CStockKey* key = StockMgr() ? StockMgr()->GetPoolStockKey(strSymbol) : nullptr;
  if (!key) return FALSE;
  key->UpdateQuote();
  std::string change;
  const bool hasChange =
      key->GetFieldString(FIELD_CHANGE, change) != FIELD_NO_VALUE && !change.empty();
  BOOL changed = FALSE;
  CXTPReportRecords* records = grid->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = DYNAMIC_DOWNCAST(CRuvoStockBusinessTran, records->GetAt(i));
    if (!row || !row->GetRecord() || row->GetQuoteSymbol() != strSymbol) continue;
    const double price = CStockMgr2::GetPriceNow(key, 0, std::string());
    if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, row->GetItem(nPriceColumn))) {
      cell->SetValue(price);
      cell->SetCaption(COrderUtil::ConvertNumber(price, key->GetDecimalPt()));
      if (hasChange)
        cell->SetTextColor(GetColor(change[0] == '+'   ? kTranUpColor
                                    : change[0] == '-' ? kTranDownColor
                                                       : kTranFlatColor));
    }
    const double gain = CalcUnrealisedGainLoss(row->GetRecord(), price);
    if (hasChange) {
      if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber,
                                        row->GetItem(CRuvoStockBusinessTran::kChangeItem))) {
        const ChangeCell made = MakeChangeCell(change);
        cell->SetValue(made.value);
        cell->SetCaption(made.caption);
        cell->SetTextColor(GetColor(made.colour));
      }
    }
    if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber,
                                      row->GetItem(CRuvoStockBusinessTran::kGainItem))) {
      const bool open = IsOpenTransaction(row->GetRecord());
      cell->SetValue(open ? gain : 0);
      cell->SetCaption(open ? TranMoney(gain) : " ");
    }
    changed = TRUE;
  }
  if (changed) {
    UpdateTotalRows();
    grid->RedrawControl();
  }
  return changed;
}

void CRuvoViewStockBusinessTran::ReleaseQuotes() {
  if (CStockMgr2* pool = StockMgr())
    for (const std::string& symbol : m_quoted)
      if (!symbol.empty()) pool->DelPoolStockKey(symbol);
  m_quoted.clear();
}

BOOL CRuvoViewStockBusinessTran::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CRuvoViewStockBusinessTran::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!entry || !account) return FALSE;
  entry->strAccount = TranText(account->szAccount);
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CRuvoViewStockBusinessTran::RestoreCachedResult() {
  const std::vector<CResultCache*> kept = FindCachedResults(GetRuntimeClass()->m_lpszClassName);
  if (kept.size() != 1) return FALSE;
  ITSResult* result = RemakeAnswer(*kept[0]);
  if (!result) return FALSE;
  BOOL shown = FALSE;
  if (SelectAccountInCombo(kept[0]->strAccount, TRUE)) {
    m_strRequestAccount = kept[0]->strAccount;
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

BOOL CRuvoViewStockBusinessTran::OnExport() {
  std::vector<int> columns;
  for (const ReportColumnDef& c : kTranColumns) columns.push_back(c.nItemIndex);
  return ExportCsv(this, GetGrid(), columns, -1);
}

void CRuvoViewStockBusinessTran::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy);
  if (CXTButton* query = GetQueryButton(); query && query->m_hWnd)
    PlaceViewExportButton(this, m_btnExport, *query);
}

void CRuvoViewStockBusinessTran::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
}

void CRuvoViewStockBusinessTran::OnDestroy() {
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ReleaseQuotes();
  ClearView();
  CViewTitleReport::OnDestroy();
}

BOOL CRuvoViewStockBusinessTran::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    OnExport();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    OnAccountChanged(wParam, lParam);
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

void CRuvoViewStockBusinessTran::OnAccountChanged(WPARAM, LPARAM) {
  // The kept list again, without a request and without the no-data message.
  const int log = IsQueryLog() ? 1 : 0;
  SetQueryLog(0);
  ShowResult();
  SetQueryLog(log);
  AfterResult();
}

BOOL CRuvoViewStockBusinessTran::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    const char* symbol = reinterpret_cast<const char*>(lParam);
    if (wParam >= QOT_POOL_QUOTE && wParam <= 6 && symbol && *symbol)
      UpdateSymbolQuote(symbol, CRuvoStockBusinessTran::kPriceItem);
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}

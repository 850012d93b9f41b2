/*
 * Asks the broker's proxy for one account's stock transactions on the settlement day of the
 * opener's row, and lists those in that row's currency in a 19-column grid with total rows below.
 * SetPayMoneyData has to run before the dialog opens, because OnInitDialog closes it at once
 * without a row. SendQuery then leaves one request in m_pPending and a timer running, and either
 * the completion message or the time-out ends that wait. A good answer passes through OnReadResult
 * to FillRows, which rebuilds the grid and the per-currency sums together. The CSV export reads
 * its text back from the grid, so it depends on the columns and records keeping the same
 * positions.
 */
#include "qo/report/RuvoPayMoneyDetailDlg.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/session/SymbolCurrency.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportRecord.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CRuvoStockPayMoneyDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CRuvoPayMoneyDetailDlg, CDialog)

namespace {

constexpr DWORD kPayGridStyle = 0x50810115;
constexpr UINT kPayGridBitmap = 74;
// Strings of the dialog.
constexpr UINT kPayNoResult = 37490;
constexpr UINT kPayTotalCaption = 61416;
// The labels' colours.
constexpr int kPayTimeColor = 41;
constexpr COLORREF kPayLabel650Color = 255;
// The order kinds whose column 2 shows the order type alone.
constexpr int kPayOrderKindsAlone[] = {7, 8, 16};
constexpr const char* kPayHomeCurrency = "TWD";
// The column hidden from the start, and the account column the export may leave out.
constexpr int kPayHiddenColumn = 16;
constexpr int kPayAccountColumn = 1;
// The transaction query's kind: every transaction of the dates.
constexpr char kPayQueryAll = 'A';
// The date cell's format.
constexpr const char* kPayDateFormat = "%Y/%m/%d";

// Alignments of the column table: 1 centre, 2 right.
struct PayColumn {
  UINT nCaption;
  int nWidth;
  int nAlignment;
};
// A column's place here is its item index, so the order must match the AddItem calls of both
// record constructors. Columns 0 to 6 are date, account, order kind, symbol, currency, quantity
// and price; 7 to 18 are the twelve entries of PayMoneyAmounts. The hidden column 16 is therefore
// entry 9, the cost price.
constexpr PayColumn kPayColumns[CRuvoPayMoneyDetailDlg::kColumnCount] = {
    {61054, 76, 2}, {61014, 60, 1}, {61005, 60, 1}, {61006, 76, 1}, {61094, 180, 1},
    {61066, 60, 2}, {61053, 60, 2}, {61055, 60, 2}, {61056, 60, 2}, {61057, 60, 2},
    {61407, 60, 2}, {61408, 60, 2}, {61058, 60, 2}, {61059, 60, 2}, {61060, 60, 2},
    {61061, 60, 2}, {61062, 60, 2}, {61063, 60, 2}, {61064, 60, 2}};

// Reads a fixed-size character field up to its first NUL or its full size, so a field filled to
// the last byte without a terminator is not overrun.
std::string PayText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// A null format selects the constructor that takes no format string; the quantity cell uses it,
// while prices and amounts pass "%.2f".
CReportRecordItemNumber* PayNumber(double value, const char* format) {
  return format ? new CReportRecordItemNumber(value, format, -1, std::string(), std::string(), 0)
                : new CReportRecordItemNumber(value, -1, std::string(), std::string(), 0);
}

std::string PayFormat2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// ---- Rules ----

PayMoneyAmounts GetPayMoneyAmounts(const NXP_QUERYTRANS_RECORD& r) {
  // The net amount is signed and fills three entries: itself, its positive part and the size of
  // its negative part. A net of -1500 gives -1500, 0 and 1500; a net of 0 gives 0 in all three.
  // The order of this list is the order of grid columns 7 to 18.
  const double net = r.nAmount;
  return {r.dValue,
          static_cast<double>(r.nFee),
          static_cast<double>(r.nTax),
          static_cast<double>(r.nInterest),
          static_cast<double>(r.nLoanFee),
          static_cast<double>(r.nMargin),
          static_cast<double>(r.nCollateral),
          static_cast<double>(r.nOther),
          net,
          r.dCostPrice,
          net > 0 ? net : 0.0,
          net < 0 ? -net : 0.0};
}

// An empty answer time is replaced by the local clock, already in the final layout.
std::string FormatPayMoneyAnswerTime(const std::string& digits) {
  if (digits.empty()) {
    const time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
  }
  std::string text = digits;
  // Each position counts the marks inserted before it, so the marks must go in from left to right.
  // "20240115 093000" becomes "2024/0115 093000", then "2024/01/15 093000", then "2024/01/15
  // 09:3000" and at last "2024/01/15 09:30:00". A shorter text gets only the marks it reaches:
  // "20240115" ends as "2024/01/15".
  const std::pair<size_t, char> marks[] = {{4, '/'}, {7, '/'}, {13, ':'}, {16, ':'}};
  for (const auto& [at, mark] : marks)
    if (text.size() > at) text.insert(at, 1, mark);
  return text;
}

// Puts TWD first when it has a total, then the other codes in the map's ascending order: totals
// for HKD, TWD and USD come out as TWD, HKD, USD.
std::vector<std::string> OrderPayMoneyCurrencies(
    const std::map<std::string, PayMoneyAmounts>& totals) {
  std::vector<std::string> order;
  if (totals.count(kPayHomeCurrency)) order.push_back(kPayHomeCurrency);
  for (const auto& [code, sums] : totals)
    if (code != kPayHomeCurrency) order.push_back(code);
  return order;
}

std::string BuildPayMoneyCsvText(const std::vector<std::string>& captions,
                                 const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  auto line = [&](const std::vector<std::string>& fields, const char* separator) {
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::string field = MakeCsvFieldText(fields[i]);
      // An empty first field is written as one space, so no line starts with a bare separator.
      // Later empty fields stay empty between their separators.
      if (i == 0)
        text += field.empty() ? " " : field;
      else
        text += separator + field;
    }
    text += '\n';
  };
  // The caption line separates its fields with a comma and a tab, the data lines with a comma
  // alone.
  line(captions, ",\t");
  for (const std::vector<std::string>& row : rows) line(row, ",");
  return text;
}

// ---- The rows ----

CRuvoStockPayMoneyDetailRec::CRuvoStockPayMoneyDetailRec(const NXP_QUERYTRANS_RECORD& r,
                                                         const std::string& strAccount,
                                                         const std::string& strCurrencyName) {
  // A missing date still adds an empty cell. Leaving it out would move every later cell one column
  // to the left.
  if (r.nTDate > 0) {
    auto* date = new CQotBaseRecItemDateTime(CTime(COrderUtil::ConvertTime(r.nTDate, 0)));
    date->SetFormatString(kPayDateFormat);
    AddItem(date);
  } else {
    AddItem(new CXTPReportRecordItemText(std::string()));
  }
  AddItem(new CXTPReportRecordItemText(strAccount));
  const int credit = DealMgr()->GetCreditType();
  const bool alone = std::find(std::begin(kPayOrderKindsAlone), std::end(kPayOrderKindsAlone),
                               r.nOrderType) != std::end(kPayOrderKindsAlone);
  // The proxy's side is 1 (or 'B') for a buy; anything else sells.
  const int side = (r.nSide == 1 || r.nSide == NX_SIDE_BUY) ? NX_SIDE_BUY : NX_SIDE_SELL;
  // For the kinds listed in kPayOrderKindsAlone the text is the order type only; for the others
  // the buy or sell text follows it. The cell is coloured by side in both cases.
  const std::string kind = alone ? COrderUtil::FormatOTString(r.nOrderType, credit, 1)
                                 : COrderUtil::FormatOTString(r.nOrderType, credit, 0) +
                                       COrderUtil::FormatBSString(side);
  CXTPReportRecordItem* kindItem = AddItem(new CXTPReportRecordItemText(kind));
  SetItemSideColor(kindItem, DealMgr()->GetActServiceTSID(), side);
  const std::string symbol = PayText(r.szSymbol, sizeof r.szSymbol);
  std::string id, name;
  // When the symbol cannot be converted, the raw symbol serves as the id. The record's own name is
  // used only if the conversion gave none.
  if (!COrderUtil::ConvertSymbol(symbol, DEAL_STOCK, id, name)) id = symbol;
  if (name.empty()) name = PayText(r.szSymbolName, sizeof r.szSymbolName);
  AddItem(new CReportRecordItemProdID(COrderUtil::FormatSymbolString(id, name, 1), id));
  AddItem(new CQotBaseRecItemText(strCurrencyName));
  AddItem(PayNumber(r.nQty, nullptr));
  AddItem(PayNumber(r.dPrice, "%.2f"));
  // Adds the last twelve cells, which complete the 19 after the seven above.
  for (double amount : GetPayMoneyAmounts(r)) AddItem(PayNumber(amount, "%.2f"));
}

// A total row has the same 19 positions as a transaction: six blank cells, the caption in the
// price column, then the twelve sums. The sums are caption text, not number cells. The unnamed int
// is not read.
CRuvoStockPayMoneyDetailRec::CRuvoStockPayMoneyDetailRec(const PayMoneyAmounts& totals, int,
                                                         const std::string& strCurrencyName) {
  m_bTotal = TRUE;
  for (int i = 0; i < 6; ++i) AddItem(new CReportRecordItemAmount);
  auto* caption = new CReportRecordItemAmount;
  const std::string total = win::LoadStringText(kPayTotalCaption);
  caption->SetCaption(total + "(" + strCurrencyName + "):");
  AddItem(caption);
  for (double sum : totals) {
    auto* cell = new CReportRecordItemAmount;
    cell->SetCaption(COrderUtil::ConvertNumber(PayFormat2(sum), -1));
    AddItem(cell);
  }
}

// ---- The dialog ----

CRuvoPayMoneyDetailDlg::CRuvoPayMoneyDetailDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  // The size is in dialog units, as are the control rectangles in OnInitDialog, which must stay
  // within 560 by 260.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 560, 260, "");
}

// OnDestroy does not release the request, so a query still outstanding when the window closes
// keeps its reference until here.
CRuvoPayMoneyDetailDlg::~CRuvoPayMoneyDetailDlg() {
  ReleasePending();
  std::memset(&m_account, 0, sizeof m_account);
}

// The account is copied, but the row and the combo box are kept as pointers. Both belong to the
// opener and must stay valid while the dialog can query, fill or export.
void CRuvoPayMoneyDetailDlg::SetPayMoneyData(const RUVO_PAY_MONEY_ROW* pRow,
                                             const NXP_ACCOUNT_INFO& account,
                                             CComboBox* pAccountCombo) {
  m_pRow = pRow;
  m_account = account;
  m_pAccountCombo = pAccountCombo;
}

// The grid is created empty-sized here and gets its place in OnInitDialog. Returning -1 makes
// Windows abandon the creation of the dialog window.
int CRuvoPayMoneyDetailDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.CreateReport(this, kGridId, CRect(0, 0, 0, 0), 16, 16, kPayGridBitmap, kPayGridStyle))
    return -1;
  return 0;
}

BOOL CRuvoPayMoneyDetailDlg::OnInitDialog() {
  // Turns dialog units into pixels for the current dialog font, so the controls scale with it.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The template's controls, made here.
  m_labelTitle.Create("", WS_CHILD, rc(7, 7, 200, 19), this, kTitleLabelId);
  m_labelTime.Create("", WS_CHILD | WS_VISIBLE, rc(7, 22, 300, 34), this, kTimeLabelId);
  m_label650.Create("", WS_CHILD | WS_VISIBLE, rc(310, 22, 500, 34), this, kLabel650Id);
  m_btnExport.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(520, 18, 553, 36), this, kExportId);
  m_placeholder.Create("", WS_CHILD, rc(7, 40, 553, 230), this, kPlaceholderId);
  m_btnClose.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(500, 236, 553, 252), this, kCloseId);
  CDialog::OnInitDialog();
  if (!m_pRow) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CRect place;
  // The hidden placeholder marks the grid's area. GetWindowRect answers in screen coordinates,
  // while MoveWindow on a child needs the parent's client coordinates, hence the conversion
  // between them.
  m_placeholder.GetWindowRect(&place);
  ScreenToClient(&place);
  m_placeholder.ShowWindow(SW_HIDE);
  if (m_grid.m_hWnd) m_grid.MoveWindow(place.left, place.top, place.Width(), place.Height());
  RemoveAllRows();
  BuildColumns();
  m_labelTitle.SetLabelText(m_strTitle);
  m_labelTitle.ShowWindow(SW_SHOW);
  m_grid.FitColumns(TRUE, -1, 10);
  SetExportButtonLook(m_btnExport, m_tooltip, this);
  m_labelTime.m_clrText = GetColor(kPayTimeColor);
  m_labelTime.m_clrBack = 0;
  m_label650.m_clrText = kPayLabel650Color;
  m_label650.m_clrBack = 0;
  RemoveAllRows();
  // The timer runs only when a request is really pending; if the query could not be sent, the
  // dialog stays open with an empty grid.
  if (SendQuery()) SetTimer(kQueryTimer, m_nTimeoutMs, nullptr);
  return TRUE;
}

// The loop index is both the column's place and its item index. The hidden column is still built,
// so its cells exist and its caption can be found by the export.
void CRuvoPayMoneyDetailDlg::BuildColumns() {
  std::vector<ReportColumnDef> defs;
  for (int i = 0; i < kColumnCount; ++i)
    defs.push_back({RUNTIME_CLASS(CQotReportCol), i, kPayColumns[i].nCaption, kPayColumns[i].nWidth,
                    -1, 1, kPayColumns[i].nAlignment, 0, i == kPayHiddenColumn ? BYTE(0) : BYTE(1),
                    1});
  BuildReportColumns(&m_grid, defs.data(), kColumnCount);
}

// Does nothing until the grid has a window. The sort order goes with the records, so a sort chosen
// for the old rows is not carried over to the next ones.
void CRuvoPayMoneyDetailDlg::RemoveAllRows() {
  CXTPReportRecords* records = m_grid.m_hWnd ? m_grid.GetRecords() : nullptr;
  if (!records) return;
  records->RemoveAll();
  ClearReportSortOrder(m_grid.GetReportHeader());
  m_grid.Populate();
}

// The grid is emptied before the base call, while its window still exists.
void CRuvoPayMoneyDetailDlg::OnDestroy() {
  KillTimer(kQueryTimer);
  RemoveAllRows();
  CDialog::OnDestroy();
}

// ---- The query ----

BOOL CRuvoPayMoneyDetailDlg::SendQuery() {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object || !m_pRow) {
    if (object) object->Release();
    return FALSE;
  }
  NXP_QUERYTRANS info{};
  // Both ends of the range are the row's settlement date, so the query covers a single day.
  info.nFromDate = m_pRow->nSettleDate;
  info.nToDate = m_pRow->nSettleDate;
  // The query kind is the byte after the dates: all transactions.
  std::memcpy(info.reserved, &kPayQueryAll, sizeof kPayQueryAll);
  ITSRequest* request = nullptr;
  BOOL sent = FALSE;
  // The conditions run in order: the request must exist before the account is attached to it. If
  // any step fails, the request is released at the end and m_pPending does not receive it.
  if (NXPRequest_QueryTrans(object, &request, &info) && request &&
      request->AddAccInfo(&m_account) >= 0) {
    // The request's address travels as the message's lParam, by which OnMessage recognises the
    // completion of this request.
    NXP_NOTIFYPARAM notify{m_hWnd, NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<LPARAM>(request),
                           nullptr};
    ReleasePending();
    if (request->Call(&notify) >= 0) {
      m_pPending = request;
      // The reference now belongs to m_pPending. Clearing the local pointer keeps the common
      // Release below from dropping it a second time.
      request = nullptr;
      sent = TRUE;
    }
  }
  if (request) request->Release();
  object->Release();
  return sent;
}

// Drops the reference without cancelling; the time-out calls Cancel itself beforehand. Calling
// this with nothing pending is harmless, and the pointer is null afterwards.
void CRuvoPayMoneyDetailDlg::ReleasePending() {
  if (m_pPending) m_pPending->Release();
  m_pPending = nullptr;
}

void CRuvoPayMoneyDetailDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kQueryTimer) {
    // No answer in time: the query goes and the grid stays empty.
    if (m_pPending) m_pPending->Cancel();
    // With m_pPending null, a late completion no longer matches in OnMessage. The timer has to be
    // killed as well, since a Windows timer repeats until then.
    ReleasePending();
    KillTimer(kQueryTimer);
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

BOOL CRuvoPayMoneyDetailDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* pResult) {
  if (message == NXP_REQUEST_DONE_MESSAGE) {
    // Only the completion of the request still pending counts.
    if (m_pPending && lParam == reinterpret_cast<LPARAM>(m_pPending)) {
      // The timer stops before the result is read, as the time-out would cancel and release the
      // request. Reading is posted, so it happens after this notification has returned.
      KillTimer(kQueryTimer);
      PostMessage(QOM_QUERY_RESULT, 0, 0);
    }
    *pResult = 1;
    return TRUE;
  }
  if (message == QOM_QUERY_RESULT) {
    OnReadResult();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CRuvoPayMoneyDetailDlg::OnReadResult() {
  // A result message that arrives after the request was released finds nothing to read.
  if (!m_pPending) return;
  ITSResult* result = nullptr;
  // There are three outcomes: no result object gives the general message, a non-zero code gives an
  // error text, and code 0 fills the grid. All of them go on to release the result and the
  // request, so an answer is read once.
  if (FAILED(m_pPending->GetResult(&result)) || !result) {
    ShowMessageBox(this, win::LoadStringText(kPayNoResult).c_str(), MB_ICONERROR);
  } else if (const int code = result->GetResultCode(); code != 0) {
    std::string text;
    // Without a translated text for the code, the message joins the result's own error code and
    // description with a space; a null pointer counts as empty text.
    if (!DealMgr()->XferErrorCode(code, text)) {
      text = std::string(result->GetErrorCode() ? result->GetErrorCode() : "") + " " +
             (result->GetDescription() ? result->GetDescription() : "");
    }
    ShowMessageBox(this, text.c_str(), MB_ICONERROR);
  } else {
    ITSResultRecords* records = nullptr;
    if (NXPResult_QueryTrans(result, &records, nullptr) && records) {
      FillRows(records, result->GetAnswerTime() ? result->GetAnswerTime() : "");
      records->Release();
    }
  }
  if (result) result->Release();
  ReleasePending();
}

// Finds the account's display text by comparing account numbers with the records behind the combo
// box items. Without a combo window or a match the text is empty, and the account column stays
// blank.
std::string CRuvoPayMoneyDetailDlg::FindAccountText() const {
  if (!m_pAccountCombo || !m_pAccountCombo->m_hWnd) return {};
  const std::string key = PayText(m_account.szAccount, sizeof m_account.szAccount);
  for (int i = 0; i < m_pAccountCombo->GetCount(); ++i) {
    const auto* account =
        reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_pAccountCombo->GetItemData(i));
    if (account && PayText(account->szAccount, sizeof account->szAccount) == key)
      return GetAccountDisplayText(account);
  }
  return {};
}

std::string CRuvoPayMoneyDetailDlg::SymbolCurrency(const std::string& symbol) const {
  std::string code;
  return GetSymbolCurrency(code, DealMgr()->GetActServiceTSID(), 1, symbol);
}

void CRuvoPayMoneyDetailDlg::FillRows(ITSResultRecords* pRecords,
                                      const std::string& strAnswerTime) {
  RemoveAllRows();
  // The sums and names are rebuilt with the rows; keeping them would add the previous answer's
  // amounts to the new totals.
  m_totals.clear();
  m_currencyNames.clear();
  std::vector<CCurrencyInfo> currencies;
  const std::string service = DealMgr()->GetActServiceTSID();
  if (!service.empty()) DealMgr()->GetSupportCurrency(service, currencies);
  m_strTimeText = m_strTitle + " [" + FormatPayMoneyAnswerTime(strAnswerTime) + "]";
  if (m_labelTime.m_hWnd) {
    m_labelTime.SetLabelText(m_strTimeText);
    // Measures the text in the label's own font, then sets the label's width to that plus 4
    // pixels. The previous font goes back into the device context before it is released.
    CClientDC dc(&m_labelTime);
    CFont* font = m_labelTime.GetLabelFont() ? m_labelTime.GetLabelFont() : m_labelTime.GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const CSize size = dc.GetTextExtent(m_strTimeText);
    if (old) dc.SelectObject(old);
    CRect at;
    m_labelTime.GetWindowRect(&at);
    ScreenToClient(&at);
    m_labelTime.MoveWindow(at.left, at.top, size.cx + 4, at.Height());
  }
  const std::string wanted = m_pRow ? m_pRow->strCurrency : std::string();
  const std::string account = FindAccountText();
  // The record size applies to the whole set, so if it is too small each record is logged and
  // skipped, and no rows appear.
  const int size = pRecords ? pRecords->GetRecordSize() : 0;
  int added = 0;
  for (int i = 0; pRecords && i < pRecords->GetCount(); ++i) {
    const auto* r = static_cast<const NXP_QUERYTRANS_RECORD*>(pRecords->GetRecord(i));
    // A record shorter than a transaction is not read.
    if (!r || size < static_cast<int>(sizeof(NXP_QUERYTRANS_RECORD))) {
      TradeLog().Write(QOLOG_ERROR, "CRuvoPayMoneyDetailDlg::FillRows() record %d unreadable", i);
      continue;
    }
    const std::string code = SymbolCurrency(PayText(r->szSymbol, sizeof r->szSymbol));
    // Transactions in another currency than the opener's row are left out of both the grid and the
    // sums. The comparison ignores case.
    if (strcasecmp(code.c_str(), wanted.c_str()) != 0) continue;
    std::string name = code;
    // The display name needs an exact code match among the service's currencies; otherwise the
    // code itself is shown.
    for (const CCurrencyInfo& c : currencies)
      if (c.code == code) name = c.name;
    m_grid.AddRecord(new CRuvoStockPayMoneyDetailRec(*r, account, name));
    ++added;
    const PayMoneyAmounts amounts = GetPayMoneyAmounts(*r);
    // The first transaction of a currency seeds its total and later ones are added entry by entry.
    // Nets of 500 and -200 give a total net of 300, with 500 in the positive column and 200 in the
    // negative one.
    auto [it, fresh] = m_totals.emplace(code, amounts);
    if (!fresh)
      for (size_t k = 0; k < amounts.size(); ++k) it->second[k] += amounts[k];
    m_currencyNames[code] = name;
  }
  // Total rows are added after all transactions, and only if at least one was listed.
  if (added > 0)
    for (const std::string& code : OrderPayMoneyCurrencies(m_totals))
      m_grid.AddRecord(new CRuvoStockPayMoneyDetailRec(m_totals[code], 1, m_currencyNames[code]));
  m_grid.Populate();
  m_grid.FitColumns(TRUE, 3, 60);
}

// ---- The export ----

BOOL CRuvoPayMoneyDetailDlg::BuildCsvText(std::string& text) {
  // Cleared first and filled only at the very end, so the text is empty whenever the result is
  // FALSE.
  text.clear();
  std::vector<int> columns;
  // The account column is exported only when the combo box holds two or more accounts. Captions
  // and cells both use the resulting index list, which keeps them aligned.
  const bool oneAccount =
      !m_pAccountCombo || !m_pAccountCombo->m_hWnd || m_pAccountCombo->GetCount() < 2;
  for (int i = 0; i < kColumnCount; ++i)
    if (!(i == kPayAccountColumn && oneAccount)) columns.push_back(i);
  CXTPReportColumns* gridColumns = m_grid.GetColumns();
  std::vector<std::string> captions;
  for (int index : columns) {
    CXTPReportColumn* column = gridColumns ? gridColumns->Find(index) : nullptr;
    captions.push_back(column ? column->GetCaption() : std::string());
  }
  std::vector<std::vector<std::string>> rows;
  // A record lacking one of the wanted cells stops the whole export, rather than giving a line
  // with shifted fields.
  auto line = [&](CXTPReportRecord* rec) {
    std::vector<std::string> fields;
    for (int index : columns) {
      CXTPReportRecordItem* item = rec ? rec->GetItem(index) : nullptr;
      if (!item) return false;
      fields.push_back(item->GetCaption(gridColumns ? gridColumns->Find(index) : nullptr));
    }
    rows.push_back(std::move(fields));
    return true;
  };
  CXTPReportRows* shown = m_grid.GetRows();
  // Follows the grid's rows rather than its records, so lines come out in the order shown, total
  // rows included.
  for (int i = 0; shown && i < shown->GetCount(); ++i) {
    CXTPReportRow* row = shown->GetAt(i);
    CXTPReportRecord* rec = row ? row->GetRecord() : nullptr;
    // Child records are skipped here, because the first child is written directly after its parent
    // below.
    if (!rec || rec->GetParentRecord()) continue;
    if (!line(rec)) return FALSE;
    if (rec->HasChildren() && rec->GetChilds()->GetCount() > 0 && !line(rec->GetChilds()->GetAt(0)))
      return FALSE;
  }
  text = BuildPayMoneyCsvText(captions, rows);
  return TRUE;
}

BOOL CRuvoPayMoneyDetailDlg::ExportCsv() {
  if (!m_grid.m_hWnd) return FALSE;
  // The path is asked for first; an empty path ends the export before any text is built.
  const std::string path =
      PromptCsvPath(this, FALSE, kCsvDefaultExt, nullptr, nullptr, kCsvFilter, kCsvDialogFlags);
  if (path.empty()) return FALSE;
  std::string text;
  if (!BuildCsvText(text)) return FALSE;
  return WriteCsvFile(this, path, text);
}

BOOL CRuvoPayMoneyDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED marks a button click, and lParam is 0 when the command comes from no control. Other
  // control notifications go to the base class.
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    switch (LOWORD(wParam)) {
      case kExportId:
        ExportCsv();
        return TRUE;
      case kCloseId:
        EndDialog(IDCANCEL);
        return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

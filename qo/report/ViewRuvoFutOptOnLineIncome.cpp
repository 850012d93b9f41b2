/*
 * Lists the bank accounts to pay into in two stacked grids, both filled from one answer. A click
 * on the query button goes through OnCommand and RunQuery to StartQuery; MakeRequest sends the
 * request, and OnRequestResult takes the answer into m_answer and has FillGrids rebuild both
 * grids. FillGrids first copies the records into m_copies and works out the currency totals and
 * the bank lines from those copies. The upper grid is the base view's, while the lower one belongs
 * to this class, which creates, clears, places and destroys it itself. The deposit page is opened
 * from OnInitialUpdate, apart from any query.
 */
#include "qo/report/ViewRuvoFutOptOnLineIncome.h"

#include <cstring>
#include <iterator>

#include "qo/base/SharedUtil.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CFutOptOnLineRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CFutOptOnLineRec2, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoFutOptOnLineIncome, CViewTitleReport)

namespace {

// The index must match the order in which the row constructors call AddItem: item 0 is the
// currency name or the holder, item 1 the total or the bank text.
#define ONLINE_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 60, -1, 1, align, 0, 1, 1 }
const ReportColumnDef kUpperColumns[] = {ONLINE_COLUMN(0, 61137, 1), ONLINE_COLUMN(1, 61208, 2)};
const ReportColumnDef kLowerColumns[] = {ONLINE_COLUMN(0, 61236, 1), ONLINE_COLUMN(1, 61237, 1)};
#undef ONLINE_COLUMN

constexpr int kOnLineFitMin = 60;

// The record fields are fixed arrays, so the length is bounded by the array size: a 4-byte field
// filled to its last byte gives 4 characters without reading on, and one holding "AB" gives 2.
std::string OnLineField(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

COrder* NewOnLineOrder() {
  auto* order = new COrder;
  FillServiceTSID(order);
  return order;
}

void FitOnLineGrid(CQotReportCtrl* grid) {
  if (grid && grid->m_hWnd) grid->FitColumns(TRUE, 0, kOnLineFitMin);
}

}  // namespace

CFutOptOnLineRec::CFutOptOnLineRec(COrder* pOrder, const std::string& strCurrencyName,
                                   double dTotal) {
  SetOrder(pOrder);
  AddItem(new CXTPReportRecordItemText(strCurrencyName));
  auto* total = new CRecordItemVirtualNumber;
  total->SetValue(dTotal);
  total->SetFormatString("%.2f");
  AddItem(total);
}

CFutOptOnLineRec2::CFutOptOnLineRec2(COrder* pOrder, const std::string& strHolder,
                                     const std::string& strBank) {
  SetOrder(pOrder);
  AddItem(new CXTPReportRecordItemText(strHolder));
  AddItem(new CXTPReportRecordItemText(strBank));
}

CViewRuvoFutOptOnLineIncome::CViewRuvoFutOptOnLineIncome()
    : CViewTitleReport(kTemplate), m_pLowerGrid(std::make_unique<CQotReportCtrl>()) {
  // Every initial update runs in full, and the base may query after refilling the accounts.
  SetAutoQuery(TRUE);
}

CViewRuvoFutOptOnLineIncome::~CViewRuvoFutOptOnLineIncome() = default;

void CViewRuvoFutOptOnLineIncome::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

int CViewRuvoFutOptOnLineIncome::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  // It starts with an empty rectangle; LayoutGrids gives it its real place once both grids have
  // windows.
  if (!m_pLowerGrid->CreateReport(this, kLowerGridId, CRect(0, 0, 0, 0), 16, 16, kImageBitmap,
                                  kGridStyle))
    return -1;
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), kUpperColumns, static_cast<int>(std::size(kUpperColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  ClearLowerGrid();
  if (!BuildReportColumns(m_pLowerGrid.get(), kLowerColumns,
                          static_cast<int>(std::size(kLowerColumns))))
    return -1;
  SetupColumns(m_pLowerGrid.get());
  return 0;
}

void CViewRuvoFutOptOnLineIncome::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  ClearLowerGrid();
  if (m_pLowerGrid->m_hWnd) m_pLowerGrid->EnableWindow(TRUE);
  LayoutGrids();
  OpenDepositPage();
}

void CViewRuvoFutOptOnLineIncome::OpenDepositPage() {
  const std::string url = GetViewInfoText2();
  if (url.empty()) return;
  // The desktop's browser takes the address alone: no headers, no title.
  if (OpenUrlInBrowser(url, std::string(), std::string(), kTargetFrame)) m_strOpenedUrl = url;
}

void CViewRuvoFutOptOnLineIncome::OnTradeServiceChanged(const std::string& strServiceId,
                                                        BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  ClearView();
  ClearLowerGrid();
}

void CViewRuvoFutOptOnLineIncome::ClearLowerGrid() {
  CQotReportCtrl* grid = m_pLowerGrid.get();
  if (!grid || !grid->m_hWnd) return;
  ClearGrid(grid);
  ClearReportSortOrder(grid->GetReportHeader());
  grid->Populate();
}

BOOL CViewRuvoFutOptOnLineIncome::FitGridColumns() {
  FitOnLineGrid(GetGrid());
  FitOnLineGrid(m_pLowerGrid.get());
  return TRUE;
}

// A window that is there takes the whole bar rectangle, and the caller gets an empty one back;
// without a window the rectangle is handed back unchanged.
void CViewRuvoFutOptOnLineIncome::DockBottomBar(CRect& rcOut, CRect rc, CWnd* pWnd) {
  if (pWnd && pWnd->m_hWnd) {
    pWnd->MoveWindow(&rc);
    rc.SetRectEmpty();
  }
  rcOut = rc;
}

BOOL CViewRuvoFutOptOnLineIncome::MakeRequest() {
  return SendFutOptQuery(*this, &NXPRequest_TFXPayBankAccount, nullptr);
}

BOOL CViewRuvoFutOptOnLineIncome::OnRequestResult(ITSResult* pResult) {
  // Each answer must pass Take before anything is shown; when it fails, the grids keep their
  // present rows.
  if (!m_answer.Take(pResult, &NXPResult_TFXPayBankAccount)) return FALSE;
  ShowAnswerTime(FutOptAnswerTime(pResult));
  FillGrids();
  return TRUE;
}

void CViewRuvoFutOptOnLineIncome::FillGrids() {
  m_copies.clear();
  ClearView();
  ClearLowerGrid();
  const int count = m_answer ? m_answer->GetCount() : 0;
  if (IsQueryLog() && count == 0) ShowNoDataMessage(0);
  for (int i = 0; i < count; ++i) {
    const NXP_TFX_PAYBANKACCOUNT_REC* r = m_answer->GetRecord(i);
    if (!r) continue;
    m_copies.push_back({OnLineField(r->szBankID, sizeof r->szBankID),
                        OnLineField(r->szBankAccount, sizeof r->szBankAccount),
                        OnLineField(r->szCurrency, sizeof r->szCurrency),
                        OnLineField(r->szBankName, sizeof r->szBankName), r->dAmount});
  }
  // Totals per currency in the order the currencies first appear.
  std::vector<std::pair<std::string, double>> totals;
  // A linear search keeps the order of first appearance, which a sorted map would lose. Records of
  // TWD 100, USD 5 and TWD 50 give two totals, TWD 150 and then USD 5.
  for (const CPayBank& copy : m_copies) {
    auto it = totals.begin();
    while (it != totals.end() && it->first != copy.strCurrency) ++it;
    if (it == totals.end())
      totals.emplace_back(copy.strCurrency, copy.dAmount);
    else
      it->second += copy.dAmount;
  }
  const CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  if (CQotReportCtrl* grid = GetGrid()) {
    for (const auto& [currency, total] : totals) {
      std::string name = currency;
      if (setting) setting->MapCurrencyName(name, currency);
      // A currency the settings map to an empty name falls back to its code, so the row is never
      // left without a label that the answer did supply.
      if (name.empty()) name = currency;
      grid->AddRecord(
          new CFutOptOnLineRec(NewOnLineOrder(), name, COrderUtil::Double2Float(total)));
    }
    grid->Populate();
    FitOnLineGrid(grid);
  }
  if (CQotReportCtrl* lower = m_pLowerGrid.get(); lower->m_hWnd) {
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
      const CPayBank& copy = m_copies[i];
      std::string bank = copy.strBankID + "-" + copy.strBankAccount;
      // With the ID "004", the account "123" and the name "Bank" the row reads "Bank:004-123";
      // without a name it is just "004-123".
      if (!copy.strBankName.empty()) bank = copy.strBankName + ":" + bank;
      lower->AddRecord(
          new CFutOptOnLineRec2(NewOnLineOrder(), i == 0 ? kHolderText : std::string(), bank));
    }
    lower->Populate();
    FitOnLineGrid(lower);
  }
}

BOOL CViewRuvoFutOptOnLineIncome::AfterResult() {
  LayoutGrids();
  return TRUE;
}

void CViewRuvoFutOptOnLineIncome::LayoutGrids() {
  CQotReportCtrl* upper = GetGrid();
  CQotReportCtrl* lower = m_pLowerGrid.get();
  // Both windows are needed, because the split is measured from the upper grid's present corner
  // and moves the two together. The lower pointer needs no null test: the constructor makes the
  // object and nothing here resets it.
  if (!upper || !upper->m_hWnd || !lower->m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  CRect at;
  upper->GetWindowRect(&at);
  ScreenToClient(&at);
  const int width = std::max<int>(0, client.right - at.left);
  // With a client bottom of 700 and the grid's top at 100, each half is 300 high and the lower
  // grid starts at 400. An odd height leaves one pixel free at the bottom, and a client area that
  // ends above the grid gives 0 instead of a negative size.
  const int half = std::max<int>(0, client.bottom - at.top) / 2;
  upper->MoveWindow(at.left, at.top, width, half, TRUE);
  lower->MoveWindow(at.left, at.top + half, width, half, TRUE);
  upper->EnableWindow(TRUE);
  lower->EnableWindow(TRUE);
}

void CViewRuvoFutOptOnLineIncome::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimized or empty client area would squeeze both grids to nothing, so the last layout is
  // kept.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGrids();
}

void CViewRuvoFutOptOnLineIncome::OnDestroy() {
  // The lower grid is emptied while its window still exists, since ClearLowerGrid does nothing
  // without one. Only the window goes here; the control object lives on until the view itself is
  // destroyed.
  ClearLowerGrid();
  if (m_pLowerGrid->m_hWnd) m_pLowerGrid->DestroyWindow();
  m_copies.clear();
  ClearView();
  CViewTitleReport::OnDestroy();
  m_answer.Release();
}

void CViewRuvoFutOptOnLineIncome::RunQuery() {
  CXTButton* button = GetQueryButton();
  // SetQueryUiState switches this same button, so a command that arrives while it is disabled
  // starts no second query.
  if (!button || !button->IsWindowEnabled()) return;
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  SetQueryLog(0);
  StartQuery();
}

BOOL CViewRuvoFutOptOnLineIncome::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (FutOptCommandOf(wParam, kQueryId) == FutOptCommand::Query) {
    RunQuery();
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

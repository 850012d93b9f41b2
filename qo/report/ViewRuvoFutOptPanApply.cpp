/*
 * Lets the user apply to withdraw margin money and lists the applications already made. One query
 * is two requests in a row, and m_nMode says which is under way: the bank accounts fill the apply
 * grid, then the applications fill the base view's grid. RunQuery flips the mode at each pass, and
 * OnRequeryDeferred posts a query click to start the second pass. OnRequestResult, CacheResult and
 * RestoreCachedResult read or set the same mode, so it must match the answer in hand. A row's
 * button reaches OpenConfirm through OnNotify, and an accepted dialog starts the whole query
 * again.
 */
#include "qo/report/ViewRuvoFutOptPanApply.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/FutOptWithdrawConfirmDlg.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/UidMgr.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CFutOptBankCombo, CQotRecItemCombo)
IMPLEMENT_DYNAMIC(CRuvoFutOptTFXPanApplyAmountRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CRuvoFutOptFXPanApplyWithdrawRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoFutOptPanApply, CViewTitleReport)

namespace {

// String resource IDs whose texts are the cache keys, one for each kind of answer, so that keeping
// the applications does not overwrite the bank accounts.
constexpr UINT kBankStoreKey = 59575;
constexpr UINT kApplicationStoreKey = 59576;
constexpr int kPanFitMin = 60;

// Class, item, caption, width, icon, sortable, alignment (0 left, 1 centre, 2 right),
// editable, visible, share of spare width.
const ReportColumnDef kMadeColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 59143, 130, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 59157, 130, -1, 0, 1, 0, 1, 1},
    // The entry date and time and the currency are kept but not shown.
    {RUNTIME_CLASS(CQotReportCol), 2, 59145, 76, -1, 0, 2, 0, 0, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 59146, 76, -1, 0, 2, 0, 0, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 59147, 76, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 59148, 76, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 59149, 76, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 7, 59150, 76, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 8, 59151, 76, -1, 0, 1, 0, 0, 1},
    // The row's cancel button.
    {RUNTIME_CLASS(CQotReportCol), 9, 0, 38, -1, 0, 1, 0, 1, 0},
};
// The item numbers must agree with kAmountColumn and kBankColumn, by which the row finds its cells
// again. Amount and bank can be edited; the button column cannot, and it takes no share of the
// spare width.
const ReportColumnDef kApplyColumns[] = {
    {RUNTIME_CLASS(CQotRepColVol), 0, 59156, 130, -1, 0, 2, 1, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 59144, 180, -1, 0, 2, 1, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 37270, 38, -1, 0, 1, 0, 1, 0},
};

std::string BankPair(const std::string& id, const std::string& account) {
  return id + "-" + account;
}

// A moment of zero or less means there is no time to show, so the cell stays blank instead of
// showing a date around 1970.
CXTPReportRecordItem* PanTimeCell(std::time_t moment, const char* format) {
  if (moment <= 0) return new CXTPReportRecordItemText(std::string());
  return MakeTimeCell(static_cast<int32_t>(moment), format);
}

}  // namespace

// ---- Cells and rows ----

CFutOptBankCombo::CFutOptBankCombo() : CQotRecItemCombo(-1) {}

void CFutOptBankCombo::AddChoice(const std::string& strText, const FutOptBankKey& key) {
  // The choice is stored before its constraint is added, so size() - 1 is already its index: the
  // first choice carries 0, the second 1. OnConstraintChanged reads that number back from
  // m_dwData, so m_choices must not be reordered or shortened afterwards.
  m_choices.emplace_back(strText, key);
  GetOwnEditOptions()->AddConstraint(strText, m_choices.size() - 1);
  GetOwnEditOptions()->m_bConstraintEdit = TRUE;
}

// Gives null while nothing valid is chosen, which callers have to test. The pointer leads into
// m_choices, so a later AddChoice may leave it dangling when the vector grows.
const std::pair<std::string, FutOptBankKey>* CFutOptBankCombo::GetChosen() const {
  if (m_nValue < 0 || m_nValue >= static_cast<int>(m_choices.size())) return nullptr;
  return &m_choices[static_cast<std::size_t>(m_nValue)];
}

std::string CFutOptBankCombo::GetCaption(CXTPReportColumn*) {
  const auto* chosen = GetChosen();
  return chosen ? chosen->first : std::string();
}

void CFutOptBankCombo::OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS*,
                                           CXTPReportRecordItemConstraint* pConstraint) {
  if (pConstraint) m_nValue = static_cast<int>(pConstraint->m_dwData);
}

// Text that equals none of the choices leaves the earlier choice standing, so typing cannot
// produce a bank account that is not in the list.
void CFutOptBankCombo::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  const std::string text = szText ? szText : "";
  for (std::size_t i = 0; i < m_choices.size(); ++i)
    if (m_choices[i].first == text) m_nValue = static_cast<int>(i);
}

CRuvoFutOptTFXPanApplyAmountRec::CRuvoFutOptTFXPanApplyAmountRec(COrder* pOrder,
                                                                 const FutOptBankMap& banks) {
  SetOrder(pOrder);
  const std::string& currency = pOrder->m_strCurrency;
  auto* amount = new CQotRecItemEdit(0);
  amount->SetFormatString("%f");
  // TWD amounts are entered in whole units and other currencies with two decimals, except that USD
  // keeps the cell's own default.
  if (currency == "TWD")
    amount->SetDecimals(0);
  else if (currency != "USD")
    amount->SetDecimals(2);
  amount->SetAllowNegative(FALSE);
  AddItem(amount);

  auto* bank = new CFutOptBankCombo;
  // Offers each bank account that lists this row's currency. If one account has TWD and USD and
  // another only TWD, a TWD row gets two choices and a USD row one. The choice carries the
  // account's key, because the text shown may be the bank name alone.
  for (const auto& [key, entry] : banks) {
    for (const std::string& c : entry.currencies) {
      if (c != currency) continue;
      bank->AddChoice(
          entry.strBankName.empty() ? BankPair(key.first, key.second) : entry.strBankName, key);
    }
  }
  if (bank->GetChoiceCount() > 0 && m_strBankID.empty()) {
    // The first choice is copied into the row's own fields at once, because OpenConfirm reads
    // those fields and OnCellChanged refreshes them only when the user changes the cell.
    bank->SetChosen(0);
    m_strBankID = bank->GetChosen()->second.first;
    m_strBankAccount = bank->GetChosen()->second.second;
    m_strBankText = bank->GetChosen()->first;
  }
  // With one choice or none there is nothing to drop down.
  if (bank->GetChoiceCount() <= 1) bank->SetButtonShown(FALSE);
  AddItem(bank);
  // Without a bank account for the currency there is nowhere to send the money, so the row's apply
  // button is made with this flag off.
  m_bApply = bank->GetChoiceCount() > 0;
  AddItem(MakeOneButtonCell(kApplyAction, kApplyImage, m_bApply));
}

// GetItem is reached through a const_cast so that this getter can stay const. The result is null
// when the item is missing or of another type, and OnCellChanged tests for that.
CQotRecItemEdit* CRuvoFutOptTFXPanApplyAmountRec::GetAmountCell() const {
  return dynamic_cast<CQotRecItemEdit*>(const_cast<CRuvoFutOptTFXPanApplyAmountRec*>(this)->GetItem(
      CViewRuvoFutOptPanApply::kAmountColumn));
}

CFutOptBankCombo* CRuvoFutOptTFXPanApplyAmountRec::GetBankCell() const {
  return dynamic_cast<CFutOptBankCombo*>(
      const_cast<CRuvoFutOptTFXPanApplyAmountRec*>(this)->GetItem(
          CViewRuvoFutOptPanApply::kBankColumn));
}

CRuvoFutOptFXPanApplyWithdrawRec::CRuvoFutOptFXPanApplyWithdrawRec(
    COrder* pOrder, const std::string& strCurrencyName) {
  // The ten AddItem calls below must keep the order of kMadeColumns, hidden columns included:
  // leaving out the entry date, say, would move each later cell one column to the left.
  SetOrder(pOrder);
  const COrder& o = *pOrder;
  AddItem(new CXTPReportRecordItemText(o.m_strAccountText));
  m_strBankText = BankPair(o.m_strBroker1, o.m_strBroker2);
  AddItem(new CXTPReportRecordItemText(m_strBankText));
  AddItem(PanTimeCell(o.m_nOrderTime, "%Y/%m/%d"));
  AddItem(PanTimeCell(o.m_nOrderTime, "%H:%M:%S"));
  // The day and the time of the application are stored apart; they are joined into one moment
  // here, which then feeds both the date cell and the time cell.
  const std::time_t applied = COrderUtil::ConvertTime(o.m_nTDate, o.m_nTime2);
  AddItem(PanTimeCell(applied, "%Y/%m/%d"));
  AddItem(PanTimeCell(applied, "%H:%M:%S"));
  auto* amount = new CRecordItemVirtualNumber;
  amount->SetValue(o.m_dLeg1Amount);
  amount->SetFormatString("%.2f");
  AddItem(amount);
  AddItem(new CXTPReportRecordItemText(o.m_strStatusText));
  AddItem(new CXTPReportRecordItemText(strCurrencyName));
  // The lowest bit of m_nActions tells whether the application can still be cancelled: 1 or 3
  // gives an active cancel button, 0 or 2 does not.
  m_bCancel = (o.m_nActions & 1) != 0;
  AddItem(MakeOneButtonCell(kCancelAction, kCancelImage, m_bCancel, IDS_ROW_CANCEL_BUTTON));
}

// ---- The view ----

CViewRuvoFutOptPanApply::CViewRuvoFutOptPanApply()
    : CViewTitleReport(kTemplate), m_pApplyGrid(std::make_unique<CQotReportCtrl>()) {}

CViewRuvoFutOptPanApply::~CViewRuvoFutOptPanApply() = default;

void CViewRuvoFutOptPanApply::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

int CViewRuvoFutOptPanApply::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!m_pApplyGrid->CreateReport(this, kApplyGridId, CRect(0, 0, 0, 0), 16, 16, kImageBitmap,
                                  kGridStyle))
    return -1;
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), kMadeColumns, static_cast<int>(std::size(kMadeColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  ClearApplyGrid();
  if (!BuildReportColumns(m_pApplyGrid.get(), kApplyColumns,
                          static_cast<int>(std::size(kApplyColumns))))
    return -1;
  SetupColumns(m_pApplyGrid.get());
  return 0;
}

void CViewRuvoFutOptPanApply::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewTitleReport::OnInitialUpdate();
  // The base put the grid where the form's place marks the grids' top.
  if (CQotReportCtrl* made = GetGrid(); made && made->m_hWnd) {
    // The top must be measured before the first LayoutGrids, which moves this grid below the apply
    // grid. Measured later, it would give the lowered position, and the grids would start too far
    // down.
    CRect at;
    made->GetWindowRect(&at);
    ScreenToClient(&at);
    m_nGridsTop = at.top;
  }
  LayoutGrids();
  ClearView();
  ClearApplyGrid();
  // The kept answers come last, after both grids have been cleared, or the clearing would wipe the
  // rows they bring back.
  RestoreCachedResult();
}

void CViewRuvoFutOptPanApply::OnTradeServiceChanged(const std::string& strServiceId,
                                                    BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  ClearView();
  ClearApplyGrid();
}

void CViewRuvoFutOptPanApply::ClearApplyGrid() {
  CQotReportCtrl* grid = m_pApplyGrid.get();
  if (!grid || !grid->m_hWnd) return;
  ClearGrid(grid);
  ClearReportSortOrder(grid->GetReportHeader());
  grid->Populate();
}

BOOL CViewRuvoFutOptPanApply::FitGridColumns() {
  // Only the grid of applications made is fitted to its contents; the apply grid keeps the widths
  // from its column table.
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->FitColumns(TRUE, 0, kPanFitMin);
  return TRUE;
}

void CViewRuvoFutOptPanApply::EnableQueryButton(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// Unlike a plain button handler, this does not ask whether the button is enabled, because the
// second pass arrives as a posted click while the button may still be disabled.
void CViewRuvoFutOptPanApply::RunQuery() {
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  // The mode still holds the request made last, so the applications mode means that a new round
  // begins: both arrival flags are reset and the button is locked until both answers are in.
  if (m_nMode == kModeApplications) {
    m_bBanksArrived = m_bApplicationsArrived = FALSE;
    EnableQueryButton(FALSE);
  }
  // Starting from the applications mode, the first pass switches to the banks and the posted
  // second pass back to the applications, so the next click begins with the banks again.
  m_nMode = m_nMode == kModeApplications ? kModeBanks : kModeApplications;
  // A request that could not go out leaves nothing to wait for.
  if (!StartQuery()) {
    SetRequeryPending(FALSE);
    m_bBanksArrived = m_bApplicationsArrived = TRUE;
    // Going back to the applications mode makes the next click begin a full round with the banks,
    // instead of asking for the applications alone.
    m_nMode = kModeApplications;
    EnableQueryButton(TRUE);
  }
}

BOOL CViewRuvoFutOptPanApply::MakeRequest() {
  if (m_nMode == kModeBanks) {
    SetRequeryPending(TRUE);  // the applications follow this answer
    // The braces zero the whole structure, so the fields not set here go out as zero.
    NXP_TFX_QUERY_INFO2 info{};
    info.nKind = 1;
    return SendFutOptInfoQuery(*this, &NXPRequest_TFXWithdrawBankAccount, info,
                               &m_strRequestAccount);
  }
  // Both requests pass m_strRequestAccount, which IsKeptAccountSelected later compares with the
  // selected account to tell whether an answer still belongs on the screen.
  if (m_nMode == kModeApplications)
    return SendFutOptQuery(*this, &NXPRequest_TFXQueryWithdraw, &m_strRequestAccount);
  return FALSE;
}

void CViewRuvoFutOptPanApply::OnRequeryDeferred() {
  m_bBanksArrived = m_bApplicationsArrived = TRUE;
  // Posted, not called directly, so that the handling of the first answer finishes before RunQuery
  // changes the mode for the second request.
  PostMessage(WM_COMMAND, MAKEWPARAM(kQueryId, BN_CLICKED), 0);
}

void CViewRuvoFutOptPanApply::OnResultCode(int nCode) {
  if (nCode == 0) return;
  m_bBanksArrived = m_bApplicationsArrived = FALSE;
  // A failed request brings no answer to unlock the button, so it is unlocked here for another
  // try.
  EnableQueryButton(TRUE);
}

BOOL CViewRuvoFutOptPanApply::OnRequestResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  // The mode decides which conversion the result goes through, so it must not change between
  // sending a request and taking its answer.
  if (m_nMode == kModeBanks) {
    if (!m_banksAnswer.Take(pResult, &NXPResult_TFXWithdrawBankAccount)) return FALSE;
    m_bBanksArrived = TRUE;
  } else if (m_nMode == kModeApplications) {
    if (!m_applicationsAnswer.Take(pResult, &NXPResult_TFXQueryWithdraw)) return FALSE;
    ShowAnswerTime(FutOptAnswerTime(pResult));
    m_bApplicationsArrived = TRUE;
  } else {
    return FALSE;
  }
  if (BothAnswered()) EnableQueryButton(TRUE);
  if (m_nMode == kModeBanks)
    FillBankRows();
  else
    FillApplicationRows();
  return TRUE;
}

bool CViewRuvoFutOptPanApply::IsKeptAccountSelected() const {
  return IsRequestAccount(GetSelectedAccount(), m_strRequestAccount);
}

// Without a selected account the order stays untouched. The shown text comes from the account
// combo, and the bare account ID stands in when the combo has no text for it.
void CViewRuvoFutOptPanApply::FillRowAccount(COrder* pOrder) const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!account) return;
  pOrder->m_strAccountID.assign(account->szAccount,
                                strnlen(account->szAccount, sizeof account->szAccount));
  pOrder->m_strAccountText = GetAccountTextById(
      const_cast<CViewRuvoFutOptPanApply*>(this)->GetAccountCombo(), pOrder->m_strAccountID);
  if (pOrder->m_strAccountText.empty()) pOrder->m_strAccountText = pOrder->m_strAccountID;
}

// The code itself is returned when there are no settings for the service or they map the code to
// an empty name.
std::string CViewRuvoFutOptPanApply::CurrencyName(const std::string& code) const {
  const CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  std::string name = code;
  if (setting) setting->MapCurrencyName(name, code);
  return name.empty() ? code : name;
}

void CViewRuvoFutOptPanApply::FillBankRows() {
  ClearApplyGrid();
  const int count = m_banksAnswer ? m_banksAnswer->GetCount() : 0;
  // The whole map is built before any row, because a row's constructor searches all accounts for
  // its currency; filled along with the rows, the first row would miss the later accounts. An
  // answer without records leaves the map as it was.
  if (count >= 1) {
    m_banks.clear();
    for (int i = 0; i < count; ++i) {
      const NXP_TFX_WITHDRAWBANKACCOUNT_REC* r = m_banksAnswer->GetRecord(i);
      if (!r) continue;
      const FutOptBankKey key{
          std::string(r->szBankID, strnlen(r->szBankID, sizeof r->szBankID)),
          std::string(r->szBankAccount, strnlen(r->szBankAccount, sizeof r->szBankAccount))};
      // An account comes once per currency, so records with the same ID and account share one
      // entry: TWD and USD records for "004" and "123" give one key with two currencies. The bank
      // name is taken from the first of them.
      auto [it, added] = m_banks.try_emplace(key);
      if (added)
        it->second.strBankName.assign(r->szBankName, strnlen(r->szBankName, sizeof r->szBankName));
      it->second.currencies.emplace_back(r->szCurrency,
                                         strnlen(r->szCurrency, sizeof r->szCurrency));
    }
  }
  // Rows are made only while the selected account is the one the request was sent for. If the user
  // has switched meanwhile, the grid stays empty instead of showing another account's money.
  for (int i = 0; i < count && IsKeptAccountSelected(); ++i) {
    const NXP_TFX_WITHDRAWBANKACCOUNT_REC* r = m_banksAnswer->GetRecord(i);
    if (!r) continue;
    auto order = std::make_unique<COrder>();
    // The unique_ptr frees the order when the import refuses the record; after release() the row
    // holds it.
    if (!order->ImportZAVFutOptPayApplyAmountData(r)) continue;
    FillServiceTSID(order.get());
    FillRowAccount(order.get());
    order->m_strCurrencyName = CurrencyName(order->m_strCurrency);
    COrder* kept = order.release();
    m_pApplyGrid->AddRecord(new CRuvoFutOptTFXPanApplyAmountRec(kept, m_banks));
  }
  m_pApplyGrid->Populate();
}

void CViewRuvoFutOptPanApply::FillApplicationRows() {
  ClearView();
  CQotReportCtrl* grid = GetGrid();
  if (!grid) return;
  int rows = 0;
  const int count = m_applicationsAnswer ? m_applicationsAnswer->GetCount() : 0;
  for (int i = 0; i < count && IsKeptAccountSelected(); ++i) {
    const NXP_TFX_QueryWithdrawInfo* r = m_applicationsAnswer->GetRecord(i);
    if (!r) continue;
    auto order = std::make_unique<COrder>();
    if (!order->ImportRuvoFutOptPayApplyQueryData(r)) continue;
    FillServiceTSID(order.get());
    order->m_strCurrencyName = CurrencyName(order->m_strCurrency);
    // The name is copied out first because the order of evaluating arguments is not fixed: read
    // through the pointer inside the call below, it might be fetched after release() had already
    // emptied it.
    const std::string name = order->m_strCurrencyName;
    grid->AddRecord(new CRuvoFutOptFXPanApplyWithdrawRec(order.release(), name));
    ++rows;
  }
  // Counts the rows added, not the records received, so an answer whose records were all refused
  // also brings up the message.
  if (IsQueryLog() && rows == 0) ShowNoDataMessage(0);
  grid->Populate();
  FitGridColumns();
}

BOOL CViewRuvoFutOptPanApply::CacheResult(ITSResult* pResult) {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!pResult || !account || !GetParent()) return FALSE;
  const std::string key =
      win::LoadStringText(m_nMode == kModeBanks ? kBankStoreKey : kApplicationStoreKey);
  CResultCache* entry = GetCachedResult(key, FALSE);
  if (!entry) return FALSE;
  // The account is stored with the answer so that RestoreCachedResult can select it again before
  // showing the rows.
  entry->strAccount.assign(account->szAccount,
                           strnlen(account->szAccount, sizeof account->szAccount));
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoFutOptPanApply::RestoreCachedResult() {
  BOOL shown = FALSE;
  // The banks come before the applications, as in a live query, and each kept answer takes the
  // same path through OnRequestResult.
  for (const int mode : {kModeBanks, kModeApplications}) {
    CResultCache* entry = GetCachedResult(
        win::LoadStringText(mode == kModeBanks ? kBankStoreKey : kApplicationStoreKey), TRUE);
    ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
    if (!result) continue;
    // An account that can no longer be selected ends the whole restore, since the rows would
    // otherwise stand under a different account.
    if (!SelectAccountInCombo(entry->strAccount, TRUE)) {
      result->Release();
      break;
    }
    // The account and the mode must be set before OnRequestResult, which picks the conversion by
    // the mode and adds rows only if this account matches the selected one.
    m_strRequestAccount = entry->strAccount;
    m_nMode = mode;
    if (mode == kModeApplications) SetQueryLog(0);
    if (OnRequestResult(result)) AfterResult();
    shown = TRUE;
    result->Release();
  }
  return shown;
}

BOOL CViewRuvoFutOptPanApply::AfterResult() {
  LayoutGrids();
  return TRUE;
}

void CViewRuvoFutOptPanApply::LayoutGrids() {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !m_pApplyGrid) return;
  // The application rows stand where the form's grids begin, above the applications made.
  LayoutGridsByThirds(*m_pApplyGrid, *grid, m_nGridsTop);
}

void CViewRuvoFutOptPanApply::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGrids();
}

void CViewRuvoFutOptPanApply::OnDestroy() {
  // The rows are cleared and the apply grid's window destroyed before the base view tears down its
  // own part.
  m_banks.clear();
  ClearView();
  ClearApplyGrid();
  if (m_pApplyGrid->m_hWnd) m_pApplyGrid->DestroyWindow();
  CViewTitleReport::OnDestroy();
}

INT_PTR CViewRuvoFutOptPanApply::OpenConfirm(CStockTradeRec* pRecord, BOOL bCancel) {
  COrder* order = pRecord ? pRecord->GetOrder() : nullptr;
  if (!order) return 0;
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return 0;
  NXP_ACCOUNT_INFO account{};
  CUidMgr* uids = GetUidMgrArray().FindTradeService(order->m_strServiceID);
  // From here on the service object must be released on each way out, and the account details are
  // wiped from the stack once they are no longer needed.
  if (!BuildSelectedAccountInfo(object, &account) || !uids) {
    std::memset(&account, 0, sizeof account);
    object->Release();
    return 0;
  }
  CFutOptWithdrawConfirmDlg dialog(this);
  dialog.m_bCancelMode = bCancel;
  if (!bCancel) {
    // The cast is unchecked and relies on OnNotify, which calls with bCancel FALSE only after a
    // dynamic_cast has proved the row's type. Another caller has to make sure of the same.
    auto* row = static_cast<CRuvoFutOptTFXPanApplyAmountRec*>(pRecord);
    dialog.m_strBankID = row->m_strBankID;
    dialog.m_strBankAccount = row->m_strBankAccount;
    dialog.m_strCurrency = order->m_strCurrency.empty() ? "TWD" : order->m_strCurrency;
    dialog.m_dAmount = row->m_dAmount;
  } else {
    dialog.m_strBankID = order->m_strBroker1.empty() ? "TWD" : order->m_strBroker1;
    dialog.m_strBankAccount = order->m_strBroker2;
    dialog.m_nApplyTime =
        static_cast<int>(COrderUtil::ConvertTime(order->m_nTDate, order->m_nTime2));
    dialog.m_strReference = order->m_strOID;
  }
  dialog.m_strServiceID = order->m_strServiceID;
  dialog.m_strUID = uids->GetCurrentUid();
  dialog.SetAccountInfo(account);
  dialog.SetServiceObject(object);
  const int deal = order->m_nDealType;
  // Stock and foreign deals give 1, Hong Kong deals 3, and any other deal type 2.
  dialog.m_nAccType = deal == DEAL_STOCK || deal == DEAL_FOREIGN ? 1 : deal == DEAL_HK ? 3 : 2;
  std::memset(&account, 0, sizeof account);
  object->Release();
  const INT_PTR end = qoDoModal(&dialog, 0, 1, 0);
  // Posted so that the refresh runs after this handler has returned; it rebuilds the grids, and
  // the row whose button was pressed is still in use until then.
  if (end == CFutOptWithdrawConfirmDlg::kEndAccepted)
    PostMessage(WM_COMMAND, MAKEWPARAM(kQueryId, BN_CLICKED), 0);
  return end;
}

// Copies an edited cell into the row's fields, where OpenConfirm looks for them. A bank cell
// without a valid choice leaves the former bank account in place.
void CViewRuvoFutOptPanApply::OnCellChanged(XTP_NM_REPORTRECORDITEM* pNotify) {
  auto* row = pNotify->pRow
                  ? dynamic_cast<CRuvoFutOptTFXPanApplyAmountRec*>(pNotify->pRow->GetRecord())
                  : nullptr;
  if (!row || !pNotify->pColumn) return;
  const int column = pNotify->pColumn->GetItemIndex();
  if (column == kBankColumn) {
    if (const auto* chosen = row->GetBankCell() ? row->GetBankCell()->GetChosen() : nullptr) {
      row->m_strBankID = chosen->second.first;
      row->m_strBankAccount = chosen->second.second;
      row->m_strBankText = chosen->first;
    }
  } else if (column == kAmountColumn) {
    if (CQotRecItemEdit* amount = row->GetAmountCell()) row->m_dAmount = amount->GetValue();
  }
}

BOOL CViewRuvoFutOptPanApply::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (FutOptCommandOf(wParam, kQueryId)) {
    case FutOptCommand::Query:
      RunQuery();
      return TRUE;
    case FutOptCommand::AccountChange: {
      // The base handles the change of account first, and the two grids are then put back in their
      // places.
      const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
      LayoutGrids();
      return handled;
    }
    case FutOptCommand::Other:
      break;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoFutOptPanApply::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  const bool fromGrids = hdr && (hdr->idFrom == IDC_VIEW_REPORT || hdr->idFrom == kApplyGridId);
  if (fromGrids && hdr->code == QOTN_ROW_ACTION) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    auto* record =
        notify->pRow ? dynamic_cast<CStockTradeRec*>(notify->pRow->GetRecord()) : nullptr;
    // A row action carries its action number in pt.x instead of a mouse position.
    const int action = notify->pt.x;
    // The grid, the action number and the row type must all agree before a dialog opens, so an
    // action number shared by both grids could not open the wrong one.
    if (record && hdr->idFrom == kApplyGridId &&
        action == CRuvoFutOptTFXPanApplyAmountRec::kApplyAction &&
        dynamic_cast<CRuvoFutOptTFXPanApplyAmountRec*>(record))
      OpenConfirm(record, FALSE);
    else if (record && hdr->idFrom == IDC_VIEW_REPORT &&
             action == CRuvoFutOptFXPanApplyWithdrawRec::kCancelAction &&
             dynamic_cast<CRuvoFutOptFXPanApplyWithdrawRec*>(record))
      OpenConfirm(record, TRUE);
    *pResult = 1;
    // Row actions from the two grids end here even when no dialog was opened, so the base does not
    // handle them a second time.
    return TRUE;
  }
  if (hdr && hdr->idFrom == kApplyGridId && hdr->code == XTP_NM_REPORT_VALUECHANGED) {
    OnCellChanged(reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam));
    *pResult = 0;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

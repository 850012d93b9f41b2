/*
 * Keeps the account box, the wanted account, the shown market and the notice queue of the quick
 * report pane in step with one another. A refill builds m_accounts and the box together, so that a
 * box index is also a list index, then picks a selection from the trading model, the earlier
 * wanted account or the main account. Later box changes, market buttons and sync messages are
 * compared with m_wanted and m_nPrevMarket, so that sources are remade and requests stopped when
 * the account or market really changes. Notices for other accounts wait in m_queue until they are
 * shown or a refill drops them.
 */
#include "qo/quicktrade/QuickReportAccounts.h"

#include <algorithm>
#include <cstring>

#include "qo/base/TradeSvcSetting.h"
#include "qo/quicktrade/QuickReportLayout.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "win/TextCase.h"

namespace {

// The field is read with a bound because an id that fills szAccount has no terminating zero; the
// strncpy in SelectAccount can leave it that way.
std::string QrAccountId(const NXP_ACCOUNT_RECORD& a) {
  return std::string(a.szAccount, strnlen(a.szAccount, sizeof a.szAccount));
}

std::string QrSecondId(const NXP_ACCOUNT_RECORD& a) {
  return std::string(a.szAccount2, strnlen(a.szAccount2, sizeof a.szAccount2));
}

// Kind and first id make the identity; the second id does not count. Two empty records are equal,
// so an empty selection against an empty wanted account is no change.
bool QrSameAccount(const NXP_ACCOUNT_RECORD& a, const NXP_ACCOUNT_RECORD& b) {
  return a.nAccType == b.nAccType && QrAccountId(a) == QrAccountId(b);
}

// These are the modes in the two match columns of kModes below; the two tests and that table have
// to change together.
bool QrIsMatchMode(int nMode) {
  return nMode == 1 || nMode == 10 || nMode == 12 || (nMode >= 16 && nMode <= 18);
}

bool QrHasMoreColumns(int nMode) { return nMode == 2 || (nMode >= 14 && nMode <= 18); }

// The market of a queued market code (1 or 4 stock, 2 futures/options, 3 Hong Kong); -1 for none.
int QrMarketOfCode(int nCode) {
  switch (nCode) {
    case 1:
    case 4:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// Kind 0 fits all three markets and kind 4 the stock market alone. The kind -1 of an empty record
// fits none.
bool QuickAccountInMarket(int nKind, int nMarket) {
  switch (nMarket) {
    case 0:
      return nKind == 0 || nKind == 1 || nKind == 4;
    case 1:
      return nKind == 0 || nKind == 2;
    case 2:
      return nKind == 0 || nKind == 3;
    default:
      return false;
  }
}

int QuickMarketOfKind(int nKind) {
  for (int market = 0; market < 3; ++market)
    if (QuickAccountInMarket(nKind, market)) return market;
  // Reached for kinds that no market takes, such as the -1 of an empty record, which therefore
  // lands in the stock market.
  return 0;
}

int QuickModeForMarketCode(int nCode, int nMode) {
  // Per market code: orders, orders with more columns, matches, matches with more columns.
  static constexpr int kModes[3][4] = {{0, 2, 1, 16}, {11, 15, 12, 18}, {9, 14, 10, 17}};
  // Codes other than 2 and 3, including 0 and 4, use the stock row.
  const int row = nCode == 2 ? 1 : nCode == 3 ? 2 : 0;
  // Mode 15 is no match mode but has more columns, giving column 1; with code 3 that is row 2, so
  // the result is 14. A mode in neither family test falls to column 0, the plain orders mode.
  return kModes[row][(QrIsMatchMode(nMode) ? 2 : 0) + (QrHasMoreColumns(nMode) ? 1 : 0)];
}

QuickAccountModel QuickAccountModel::FromDealMgr() {
  QuickAccountModel model;
  CDealMgr* deals = DealMgr();
  // Without a deal manager the defaults stand: no view sync and no known accounts.
  if (!deals) return model;
  const CTradePriceSetting* setting = deals->GetTradeSetting();
  model.bViewSync = setting && setting->GetViewSyncAccID();
  model.lastTrade[0] = CDealMgr::strAccLastTradeID;
  model.lastTrade[1] = CDealMgr::strAccLastTradeIDFutOpt;
  model.lastTrade[2] = CDealMgr::strAccLastTradeIDHK;
  model.nLastType = CDealMgr::nAccLastType;
  model.mainAccount = deals->GetMaintAcct(1);
  return model;
}

void QuickFillOrderDecimals(COrder* pOrder) {
  if (!pOrder) return;
  int decimals = 3;
  switch (pOrder->m_nDealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      decimals = 2;
      break;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      decimals = 4;
      break;
    default:
      break;
  }
  // Each field is tested by itself, so decimals already given stay even when the other field is
  // filled here.
  if (pOrder->m_nPriceDecimals == -1) pOrder->m_nPriceDecimals = decimals;
  if (pOrder->m_nAvgPriceDecimals == -1) pOrder->m_nAvgPriceDecimals = decimals;
}

BOOL QuickFillOrderMarket(COrder* pOrder) {
  if (!pOrder) return FALSE;
  const CTradeSvcSetting* setting = GetTradeSvcSetting(pOrder->m_strServiceID);
  if (!setting) return FALSE;
  if (pOrder->m_nDealType == DEAL_HK)
    setting->FillOrderFromMarkets(pOrder, FALSE, TRUE);
  else
    setting->MatchOrderMarket(pOrder, FALSE);
  setting->MatchOrderExchange(pOrder);
  // Runs last because it touches only fields still at -1; decimals given earlier keep their value.
  QuickFillOrderDecimals(pOrder);
  return TRUE;
}

NXP_ACCOUNT_RECORD CQuickReportAccounts::EmptyAccount() {
  NXP_ACCOUNT_RECORD a;
  std::memset(&a, 0, sizeof a);
  // Zero is a real kind, so the cleared record needs -1 to match no market and no listed account.
  a.nAccType = -1;
  return a;
}

// An empty id is refused first, so a market without a last traded account cannot match a listed
// record whose id is empty.
bool CQuickReportAccounts::Lists(const std::string& strAccount) const {
  return !strAccount.empty() &&
         std::any_of(m_accounts.begin(), m_accounts.end(),
                     [&](const NXP_ACCOUNT_RECORD& a) { return QrAccountId(a) == strAccount; });
}

// The last order's own market is tried first, then stock, futures/options and Hong Kong in turn.
// With nLastType 3, the Hong Kong and stock ids not listed but the futures/options id listed, the
// result is 2. If none is listed, the last type itself is returned.
int CQuickReportAccounts::LastTradedCode(const QuickAccountModel& model) const {
  const int own = model.nLastType == 2 ? 1 : model.nLastType == 3 ? 2 : 0;
  if (Lists(model.lastTrade[own])) return model.nLastType;
  for (int code = 1; code <= 3; ++code)
    if (Lists(model.lastTrade[code - 1])) return code;
  return model.nLastType;
}

void CQuickReportAccounts::Refill(const std::string& strTSID, BOOL bConnected) {
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  if (bConnected) {
    CDealMgr* deals = DealMgr();
    ITSObject* object = deals ? deals->GetTSObject(strTSID) : nullptr;
    if (!object) {
      // The old accounts go even when the service's object is gone.
      if (BeginRefill()) m_pPane->SetAccountSel(-1);
      return;
    }
    const int count = object->GetAccCount();
    for (int i = 0; i < count; ++i) {
      NXP_ACCOUNT_RECORD a = EmptyAccount();
      if (object->GetAccount(i, &a)) accounts.push_back(a);
    }
    // The records have been copied into the vector, so the object is no longer needed when the
    // list is filled.
    object->Release();
  }
  Refill(bConnected, accounts, QuickAccountModel::FromDealMgr());
}

void CQuickReportAccounts::Refill(BOOL bConnected, const std::vector<NXP_ACCOUNT_RECORD>& accounts,
                                  const QuickAccountModel& model) {
  if (!BeginRefill()) return;
  if (!bConnected) {
    m_pPane->SetAccountSel(-1);
    // Losing the connection also forgets the wanted account, while a refill that finds no service
    // object keeps it for the next one.
    m_wanted = EmptyAccount();
    m_pPane->ClearGrids();
    return;
  }
  for (const NXP_ACCOUNT_RECORD& a : accounts) {
    if (a.nAccType < 0 || a.nAccType > 4) continue;
    // A record joins the list only if the box took its text. This keeps entry i of the box and
    // m_accounts[i] the same account, which GetCurrentAccount relies on.
    if (m_pPane->AddAccountText(GetAccountDisplayText(&a))) m_accounts.push_back(a);
  }
  // Comes after the list is filled, since LastTradedCode searches it, and before the market is
  // read back from the display mode.
  if (model.bViewSync)
    m_pPane->SetDisplayMode(QuickModeForMarketCode(LastTradedCode(model), m_pPane->GetDisplayMode()));

  if (m_pPane->GetAccountCount() > 0) {
    if (m_pPane->GetAccountSel() < 0) m_pPane->SetAccountSel(0);
    m_nMarket = std::max(0, GetQuickModeMarket(m_pPane->GetDisplayMode()));
    // The wanted account is only a fallback. Without view sync the first listed account of the
    // market is taken, so m_wanted counts when no entry fits that market.
    if (!SelectAccountForMarket(model)) {
      const std::string wanted = QrAccountId(m_wanted);
      if (!wanted.empty())
        SelectAccount(wanted, m_wanted.nAccType);
      else if (model.bViewSync)
        SelectAccount(model.lastTrade[m_nMarket], m_nMarket + 1);
    }
  }
  // Last on purpose: without view sync a listed main account replaces the selection made above.
  if (!model.bViewSync) SelectMainAccount(model.mainAccount);
}

// Leaves m_wanted and the market fields alone so that the refill can still find the earlier
// choice. The blinking stops because the queue behind it is emptied. Without the box nothing is
// changed and both callers stop.
BOOL CQuickReportAccounts::BeginRefill() {
  if (!m_pPane->HasAccountBox()) return FALSE;
  m_accounts.clear();
  m_queue.clear();
  m_pPane->SetNoticeBlinking(FALSE);
  m_pPane->ClearAccountBox();
  m_pPane->EnableQueryButton(TRUE);
  return TRUE;
}

// Upper and lower case are treated alike here, unlike in the other id comparisons. The loop runs
// to the end, so of several matching entries the last one stays selected.
void CQuickReportAccounts::SelectMainAccount(const std::string& strMain) {
  if (strMain.empty()) return;
  for (size_t i = 0; i < m_accounts.size(); ++i) {
    if (!win::EqualNoCase(QrAccountId(m_accounts[i]), strMain)) continue;
    m_pPane->SetAccountSel(static_cast<int>(i));
    m_wanted = m_accounts[i];
  }
}

BOOL CQuickReportAccounts::SelectAccount(const std::string& strAccount, int nKind) {
  if (!m_pPane->HasAccountBox()) return FALSE;
  for (size_t i = 0; i < m_accounts.size(); ++i) {
    const NXP_ACCOUNT_RECORD& a = m_accounts[i];
    // The kind must be equal, not just fit the same market: asking for kind 1 does not find an
    // entry of kind 0.
    if (a.nAccType != nKind || QrAccountId(a) != strAccount) continue;
    m_pPane->SetAccountSel(static_cast<int>(i));
    m_wanted = EmptyAccount();
    m_wanted.nAccType = nKind;
    // Never cuts the id, because it equals one read from a field of the same size. The second id
    // stays empty, which is enough for QrSameAccount.
    std::strncpy(m_wanted.szAccount, strAccount.c_str(), sizeof m_wanted.szAccount);
    return TRUE;
  }
  return FALSE;
}

// The selection is used as a list index only while box and list have the same length. pAccount may
// be null when only the answer matters.
BOOL CQuickReportAccounts::GetCurrentAccount(NXP_ACCOUNT_RECORD* pAccount) const {
  const int sel = m_pPane->GetAccountSel();
  const bool valid = m_pPane->GetAccountCount() == static_cast<int>(m_accounts.size()) &&
                     sel >= 0 && sel < static_cast<int>(m_accounts.size());
  if (pAccount) *pAccount = valid ? m_accounts[sel] : EmptyAccount();
  return valid ? TRUE : FALSE;
}

BOOL CQuickReportAccounts::SelectAccountForMarket(const QuickAccountModel& model) {
  if (m_nMarket < 0 || m_nMarket > 2) return FALSE;
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
    if (!QuickAccountInMarket(a.nAccType, m_nMarket)) continue;
    // With view sync only the market's last traded account qualifies; otherwise the first fitting
    // entry wins. For market 1 and listed kinds 1, 0, 2 that is the entry of kind 0.
    if (model.bViewSync && QrAccountId(a) != model.lastTrade[m_nMarket]) continue;
    return SelectAccount(QrAccountId(a), a.nAccType);
  }
  return FALSE;
}

// Comparing with m_wanted tells a real change from a repeated selection, for which pending
// requests, the open orders setting and the market stay as they are. Requests are stopped before
// SetMarket may replace the sources they belong to.
void CQuickReportAccounts::OnAccountChanged(BOOL bRequery) {
  NXP_ACCOUNT_RECORD current;
  GetCurrentAccount(&current);
  if (!QrSameAccount(current, m_wanted)) {
    m_pPane->StopPendingRequests();
    m_wanted = current;
    m_pPane->SetOpenOrdersOnly(FALSE);
    SetMarket(QuickMarketOfKind(current.nAccType));
  }
  if (bRequery) RequeryAfterChange();
  m_pPane->UpdateMarketChecks();
}

void CQuickReportAccounts::RequeryAfterChange() {
  m_pPane->Requery(TRUE);
  NXP_ACCOUNT_RECORD current;
  GetCurrentAccount(&current);
  const QuickQueuedAccount shown{QrAccountId(current), current.nAccType};
  const size_t before = m_queue.size();
  // Once the account is on screen its notice is dealt with, so its entry leaves the queue. Without
  // a valid selection the key has code -1, which no queued entry has.
  m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), shown), m_queue.end());
  if (before > 0 && m_queue.empty()) m_pPane->SetNoticeBlinking(FALSE);
}

// m_nMarket follows in any case, but sources are made only when the market differs from
// m_nPrevMarket. That starts at -1, so the first valid market gets its pair.
BOOL CQuickReportAccounts::SetMarket(int nMarket) {
  m_nMarket = nMarket;
  if (nMarket == m_nPrevMarket) return FALSE;
  m_nPrevMarket = nMarket;
  if (nMarket < 0 || nMarket > 2) return FALSE;
  m_pPane->MakeSourcePair(nMarket);
  // The mode keeps its family: going to market 1 from mode 1, the stock matches, gives mode 12.
  m_pPane->SetDisplayMode(QuickModeForMarketCode(nMarket + 1, m_pPane->GetDisplayMode()));
  return TRUE;
}

void CQuickReportAccounts::OnMarketButton(int nMarket, const QuickAccountModel& model) {
  // The button names the market even when its sources are already made (a refill may have
  // taken another market from the mode), so its check mark follows.
  m_nMarket = nMarket;
  if (nMarket != m_nPrevMarket) {
    m_pPane->StopPendingRequests();
    SetMarket(nMarket);
    // Has to follow SetMarket, because it chooses by m_nMarket.
    SelectAccountForMarket(model);
    RequeryAfterChange();
  }
  m_pPane->UpdateMarketChecks();
}

// Returns 0 only for an empty account id; a message that does not apply and one carried out both
// return 1.
LRESULT CQuickReportAccounts::OnAccountSync(WPARAM wParam, int nCode,
                                            const std::string& strAccount, BOOL bRequery,
                                            const QuickAccountModel& model) {
  if (wParam != kQuickAccountSyncParam || !model.bViewSync) return 1;
  if (strAccount.empty()) return 0;
  NXP_ACCOUNT_RECORD current;
  GetCurrentAccount(&current);
  if (current.nAccType == nCode && QrAccountId(current) == strAccount) return 1;
  if (nCode >= 1 && nCode <= 3 && m_nMarket != nCode - 1) {
    // The market switch chooses the account of its market.
    OnMarketButton(nCode - 1, model);
    return 1;
  }
  // SelectAccount has already updated m_wanted, so OnAccountChanged normally finds no change and
  // just requeries if asked and updates the market checks.
  if (SelectAccount(strAccount, nCode)) OnAccountChanged(bRequery);
  return 1;
}

BOOL CQuickReportAccounts::QueueNoticeAccount(const std::string& strAccount, int nKind) {
  int code = nKind;
  // A notice of kind 0 names no market, so the first enabled one is used: with stock disabled and
  // futures/options enabled the code becomes 2.
  if (nKind == 0) {
    code = 0;
    for (int market = 0; market < 3 && code == 0; ++market)
      if (m_pPane->IsMarketEnabled(market)) code = market + 1;
    if (code == 0) return FALSE;
  }
  const int market = QrMarketOfCode(code);
  if (market < 0 || !m_pPane->IsMarketEnabled(market)) return FALSE;
  const QuickQueuedAccount entry{strAccount, code};
  // An account waits once per code, however many notices arrive; the repeated ones return FALSE.
  if (std::find(m_queue.begin(), m_queue.end(), entry) != m_queue.end()) return FALSE;
  m_queue.push_back(entry);
  m_pPane->SetNoticeBlinking(TRUE);
  return TRUE;
}

void CQuickReportAccounts::ShowNextQueuedAccount() {
  if (m_queue.empty()) return;
  m_pPane->StopPendingRequests();
  const QuickQueuedAccount next = m_queue.front();
  const int market = QrMarketOfCode(next.nCode);
  if (market >= 0) {
    m_pPane->MakeSourcePair(market);
    m_nPrevMarket = m_nMarket = market;
  }
  SelectAccount(next.strAccount, next.nCode);
  // Calls the pane directly because RequeryAfterChange could remove this entry itself, and
  // pop_front would then drop another one or meet an empty queue.
  m_pPane->Requery(TRUE);
  m_queue.pop_front();
  if (m_queue.empty()) m_pPane->SetNoticeBlinking(FALSE);
  m_pPane->UpdateMarketChecks();
}

void CQuickReportAccounts::OnBlinkTimer(long long nNowSeconds, BOOL bAutoNext) {
  m_pPane->ShowNoticeIcon(nNowSeconds % 2 != 0);
  // Sent on each tick even if nothing is waiting; ShowNextQueuedAccount returns at once on an
  // empty queue.
  if (bAutoNext) m_pPane->PostCommand(kQuickShowNextAccountCmd);
}

// Matches by id alone, so the first entry with the id supplies the text whatever its kind. On
// FALSE the order is left untouched.
BOOL CQuickReportAccounts::FillOrderAccount(COrder* pOrder) const {
  if (!pOrder || m_pPane->GetAccountCount() != static_cast<int>(m_accounts.size())) return FALSE;
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
    if (QrAccountId(a) != pOrder->m_strAccountID) continue;
    pOrder->m_strAccountText = GetAccountDisplayText(&a);
    pOrder->m_strAccountID2 = QrSecondId(a);
    return TRUE;
  }
  return FALSE;
}

BOOL CQuickReportAccounts::BuildInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                                     const NXP_ACCOUNT_RECORD& a) {
  CDealMgr* deals = DealMgr();
  return deals && pObject && pInfo &&
                 deals->BuildRequestAccInfo(pObject, pInfo, QrAccountId(a), QrSecondId(a), '5',
                                            a.nAccType)
             ? TRUE
             : FALSE;
}

BOOL CQuickReportAccounts::BuildAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) const {
  NXP_ACCOUNT_RECORD current;
  return GetCurrentAccount(&current) && BuildInfo(pObject, pInfo, current);
}

// Uses the listed record rather than the arguments, since the request block also needs the
// account's second id.
BOOL CQuickReportAccounts::BuildNamedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                                                 const std::string& strAccount,
                                                 int nKind) const {
  for (const NXP_ACCOUNT_RECORD& a : m_accounts)
    if (a.nAccType == nKind && QrAccountId(a) == strAccount) return BuildInfo(pObject, pInfo, a);
  return FALSE;
}

/*
 * Runs the life of an account page: the combo is filled from the active trade service, its
 * selection becomes the query's account, and one request at a time is held until a window message
 * reports its completion. The combo's item data and m_pSelAccount point into m_accounts, so the
 * three change together, and a change ends in OnAccountChanged. Trade service notices arrive
 * through OnMessage and either refill the accounts or cancel the request and empty them. A derived
 * page joins in through PreparePage, AcceptAccount, RunQuery and OnRequestDone.
 */
#include "qo/report/AccountPageDlg.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CAccountPageDlg, CDialog)

namespace {

// The places of the shared controls before the layout spreads them.
constexpr RECT kComboRect{2, 2, 122, 202};
constexpr RECT kQueryRect{126, 2, 186, 24};
// The page's kind of account request block.
constexpr int kRequestKind = '5';
// The smallest width a combo gives up to a narrow page.
constexpr int kComboMinWidth = 10;

// strnlen stops at the field's size, so an id that fills szAccount without a terminator is still
// read within the field.
std::string AccountIdText(const NXP_ACCOUNT_RECORD& account) {
  return std::string(account.szAccount, strnlen(account.szAccount, sizeof account.szAccount));
}

// The ids BuildLayout treats as combos: the shared account combo and 671 and 672, which a page's
// own rows may name.
bool IsCombo(UINT id) { return id == IDC_PAGE_ACCOUNT_COMBO || id == 671 || id == 672; }

}  // namespace

CAccountPageDlg::CAccountPageDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 200, 120, std::string());
}

CAccountPageDlg::~CAccountPageDlg() { ReleasePendingRequest(); }

// The flag is stored first because OnInitDialog runs inside CDialog::Create, and a page's
// PreparePage may already read it.
BOOL CAccountPageDlg::Create(CWnd* pParent, int nFlag) {
  m_nFlag = nFlag;
  return CDialog::Create(m_nIDHelp, pParent);
}

BOOL CAccountPageDlg::OnInitDialog() {
  ShowWindow(SW_HIDE);
  StockMgr()->AddNotifyWnd(GetSafeHwnd(), 1);
  // The template's shared controls, bound before the dialog's own initialisation.
  m_comboAccount.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                        kComboRect, this, IDC_PAGE_ACCOUNT_COMBO);
  // Both controls must exist before CDialog::OnInitDialog, whose data exchange looks them up by id
  // in DoDataExchange.
  m_btnQuery.Create(win::LoadStringText(IDC_PAGE_QUERY).c_str(),
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kQueryRect, this,
                    IDC_PAGE_QUERY);
  CDialog::OnInitDialog();
  m_forwarder.SetTarget(GetParent());
  // The page's own controls come before FillAccounts, which calls the page's AcceptAccount and
  // OnAccountChanged, and before BuildLayout, which looks up the ids in GetLayoutRows. When
  // PreparePage fails, the page has neither accounts nor layout rows.
  if (!PreparePage()) return FALSE;
  FillAccounts();
  BuildLayout();
  return TRUE;
}

void CAccountPageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ACCOUNT_COMBO, m_comboAccount);
  DDX_Control(pDX, IDC_PAGE_QUERY, m_btnQuery);
}

std::vector<std::vector<UINT>> CAccountPageDlg::GetLayoutRows() const {
  return {{IDC_PAGE_ACCOUNT_COMBO, IDC_PAGE_QUERY}};
}

void CAccountPageDlg::BuildLayout() {
  // Emptied first, so that a second call replaces the rows instead of appending them again.
  m_layout.RemoveAll();
  for (const auto& ids : GetLayoutRows()) {
    CCtrlLayoutRow row(5, 1);
    for (UINT id : ids) {
      CCtrlLayoutItem item;
      item.Init(this, static_cast<int>(id), TRUE, TRUE, 0);
      if (IsCombo(id)) item.SetWidth(kComboMinWidth);
      row.Add(item);
    }
    m_layout.Add(row);
  }
}

// ---- Accounts ----

BOOL CAccountPageDlg::FillAccounts() {
  if (!m_comboAccount.GetSafeHwnd()) return FALSE;
  m_comboAccount.ResetContent();
  m_accounts.clear();
  // GetTSObject hands over a reference, given back by the Release at the end. Without an object
  // the list is already empty, so the selection is cleared and reported here.
  ITSObject* pObject = DealMgr()->GetTSObject(DealMgr()->GetActServiceTSID());
  if (!pObject) {
    m_pSelAccount = nullptr;
    OnAccountChanged();
    return FALSE;
  }
  const int n = pObject->GetAccCount();
  // Room for all first: the combo's item data point into the list.
  m_accounts.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  std::string preferred;
  const CTradePriceSetting* pSetting = DealMgr()->GetTradeSetting();
  // Only when the setting synchronises views is the last traded account preferred; otherwise
  // preferred stays empty and the first item is selected.
  if (pSetting && pSetting->GetViewSyncAccID()) preferred = CDealMgr::strAccLastTradeIDFutOpt;
  int nSelect = -1;
  for (int i = 0; i < n; ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    // Set before the call, so a type that GetAccount leaves untouched reads as -1 and not as type
    // 0.
    account.nAccType = -1;
    if (!pObject->GetAccount(i, &account) || !AcceptAccount(account)) {
      std::memset(&account, 0, sizeof account);
      continue;
    }
    m_accounts.push_back(account);
    std::memset(&account, 0, sizeof account);
    // The address is taken from the list and not from the loop's local record, which is wiped and
    // gone after the turn.
    const NXP_ACCOUNT_RECORD& kept = m_accounts.back();
    const int item = m_comboAccount.AddString(GetAccountDisplayText(&kept).c_str());
    m_comboAccount.SetItemData(item, reinterpret_cast<DWORD_PTR>(&kept));
    // The combo's index is kept, not i, since rejected accounts leave gaps: with accounts 0, 1, 2
    // and 1 rejected, account 2 is item 1. Of several equal ids the first wins.
    if (nSelect < 0 && !preferred.empty() && preferred == AccountIdText(kept)) nSelect = item;
  }
  const BOOL bAny = m_comboAccount.GetCount() > 0;
  if (bAny) m_comboAccount.SetCurSel(nSelect >= 0 ? nSelect : 0);
  TakeSelection();
  pObject->Release();
  return bAny;
}

// The pointer is nulled before OnAccountChanged, so the page sees no account there and not one
// from the cleared list.
void CAccountPageDlg::ClearAccounts() {
  if (m_comboAccount.GetSafeHwnd()) m_comboAccount.ResetContent();
  m_pSelAccount = nullptr;
  m_accounts.clear();
  OnAccountChanged();
}

void CAccountPageDlg::SetSingleAccount(const NXP_ACCOUNT_RECORD& account) {
  if (m_comboAccount.GetSafeHwnd()) m_comboAccount.ResetContent();
  m_accounts.clear();
  m_accounts.reserve(1);
  m_accounts.push_back(account);
  if (m_comboAccount.GetSafeHwnd()) {
    const int item = m_comboAccount.AddString(GetAccountDisplayText(&m_accounts.back()).c_str());
    m_comboAccount.SetItemData(item, reinterpret_cast<DWORD_PTR>(&m_accounts.back()));
    m_comboAccount.SetCurSel(m_comboAccount.GetCount() > 0 ? 0 : -1);
  }
  TakeSelection();
}

// Reports through OnAccountChanged even when the same account is selected again, so a page's
// override must bear repeated calls.
void CAccountPageDlg::TakeSelection() {
  const int sel = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : CB_ERR;
  if (sel == CB_ERR) {
    m_pSelAccount = nullptr;
  } else if (const DWORD_PTR data = m_comboAccount.GetItemData(sel)) {
    m_pSelAccount = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(data);
  }
  OnAccountChanged();
}

void CAccountPageDlg::OnTradeServiceChanged() {
  const int state = DealMgr()->TradeConnState(DealMgr()->GetActServiceTSID());
  // States 2 and 3 count as connected, here and in GetNotReadyTextId. In any other state running
  // requests are cancelled before the accounts go.
  if (state == 2 || state == 3) {
    FillAccounts();
    return;
  }
  DealMgr()->CancelRequest();
  CancelPendingRequest();
  ClearAccounts();
}

// ---- The pending request ----

void CAccountPageDlg::CancelPendingRequest() {
  if (!m_pRequest || !m_pRequest->IsBusy()) return;
  m_pRequest->Cancel();
  ReleasePendingRequest();
}

// Gives back the page's one reference without cancelling; the null pointer makes a second call
// harmless, as from the destructor after a cancel.
void CAccountPageDlg::ReleasePendingRequest() {
  if (!m_pRequest) return;
  m_pRequest->Release();
  m_pRequest = nullptr;
}

// Builds the account block, adds it and sends, each step only if the one before succeeded. The
// request held before is released only after the new one went out, so a failed send leaves it in
// place.
BOOL CAccountPageDlg::SendPageRequest(ITSObject* pObject, ITSRequest* pRequest,
                                      const NXP_ACCOUNT_RECORD* pAccount) {
  if (!pRequest) return FALSE;
  BOOL ok = FALSE;
  if (pObject && pAccount) {
    NXP_ACCOUNT_INFO info;
    std::memset(&info, 0, sizeof info);
    const std::string second(pAccount->szAccount2,
                             strnlen(pAccount->szAccount2, sizeof pAccount->szAccount2));
    ok = DealMgr()->BuildRequestAccInfo(pObject, &info, AccountIdText(*pAccount), second,
                                        kRequestKind, pAccount->nAccType) &&
         pRequest->AddAccInfo(&info) >= 0;
    // The block holds the trade password.
    std::memset(&info, 0, sizeof info);
    if (ok) {
      NXP_NOTIFYPARAM notify{GetSafeHwnd(), NXP_REQUEST_DONE_MESSAGE,
                             reinterpret_cast<LPARAM>(this), nullptr};
      ok = pRequest->Call(&notify) >= 0;
    }
  }
  if (!ok) {
    pRequest->Release();
    return FALSE;
  }
  ReleasePendingRequest();
  m_pRequest = pRequest;
  return TRUE;
}

ITSResult* CAccountPageDlg::GetPendingResult() const {
  ITSResult* pResult = nullptr;
  if (!m_pRequest || FAILED(m_pRequest->GetResult(&pResult))) return nullptr;
  return pResult;
}

// ---- The query button ----

UINT CAccountPageDlg::GetNotReadyTextId() const {
  const int state = DealMgr()->TradeConnState(DealMgr()->GetActServiceTSID());
  if (state != 2 && state != 3) return IDS_PAGE_NOT_CONNECTED;
  if (m_comboAccount.GetSafeHwnd() && m_comboAccount.GetCount() == 0) return IDS_PAGE_NO_ACCOUNTS;
  return IDS_PAGE_NO_ACCOUNT;
}

void CAccountPageDlg::ShowNotReadyMessage() {
  ShowMessageBox(this, win::LoadStringText(GetNotReadyTextId()).c_str(), 0);
}

void CAccountPageDlg::OnQueryButton() {
  if (!GetSafeHwnd() || !IsWindowVisible() || !m_btnQuery.GetSafeHwnd()) return;
  if (!m_pSelAccount) {
    ShowNotReadyMessage();
    return;
  }
  RunQuery();
}

// ---- Messages ----

BOOL CAccountPageDlg::PreTranslateMessage(MSG* pMsg) {
  // An answer of -1 means the forwarder left the message alone; any other value is the result,
  // where 0 lets the normal dispatch go on.
  const int answer = m_forwarder.Forward(pMsg);
  if (answer == -1) return CDialog::PreTranslateMessage(pMsg);
  return answer;
}

BOOL CAccountPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_PAGE_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    // Windows sends CBN_SELCHANGE for the user's choice only, not for SetCurSel, which is why the
    // code that selects an item itself calls TakeSelection too.
    TakeSelection();
    return TRUE;
  }
  if (id == IDC_PAGE_QUERY && code == BN_CLICKED) {
    OnQueryButton();
    return TRUE;
  }
  // Enter and Esc leave the page open.
  if (id == IDOK || id == IDCANCEL) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CAccountPageDlg::OnAppNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam == PAGE_NOTICE_COMMAND && lParam) {
    const auto* pRecord = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
    if (pRecord->nCommand != PAGE_NOTICE_TRADE_STATE) return 0;
    const std::string text(pRecord->szText, strnlen(pRecord->szText, sizeof pRecord->szText));
    if (text.empty()) return 0;
    int state = 0;
    char rest[sizeof pRecord->szText] = {};
    // One converted field is enough, so "2" and "2 name" both give state 2; text without a leading
    // number is ignored.
    if (std::sscanf(text.c_str(), "%d %435s", &state, rest) < 1) return 0;
    if (state == 0) {
      // Cancelled here as well, because OnTradeServiceChanged only refills the accounts while
      // TradeConnState still reports 2 or 3.
      CancelPendingRequest();
      OnTradeServiceChanged();
    } else if (state == 2) {
      OnTradeServiceChanged();
    } else {
      return 0;
    }
    return 1;
  }
  if (wParam == PAGE_NOTICE_CONNECTION && lParam) {
    const auto* pRecord = reinterpret_cast<const PAGE_CONNECTION_NOTICE*>(lParam);
    if (strnlen(pRecord->szName, sizeof pRecord->szName) == 0) return 0;
    if (pRecord->nConnected == 0) CancelPendingRequest();
    OnTradeServiceChanged();
    return 1;
  }
  return 0;
}

// Returns 0 when the notice does not apply (other wParam, synchronisation off, no account or empty
// id) and 1 once it was looked at, even if no item matched.
LRESULT CAccountPageDlg::OnAccountSync(WPARAM wParam, LPARAM lParam) {
  if (wParam != static_cast<WPARAM>(-16) || !lParam) return 0;
  const CTradePriceSetting* pSetting = DealMgr()->GetTradeSetting();
  if (!pSetting || !pSetting->GetViewSyncAccID()) return 0;
  const auto* pSync = reinterpret_cast<const PAGE_ACCOUNT_SYNC*>(lParam);
  if (!pSync->pAccount) return 0;
  const std::string id = AccountIdText(*pSync->pAccount);
  if (id.empty()) return 0;
  const int sel = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : CB_ERR;
  if (sel != CB_ERR) {
    const auto* pCurrent =
        reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(sel));
    // An account already selected ends it here, without a new OnAccountChanged or a reload.
    if (pCurrent && AccountIdText(*pCurrent) == id) return 1;
  }
  int found = -1;
  for (int i = 0; i < m_comboAccount.GetCount() && found < 0; ++i) {
    const auto* p = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(i));
    // The id matches without regard to case, but the type must agree too, so equal ids of
    // different types stay apart.
    if (p && strcasecmp(AccountIdText(*p).c_str(), id.c_str()) == 0 &&
        p->nAccType == pSync->pAccount->nAccType)
      found = i;
  }
  if (found < 0) return 1;
  m_comboAccount.SetCurSel(found);
  TakeSelection();
  // Posted and not sent, so the refresh runs after this handler has returned, with the new account
  // already taken.
  if (pSync->nPost) PostMessage(QOM_RELOAD_DATA, 0, 0);
  return 1;
}

BOOL CAccountPageDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOV_NOTIFY_MESSAGE:
      *pResult = OnAppNotice(wParam, lParam);
      return TRUE;
    case 1335:
      // A page that does not follow synchronisation leaves the message to CDialog.
      if (!HandlesAccountSync()) break;
      *pResult = OnAccountSync(wParam, lParam);
      return TRUE;
    case NXP_REQUEST_DONE_MESSAGE:
      // The completion of a request replaced since names another request: the held one's
      // completion is still to come.
      if (wParam && m_pRequest && reinterpret_cast<ITSRequest*>(wParam) != m_pRequest) {
        *pResult = 0;
        return TRUE;
      }
      OnRequestDone();
      // Enabled only after OnRequestDone; a completion of a replaced request returns above and
      // leaves the button as it is.
      if (m_btnQuery.GetSafeHwnd()) m_btnQuery.EnableWindow(TRUE);
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
      *pResult = OnRefreshPage(wParam, lParam);
      return TRUE;
    default:
      break;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CAccountPageDlg::LayoutPage(int cx, int cy) {
  int top = 0;
  if (CCtrlLayoutRow* pRow = m_layout.GetRow(0)) top = pRow->SpreadWidth(CRect(0, 0, cx, 0), this);
  CWnd* pResult = GetResultWnd();
  if (pResult && pResult->GetSafeHwnd()) {
    // The result area takes what the row leaves: with a row of 30, a height of 200 gives 170, and
    // a height of 20 gives 0, never a negative one.
    pResult->MoveWindow(0, top, cx, cy > top ? cy - top : 0, TRUE);
    pResult->Invalidate();
  }
}

void CAccountPageDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A minimised or empty page keeps its last layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutPage(cx, cy);
}

void CAccountPageDlg::OnDestroy() {
  // Unregistered before the base call, while the handle given to AddNotifyWnd is still the page's.
  StockMgr()->RemoveNotifyWnd(GetSafeHwnd());
  CDialog::OnDestroy();
}

// The title view: its controls, the account combo and the account choice.

#include "qo/report/ViewTitleBase.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/ShellUtil.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewTitleBase, CViewBase)

namespace {

// Colours of the labels: the title, the account, the answer time.
constexpr int kTitleColor = 7;
constexpr int kAccountColor = 17;
constexpr int kTimeColor = 41;

// The account kinds: 2 futures and options, 3 Hong Kong, others stock; the families of the
// stored accounts follow them.
constexpr int kAccKindFutOpt = 2;
constexpr int kAccKindHK = 3;

// The places of the title controls, in pixels.
constexpr int kMargin = 6;
constexpr int kRow1Top = 4;
constexpr int kTitleHeight = 26;
constexpr int kRow2Top = 32;
constexpr int kControlHeight = 22;
constexpr int kTitleComboWidth = 180;
constexpr int kComboDropHeight = 220;
constexpr int kPickerWidth = 110;
constexpr int kTitleButtonWidth = 64;
constexpr int kGap = 6;

std::string RecordText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

std::string AccountIdOf(const NXP_ACCOUNT_RECORD* a) {
  return a ? RecordText(a->szAccount, sizeof a->szAccount) : std::string();
}

std::string BranchOf(const NXP_ACCOUNT_RECORD* a) {
  return a ? RecordText(a->szAccount2, sizeof a->szAccount2) : std::string();
}

}  // namespace

bool FillServiceTSID(COrder* pOrder) {
  if (!pOrder || !pOrder->m_strServiceID.empty()) return false;
  pOrder->m_strServiceID = DealMgr()->GetActServiceTSID();
  return true;
}

bool FillOrderMarketInfo(COrder* pOrder) {
  if (!pOrder) return false;
  const int kind = pOrder->m_nDealType;
  const int decimals = kind == 0 || kind == 5 ? 2 : (kind >= 1 && kind <= 3) || kind == 6 ? 4 : 3;
  if (pOrder->m_nPriceDecimals == -1) pOrder->m_nPriceDecimals = decimals;
  if (pOrder->m_nAvgPriceDecimals == -1) pOrder->m_nAvgPriceDecimals = decimals;
  return true;
}

CViewTitleBase::CViewTitleBase() : CViewTitleBase(kDefaultTemplate) {}

CViewTitleBase::CViewTitleBase(UINT nIDTemplate) : CViewBase(nIDTemplate) {
  m_label1.m_clrText = GetColor(kTitleColor);
  m_label1.m_clrBack = 0;
  m_label2.m_clrText = GetColor(kAccountColor);
  m_label2.m_clrBack = 0;
  m_label3.m_clrText = GetColor(kTimeColor);
  m_label3.m_clrBack = 0;
}

CViewTitleBase::~CViewTitleBase() { ClearPendingRequests(); }

int CViewTitleBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  m_strAnswerPrefix = win::LoadStringText(IDS_VIEW_ANSWER_TIME);
  DealMgr()->AddNotifyWnd(this);
  return 0;
}

void CViewTitleBase::OnDestroy() {
  StopQuery();
  DealMgr()->RemoveNotifyWnd(this);
  CViewBase::OnDestroy();
}

BOOL CViewTitleBase::CreateTitleControls(DWORD dwParts, UINT nQueryButtonId) {
  if (!m_hWnd) return FALSE;
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  m_nTitleBottom = 0;
  if (dwParts & VIEW_TITLE_LABELS) {
    struct Place {
      CTitleLabelKind* label;
      UINT id;
      CRect rc;
    };
    const Place places[] = {
        {&m_label1, IDC_VIEW_TITLE1,
         CRect(kMargin, kRow1Top, kMargin + 220, kRow1Top + kTitleHeight)},
        {&m_label2, IDC_VIEW_TITLE2, CRect(232, kRow1Top + 2, 492, kRow1Top + kTitleHeight)},
        {&m_label3, IDC_VIEW_TITLE3, CRect(496, kRow1Top + 8, 700, kRow1Top + kTitleHeight)},
    };
    for (const Place& p : places) {
      if (!p.label->Create("", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, p.rc, this,
                           p.id))
        return FALSE;
      // As a label of a form gets the form's font before it is bound.
      p.label->SetFont(font, FALSE);
      p.label->PreSubclassWindow();
    }
    m_nTitleBottom = kRow1Top + kTitleHeight;
  }
  int x = kMargin;
  const bool row2 = (dwParts & (VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY)) != 0;
  if (dwParts & VIEW_TITLE_ACCOUNT) {
    if (!m_comboAccount.Create(
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
            CRect(x, kRow2Top, x + kTitleComboWidth, kRow2Top + kComboDropHeight), this,
            IDC_VIEW_ACCOUNT_COMBO))
      return FALSE;
    m_comboAccount.SetFont(font, FALSE);
    x += kTitleComboWidth + kGap;
  }
  if (dwParts & VIEW_TITLE_DATES) {
    for (CDateTimeCtrl* picker : {&m_pickerFrom, &m_pickerTo}) {
      const UINT id = picker == &m_pickerFrom ? IDC_VIEW_FROM_DATE : IDC_VIEW_TO_DATE;
      if (!picker->Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT,
                          CRect(x, kRow2Top, x + kPickerWidth, kRow2Top + kControlHeight), this,
                          id))
        return FALSE;
      picker->SetFont(font, FALSE);
      x += kPickerWidth + kGap;
    }
  }
  if (dwParts & VIEW_TITLE_QUERY) {
    const std::string caption = win::LoadStringText(nQueryButtonId);
    if (!m_btnQuery.Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                           CRect(x, kRow2Top, x + kTitleButtonWidth, kRow2Top + kControlHeight),
                           this, nQueryButtonId))
      return FALSE;
    m_btnQuery.SetFont(font, FALSE);
    m_btnQuery.SetXButtonStyle(kQueryButtonStyle);
    x += kTitleButtonWidth + kGap;
  }
  if (row2) {
    if (!m_label4.Create("", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                         CRect(x, kRow2Top + 3, x + 260, kRow2Top + kControlHeight), this,
                         IDC_VIEW_TITLE4))
      return FALSE;
    m_label4.SetFont(font, FALSE);
    m_label4.PreSubclassWindow();
    m_nTitleBottom = kRow2Top + kControlHeight;
  }
  m_nTitleBottom += kGap;
  return TRUE;
}

void CViewTitleBase::SetTitleText(UINT nTitleId) {
  m_strTitle = win::LoadStringText(nTitleId);
  CTitleLabelKind* label = GetTitleLabel(1);
  if (label && label->m_hWnd) label->SetLabelText(m_strTitle);
}

CTitleLabelKind* CViewTitleBase::GetTitleLabel(int n) {
  switch (n) {
    case 1:
      return &m_label1;
    case 2:
      return &m_label2;
    case 3:
      return &m_label3;
    case 4:
      return &m_label4;
    default:
      return nullptr;
  }
}

void CViewTitleBase::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  m_label1.SetLabelText(m_strTitle);
  ShowTitleLabels(m_nShowTitle);
  SetDateRange();
}

void CViewTitleBase::ShowTitleLabels(BOOL bShow) {
  if (!m_label1.m_hWnd) return;
  const BOOL show = bShow ? TRUE : FALSE;
  if ((m_label1.IsWindowEnabled() ? TRUE : FALSE) == show) return;
  for (CTitleLabelKind* label :
       {static_cast<CTitleLabelKind*>(&m_label1), static_cast<CTitleLabelKind*>(&m_label2)}) {
    if (!label->m_hWnd) continue;
    label->EnableWindow(show);
    label->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
  CRect rc;
  m_label1.GetWindowRect(&rc);
  m_nTitleShift = show ? rc.Height() : -rc.Height();
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect place;
    child->GetWindowRect(&place);
    ScreenToClient(&place);
    place.OffsetRect(0, m_nTitleShift);
    child->MoveWindow(&place, TRUE);
  }
  m_nTitleBottom += m_nTitleShift;
}

// ---- Trade service and accounts ----

void CViewTitleBase::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CDealMgr* model = DealMgr();
  if (!bConnected) {
    model->CancelRequest();
    StopQuery();
    m_bInitialized = false;
  }
  const int before = m_comboAccount.m_hWnd ? m_comboAccount.GetCurSel() : -1;
  const bool allWasSelected =
      before >= 0 && m_comboAccount.GetItemData(before) == 0 && AllowNoAccount();
  if (m_comboAccount.m_hWnd) m_comboAccount.ResetContent();
  if (!bConnected) {
    m_label2.SetLabelText("");
    m_label3.SetLabelText("");
    ClearView();
    return;
  }
  if (!m_comboAccount.m_hWnd) return;
  const CTradeService* service = model->GetTradeService(strServiceId);
  int lastKind = -1;
  if (service) {
    for (const NXP_ACCOUNT_RECORD& account : service->GetAccounts()) {
      if (!IsAccountAccepted(&account)) continue;
      const int i = m_comboAccount.AddString(GetAccountDisplayText(&account).c_str());
      m_comboAccount.SetItemData(i, reinterpret_cast<DWORD_PTR>(&account));
      lastKind = account.nAccType;
    }
  }
  if (m_comboAccount.GetCount() == 0) return;
  if (AllowNoAccount() && m_comboAccount.GetCount() > 1) {
    m_comboAccount.InsertString(0, win::LoadStringText(IDS_VIEW_ALL_ACCOUNTS).c_str());
    m_comboAccount.SetItemData(0, 0);
  }
  if (m_comboAccount.GetCurSel() < 0) {
    m_comboAccount.SetCurSel(0);
    OnAccountSelected(0, FALSE);
  }
  AdjustComboDropWidth(&m_comboAccount);
  std::string restore;
  const std::string lastOrder = GetLastOrderAccount(lastKind);
  const std::string lastView = GetLastViewAccount(lastKind);
  if (!lastOrder.empty() && IsAccountSyncView() && IsViewSyncOn())
    restore = lastOrder;
  else if (!lastView.empty() && !allWasSelected && CanRestoreViewAccount())
    restore = lastView;
  if (!restore.empty()) SelectAccountInCombo(restore, FALSE);
  if (m_bAutoQuery && m_btnQuery.m_hWnd) {
    auto* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
    if (host && host->IsOpenedByCommand()) return;
    if (lastKind >= 1 && lastKind <= 4)
      PostMessage(QOT_REQUERY, 0, 0);
    else
      PostQueryCommand();
  }
}

void CViewTitleBase::PostQueryCommand() {
  if (!m_btnQuery.m_hWnd) return;
  PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_btnQuery.GetDlgCtrlID()), BN_CLICKED),
              reinterpret_cast<LPARAM>(m_btnQuery.m_hWnd));
}

int CViewTitleBase::SelectAccountByText(const std::string& strAccount, BOOL bRunQuery) {
  SelectAccountInCombo(strAccount, FALSE);
  if (bRunQuery && m_btnQuery.m_hWnd) PostQueryCommand();
  return 1;
}

void CViewTitleBase::SelectAccountFromRecord(const COrder* pOrder) {
  if (pOrder) SelectAccountByText(pOrder->m_strAccountID, TRUE);
}

BOOL CViewTitleBase::SelectAccountInCombo(const std::string& strAccount, BOOL bUpdateLabels) {
  if (!m_comboAccount.m_hWnd || strAccount.empty() || m_comboAccount.GetCount() == 0) return 0;
  for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
    const auto* a = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(i));
    if (!a || strcasecmp(AccountIdOf(a).c_str(), strAccount.c_str()) != 0) continue;
    m_comboAccount.SetCurSel(i);
    return OnAccountSelected(i, bUpdateLabels);
  }
  return 0;
}

BOOL CViewTitleBase::OnAccountSelected(int nIndex, BOOL bUpdateLabels) {
  const auto* a =
      m_comboAccount.m_hWnd && nIndex >= 0 && nIndex < m_comboAccount.GetCount()
          ? reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(nIndex))
          : nullptr;
  const bool valid = a || (nIndex == 0 && AllowNoAccount() && m_comboAccount.m_hWnd &&
                           m_comboAccount.GetCount() > 0);
  if (!valid) {
    if (m_nUserQuery) ShowNoAccountMessage();
    return 0;
  }
  if (bUpdateLabels) {
    if (a) m_label2.SetLabelText(GetAccountDisplayText(a));
    m_label3.SetLabelText("");
  }
  return 1;
}

void CViewTitleBase::OnAccountComboChange() {
  OnAccountSelected(m_comboAccount.GetCurSel(), FALSE);
  CDealMgr::strAccLastTradeID = AccountIdOf(GetSelectedAccount());
}

const NXP_ACCOUNT_RECORD* CViewTitleBase::GetSelectedAccount() const {
  if (!m_comboAccount.m_hWnd) return nullptr;
  const int sel = m_comboAccount.GetCurSel();
  if (sel < 0) return nullptr;
  return reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(sel));
}

const NXP_ACCOUNT_RECORD* CViewTitleBase::FindAccountById(const std::string& strAccount) const {
  if (!m_comboAccount.m_hWnd) return nullptr;
  for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
    const auto* a = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(i));
    if (a && AccountIdOf(a) == strAccount) return a;
  }
  return nullptr;
}

BOOL CViewTitleBase::IsAccountShown(const std::string& strAccount, int nAccKind) const {
  if (!m_comboAccount.m_hWnd) return TRUE;
  const int sel = m_comboAccount.GetCurSel();
  if (sel < 0) return FALSE;
  if (const NXP_ACCOUNT_RECORD* a = GetSelectedAccount())
    return AccountIdOf(a) == strAccount && a->nAccType == nAccKind;
  // The all-accounts entry: the accounts of the same kind that follow it.
  for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
    const auto* a = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(i));
    if (!a) continue;
    if (a->nAccType != nAccKind) return FALSE;
    if (AccountIdOf(a) == strAccount) return TRUE;
  }
  return FALSE;
}

std::string CViewTitleBase::GetAccountTextById(const CComboBox* pCombo,
                                               const std::string& strAccount) {
  if (!pCombo || !pCombo->m_hWnd) return std::string();
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    const auto* a = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(pCombo->GetItemData(i));
    if (a && AccountIdOf(a) == strAccount) return GetAccountDisplayText(a);
  }
  return std::string();
}

BOOL CViewTitleBase::IsViewSyncOn() {
  const CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  return setting ? setting->GetViewSyncAccID() : FALSE;
}

void CViewTitleBase::SaveViewAccount() {
  ClearPendingRequests();
  CDealMgr::strViewAccLastTradeID = AccountIdOf(GetSelectedAccount());
}

void CViewTitleBase::SaveViewAccountFutOpt() {
  ClearPendingRequests();
  CDealMgr::strViewAccLastTradeIDFutOpt = AccountIdOf(GetSelectedAccount());
}

void CViewTitleBase::SaveViewAccountHK() {
  ClearPendingRequests();
  CDealMgr::strViewAccLastTradeIDHK = AccountIdOf(GetSelectedAccount());
}

std::string CViewTitleBase::GetLastViewAccount(int nAccKind) {
  if (nAccKind == kAccKindFutOpt) return CDealMgr::strViewAccLastTradeIDFutOpt;
  if (nAccKind == kAccKindHK) return CDealMgr::strViewAccLastTradeIDHK;
  return CDealMgr::strViewAccLastTradeID;
}

std::string CViewTitleBase::GetLastOrderAccount(int nAccKind) {
  if (nAccKind == kAccKindFutOpt) return CDealMgr::strAccLastTradeIDFutOpt;
  if (nAccKind == kAccKindHK) return CDealMgr::strAccLastTradeIDHK;
  return CDealMgr::strAccLastTradeID;
}

namespace {

BOOL BuildInfoOf(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo, const NXP_ACCOUNT_RECORD* a) {
  if (!a || !pObject || !pInfo) return FALSE;
  if (!DealMgr()->BuildRequestAccInfo(pObject, pInfo, AccountIdOf(a), BranchOf(a), 0, a->nAccType))
    return FALSE;
  std::strncpy(pInfo->szU6, "5", sizeof pInfo->szU6 - 1);
  return TRUE;
}

}  // namespace

BOOL CViewTitleBase::SendSelectedAccountRequest(ITSObject* pObject, ITSRequest* pRequest,
                                                std::string* pAccount) {
  NXP_ACCOUNT_INFO account{};
  BOOL sent = FALSE;
  if (pObject && pRequest && BuildSelectedAccountInfo(pObject, &account) &&
      pRequest->AddAccInfo(&account) >= 0) {
    if (pAccount)
      pAccount->assign(account.szAccount, strnlen(account.szAccount, sizeof account.szAccount));
    if (SendRequestAsync(this, pRequest)) {
      AddPendingRequest(pRequest);
      sent = TRUE;
    }
  }
  std::memset(&account, 0, sizeof account);
  return sent;
}

BOOL CViewTitleBase::SendAccountQuery(ITSObject* pObject,
                                      const std::function<int(ITSObject*, ITSRequest**)>& make,
                                      std::string* pAccount) {
  if (!pObject) return FALSE;
  ITSRequest* request = nullptr;
  std::string account;
  const BOOL sent =
      make(pObject, &request) && request && SendSelectedAccountRequest(pObject, request, &account);
  if (sent && pAccount) *pAccount = account;
  if (request) request->Release();
  pObject->Release();
  return sent;
}

BOOL CViewTitleBase::StartUserQuery() {
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return FALSE;
  return StartQuery();
}

CRect CViewTitleBase::ShiftQueryButtonRight(int dx) {
  CRect button;
  if (!m_btnQuery.m_hWnd) return button;
  m_btnQuery.GetWindowRect(&button);
  ScreenToClient(&button);
  CRect moved = button;
  moved.OffsetRect(dx, 0);
  m_btnQuery.MoveWindow(&moved, FALSE);
  if (m_label4.m_hWnd) {
    CRect rc;
    m_label4.GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.OffsetRect(dx, 0);
    m_label4.MoveWindow(&rc, FALSE);
  }
  return button;
}

BOOL CViewTitleBase::BuildSelectedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) const {
  return BuildInfoOf(pObject, pInfo, GetSelectedAccount());
}

BOOL CViewTitleBase::BuildAccountInfoById(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                                          const std::string& strAccount) const {
  return BuildInfoOf(pObject, pInfo, FindAccountById(strAccount));
}

BOOL CViewTitleBase::BuildAccountInfos(ITSObject* pObject,
                                       std::vector<NXP_ACCOUNT_INFO>& infos) const {
  if (!m_comboAccount.m_hWnd) return 0;
  const int sel = m_comboAccount.GetCurSel();
  if (sel < 0) return 0;
  NXP_ACCOUNT_INFO info{};
  if (const NXP_ACCOUNT_RECORD* a = GetSelectedAccount()) {
    if (!BuildInfoOf(pObject, &info, a)) return 0;
    infos.push_back(info);
    std::memset(&info, 0, sizeof info);
    return 1;
  }
  for (int i = sel + 1; i < m_comboAccount.GetCount(); ++i) {
    const auto* a = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(m_comboAccount.GetItemData(i));
    if (!a || !BuildInfoOf(pObject, &info, a)) return 0;
    infos.push_back(info);
  }
  std::memset(&info, 0, sizeof info);
  return 1;
}

void CViewTitleBase::ShowNoAccountMessage() {
  const int state = DealMgr()->TradeConnState();
  UINT id = IDS_VIEW_NO_ACCOUNT;
  if (state != 2 && state != 3)
    id = IDS_VIEW_NOT_CONNECTED;
  else if (!m_comboAccount.m_hWnd || m_comboAccount.GetCount() == 0)
    id = IDS_VIEW_NO_ACCOUNTS;
  ShowMessageBoxId(this, id, MB_ICONEXCLAMATION);
  if (m_comboAccount.m_hWnd) m_comboAccount.SetFocus();
}

bool CViewTitleBase::FillOrderAccount(COrder* pOrder) {
  const NXP_ACCOUNT_RECORD* a = GetSelectedAccount();
  if (!pOrder || !a) return false;
  pOrder->m_strAccountID = AccountIdOf(a);
  pOrder->m_strAccountText = GetAccountDisplayText(a);
  pOrder->m_strAccountID2 = BranchOf(a);
  return true;
}

int CViewTitleBase::GetRowTextFormat(int) { return DT_CENTER; }

void CViewTitleBase::ShowAnswerTime(const std::string& strTime) {
  std::string shown = strTime;
  if (shown.empty()) {
    shown = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
  } else if (shown.size() >= 15) {
    shown.insert(4, "/");
    shown.insert(7, "/");
    shown.insert(13, ":");
    shown.insert(16, ":");
  }
  const std::string text = m_strAnswerPrefix + " [" + shown + "]";
  m_label3.SetLabelText(text);
  if (m_label3.m_hWnd) {
    CClientDC dc(this);
    CFont* old = m_label3.GetFont() ? dc.SelectObject(m_label3.GetFont()) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (old) dc.SelectObject(old);
    CRect rc;
    m_label3.GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_label3.MoveWindow(rc.left, rc.top, width, rc.Height(), TRUE);
  }
  LayoutTitleArea(0);
}

// ---- Messages ----

BOOL CViewTitleBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_VIEW_ACCOUNT_COMBO && HIWORD(wParam) == CBN_SELCHANGE &&
      m_comboAccount.m_hWnd && reinterpret_cast<HWND>(lParam) == m_comboAccount.m_hWnd) {
    OnAccountComboChange();
    return TRUE;
  }
  return CViewBase::OnCommand(wParam, lParam);
}

BOOL CViewTitleBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->code == DTN_DROPDOWN &&
      (hdr->idFrom == IDC_VIEW_FROM_DATE || hdr->idFrom == IDC_VIEW_TO_DATE)) {
    SetDateRange();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CViewBase::OnNotify(wParam, lParam, pResult);
}

BOOL CViewTitleBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_ACCOUNT_SYNC:
      *pResult = OnAccountSync(wParam, lParam);
      return TRUE;
    case NXP_REQUEST_DONE_MESSAGE:
      *pResult = OnRequestDone(wParam, lParam);
      return TRUE;
    case QOM_QUERY_RESULT:
      *pResult = OnQueryResult(wParam, lParam);
      return TRUE;
    default:
      return CViewBase::OnMessage(message, wParam, lParam, pResult);
  }
}

BOOL CViewTitleBase::IsVisibleViewOfPage() { return FindOwnerQotViewHwnd(this) == m_hWnd; }

LRESULT CViewTitleBase::OnAccountSync(WPARAM wParam, LPARAM lParam) {
  if (wParam != QOM_ACCOUNT_SYNC_KIND) return 1;
  const auto* sync = reinterpret_cast<const VIEW_ACCOUNT_SYNC*>(lParam);
  if (!sync || !IsVisibleViewOfPage() || !IsViewSyncOn() || !IsAccountSyncView() ||
      !m_comboAccount.m_hWnd || m_comboAccount.GetCount() == 0)
    return 0;
  const std::string account = RecordText(sync->szAccount, sizeof sync->szAccount);
  if (account.empty()) return 0;
  if (const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount()) {
    if (AccountIdOf(selected) == account || selected->nAccType != sync->nAccKind) return 1;
  }
  if (!SelectAccountInCombo(account, FALSE)) return 0;
  DealMgr()->CancelRequest();
  StopQuery();
  if (m_bAutoQuery && m_btnQuery.m_hWnd)
    PostMessage(QOT_REQUERY, 0, 0);
  else
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDC_VIEW_ACCOUNT_COMBO), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(m_comboAccount.m_hWnd));
  return 1;
}

BOOL CViewTitleBase::CreateHtmlBelowTitle(CHtmlMessageWnd& html, UINT nId) {
  CRect rc;
  GetClientRect(&rc);
  const int top = GetTitleBottom();
  return html.CreateView(
      this, CRect(0, top, std::max<int>(1, rc.Width()), std::max<int>(top + 1, rc.bottom)), nId);
}

void CViewTitleBase::PlaceBelowTitle(CWnd& wnd) {
  if (!wnd.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  rc.top = GetTitleBottom();
  wnd.MoveWindow(rc.left, rc.top, rc.Width(), std::max<int>(0, rc.Height()), TRUE);
}

BOOL CViewTitleBase::CreateComboAtQueryButton(CComboBox& combo, UINT nComboId, int nWidth,
                                              int nGap, CRect* pButton) {
  const CRect button = ShiftQueryButtonRight(nWidth + nGap);
  if (pButton) *pButton = button;
  return combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                      CRect(button.left, button.top, button.left + nWidth, button.top + 200), this,
                      nComboId);
}

void CViewTitleBase::LayoutGridsByThirds(CWnd& upper, CWnd& lower, int nTop) {
  if (!upper.m_hWnd || !lower.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CRect rest;
  DockBottomBar(rest, client, GetFooterBarHeight() > 0 ? GetFooterBar() : nullptr);
  const int top = std::min<int>(nTop >= 0 ? nTop : GetTitleBottom(), rest.bottom);
  const int third = std::max<int>(0, rest.bottom - top) / 3;
  upper.MoveWindow(rest.left, top, rest.Width(), third, TRUE);
  lower.MoveWindow(rest.left, top + third, rest.Width(), std::max<int>(0, rest.bottom - top - third),
                   TRUE);
}

BOOL CViewTitleBase::ReplayOnlyCachedResult(
    const std::function<void(const CResultCache&)>& prepare) {
  const std::vector<CResultCache*> kept = FindCachedResults(GetRuntimeClass()->m_lpszClassName);
  if (kept.size() != 1) return FALSE;
  const CResultCache& entry = *kept[0];
  ITSResult* result = RemakeAnswer(entry);
  if (!result) return FALSE;
  BOOL shown = FALSE;
  if (SelectAccountInCombo(entry.strAccount, TRUE)) {
    if (prepare) prepare(entry);
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

#include "qo/report/QuickFutOptPrivilegeDlg.h"

#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/DealMgr.h"
#include "qoUtil/StrUtil.h"

IMPLEMENT_DYNAMIC(CQuickFutOptPrivilegeDlg, CAccountPageDlg)

namespace {
constexpr RECT kItemComboRect{190, 2, 310, 202};
}  // namespace

// ---- The query ----

CFutOptPrivilegeQuery::~CFutOptPrivilegeQuery() {
  if (m_pAnswer) m_pAnswer->Release();
}

bool CFutOptPrivilegeQuery::MakeRequestInfo(const std::string& code,
                                            NXP_TFX_QUERYPrivilege_INFO& info) {
  std::memset(&info, 0, sizeof info);
  if (code.empty() || code.size() > PRIVILEGE_CODE_MAX) return false;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  info.nDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  std::memcpy(info.szItem, code.data(), code.size());
  return true;
}

BOOL CFutOptPrivilegeQuery::Query() {
  if (!m_pOwner) return FALSE;
  ITSObject* pObject = DealMgr()->GetTSObject();
  if (!pObject) return FALSE;
  NXP_TFX_QUERYPrivilege_INFO info;
  BOOL ok = FALSE;
  if (MakeRequestInfo(m_strItem, info)) {
    m_pOwner->ReleasePendingRequest();
    ITSRequest* pRequest = nullptr;
    if (NXPRequest_TFXQueryPrivilege(pObject, &pRequest, &info) && pRequest)
      ok = m_pOwner->SendPageRequest(pObject, pRequest, m_pAccount);
    else if (pRequest)
      pRequest->Release();
  }
  pObject->Release();
  return ok;
}

void CFutOptPrivilegeQuery::HandleResult() {
  if (!m_pOwner || !m_pOwner->GetPendingRequest()) return;
  ITSResult* pResult = m_pOwner->GetPendingResult();
  if (!pResult) return;
  if (m_pAnswer) m_pAnswer->Release();
  m_pAnswer = nullptr;
  if (NXPResult_TFXQueryPrivilege(pResult, &m_pAnswer) && m_pAnswer) {
    const char* text = m_pAnswer->GetText();
    CHtmlMessageWnd& html = m_pOwner->GetHtmlWnd();
    if (html.GetSafeHwnd()) {
      html.ShowWindow(SW_SHOW);
      html.SetHTML(text ? text : "");
    }
  }
  pResult->Release();
}

// ---- The page ----

CQuickFutOptPrivilegeDlg::CQuickFutOptPrivilegeDlg(CWnd* pParent)
    : CAccountPageDlg(IDD_QUICK_FUTOPT_PRIVILEGE, pParent),
      m_spQuery(std::make_shared<CFutOptPrivilegeQuery>(this)),
      m_pQuery(m_spQuery.get()) {}

CQuickFutOptPrivilegeDlg::~CQuickFutOptPrivilegeDlg() {
  m_spQuery.reset();
  ReleasePendingRequest();
}

BOOL CQuickFutOptPrivilegeDlg::Create(CWnd* pParent, int nFlag) {
  const BOOL created = CAccountPageDlg::Create(pParent, nFlag);
  if (!m_wndHtml.Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                        IDC_PRIVILEGE_HTML))
    return -1;
  // Hidden until the first answer.
  m_wndHtml.ShowWindow(SW_HIDE);
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0) LayoutPage(rc.Width(), rc.Height());
  return created;
}

bool CQuickFutOptPrivilegeDlg::AcceptAccount(const NXP_ACCOUNT_RECORD& account) const {
  return account.nAccType == 0 || account.nAccType == 2;
}

std::vector<std::vector<UINT>> CQuickFutOptPrivilegeDlg::GetLayoutRows() const {
  return {{IDC_PAGE_ACCOUNT_COMBO, IDC_PRIVILEGE_ITEM_COMBO, IDC_PAGE_QUERY}, {IDC_PRIVILEGE_HTML}};
}

BOOL CQuickFutOptPrivilegeDlg::PreparePage() {
  m_comboItem.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                     kItemComboRect, this, IDC_PRIVILEGE_ITEM_COMBO);
  FillItems();
  m_pQuery->SetNotifyWnd(this);
  return TRUE;
}

std::vector<std::pair<std::string, std::string>> CQuickFutOptPrivilegeDlg::ParseItems(
    const std::string& text, const std::function<std::string(const std::string&)>& mapName) {
  std::vector<std::pair<std::string, std::string>> items;
  size_t pos = 0;
  std::string part;
  while (CStrUtil::GetNextField(text, pos, ',', part)) {
    const size_t eq = part.find('=');
    const std::string code = eq == std::string::npos ? part : part.substr(0, eq);
    std::string name = eq == std::string::npos ? std::string() : part.substr(eq + 1);
    if (name.empty() && mapName) name = mapName(code);
    if (!name.empty()) items.emplace_back(code, name);
  }
  return items;
}

void CQuickFutOptPrivilegeDlg::FillItems() {
  const std::string tsid = DealMgr()->GetActServiceTSID();
  if (!m_comboItem.GetSafeHwnd() || tsid.empty()) return;
  m_comboItem.ResetContent();
  const CTradeSvcSetting* pSetting = GetTradeSvcSetting(tsid);
  if (!pSetting) return;
  std::string text;
  pSetting->FormatInfo(text, PRIVILEGE_ITEMS_INFO, PRIVILEGE_ITEMS_FIELD);
  // A code without a text of its own takes the name the service's settings give it (the
  // settings' name table is the currencies', which holds the privilege codes too).
  m_items = ParseItems(text, [pSetting](const std::string& code) {
    std::string name;
    pSetting->MapCurrencyName(name, code);
    return name;
  });
  for (size_t i = 0; i < m_items.size(); ++i) {
    const int item = m_comboItem.AddString(m_items[i].second.c_str());
    m_comboItem.SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  if (m_comboItem.GetCount() > 0) m_comboItem.SetCurSel(0);
}

void CQuickFutOptPrivilegeDlg::OnAccountChanged() {
  m_pQuery->SetSelectedAccount(GetSelectedAccount());
}

void CQuickFutOptPrivilegeDlg::RunQuery() {
  const int sel = m_comboItem.GetSafeHwnd() ? m_comboItem.GetCurSel() : CB_ERR;
  std::string code;
  if (!m_items.empty() && sel >= 0 && static_cast<size_t>(sel) < m_items.size())
    code = m_items[static_cast<size_t>(sel)].first;
  m_pQuery->SetItemCode(code);
  CancelPendingRequest();
  CXTButton& button = GetQueryButton();
  button.EnableWindow(FALSE);
  if (!m_pQuery->Query()) button.EnableWindow(TRUE);
}

void CQuickFutOptPrivilegeDlg::OnRequestDone() { m_pQuery->HandleResult(); }

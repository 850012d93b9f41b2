// The trade report pane's side of its grid adapters' queries: the selected account, the request
// account blocks, running and checking requests, completing the orders of the rows, the requery
// broadcast and clearing a grid.

#include <cstdio>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/TradeRecord.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportRecord.h"

namespace {

// The kind of request account block the pane's queries send.
constexpr int kAccountInfoKind = 53;
constexpr UINT IDS_NO_RESULT = 37490;
constexpr UINT IDS_ERROR_CODE = 37438;
constexpr UINT IDS_ERROR_TEXT = 37439;
constexpr UINT kErrorBoxStyle = 16;

}  // namespace

BOOL CTradeReportPaneImpl::GetSelectedAccount(NXP_ACCOUNT_RECORD& account) const {
  std::memset(&account, 0, sizeof account);
  account.nAccType = -1;
  if (!m_comboAccount.GetSafeHwnd()) return FALSE;
  const int count = m_comboAccount.GetCount();
  const int sel = m_comboAccount.GetCurSel();
  if (count != static_cast<int>(m_accounts.size()) || sel < 0 || sel >= count) return FALSE;
  account = m_accounts[static_cast<size_t>(sel)];
  return TRUE;
}

BOOL CTradeReportPaneImpl::FindAccount(const std::string& strAccount, int nAccType,
                                       NXP_ACCOUNT_RECORD& account) const {
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
    if (a.nAccType != nAccType || strAccount != a.szAccount) continue;
    account = a;
    return TRUE;
  }
  return FALSE;
}

ITSObject* CTradeReportPaneImpl::GetServiceObject(const std::string& strServiceId) const {
  return DealMgr() ? DealMgr()->GetTSObject(strServiceId) : nullptr;
}

BOOL CTradeReportPaneImpl::BuildAccountRequest(ITSObject* pObject, NXP_ACCOUNT_INFO& info) const {
  NXP_ACCOUNT_RECORD account;
  if (!GetSelectedAccount(account)) return FALSE;
  return BuildAccountRequest(pObject, info, account.szAccount, account.nAccType);
}

BOOL CTradeReportPaneImpl::BuildAccountRequest(ITSObject* pObject, NXP_ACCOUNT_INFO& info,
                                               const std::string& strAccount,
                                               int nAccType) const {
  NXP_ACCOUNT_RECORD account;
  if (!pObject || !DealMgr() || !FindAccount(strAccount, nAccType, account)) return FALSE;
  const BOOL ok = DealMgr()->BuildRequestAccInfo(pObject, &info, account.szAccount,
                                                 account.szAccount2, kAccountInfoKind,
                                                 account.nAccType);
  std::memset(&account, 0, sizeof account);  // it held the trade password
  return ok;
}

BOOL CTradeReportPaneImpl::RunRequest(ITSRequest* pRequest, int nCode) {
  if (!pRequest || !m_pOwner || !m_pOwner->GetSafeHwnd()) return FALSE;
  NXP_NOTIFYPARAM notify{};
  notify.hWnd = m_pOwner->GetSafeHwnd();
  notify.nMsg = NXP_REQUEST_DONE_MESSAGE;
  notify.lParam = nCode;
  return pRequest->Call(&notify) >= 0;
}

BOOL CTradeReportPaneImpl::CheckRequestResult(ITSRequest* pRequest, ITSResult** ppResult) {
  if (ppResult) *ppResult = nullptr;
  ITSResult* pResult = nullptr;
  if (!pRequest || FAILED(pRequest->GetResult(&pResult)) || !pResult) {
    ShowMessageBoxId(m_pOwner, IDS_NO_RESULT, kErrorBoxStyle);
    return FALSE;
  }
  const int code = pResult->GetResultCode();
  if (code == 0) {
    if (ppResult)
      *ppResult = pResult;
    else
      pResult->Release();
    return TRUE;
  }
  std::string text;
  if (!DealMgr() || !DealMgr()->XferErrorCode(code, text) || text.empty()) {
    const char* codeText = pResult->GetErrorCode();
    const char* message = pResult->GetDescription();
    text = CStrUtil::LoadResourceString(IDS_ERROR_CODE) + ":" + (codeText ? codeText : "") + "\n" +
           CStrUtil::LoadResourceString(IDS_ERROR_TEXT) + ":" + (message ? message : "");
  }
  pResult->Release();
  ShowMessageBox(m_pOwner, text.c_str(), kErrorBoxStyle);
  return FALSE;
}

BOOL CTradeReportPaneImpl::FillOrderTSID(COrder* pOrder) const {
  if (!pOrder || !pOrder->m_strServiceID.empty() || !DealMgr()) return FALSE;
  pOrder->m_strServiceID = DealMgr()->GetActServiceTSID();
  return TRUE;
}

void CTradeReportPaneImpl::FillOrderMarket(COrder* pOrder) const {
  if (!pOrder) return;
  const CTradeSvcSetting* pSetting = GetTradeSvcSetting(pOrder->m_strServiceID);
  if (!pSetting) return;
  if (pOrder->m_nDealType == DEAL_HK)
    pSetting->FillOrderFromMarkets(pOrder, FALSE, TRUE);
  else
    pSetting->MatchOrderMarket(pOrder, FALSE);
  pSetting->SetOrderCurrencyName(pOrder);
  int decimals = 3;
  switch (pOrder->m_nDealType) {
    case 0:
    case 5:
      decimals = 2;
      break;
    case 1:
    case 2:
    case 3:
    case 6:
      decimals = 4;
      break;
    default:
      break;
  }
  if (pOrder->m_nPriceDecimals == -1) pOrder->m_nPriceDecimals = decimals;
  if (pOrder->m_nAvgPriceDecimals == -1) pOrder->m_nAvgPriceDecimals = decimals;
}

BOOL CTradeReportPaneImpl::FillOrderAccount(COrder* pOrder) const {
  if (!pOrder || !m_comboAccount.GetSafeHwnd() ||
      m_comboAccount.GetCount() != static_cast<int>(m_accounts.size()))
    return FALSE;
  for (size_t i = 0; i < m_accounts.size(); ++i) {
    if (pOrder->m_strAccountID != m_accounts[i].szAccount) continue;
    m_comboAccount.GetLBText(static_cast<int>(i), pOrder->m_strAccountText);
    pOrder->m_strAccountID2 = m_accounts[i].szAccount2;
    return TRUE;
  }
  return FALSE;
}

BOOL CTradeReportPaneImpl::PostRequery(WPARAM wParam, LPARAM lParam) const {
  CStockMgr2* pPool = StockMgr();
  if (!pPool || !pPool->GetSafeHwnd()) return FALSE;
  return pPool->PostMessage(QOT_REQUERY, wParam, lParam);
}

void CTradeReportPaneImpl::ClearGrid(CQotReportCtrl* pGrid) {
  if (!pGrid) return;
  CXTPReportRecords* pRecords = pGrid->GetRecords();
  if (pRecords->IsVirtualMode()) {
    pGrid->SetVirtualMode(nullptr, 0);
  } else {
    for (int i = 0; i < pRecords->GetCount(); ++i) {
      if (auto* pRecord = dynamic_cast<CStockTradeRec*>(pRecords->GetAt(i))) {
        delete pRecord->GetOrder();
        pRecord->SetOrder(nullptr);
      }
    }
    pRecords->RemoveAll();
  }
  ClearReportSortOrder(pGrid->GetReportHeader());
  pGrid->Populate();
}

CTradeReportGridAdapter* CTradeReportPaneImpl::GetAdapterOf(const CXTPReportControl* pGrid) const {
  if (pGrid && pGrid == &m_gridOrder) return m_pOrderAdapter.get();
  if (pGrid && pGrid == &m_gridMatch) return m_pMatchAdapter.get();
  return nullptr;
}

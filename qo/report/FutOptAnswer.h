#pragma once
// What the futures and options account pages share around the broker's answer they keep: the
// typed answer itself (one reference, replaced by each answer), the request of one info record
// for the selected account, the futures account filter and the check that an answer belongs to
// the account selected now.
//
// UI thread only, as the views.

#include <cstring>
#include <string>

#include "NXProxy2/TSObject.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/DealMgr.h"

// Futures and options accounts: types 0 and 2; no record is no account.
inline bool IsFutOptViewAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

// Whether the account record is the one an answer was asked for: the same id, not empty.
inline bool IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount, const std::string& strRequest) {
  return pAccount && !strRequest.empty() &&
         std::string(pAccount->szAccount,
                     strnlen(pAccount->szAccount, sizeof pAccount->szAccount)) == strRequest;
}

// The answer time a result tells, for the title (empty: now).
inline std::string FutOptAnswerTime(ITSResult* pResult) {
  const char* time = pResult ? pResult->GetAnswerTime() : nullptr;
  return time ? time : "";
}

// The two commands every page handles itself: its query button (a click, or the command posted
// with no notification code) and a new choice in its account combo.
enum class FutOptCommand { Other, Query, AccountChange };
inline FutOptCommand FutOptCommandOf(WPARAM wParam, UINT nQueryId) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == nQueryId && (code == BN_CLICKED || code == 0)) return FutOptCommand::Query;
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) return FutOptCommand::AccountChange;
  return FutOptCommand::Other;
}

// The typed answer a page keeps.
template <class T>
class CFutOptAnswer {
 public:
  CFutOptAnswer() = default;
  CFutOptAnswer(const CFutOptAnswer&) = delete;
  CFutOptAnswer& operator=(const CFutOptAnswer&) = delete;
  ~CFutOptAnswer() { Release(); }

  void Release() {
    if (m_p) m_p->Release();
    m_p = nullptr;
  }
  // The old answer goes; the new one is the result's typed view through pfnResult (an
  // NXPResult_ function). FALSE, nothing kept, when that fails or gives none.
  BOOL Take(ITSResult* pResult, int (*pfnResult)(ITSResult*, T**)) {
    Release();
    if (!pResult || !pfnResult(pResult, &m_p) || !m_p) {
      m_p = nullptr;
      return FALSE;
    }
    return TRUE;
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;  // one reference
};

// The request of pfnRequest with its info record, made on the active service and sent through
// the view for its selected account; the account's id goes to pAccount when it went out.
template <class Info>
BOOL SendFutOptInfoQuery(CViewTitleBase& view,
                         int (*pfnRequest)(ITSObject*, ITSRequest**, const Info*), const Info& info,
                         std::string* pAccount) {
  CDealMgr* deals = DealMgr();
  return view.SendAccountQuery(
      deals ? deals->GetTSObject() : nullptr,
      [pfnRequest, &info](ITSObject* object, ITSRequest** request) {
        return pfnRequest(object, request, &info);
      },
      pAccount);
}

// The same for a request without an info record.
inline BOOL SendFutOptQuery(CViewTitleBase& view, int (*pfnRequest)(ITSObject*, ITSRequest**),
                            std::string* pAccount) {
  CDealMgr* deals = DealMgr();
  return view.SendAccountQuery(deals ? deals->GetTSObject() : nullptr, pfnRequest, pAccount);
}

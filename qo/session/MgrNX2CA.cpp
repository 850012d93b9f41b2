// Certificates, the sign check and the trade password of CMgrNX2: the certificate requirements of
// a login (notices, states, the sign check prompt), the certificate plug-ins reached through the
// trading proxy, the password change at the trading server and the dialog that asks for one.
// Signer keys and passwords are never logged.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVObj.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeLoginUi.h"
#include "qo/session/TradeMessageDlg.h"
#include "qo/session/TradeSession.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "win/Module.h"
#include "win/Sync.h"

namespace {

using session::detail::FieldText;

constexpr WPARAM kAskPassword = 0;
constexpr WPARAM kLogoutSession = 1;
// Sits in the high word of the prompt message's wParam, leaving the low word for the service
// index: index 2 is posted as 0x10002. OnCAPromptMessage ignores messages without it.
constexpr WPARAM kCAPromptFlag = 0x10000;
constexpr int kCaWaitSeconds = 120;
// Used when the trading model has no setting of its own for the active service.
constexpr int kDefaultWarningDays = 30;
constexpr int kNotifyUidCommand = 7002;
// A dialog result that, like IDOK, does not by itself end the session in ShowChangePasswordDialog.
constexpr int kDialogLater = 6;

enum : UINT {
  kSignFailFormat = 37222,
  kSignNoRequest = 37211,
  kSignNoPlugin = 37212,
  kSignNoInit = 37213,
  kSignNotSigned = 37214,
  kSignNotSent = 37215,
  kSignAborted = 37216,
  kSignNotStarted = 37217,
  kSignNoResult = 37218,
  kSignNoAnswer = 37219,
  kPwdInternal = 37195,
  kPwdAborted = 37062,
  kPwdNotSent = 37063,
  kErrorCodeLabel = 37438,
  kErrorTextLabel = 37439,
  kCATitle = 38235,
  // Kind 2, for example, loads string 37498, so the three kind names must keep consecutive ids.
  kCAKindBase = 37497,  // + kind - 1 for kinds 1 to 3
};

// The field is cleared first and at most N - 1 bytes are copied, so the result is terminated and
// keeps no rest of an older text. A longer text is cut: "ABCDE" in a field of 4 becomes "ABC".
template <std::size_t N>
void CaCopyField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Gives one reference back at the end of the scope, which lets SignCheck and ChangePwd return from
// any step without a Release of their own. A holder must not be copied, or the same reference
// would be released twice.
template <class T>
struct CaHeld {
  T* p = nullptr;
  ~CaHeld() {
    if (p) p->Release();
  }
};

// Turns a null text from the proxy into an empty string, since building a std::string from null is
// undefined.
std::string CaText(const char* text) { return text ? text : ""; }

// The format with its first "%s" filled; the format comes from the resources, so it is never
// handed to printf.
std::string CaFillFormat(const std::string& format, const std::string& value) {
  const std::size_t at = format.find("%s");
  // A format without the placeholder still shows the reason: "Failed" with "timeout" gives "Failed
  // timeout", and a missing resource gives "timeout" alone.
  if (at == std::string::npos) return format.empty() ? value : format + " " + value;
  return format.substr(0, at) + value + format.substr(at + 2);
}

// Accounts that share signer, signer key and plug-in class produce the same key, which is how the
// loops below handle a shared certificate once.
std::string CaCAKey(const NXP_CA_RECORD& ca) {
  return FieldText(ca.szSigner, sizeof ca.szSigner) + "-" +
         FieldText(ca.szSignerKey, sizeof ca.szSignerKey) + "-" +
         FieldText(ca.szCLSID, sizeof ca.szCLSID);
}

std::string CaClassId(const NXP_CA_RECORD& ca) { return FieldText(ca.szCLSID, sizeof ca.szCLSID); }

// Certificate records carry the signer key and account records the password, so the local copies
// are cleared as soon as they are no longer needed. A new early exit in one of the loops needs the
// same call.
void CaWipe(NXP_CA_RECORD& ca) { std::memset(&ca, 0, sizeof ca); }
void CaWipe(NXP_ACCOUNT_RECORD& a) { std::memset(&a, 0, sizeof a); }

// The plug-in of the requirement, initialised with its parameter; null when there is none.
ICAPlugin* CaReadyPlugin(const NXP_CA_RECORD& ca) {
  // On success the caller owns one reference to the plug-in and must release it. An empty class id
  // means that the requirement names no plug-in, which is not logged.
  const std::string classId = CaClassId(ca);
  if (classId.empty()) return nullptr;
  ICAPlugin* plugin = nullptr;
  if (!NXPGetCAObject(classId.c_str(), &plugin) || !plugin) {
    QoLog().Write(QOLOG_INFO, "CMgrNX: the certificate plug-in %s is not available",
                  classId.c_str());
    return nullptr;
  }
  if (!plugin->Init(FieldText(ca.szInitParam, sizeof ca.szInitParam).c_str())) {
    // The plug-in was already obtained, so its reference has to be given back before null is
    // returned.
    plugin->Release();
    return nullptr;
  }
  return plugin;
}

}  // namespace

void CMgrNX2::FailWith(UINT nFormat, const std::string& reason) {
  m_strLastError = CaFillFormat(win::LoadStringText(nFormat), reason);
}

// ---- Certificate requirements ----

int CMgrNX2::SetupCA(int nIndex) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return 1;
  // GetTSObject adds no reference; this one keeps the object alive while the loop below shows
  // notices.
  object->AddRef();
  std::set<std::string> keys;
  int firstKind = -1;
  int needState = 0, needPrompt = 0;
  for (int i = 0; i < object->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    if (!object->GetAccount(i, &account)) {
      QoLog().Write(QOLOG_ERROR, "SetupCA() Get Account Info Fail");
      continue;
    }
    NXP_CA_RECORD ca;
    std::memset(&ca, 0, sizeof ca);
    const std::string idno = FieldText(account.szIDNO, sizeof account.szIDNO);
    if (!object->GetCAInfo(account.nAccType, &ca, idno.c_str())) {
      QoLog().Write(QOLOG_ERROR, "SetupCA() Get CAInfo Info Fail");
      CaWipe(account);
      continue;
    }
    // insert() reports true only for a key not seen before, so two accounts with one certificate
    // lead to a single check and a single notice.
    if (keys.insert(CaCAKey(ca)).second) {
      if (firstKind < 0) firstKind = account.nAccType;
      int state = 0, prompt = 0;
      CheckAccountCA(object, idno, account.nAccType, state, prompt);
      // The flags are collected over all accounts, so that the prompt is posted at most once after
      // the loop, however many certificates ask for it.
      needState |= state;
      needPrompt |= prompt;
    }
    CaWipe(ca);
    CaWipe(account);
  }
  object->Release();
  // Posted rather than called, so the prompt opens only after the current message has been
  // handled. The low word holds the service index.
  if (needPrompt) PostMessage(kCAPromptMsg, kCAPromptFlag + static_cast<WPARAM>(nIndex), 0);
  if (needState) ReportCAStatus(firstKind >= 0 ? firstKind : QOV_ACC_STOCK);
  return 1;
}

int CMgrNX2::SetupTypeCA(int nIndex, int nType) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return 1;
  object->AddRef();
  std::set<std::string> keys;
  int needState = 0, needPrompt = 0;
  for (int i = 0; i < object->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    if (!object->GetAccount(i, &account)) {
      QoLog().Write(QOLOG_ERROR, "SetupTypeCA Get Account Info Fail");
      continue;
    }
    const std::string idno = FieldText(account.szIDNO, sizeof account.szIDNO);
    // The identity number is enough as a key here because the kind is fixed, whereas SetupCA goes
    // through mixed kinds and compares the certificates themselves. The kind is tested first, so
    // accounts of other kinds do not use up a number.
    if (account.nAccType == nType && keys.insert(idno).second) {
      int state = 0, prompt = 0;
      CheckAccountCA(object, idno, nType, state, prompt);
      needState |= state;
      needPrompt |= prompt;
    }
    CaWipe(account);
  }
  object->Release();
  if (needPrompt) PostMessage(kCAPromptMsg, kCAPromptFlag + static_cast<WPARAM>(nIndex), 0);
  if (needState) ReportCAStatus(nType);
  return 1;
}

int CMgrNX2::CheckAccountCA(ITSObject* pObject, const std::string& idno, int nType, int& bNeedState,
                            int& bNeedPrompt) {
  // Both flags are cleared before anything can return, so the callers can combine them without
  // looking at the result.
  bNeedState = bNeedPrompt = 0;
  if (!pObject) return 0;
  NXP_CA_RECORD ca;
  std::memset(&ca, 0, sizeof ca);
  // Having no requirement is a normal answer: the result is 1 with both flags 0.
  if (!pObject->GetCAInfo(nType, &ca, idno.c_str())) return 1;
  const std::string notice = FieldText(ca.szMsg, sizeof ca.szMsg);
  // The broker's notice is shown even when no certificate is required; nRequire only decides about
  // the flags below.
  if (!notice.empty()) ShowCANotice(notice, idno, nType);
  // A required certificate always asks for the state report. The prompt needs signer, init string
  // and a status outside the three listed: status 5 with both texts sets both flags, status 31
  // only bNeedState.
  if (ca.nRequire) {
    bNeedState = 1;
    // Status 0, 1 and 31 need no prompt.
    if (ca.szSigner[0] && ca.szInitSignString[0] && ca.nStatus != 0 && ca.nStatus != 1 &&
        ca.nStatus != 31)
      bNeedPrompt = 1;
  }
  CaWipe(ca);
  return 1;
}

// The dialog stays owned by the map, so the pointer is good only until TermPre clears it.
CTradeMessageDlg* CMgrNX2::FindCANotice(const std::string& key) const {
  auto it = m_mapCANotices.find(key);
  return it == m_mapCANotices.end() ? nullptr : it->second.get();
}

int CMgrNX2::ShowCANotice(const std::string& notice, const std::string& idno, int nType) {
  const std::string key = std::to_string(nType) + "-" + idno;
  // The first use of a key creates an empty entry, which the next line fills. A later notice for
  // the same kind and identity number reuses the dialog and replaces its text, so "1-A123" never
  // has two windows.
  std::unique_ptr<CTradeMessageDlg>& dlg = m_mapCANotices[key];
  if (!dlg) dlg = std::make_unique<CTradeMessageDlg>();
  dlg->SetMessageText(notice);
  return LoginUi().ShowTradeMessage(dlg.get()) ? 1 : 0;
}

void CMgrNX2::ReportCAStatus(int nType) {
  // This call hands over a reference that is released at the end, unlike the manager's own
  // GetTSObject, which adds none.
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return;
  std::set<std::string> keys;
  for (int i = 0; i < object->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    if (!object->GetAccount(i, &account)) continue;
    NXP_CA_RECORD ca;
    std::memset(&ca, 0, sizeof ca);
    const std::string idno = FieldText(account.szIDNO, sizeof account.szIDNO);
    // The order of the conditions matters: the key is stored only after the kind matches and the
    // requirement was read, so a skipped account cannot hide a later one with the same
    // certificate.
    if ((nType == -1 || account.nAccType == nType) &&
        object->GetCAInfo(account.nAccType, &ca, idno.c_str()) && keys.insert(CaCAKey(ca)).second) {
      int state = 0;
      if (QueryCAStatus(state, account.nAccType, idno))
        ShowCAStatusMessage(account.nAccType, state);
    }
    CaWipe(ca);
    CaWipe(account);
  }
  object->Release();
}

int CMgrNX2::QueryCAStatus(int& nState, int nType, const std::string& idno) {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return 0;
  NXP_CA_RECORD ca;
  std::memset(&ca, 0, sizeof ca);
  int answered = 0;
  // nState is written only when the plug-in answers; in every other case the caller's value stays
  // as it was and the result is 0.
  if (object->GetCAInfo(nType, &ca, idno.c_str())) {
    if (ICAPlugin* plugin = CaReadyPlugin(ca)) {
      int days = kDefaultWarningDays;
      // The default is set again because a failed call may have changed the variable.
      if (!DealMgr()->GetCASetting(DealMgr()->GetActServiceTSID(), days))
        days = kDefaultWarningDays;
      CANotifyParam block;
      std::memset(&block, 0, sizeof block);
      block.nCommand = CA_NOTIFY_STATUS;
      CaCopyField(block.szText1, FieldText(ca.szSigner, sizeof ca.szSigner));
      CaCopyField(block.szText2, FieldText(ca.szSignerKey, sizeof ca.szSignerKey));
      // The field works in both directions: it takes the warning days to the plug-in, for example
      // 30, and holds the certificate state after Notify, for example 0 or -2.
      block.nValue = days;
      if (plugin->Notify(&block)) {
        nState = block.nValue;
        answered = 1;
      }
      // The block holds a copy of the signer key, so it is cleared like the record itself.
      std::memset(&block, 0, sizeof block);
      plugin->Release();
    }
  }
  CaWipe(ca);
  object->Release();
  return answered;
}

std::string CMgrNX2::CAStatusText(int nType, int nState) {
  UINT message = 0;
  switch (nState) {
    case 0:
      message = 38236;
      break;
    case -1:
      message = 38237;
      break;
    case -2:
      message = 38238;
      break;
    case -3:
      message = 38239;
      break;
    case -99:
      message = 38240;
      break;
    default:
      // Without a text for the state, ShowCAStatusMessage opens no message box.
      return std::string();
  }
  const std::string text = win::LoadStringText(message);
  // States 0 and -1 use their text alone, while the others get a heading. Kind 2 with state -3
  // gives string 37498, string 38235, a colon, an empty line and string 38239; a kind outside 1 to
  // 3 leaves out the first part.
  if (nState == 0 || nState == -1) return text;
  const std::string kind = nType >= 1 && nType <= 3
                               ? win::LoadStringText(kCAKindBase + static_cast<UINT>(nType) - 1)
                               : std::string();
  return kind + win::LoadStringText(kCATitle) + ":\n\n" + text;
}

void CMgrNX2::ShowCAStatusMessage(int nType, int nState) {
  const std::string text = CAStatusText(nType, nState);
  if (!text.empty()) LoginUi().ShowMessage(nullptr, text);
}

int CMgrNX2::NotifyCAPlugin(int nCommand, const std::string& text) {
  if (nCommand != kNotifyUidCommand) return 0;
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return 0;
  NXP_CA_RECORD ca;
  std::memset(&ca, 0, sizeof ca);
  BOOL found = FALSE;
  // The first kind with a requirement wins, in the order 1, 2, 3, and only its plug-in is told.
  for (int type = 1; type <= 3 && !found; ++type) found = object->GetCAInfoByType(type, &ca);
  int taken = 0;
  if (found) {
    if (ICAPlugin* plugin = CaReadyPlugin(ca)) {
      CUidMgr* uids = GetUidMgrArray().FindTradeService(DealMgr()->GetActServiceTSID());
      CANotifyParam block;
      std::memset(&block, 0, sizeof block);
      block.nCommand = CA_NOTIFY_UID;
      // An unknown active service sends an empty UID instead of failing.
      CaCopyField(block.szText1, uids ? uids->GetCurrentUid() : std::string());
      CaCopyField(block.szText2, text);
      block.nValue = 1;
      taken = plugin->Notify(&block) ? 1 : 0;
      plugin->Release();
    }
  }
  CaWipe(ca);
  object->Release();
  return taken;
}

void CMgrNX2::ResetCAPlugins(int nIndex) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return;
  object->AddRef();
  for (int type = 1; type <= 3; ++type) {
    NXP_CA_RECORD ca;
    std::memset(&ca, 0, sizeof ca);
    if (object->GetCAInfoByType(type, &ca) && !CaClassId(ca).empty()) {
      ICAPlugin* plugin = nullptr;
      // The plug-in is taken straight from the proxy and not through CaReadyPlugin, because
      // dropping its data is done here without Init.
      if (NXPGetCAObject(CaClassId(ca).c_str(), &plugin) && plugin) {
        plugin->ResetCAData();
        plugin->Release();
      }
    }
    CaWipe(ca);
  }
  object->Release();
}

// ---- Sign check ----

int CMgrNX2::SignCheck(ITSObject* pObject, const NXP_CA_RECORD* pCA) {
  // Works in a fixed order: build the request, get and initialise the plug-in, sign locally, send,
  // wait, then read the answer. Nothing goes to the server unless the signature was made. Clearing
  // the error first keeps an older text from being taken for this call's result.
  m_strLastError.clear();
  if (!pCA) return 0;
  const std::string signer = FieldText(pCA->szSigner, sizeof pCA->szSigner);
  const std::string initSign = FieldText(pCA->szInitSignString, sizeof pCA->szInitSignString);
  NXP_CASIGNCHECK check;
  std::memset(&check, 0, sizeof check);
  CaCopyField(check.szSigner, signer);
  CaCopyField(check.szInitSignString, initSign);
  CaHeld<ITSRequest> request;
  if (!pObject || !NXPRequest_CASignCheck(pObject, &request.p, &check) || !request.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() NXPRequest_CASignCheck fail.");
    FailWith(kSignFailFormat, win::LoadStringText(kSignNoRequest));
    return 0;
  }
  CaHeld<ICAPlugin> plugin;
  if (!NXPGetCAObject(CaClassId(*pCA).c_str(), &plugin.p) || !plugin.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() NXPGetCAObject fail.");
    FailWith(kSignFailFormat, win::LoadStringText(kSignNoPlugin));
    return 0;
  }
  if (!plugin.p->Init(FieldText(pCA->szInitParam, sizeof pCA->szInitParam).c_str())) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() ICAPlugin init fail.");
    FailWith(kSignFailFormat, win::LoadStringText(kSignNoInit));
    return 0;
  }
  request.p->SetInitSignString(initSign.c_str());
  std::string signerKey = FieldText(pCA->szSignerKey, sizeof pCA->szSignerKey);
  const int signedResult = request.p->SignWithPlugin(
      plugin.p, signer.c_str(), signerKey.c_str(), CaClassId(*pCA).c_str(),
      FieldText(pCA->szSignParam, sizeof pCA->szSignParam).c_str());
  // The key is needed only for signing, so this copy is overwritten before the request is sent and
  // waited for.
  std::fill(signerKey.begin(), signerKey.end(), '\0');
  if (signedResult < 0) {
    const std::string text = CaText(request.p->GetErrorText());
    // The plug-in's own text is preferred, with its number behind it, as in "Card missing(12)";
    // the resource text is used only when the plug-in gives none.
    m_strLastError = text.empty() ? win::LoadStringText(kSignNotSigned)
                                  : text + "(" + std::to_string(request.p->GetErrorNumber()) + ")";
    return 0;
  }
  const NXP_NOTIFYPARAM* notify = m_tracker.GetNotifyParam();
  // The tracker's event is shared by successive requests, so a signal left from an earlier one
  // could end the wait below at once. The reset must come before Call, or it could erase the
  // signal of this request's answer.
  if (notify->hEvent) ResetEvent(notify->hEvent);
  if (const int sent = request.p->Call(notify); sent < 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() Call fail.%d", sent);
    FailWith(kSignFailFormat, win::LoadStringText(kSignNotSent));
    return 0;
  }
  int waitResult = 0;
  // Two different outcomes are told apart: a false return means that the wait itself failed, while
  // a nonzero waitResult gives the reason why it ended without an answer. Both cancel the request
  // before its reference is released.
  if (!m_tracker.Wait(nullptr, kCaWaitSeconds, &waitResult)) {
    request.p->Cancel();
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() RequestTracker.Wait fails.");
    FailWith(kSignFailFormat, win::LoadStringText(kSignNotSent));
    return 0;
  }
  if (waitResult != 0) {
    request.p->Cancel();
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() RequestTracker.Wait return %d", waitResult);
    FailWith(kSignFailFormat, waitResult == 1 ? win::LoadStringText(kSignAborted)
                              : waitResult == CRequestTracker::kNotSent
                                  ? win::LoadStringText(kSignNotStarted)
                                  : std::string("Undefined error"));
    return 0;
  }
  CaHeld<ITSResult> result;
  if (FAILED(request.p->GetResult(&result.p)) || !result.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() GetResult fail.");
    FailWith(kSignFailFormat, win::LoadStringText(kSignNoResult));
    return 0;
  }
  if (const int code = result.p->GetResultCode(); code != 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() GetResultCode() is %d", code);
    // A code known to the trading model supplies the whole text; otherwise the server's
    // description and code are joined, as in "Expired[E01]".
    if (!DealMgr()->XferErrorCode(code, m_strLastError)) {
      const std::string desc = CaText(result.p->GetDescription());
      const std::string err = CaText(result.p->GetErrorCode());
      m_strLastError = desc.empty() && err.empty() ? std::string("Remote undefined error")
                                                   : desc + "[" + err + "]";
    }
    return 0;
  }
  CaHeld<ITSResultCASignCheck> typed;
  if (!NXPResult_CASignCheck(result.p, &typed.p) || !typed.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SignCheck() NXPResult_CASignCheck fail.");
    FailWith(kSignFailFormat, win::LoadStringText(kSignNoAnswer));
    return 0;
  }
  const std::string message = CaText(typed.p->GetMessage());
  // The result is 1 whenever the server answered, even if it reports a problem. The caller
  // therefore has to read the last error after a 1 as well.
  if (typed.p->GetFlag() || !message.empty()) m_strLastError = message;
  return 1;
}

// ---- Trade password ----

int CMgrNX2::ChangePwd(int nIndex, const std::string& newPassword, const std::string& prefix,
                       int nKind, const std::string& target) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return 0;
  // Holds the connection object through the wait, since GetTSObject adds no reference.
  CaHeld<ITSObject> held;
  held.p = object;
  object->AddRef();
  NXP_CHANGEPWD_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nKind = nKind;
  CaCopyField(info.szPrefix, prefix);
  // Kind 0 changes the trade UID's password, so the target passed in is replaced by the service's
  // current UID in the request.
  CaCopyField(info.szTarget, nKind == 0 ? TradeUid(nIndex, std::string()) : target);
  CLoginInfo* login = GetLoginInfo();
  // The old password comes from the login settings in memory; without a login record it is sent
  // empty.
  CaCopyField(info.szOldPwd, login ? login->m_tradeLoginSetting.m_strTradePWD : std::string());
  CaCopyField(info.szNewPwd, newPassword);
  m_strLastError.clear();
  // Used for failures that have no text of their own; the position goes into the message so that
  // the failing step can be told from a user's report.
  auto internal = [this](int line) {
    FailWith(kPwdInternal, "MgrNX2CA.cpp:" + std::to_string(line));
  };
  CaHeld<ITSRequest> request;
  const int built = NXPRequest_ChangePwd(object, &request.p, &info);
  // The request holds its own copy.
  std::memset(&info, 0, sizeof info);
  if (!built || !request.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() NXPRequest_ChangePwd fail.");
    internal(__LINE__);
    return 0;
  }
  const NXP_NOTIFYPARAM* notify = m_tracker.GetNotifyParam();
  // As in SignCheck, a signal of an earlier request must be gone before this one is sent.
  if (notify->hEvent) ResetEvent(notify->hEvent);
  if (const int sent = request.p->Call(notify); sent < 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() Call fail.%d", sent);
    internal(__LINE__);
    return 0;
  }
  int waitResult = 0;
  if (!m_tracker.Wait(nullptr, kCaWaitSeconds, &waitResult)) {
    request.p->Cancel();
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() RequestTracker.Wait fails.");
    internal(__LINE__);
    return 0;
  }
  if (waitResult != 0) {
    request.p->Cancel();
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() RequestTracker.Wait return %d", waitResult);
    if (waitResult == 1)
      m_strLastError = win::LoadStringText(kPwdAborted);
    else if (waitResult == CRequestTracker::kNotSent)
      m_strLastError = win::LoadStringText(kPwdNotSent);
    else
      internal(__LINE__);
    return 0;
  }
  CaHeld<ITSResult> result;
  if (FAILED(request.p->GetResult(&result.p)) || !result.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() GetResult fail.");
    internal(__LINE__);
    return 0;
  }
  if (const int code = result.p->GetResultCode(); code != 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() GetResultCode() is %d", code);
    if (!DealMgr()->XferErrorCode(code, m_strLastError)) {
      const std::string err = CaText(result.p->GetErrorCode());
      const std::string desc = CaText(result.p->GetDescription());
      // When neither code nor description came back, the error stays empty, so a result of 0 does
      // not guarantee a text to show.
      m_strLastError = err.empty() && desc.empty()
                           ? std::string()
                           : win::LoadStringText(kErrorCodeLabel) + ":" + err + "\n" +
                                 win::LoadStringText(kErrorTextLabel) + ":" + desc;
    }
    return 0;
  }
  CaHeld<ITSResultChangePwd> typed;
  if (!NXPResult_ChangePwd(result.p, &typed.p) || !typed.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ChangePwd() NXPResult_ChangePwd fail.");
    internal(__LINE__);
    return 0;
  }
  // The request went through but the password was not changed. The stored passwords stay
  // untouched, and the text has the form "description(code)".
  if (!typed.p->IsSuccess()) {
    const std::string desc = CaText(typed.p->GetDescription());
    const std::string code = CaText(typed.p->GetCode());
    m_strLastError = desc.empty() && code.empty() ? std::string() : desc + "(" + code + ")";
    return 0;
  }
  // Stored copies follow only after the server has accepted the change. The password in the login
  // record is not written here; ShowChangePasswordDialog does that.
  UpdateAccountPassword(nIndex, prefix, target, newPassword);
  QOVChangePwd(newPassword.c_str(), 0);
  return 1;
}

int CMgrNX2::UpdateAccountPassword(int nIndex, const std::string& prefix, const std::string& target,
                                   const std::string& newPassword) {
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  ITSObject* object = GetTSObject(nIndex);
  CUidMgr* uids = svc ? GetUidMgrArray().FindTradeService(svc->GetId()) : nullptr;
  if (!object || !uids) return 0;
  // Prefix "9A00" and target "123456" look for the account "9A00-123456"; with an empty prefix the
  // target is compared alone.
  const std::string key = prefix.empty() ? target : prefix + "-" + target;
  for (int i = 0; i < object->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    if (!object->GetAccount(i, &account)) continue;
    if (FieldText(account.szAccount, sizeof account.szAccount) != key) {
      CaWipe(account);
      continue;
    }
    CaCopyField(account.szPassword, newPassword);
    // The UID manager and the connection object keep separate account records, so both are given
    // the new password. The search stops at the first match, and finding no account still gives 1.
    uids->AddAccount(&account);
    object->UpdateAccount(&account);
    CaWipe(account);
    break;
  }
  return 1;
}

int CMgrNX2::CheckPasswordChange(int nIndex, int bFromNotice, const NXP_ACCOUNT_RECORD* pAccount) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return 0;
  for (int i = 0; i < object->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    if (!object->GetAccount(i, &account)) continue;
    const int flagged = account.nChangePwd == 1;
    const std::string text = FieldText(account.szAccount, sizeof account.szAccount);
    // The flag and the account text were copied out before, so the record with its password can be
    // cleared before any of the exits below.
    CaWipe(account);
    if (!flagged) continue;
    if (!bFromNotice) {
      PostMessage(kPasswordMsg, kAskPassword, 0);
      return 1;
    }
    // Without an account to compare, the caller only learns that a change is due; no dialog is
    // asked for.
    if (!pAccount) return 1;
    if (text == FieldText(pAccount->szAccount, sizeof pAccount->szAccount)) {
      // The handler reads no account: nothing of the caller's record is posted along.
      PostMessage(kPasswordMsg, kAskPassword, 0);
      return 1;
    }
  }
  return 0;
}

int CMgrNX2::ShowChangePasswordDialog(int nIndex, int bFromNotice) {
  // Lives until the method returns, so it covers the whole time the dialog is open. A call from a
  // notice goes ahead even if the guard would refuse.
  CDialogNestGuard guard;
  if (!bFromNotice && !guard.CanProceed()) return 0;
  CLoginInfo* login = GetLoginInfo();
  std::string newPassword;
  const int result = LoginUi().RunChangePasswordDlg(nIndex, TradeUid(nIndex, std::string()),
                                                    bFromNotice, newPassword);
  // Both copies are replaced together, because the next ChangePwd sends the one in
  // m_tradeLoginSetting as the old password.
  if (result == IDOK && login) {
    login->Password(newPassword);
    login->m_tradeLoginSetting.m_strTradePWD = newPassword;
  }
  // This local copy is overwritten whatever the dialog's result was.
  std::fill(newPassword.begin(), newPassword.end(), '\0');
  // If nChangePwd is 0, IDOK and 6 keep the session and a cancelled dialog ends it; if it is 1,
  // the session ends even after IDOK. The logout is posted, so it runs after this method and its
  // guard have finished.
  if (bFromNotice) {
    TradeDefaultSetting setting;
    setting.Prepare();
    DealMgr()->GetTradeDefaultSetting(DealMgr()->GetActServiceTSID(), &setting);
    // A change the broker insists on, or a dialog left without it, ends the session.
    if (setting.nChangePwd == 1 || (result != IDOK && result != kDialogLater))
      PostMessage(kPasswordMsg, kLogoutSession, 0);
  }
  return 1;
}

// The message carries no service index, so the dialog is opened for service 0. Other wParam values
// are ignored.
LRESULT CMgrNX2::OnPasswordMessage(WPARAM wParam, LPARAM) {
  if (wParam == kAskPassword)
    ShowChangePasswordDialog(0, 1);
  else if (wParam == kLogoutSession)
    LoginUi().LogoutSession(1);
  return 0;
}

LRESULT CMgrNX2::OnCAPromptMessage(WPARAM wParam, LPARAM) {
  // Takes apart what SetupCA and SetupTypeCA posted: 0x10002 has the high word 1 and the service
  // index 2 in the low word.
  if (HIWORD(wParam) != 1) return 0;
  const std::string id = GetTradeServiceId(LOWORD(wParam));
  // The id is looked up only now, so a service that has left the list since the message was posted
  // gives an empty text and no dialog.
  if (!id.empty()) LoginUi().RunCACheckDlg(id);
  return 0;
}

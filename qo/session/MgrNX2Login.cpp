// Trade login and logout of CMgrNX2: the login request from the login record, the wait for its
// answer and the take-over of the trade UID, accounts and certificate requirements; the logout
// request; logins and logouts of further UIDs; the agreement pages.
// Credentials, trade keys, message keys, signer keys and authorisation keys are never logged.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "qo/session/SessionDetail.h"
#include "qo/session/TradeSession.h"
#include "server/MVObj2/MVObj.h"
#include "NXObj/NXObj.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "qo/base/AppLog.h"
#include "qo/session/SessionHost.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/UserFolders.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/LoginTrade2Dlg.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/QovLoginUi.h"
#include "qo/session/ShellUtil.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/TradeDataLoadDlg.h"
#include "qo/session/TradeLoginUi.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "win/TextMetrics.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/Sync.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

namespace {

using session::detail::kAskLogout;

// String-table ids. kInternalFailure's text may hold one "%s", which InternalFailure fills with
// the place of the failure; the others are shown as they stand through ResourceText.
constexpr UINT kInternalFailure = 37061;
constexpr UINT kWaitAborted = 37062;
constexpr UINT kNotSent = 37063;
constexpr UINT kOtherUid = 38971;
constexpr UINT kTradeLoginFail = 37060;
constexpr UINT kTradeDataSetChanged = 59347;
constexpr UINT kTradeDefaultDataSet = 10018;
// Not a text id: MessageIdForCode translates this code into the id of the message to show.
constexpr int kTradeNoExchangeRight = 98;
// Upper bound, in seconds, of the wait in RunLoginRequest, so a silent server holds the caller for
// two minutes at the longest.
constexpr int kLoginWaitSeconds = 120;
constexpr int kAgreementAction = 9002;
constexpr int kAddressField = 2;
// The web login page's query: the trade id and the first account fill it.
constexpr UINT kWebLoginQuery = 47450;
// The server record of a service's configuration: the server, then the path.
constexpr size_t kServerFieldSize = 32;
// The broker's agreement page when the service names none.
constexpr char kAgreementAddress[] =
    "https://www.ruvo.example/Member/agree/tradeDefault.asp?IDNO=%s&GUID=%s";

// Fills a fixed char field of a proxy record. Text longer than N - 1 bytes is cut without notice
// so that a terminator remains: "abcdef" in a char[4] becomes "abc". Zeroing first also removes
// leftovers of a longer earlier value.
template <size_t N>
void CopyFixedField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Reads a field that may be filled to its last byte without a terminator; strnlen stops at N where
// strlen would run on into the next field.
template <size_t N>
std::string FixedFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

// The same bounded read for a part of a larger buffer, where the array size is not the field size.
std::string BoundedText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// The text with every occurrence of the tag taken out.
std::string WithoutTag(std::string text, const std::string& tag) {
  // An empty tag would be found at each position and erase nothing, so the loop below would not
  // end.
  if (tag.empty()) return text;
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
    text.erase(at, tag.size());
  return text;
}

// "%s(%s)" of description and code, empty when both are.
std::string DescAndCode(const std::string& desc, const std::string& code) {
  // One missing part keeps the brackets: an empty description with code "12" gives "(12)", and
  // "Denied" without a code gives "Denied()".
  if (desc.empty() && code.empty()) return std::string();
  return desc + "(" + code + ")";
}

// Gives a visible text even when the string table lacks the id: 37062 then reads "Error 37062".
// Callers can therefore show the result without testing it for empty.
std::string ResourceText(UINT id) {
  std::string text = win::LoadStringText(id);
  if (text.empty()) text = "Error " + std::to_string(id);
  return text;
}

// Hands out the live login record, not a copy, so a held reference sees later edits of the record.
// Without a login info it refers to a static empty setting, which spares the callers a null test.
const CTradeLoginSetting& TradeSetting() {
  static const CTradeLoginSetting empty;
  CLoginInfo* info = GetLoginInfo();
  return info ? info->m_tradeLoginSetting : empty;
}

// The account type that belongs to the login method of the record. Login by id and unknown methods
// both take the default type.
int AccTypeOfMethod(int method) {
  switch (method) {
    case NXP_LOGIN_METHOD_ACCOUNT:
      return QOV_ACC_STOCK;
    case NXP_LOGIN_METHOD_FUTOPT:
      return QOV_ACC_FUTOPT;
    case NXP_LOGIN_METHOD_GENERAL:
      return QOV_ACC_GENERAL;
    default:
      return QOV_ACC_DEFAULT;
  }
}

// The id for the chosen login method, without broker prefix or login serial. HandleConn adds those
// where the login request needs them; the logout request and the account comparison use this plain
// form. An unknown method gives an empty id.
std::string PlainLoginId(const CTradeLoginSetting& s) {
  switch (s.m_nTradeMethod) {
    case NXP_LOGIN_METHOD_ID:
      return s.m_strTradePID;
    case NXP_LOGIN_METHOD_ACCOUNT:
      return s.m_strTradeIVACNO;
    case NXP_LOGIN_METHOD_FUTOPT:
      return s.m_strTradeFOID;
    case NXP_LOGIN_METHOD_GENERAL:
      return s.m_strTradeGenID;
    default:
      return std::string();
  }
}

// The address format with its first two "%s" replaced by the values. The format may come from a
// service's settings, so it is never handed to printf.
std::string FillAddress(const std::string& format, const std::string& first,
                        const std::string& second) {
  // With "x=%s&y=%s&z=%s" and the values 1 and 2 the result is "x=1&y=2&z=%s". The scan runs over
  // the format alone, so a "%s" inside an inserted value is not expanded again.
  std::string out;
  int filled = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (filled < 2 && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += filled++ == 0 ? first : second;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The proxy hands some texts over as wide texts (one code point per element here).
std::string WideToUtf8(const wchar_t* text) {
  // A null text counts as empty, so callers can pass a getter's result straight on.
  std::u32string points;
  for (; text && *text; ++text) points += static_cast<char32_t>(*text);
  return win::EncodeUtf8(points);
}

// Reads one value of the user extra text, which has to be set with QOVSetUserExtra beforehand. The
// zeroed buffer makes a value that is not written read as an empty string.
std::string LoginUserExtraValue(const char* key) {
  char buffer[1024] = {};
  QOVGetUserExtraValue("", key, buffer, 1023);
  return buffer;
}

// Counterpart for the trade extra text, set with QOVSetTradeExtra in HandleConnResult.
std::string LoginTradeExtraValue(const char* key) {
  char buffer[1024] = {};
  QOVGetTradeExtraValue("", key, buffer, sizeof buffer);
  return buffer;
}

// User ids and account numbers never reach the log: only whether there was one.
const char* MaskedForLog(const std::string& text) { return text.empty() ? "" : "***"; }

// The value for nSeparate when the caller leaves it to the edition. 0 makes the trade login carry
// the data-service login as well, so HandleConnResult goes on to TakeDataServiceLogin; 1 keeps the
// two sessions apart.
int DefaultSeparate() { return IsTradeLoginEdition() ? 0 : 1; }

int UseMultiMarket() {
  CWinApp* app = AfxGetApp();
  return app ? static_cast<int>(app->GetProfileInt("Settings", "UseMultiMarket", 0)) : 0;
}

// Releases a proxy object when the scope ends.
template <class T>
struct Held {
  // Takes over exactly one reference. A pointer that was only borrowed, such as the one from
  // GetTSObject, needs an AddRef of its own first, and a Held must not be copied, as both copies
  // would release the same reference.
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
};

}  // namespace

// The interface set on the manager wins over the default one. All dialogs and messages here go
// through it, apart from the logout question in DoTradeDisconnect.
ITradeLoginUi& CMgrNX2::LoginUi() { return m_pLoginUi ? *m_pLoginUi : DefaultTradeLoginUi(); }

// Puts a general failure text with the caller's place into m_strLastError. Callers pass __LINE__
// where they fail, so that two failures with the same wording can be told apart.
void CMgrNX2::InternalFailure(int nLine) {
  const std::string where = "MgrNX2Login.cpp:" + std::to_string(nLine);
  const std::string format = win::LoadStringText(kInternalFailure);
  // Without a placeholder the place would get lost in formatting, so it is appended in brackets
  // instead.
  if (format.find("%s") == std::string::npos) {
    m_strLastError = (format.empty() ? std::string("Internal error") : format) + " (" + where + ")";
    return;
  }
  // The "%s" is replaced by the place, so the sum of both lengths suffices; the extra 64 bytes
  // leave room for the terminator, and snprintf bounds the write in any case.
  std::vector<char> buffer(format.size() + where.size() + 64);
  std::snprintf(buffer.data(), buffer.size(), format.c_str(), where.c_str());
  m_strLastError = buffer.data();
}

// ---- Login ----

int CMgrNX2::RunLoginRequest(ITSObject* pObject, NXP_LOGIN_INFO& info, const char* where,
                             ITSResult** ppResult) {
  *ppResult = nullptr;
  // Holds the request until the function returns, so the early exits below release it too. A
  // returned 1 means only that an answer came: the caller owns *ppResult and still has to check
  // its result code and then its login code. Failures return 0 with m_strLastError set.
  Held<ITSRequest> request;
  const int built = NXPRequest_Login(pObject, &request.p, &info);
  // The request holds its own copy.
  std::memset(info.szPassword, 0, sizeof info.szPassword);
  // The password in info is already wiped here, whether or not the request was built. A caller
  // that wants another attempt must fill the record again; its other fields, such as nSeparate,
  // stay usable.
  if (!built || !request.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::%s() NXPRequest_Login fail.", where);
    InternalFailure(__LINE__);
    return 0;
  }
  // A stale completion of an earlier request must not end this wait.
  const NXP_NOTIFYPARAM* notify = m_tracker.GetNotifyParam();
  // The reset has to come before Call: done afterwards, it could erase the completion of this very
  // request, and the wait would run to its limit.
  if (notify->hEvent) ResetEvent(notify->hEvent);
  if (const int sent = request.p->Call(notify); sent < 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::%s() Call fail.%d", where, sent);
    InternalFailure(__LINE__);
    return 0;
  }
  // Two levels of failure follow: Wait returning 0 means that the wait itself failed, while a
  // nonzero waitResult tells how a working wait ended without an answer. Both cancel the request.
  int waitResult = 0;
  if (!m_tracker.Wait(nullptr, kLoginWaitSeconds, &waitResult)) {
    request.p->Cancel();
    QoLog().Write(QOLOG_ERROR, "CMgrNX::%s() RequestTracker.Wait fails.", where);
    InternalFailure(__LINE__);
    return 0;
  }
  if (waitResult != 0) {
    // Aborted or timed out: the answer, should it still come, is dropped.
    request.p->Cancel();
    QoLog().Write(QOLOG_ERROR, "CMgrNX::%s() RequestTracker.Wait return %d", where, waitResult);
    if (waitResult == 1)
      m_strLastError = ResourceText(kWaitAborted);
    else if (waitResult == CRequestTracker::kNotSent)
      m_strLastError = ResourceText(kNotSent);
    else
      InternalFailure(__LINE__);
    return 0;
  }
  // A success code with a null result is treated as a failure too, so a return of 1 guarantees a
  // result to the caller.
  if (FAILED(request.p->GetResult(ppResult)) || !*ppResult) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::%s() GetResult fail.", where);
    InternalFailure(__LINE__);
    return 0;
  }
  return 1;
}

// Two ways to log in. The silent one uses the login record as it stands and shows no login dialog;
// the other leaves the login to the dialog, which gets the service's configuration. Both return 1
// only after a login.
int CMgrNX2::DoTradeConnect(int nIndex, int bSilent) {
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  if (!svc) return 0;
  m_strLastError.clear();
  // Cleared so that the test for a forced update after the dialog sees a code of this attempt and
  // not one left by an earlier login.
  m_nLastLoginCode = 0;
  QoLog().Write(QOLOG_INFO, "** Login ** NX DoTradeConnect: %s",
                bSilent ? "Silence Mode" : "UserAction Mode");
  if (bSilent) {
    if (!svc->InitTSObject(m_tracker)) return 0;
    if (!HandleConn(nIndex, this, TS_LOGIN_FRESH, TS_ACC_TYPE_OF_METHOD, TS_SEPARATE_OF_EDITION))
      return 0;
    // With separate sessions the trade login is the whole job, so the state can be set at once.
    if (!IsTradeLoginEdition()) {
      TradeConnState(nIndex, TS_LOGGED_IN, 0);
      return 1;
    }
    // The data-service session of this edition rides on the trade login just made.
    CMgrQov* qov = GetMgrQov();
    // Built after HandleConn because that call has filled the login record from the server's
    // answer in this edition.
    std::string loginData;
    qov->BuildLoginDataXml(loginData);
    QOVDefaultLogin(loginData.c_str());
    return qov->HandleConn(svc->GetTradeUid(), TradeSetting().m_strTradePWD, nullptr, svc->GetId())
               ? 1
               : 0;
  }

  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  // Refused without a message: there is no frame window to work under, another login dialog is
  // already up, or the service is logged in.
  if (!frameMgr || !frameMgr->GetSafeHwnd() || IsLoginDialogOpen() ||
      TradeConnState(nIndex) == TS_LOGGED_IN)
    return 0;
  const std::string prefix = svc->GetDisplayName() + "(" + svc->GetId() + ")\n";
  const char* failure = nullptr;
  // Keeps the configuration alive while the dialog uses it; it is released when this function
  // returns.
  Held<ITSConfig> config;
  if (!svc->InitTSObject(m_tracker)) {
    failure = "CMgrNX::DoTradeConnect() InitTSObject fail.";
  } else if (!svc->GetTSObject()) {
    failure = "CMgrNX::DoTradeConnect() GetTSObject fail.";
  } else if (FAILED(svc->GetTSObject()->GetConfig(&config.p)) || !config.p) {
    failure = "CMgrNX::DoTradeConnect() GetConfig fail.";
  }
  // The chain above stops at its first failing step, so failure names that step for the log, while
  // the user gets one common text headed by the service's name and id.
  if (failure) {
    QoLog().Write(QOLOG_ERROR, "%s", failure);
    LoginUi().ShowMessage(nullptr, prefix + ResourceText(kTradeLoginFail));
    return 0;
  }
  if (LoginUi().RunTradeLoginDlg(nIndex, config.p) == 1) return 1;
  // Checked once the login dialog has closed, so the update dialog does not open on top of it.
  if (m_nLastLoginCode == NXP_LOGIN_FORCE_UPDATE) LoginUi().OpenForceUpdateDlg();
  return 0;
}

// Without a frame there is no modal dialog, and IsLoginDialog is asked about a null window.
BOOL CMgrNX2::IsLoginDialogOpen() {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  return IsLoginDialog(frameMgr ? frameMgr->GetModalDialog() : nullptr);
}

// Builds the login request from the login record, sends it through RunLoginRequest and passes the
// answer to HandleConnResult. A zero bFresh marks a repeated login that must end on the same trade
// UID. nAccType and nSeparate accept a special value each that derives the setting from the record
// or the edition.
int CMgrNX2::HandleConn(int nIndex, CWnd* pOwner, int bFresh, int nAccType, int nSeparate) {
  Held<ITSObject> object;
  object.p = GetTSObject(nIndex);
  if (!object.p) {
    InternalFailure(__LINE__);
    return 0;
  }
  // Held releases one reference at the end, and GetTSObject's pointer is borrowed. The own
  // reference also keeps the object alive through the long wait for the answer.
  object.p->AddRef();

  const CTradeLoginSetting& s = TradeSetting();
  // Accepted are the marker for "derive it from the login method", the unbroken range from the
  // default type to the futures password type, and the general type, which lies outside that
  // range. Other values return 0 before anything is sent, with no error text set here.
  if (nAccType != TS_ACC_TYPE_OF_METHOD &&
      !((nAccType >= QOV_ACC_DEFAULT && nAccType <= QOV_ACC_FUTOPT_PASSWORD) ||
        nAccType == QOV_ACC_GENERAL))
    return 0;
  NXP_LOGIN_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nSeparate = nSeparate == TS_SEPARATE_OF_EDITION ? DefaultSeparate() : nSeparate;
  info.nAccType = nAccType == TS_ACC_TYPE_OF_METHOD ? AccTypeOfMethod(s.m_nTradeMethod) : nAccType;
  CopyFixedField(info.szBID, s.m_strTradeBID);
  // Account and futures logins put the broker id in front, and the serial goes at the end in each
  // case. Broker "B01", account "1234567" and serial "2" give "B0112345672"; a login by id with
  // the same serial gives just the id followed by "2".
  std::string loginId = PlainLoginId(s);
  if (s.m_nTradeMethod == NXP_LOGIN_METHOD_ACCOUNT || s.m_nTradeMethod == NXP_LOGIN_METHOD_FUTOPT)
    loginId = s.m_strTradeBID + loginId;
  loginId += s.m_strLoginSerial;
  CopyFixedField(info.szLoginID, loginId);
  // The test uses the argument and not info.nAccType, so the separate futures password is sent
  // only if the caller asked for that type; a type derived from the method uses the ordinary trade
  // password.
  CopyFixedField(info.szPassword,
                 nAccType == QOV_ACC_FUTOPT_PASSWORD ? s.m_strTradeFutOptPass : s.m_strTradePWD);
  info.nUseMultiMarket = UseMultiMarket();
  info.nSimType = DealMgr()->IsTradeSimType(2) ? 1 : 0;

  Held<ITSResult> result;
  if (!RunLoginRequest(object.p, info, "HandleConn", &result.p)) return 0;
  // This is the code of the request as a whole. Whether the server accepted the login is a
  // separate code, tested in HandleConnResult. The trading model may supply its own wording;
  // otherwise the description and code of the answer are shown.
  if (const int code = result.p->GetResultCode(); code != 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConn() GetResultCode() is %d", code);
    if (!DealMgr()->XferErrorCode(code, m_strLastError))
      m_strLastError = DescAndCode(TextOrEmpty(result.p->GetDescription()),
                                   TextOrEmpty(result.p->GetErrorCode()));
    return 0;
  }
  Held<ITSResultLogin> login;
  if (!NXPResult_Login(result.p, &login.p) || !login.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConn() NXPResult_Login fail.");
    InternalFailure(__LINE__);
    return 0;
  }
  // info.nSeparate is passed on instead of the argument, because the argument may still be the
  // marker that leaves the choice to the edition.
  return HandleConnResult(nIndex, login.p, info.nSeparate, pOwner, bFresh);
}

// Takes an accepted login over step by step: UID, user, accounts, certificates, extra texts, login
// state and, when not separate, the data-service part. The order matters, since later steps read
// what earlier ones stored. A return of 0 does not roll back the steps already taken.
int CMgrNX2::HandleConnResult(int nIndex, ITSResultLogin* pLogin, int nSeparate, CWnd* pOwner,
                              int bFresh) {
  QoLog().Write(QOLOG_INFO, "Login Result:");
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  ITSObject* object = GetTSObject(nIndex);
  if (!pLogin || !svc || !object) {
    InternalFailure(__LINE__);
    return 0;
  }

  // The login code.
  m_nLastLoginCode = pLogin->GetLoginCode();
  if (m_nLastLoginCode != NXP_LOGIN_OK) {
    // Copied to strings at once, with null becoming empty, since the code is needed both as a
    // number and as text.
    const std::string code = TextOrEmpty(pLogin->GetErrorCode());
    const std::string desc = TextOrEmpty(pLogin->GetDescription());
    // atoi yields 0 for a code that does not start with a number, so m_nLastErrorCode can be 0
    // after a refused login; the text in m_strLastError keeps the full code.
    m_nLastErrorCode = std::atoi(code.c_str());
    const std::string detail =
        "LoginCode=" + std::to_string(m_nLastLoginCode) + " ErrCode=" + code + " Desc=" + desc;
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() Login fail:%s", detail.c_str());
    m_strLastError = DescAndCode(desc, code);
    if (m_nLastLoginCode == NXP_LOGIN_FORCE_UPDATE) {
      QoLog().Write(QOLOG_INFO, "CMgrNX::HandleConnResult() Login Force Update");
      LoginUi().HandleForceUpdate(TextOrEmpty(pLogin->GetUpdateInfo()));
    }
    return 0;
  }

  // Server time.
  if (const int64_t seconds = pLogin->GetServerTime(); seconds > 0) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    MVSetServerTime((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday,
                    tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec);
  }

  // The trade UID; a re-login must keep it.
  const std::string uid = win::Trim(TextOrEmpty(pLogin->GetTradeID()));
  // Checked ahead of the takeover because the UID is the key under which the UID manager files
  // authorisation key, certificates and login state.
  if (uid.empty()) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() GetTradeID is empty.");
    InternalFailure(__LINE__);
    return 0;
  }
  // Compared before TradeUid stores the new value; afterwards the two would be equal and the check
  // would have no effect.
  if (!bFresh && svc->GetTradeUid() != uid) {
    LoginUi().ShowMessage(pOwner, ResourceText(kOtherUid));
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() Relogin different UID account.");
    InternalFailure(__LINE__);
    return 0;
  }
  QoLog().Write(QOLOG_INFO, "Trade UID: %s", MaskedForLog(uid));
  TradeUid(nIndex, uid);

  // Test accounts may come without accounts.
  CLoginInfo* loginInfo = GetLoginInfo();
  // Also bounds the account loop further down, so a test login without accounts passes through it
  // with no rounds.
  const int accCount = pLogin->GetAccCount();
  if (pLogin->IsTestAccount()) {
    if (loginInfo) loginInfo->m_tradeLoginSetting.m_nTestAccount = 1;
    QoLog().Write(QOLOG_INFO, "Test Account !!");
  } else {
    // Written for ordinary logins as well, so that the mark of an earlier test login does not stay
    // in the record.
    if (loginInfo) loginInfo->m_tradeLoginSetting.m_nTestAccount = 0;
    if (accCount < 1) {
      QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() GetAccCount return 0.");
      InternalFailure(__LINE__);
      return 0;
    }
  }

  // The first UID of the service is its primary one.
  CUidMgr* uids = GetUidMgrArray().FindTradeService(svc->GetId());
  // uids is null when no UID manager is found for the service; the steps that need one are then
  // skipped and the login still goes on. A later login that finds UIDs present leaves the primary
  // and the current one as they are.
  if (uids && uids->GetUidCount() == 0) {
    QoLog().Write(QOLOG_INFO, "Primary UID: %s", MaskedForLog(uid));
    uids->SetMainUid(uid);
    uids->SetCurrentUid(uid);
  }

  // The user behind the service.
  const std::string& password = TradeSetting().m_strTradePWD;
  NXP_USER_INFO user;
  std::memset(&user, 0, sizeof user);
  CopyFixedField(user.szUID, uid);
  CopyFixedField(user.szPassword, password);
  object->SetUserInfo(&user);
  // The record carries the password in plain text, so it is cleared as soon as the trading object
  // has been given it.
  std::memset(&user, 0, sizeof user);
  // A fresh login starts from an empty account list. A repeated one keeps the list and rebuilds
  // the filter instead, which the account loop below fills through AddAccountFilter.
  if (bFresh) {
    object->ClearAccounts();
  } else {
    // Only the accounts of this login need their first trade data again.
    ClearAccountFilter();
    EnableAccountFilter();
  }

  // The trading model's settings of this user, in the trade-login edition.
  if (!nSeparate) LoadTradeSettings(pLogin);

  // Accounts in the trading model's order.
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  // An account that cannot be read is left out, so the list can be shorter than accCount. The type
  // is preset to "none", so a record whose type is not filled in does not carry a random one. The
  // local copy is wiped after each round because it can hold keys.
  for (int i = 0; i < accCount; ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    account.nAccType = QOV_ACC_NONE;
    if (pLogin->GetAccount(i, &account)) accounts.push_back(account);
    std::memset(&account, 0, sizeof account);
  }
  DealMgr()->ReOrderAccount(accounts);
  std::map<std::string, std::string> agreements;
  for (NXP_ACCOUNT_RECORD& account : accounts) {
    // The password comes from the login record and is added as late as possible; the wipe at the
    // end of the round removes it from the list again.
    CopyFixedField(account.szPassword, password);
    object->AddAccount(&account);
    if (uids) uids->AddAccount(&account);
    AddAccountFilter(FixedFieldText(account.szAccount));
    // Keyed by the person's id, so several accounts of one person lead to a single page: three
    // open accounts under two ids give two entries. Where keys differ, the last account in the
    // trading model's order wins.
    if (account.nAgree == 0)
      agreements[FixedFieldText(account.szIDNO)] = FixedFieldText(account.szTradeKey);
    QoLog().Write(QOLOG_INFO,
                  "UID:%s TradeID:%s ChgPwd:%d Credit:%d MsgServer:%s MsgPort:%d MsgID:%s "
                  "MsgServerName:%s AccFlag:%d Creator:%s",
                  MaskedForLog(FixedFieldText(account.szUID)),
                  MaskedForLog(FixedFieldText(account.szAccount)), account.nChangePwd,
                  account.nCredit, FixedFieldText(account.szMsgServer).c_str(), account.nMsgPort,
                  FixedFieldText(account.szMsgID).c_str(),
                  FixedFieldText(account.szMsgServerName).c_str(), account.nAccFlag,
                  FixedFieldText(account.szCreator).c_str());
    std::memset(&account, 0, sizeof account);
  }

  // Agreement pages and trade panes.
  OpenAgreementPages(agreements);
  // After the account loop, so the panes are refreshed with the new accounts already added.
  LoginUi().RefreshTradePanes();

  // Authorisation key and certificate requirements.
  if (uids) {
    // The certificate requirements are replaced as a whole. Without ClearCA a repeated login would
    // add its records to those of the login before.
    uids->SetAuthKey(uid, TextOrEmpty(pLogin->GetAuthKey()));
    uids->ClearCA(uid);
  }
  for (int i = 0; i < pLogin->GetCACount(); ++i) {
    NXP_CA_RECORD ca;
    std::memset(&ca, 0, sizeof ca);
    // An unreadable record is skipped and not treated as a failed login.
    if (!pLogin->GetCAInfo(i, &ca)) continue;
    object->AddCA(&ca);
    if (uids) uids->AddCA(uid, &ca);
    QoLog().Write(QOLOG_INFO, "[CA] Type:%d Require:%d CLSID:%s Param:%s Msg:%s InitSignString:%s",
                  ca.nType, ca.nRequire, FixedFieldText(ca.szCLSID).c_str(),
                  FixedFieldText(ca.szInitParam).c_str(), FixedFieldText(ca.szMsg).c_str(),
                  FixedFieldText(ca.szInitSignString).c_str());
    std::memset(&ca, 0, sizeof ca);
  }

  // The login service's extra texts; the primary UID's further UIDs.
  QOVSetExtra(WideToUtf8(pLogin->GetExtra()).c_str());
  // Has to precede the reads of "MultiUID" below and "ClientIP" in TakeDataServiceLogin, as both
  // are looked up in the trade extra text.
  QOVSetTradeExtra(WideToUtf8(pLogin->GetTradeExtra()).c_str());
  if (uids && uid == uids->SetMainUid(std::string())) {
    // A missing value reads as an empty string, which atoi turns into 0. Serialize(TRUE) then
    // loads the associations that DoTradeLogout saves with Serialize(FALSE).
    uids->SetMultiUID(std::atoi(LoginTradeExtraValue("MultiUID").c_str()));
    uids->Serialize(TRUE);
  }

  // Logged in; the service takes its trading date.
  if (uids) uids->SetLoginState(uid, 1);
  svc->TakeTradingDate(pLogin);
  QoLog().Write(QOLOG_INFO, "Handle Trade Date...");
  svc->HandleLoginTDates(pLogin);

  // A separate login ends here. Otherwise the same answer also has to log in the data service, and
  // its outcome decides the result of the whole login.
  if (nSeparate) return 1;
  return TakeDataServiceLogin(pLogin, uid, pOwner);
}

void CMgrNX2::LoadTradeSettings(ITSResultLogin* pLogin) {
  CUserFolders* folders = GetUserFolders();
  if (!folders) return;
  // With settings kept per account, the user's folder is the one of the login's user id.
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  // The size is checked against the record before a field is read, since a short block would be
  // read past its end. Without a usable block the settings are loaded from the current user's
  // folder.
  int size = 0;
  const auto* block = static_cast<const NXP_QUOTE_ACC_INFO*>(pLogin->GetQuoteAccInfo(&size));
  const bool perAccount = frameMgr && frameMgr->IsSaveSettingByAccount() == 1 && block &&
                          size >= static_cast<int>(sizeof *block);
  // The user id is switched only for the load and then put back. GetDataFolder has to be called
  // between the two switches, because it is the call that should see the login's user.
  const std::string previous = folders->GetUserID();
  if (perAccount) folders->SetUserID(win::Trim(FixedFieldText(block->szUserIDFull)));
  DealMgr()->LoadSetting(folders->GetDataFolder());
  if (perAccount) folders->SetUserID(previous);
}

// Takes the data-service half of a combined login from the quote account block: servers, login
// record, authorisations and data set. It relies on HandleConnResult having stored the trade extra
// text. A 0 fails the whole login, with the reason in m_strLastError.
int CMgrNX2::TakeDataServiceLogin(ITSResultLogin* pLogin, const std::string& uid, CWnd* pOwner) {
  int size = 0;
  const auto* block = static_cast<const NXP_QUOTE_ACC_INFO*>(pLogin->GetQuoteAccInfo(&size));
  if (!block || size < static_cast<int>(sizeof *block)) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() GetQuoteAccInfo Failed.");
    InternalFailure(__LINE__);
    return 0;
  }
  const std::string userId = win::Trim(FixedFieldText(block->szUserIDFull));
  // An empty user id means that the trade login is good but carries no exchange right, so there is
  // no data service to log in to. That has its own message and popup, unlike the internal
  // failures.
  if (userId.empty()) {
    QoLog().Write(QOLOG_ERROR,
                  "CMgrNX::HandleConnResult() %s(TradeUID:%s) has not any exchange right.",
                  userId.c_str(), uid.c_str());
    // Filled in by MessageIdForCode but not used here: the text alone matters.
    int retry = 0;
    m_strLastError = ResourceText(CMgrQov::MessageIdForCode(kTradeNoExchangeRight, &retry));
    LoginUi().ShowPopupLogout(m_strLastError);
    return 0;
  }
  // Precedes the reads of "RTVer" and "DataSet" below, which are looked up in this text.
  QOVSetUserExtra(TextOrEmpty(pLogin->GetUserExtra()).c_str());

  // The quote engine's connection.
  CMgrMv* mv = GetMgrMv();
  // A reference into the quote engine manager, so the assignments change its record directly.
  MVServerRecord& server = mv->GetServerRecord();
  CopyFixedField(server.szHtmlHost, FixedFieldText(block->szHtmlHost));
  CopyFixedField(server.szDBServer, FixedFieldText(block->szDBServer));
  CopyFixedField(server.szRTServer, FixedFieldText(block->szRTServer));
  CopyFixedField(server.szRTPull, FixedFieldText(block->szRTPull));
  server.nRTPort = block->nRTPort;

  // The login record.
  CLoginInfo* info = GetLoginInfo();
  const std::string& password = TradeSetting().m_strTradePWD;
  // Comes before the authorisation calls below, which take their key and their exchange, news and
  // app ids from this record.
  info->FillFromLoginBlock(*block);
  info->m_tradeLoginSetting.m_strTitleText = FixedFieldText(block->szTitleText);
  info->Name(uid);
  info->Password(password);
  CMgrQov* qov = GetMgrQov();
  qov->SetTypedAddress(FixedFieldText(block->szQovServer));

  // Authorisation of the quote engine and the trading objects.
  MVSetAuth(info->m_strKey.c_str(), info->m_strExchID.c_str(), info->m_strNewsID.c_str(),
            info->m_strAppID.c_str());
  NXSetAuth(info->m_strKey.c_str());
  MVMsgSetAuth(info->m_strKey.c_str());
  // Without an "RTVer" value the version becomes 0.
  mv->SetRTVersion(std::atoi(LoginUserExtraValue("RTVer").c_str()));
  const std::string frequencies = FixedFieldText(block->szExchPullFreq);
  mv->SetPullFrequencies(info->m_strExchID, frequencies);
  QoLog().Write(QOLOG_INFO, "ExchPullFreq: %s", frequencies.c_str());
  // The position is the kind passed to GetAuthList: 0 for "Exch", 1 for "News", 2 for "App". The
  // order must not change, or lists would be saved under the wrong name.
  static const char* const kAuthNames[] = {"Exch", "News", "App"};
  for (int kind = 0; kind < 3; ++kind) {
    const QOV_AUTHINFO* records = nullptr;
    const int count = pLogin->GetAuthList(kind, &records);
    if (count > 0 && records) qov->SaveAuthToRegistry(kAuthNames[kind], records, count);
  }
  // A block without help paths saves an empty map.
  qov->SaveHelpPaths(block->pHelpPaths ? *block->pHelpPaths : std::map<std::string, std::string>());

  // The data set: a change the running engine cannot take needs a restart, for the whole run.
  const std::string defaultSet = win::LoadStringText(kTradeDefaultDataSet);
  // An absent name means the default set on both sides of the comparison. A first run with no
  // stored value and no value from the server therefore compares default with default and sees no
  // change.
  std::string dataSet = LoginUserExtraValue("DataSet");
  if (dataSet.empty()) dataSet = defaultSet;
  CWinApp* app = AfxGetApp();
  std::string previous = app ? app->GetProfileString("Settings", "DataSet", "") : std::string();
  if (previous.empty()) previous = defaultSet;
  // Stored even if the running engine cannot switch, so the stored name alone does not show that a
  // restart is due. With "A" stored and "B" received, the next login compares "B" with "B".
  if (app) app->WriteProfileString("Settings", "DataSet", dataSet.c_str());
  if (dataSet != previous) {
    CAppHost* appHost = GetAppHost();
    // Once the program has finished starting, a change of set needs a restart. Before that the
    // engine is asked to begin with the new set, and a restart is needed only if it declines.
    if (appHost && appHost->IsAppInitReady())
      GetSessionHost()->SetDataSetRestartNeeded();
    else if (!MVRefreshBegin(FixedFieldText(server.szDBServer).c_str(), info->m_strKey.c_str(),
                             dataSet.c_str()))
      GetSessionHost()->SetDataSetRestartNeeded();
  }
  // Tested apart from the comparison above, because the flag lasts for the run: a second login
  // that sees no change is still refused until the program is restarted.
  if (GetSessionHost()->IsDataSetRestartNeeded()) {
    m_strLastError = ResourceText(kTradeDataSetChanged);
    LoginUi().ShowMessage(pOwner, m_strLastError);
    m_nLastErrorCode = -1;
    return 0;
  }

  // An empty value keeps the address in use instead of overwriting it with nothing.
  if (const std::string ip = LoginTradeExtraValue("ClientIP"); !ip.empty()) {
    NXSetIP(ip.c_str());
    QoLog().Write(QOLOG_INFO, "CMgrNX::HandleConnResult() SetIP: %s.", ip.c_str());
  }
  qov->ReadMsgPumpOverride();
  return 1;
}

// ---- Logout ----

int CMgrNX2::SendLogoutRequest(int nIndex) {
  // Sends the logout without waiting for its answer, so 1 means sent and not confirmed. The
  // request describes the session from the login record, which therefore must still hold the
  // values of the login.
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return 0;
  const CTradeLoginSetting& s = TradeSetting();
  NXP_LOGOUT_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nSeparate = DefaultSeparate();
  info.nAccType = AccTypeOfMethod(s.m_nTradeMethod);
  CopyFixedField(info.szBID, s.m_strTradeBID);
  // The plain id is sent here, with the broker id in its own field and without the serial that
  // HandleConn appends to the login.
  CopyFixedField(info.szLoginID, PlainLoginId(s));
  // A combined session is also named by its trade UID. DoTradeLogout clears the UID manager after
  // this request, not before.
  if (info.nSeparate == 0) CopyFixedField(info.szUID, TradeUid(nIndex, std::string()));
  Held<ITSRequest> request;
  if (!NXPRequest_Logout(object, &request.p, &info) || !request.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SendLogoutRequest() NXPRequest_Logout fail.");
    return 0;
  }
  // A negative value is a failure to send; zero and above count as sent.
  if (const int sent = request.p->CallNoWait(); sent < 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::SendLogoutRequest() CallNoWait fail.%d", sent);
    return 0;
  }
  return 1;
}

// Asks before logging out, unless bSkipQuestions is set, and leaves the work to DoTradeLogout.
// Skipping the questions also skips the reset of the certificate plug-ins.
int CMgrNX2::DoTradeDisconnect(int nIndex, int bSkipQuestions) {
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  if (!svc) return 0;
  if (!bSkipQuestions) {
    if (TradeConnState(nIndex) != TS_NOT_CONNECTED) {
      std::string text = ResourceText(kAskLogout);
      // In the trade-login edition there is only this one session to name.
      if (!IsTradeLoginEdition()) text = svc->GetDisplayName() + "\n" + text;
      // "No" is the default button, so a stray Enter keeps the session. Choosing it returns 0 with
      // nothing changed.
      if (AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return 0;
    }
    ResetCAPlugins(nIndex);
  }
  return DoTradeLogout(nIndex);
}

// Closes the session locally whether or not the request can be sent: the result of
// SendLogoutRequest is ignored, so a broken connection does not keep the service logged in. In the
// trade-login edition the data service is disconnected first, while the trade session it depends
// on still stands.
int CMgrNX2::DoTradeLogout(int nIndex) {
  if (!GetTradeServiceAt(nIndex)) return 0;
  // The data-service session of this edition rides on the trade session.
  if (IsTradeLoginEdition()) GetMgrQov()->Connect(0, 1);
  TradeConnState(nIndex, TS_NOT_CONNECTED, 0);
  SendLogoutRequest(nIndex);
  // The associations of the primary UID outlive the session; the UIDs themselves do not.
  if (CUidMgr* uids = GetUidMgrArray().FindTradeService(GetTradeServiceId(nIndex))) {
    // Saving has to come before Clear, which drops the UIDs. A failed save is logged and does not
    // stop the logout.
    if (!uids->Serialize(FALSE))
      QoLog().Write(QOLOG_ERROR, "CMgrNX::DoTradeLogout() saving the UID associations fails.");
    uids->Clear(TRUE);
  }
  return 1;
}

// Repeats the login of a running service, for instance with another account type. HandleConn is
// told that the login is a repeated one, so a different trade UID is refused and the service keeps
// its own.
int CMgrNX2::ReloginTradeService(const std::string& id, int nIndex, CWnd* pOwner, int nAccType) {
  if (!FindTradeServiceById(id)) return 0;
  if (!HandleConn(nIndex, pOwner, TS_LOGIN_AGAIN, nAccType, TS_SEPARATE)) return 0;
  // Turned off and on again so that processing starts anew with the accounts of this login;
  // message connection, login state and futures certificates follow once it runs.
  SetTradeDataProcessing(nIndex, 0);
  SetTradeDataProcessing(nIndex, 1);
  GetMgrMsg()->ConnectTradeService(id);
  TradeConnState(nIndex, TS_LOGGED_IN, 1);
  SetupTypeCA(nIndex, QOV_ACC_FUTOPT);
  return 1;
}

// ---- Further UIDs ----

int CMgrNX2::ConnectUid(const std::string& id, const std::string& uid, const std::string& password,
                        int bConnect, CWnd* pOwner) {
  // Cleared first, so the text shown in the loop below belongs to an attempt of this call.
  m_strLastError.clear();
  if (!bConnect) return HandleDisconnUID(id, uid, pOwner);
  // A supplied password gets one attempt without a prompt; the caller reads the reason for a
  // failure from m_strLastError.
  if (!password.empty()) return HandleConnUID(id, uid, password, pOwner);
  int result = 0;
  std::string typed;
  // Asks again after each failed attempt until a login succeeds or the prompt is left, in which
  // case result is still 0. typed lives outside the loop, so the prompt receives the previous
  // entry again.
  while (LoginUi().PromptUidPassword(uid, typed) == 1) {
    result = HandleConnUID(id, uid, typed, pOwner);
    if (result == 1) break;
    if (!m_strLastError.empty()) LoginUi().ShowMessage(pOwner, m_strLastError);
  }
  // The typed password is overwritten before its memory is given back.
  std::fill(typed.begin(), typed.end(), '\0');
  return result;
}

// Logs in one more UID beside the service's current one. It follows the same steps as HandleConn,
// but the answer goes into the UID manager alone: trade UID, trading object and data service stay
// untouched. SwitchUid can later put the stored accounts to use.
int CMgrNX2::HandleConnUID(const std::string& id, const std::string& uid,
                           const std::string& password, CWnd*) {
  Held<ITSObject> object;
  object.p = GetTSObject(id);
  if (!object.p) {
    InternalFailure(__LINE__);
    return 0;
  }
  object.p->AddRef();
  NXP_LOGIN_INFO info;
  std::memset(&info, 0, sizeof info);
  // A further UID is a trade login of its own in both editions and does not bring a data-service
  // login with it.
  info.nSeparate = 1;
  CopyFixedField(info.szLoginID, uid);
  CopyFixedField(info.szPassword, password);
  info.nUseMultiMarket = UseMultiMarket();
  info.nSimType = DealMgr()->IsTradeSimType(2) ? 1 : 0;
  Held<ITSResult> result;
  if (!RunLoginRequest(object.p, info, "HandleConnUID", &result.p)) return 0;

  if (const int code = result.p->GetResultCode(); code != 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnUID() GetResultCode() is %d", code);
    const std::string err = TextOrEmpty(result.p->GetErrorCode());
    const std::string desc = TextOrEmpty(result.p->GetDescription());
    // Three sources in order: the trading model's wording, then the answer's code and description
    // under their labels, and the internal failure text when the answer gives neither. An error
    // text is thus at hand for the prompt loop in ConnectUid.
    if (!DealMgr()->XferErrorCode(code, m_strLastError)) {
      if (err.empty() && desc.empty())
        InternalFailure(__LINE__);
      else
        m_strLastError = ResourceText(37438) + ":" + err + "\n" + ResourceText(37439) + ":" + desc;
    }
    return 0;
  }
  Held<ITSResultLogin> login;
  if (!NXPResult_Login(result.p, &login.p) || !login.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnUID() NXPResult_Login fail.");
    InternalFailure(__LINE__);
    return 0;
  }
  if (const int loginCode = login.p->GetLoginCode(); loginCode != NXP_LOGIN_OK) {
    const std::string code = TextOrEmpty(login.p->GetErrorCode());
    const std::string desc = TextOrEmpty(login.p->GetDescription());
    const std::string detail =
        "LoginCode=" + std::to_string(loginCode) + " ErrCode=" + code + " Desc=" + desc;
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnUID() Login fail:%s", detail.c_str());
    m_strLastError = DescAndCode(desc, code);
    // DescAndCode is empty when the server gives no reason; the internal text then takes its
    // place.
    if (m_strLastError.empty()) InternalFailure(__LINE__);
    return 0;
  }
  if (win::Trim(TextOrEmpty(login.p->GetTradeID())).empty()) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnUID() GetTradeID is empty.");
    InternalFailure(__LINE__);
    return 0;
  }
  const int accCount = login.p->GetAccCount();
  // Unlike HandleConnResult there is no exception for test accounts: a further UID without
  // accounts would leave SwitchUid nothing to switch to.
  if (accCount < 1) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnUID() GetAccCount return 0.");
    InternalFailure(__LINE__);
    return 0;
  }
  // Only the UID manager learns the accounts; the service keeps working on its current UID.
  CUidMgr* uids = GetUidMgrArray().FindTradeService(id);
  // Without a UID manager there is nowhere to keep the accounts, yet the server has accepted the
  // login, so it counts as done.
  if (!uids) return 1;
  for (int i = 0; i < accCount; ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    account.nAccType = QOV_ACC_NONE;
    if (login.p->GetAccount(i, &account)) uids->AddAccount(&account);
    std::memset(&account, 0, sizeof account);
  }
  uids->SetAuthKey(uid, TextOrEmpty(login.p->GetAuthKey()));
  // Emptied before the loop refills it, so logging the same UID in twice does not double its
  // certificate records.
  uids->ClearCA(uid);
  for (int i = 0; i < login.p->GetCACount(); ++i) {
    NXP_CA_RECORD ca;
    std::memset(&ca, 0, sizeof ca);
    if (login.p->GetCAInfo(i, &ca)) uids->AddCA(uid, &ca);
    std::memset(&ca, 0, sizeof ca);
  }
  uids->SetLoginState(uid, 1);
  return 1;
}

// Logs a further UID out. The UID manager forgets it only after the request has gone out; if
// sending fails, the UID stays listed as logged in and the call can be repeated.
int CMgrNX2::HandleDisconnUID(const std::string& id, const std::string& uid, CWnd*) {
  ITSObject* object = GetTSObject(id);
  if (!object) return 0;
  NXP_LOGOUT_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nSeparate = 1;
  CopyFixedField(info.szLoginID, uid);
  Held<ITSRequest> request;
  if (!NXPRequest_Logout(object, &request.p, &info) || !request.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleDisconnUID() NXPRequest_Logout fail.");
    return 0;
  }
  if (const int sent = request.p->CallNoWait(); sent < 0) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleDisconnUID() CallNoWait fail.%d", sent);
    return 0;
  }
  if (CUidMgr* uids = GetUidMgrArray().FindTradeService(id)) {
    uids->SetLoginState(uid, 0);
    uids->RemoveUid(uid, FALSE);
  }
  return 1;
}

// Makes an already stored UID the current one without a new login: its accounts and certificates
// are copied from the UID manager into the trading object. Message service and data processing are
// held during the swap, and both ways out have to let them go on again.
int CMgrNX2::SwitchUid(const std::string& id, const std::string& uid) {
  const int index = FindTradeServiceIndex(id);
  CMgrMsg* msg = GetMgrMsg();
  msg->SwitchTradeService(id, 1);
  // Stopped before the lookup and the swap, so no trade data is processed while the account list
  // is empty or half filled.
  SetTradeDataProcessing(index, 0);
  CUidMgr* uids = GetUidMgrArray().FindTradeService(id);
  CUidRecord* record = uids ? uids->FindByUid(uid) : nullptr;
  ITSObject* object = GetTSObject(index);
  if (!record || !object) {
    // The service goes on with the UID it had.
    SetTradeDataProcessing(index, 1);
    msg->SwitchTradeService(id, 0);
    return 0;
  }
  // Reached only when both the record and the object exist, so a failed lookup leaves the old
  // accounts in place.
  object->ClearAccounts();
  for (const auto& account : record->m_arrAccounts) object->AddAccount(account.get());
  for (const auto& ca : record->m_arrCA) object->AddCA(ca.get());
  uids->SetCurrentUid(uid);
  // Runs while processing is still off, so the first data of the new accounts is requested before
  // normal processing resumes.
  LoginUi().RunFirstTradeDataDlg();
  SetTradeDataProcessing(index, 1);
  msg->SwitchTradeService(id, 0);
  return 1;
}

// Runs the re-login dialog for the active service, then looks up the account just used and checks
// whether its password has to be changed.
int CMgrNX2::LoginOtherAccount() {
  // Refuses to start where a further nested dialog is not allowed; the guard stays in force until
  // the function returns.
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return 0;
  const std::string id = DealMgr()->GetActServiceTSID();
  Held<ITSConfig> config;
  ITSObject* object = GetTSObject(id);
  if (!object || FAILED(object->GetConfig(&config.p)) || !config.p) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX2::LoginOtherAccount GetConfig fail.");
    LoginUi().ShowMessage(nullptr, ResourceText(kTradeLoginFail));
    return 0;
  }
  if (LoginUi().RunReLoginDlg(config.p, id) != 1) return 0;

  // The re-login dialog may have run a message loop: take service 0 afresh.
  const CTradeLoginSetting& s = TradeSetting();
  // Trading objects list accounts as broker, hyphen, number: "B01" and "1234567" give
  // "B01-1234567". The comparison is exact, so another form of the id simply finds no account.
  const std::string wanted = s.m_strTradeBID + "-" + PlainLoginId(s);
  NXP_ACCOUNT_RECORD found;
  std::memset(&found, 0, sizeof found);
  bool haveAccount = false;
  if (ITSObject* first = GetTSObject(0)) {
    NXP_ACCOUNT_RECORD account;
    for (int i = 0; !haveAccount && i < first->GetAccCount(); ++i) {
      std::memset(&account, 0, sizeof account);
      if (first->GetAccount(i, &account) && FixedFieldText(account.szAccount) == wanted) {
        found = account;
        haveAccount = true;
      }
    }
    std::memset(&account, 0, sizeof account);
  }
  // Without a match the check still runs, but gets null in place of an account. found must live
  // until the call is over, and it is wiped right after.
  CheckPasswordChange(0, 1, haveAccount ? &found : nullptr);
  std::memset(&found, 0, sizeof found);
  return 1;
}

// ---- Agreement pages ----

void CMgrNX2::OpenAgreementPages(const std::map<std::string, std::string>& agreements) {
  // A format from the service's settings takes precedence; the built-in address is used when there
  // is none.
  std::string format = LoginUi().GetServiceFormatInfo(DealMgr()->GetActServiceTSID(),
                                                      kAgreementAction, kAddressField);
  if (format.empty()) format = kAgreementAddress;
  for (const auto& [idno, key] : agreements) {
    // The part after "###" is what the page receives: for "abc###XYZ" mark is 3 and the text from
    // position 6 is "XYZ". A key without the marker, or an entry without an id, opens no page.
    const size_t mark = key.find("###");
    if (idno.empty() || mark == std::string::npos) continue;
    LoginUi().OpenUrlInBrowser(FillAddress(format, idno, key.substr(mark + 3)));
  }
}

// ---- Service queries ----

int CMgrNX2::GetTradeServerPath(std::string& server, std::string& path, int nIndex, int bRegistry) {
  // Both outputs are cleared first, so an earlier value of the caller cannot pass for a result.
  // The service's configuration is asked first and the stored settings second, the latter only if
  // bRegistry allows it.
  server.clear();
  path.clear();
  if (ITSObject* object = GetTSObject(nIndex)) {
    Held<ITSConfig> config;
    NXP_CONFIG_INFO info;
    std::memset(&info, 0, sizeof info);
    info.nKind = NXP_CONFIG_SERVER;
    if (SUCCEEDED(object->GetConfig(&config.p)) && config.p &&
        SUCCEEDED(config.p->GetConfigItem(&info, sizeof info))) {
      // The server record: the server text in its first 32 bytes, the path in the next 32.
      server = BoundedText(info.szText, kServerFieldSize);
      // Either half may use its full 32 bytes without a terminator, so both are read with a bound;
      // an unbounded read of a full server name would run on into the path.
      path = BoundedText(info.szText + kServerFieldSize, kServerFieldSize);
    }
  }
  // The pair is replaced as a whole: a server without a path is dropped as well, so that a server
  // from one source is not combined with a path from the other.
  if ((server.empty() || path.empty()) && bRegistry) {
    CWinApp* app = AfxGetApp();
    server = app ? app->GetProfileString("Settings", "LastServer", "") : std::string();
    path = app ? app->GetProfileString("Settings", "LastPath", "") : std::string();
  }
  return !server.empty() && !path.empty() ? 1 : 0;
}

// Fetches a value of the login's extra text and strips its own tags. For the name "Key",
// "<Key>5</Key>" gives "5", while "<Key/>" gives an empty value and still returns 1. On 0 the
// caller's value is left as it was.
int CMgrNX2::GetLoginExtraValue(const std::string& name, std::string& value) {
  char buffer[1024] = {};
  if (!QOVGetExtraValue("", name.c_str(), buffer, sizeof buffer) || buffer[0] == '\0') return 0;
  value = buffer;
  for (const std::string& tag : {"<" + name + ">", "</" + name + ">", "<" + name + "/>"})
    value = WithoutTag(value, tag);
  return 1;
}

std::string CMgrNX2::MakeWebLoginUrl(const std::string& path, const std::string& tradeId,
                                     const std::string& account) {
  // The query format is a resource and goes through FillAddress, which puts in the trade id first
  // and the account second. The numbers 8 and 7 below are the lengths of the two schemes cut off;
  // rfind from position 0 matches at the start alone, so an address with another scheme is
  // returned unchanged.
  std::string url = path + FillAddress(win::LoadStringText(kWebLoginQuery), tradeId, account);
  // The program's own web document opens these schemes.
  if (url.rfind("https://", 0) == 0)
    url = "ohttps/halpac://" + url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    url = "ohttp/halpac://" + url.substr(7);
  return url;
}

// Joins the configured login path with the plain login id and the first account of service 0. It
// returns 0, with url untouched, when there is no trading object, configuration or readable
// account.
int CMgrNX2::GetWebLoginUrl(std::string& url) {
  ITSObject* object = GetTSObject(0);
  if (!object) return 0;
  Held<ITSConfig> config;
  if (FAILED(object->GetConfig(&config.p)) || !config.p || object->GetAccCount() < 1) return 0;
  NXP_ACCOUNT_RECORD account;
  std::memset(&account, 0, sizeof account);
  if (!object->GetAccount(0, &account)) return 0;
  char path[1024] = {};
  // The buffer starts zeroed, so a missing setting reads as an empty path.
  config.p->GetConfigValue("WebLoginPath", path, sizeof path);
  std::string text = path;
  // The value may arrive still wrapped in its tags; they have to go before the scheme test in
  // MakeWebLoginUrl, which looks at the very start of the text.
  for (const char* tag : {"<WebLoginPath>", "</WebLoginPath>"}) text = WithoutTag(text, tag);
  const CTradeLoginSetting& login = GetLoginInfo()->m_tradeLoginSetting;
  url = MakeWebLoginUrl(text, PlainLoginId(login),
                        BoundedText(account.szAccount, sizeof account.szAccount));
  return 1;
}

#pragma once
// The trading proxy's objects and records, shared by the proxy, the program and the broker
// connector (tsRuvo), which implements ITSObject and exports GetTSObject.
//
// Objects are reference counted: whoever receives an object pointer from a call owns one
// reference and gives it back with Release. Records that cross the boundary keep their byte
// layout (packed, fixed-width fields, texts zero-terminated UTF-8 cut to fit).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "win/HResult.h"
#include "win/Types.h"

#pragma pack(push, 1)

// One trading service of the proxy's settings.
struct NXP_TSINFO {
  char szID[32];     // 0
  char szName[256];  // 32
};

// Where a request reports its completion: a window gets nMsg with wParam = the ITSRequest and
// lParam = the caller's code, or (no window) the event is set. Lives only in this process.
struct NXP_NOTIFYPARAM {
  HWND hWnd;
  UINT nMsg;
  LPARAM lParam;
  HANDLE hEvent;
};

// The login request.
struct NXP_LOGIN_INFO {
  int32_t nSeparate;        // 0: 1 the trade login is separate from the data-service login
  int32_t nAccType;         // 4: QovAccType
  char szBID[32];           // 8: branch code
  char szLoginID[256];      // 40
  char szPassword[256];     // 296: a secret
  int32_t nUseMultiMarket;  // 552
  int32_t nSimType;         // 556: 1 when the trading model simulates (type 2)
};

// The logout request.
struct NXP_LOGOUT_INFO {
  int32_t nSeparate;    // 0
  int32_t nAccType;     // 4
  char szBID[32];       // 8
  char szLoginID[256];  // 40: without branch code and serial
  char szUID[256];      // 296: the trade UID when nSeparate is 0
};

// The user behind a service after its login.
struct NXP_USER_INFO {
  char szUID[256];       // 0
  char szPassword[256];  // 256: a secret
};

// One account of a login.
struct NXP_ACCOUNT_RECORD {
  int32_t nAccType;           // 0: QovAccType; QOV_ACC_NONE in an empty record
  char szAccount[32];         // 4
  char szTradeKey[512];       // 36: "...###<agreement GUID>"; a secret
  char szAccount2[256];       // 548
  char reserved1[32];         // 804
  char szUID[256];            // 836
  char szDispUID[256];        // 1092
  char szPassword[256];       // 1348: a secret
  int32_t nChangePwd;         // 1604
  int32_t nCredit;            // 1608
  char szMsgServer[512];      // 1612
  int32_t nMsgPort;           // 2124
  char szMsgID[128];          // 2128
  char szMsgKey[128];         // 2256: a secret
  char szMsgServerName[256];  // 2384
  int32_t nAccFlag;           // 2640
  char szCreator[260];        // 2644
  char szIDNO[256];           // 2904: identity number of the customer
  int32_t nAgree;             // 3160: 0 until the trading agreement is accepted
  int32_t reserved2;          // 3164
};

// One certificate requirement of a login.
struct NXP_CA_RECORD {
  int32_t nType;               // 0: 1, 2 or 3
  int32_t nRequire;            // 4
  char szCLSID[128];           // 8: certificate plug-in (NXPGetCAObject)
  char szInitParam[256];       // 136
  char szSigner[512];          // 392
  char szSignerKey[256];       // 904: a secret
  char szMsg[512];             // 1160
  char szInitSignString[256];  // 1672
  char szSignParam[32];        // 1928
  int32_t nStatus;             // 1960: 0, 1 and 31 need no prompt
  // 1964: the identity number of the customer the requirement is for; empty when it holds for
  // every customer of its kind.
  char szIDNO[256];
  char reserved[2048];  // 2220
};

// An account as a request names it; CDealMgr::BuildRequestAccInfo fills it from the service's
// account record (NXP_ACCOUNT_RECORD), the holding refresh from the trading-service object.
struct NXP_ACCOUNT_INFO {
  char szUID[256];       // 0: the account record's text at 836
  char szAccount[32];    // 256: the account id (sent as u0)
  char szTradeKey[512];  // 288: the account record's text at 36; a secret
  char szPassword[256];  // 800: the trade password; a secret
  char szCreator[256];   // 1056: the account record's text at 2644
  int32_t nAccType;      // 1312: QovAccType of the account; 0 any market
  int32_t nKind;         // 1316: the caller's kind (1 or 2 in the order-detail queries)
  char szBranch[32];     // 1320: the branch id (sent as u3)
  char szU6[8];          // 1352: sent as u6 ("5" when empty)
  char szID[32];         // 1360: the customer's identity text (sent as u1)
  char reserved[184];    // 1392
};

// The login information of a trade login in the edition whose data-service login goes through
// the trade login (ITSResultLogin::GetQuoteAccInfo). Texts are zero-terminated within their slot.
// The block ends with its two maps, which stay in the login result: pointers, valid while the
// result lives (null for none).
struct NXP_QUOTE_ACC_INFO {
  char szExchID[512];          // 0: exchange authorisation
  char szNewsID[512];          // 512: news authorisation
  char szAppID[512];           // 1024: application authorisation
  char szLastAuthTime[32];     // 1536
  char szKey[1024];            // 1568: quote-engine key; a secret
  char szQovServer[256];       // 2592: data-service address
  char szHtmlHost[512];        // 2848: the quote-engine connection's four texts and port
  char szDBServer[512];        // 3360
  char szRTServer[512];        // 3872
  int16_t nRTPort;             // 4384
  char reserved1[2];           // 4386
  char szRTPull[512];          // 4388
  char szDefExch[512];         // 4900
  char szDefExchPush[512];     // 5412
  char szSysMsgSeq[8];         // 5924: decimal text
  char szUserIDFull[128];      // 5932
  char szServerTime[32];       // 6060
  char szAutoLogoutTime[32];   // 6092
  char szExchPullFreq[512];    // 6124
  char szRTConnectParam[128];  // 6636
  char szTitleText[1216];      // 6764
  const std::map<std::string, std::string>* pHelpPaths;  // 7980: help-site name -> address
  const std::map<std::string, std::string>* pValues;     // named login values
};

#pragma pack(pop)

static_assert(offsetof(NXP_QUOTE_ACC_INFO, szQovServer) == 2592);
static_assert(offsetof(NXP_QUOTE_ACC_INFO, nRTPort) == 4384);
static_assert(offsetof(NXP_QUOTE_ACC_INFO, szRTPull) == 4388);
static_assert(offsetof(NXP_QUOTE_ACC_INFO, szUserIDFull) == 5932);
static_assert(offsetof(NXP_QUOTE_ACC_INFO, szExchPullFreq) == 6124);
static_assert(offsetof(NXP_QUOTE_ACC_INFO, szTitleText) == 6764);
static_assert(offsetof(NXP_QUOTE_ACC_INFO, pHelpPaths) == 7980);
static_assert(sizeof(NXP_TSINFO) == 288);
static_assert(sizeof(NXP_LOGIN_INFO) == 560);
static_assert(sizeof(NXP_LOGOUT_INFO) == 552);
static_assert(sizeof(NXP_USER_INFO) == 512);
static_assert(sizeof(NXP_ACCOUNT_RECORD) == 3168);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szUID) == 836);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szDispUID) == 1092);
static_assert(offsetof(NXP_ACCOUNT_RECORD, nAgree) == 3160);
static_assert(sizeof(NXP_CA_RECORD) == 4268);
static_assert(offsetof(NXP_CA_RECORD, nStatus) == 1960);
static_assert(offsetof(NXP_CA_RECORD, szIDNO) == 1964);
static_assert(sizeof(NXP_ACCOUNT_INFO) == 1576);
static_assert(offsetof(NXP_ACCOUNT_INFO, szPassword) == 800);
static_assert(offsetof(NXP_ACCOUNT_INFO, nAccType) == 1312);

// Request kinds a connector executes (ITSObject::Execute).
enum NXP_REQUEST_KIND : int {
  NXP_REQ_LOGIN = 1,   // record: NXP_LOGIN_INFO; typed result: ITSResultLogin
  NXP_REQ_LOGOUT = 2,  // record: NXP_LOGOUT_INFO
};

// Typed result kinds (ITSResult::GetTypedResult).
enum NXP_RESULT_KIND : int {
  NXP_RESULT_LOGIN = 1,
};

// Login codes of a login result.
constexpr int NXP_LOGIN_OK = 0;
constexpr int NXP_LOGIN_FORCE_UPDATE = 17;  // the program must be updated before trading

// An entry of an authorisation list, as the login service lays it out (QOVObj).
struct QOV_AUTHINFO;
// The trading dates of a result (NXProxy2/TSQuery.h).
class ITSResultTDate;

class ICAPlugin;
// The certificate signature of a request (NXProxy2/TradeSrvAccount.h).
struct CTradeSrvSignature;

class ITSUnknown {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~ITSUnknown() = default;
};

// The broker, or one of its branches, as a service's configuration lists it (297 bytes).
struct NXP_BRANCH_INFO {
  char szCode[32];   // empty: no such record
  char szName[256];  // UTF-8
  char szMarket[9];  // 288: "S" securities, "F" futures
};
static_assert(sizeof(NXP_BRANCH_INFO) == 297);

// An information entry of a service's configuration (2056 bytes): the kind goes in first.
struct NXP_CONFIG_INFO {
  int32_t nKind;  // NXP_CONFIG_WEBSITE, NXP_CONFIG_SERVER, NXP_CONFIG_DISPLAY_NAME
  char szText[2052];
};
static_assert(sizeof(NXP_CONFIG_INFO) == 2056);
constexpr int NXP_CONFIG_WEBSITE = 0;       // the broker's home page
constexpr int NXP_CONFIG_SERVER = 1;        // the trade server (32 bytes), then its path (32)
constexpr int NXP_CONFIG_DISPLAY_NAME = 3;  // the service's display name

// Login methods a service may allow (a mask).
constexpr int NXP_LOGIN_METHOD_ID = 1;       // personal id
constexpr int NXP_LOGIN_METHOD_ACCOUNT = 2;  // branch and account number
constexpr int NXP_LOGIN_METHOD_FUTOPT = 4;   // futures and options account
constexpr int NXP_LOGIN_METHOD_GENERAL = 8;  // general login id

// Account kinds of a login request and of the accounts it answers. What a kind covers beyond
// the login method it follows is the broker's server's business.
enum QovAccType : int32_t {
  QOV_ACC_NONE = -1,            // an account record not filled yet
  QOV_ACC_DEFAULT = 0,          // a personal-id or UID login
  QOV_ACC_STOCK = 1,            // stock accounts: a branch and account login
  QOV_ACC_FUTOPT = 2,           // futures and options accounts: a futures and options login
  QOV_ACC_HK = 3,               // Hong Kong
  QOV_ACC_FUTOPT_PASSWORD = 4,  // futures and options, logged in with their own password
  QOV_ACC_GENERAL = 9,          // a general-id login
};

// The service's credit trading (ITSConfig::GetCreditSetting).
struct NXP_CREDIT_SETTING {
  int32_t reserved;      // 0
  int32_t nCreditKinds;  // NXP_CREDIT_KINDS_*
};
// The broker runs the agency and its own financing (credit kinds 1 to 4); any other value:
// margin purchase and short sale (kinds 5 and 6).
constexpr int NXP_CREDIT_KINDS_BROKER = 2;

// Switches of the order baskets (ITSConfig::GetBasketSwitches).
struct NXP_BASKET_SWITCHES {
  int32_t reserved[2];   // 0
  int32_t nMarketPrice;  // non-zero: Hong Kong basket rows may go out at the market price
};

// Settings of a service as its connector keeps them.
class ITSConfig : public ITSUnknown {
 public:
  // A configuration entry: the caller fills the record's first 32-bit word with the entry kind
  // (NXP_CONFIG_INFO and its kinds).
  virtual HRESULT GetConfigItem(void* record, int size) = 0;
  // A named value as text ("WebLoginPath", ...), zero-terminated and cut to size.
  virtual HRESULT GetConfigValue(LPCSTR name, LPSTR buffer, int size) = 0;
  // The broker's record; a zero-filled record and a failure when the service names none.
  virtual HRESULT GetBrokerInfo(NXP_BRANCH_INFO* record) = 0;
  virtual int GetBranchCount() = 0;
  // A zero-filled record and a failure for an index out of range.
  virtual HRESULT GetBranchInfo(int index, NXP_BRANCH_INFO* record) = 0;
  // The login methods the service allows (NXP_LOGIN_METHOD_*); 0 when it names none.
  virtual int GetLoginMethods() = 0;
  // The credit and basket records; zero-filled and a failure when the service names none.
  virtual HRESULT GetCreditSetting(NXP_CREDIT_SETTING* record) {
    if (!record) return E_POINTER;
    *record = NXP_CREDIT_SETTING{};
    return E_FAIL;
  }
  virtual HRESULT GetBasketSwitches(NXP_BASKET_SWITCHES* record) {
    if (!record) return E_POINTER;
    *record = NXP_BASKET_SWITCHES{};
    return E_FAIL;
  }
};

// The answer of a request.
class ITSResult : public ITSUnknown {
 public:
  virtual int GetResultCode() = 0;  // 0: success
  virtual LPCSTR GetErrorCode() = 0;
  virtual LPCSTR GetDescription() = 0;
  virtual LPCSTR GetAnswer() = 0;
  // The typed view of the answer (a new reference), or a failure when the kind does not apply.
  virtual HRESULT GetTypedResult(int kind, ITSUnknown** result) = 0;
  // When the broker answered: "yyyymmdd hhmmss" (local time); empty when not known.
  virtual LPCSTR GetAnswerTime() { return ""; }
  // The request kind the result answers and its sub-kind (NXPCreateResult rebuilds a result of
  // them from its answer text); -1 and 0 when the result does not say.
  virtual void GetResultType(int* kind, int* subKind) {
    if (kind) *kind = -1;
    if (subKind) *subKind = 0;
  }
};

// The typed result of a login. Texts live as long as the object.
class ITSResultLogin : public ITSUnknown {
 public:
  virtual int GetLoginCode() = 0;  // NXP_LOGIN_OK, NXP_LOGIN_FORCE_UPDATE, other failures
  virtual LPCSTR GetErrorCode() = 0;
  virtual LPCSTR GetDescription() = 0;
  virtual LPCSTR GetUpdateInfo() = 0;   // what the forced update needs
  virtual int64_t GetServerTime() = 0;  // seconds since 1970; 0 when not given
  virtual LPCSTR GetTradeID() = 0;      // the trade UID
  virtual BOOL IsTestAccount() = 0;
  virtual int GetAccCount() = 0;
  virtual BOOL GetAccount(int index, NXP_ACCOUNT_RECORD* account) = 0;
  virtual int GetCACount() = 0;
  virtual BOOL GetCAInfo(int index, NXP_CA_RECORD* ca) = 0;
  virtual LPCSTR GetAuthKey() = 0;    // a secret
  virtual LPCSTR GetTradeDate() = 0;  // yyyymmdd
  virtual const wchar_t* GetExtra() = 0;
  virtual const wchar_t* GetTradeExtra() = 0;
  virtual LPCSTR GetUserExtra() = 0;
  // The login information block (NXP_QUOTE_ACC_INFO) of the trade-login edition; null when not
  // given.
  virtual const void* GetQuoteAccInfo(int* size) = 0;
  // The authorisation list of a kind (0 exchanges, 1 news, 2 applications) of the trade-login
  // edition: its count, the records in *records (valid while the result lives); 0 when the
  // result gives none.
  virtual int GetAuthList(int kind, const QOV_AUTHINFO** records) = 0;
  // The trading dates that came with the login (a new reference); a failure when none came.
  virtual HRESULT GetTDates(ITSResultTDate** dates) {
    if (dates) *dates = nullptr;
    return E_FAIL;
  }
};

// A request built by one of the NXPRequest_ calls.
class ITSRequest : public ITSUnknown {
 public:
  // Adds an account the request is about; negative when refused (the request runs already).
  virtual int AddAccInfo(const NXP_ACCOUNT_INFO* info) = 0;
  // Runs it on a worker; completion is told as NXP_NOTIFYPARAM says. Negative: not sent.
  virtual int Call(const NXP_NOTIFYPARAM* notify) = 0;
  // Runs it on a worker without telling anyone. Negative: not sent.
  virtual int CallNoWait() = 0;
  virtual BOOL IsBusy() = 0;
  // The answer is dropped when it comes; no completion is told.
  virtual void Cancel() = 0;
  // The answer (a new reference); fails while busy or when there is none.
  virtual HRESULT GetResult(ITSResult** result) = 0;
  // The two numbers that name the request among every request of the process: a sequence
  // number and the request kind. A completion is matched to its request by them.
  virtual void GetRequestIds(int* first, int* second) = 0;

  // ---- Certificate signing (the sign check) ----
  // The text to sign starts with the initial sign string. Negative when refused.
  virtual int SetInitSignString(LPCSTR) { return -1; }
  // Signs the request through the plug-in with the signer, signer key, class id and sign
  // parameter; negative when it could not be signed (GetErrorText and GetErrorNumber say why).
  virtual int SignWithPlugin(ICAPlugin*, LPCSTR, LPCSTR, LPCSTR, LPCSTR) { return -1; }
  // What the plug-in signs: a new text in *text (the caller frees it with delete[]); 0 when
  // there is nothing to sign.
  virtual int GetSignData(char** text) {
    if (text) *text = nullptr;
    return 0;
  }
  virtual LPCSTR GetErrorText() { return ""; }
  virtual int GetErrorNumber() { return 0; }
};

// A free-form parameter set of a request (NXPCreateTSParam): positional texts.
constexpr int NXP_PARAM_VALUES = 16;
class ITSParam : public ITSUnknown {
 public:
  // Empties the values.
  virtual HRESULT Reset(int flags) = 0;
  // Sets value index (0 to NXP_PARAM_VALUES - 1; at most 63 bytes); E_INVALIDARG otherwise.
  virtual HRESULT SetText(int index, LPCSTR value) = 0;
  // The same with an integer, sent as its decimal text.
  virtual HRESULT SetNumber(int index, int value) = 0;
  // Makes n values (0 to NXP_PARAM_VALUES), every one empty until set; E_INVALIDARG otherwise.
  virtual HRESULT SetCount(int n) = 0;
  // The values set (or counted), up to the last one given; an unset one before it is empty.
  virtual int GetValueCount() = 0;
  virtual LPCSTR GetValue(int index) = 0;
};

// The connector's object of one trading service.
class ITSObject : public ITSUnknown {
 public:
  virtual HRESULT GetConfig(ITSConfig** config) = 0;
  // Connection state: 0 not connected, 1 logging in, 2 connected.
  virtual HRESULT GetState(int* state) = 0;
  virtual HRESULT SetState(int state) = 0;
  virtual HRESULT SetUserInfo(const NXP_USER_INFO* user) = 0;
  virtual HRESULT ClearAccounts() = 0;
  virtual HRESULT AddAccount(const NXP_ACCOUNT_RECORD* account) = 0;
  virtual HRESULT UpdateAccount(const NXP_ACCOUNT_RECORD* account) = 0;
  virtual int GetAccCount() = 0;
  virtual BOOL GetAccount(int index, NXP_ACCOUNT_RECORD* account) = 0;
  virtual HRESULT AddCA(const NXP_CA_RECORD* ca) = 0;
  virtual BOOL GetCAInfo(int index, NXP_CA_RECORD* ca) = 0;
  virtual BOOL GetCAInfoByType(int type, NXP_CA_RECORD* ca) = 0;
  // The requirement of a kind for the customer with that identity number: one named for that
  // customer, else one of the kind that names nobody. FALSE when neither is held.
  virtual BOOL GetCAInfo(int type, NXP_CA_RECORD* ca, LPCSTR idno);
  // Executes one request and blocks until its answer (the proxy calls it on a worker thread,
  // never on the UI thread). The answer is a new reference.
  virtual HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                          int accountCount, ITSResult** result) = 0;
  // The same with the certificate signature the request's plug-in made (the sign check); a
  // service without signed pages runs it as Execute.
  virtual HRESULT ExecuteSigned(int kind, const void* record, int size,
                                const NXP_ACCOUNT_INFO* accounts, int accountCount,
                                const CTradeSrvSignature* signature, ITSResult** result) {
    (void)signature;
    return Execute(kind, record, size, accounts, accountCount, result);
  }
  // The trade user id of the service's login (the UID the program set), zero-terminated and cut
  // to size; an empty text and a failure when none was set or the object keeps none.
  virtual HRESULT GetUserId(LPSTR buffer, int size) {
    if (buffer && size > 0) buffer[0] = '\0';
    return E_FAIL;
  }
  // A logout request is being sent: the proxy calls it on the sending thread before the worker
  // runs the request. An object that forgets its session on logout forgets it here, as the
  // worker may run after the next login already set the state and the user again.
  virtual void OnLogoutSent() {}
};

// Inline: the connectors are libraries of their own and implement the interface without the
// proxy's code.
inline BOOL ITSObject::GetCAInfo(int type, NXP_CA_RECORD* ca, LPCSTR idno) {
  if (!ca) return FALSE;
  const std::string id = idno ? idno : "";
  // The requirements are read one by one; each copy is wiped, as they carry the signer key.
  NXP_CA_RECORD item, shared;
  std::memset(&item, 0, sizeof item);
  std::memset(&shared, 0, sizeof shared);
  BOOL haveShared = FALSE, found = FALSE;
  for (int i = 0; !found && GetCAInfo(i, &item); ++i) {
    if (item.nType == type) {
      const std::string named(item.szIDNO, strnlen(item.szIDNO, sizeof item.szIDNO));
      if (!id.empty() && named == id) {
        *ca = item;
        found = TRUE;
      } else if (named.empty() && !haveShared) {
        shared = item;
        haveShared = TRUE;
      }
    }
    std::memset(&item, 0, sizeof item);
  }
  if (!found && haveShared) *ca = shared;
  std::memset(&shared, 0, sizeof shared);
  return found || haveShared;
}

// What the proxy offers a connector: pushed trade notices (record of at most 384 bytes) and
// message-channel notices (record of at most 404 bytes, plus the dynamic data of kind 9).
// Callable from any thread.
class ITSHost {
 public:
  virtual void PostTradeNotify(int type, const void* record, int size) = 0;
  virtual void PostMsgNotify(int kind, const void* record, int size, const char* dynamicData,
                             int dynamicSize) = 0;

 protected:
  virtual ~ITSHost() = default;
};

// A connector that serves the proxy's service objects itself exports "GetTSServiceObject": the
// object of the service (a new reference) in *object; non-zero on success. The broker's
// trading-server connector (tsRuvo) exports "GetTSObject" instead (TradeSrvObject.h), which the
// proxy hands out through NXPGetTradeSrvObject.
using PFN_GETTSOBJECT = int (*)(LPCSTR serviceId, ITSHost* host, ITSObject** object);

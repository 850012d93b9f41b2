#include "NXProxy2/TradeSrvService.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/AccFlags.h"
#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvDetail.h"
#include "NXProxy2/TradeSrvQueries.h"
#include "NXProxy2/TradeSrvObject.h"
#include "NXProxy2/TradeSrvStockQuota.h"
#include "win/Codec.h"
#include "win/TextUtil.h"

namespace {

std::atomic<int> g_liveServices{0};

using nxp::detail::CRefCounted;
using nxp::detail::CTradeSrvCommandResult;
using nxp::detail::Wipe;

// Fixed fields are zero-terminated; a field without its zero is read to its end.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

template <std::size_t N>
void SetField(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// Field positions of the account list's records.
enum { kActType = 0, kActAccount = 3, kActId = 4, kActCAType = 13 };
// The connector's certificate list (eCAStatusCheck): the requirements of the login's accounts.
constexpr int kCertificateListCmd = 9;

std::string FieldOf(const std::vector<std::string>& record, int index) {
  return index < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(index)]
                                                 : std::string();
}

// The account type of an account kind letter of the broker's list; the fallback for others.
int AccTypeOfKind(const std::string& kind, int fallback) {
  // An emerging-stock account is a stock account (its flag tells it apart).
  if (kind == "S" || kind == "E") return QOV_ACC_STOCK;
  if (kind == "F") return QOV_ACC_FUTOPT;
  if (kind == "HK" || kind == "H") return QOV_ACC_HK;
  return fallback;
}

// The market of an account type: futures and options accounts of either login are one market.
int MarketOfAccType(int accType) {
  return accType == QOV_ACC_FUTOPT_PASSWORD ? QOV_ACC_FUTOPT : accType;
}

// The connector's market flag of an account kind letter: stocks, futures, Hong Kong.
int MarketFlagOfKind(const std::string& kind) {
  if (kind == "S" || kind == "E") return 1;
  if (kind == "F") return 2;
  if (kind == "HK" || kind == "H") return 16;
  return 0;
}

class CTradeSrvLoginResult : public CRefCounted<ITSResultLogin> {
 public:
  int m_loginCode = NXP_LOGIN_NOT_AVAILABLE;
  std::string m_errCode, m_desc, m_tradeId, m_tradeDate;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  ITSResultTDate* m_dates = nullptr;  // one reference held; null for a failed login

  int GetLoginCode() override { return m_loginCode; }
  LPCSTR GetErrorCode() override { return m_errCode.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
  LPCSTR GetUpdateInfo() override { return ""; }
  int64_t GetServerTime() override { return 0; }
  LPCSTR GetTradeID() override { return m_tradeId.c_str(); }
  BOOL IsTestAccount() override { return FALSE; }
  int GetAccCount() override { return static_cast<int>(m_accounts.size()); }
  BOOL GetAccount(int index, NXP_ACCOUNT_RECORD* account) override {
    if (!account || index < 0 || index >= GetAccCount()) return FALSE;
    *account = m_accounts[static_cast<std::size_t>(index)];
    return TRUE;
  }
  std::vector<NXP_CA_RECORD> m_cas;

  int GetCACount() override { return static_cast<int>(m_cas.size()); }
  BOOL GetCAInfo(int index, NXP_CA_RECORD* ca) override {
    if (!ca || index < 0 || index >= GetCACount()) return FALSE;
    *ca = m_cas[static_cast<std::size_t>(index)];
    return TRUE;
  }
  LPCSTR GetAuthKey() override { return ""; }
  LPCSTR GetTradeDate() override { return m_tradeDate.c_str(); }
  const wchar_t* GetExtra() override { return L""; }
  const wchar_t* GetTradeExtra() override { return L""; }
  LPCSTR GetUserExtra() override { return ""; }
  // The broker's connector carries no data-service login.
  const void* GetQuoteAccInfo(int* size) override {
    if (size) *size = 0;
    return nullptr;
  }
  int GetAuthList(int, const QOV_AUTHINFO** records) override {
    if (records) *records = nullptr;
    return 0;
  }
  HRESULT GetTDates(ITSResultTDate** dates) override {
    if (!dates) return E_POINTER;
    *dates = m_dates;
    if (!m_dates) return E_FAIL;
    m_dates->AddRef();
    return S_OK;
  }

 private:
  ~CTradeSrvLoginResult() override {
    for (NXP_ACCOUNT_RECORD& a : m_accounts) std::memset(&a, 0, sizeof a);
    for (NXP_CA_RECORD& c : m_cas) std::memset(&c, 0, sizeof c);
    if (m_dates) m_dates->Release();
  }
};

// The certificate requirements of the broker's certificate list: each "CA" element with a kind.
std::vector<NXP_CA_RECORD> ReadCertificateRequirements(const std::string& big5Text) {
  std::vector<NXP_CA_RECORD> cas;
  pugi::xml_document doc;
  std::string text = win::Big5ToUtf8(big5Text);
  const bool loaded = doc.load_buffer(text.data(), text.size());
  Wipe(text);  // the signer keys
  if (!loaded) return cas;
  for (const pugi::xpath_node& node : doc.select_nodes("//Info/Data/CA")) {
    const pugi::xml_node e = node.node();
    NXP_CA_RECORD ca;
    std::memset(&ca, 0, sizeof ca);
    ca.nType = e.attribute("Type").as_int();
    if (ca.nType < 1 || ca.nType > 3) continue;
    ca.nRequire = e.attribute("Require").as_int();
    SetField(ca.szCLSID, e.attribute("CLSID").value());
    SetField(ca.szInitParam, e.attribute("InitParam").value());
    SetField(ca.szSigner, e.attribute("Signer").value());
    SetField(ca.szSignerKey, e.attribute("SignerKey").value());
    SetField(ca.szMsg, e.attribute("Msg").value());
    SetField(ca.szInitSignString, e.attribute("InitSignString").value());
    SetField(ca.szSignParam, e.attribute("SignParam").value());
    SetField(ca.szIDNO, e.attribute("ID").value());
    cas.push_back(ca);
    std::memset(&ca, 0, sizeof ca);
  }
  return cas;
}

void FillBranch(NXP_BRANCH_INFO* record, const std::string& code, const std::string& name,
                const std::string& market = std::string()) {
  std::memset(record, 0, sizeof *record);
  win::CopyUtf8Prefix(code, record->szCode, sizeof record->szCode);
  win::CopyUtf8Prefix(name, record->szName, sizeof record->szName);
  win::CopyUtf8Prefix(market, record->szMarket, sizeof record->szMarket);
}

// The service's login settings as the proxy's settings give them; of the named values only
// "WebLoginPath" and "OrderMenu".
class CTradeSrvServiceConfig : public CRefCounted<ITSConfig> {
 public:
  explicit CTradeSrvServiceConfig(const CTradeSrvLoginConfig& config) : m_config(config) {}

  HRESULT GetConfigItem(void* record, int size) override {
    if (!record || size < static_cast<int>(sizeof(NXP_CONFIG_INFO))) return E_INVALIDARG;
    auto* info = static_cast<NXP_CONFIG_INFO*>(record);
    const int32_t kind = info->nKind;
    std::memset(info->szText, 0, sizeof info->szText);
    if (kind == NXP_CONFIG_SERVER) {
      if (m_config.server.empty() && m_config.path.empty()) return E_FAIL;
      win::CopyUtf8Prefix(m_config.server, info->szText, kServerField);
      win::CopyUtf8Prefix(m_config.path, info->szText + kServerField, kServerField);
      return S_OK;
    }
    if (kind != NXP_CONFIG_WEBSITE || m_config.website.empty()) return E_FAIL;
    win::CopyUtf8Prefix(m_config.website, info->szText, sizeof info->szText);
    return S_OK;
  }
  HRESULT GetConfigValue(LPCSTR name, LPSTR buffer, int size) override {
    if (!buffer || size <= 0) return E_POINTER;
    buffer[0] = '\0';
    if (!name) return E_FAIL;
    const std::string* value = std::strcmp(name, "WebLoginPath") == 0 ? &m_config.webLoginPath
                               : std::strcmp(name, "OrderMenu") == 0  ? &m_config.orderMenu
                                                                      : nullptr;
    if (!value) {
      auto it = m_config.messages.find(name);
      if (it != m_config.messages.end()) value = &it->second;
    }
    if (!value || value->empty()) return E_FAIL;
    win::CopyUtf8Prefix(*value, buffer, static_cast<size_t>(size));
    return S_OK;
  }
  HRESULT GetBrokerInfo(NXP_BRANCH_INFO* record) override {
    if (!record) return E_POINTER;
    FillBranch(record, m_config.brokerCode, m_config.brokerName);
    return m_config.brokerCode.empty() ? E_FAIL : S_OK;
  }
  int GetBranchCount() override { return static_cast<int>(m_config.branches.size()); }
  HRESULT GetBranchInfo(int index, NXP_BRANCH_INFO* record) override {
    if (!record) return E_POINTER;
    if (index < 0 || index >= GetBranchCount()) {
      std::memset(record, 0, sizeof *record);
      return E_FAIL;
    }
    const auto& branch = m_config.branches[static_cast<std::size_t>(index)];
    FillBranch(record, branch.code, branch.name, branch.market);
    return S_OK;
  }
  int GetLoginMethods() override { return m_config.methods; }
  HRESULT GetCreditSetting(NXP_CREDIT_SETTING* record) override {
    if (!record) return E_POINTER;
    *record = NXP_CREDIT_SETTING{};
    record->nCreditKinds = m_config.creditKinds;
    return S_OK;
  }
  HRESULT GetBasketSwitches(NXP_BASKET_SWITCHES* record) override {
    if (!record) return E_POINTER;
    *record = NXP_BASKET_SWITCHES{};
    record->nMarketPrice = m_config.basketMarketPrice;
    return S_OK;
  }

 private:
  static constexpr size_t kServerField = 32;
  CTradeSrvLoginConfig m_config;
};

// Signs an action page's text with the certificate plug-in of the service's requirement for the
// account's kind and customer. Without a requirement, or with one that does not insist
// (nRequire 0) and could not sign, the page goes unsigned.
int SignWithRequirement(ITSObject* service, int accType, const std::string& idno,
                        const std::string& text, CTradeSrvSignature& out, std::string& error,
                        int& code) {
  NXP_CA_RECORD ca;
  std::memset(&ca, 0, sizeof ca);
  if (!service->GetCAInfo(accType, &ca, idno.c_str()) || !ca.szCLSID[0]) {
    std::memset(&ca, 0, sizeof ca);
    return TRADESRV_SIGN_NONE;
  }
  const bool required = ca.nRequire != 0;
  int state = TRADESRV_SIGN_FAILED;
  ICAPlugin* plugin = nullptr;
  if (!NXPGetCAObject(FieldText(ca.szCLSID, sizeof ca.szCLSID).c_str(), &plugin) || !plugin) {
    error = "certificate plug-in not available";
    code = -1;
  } else if (!plugin->Init(FieldText(ca.szInitParam, sizeof ca.szInitParam).c_str())) {
    error = "certificate plug-in not initialised";
    code = -1;
  } else {
    const std::string signer = FieldText(ca.szSigner, sizeof ca.szSigner);
    std::string key = FieldText(ca.szSignerKey, sizeof ca.szSignerKey);
    char* signature = nullptr;
    char* serial = nullptr;
    if (plugin->SignData(signer.c_str(), key.c_str(), text.c_str(), &signature, &serial)) {
      out.m_texts[TRADESRV_SIG_SIGNATURE] = signature ? signature : "";
      out.m_texts[TRADESRV_SIG_SERIAL] = serial ? serial : "";
      out.m_texts[TRADESRV_SIG_PARAM] = FieldText(ca.szSignParam, sizeof ca.szSignParam);
      out.m_texts[TRADESRV_SIG_SIGNED_TEXT] = text;
      out.m_texts[TRADESRV_SIG_SIGNER] = signer;
      state = TRADESRV_SIGN_DONE;
    } else {
      code = 0;
      plugin->GetError(error, &code);
      if (code == 0) code = -1;
    }
    Wipe(key);
    delete[] signature;
    delete[] serial;
  }
  if (plugin) plugin->Release();
  std::memset(&ca, 0, sizeof ca);
  if (state == TRADESRV_SIGN_FAILED && !required) {
    error.clear();
    code = 0;
    return TRADESRV_SIGN_NONE;
  }
  return state;
}

class CTradeSrvService : public CRefCounted<ITSObject> {
 public:
  CTradeSrvService(std::string id, ITradeSrvObject* connector, CTradeSrvLoginConfig config)
      : m_id(std::move(id)), m_config(std::move(config)), m_connector(connector) {
    ++g_liveServices;
  }

  HRESULT GetConfig(ITSConfig** config) override {
    if (!config) return E_POINTER;
    *config = new CTradeSrvServiceConfig(m_config);
    return S_OK;
  }
  HRESULT GetState(int* state) override {
    if (!state) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    *state = m_state;
    return S_OK;
  }
  HRESULT SetState(int state) override {
    if (state < 0 || state > 2) return E_INVALIDARG;
    std::lock_guard<std::mutex> g(m_lock);
    m_state = state;
    ++m_stateSets;
    return S_OK;
  }
  void OnLogoutSent() override {
    std::lock_guard<std::mutex> g(m_lock);
    std::memset(&m_user, 0, sizeof m_user);
    m_state = 0;
    ++m_stateSets;
  }
  HRESULT SetUserInfo(const NXP_USER_INFO* user) override {
    if (!user) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    std::memset(&m_user, 0, sizeof m_user);
    m_user = *user;
    return S_OK;
  }
  HRESULT GetUserId(LPSTR buffer, int size) override {
    if (!buffer || size <= 0) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    const std::string uid = FieldText(m_user.szUID, sizeof m_user.szUID);
    const size_t n = std::min(uid.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, uid.data(), n);
    buffer[n] = '\0';
    return uid.empty() ? E_FAIL : S_OK;
  }
  HRESULT ClearAccounts() override {
    std::lock_guard<std::mutex> g(m_lock);
    ForgetAccounts();
    return S_OK;
  }
  HRESULT AddAccount(const NXP_ACCOUNT_RECORD* account) override {
    if (!account) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    m_accounts.push_back(*account);
    return S_OK;
  }
  HRESULT UpdateAccount(const NXP_ACCOUNT_RECORD* account) override {
    if (!account) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    for (NXP_ACCOUNT_RECORD& a : m_accounts) {
      if (std::strncmp(a.szAccount, account->szAccount, sizeof a.szAccount) == 0 &&
          a.nAccType == account->nAccType) {
        a = *account;
        return S_OK;
      }
    }
    return E_FAIL;
  }
  int GetAccCount() override {
    std::lock_guard<std::mutex> g(m_lock);
    return static_cast<int>(m_accounts.size());
  }
  BOOL GetAccount(int index, NXP_ACCOUNT_RECORD* account) override {
    std::lock_guard<std::mutex> g(m_lock);
    if (!account || index < 0 || index >= static_cast<int>(m_accounts.size())) return FALSE;
    *account = m_accounts[static_cast<std::size_t>(index)];
    return TRUE;
  }
  HRESULT AddCA(const NXP_CA_RECORD* ca) override {
    if (!ca) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    m_cas.push_back(*ca);
    return S_OK;
  }
  BOOL GetCAInfo(int index, NXP_CA_RECORD* ca) override {
    std::lock_guard<std::mutex> g(m_lock);
    if (!ca || index < 0 || index >= static_cast<int>(m_cas.size())) return FALSE;
    *ca = m_cas[static_cast<std::size_t>(index)];
    return TRUE;
  }
  using ITSObject::GetCAInfo;
  BOOL GetCAInfoByType(int type, NXP_CA_RECORD* ca) override {
    std::lock_guard<std::mutex> g(m_lock);
    if (!ca) return FALSE;
    for (const NXP_CA_RECORD& c : m_cas) {
      if (c.nType == type) {
        *ca = c;
        return TRUE;
      }
    }
    return FALSE;
  }

  HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                  int accountCount, ITSResult** result) override {
    return ExecuteSigned(kind, record, size, accounts, accountCount, nullptr, result);
  }

  HRESULT ExecuteSigned(int kind, const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                        int accountCount, const CTradeSrvSignature* signature,
                        ITSResult** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    if (!record) return E_POINTER;
    if (IsTradeSrvRequestKind(kind)) {
      CTradeSrvRequestContext context;
      context.connector = m_connector;
      context.signature = signature;
      context.sign = [this](int accType, const std::string& idno, const std::string& text,
                            CTradeSrvSignature& out, std::string& error, int& code) {
        return SignWithRequirement(this, accType, idno, text, out, error, code);
      };
      {
        std::lock_guard<std::mutex> g(m_lock);
        for (const NXP_ACCOUNT_RECORD& a : m_accounts) context.accTypes.push_back(a.nAccType);
      }
      // The account summary names a trade UID, not accounts: its first stock account speaks
      // for it.
      std::vector<NXP_ACCOUNT_INFO> own;
      if (kind == NXP_REQ_QUERY_ACT && accountCount == 0 &&
          size == static_cast<int>(sizeof(NXP_QUERYACT_INFO))) {
        NXP_QUERYACT_INFO q;
        std::memcpy(&q, record, sizeof q);
        const std::string uid = FieldText(q.szUID, sizeof q.szUID);
        std::lock_guard<std::mutex> g(m_lock);
        for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
          if (a.nAccType != QOV_ACC_STOCK || FieldText(a.szUID, sizeof a.szUID) != uid) continue;
          NXP_ACCOUNT_INFO info;
          std::memset(&info, 0, sizeof info);
          SetField(info.szUID, uid);
          SetField(info.szAccount, FieldText(a.szAccount, sizeof a.szAccount));
          SetField(info.szPassword, FieldText(a.szPassword, sizeof a.szPassword));
          SetField(info.szID, FieldText(a.szIDNO, sizeof a.szIDNO));
          info.nAccType = a.nAccType;
          own.push_back(info);
          std::memset(&info, 0, sizeof info);
          break;
        }
      }
      // The quota and warning-stock lists are the broker's, not an account's: the service's
      // first stock account asks for them when the page names none.
      if (IsStockQuotaRequestKind(kind) && accountCount == 0) {
        std::lock_guard<std::mutex> g(m_lock);
        for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
          if (a.nAccType != QOV_ACC_STOCK) continue;
          NXP_ACCOUNT_INFO info;
          std::memset(&info, 0, sizeof info);
          SetField(info.szUID, FieldText(a.szUID, sizeof a.szUID));
          SetField(info.szAccount, FieldText(a.szAccount, sizeof a.szAccount));
          SetField(info.szPassword, FieldText(a.szPassword, sizeof a.szPassword));
          SetField(info.szID, FieldText(a.szIDNO, sizeof a.szIDNO));
          info.nAccType = a.nAccType;
          own.push_back(info);
          std::memset(&info, 0, sizeof info);
          break;
        }
      }
      *result = own.empty()
                    ? RunTradeSrvRequest(context, kind, record, size, accounts, accountCount)
                    : RunTradeSrvRequest(context, kind, record, size, own.data(),
                                         static_cast<int>(own.size()));
      for (NXP_ACCOUNT_INFO& info : own) std::memset(&info, 0, sizeof info);
      return S_OK;
    }
    if (kind == NXP_REQ_LOGIN && size == static_cast<int>(sizeof(NXP_LOGIN_INFO))) {
      NXP_LOGIN_INFO info;
      std::memcpy(&info, record, sizeof info);
      *result = Login(info);
      std::memset(&info, 0, sizeof info);
      return S_OK;
    }
    if (kind == NXP_REQ_LOGOUT && size == static_cast<int>(sizeof(NXP_LOGOUT_INFO))) {
      *result = Logout();
      return S_OK;
    }
    return E_INVALIDARG;
  }

 private:
  ~CTradeSrvService() override {
    std::memset(&m_user, 0, sizeof m_user);
    ForgetAccounts();
    --g_liveServices;
  }

  void ForgetAccounts() {
    for (NXP_ACCOUNT_RECORD& a : m_accounts) std::memset(&a, 0, sizeof a);
    m_accounts.clear();
  }

  ITSResult* Login(const NXP_LOGIN_INFO& info) {
    auto* login = new CTradeSrvLoginResult;
    const std::string loginId = win::Trim(FieldText(info.szLoginID, sizeof info.szLoginID));
    unsigned session;
    {
      std::lock_guard<std::mutex> g(m_lock);
      m_state = 1;
      session = m_stateSets;
    }
    std::string answer;
    int status = 0;
    if (loginId.empty()) {
      login->m_desc = "no login id";
    } else {
      // The broker lists the accounts of the user whose password it accepts.
      CTradeSrvAccount user;
      user.m_user = loginId;
      user.m_text4 = loginId;
      user.m_password = FieldText(info.szPassword, sizeof info.szPassword);
      user.m_marketType = 1;
      const TradeSrvAccountList accounts = {&user};
      TradeSrvParamRecords records(1);
      status = m_connector->Request(NXP_TRADESRV_ACCOUNT_MARKET, NXP_TRADESRV_ACCOUNT_LIST,
                                    accounts, nullptr, records, nullptr, answer, nullptr);
      // Accounts that sign (a certificate kind in the list): their requirements come from the
      // broker's certificate list of the same login.
      const CTradeSrvAnswer listed =
          answer.empty() ? CTradeSrvAnswer{} : ReadTradeSrvAnswer(answer);
      if (status == 1 && listed.read && listed.code == 0 &&
          std::any_of(listed.records.begin(), listed.records.end(),
                      [](const CTradeSrvAnswerRecord& row) {
                        return !win::Trim(FieldOf(row.fields, kActCAType)).empty();
                      })) {
        std::string certificates;
        if (m_connector->Request(NXP_TRADESRV_ACCOUNT_MARKET, kCertificateListCmd, accounts,
                                 nullptr, records, nullptr, certificates, nullptr) == 1)
          login->m_cas = ReadCertificateRequirements(certificates);
        Wipe(certificates);
      }
      Wipe(user.m_password);
    }
    const CTradeSrvAnswer read = answer.empty() ? CTradeSrvAnswer{} : ReadTradeSrvAnswer(answer);
    int code = NXP_LOGIN_NOT_AVAILABLE;
    if (read.read) {
      code = read.code;
      login->m_errCode = read.errCode;
      login->m_desc = read.desc;
    } else if (!loginId.empty()) {
      login->m_desc = "trading server not available";
    }
    if (read.read && status == 1 && read.code == 0) {
      login->m_loginCode = NXP_LOGIN_OK;
      login->m_tradeId = loginId;
      if (read.serverTime.size() >= 8 &&
          std::all_of(read.serverTime.begin(), read.serverTime.begin() + 8,
                      [](char c) { return c >= '0' && c <= '9'; }))
        login->m_tradeDate = read.serverTime.substr(0, 8);
      int before = 0;
      m_connector->GetMarketFlags(&before);
      int flags = before;
      std::vector<int> accTypes;
      for (const CTradeSrvAnswerRecord& row : read.records) {
        const std::vector<std::string>& r = row.fields;
        const std::string account = win::Trim(FieldOf(r, kActAccount));
        if (account.empty()) continue;
        // A login of one kind takes no account the broker lists under another market.
        const int listed = AccTypeOfKind(win::Trim(FieldOf(r, kActType)), QOV_ACC_NONE);
        if (info.nAccType != QOV_ACC_DEFAULT && listed != QOV_ACC_NONE &&
            MarketOfAccType(listed) != MarketOfAccType(info.nAccType))
          continue;
        NXP_ACCOUNT_RECORD a;
        std::memset(&a, 0, sizeof a);
        // A login of any market takes each account's market from the broker's list.
        a.nAccType = info.nAccType == QOV_ACC_DEFAULT
                         ? AccTypeOfKind(win::Trim(FieldOf(r, kActType)), info.nAccType)
                         : info.nAccType;
        accTypes.push_back(a.nAccType);
        if (a.nAccType == QOV_ACC_STOCK && win::Trim(FieldOf(r, kActType)) == "E")
          a.nAccFlag |= QOV_ACC_FLAG_EMERGING;
        SetField(a.szAccount, account);
        SetField(a.szUID, loginId);
        SetField(a.szDispUID, loginId);
        SetField(a.szIDNO, FieldOf(r, kActId));
        a.nAgree = 1;  // no agreement page waits at this broker
        // The broker's list names no credit; the service's settings name the credit accounts.
        if (a.nAccType == QOV_ACC_STOCK &&
            std::find(m_config.creditAccounts.begin(), m_config.creditAccounts.end(), account) !=
                m_config.creditAccounts.end())
          a.nCredit = 1;
        // The account's reports come from the broker's message server under the account's own
        // key (the message key stays empty: the account name stands for it).
        if (!m_config.msgServer.empty() && !m_config.msgId.empty() && m_config.msgPort > 0) {
          SetField(a.szMsgServer, m_config.msgServer);
          a.nMsgPort = m_config.msgPort;
          SetField(a.szMsgID, m_config.msgId);
        }
        login->m_accounts.push_back(a);
        // The market of the account as the login gives it: a futures login's accounts open the
        // futures commands even where the broker's list names them otherwise.
        flags |= a.nAccType == QOV_ACC_FUTOPT ? MarketFlagOfKind("F")
                 : a.nAccType == QOV_ACC_HK   ? MarketFlagOfKind("HK")
                 : a.nAccType == QOV_ACC_STOCK
                     ? MarketFlagOfKind("S")
                     : MarketFlagOfKind(win::Trim(FieldOf(r, kActType)));
        std::memset(&a, 0, sizeof a);
      }
      // Commands of a market run only under its flag; set only when one is new, as the
      // connector's setters must not run beside its commands.
      if (flags != before) m_connector->SetMarketFlags(flags);
      login->m_dates = MakeTradeSrvTDates(std::time(nullptr), accTypes);
      SetLoginState(session, 2);
    } else {
      for (NXP_CA_RECORD& c : login->m_cas) std::memset(&c, 0, sizeof c);
      login->m_cas.clear();
      // Never a success: a failure code of the connector stays a failure of the login.
      login->m_loginCode =
          code == NXP_LOGIN_OK || code == NXP_LOGIN_FORCE_UPDATE ? NXP_LOGIN_NOT_AVAILABLE : code;
      SetLoginState(session, 0);
    }
    // The command result takes the login result's first reference.
    auto* result = new CTradeSrvCommandResult(login->m_loginCode, login->m_errCode, login->m_desc,
                                              std::move(answer));
    result->AddTyped(NXP_RESULT_LOGIN, login);
    return result;
  }

  // The login's outcome as the state, unless the program set the state or sent a logout since
  // the login began: the answer of a login the customer stopped comes late, and the state is
  // then what came after it.
  void SetLoginState(unsigned session, int state) {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_stateSets == session) m_state = state;
  }

  // The session is forgotten when the logout is sent (OnLogoutSent), not here: the worker may
  // run this after the next login set the state and the user.
  ITSResult* Logout() { return new CTradeSrvCommandResult(0, "", "", ""); }

  std::string m_id;
  CTradeSrvLoginConfig m_config;
  ITradeSrvObject* m_connector;  // the library's; never freed here
  std::mutex m_lock;
  int m_state = 0;
  unsigned m_stateSets = 0;  // the program's state changes and logouts sent
  NXP_USER_INFO m_user{};
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  std::vector<NXP_CA_RECORD> m_cas;
};

}  // namespace

ITSObject* NXPNewTradeSrvService(const char* serviceId, ITradeSrvObject* connector,
                                 CTradeSrvLoginConfig config) {
  if (!serviceId || !connector) return nullptr;
  return new CTradeSrvService(serviceId, connector, std::move(config));
}

int NXPLiveTradeSrvServices() { return g_liveServices.load(); }

#include "NXProxy2/TradeSrvService.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvObject.h"
#include "win/Codec.h"
#include "win/TextUtil.h"

namespace {

std::atomic<int> g_liveServices{0};

template <class Base>
class CRefCounted : public Base {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

// Fixed fields are zero-terminated; a field without its zero is read to its end.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

template <std::size_t N>
void SetField(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// Overwrites a secret before its memory is let go.
void Wipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// The uniform result text of a command, read back: its code, error texts and records.
struct CCommandAnswer {
  bool read = false;
  int code = 0;
  std::string errCode;
  std::string desc;
  std::string serverTime;
  std::vector<std::vector<std::string>> records;  // F0, F1, ... of each record
};

CCommandAnswer ReadCommandAnswer(const std::string& big5Text) {
  CCommandAnswer answer;
  // The text declares Big5; the parser reads UTF-8.
  std::string text = win::Big5ToUtf8(big5Text);
  const std::size_t declEnd = text.rfind("?>", text.find("<Result"));
  if (declEnd != std::string::npos) text.erase(0, declEnd + 2);
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return answer;
  const pugi::xml_node result = doc.child("Result");
  if (!result || !result.attribute("Code")) return answer;
  answer.read = true;
  answer.code = result.attribute("Code").as_int();
  answer.errCode = win::Trim(result.child("Error").child_value("ErrCode"));
  answer.desc = win::Trim(result.child("Error").child_value("Desc"));
  const pugi::xml_node data = result.child("Data");
  answer.serverTime = win::Trim(data.child_value("ServerTime"));
  for (pugi::xml_node record : data.child("Records").children("Record")) {
    std::vector<std::string> fields;
    for (int i = 0;; ++i) {
      const pugi::xml_attribute a = record.attribute(("F" + std::to_string(i)).c_str());
      if (!a) break;
      fields.emplace_back(a.value());
    }
    answer.records.push_back(std::move(fields));
  }
  return answer;
}

// Field positions of the account list's records.
enum { kActType = 0, kActAccount = 3, kActId = 4 };

std::string FieldOf(const std::vector<std::string>& record, int index) {
  return index < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(index)]
                                                 : std::string();
}

// The connector's market flag of an account kind letter: stocks, futures, Hong Kong.
int MarketFlagOfKind(const std::string& kind) {
  if (kind == "S") return 1;
  if (kind == "F") return 2;
  if (kind == "HK" || kind == "H") return 16;
  return 0;
}

class CTradeSrvLoginResult : public CRefCounted<ITSResultLogin> {
 public:
  int m_loginCode = NXP_LOGIN_NOT_AVAILABLE;
  std::string m_errCode, m_desc, m_tradeId, m_tradeDate;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;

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
  // The broker holds no certificate requirement of a login here.
  int GetCACount() override { return 0; }
  BOOL GetCAInfo(int, NXP_CA_RECORD*) override { return FALSE; }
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

 private:
  ~CTradeSrvLoginResult() override {
    for (NXP_ACCOUNT_RECORD& a : m_accounts) std::memset(&a, 0, sizeof a);
  }
};

class CTradeSrvCommandResult : public CRefCounted<ITSResult> {
 public:
  CTradeSrvCommandResult(int code, std::string errCode, std::string desc, std::string answer,
                         CTradeSrvLoginResult* login)
      : m_code(code),
        m_errCode(std::move(errCode)),
        m_desc(std::move(desc)),
        m_answer(std::move(answer)),
        m_login(login) {}

  int GetResultCode() override { return m_code; }
  LPCSTR GetErrorCode() override { return m_errCode.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
  LPCSTR GetAnswer() override { return m_answer.c_str(); }
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    if (kind != NXP_RESULT_LOGIN || !m_login) return E_FAIL;
    m_login->AddRef();
    *result = m_login;
    return S_OK;
  }

 private:
  ~CTradeSrvCommandResult() override {
    if (m_login) m_login->Release();
    Wipe(m_answer);  // the account list of a login
  }

  int m_code;
  std::string m_errCode;
  std::string m_desc;
  std::string m_answer;
  CTradeSrvLoginResult* m_login;  // one reference held; null for other requests
};

void FillBranch(NXP_BRANCH_INFO* record, const std::string& code, const std::string& name) {
  std::memset(record, 0, sizeof *record);
  win::CopyUtf8Prefix(code, record->szCode, sizeof record->szCode);
  win::CopyUtf8Prefix(name, record->szName, sizeof record->szName);
}

// The service's login settings as the proxy's settings give them; no named values.
class CTradeSrvServiceConfig : public CRefCounted<ITSConfig> {
 public:
  explicit CTradeSrvServiceConfig(const CTradeSrvLoginConfig& config) : m_config(config) {}

  HRESULT GetConfigItem(void* record, int size) override {
    if (!record || size < static_cast<int>(sizeof(NXP_CONFIG_INFO))) return E_INVALIDARG;
    auto* info = static_cast<NXP_CONFIG_INFO*>(record);
    const int32_t kind = info->nKind;
    std::memset(info->szText, 0, sizeof info->szText);
    if (kind != NXP_CONFIG_WEBSITE || m_config.website.empty()) return E_FAIL;
    win::CopyUtf8Prefix(m_config.website, info->szText, sizeof info->szText);
    return S_OK;
  }
  HRESULT GetConfigValue(LPCSTR, LPSTR buffer, int size) override {
    if (buffer && size > 0) buffer[0] = '\0';
    return E_FAIL;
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
    FillBranch(record, branch.first, branch.second);
    return S_OK;
  }
  int GetLoginMethods() override { return m_config.methods; }

 private:
  CTradeSrvLoginConfig m_config;
};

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
    return S_OK;
  }
  HRESULT SetUserInfo(const NXP_USER_INFO* user) override {
    if (!user) return E_POINTER;
    std::lock_guard<std::mutex> g(m_lock);
    std::memset(&m_user, 0, sizeof m_user);
    m_user = *user;
    return S_OK;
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

  HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO*, int,
                  ITSResult** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    if (!record) return E_POINTER;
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
    SetState(1);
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
      Wipe(user.m_password);
    }
    const CCommandAnswer read = answer.empty() ? CCommandAnswer{} : ReadCommandAnswer(answer);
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
      for (const std::vector<std::string>& r : read.records) {
        const std::string account = win::Trim(FieldOf(r, kActAccount));
        if (account.empty()) continue;
        NXP_ACCOUNT_RECORD a;
        std::memset(&a, 0, sizeof a);
        a.nAccType = info.nAccType;
        SetField(a.szAccount, account);
        SetField(a.szUID, loginId);
        SetField(a.szDispUID, loginId);
        SetField(a.szIDNO, FieldOf(r, kActId));
        a.nAgree = 1;  // no agreement page waits at this broker
        login->m_accounts.push_back(a);
        flags |= MarketFlagOfKind(win::Trim(FieldOf(r, kActType)));
        std::memset(&a, 0, sizeof a);
      }
      // Commands of a market run only under its flag; set only when one is new, as the
      // connector's setters must not run beside its commands.
      if (flags != before) m_connector->SetMarketFlags(flags);
      SetState(2);
    } else {
      // Never a success: a failure code of the connector stays a failure of the login.
      login->m_loginCode = code == NXP_LOGIN_OK || code == NXP_LOGIN_FORCE_UPDATE
                               ? NXP_LOGIN_NOT_AVAILABLE
                               : code;
      SetState(0);
    }
    // The command result takes the login result's first reference.
    return new CTradeSrvCommandResult(login->m_loginCode, login->m_errCode, login->m_desc,
                                      std::move(answer), login);
  }

  ITSResult* Logout() {
    {
      std::lock_guard<std::mutex> g(m_lock);
      std::memset(&m_user, 0, sizeof m_user);
      m_state = 0;
    }
    return new CTradeSrvCommandResult(0, "", "", "", nullptr);
  }

  std::string m_id;
  CTradeSrvLoginConfig m_config;
  ITradeSrvObject* m_connector;  // the library's; never freed here
  std::mutex m_lock;
  int m_state = 0;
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

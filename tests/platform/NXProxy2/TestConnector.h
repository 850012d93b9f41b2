/*
 * Stands in for a broker's service object so that proxy code can run without a network. A test
 * sets the answer fields of the service object, then hands it to the code under test. Each request
 * passes through Execute, which notes its kind, raw bytes and account ids under a lock and builds
 * a fresh result from those fields. Login, password change and sign check answers also carry a
 * typed result, which callers fetch with GetTypedResult. All of these objects share one reference
 * counting base, and whoever receives a pointer from Execute or GetTypedResult must release it.
 */
#pragma once
// A broker connector for tests: answers login and logout requests from a script, records what
// it was asked.

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/TSAccountQuery.h"
#include "NXProxy2/TSObject.h"
#include "QOVObj/QOVObj.h"

// The count starts at one, so the code that calls new already owns a reference and needs no
// AddRef.
template <class Base>
class CTestRefCounted : public Base {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The new count is kept in a local because the members are gone after the delete.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

// Text getters return pointers into the members, valid while the caller holds a reference and the
// member stays unchanged.
class CTestLoginResult : public CTestRefCounted<ITSResultLogin> {
 public:
  int m_loginCode = 0;
  std::string m_errCode, m_desc, m_update, m_tradeId, m_authKey, m_tradeDate;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  std::vector<NXP_CA_RECORD> m_cas;
  std::wstring m_extra, m_tradeExtra;
  std::string m_userExtra;
  BOOL m_testAccount = FALSE;
  // The login information block of the trade-login edition, when m_hasBlock.
  bool m_hasBlock = false;
  NXP_QUOTE_ACC_INFO m_block{};
  std::map<std::string, std::string> m_helpPaths, m_values;
  std::vector<QOV_AUTHINFO> m_auth[3];

  int GetLoginCode() override { return m_loginCode; }
  LPCSTR GetErrorCode() override { return m_errCode.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
  LPCSTR GetUpdateInfo() override { return m_update.c_str(); }
  int64_t GetServerTime() override { return 0; }
  LPCSTR GetTradeID() override { return m_tradeId.c_str(); }
  BOOL IsTestAccount() override { return m_testAccount; }
  int GetAccCount() override { return static_cast<int>(m_accounts.size()); }
  BOOL GetAccount(int i, NXP_ACCOUNT_RECORD* a) override {
    // With one account, index 0 succeeds while 1 and -1 return FALSE and leave the record
    // untouched.
    if (i < 0 || i >= GetAccCount() || !a) return FALSE;
    *a = m_accounts[static_cast<std::size_t>(i)];
    return TRUE;
  }
  int GetCACount() override { return static_cast<int>(m_cas.size()); }
  BOOL GetCAInfo(int i, NXP_CA_RECORD* ca) override {
    if (i < 0 || i >= GetCACount() || !ca) return FALSE;
    *ca = m_cas[static_cast<std::size_t>(i)];
    return TRUE;
  }
  LPCSTR GetAuthKey() override { return m_authKey.c_str(); }
  LPCSTR GetTradeDate() override { return m_tradeDate.c_str(); }
  const wchar_t* GetExtra() override { return m_extra.c_str(); }
  const wchar_t* GetTradeExtra() override { return m_tradeExtra.c_str(); }
  LPCSTR GetUserExtra() override { return m_userExtra.c_str(); }
  const void* GetQuoteAccInfo(int* size) override {
    if (size) *size = m_hasBlock ? static_cast<int>(sizeof m_block) : 0;
    if (!m_hasBlock) return nullptr;
    // The pointers are set at each call, replacing whatever a test stored there. They lead to this
    // object's own maps, so the block must not outlive the login result.
    m_block.pHelpPaths = &m_helpPaths;
    m_block.pValues = &m_values;
    return &m_block;
  }
  int GetAuthList(int kind, const QOV_AUTHINFO** records) override {
    // Kinds 0 to 2 index m_auth; for another kind the result is 0 and the output pointer is not
    // written.
    if (kind < 0 || kind > 2 || !records) return 0;
    *records = m_auth[kind].data();
    return static_cast<int>(m_auth[kind].size());
  }
};

// The typed answers of a password change and of a sign check.
class CTestChangePwdResult : public CTestRefCounted<ITSResultChangePwd> {
 public:
  BOOL m_ok = TRUE;
  std::string m_code, m_desc;
  BOOL IsSuccess() override { return m_ok; }
  LPCSTR GetCode() override { return m_code.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
};
class CTestSignCheckResult : public CTestRefCounted<ITSResultCASignCheck> {
 public:
  std::string m_msg;
  BOOL m_flag = FALSE;
  LPCSTR GetMessage() override { return m_msg.c_str(); }
  BOOL GetFlag() override { return m_flag; }
};

class CTestResult : public CTestRefCounted<ITSResult> {
 public:
  int m_code = 0;
  std::string m_errCode, m_desc, m_answer;
  CTestLoginResult* m_login = nullptr;  // owned reference, null for a logout answer
  // A typed answer of another kind (owned reference).
  int m_typedKind = 0;
  ITSUnknown* m_typed = nullptr;

  // Drops only the references held here. A typed result that a caller fetched lives on, because
  // GetTypedResult added a reference for it.
  ~CTestResult() override {
    if (m_login) m_login->Release();
    if (m_typed) m_typed->Release();
  }
  int GetResultCode() override { return m_code; }
  LPCSTR GetErrorCode() override { return m_errCode.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
  LPCSTR GetAnswer() override { return m_answer.c_str(); }
  HRESULT GetTypedResult(int kind, ITSUnknown** out) override {
    *out = nullptr;
    // The other typed answer is tried first, then the login. A logout answer has neither, so it
    // yields a null pointer and E_FAIL.
    if (m_typed && kind == m_typedKind) {
      m_typed->AddRef();
      *out = m_typed;
      return S_OK;
    }
    if (kind != NXP_RESULT_LOGIN || !m_login) return E_FAIL;
    m_login->AddRef();
    *out = m_login;
    return S_OK;
  }
};

// The service object: login answers carry loginCode, the trading date and the certificate
// requirements set here; everything asked is recorded.
class CTestTSObject : public CTestRefCounted<ITSObject> {
 public:
  int m_loginCode = 0;
  // The error code of a refused login.
  std::string m_loginErr = "E017";
  // A non-zero code refuses the request itself, with the broker's error code and description.
  int m_resultCode = 0;
  std::string m_resultErr, m_resultDesc;
  // Login answers of a test account, or without the one account they otherwise carry.
  BOOL m_testAccount = FALSE;
  bool m_noAccounts = false;
  std::string m_tradeDate;
  // Copied into successful login answers. A login does not add them to m_cas, which holds only
  // what came through AddCA.
  std::vector<NXP_CA_RECORD> m_answerCAs;
  std::vector<NXP_CA_RECORD> m_cas;  // added by the program
  // Further contents of every successful login answer.
  std::function<void(CTestLoginResult&)> m_fillLogin;
  // Changes only through SetState; a login or logout run by Execute leaves it as it is.
  int m_state = 0;
  // Password changes and sign checks: their answers.
  BOOL m_pwdOk = TRUE;
  std::string m_pwdCode, m_pwdDesc;
  std::string m_signMsg;
  BOOL m_signFlag = FALSE;
  // Held by Execute and Asked around the request lists. The answer settings are read outside it,
  // so set them before a request can run on another thread.
  std::mutex m_lock;
  // m_kinds, m_records and m_accountIds each gain one entry per request, so the same index in all
  // three describes the same request.
  std::vector<int> m_kinds;
  std::vector<std::string> m_records;
  // The accounts each request named (their account ids), and the answers of named queries.
  std::vector<std::vector<std::string>> m_accountIds;
  std::map<std::string, std::string> m_mixAnswers;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;

  HRESULT GetConfig(ITSConfig** c) override {
    *c = nullptr;
    return E_FAIL;
  }
  HRESULT GetState(int* s) override {
    *s = m_state;
    return S_OK;
  }
  HRESULT SetState(int s) override {
    m_state = s;
    return S_OK;
  }
  HRESULT SetUserInfo(const NXP_USER_INFO*) override { return S_OK; }
  HRESULT ClearAccounts() override {
    m_accounts.clear();
    return S_OK;
  }
  HRESULT AddAccount(const NXP_ACCOUNT_RECORD* a) override {
    m_accounts.push_back(*a);
    return S_OK;
  }
  // Replaces every held record with the same szAccount. An unknown account is not added, and the
  // call still returns S_OK.
  HRESULT UpdateAccount(const NXP_ACCOUNT_RECORD* a) override {
    for (NXP_ACCOUNT_RECORD& held : m_accounts)
      if (std::strncmp(held.szAccount, a->szAccount, sizeof held.szAccount) == 0) held = *a;
    return S_OK;
  }
  int GetAccCount() override { return static_cast<int>(m_accounts.size()); }
  BOOL GetAccount(int i, NXP_ACCOUNT_RECORD* a) override {
    if (i < 0 || i >= GetAccCount()) return FALSE;
    *a = m_accounts[static_cast<std::size_t>(i)];
    return TRUE;
  }
  HRESULT AddCA(const NXP_CA_RECORD* ca) override {
    m_cas.push_back(*ca);
    return S_OK;
  }
  BOOL GetCAInfo(int i, NXP_CA_RECORD* ca) override {
    if (i < 0 || i >= static_cast<int>(m_cas.size())) return FALSE;
    *ca = m_cas[static_cast<std::size_t>(i)];
    return TRUE;
  }
  using ITSObject::GetCAInfo;
  // The first record added with this type wins.
  BOOL GetCAInfoByType(int type, NXP_CA_RECORD* ca) override {
    for (const NXP_CA_RECORD& c : m_cas)
      if (c.nType == type) {
        *ca = c;
        return TRUE;
      }
    return FALSE;
  }

  HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                  int accountCount, ITSResult** out) override {
    std::string answer;
    {
      std::lock_guard<std::mutex> g(m_lock);
      m_kinds.push_back(kind);
      // The length comes from size, not from a terminator, so zero bytes inside the record are
      // kept.
      m_records.emplace_back(static_cast<const char*>(record), static_cast<std::size_t>(size));
      std::vector<std::string> ids;
      // A null account pointer records an empty id list, which keeps the lists in step.
      for (int i = 0; accounts && i < accountCount; ++i)
        ids.emplace_back(accounts[i].szAccount, strnlen(accounts[i].szAccount, 32));
      m_accountIds.push_back(ids);
      // The size is checked before the cast so that a shorter record is not read as a named query.
      if (kind == NXP_REQ_MIX_QUERY && size == static_cast<int>(sizeof(NXP_MIXQUERY_INFO))) {
        const auto* mix = static_cast<const NXP_MIXQUERY_INFO*>(record);
        // A name without a scripted answer gives an empty text, and the lookup adds that name to
        // the map.
        answer = m_mixAnswers[std::string(mix->szName, strnlen(mix->szName, 64))];
      }
    }
    auto* result = new CTestResult;
    // Set for every kind, so a non-zero m_resultCode still comes with a typed login if the request
    // was one.
    result->m_code = m_resultCode;
    result->m_errCode = m_resultErr;
    result->m_desc = m_resultDesc;
    result->m_answer = answer;
    if (kind == NXP_REQ_CHANGE_PWD) {
      auto* typed = new CTestChangePwdResult;
      typed->m_ok = m_pwdOk;
      typed->m_code = m_pwdCode;
      typed->m_desc = m_pwdDesc;
      result->m_typedKind = NXP_RESULT_CHANGE_PWD;
      // The reference from new passes to the result, whose destructor releases it, so no AddRef is
      // made.
      result->m_typed = typed;
    }
    if (kind == NXP_REQ_CA_SIGN_CHECK) {
      auto* typed = new CTestSignCheckResult;
      typed->m_msg = m_signMsg;
      typed->m_flag = m_signFlag;
      result->m_typedKind = NXP_RESULT_CA_SIGN_CHECK;
      result->m_typed = typed;
    }
    if (kind == NXP_REQ_LOGIN) {
      NXP_LOGIN_INFO info;
      // The record must hold a whole NXP_LOGIN_INFO.
      std::memcpy(&info, record, sizeof(info));
      auto* login = new CTestLoginResult;
      login->m_loginCode = m_loginCode;
      if (m_loginCode == NXP_LOGIN_OK) {
        login->m_tradeId = info.szLoginID;
        login->m_tradeDate = m_tradeDate;
        login->m_cas = m_answerCAs;
        login->m_testAccount = m_testAccount;
        // Runs before the standard account is appended, so an account pushed here gets index 0 and
        // the standard one index 1. It can also override the fields set above.
        if (m_fillLogin) m_fillLogin(*login);
        if (!m_noAccounts) {
          NXP_ACCOUNT_RECORD acc{};
          acc.nAccType = 1;
          std::strcpy(acc.szAccount, "9A95-1234567");
          std::strcpy(acc.szUID, info.szLoginID);
          login->m_accounts.push_back(acc);
        }
      } else {
        // A refused login carries no trade id, accounts or certificates.
        login->m_errCode = m_loginErr;
        login->m_desc = "update required";
        login->m_update = "qozRuvo 9.9";
      }
      result->m_login = login;
    }
    *out = result;
    // Refusals are told by the result code or login code, never by this return value.
    return S_OK;
  }

  // Takes the lock, so a test can poll the count while requests run on another thread.
  size_t Asked() {
    std::lock_guard<std::mutex> g(m_lock);
    return m_kinds.size();
  }
};

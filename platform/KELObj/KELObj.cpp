/*
 * Connects the program to the report server and turns its XML pages into answer objects the client
 * library collects. KELConnect probes the server, stores a shared service and hands raw pointers
 * to it to the client library. A login, query or password change becomes a job on the service's
 * queue: it posts a form and stores an answer, which a getter later fetches by the request's
 * handle. A login's session token is kept per account, and later queries and session pages send
 * it. KELInitData and KELRegisterClassFactory answer 0 until KELInit has succeeded.
 */
#include "KELObj/KELObj.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <pugixml.hpp>

#include "KELObj/KELLog.h"
#include "KELObj/ReportService.h"
#include "KELObj/RequestQueue.h"

CQOLog& KELLog() {
  static CQOLog log;
  // A static's initialiser runs once, so the first caller opens the log and later calls only
  // return the reference; the language makes this hold with several threads too.
  static const bool opened = log.Open(nullptr, "Qo", "KELObj");
  (void)opened;
  return log;
}

namespace {

std::atomic<bool> g_bStarted{false};
std::atomic<bool> g_bData{false};

// Fixed-size fields need not be terminated: the search stops at the field's end, so a char[4]
// holding ABCD gives all four characters, while AB with a zero behind it gives two.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  const void* end = std::memchr(field, 0, N);
  return std::string(field, end ? static_cast<const char*>(end) : field + N);
}

// A finished query's answer.
class CTDFBlock : public IKELTDFBlock {
 public:
  explicit CTDFBlock(kelobj::CBlock block) : m_block(std::move(block)) {}
  const char* GetKindName() override { return m_block.kind.c_str(); }
  int GetVersion() override { return 1; }
  WORD GetHeaderLength() override { return static_cast<WORD>(m_block.header.size()); }
  WORD GetRecordSize() override { return static_cast<WORD>(m_block.recordSize); }
  DWORD GetRecordCount() override { return static_cast<DWORD>(m_block.recordCount); }
  int GetReportDate() override { return m_block.date; }
  // A short buffer gets just the front of the header: 8 bytes asked of a 20-byte header copies 8
  // and succeeds. Length 0 or a block without a header succeeds without touching the buffer; a
  // negative length fails.
  BOOL ReadHeader(void* buffer, int length) override {
    if (length <= 0 || m_block.header.empty()) return length >= 0 ? TRUE : FALSE;
    if (!buffer) return FALSE;
    const size_t n = std::min(m_block.header.size(), static_cast<size_t>(length));
    if (n) std::memcpy(buffer, m_block.header.data(), n);
    return TRUE;
  }
  // Unlike the header, records are copied whole or not at all: three records of 40 bytes need a
  // length of at least 120. With no records the buffer may be null.
  BOOL ReadRecords(void* buffer, int length) override {
    if (m_block.records.empty()) return length >= 0 ? TRUE : FALSE;
    if (!buffer || length < 0 || static_cast<size_t>(length) < m_block.records.size()) return FALSE;
    if (!m_block.records.empty())
      std::memcpy(buffer, m_block.records.data(), m_block.records.size());
    return TRUE;
  }

 private:
  kelobj::CBlock m_block;
};

class CTDFAnswer : public IKELTDF {
 public:
  int m_nStatus = KEL_STATUS_FAILED;
  std::vector<std::unique_ptr<CTDFBlock>> m_blocks;
  int GetStatus() override { return m_nStatus; }
  int GetBlockCount() override { return static_cast<int>(m_blocks.size()); }
  // The block stays owned by this answer, so the pointer handed out ends with it. *ppBlock is
  // cleared first, so an unknown or null kind leaves null and FALSE.
  BOOL GetBlock(const char* kind, IKELTDFBlock** ppBlock) override {
    if (!ppBlock) return FALSE;
    *ppBlock = nullptr;
    for (auto& block : m_blocks)
      if (kind && std::strcmp(block->GetKindName(), kind) == 0) *ppBlock = block.get();
    return *ppBlock ? TRUE : FALSE;
  }
};

class CVerifyAnswer : public IKELVerify {
 public:
  KELVerifyResult m_result{};
  const KELVerifyResult* GetResult() override { return &m_result; }
};

class CChangeAnswer : public IKELChangePasswd {
 public:
  int m_nResult = KEL_STATUS_FAILED;
  int GetResult() override { return m_nResult; }
};

// The report service while connected: requests run on one worker in order; each answer is
// announced with 1154 unless the request was cancelled or released first.
class CReportService : public IKELVerifyService, public IKELReportService {
 public:
  explicit CReportService(kelobj::CServerAddress server) : m_server(std::move(server)) {}

  const kelobj::CServerAddress& Server() const { return m_server; }
  // Returns a copy taken under the lock, since the worker may replace or erase the token while
  // another thread reads it; empty means no session.
  std::string TokenOf(const std::string& account) {
    std::lock_guard lock(m_mutex);
    auto it = m_tokens.find(account);
    return it == m_tokens.end() ? std::string() : it->second;
  }

  // ---- IKELVerifyService ----
  int Verify(const KELParamVerify& param) override {
    // The fields are copied out now and captured by value, because the job runs later, when the
    // caller's param may be gone.
    const std::string account = FieldText(param.szAccount);
    const std::string user = FieldText(param.szUserID);
    std::string password = FieldText(param.szPassword);
    KELLog().Write(QOLOG_TRACE, "KELVerify account=%s", account.c_str());
    return static_cast<int>(Submit([this, account, user, password](CAnswers& request) {
      auto answer = std::make_unique<CVerifyAnswer>();
      std::memcpy(answer->m_result.szAccount, account.c_str(),
                  std::min(account.size(), sizeof answer->m_result.szAccount - 1));
      // Stands when the post fails or the answer is not XML; in both cases the account's earlier
      // token is left alone.
      answer->m_result.nStatus = KEL_STATUS_FAILED;
      std::string xml;
      pugi::xml_document doc;
      if (kelobj::PostForm(m_server, "rptVerify.aspx",
                           {{"a", account}, {"u", user}, {"p", password}}, &xml) &&
          doc.load_buffer(xml.data(), xml.size())) {
        const pugi::xml_node root = doc.child("Report");
        answer->m_result.nStatus = root.attribute("Code").as_int(KEL_STATUS_FAILED);
        const std::string token = root.attribute("Token").value();
        std::lock_guard lock(m_mutex);
        if (answer->m_result.nStatus == KEL_RESULT_OK && !token.empty())
          m_tokens[account] = token;
        else
          m_tokens.erase(account);  // a failed login ends the account's session
      }
      KELLog().Write(answer->m_result.nStatus == KEL_RESULT_OK ? QOLOG_TRACE : QOLOG_ERROR,
                     "KELVerify account=%s result=%d", account.c_str(),
                     static_cast<int>(answer->m_result.nStatus));
      request.verify = std::move(answer);
    }));
  }
  // Null when FindDone gives nothing, and also for the id of a query or password change, whose
  // verify member was never set.
  IKELVerify* GetInterfaceVerify(int requestId) override {
    CAnswers* answers = m_requests.FindDone(static_cast<DWORD>(requestId));
    return answers ? answers->verify.get() : nullptr;
  }
  void Release(int requestId) override { Release(static_cast<DWORD>(requestId)); }

  // ---- IKELReportService ----
  DWORD QueryTDF(const KELParamQueryTDF& param, bool async) override {
    const std::string account = FieldText(param.szAccount);
    const std::string kinds = FieldText(param.szKinds);
    KELLog().Write(QOLOG_TRACE, "KELQueryTDF account=%s kinds=%s refresh=%d", account.c_str(),
                   kinds.c_str(), static_cast<int>(param.nRefresh));
    return Submit([this, account, kinds, async](CAnswers& request) {
      auto answer = std::make_unique<CTDFAnswer>();
      // Looked up when the job runs, not when it was submitted: a query queued behind a login of
      // the same account uses the token that login brought.
      const std::string token = TokenOf(account);
      std::string xml;
      std::vector<kelobj::CBlock> blocks;
      int code = KEL_STATUS_FAILED;
      if (token.empty()) {
        code = KEL_RESULT_BAD_PASSWORD;  // no report login for the account
      } else if (kelobj::PostForm(m_server, "rptQuery.aspx",
                                  {{"t", token}, {"a", account}, {"k", kinds}}, &xml)) {
        // A positive code from the server passes through as the status, so 7 stays 7; anything
        // else, such as the parser's -1 for unreadable XML, becomes KEL_STATUS_FAILED.
        if (kelobj::ParseQueryAnswer(xml, &blocks, &code))
          code = 0;
        else if (code <= 0)
          code = KEL_STATUS_FAILED;
      }
      if (code == 0) {
        answer->m_nStatus = async ? KEL_STATUS_ASYNC_OK : KEL_STATUS_SYNC_OK;
        for (auto& block : blocks)
          answer->m_blocks.push_back(std::make_unique<CTDFBlock>(std::move(block)));
      } else {
        answer->m_nStatus = code;
        KELLog().Write(QOLOG_ERROR, "KELQueryTDF account=%s kinds=%s failed: %d", account.c_str(),
                       kinds.c_str(), code);
      }
      request.tdf = std::move(answer);
    });
  }
  IKELTDF* GetInterfaceQueryTDF(DWORD handle, bool) override {
    CAnswers* answers = m_requests.FindDone(handle);
    return answers ? answers->tdf.get() : nullptr;
  }
  // The server has every report at once, so an asynchronous query is announced as soon as its
  // answer came; a ready token names no waiting query here.
  BOOL TDFReady(const char*) override { return FALSE; }
  DWORD ChangePwd(const KELParamChangePwd& param) override {
    const std::string account = FieldText(param.szAccount);
    const std::string oldPassword = FieldText(param.szOldPassword);
    const std::string newPassword = FieldText(param.szNewPassword);
    KELLog().Write(QOLOG_TRACE, "KELChangePwd account=%s", account.c_str());
    return Submit([this, account, oldPassword, newPassword](CAnswers& request) {
      auto answer = std::make_unique<CChangeAnswer>();
      std::string xml;
      pugi::xml_document doc;
      if (kelobj::PostForm(m_server, "rptChangePwd.aspx",
                           {{"a", account}, {"o", oldPassword}, {"n", newPassword}}, &xml) &&
          doc.load_buffer(xml.data(), xml.size()))
        answer->m_nResult = doc.child("Report").attribute("Code").as_int(KEL_STATUS_FAILED);
      KELLog().Write(QOLOG_TRACE, "KELChangePwd account=%s result=%d", account.c_str(),
                     answer->m_nResult);
      request.change = std::move(answer);
    });
  }
  IKELChangePasswd* GetInterfaceChangePasswd(DWORD handle) override {
    CAnswers* answers = m_requests.FindDone(handle);
    return answers ? answers->change.get() : nullptr;
  }
  BOOL OpenPage(const KELParamOpenPage& param) override {
    // The server keeps no state of the page shown; the notice is only logged.
    KELLog().Write(QOLOG_TRACE, "KELOpenPage account=%s page=%d",
                   FieldText(param.szAccount).c_str(), static_cast<int>(param.nPage));
    return TRUE;
  }
  void Cancel(DWORD handle) override { m_requests.Cancel(handle); }
  void Release(DWORD handle) override { m_requests.Release(handle); }

 private:
  // What a request answers: one of the three, by its kind.
  struct CAnswers {
    // The two unused pointers stay null, which is how a getter answers null for a handle of
    // another kind.
    std::unique_ptr<CVerifyAnswer> verify;
    std::unique_ptr<CTDFAnswer> tdf;
    std::unique_ptr<CChangeAnswer> change;
  };

  DWORD Submit(std::function<void(CAnswers&)> job) { return m_requests.Submit(std::move(job)); }

  kelobj::CServerAddress m_server;
  std::mutex m_mutex;                           // guards the tokens
  std::map<std::string, std::string> m_tokens;  // account -> session token: never logged
  // Last: its worker, which uses the members above, stops first.
  kelobj::CRequestQueue<CAnswers> m_requests{[](DWORD handle) { KELPostNotify(0, handle); }};
};

// Guards the pointer g_service, not the service behind it: PostSessionPage copies the shared_ptr
// under the lock and works with the copy after it.
std::mutex g_serviceLock;
std::shared_ptr<CReportService> g_service;

// The pointer is moved out under the lock, and the service is let go only when old leaves scope,
// after both registrations are cleared. Its end therefore happens outside the lock, and a copy
// held by PostSessionPage can put it off. Calling this while disconnected does nothing.
void Disconnect() {
  std::shared_ptr<CReportService> old;
  {
    std::lock_guard lock(g_serviceLock);
    old = std::move(g_service);
  }
  if (!old) return;
  KELSetVerifyService(nullptr);
  KELSetReportService(nullptr);
}

}  // namespace

namespace kelobj {

// Posts a form for an account that is logged in. Fails without a request when disconnected or when
// the account has no token. The copied shared_ptr keeps the service alive through the post even if
// Disconnect runs meanwhile.
bool PostSessionPage(const std::string& page, const std::string& account, CForm form,
                     std::string* answer) {
  std::shared_ptr<CReportService> service;
  {
    std::lock_guard lock(g_serviceLock);
    service = g_service;
  }
  if (!service) return false;
  const std::string token = service->TokenOf(account);
  if (token.empty()) return false;
  form.insert(form.begin(), {{"t", token}, {"a", account}});
  return PostForm(service->Server(), page, form, answer);
}

}  // namespace kelobj

int KELInit(HINSTANCE, LPCSTR, LPCSTR text1, LPCSTR text2) {
  if (!text1 || !*text1 || !text2 || !*text2) return 0;
  g_bStarted = true;
  return 1;
}

int KELProcessCmdLine(LPCSTR, int* goOn, int* result) {
  if (goOn) *goOn = 1;
  if (result) *result = 0;
  return 1;
}

int KELInitData() {
  if (!g_bStarted) return 0;
  g_bData = true;
  return 1;
}

int KELRegisterClassFactory() { return g_bStarted ? 1 : 0; }

// Ends the connection as well, but leaves the started flag, so KELInitData can follow without a
// new KELInit.
int KELFiniData() {
  Disconnect();
  g_bData = false;
  return 1;
}

int KELFini() {
  Disconnect();
  g_bData = false;
  g_bStarted = false;
  return 1;
}

int KELIsInit() { return g_bStarted ? 1 : 0; }

// The old connection goes first, so a bad host or a silent server leaves the program disconnected,
// not on the earlier server.
int KELConnect(LPCSTR host, LPCSTR path) {
  Disconnect();
  kelobj::CServerAddress server;
  if (!host || !kelobj::ParseServerHost(host, path ? path : "", &server)) return 0;
  // Connected only when the server answers its check page.
  std::string answer;
  if (!kelobj::PostForm(server, "rptCheck.aspx", {}, &answer)) {
    KELLog().Write(QOLOG_ERROR, "KELConnect %s: no report server", host);
    return 0;
  }
  auto service = std::make_shared<CReportService>(server);
  {
    std::lock_guard lock(g_serviceLock);
    g_service = service;
  }
  // The client library gets raw pointers; g_service owns the object, and Disconnect clears these
  // registrations before letting it go.
  KELSetVerifyService(service.get());
  KELSetReportService(service.get());
  KELLog().Write(QOLOG_INFO, "KELConnect %s", host);
  return 1;
}

int KELDisConnect() {
  Disconnect();
  return 1;
}

int KELIsConnected() {
  std::lock_guard lock(g_serviceLock);
  return g_service ? 1 : 0;
}

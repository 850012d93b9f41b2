#include "tsRuvo/TradeSrvObject.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvSocketRequest.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/TradeSrvTransport.h"
#include "win/Path.h"

namespace {

constexpr int kLogFailure = 8;
constexpr int kLogNotable = 64;
constexpr int kCheckTimeoutSeconds = 120;
constexpr std::time_t kOneDay = 86400;

// Owns the request objects of one command for its whole run.
struct RequestListOwner {
  TradeSrvRequestList list;
  ~RequestListOwner() {
    for (CTradeSrvRequest* r : list) delete r;
  }
};

// Answers name accounts, bank accounts, the customer's id and key in these attributes ("id": the
// account group of a multi-market answer's Data; "Cookie": the bank's cookie, which fetches the
// balances alone; "Signer" and "SignerKey": a certificate requirement's signer and its key);
// their values never reach a log.
const char* const kAccountAttributes[] = {
    "AID", "Account", "BankAccount", "BrokerBankAcc", "InvestBankAcc", "IDNO",
    "ID",  "AuthKey", "id",          "Cookie",        "Signer",        "SignerKey"};

std::string MaskAccountAttributes(const std::string& answer) {
  std::string out = answer;
  for (const char* name : kAccountAttributes) {
    const std::string key = name;
    std::size_t pos = 0;
    while ((pos = out.find(key, pos)) != std::string::npos) {
      const bool boundary = pos > 0 && (out[pos - 1] == ' ' || out[pos - 1] == '\t' ||
                                        out[pos - 1] == '\r' || out[pos - 1] == '\n');
      std::size_t at = pos + key.size();
      while (at < out.size() && out[at] == ' ') ++at;
      if (!boundary || at >= out.size() || out[at] != '=') {
        pos += key.size();
        continue;
      }
      ++at;
      while (at < out.size() && out[at] == ' ') ++at;
      if (at >= out.size() || (out[at] != '"' && out[at] != '\'')) {
        pos += key.size();
        continue;
      }
      const char quote = out[at];
      const std::size_t end = out.find(quote, at + 1);
      if (end == std::string::npos) {
        out.erase(at + 1);
        out += "***";
        break;
      }
      out.replace(at + 1, end - at - 1, "***");
      pos = at + 5;
    }
  }
  return out;
}

int MarketGroup(int market) {
  if (market == 2 || market == 4) return CTradeSrvObject::kStockGroup;
  if (market == 5) return CTradeSrvObject::kHKGroup;
  return -1;
}

}  // namespace

// What one command carries through its steps.
struct CTradeSrvObject::Command {
  int market = 0;
  int command = 0;
  BOOL ex = FALSE;
  std::string routing;
  const TradeSrvAccountList* accounts = nullptr;
  const CTradeSrvSignature* signature = nullptr;
  TradeSrvParamRecords* records = nullptr;
  TradeSrvRecordList* recordList = nullptr;
  TradeSrvParamGroupMap* groups = nullptr;
  CTradeSrvSocketRequest* socket = nullptr;
  CTradeSrvResult builder;
};

CTradeSrvObject::CTradeSrvObject() = default;

std::string CTradeSrvObject::MaskAnswerForLog(const std::string& answer) {
  return MaskAccountAttributes(answer);
}

CTradeSrvObject::~CTradeSrvObject() { Uninit(); }

void CTradeSrvObject::Uninit() {
  if (m_pTransport) SetTradeSrvObjectAccess(nullptr);
  m_pTransport.reset();
  for (int i = 0; i < 3; ++i) {
    m_configTexts[i].clear();
    m_configLoaded[i] = false;
  }
}

std::string CTradeSrvObject::GetName() {
  // Request classes ask from the commands' threads.
  std::lock_guard<std::mutex> g(m_textLock);
  if (m_strName.empty()) m_strName = TradeSrvLoadString(2001);
  return m_strName;
}

int CTradeSrvObject::GetName(char* buffer) {
  if (!buffer) return 0;
  const std::string name = GetName();
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return 1;
}

int CTradeSrvObject::GetBrokerID(char* buffer) {
  if (!buffer) return 0;
  const std::string id = TradeSrvLoadString(2000);
  std::memcpy(buffer, id.c_str(), id.size() + 1);
  return 1;
}

int CTradeSrvObject::Init(const char* configXml) {
  if (GetTradeSrvCrypto().AcquireContext() != 0) return 0;
  CTradeSrvConfig config = m_config;
  if (!configXml || !config.Load(configXml)) return 0;
  m_config = std::move(config);
  const std::time_t now = std::time(nullptr);
  m_tStockReset = CTradeSrvConfig::NextResetMoment(m_config.m_stockResetTime, now);
  m_tFutureReset = CTradeSrvConfig::NextResetMoment(m_config.m_futureResetTime, now);
  m_pTransport = std::make_unique<CTradeSrvTransport>(
      m_config.m_encrypt, m_config.m_socketEncrypt, m_config.m_encryptMethod,
      m_config.m_encryptPhrases);
  m_pTransport->SetMaxAnswerSize(m_config.m_maxAnswerSize);
  // The program's log folder, the user's own.
  const std::string folder = win::GetUserLogFolder();
  const std::string name = GetName();
  TradeSrvGeneralLog().Open(folder.c_str(), "QO", name.c_str(), TRUE, FALSE);
  TradeSrvGeneralLog().Write(kLogNotable, "RIVUR Init OK Enc=%d EncMethod=%s", m_config.m_encrypt,
                             m_config.m_encryptMethod.c_str());
  TradeSrvTradeLog().Open(folder.c_str(), "TS", name.c_str(), TRUE, TRUE);
  SetTradeSrvObjectAccess(this);
  return 1;
}

int CTradeSrvObject::SetProxy(const char* proxy, const char* bypass, const char* user,
                              const char* password) {
  if (!m_pTransport) return 0;
  m_pTransport->SetProxy(proxy ? proxy : "", bypass ? bypass : "", user ? user : "",
                         password ? password : "");
  return 1;
}

int CTradeSrvObject::GetPasswordLevel(int market) const {
  if (market == 4) return m_config.m_futurePwdLevel;
  if (market == 5) return m_config.m_hkPwdLevel;
  return m_config.m_stockPwdLevel;
}

int CTradeSrvObject::GetLotSize(const char* symbol, int* found) {
  if (!m_pLotSize || !found) return 1000;
  return m_pLotSize->GetLotSize(symbol, found);
}

std::string CTradeSrvObject::GetServerAddress(int market, int command, BOOL tradeRequest,
                                              BOOL ex) const {
  const bool hk = market == 5 || (ex && market == 6 && (command == 3 || command == 4 ||
                                                          command == 6));
  if (hk) return tradeRequest ? m_config.m_hkStockServerForTrade : m_config.m_hkStockServer;
  if (m_nSimulation)
    return tradeRequest ? m_config.m_stockServerSimForTrade : m_config.m_stockServerSim;
  return tradeRequest ? m_config.m_stockServerForTrade : m_config.m_stockServer;
}

BOOL CTradeSrvObject::IsMultiOrderCommand(int market, int command) {
  switch (market) {
    case 2: return command == 10 || command == 12;
    case 4: return command == 10 || command == 11;
    case 6: return command == 1 || command == 2;
    default: return FALSE;
  }
}

int CTradeSrvObject::GetPostTimeout(int market, int command, BOOL tradeRequest) const {
  if (!tradeRequest) return m_config.m_httpTimeout;
  return IsMultiOrderCommand(market, command) ? m_config.m_multiTradeHttpTimeout
                                              : m_config.m_tradeHttpTimeout;
}

int CTradeSrvObject::GetSocketTimeout(int market, int command) const {
  return IsMultiOrderCommand(market, command) ? m_config.m_multiTradeSocketTimeout
                                              : m_config.m_tradeSocketTimeout;
}

BOOL CTradeSrvObject::SendPost(CTradeSrvPost& post) { return m_pTransport->Send(post); }

void CTradeSrvObject::SetLastTradeTime(int market, std::time_t now) {
  const int group = MarketGroup(market);
  if (group < 0) return;
  std::lock_guard<std::mutex> g(m_lock);
  m_tLastTrade[group] = now;
}

std::time_t CTradeSrvObject::GetLastTradeTime(int group) {
  if (group < 0 || group > 1) return 0;
  std::lock_guard<std::mutex> g(m_lock);
  return m_tLastTrade[group];
}

void CTradeSrvObject::WriteResult(const CTradeSrvResult& builder, std::string& result) const {
  std::string text;
  text.reserve(1024);
  builder.WriteXml(text);
  result = text;
}

void CTradeSrvObject::LogPost(int level, const char* prefix, int duration,
                              const std::string& target, const std::string& params,
                              const CTradeSrvResult& builder, const std::string* answer,
                              const std::string& page) const {
  // The form text only ever reaches the log masked.
  const std::string shown = FormatParamsForLog(params, page.empty() ? target : page);
  if (answer)
    TradeSrvTradeLog().Write(level, "Dur=[%6d] %s=[%s?%s] Err=[%d] Code=[%s] Msg=[%s]\n%s",
                             duration, prefix, target.c_str(), shown.c_str(), builder.GetCode(),
                             builder.GetErrCodeText().c_str(), builder.GetDesc().c_str(),
                             MaskAnswerForLog(*answer).c_str());
  else
    TradeSrvTradeLog().Write(level, "Dur=[%6d] %s=[%s?%s] Err=[%d] Code=[%s] Msg=[%s]", duration,
                             prefix, target.c_str(), shown.c_str(), builder.GetCode(),
                             builder.GetErrCodeText().c_str(), builder.GetDesc().c_str());
}

int CTradeSrvObject::Request(int market, int command, const TradeSrvAccountList& accounts,
                             const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                             TradeSrvRecordList* recordList, std::string& result,
                             CTradeSrvResultRecord* resultRecord) {
  if (!m_pTransport) return 0;
  Command cmd;
  cmd.market = market;
  cmd.command = command;
  cmd.accounts = &accounts;
  cmd.signature = signature;
  cmd.records = &records;
  cmd.recordList = recordList;
  cmd.builder.AttachResultRecord(resultRecord);
  RunRequest(cmd);
  WriteResult(cmd.builder, result);
  return cmd.builder.GetStatus();
}

int CTradeSrvObject::RequestEx(int market, int command, const char* routing,
                               const TradeSrvAccountList& accounts, TradeSrvParamRecords& records,
                               TradeSrvParamGroupMap* groups, std::string& result,
                               CTradeSrvResultRecord* resultRecord) {
  if (!m_pTransport) return 0;
  Command cmd;
  cmd.market = market;
  cmd.command = command;
  cmd.ex = TRUE;
  cmd.routing = routing ? routing : "";
  cmd.accounts = &accounts;
  cmd.records = &records;
  cmd.groups = groups;
  cmd.builder.AttachResultRecord(resultRecord);
  RunRequest(cmd);
  WriteResult(cmd.builder, result);
  return cmd.builder.GetStatus();
}

int CTradeSrvObject::RunRequest(Command& cmd) {
  CTradeSrvResult& builder = cmd.builder;
  const int pwdLevel = GetPasswordLevel(cmd.market);
  RequestListOwner owner;
  if (!CreateTradeSrvRequests(m_nMarketFlags, cmd.market, cmd.command, owner.list, m_u5)) {
    builder.SetError(kCodeUnsupported, 1);
    return 0;
  }
  std::vector<CTradeSrvPost> posts;
  bool failed = false;
  try {
    for (CTradeSrvRequest* request : owner.list) {
      const BOOL trade = request->IsTradeRequest() != 0;
      const std::string server = GetServerAddress(cmd.market, cmd.command, trade, cmd.ex);
      request->SetConfig(&m_config);
      if (!cmd.ex) request->SetRecordList(cmd.recordList);
      if (cmd.ex) request->SetCallText(cmd.routing);
      if (!m_strU7.empty()) request->SetParamU7(m_strU7);
      request->SetParamLists(m_u5, m_u8, m_strU9);
      const int prepared =
          cmd.ex ? request->PrepareEx(pwdLevel, server, *cmd.accounts, *cmd.records, cmd.groups,
                                      &builder)
                 : request->Prepare(pwdLevel, server, *cmd.accounts, cmd.signature,
                                    *cmd.records, &builder);
      // A request that could not form its page (a page name off the known list) posts nothing.
      if (!prepared) throw std::runtime_error("request not prepared");
      CTradeSrvPost post;
      post.m_url = request->GetUrl();
      post.m_params = request->GetParams();
      post.m_paramsDecoded = FormatParamsForLog(post.m_params, post.m_url);
      post.m_timeout = GetPostTimeout(cmd.market, cmd.command, trade);
      post.m_encrypt = request->AllowsEncryption();
      post.m_request = request;
      posts.push_back(std::move(post));
    }
  } catch (...) {
    builder.Reset();
    builder.SetError(kCodeException, 1);
    failed = true;
  }
  if (!failed) {
    try {
      for (CTradeSrvPost& post : posts) {
        if (!SendPost(post)) {
          if (post.m_errorCode == 0) post.m_errorCode = kCodeFailed;
          builder.SetError(post.m_errorCode, 1);
          builder.SetErrCode(post.m_errorCode);
          builder.SetDesc(post.m_errorText);
          failed = true;
          break;
        }
        if (post.m_request->IsTradeRequest()) SetLastTradeTime(cmd.market, std::time(nullptr));
      }
    } catch (...) {
      builder.Reset();
      builder.SetError(kCodeException, 1);
      failed = true;
    }
  }
  for (CTradeSrvPost& post : posts) {
    CTradeSrvRequest* request = post.m_request;
    if (!failed) {
      try {
        if (!request->HandleAnswer(&post, &builder) && builder.GetCode() == 0) {
          builder.Reset();
          builder.SetError(kCodeFailed, 0);
          failed = true;
        }
      } catch (...) {
        builder.Reset();
        builder.SetError(kCodeException, 0);
        failed = true;
      }
    }
    if (failed) {
      LogPost(kLogFailure, "Url", post.m_duration, post.m_url, post.m_params, builder,
              &post.m_answer);
      break;
    }
    const bool withAnswer = request->MatchesLogMask(m_config.m_logLevel) != 0;
    LogPost(kLogNotable, "Url", post.m_duration, post.m_url, post.m_params, builder,
            withAnswer ? &post.m_answer : nullptr);
  }
  return failed ? 0 : 1;
}

int CTradeSrvObject::BuildRequest(int market, int command, const TradeSrvAccountList& accounts,
                                  const CTradeSrvSignature* signature,
                                  TradeSrvParamRecords& records, TradeSrvRecordList* recordList,
                                  CTradeSrvSocketRequest* socket, std::string& result,
                                  CTradeSrvResultRecord* resultRecord) {
  if (!m_pTransport || !socket) return 0;
  Command cmd;
  cmd.market = market;
  cmd.command = command;
  cmd.accounts = &accounts;
  cmd.signature = signature;
  cmd.records = &records;
  cmd.recordList = recordList;
  cmd.socket = socket;
  cmd.builder.AttachResultRecord(resultRecord);
  if (!RunBuild(cmd)) WriteResult(cmd.builder, result);
  return cmd.builder.GetStatus();
}

int CTradeSrvObject::BuildRequestEx(int market, int command, const char* routing,
                                    const TradeSrvAccountList& accounts,
                                    TradeSrvParamRecords& records, TradeSrvParamGroupMap* groups,
                                    CTradeSrvSocketRequest* socket, std::string& result,
                                    CTradeSrvResultRecord* resultRecord) {
  if (!m_pTransport || !socket) return 0;
  Command cmd;
  cmd.market = market;
  cmd.command = command;
  cmd.ex = TRUE;
  cmd.routing = routing ? routing : "";
  cmd.accounts = &accounts;
  cmd.records = &records;
  cmd.groups = groups;
  cmd.socket = socket;
  cmd.builder.AttachResultRecord(resultRecord);
  if (!RunBuild(cmd)) WriteResult(cmd.builder, result);
  return cmd.builder.GetStatus();
}

int CTradeSrvObject::RunBuild(Command& cmd) {
  CTradeSrvResult& builder = cmd.builder;
  CTradeSrvSocketRequest& socket = *cmd.socket;
  const int pwdLevel = GetPasswordLevel(cmd.market);
  bool failed = false;
  std::string page;  // for the log's masking: not every page has an API name
  {
    RequestListOwner owner;
    if (!CreateTradeSrvRequests(m_nMarketFlags, cmd.market, cmd.command, owner.list, m_u5)) {
      builder.SetError(kCodeUnsupported, 1);
      failed = true;
    } else if (owner.list.size() != 1 || !owner.list[0]->IsTradeRequest()) {
      builder.SetError(kCodeException, 1);
      failed = true;
    } else {
      CTradeSrvRequest* request = owner.list[0];
      try {
        // The routing text may name the page: set it before the page is asked for.
        if (cmd.ex) request->SetCallText(cmd.routing);
        // The proxy sends the request under this name: only a page the connector knows.
        page = request->GetPageName();
        if (!IsKnownTradeSrvPage(page)) throw std::runtime_error("unknown page");
        socket.m_apiName = request->GetApiName();
        request->SetConfig(&m_config);
        if (!m_strU7.empty()) request->SetParamU7(m_strU7);
        request->SetParamLists(m_u5, m_u8, m_strU9);
        if (cmd.ex) {
          if (!request->PrepareEx(pwdLevel, std::string(), *cmd.accounts, *cmd.records, cmd.groups,
                                  &builder))
            throw std::runtime_error("request not prepared");
          socket.m_params = request->GetParams();
        } else {
          request->SetRecordList(cmd.recordList);
          if (!request->AcceptsRecords(*cmd.records))
            throw std::runtime_error("records refused");
          socket.m_params = request->BuildParams(pwdLevel, *cmd.accounts, cmd.signature,
                                                 *cmd.records, &builder, 1);
        }
        socket.m_timeout = GetSocketTimeout(cmd.market, cmd.command);
        socket.m_paramsDecoded = FormatParamsForLog(socket.m_params, page);
        CTradeSrvPost scratch;
        if (!m_pTransport->BuildSocketBody(socket, m_config.m_socketEncrypt, scratch)) {
          const int code = scratch.m_errorCode ? scratch.m_errorCode : kCodeFailed;
          builder.SetError(code, 1);
          builder.SetErrCode(code);
          builder.SetDesc(scratch.m_errorText);
          failed = true;
        }
      } catch (...) {
        builder.Reset();
        builder.SetError(kCodeException, 1);
        failed = true;
      }
    }
  }
  if (failed)
    LogPost(kLogNotable, "API", 0, socket.m_apiName, socket.m_params, builder, nullptr, page);
  return failed ? 0 : 1;
}

int CTradeSrvObject::ParseAnswer(int market, int command, CTradeSrvSocketRequest* socket,
                                 std::string& result, CTradeSrvResultRecord* resultRecord) {
  if (!m_pTransport || !socket) return 0;
  CTradeSrvResult builder;
  builder.AttachResultRecord(resultRecord);
  bool failed = false;
  std::string answer;
  std::string page;  // for the log's masking: not every page has an API name
  {
    RequestListOwner owner;
    if (!CreateTradeSrvRequests(m_nMarketFlags, market, command, owner.list, m_u5)) {
      builder.SetError(kCodeUnsupported, 0);
      failed = true;
    } else if (owner.list.size() != 1 || !owner.list[0]->IsTradeRequest()) {
      builder.SetError(kCodeException, 0);
      failed = true;
    } else {
      CTradeSrvRequest* request = owner.list[0];
      try {
        page = request->GetPageName();
        CTradeSrvPost post;
        post.m_answerBytes.assign(socket->m_body.data(),
                                  std::min<std::size_t>(socket->m_body.size(),
                                                        socket->m_bodyLength < 0
                                                            ? 0
                                                            : socket->m_bodyLength));
        post.m_request = request;
        BOOL ok = m_pTransport->DecodeSocketAnswer(post, socket->m_headers);
        answer = post.m_answer;
        if (ok) ok = request->HandleAnswer(&post, &builder);
        if (!ok && builder.GetCode() == 0) {
          builder.Reset();
          builder.SetError(kCodeFailed, 0);
        }
        failed = !ok;
        if (!failed) {
          const bool withAnswer = request->MatchesLogMask(m_config.m_logLevel) != 0;
          LogPost(kLogNotable, "API", socket->m_duration, socket->m_apiName, socket->m_params,
                  builder, withAnswer ? &answer : nullptr, page);
        }
      } catch (...) {
        builder.Reset();
        builder.SetError(kCodeException, 0);
        failed = true;
      }
    }
  }
  if (failed)
    LogPost(kLogFailure, "API", socket->m_duration, socket->m_apiName, socket->m_params, builder,
            &answer, page);
  WriteResult(builder, result);
  return builder.GetStatus();
}

void CTradeSrvObject::CheckTradeConnection(int market) {
  CheckTradeConnectionAt(market, std::time(nullptr));
}

int CTradeSrvObject::CheckTradeConnectionAt(int market, std::time_t now) {
  const int group = MarketGroup(market);
  const int period =
      market == 5 ? m_config.m_hkStockTradeCheckPeriod : m_config.m_stockTradeCheckPeriod;
  if (period <= 0 || group < 0 || !m_pTransport) return 0;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (!(m_tLastTrade[group] + period < now)) return 0;
  }
  std::string address;
  if (market == 5)
    address = m_config.m_hkStockServerForTrade;
  else
    address = m_nSimulation ? m_config.m_stockServerSimForTrade : m_config.m_stockServerForTrade;
  CTradeSrvPost post;
  post.m_url = address + "/check.aspx";
  post.m_timeout = kCheckTimeoutSeconds;
  post.m_encrypt = 0;
  if (!SendPost(post))
    TradeSrvTradeLog().Write(kLogFailure, "CheckTradeConnection Fail Cmd=[%d] Url=[%s]", market,
                             post.m_url.c_str());
  // A failed check restarts the period too.
  std::lock_guard<std::mutex> g(m_lock);
  m_tLastTrade[group] = now;
  return 1;
}

int CTradeSrvObject::IsResetDueAt(int market, std::time_t now) {
  std::time_t* moment = market == 2 ? &m_tStockReset : market == 4 ? &m_tFutureReset : nullptr;
  if (!moment || now < *moment) return 0;
  *moment += kOneDay;
  return 1;
}

HBITMAP CTradeSrvObject::LoadLogoBitmap() {
  // The connector ships no logo picture (bitmap 2500 is not in its resources), so the host
  // shows none; answering null is the operation's failure answer.
  return nullptr;
}

const char* CTradeSrvObject::GetConfigText(int index) {
  if (index < 0 || index > 2 || !m_configLoaded[index]) return nullptr;
  return m_configTexts[index].c_str();
}

void CTradeSrvObject::GetMarketFlags(int* flags) {
  if (flags) *flags = m_nMarketFlags;
}

void CTradeSrvObject::SetServerTimeOffset(int seconds) { SetServerTimeOffsetSeconds(seconds); }

void CTradeSrvObject::SetParamsU5U8U9(const std::vector<std::string>& u5,
                                      const std::vector<std::string>& u8, const char* u9) {
  m_u5 = u5;
  m_u8 = u8;
  m_strU9 = u9 ? u9 : "";
}

int CTradeSrvObject::LoadConfigTexts() {
  static const UINT kIds[3] = {3001, 3000, 3002};
  HINSTANCE module = TradeSrvResourceModule();
  for (int i = 0; i < 3; ++i) {
    m_configTexts[i] = module ? LoadTextResource(module, kIds[i]) : std::string();
    m_configLoaded[i] = !m_configTexts[i].empty();
  }
  return 1;
}

void CTradeSrvObject::GetBatchText(std::string& text) {
  std::lock_guard<std::mutex> g(m_textLock);
  if (m_strBatchText.empty()) m_strBatchText = TradeSrvLoadString(2002);
  text = m_strBatchText;
}

void CTradeSrvObject::GetLimitText(std::string& text) {
  std::lock_guard<std::mutex> g(m_textLock);
  if (m_strLimitText.empty()) m_strLimitText = TradeSrvLoadString(2003);
  text = m_strLimitText;
}

int CTradeSrvObject::BuildAccountBlock(const char* user, std::string& time, std::string& token) {
  time.clear();
  token.clear();
  if (!m_pTransport || !user || !*user) return 0;
  // The same time stamp and token as a page's account block carries.
  CTradeSrvRequest request;
  request.SetConfig(&m_config);
  time = CTradeSrvRequest::FormatRequestTime();
  token = request.MakeAuthToken(user, time);
  if (token.empty()) time.clear();
  return token.empty() ? 0 : 1;
}

CTradeSrvObject& TheTradeSrvObject() {
  // Lives until the library goes; the caller never frees it.
  static CTradeSrvObject object;
  return object;
}

extern "C" __attribute__((visibility("default"))) int GetTSObject(void** object) {
  if (!object) return 0;
  *object = static_cast<ITradeSrvObject*>(&TheTradeSrvObject());
  return 1;
}

#pragma once
// The library's single trading-server object, handed out by the export GetTSObject. It owns the
// configuration, the transport, the daily reset moments and the last-trade times; a command
// makes its own request objects (the request factories), posts, result builder and HTTP
// session, so commands may run at once on several of the caller's threads. Init, Uninit and the
// setters must not run while commands are under way.

#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvObject.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

class CTradeSrvPost;
class CTradeSrvResult;
class CTradeSrvTransport;

class CTradeSrvObject : public ITradeSrvObject, public ITradeSrvObjectAccess {
 public:
  // Client result codes of the object.
  enum : int {
    kCodeFailed = 8000,       // a post or an answer failed without a code of its own
    kCodeException = 8001,    // an exception, or not exactly one trade-server request
    kCodeUnsupported = 8003,  // no request for the market and command
  };
  // Group of the last-trade times.
  enum { kStockGroup = 0, kHKGroup = 1 };

  CTradeSrvObject();
  virtual ~CTradeSrvObject();
  CTradeSrvObject(const CTradeSrvObject&) = delete;
  CTradeSrvObject& operator=(const CTradeSrvObject&) = delete;

  void Uninit() override;
  int GetName(char* buffer) override;
  int GetBrokerID(char* buffer) override;
  int Init(const char* configXml) override;
  int SetProxy(const char* proxy, const char* bypass, const char* user,
               const char* password) override;
  int Request(int market, int command, const TradeSrvAccountList& accounts,
              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
              TradeSrvRecordList* recordList, std::string& result,
              CTradeSrvResultRecord* resultRecord) override;
  int BuildRequest(int market, int command, const TradeSrvAccountList& accounts,
                   const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                   TradeSrvRecordList* recordList, CTradeSrvSocketRequest* socket,
                   std::string& result, CTradeSrvResultRecord* resultRecord) override;
  int RequestEx(int market, int command, const char* routing, const TradeSrvAccountList& accounts,
                TradeSrvParamRecords& records, TradeSrvParamGroupMap* groups,
                std::string& result, CTradeSrvResultRecord* resultRecord) override;
  int BuildRequestEx(int market, int command, const char* routing,
                     const TradeSrvAccountList& accounts, TradeSrvParamRecords& records,
                     TradeSrvParamGroupMap* groups, CTradeSrvSocketRequest* socket,
                     std::string& result, CTradeSrvResultRecord* resultRecord) override;
  int ParseAnswer(int market, int command, CTradeSrvSocketRequest* socket, std::string& result,
                  CTradeSrvResultRecord* resultRecord) override;
  int GetSocketOrder() override { return m_config.m_socketOrder; }
  void CheckTradeConnection(int market) override;
  int IsResetDue(int market) override { return IsResetDueAt(market, std::time(nullptr)); }
  HBITMAP LoadLogoBitmap() override;
  const char* GetConfigText(int index) override;
  void SetMarketFlags(int flags) override { m_nMarketFlags = flags; }
  void GetMarketFlags(int* flags) override;
  void SetServerTimeOffset(int seconds) override;
  void SetUserText(const char* text) override { m_strUserText = text ? text : ""; }
  void SetParamU7(const char* text) override { m_strU7 = text ? text : ""; }
  void SetParamsU5U8U9(const std::vector<std::string>& u5, const std::vector<std::string>& u8,
                       const char* u9) override;
  int LoadConfigTexts() override;
  int GetQovEncrypt() override { return m_config.m_qovEncrypt; }
  void GetQovEncryptMethod(std::string& method) override { method = m_config.m_qovEncryptMethod; }
  int GetStockOrderExpireTime() override { return m_config.m_stockOrderExpireTime; }
  int GetFutureOrderExpireTime() override { return m_config.m_futureOrderExpireTime; }
  void GetBatchText(std::string& text) override;
  void SetLotSizeCallback(ILotSizeProvider* provider) override { m_pLotSize = provider; }
  void GetLimitText(std::string& text) override;
  void SetSimulation(int on) override { m_nSimulation = on ? 1 : 0; }
  int BuildAccountBlock(const char* user, std::string& time, std::string& token) override;

  // What the request classes ask of the object.
  int GetLotSize(const char* symbol, int* found) override;
  std::string GetName() override;

  // StockPwdLevel, FuturePwdLevel (market 4) or HKPwdLevel (market 5).
  int GetPasswordLevel(int market) const;
  const CTradeSrvConfig& GetConfig() const { return m_config; }
  BOOL HasTransport() const { return m_pTransport != nullptr; }

  // The server prefix of a request of the market: trade or plain address of the chosen pair.
  // ex: RequestEx routing (market 6 commands 3, 4 and 6 go to Hong Kong too).
  std::string GetServerAddress(int market, int command, BOOL tradeRequest, BOOL ex) const;
  // The post time-out: HttpTimeout, TradeHttpTimeout or MultiTradeHttpTimeout.
  int GetPostTimeout(int market, int command, BOOL tradeRequest) const;
  // TradeSocketTimeout or MultiTradeSocketTimeout.
  int GetSocketTimeout(int market, int command) const;
  static BOOL IsMultiOrderCommand(int market, int command);
  // IsResetDue by the given local clock.
  int IsResetDueAt(int market, std::time_t now);
  // The next daily reset moments computed by Init.
  std::time_t GetStockResetMoment() const { return m_tStockReset; }
  std::time_t GetFutureResetMoment() const { return m_tFutureReset; }
  // The answer text as the trade log shows it: account attributes read "***".
  static std::string MaskAnswerForLog(const std::string& answer);
  // The last-trade time of a group (under the lock).
  std::time_t GetLastTradeTime(int group);
  // The check post of CheckTradeConnection by the given local clock; 1 when it posted.
  int CheckTradeConnectionAt(int market, std::time_t now);

 protected:
  // One page post through the transport; the object's only network call (tests replace it).
  virtual BOOL SendPost(CTradeSrvPost& post);

 private:
  struct Command;
  int RunRequest(Command& cmd);
  int RunBuild(Command& cmd);
  void SetLastTradeTime(int market, std::time_t now);
  void WriteResult(const CTradeSrvResult& builder, std::string& result) const;
  // page names the page for the form's masking when the target is an API name (may be empty).
  void LogPost(int level, const char* prefix, int duration, const std::string& target,
               const std::string& params, const CTradeSrvResult& builder, const std::string* answer,
               const std::string& page = std::string()) const;

  CTradeSrvConfig m_config;
  std::unique_ptr<CTradeSrvTransport> m_pTransport;
  std::time_t m_tStockReset = 0;
  std::time_t m_tFutureReset = 0;
  std::mutex m_textLock;  // the three texts filled on first request
  std::string m_strName;
  std::string m_strBatchText;
  std::string m_strLimitText;
  std::string m_configTexts[3];
  bool m_configLoaded[3] = {false, false, false};
  int m_nMarketFlags = 0;
  std::string m_strUserText;
  std::string m_strU7;
  std::vector<std::string> m_u5;
  std::vector<std::string> m_u8;
  std::string m_strU9;
  std::mutex m_lock;  // the two last-trade times
  std::time_t m_tLastTrade[2] = {0, 0};
  ILotSizeProvider* m_pLotSize = nullptr;
  int m_nSimulation = 0;
};

// The library's single object (also what GetTSObject hands out).
CTradeSrvObject& TheTradeSrvObject();

extern "C" int GetTSObject(void** object);

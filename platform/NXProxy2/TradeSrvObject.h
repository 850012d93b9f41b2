#pragma once
// The broker connector's object as the trading proxy drives it: the connector library (tsRuvo)
// exports one function, "GetTSObject" (PFN_GETTRADESRVOBJECT), which hands out its single
// ITradeSrvObject. The proxy gives it the configuration, the proxy settings and the caller's
// texts, and has it carry out commands named by a market type and a command number.
//
// Market types: 1 account and certificate checks, 2 stocks, 3 underwriting, 4 futures and
// options, 5 Hong Kong stocks, 6 multi-market. Market flags (SetMarketFlags): 1 stocks and
// underwriting, 2, 4 and 8 futures and options, 16 Hong Kong.
//
// A command answers its status: 1 when the result code is 0, 2 when it is 100 (run the request
// the result names), 0 otherwise; the uniform result text says why. Before Init (or after a
// failed one) every command answers 0 and leaves the result text untouched.
//
// Not reference counted: the object lives as long as the library, the caller never frees it.

#include <map>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "win/Types.h"

class CTradeSrvResultRecord;   // the typed result the caller may have filled (connector's)
class CTradeSrvSocketRequest;  // a request sent over the proxy's own socket (connector's)
class CTradeSrvRecordBase;     // a typed per-record object of the caller (connector's)
// What the caller hands to a command (records of TradeSrvAccount.h): the
// accounts, the certificate signature, the parameter records, the caller's per-record objects
// and the groups of a multi-group post. The caller owns all of it.
struct CTradeSrvAccount;
struct CTradeSrvSignature;
struct CTradeSrvParamGroup;
using TradeSrvAccountList = std::vector<const CTradeSrvAccount*>;
using TradeSrvRecordList = std::vector<CTradeSrvRecordBase*>;
using TradeSrvParamGroupMap = std::map<std::string, CTradeSrvParamGroup>;

// The caller's source of trading units: the symbol and the caller's found flag pass through the
// connector unchanged.
class ILotSizeProvider {
 public:
  virtual int GetLotSize(const char* symbol, int* found) = 0;

 protected:
  ~ILotSizeProvider() = default;
};

class ITradeSrvObject {
 public:
  virtual void Uninit() = 0;
  // The connector name with its terminating zero; 0 for a null buffer.
  virtual int GetName(char* buffer) = 0;
  // The broker code with its terminating zero; 0 for a null buffer.
  virtual int GetBrokerID(char* buffer) = 0;
  // The configuration XML ("TSInitData"); 1 on success.
  virtual int Init(const char* configXml) = 0;
  // Proxy server list and bypass list of every later post; user and password are only kept.
  virtual int SetProxy(const char* proxy, const char* bypass, const char* user,
                       const char* password) = 0;
  virtual int Request(int market, int command, const TradeSrvAccountList& accounts,
                      const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                      TradeSrvRecordList* recordList, std::string& result,
                      CTradeSrvResultRecord* resultRecord) = 0;
  virtual int BuildRequest(int market, int command, const TradeSrvAccountList& accounts,
                           const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                           TradeSrvRecordList* recordList, CTradeSrvSocketRequest* socket,
                           std::string& result, CTradeSrvResultRecord* resultRecord) = 0;
  virtual int RequestEx(int market, int command, const char* routing,
                        const TradeSrvAccountList& accounts, TradeSrvParamRecords& records,
                        TradeSrvParamGroupMap* groups, std::string& result,
                        CTradeSrvResultRecord* resultRecord) = 0;
  virtual int BuildRequestEx(int market, int command, const char* routing,
                             const TradeSrvAccountList& accounts, TradeSrvParamRecords& records,
                             TradeSrvParamGroupMap* groups, CTradeSrvSocketRequest* socket,
                             std::string& result, CTradeSrvResultRecord* resultRecord) = 0;
  virtual int ParseAnswer(int market, int command, CTradeSrvSocketRequest* socket,
                          std::string& result, CTradeSrvResultRecord* resultRecord) = 0;
  virtual int GetSocketOrder() = 0;
  virtual void CheckTradeConnection(int market) = 0;
  virtual int IsResetDue(int market) = 0;
  // The connector's logo; null when it has none.
  virtual HBITMAP LoadLogoBitmap() = 0;
  // 0 the trading-area configuration, 1 the colour set, 2 the empty configuration (Big5 XML,
  // zero-terminated); null for another index or before LoadConfigTexts.
  virtual const char* GetConfigText(int index) = 0;
  virtual void SetMarketFlags(int flags) = 0;
  virtual void GetMarketFlags(int* flags) = 0;
  // Local clock minus the server's clock.
  virtual void SetServerTimeOffset(int seconds) = 0;
  virtual void SetUserText(const char* text) = 0;
  virtual void SetParamU7(const char* text) = 0;
  virtual void SetParamsU5U8U9(const std::vector<std::string>& u5,
                               const std::vector<std::string>& u8, const char* u9) = 0;
  virtual int LoadConfigTexts() = 0;
  virtual int GetQovEncrypt() = 0;
  virtual void GetQovEncryptMethod(std::string& method) = 0;
  virtual int GetStockOrderExpireTime() = 0;
  virtual int GetFutureOrderExpireTime() = 0;
  virtual void GetBatchText(std::string& text) = 0;
  virtual void SetLotSizeCallback(ILotSizeProvider* provider) = 0;
  virtual void GetLimitText(std::string& text) = 0;
  // Non-zero: every command not routed to the Hong Kong servers goes to the simulation servers.
  virtual void SetSimulation(int on) = 0;
  // The time stamp (t0) and token (t1) of the pages' account block for the user (u0), as the
  // connector computes them for its posts; the broker's message server takes the block as proof
  // of the account. 0 (both emptied) before Init or without the shared token text.
  virtual int BuildAccountBlock(const char* user, std::string& time, std::string& token) {
    (void)user;
    time.clear();
    token.clear();
    return 0;
  }

 protected:
  ~ITradeSrvObject() = default;
};

// The connector's export "GetTSObject": stores the library's object in *object and answers 1;
// 0 for a null pointer.
using PFN_GETTRADESRVOBJECT = int (*)(void** object);

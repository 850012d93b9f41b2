#pragma once
// The quick-trade helper's interfaces as its clients see them: a client (the quick-trade
// plug-in, an account view) shows one account and one symbol, registers with the helper and asks
// it for account queries; the helper answers through the client's operations, but only while the
// client still shows the account and symbol it asked for.
//
// Plug-in libraries include this header: the operations keep their order, new ones go at the
// end.

#include <cstdint>
#include <string>
#include <vector>

#include "win/Types.h"

class COrder;
struct NXP_ACCOUNT_RECORD;
struct StockQuotaData;

class IVexaQTClient {
 public:
  virtual void ClientSlot0() {}
  // A data notice of the trading model: kind 0 (a reset) to 4, see the helper.
  virtual void OnDataNotice(const std::string& text, int nKind, int nValue, int nFlag) = 0;
  // The plug-in object that owns the client (handed to the frame manager when the client leaves).
  virtual void* GetPluginInstance() = 0;
  // Fills the record (zeroed by the caller, its account kind -1); non-zero when it did.
  virtual BOOL GetAccount(NXP_ACCOUNT_RECORD* pAccount) = 0;
  virtual std::string GetSymbol() = 0;
  // Market 0 stock, 1 futures and options; kind 0 orders, 2 positions, 4 unrealised gains (the
  // symbol, order type, shares and open gain of each stock held). The orders belong to the
  // client from then on. Its answer is the helper's result.
  virtual int OnQueryResult(int nMarket, int nKind, std::vector<COrder*>& rows) = 0;
  virtual int UpdateOneStock(COrder* pOrder, int nNoticeKind) = 0;
  virtual int UpdateOneFutopt(COrder* pOrder, int* pPositionsNeeded, int nNoticeKind) = 0;
  virtual void OnPositionRefreshFailed() = 0;
  // Code 0: the query of kind nValue timed out; 1: a query failed, nValue points to the error
  // text (valid during the call); 2 (value 0): fresh data follows.
  virtual void OnQueryEvent(int nCode, intptr_t nValue) = 0;
  virtual void OnMITNotice(int a, int b, int c) = 0;
  // The answer of a quota query (market 0): the account's quota, valid during the call. Its
  // answer is the helper's result.
  virtual int OnQuotaResult(int /*nMarket*/, const StockQuotaData& /*quota*/) { return 0; }

 protected:
  ~IVexaQTClient() = default;
};

// An MIT listener offers the same last operation.
class IVexaMITListener {
 public:
  virtual void OnMITNotice(int a, int b, int c) = 0;

 protected:
  ~IVexaMITListener() = default;
};

class IVexaQTHelper {
 public:
  // Query types of SubmitQuery.
  enum { QUERY_ORDERS = 0, QUERY_POSITIONS = 2, QUERY_QUOTA = 3, QUERY_UNGAINS = 4 };

  // The slot (0 to 4); -1 for null, a client already there, or when all five are taken.
  virtual int RegisterClient(IVexaQTClient* pClient) = 0;
  // *pEmpty: 1 when no client is left. FALSE for null.
  virtual BOOL UnregisterClient(IVexaQTClient* pClient, int* pEmpty) = 0;
  virtual BOOL HasFreeSlot() = 0;
  virtual void AddMITListener(IVexaMITListener* pListener) = 0;
  // 0 when removed (the last equal entry), -1 when not found.
  virtual int RemoveMITListener(IVexaMITListener* pListener) = 0;
  virtual int ReservedC(int) = 0;
  virtual int ReservedD() = 0;
  virtual int GetResetFlag() = 0;
  virtual void SetResetFlag(int nFlag) = 0;
  // The quota the last quota query read (a StockQuotaData); FALSE before one was read.
  virtual BOOL GetStockQuotaData(void* pRecord) = 0;
  virtual std::string GetAccountText(const std::string& accountId) = 0;
  // 1 whenever the client and the account are given (also when the query could not be sent).
  virtual int SubmitQuery(IVexaQTClient* pClient, int nMarket, int nType,
                          const NXP_ACCOUNT_RECORD* pAccount, const std::string& symbol,
                          int nFlag) = 0;
  virtual int BroadcastMIT(int a, int b, int c) = 0;
  virtual void* GetMITTaskMgr() = 0;
  virtual void OpenTrustMITAuth() = 0;

 protected:
  ~IVexaQTHelper() = default;
};

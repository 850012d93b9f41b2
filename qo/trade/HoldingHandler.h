#pragma once
// The holding handlers of a trading-service object: one per account, by its type, each querying
// the account's holdings (stocks, Hong Kong) or open positions (futures and options) through the
// trading proxy and storing the held symbols with the login service (QOVSetAccountHolding).
// They run on their owner's trade-data thread, one at a time.

#include <atomic>
#include <string>

#include "NXProxy2/TSObject.h"
#include "qo/trade/TradeSvcQoc2.h"

class CHoldingHandler {
 public:
  virtual ~CHoldingHandler() = default;
  // 1 when the holding list was stored.
  virtual int Update(HANDLE stopEvent, std::atomic<bool>& running) = 0;
  // 1 when no update was asked for; otherwise Update, and the flag is cleared.
  int UpdateIfRequested(HANDLE stopEvent, std::atomic<bool>& running);

  // The account block of the proxy's holding requests: the account record's texts at 836 (UID),
  // 4 (account id) and 36 (trade key), the login password and the text at 2644.
  void FillAccountInfo(const NXP_ACCOUNT_RECORD& account, const std::string& password);

  NXP_ACCOUNT_INFO m_accInfo{};
  CTradeSvcQoc2::CTradeData* m_pOwner = nullptr;  // not owned
  int m_nHoldingType = -1;                        // 1 stocks, 2 futures and options, 3 HK
  std::atomic<int> m_bUpdateRequested{0};

  // The query date: dateLast of the owner's entry of the market date type, else today.
  int QueryDate(int marketType) const;
  // The account id of the block.
  std::string AccountId() const;

 protected:
  // The list of the symbol codes: trailing blanks removed, empty ones skipped; each code once
  // when unique.
  static std::string JoinCodes(const std::vector<std::string>& codes, bool unique);
  // Gives the request the block and runs it, waiting for it or the stop event (120000 ms); the
  // result (a new reference) of a code 0, or null. A wait that ended otherwise cancels the
  // request; the stop clears running. where names the handler in the failure lines; the
  // block's refusal is logged only with logAccount.
  ITSResult* Run(ITSRequest* request, HANDLE stopEvent, std::atomic<bool>& running,
                 const char* where, bool logAccount);
  // Stores the joined codes as the account's holding list; 1 when stored, else logged under
  // where.
  int StoreCodes(const std::vector<std::string>& codes, bool unique, const char* where);
};

class CHoldingHanlderStock : public CHoldingHandler {
 public:
  CHoldingHanlderStock() { m_nHoldingType = 1; }
  int Update(HANDLE stopEvent, std::atomic<bool>& running) override;
};

class CHoldingHanlderTFX : public CHoldingHandler {
 public:
  CHoldingHanlderTFX() { m_nHoldingType = 2; }
  int Update(HANDLE stopEvent, std::atomic<bool>& running) override;
  // The word of the active service's default trade setting the query hands on (read when the
  // handler is made, on the UI thread).
  int32_t m_nDefaultWord = 0;
};

class CHoldingHanlderHK : public CHoldingHandler {
 public:
  CHoldingHanlderHK() { m_nHoldingType = 3; }
  int Update(HANDLE stopEvent, std::atomic<bool>& running) override;
};

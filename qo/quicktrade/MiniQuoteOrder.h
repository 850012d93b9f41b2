#pragma once
// The order a double click on a price of a mini quote table hands to the floating mini trade
// window: which fields may become an order and with which side, the price the click takes,
// the checks against the quote connection and the active trading service, and how the order
// is filled. The answers of the quote engine and the trading model come through
// IMiniQuoteTradeSide, so the rules run without either.

#include <string>
#include <vector>

#include "win/Types.h"

class COrder;

// Order commands of a clicked field.
inline constexpr UINT kMiniQuoteBuyCommand = 6729;
inline constexpr UINT kMiniQuoteSellCommand = 6730;
// The price flag of an order that is no odd-lot price.
inline constexpr int kMiniQuotePlainPrice = 999;
// The price of a click that found no price text.
inline constexpr double kMiniQuoteNoPrice = -2147483648.0;

// A field of the symbol key that a double click may turn into an order.
BOOL IsMiniQuoteTradableField(int nField);
// 6729 buy, 6730 sell, 0 none (tradable fields that name no side).
UINT MiniQuoteFieldCommand(int nField);
// 'B' for 6729, 'S' for 6730, 'N' otherwise.
int MiniQuoteCommandSide(UINT nCommand);
// 1 for the odd-lot prices (fields 226 to 228), else 999.
int MiniQuotePriceFlag(int nField);
// The clicked field's text, else field 48's, else field 6's while they read "--"; the text as a
// number, or kMiniQuoteNoPrice when all three are "--".
double MiniQuoteClickPrice(const std::string& clicked, const std::string& last,
                           const std::string& reference);
// The text after the first dot of a symbol id; the whole id without a dot.
std::string MiniQuoteExchangePart(const std::string& id);
// Quantity of a filled order: stocks 1 share at an odd-lot price and 1000 otherwise; futures,
// options, spreads and emerging stocks 1; anything else 0.
int MiniQuoteOrderVolume(int nDealType, int nPriceFlag);

// What the rules ask of the quote engine and the trading model.
class IMiniQuoteTradeSide {
 public:
  // The quote-engine manager's state (2 or 3: connected).
  virtual int GetQuoteState() = 0;
  // Whether the trading model exists.
  virtual BOOL HasTradeModel() = 0;
  // The market codes of the active trading service.
  virtual std::vector<std::string> GetSupportMarkets() = 0;
  // Whether the quote engine knows a trading id of the symbol.
  virtual BOOL HasTradeID(const std::string& id) = 0;
  // Whether the active trading service trades the symbol type.
  virtual BOOL IsSupportedSymbolType(int nSymbolType) = 0;
  // The side an order of the deal type takes for a clicked side.
  virtual int GetTradeSetBS(int nDealType, int nSide) = 0;
  // The active service's settings fill the order's market fields (when there are settings).
  virtual void MatchOrderMarket(COrder* pOrder, BOOL bSetTradeType) = 0;

 protected:
  ~IMiniQuoteTradeSide() = default;
};

// The program's: the quote-engine manager, the quote engine's trading ids, the deal manager and
// the trading services' settings.
IMiniQuoteTradeSide* GetMiniQuoteTradeSide();

// What a table read of the clicked cell and its symbol.
struct MiniQuoteClick {
  int nField = 0;
  std::string id;      // the key's id
  std::string readId;  // its read id (empty: the id)
  int nSymbolType = 0;
  int nSubType = 0;
  std::string text;           // the clicked field's text
  std::string lastText;       // field 48's
  std::string referenceText;  // field 6's
};

// What the table keeps of its last order (its members after the base table's).
struct MiniQuoteOrderState {
  std::string strContractID;
  std::string strLeg2ID;
  int nSymbolType = 0;
  int nSubType = 0;
  double dPrice = 0;
  int nPriceFlag = kMiniQuotePlainPrice;
};

// The symbol and its legs when a click on the cell may become an order (the quote connection,
// the active service's markets, the trading ids, the field and the symbol type pass); FALSE
// otherwise. The cursor of the table asks it.
BOOL CheckMiniQuoteClick(const MiniQuoteClick& click, IMiniQuoteTradeSide& side,
                         std::string* pContract, std::string* pLeg2);

// The hand-off after the table found a target: FALSE when nothing is to be sent. Without the
// trading model the order goes out as made; otherwise the state takes the click and the order is
// filled (FillMiniQuoteOrder). The order's deal type starts at 0.
BOOL BuildMiniQuoteOrder(const MiniQuoteClick& click, IMiniQuoteTradeSide& side,
                         MiniQuoteOrderState* pState, COrder* pOrder);

// Fills the order from the state for the command; a symbol type without a market kind (99)
// leaves the order as it is. The state's price flag returns to 999 once it is in the order.
void FillMiniQuoteOrder(UINT nCommand, IMiniQuoteTradeSide& side, MiniQuoteOrderState* pState,
                        COrder* pOrder);

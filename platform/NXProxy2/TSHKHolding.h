#pragma once
// The Hong Kong and overseas holdings as the Hong Kong holding query's typed result gives them
// (NXPResult_HKQueryHolding into an ITSResultHKHolding): one NXP_HK_HOLDING per holding, read
// from the broker's position row (eHKRtPosition). Texts are zero-terminated UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// The typed result kind of the Hong Kong holding list (beside the plain holding records).
constexpr int NXP_RESULT_HK_HOLDING = 155;

struct NXP_HK_HOLDING {
  int32_t nTradeType;        // 0: NXP_TTType
  char szSymbol[124];        // 4: the broker's product id
  char szCurrency[6];        // 128: the trading currency
  char szMarket[7];          // 134: the market code ("HK", "US", ...)
  char szSecurityName[115];  // 141
  int32_t nAccType;          // 256: 1 cash, 2 margin
  char szAccKind[20];        // 260: the account kind's text
  int32_t nDate;             // 280: yyyymmdd of the figures, 0 for none
  double dClosePrice;        // 288: the close the values are taken at
  double dStopQty;           // 296: held but not free to sell
  double dLastQty;           // 304: held at the last close
  double dSellableQty;       // 312
  double dQty;               // 320: held now
  // 328: the exchange rate, then value, cost, gain and gain rate (percent) in the trading
  // currency, then the same four in the settlement currency.
  double dFigures[9];
  char szBrokerCode[16];  // 400: the executing broker ("PS": a sub-brokerage holding)
};
static_assert(offsetof(NXP_HK_HOLDING, szCurrency) == 128);
static_assert(offsetof(NXP_HK_HOLDING, szMarket) == 134);
static_assert(offsetof(NXP_HK_HOLDING, szSecurityName) == 141);
static_assert(offsetof(NXP_HK_HOLDING, nAccType) == 256);
static_assert(offsetof(NXP_HK_HOLDING, nDate) == 280);
static_assert(offsetof(NXP_HK_HOLDING, dClosePrice) == 288);
static_assert(offsetof(NXP_HK_HOLDING, dQty) == 320);
static_assert(offsetof(NXP_HK_HOLDING, dFigures) == 328);
static_assert(offsetof(NXP_HK_HOLDING, szBrokerCode) == 400);

// The entries' count, then the entry at a position (null outside). The entries live as long as
// the list, so views keep pointers into it.
class ITSResultHKHolding : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_HK_HOLDING* GetAt(int index) = 0;
};

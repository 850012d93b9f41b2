#pragma once
// The technical-analysis view of a symbol key: the instant values of the day in progress that
// refresh the newest record of a chart's TA data series (volume in and out, bid and ask, open
// interest, option Greeks, basis and others), and the minute data of the TA data types. Each
// instant value is the key's today record of its TA data type (CStockKey::GetInstantTA); a
// getter gives FALSE, the record untouched, when the day has none.

#include <vector>

#include "qoStock/HistData.h"
#include "win/Types.h"

class CStockKey;

class CTAStockKey {
 public:
  explicit CTAStockKey(CStockKey* pKey) : m_pKey(pKey) {}
  CStockKey* GetKey() const { return m_pKey; }

  // Volume in and out: data type 11 or 12 (any other type: FALSE).
  BOOL GetInstant_InOut(int type, TAData2* rec);
  BOOL GetInstant_OpenBidAsk(TAData2* rec);
  BOOL GetInstant_BidAsk(TAData2* rec);
  BOOL GetInstant_AvgBidAsk(TAData2* rec);
  BOOL GetInstant_AvgTrade(TAData1* rec);
  BOOL GetInstant_OI(TAData1* rec);
  BOOL GetInstant_BasDif(TAData1* rec);
  BOOL GetInstant_InnerValue(TAData1* rec);
  BOOL GetInstant_TimeValue(TAData1* rec);
  BOOL GetInstant_Volatility(TAData1* rec);
  BOOL GetInstant_Delta(TAData1* rec);
  BOOL GetInstant_Gamma(TAData1* rec);
  BOOL GetInstant_Theta(TAData1* rec);
  BOOL GetInstant_Vega(TAData1* rec);
  BOOL GetInstant_Rho(TAData1* rec);
  BOOL GetInstant_TheoryPrice(TAData1* rec);
  BOOL GetInstant_ProbVolatility(TAData1* rec);
  BOOL GetInstant_VolatilityImply(TAData1* rec);
  BOOL GetInstant_ProbVolatilityImply(TAData1* rec);
  BOOL GetInstant_RatioVol(TAData1* rec);
  BOOL GetInstant_OIPC(TAData1* rec);
  BOOL GetInstant_StockValue(TAData1* rec);

  // Minute records of a TA data type made of the quote fields, mode and frequency the series
  // asks for; their number. The data service keeps no minute series of the TA data types, so
  // there are none yet (out emptied, 0).
  int GetNewTAMinTickData(int type, int mode, const int* fields, int fieldCount, int frequency,
                          std::vector<TAData4>* out);

 private:
  BOOL Read1(int type, TAData1* rec);
  BOOL Read2(int type, TAData2* rec);

  CStockKey* m_pKey;  // not owned
};

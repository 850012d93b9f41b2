/*
 * Gives chart code typed access to a key's instant values. Most getters only pair a fixed data
 * type number with Read1 or Read2, which ask the key for a record of one or two values and copy it
 * into the caller's smaller structure. The opening bid and ask totals go to the key's own read
 * instead. The object holds just the key pointer and keeps no values, so each call asks the key
 * afresh, and the key must outlive it.
 */
#include "qoStock/TAStockKey.h"

#include "qoStock/StockKey.h"

namespace {

// The TA data types of the instant values.
enum InstantType : int {
  // These numbers go unchanged to CStockKey::GetInstantTA, so they must stay in step with the
  // types it knows.
  kVolumeIn = 11,
  kVolumeOut = 12,
  kOpenBidAsk = 13,
  kBidAsk = 14,
  kAvgBidAsk = 15,
  kAvgTrade = 16,
  kOpenInterest = 22,
  kBasis = 23,
  kInnerValue = 24,
  kTimeValue = 28,
  kVolatility = 29,
  kDelta = 30,
  kGamma = 31,
  kTheta = 32,
  kVega = 33,
  kRho = 34,
  kTheoryPrice = 35,
  kProbVolatility = 36,
  kVolatilityImply = 37,
  kProbVolatilityImply = 38,
  kRatioVol = 39,
  kOIPC = 40,
  kStockValue = 59,
};

}  // namespace

// The key writes into a local four-value record, and rec is filled only after success, so a failed
// read leaves the caller's record as it was. A null rec or a null key gives FALSE.
BOOL CTAStockKey::Read1(int type, TAData1* rec) {
  TAData4 r{};
  if (!rec || !m_pKey || !m_pKey->GetInstantTA(type, 1, &r)) return FALSE;
  *rec = TAData1{r.nDate, r.nReserved, {r.dValue[0]}};
  return TRUE;
}

// Works as Read1 does, but asks the key for two values and copies both.
BOOL CTAStockKey::Read2(int type, TAData2* rec) {
  TAData4 r{};
  if (!rec || !m_pKey || !m_pKey->GetInstantTA(type, 2, &r)) return FALSE;
  *rec = TAData2{r.nDate, r.nReserved, {r.dValue[0], r.dValue[1]}};
  return TRUE;
}

BOOL CTAStockKey::GetInstant_InOut(int type, TAData2* rec) {
  // The type comes from the caller here, so it is checked; otherwise any data type could be read
  // through this getter.
  return type == kVolumeIn || type == kVolumeOut ? Read2(type, rec) : FALSE;
}
// The opening totals have a read of their own (with the second sub-market's figures).
BOOL CTAStockKey::GetInstant_OpenBidAsk(TAData2* rec) {
  // Does not pass through Read2, so it has to test the key and rec itself.
  return m_pKey && rec ? m_pKey->GetInstant_OpenBidAsk(rec, FALSE) : FALSE;
}
// The getters from here on leave the null checks to Read1 and Read2. Whether a type uses TAData1
// or TAData2 decides how many values are asked for.
BOOL CTAStockKey::GetInstant_BidAsk(TAData2* rec) { return Read2(kBidAsk, rec); }
BOOL CTAStockKey::GetInstant_AvgBidAsk(TAData2* rec) { return Read2(kAvgBidAsk, rec); }
BOOL CTAStockKey::GetInstant_AvgTrade(TAData1* rec) { return Read1(kAvgTrade, rec); }
BOOL CTAStockKey::GetInstant_OI(TAData1* rec) { return Read1(kOpenInterest, rec); }
BOOL CTAStockKey::GetInstant_BasDif(TAData1* rec) { return Read1(kBasis, rec); }
BOOL CTAStockKey::GetInstant_InnerValue(TAData1* rec) { return Read1(kInnerValue, rec); }
BOOL CTAStockKey::GetInstant_TimeValue(TAData1* rec) { return Read1(kTimeValue, rec); }
BOOL CTAStockKey::GetInstant_Volatility(TAData1* rec) { return Read1(kVolatility, rec); }
BOOL CTAStockKey::GetInstant_Delta(TAData1* rec) { return Read1(kDelta, rec); }
BOOL CTAStockKey::GetInstant_Gamma(TAData1* rec) { return Read1(kGamma, rec); }
BOOL CTAStockKey::GetInstant_Theta(TAData1* rec) { return Read1(kTheta, rec); }
BOOL CTAStockKey::GetInstant_Vega(TAData1* rec) { return Read1(kVega, rec); }
BOOL CTAStockKey::GetInstant_Rho(TAData1* rec) { return Read1(kRho, rec); }
BOOL CTAStockKey::GetInstant_TheoryPrice(TAData1* rec) { return Read1(kTheoryPrice, rec); }
BOOL CTAStockKey::GetInstant_ProbVolatility(TAData1* rec) { return Read1(kProbVolatility, rec); }
BOOL CTAStockKey::GetInstant_VolatilityImply(TAData1* rec) {
  return Read1(kVolatilityImply, rec);
}
BOOL CTAStockKey::GetInstant_ProbVolatilityImply(TAData1* rec) {
  return Read1(kProbVolatilityImply, rec);
}
BOOL CTAStockKey::GetInstant_RatioVol(TAData1* rec) { return Read1(kRatioVol, rec); }
BOOL CTAStockKey::GetInstant_OIPC(TAData1* rec) { return Read1(kOIPC, rec); }
BOOL CTAStockKey::GetInstant_StockValue(TAData1* rec) { return Read1(kStockValue, rec); }

// The caller's vector is emptied so that records from an earlier call are not taken for new ones;
// a null out is allowed.
int CTAStockKey::GetNewTAMinTickData(int, int, const int*, int, int, std::vector<TAData4>* out) {
  if (out) out->clear();
  return 0;
}

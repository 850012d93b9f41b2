// The newest record of a TA data series refreshed from the symbol's instant values, and the
// minute data requests of the TA data types.
#include <cstring>
#include <iterator>

#include "qo/ta/TADataSeries.h"
#include "qoStock/StockKey.h"
#include "qoStock/TAStockKey.h"

namespace {

using Getter1 = BOOL (CTAStockKey::*)(TAData1*);
using Getter2 = BOOL (CTAStockKey::*)(TAData2*);

struct Instant1 {
  int type;
  Getter1 get;
};
struct Instant2 {
  int type;
  Getter2 get;
};

constexpr Instant2 kInstant2[] = {
    {13, &CTAStockKey::GetInstant_OpenBidAsk},
    {14, &CTAStockKey::GetInstant_BidAsk},
    {15, &CTAStockKey::GetInstant_AvgBidAsk},
};

constexpr Instant1 kInstant1[] = {
    {16, &CTAStockKey::GetInstant_AvgTrade},
    {22, &CTAStockKey::GetInstant_OI},
    {23, &CTAStockKey::GetInstant_BasDif},
    {24, &CTAStockKey::GetInstant_InnerValue},
    {28, &CTAStockKey::GetInstant_TimeValue},
    {29, &CTAStockKey::GetInstant_Volatility},
    {30, &CTAStockKey::GetInstant_Delta},
    {31, &CTAStockKey::GetInstant_Gamma},
    {32, &CTAStockKey::GetInstant_Theta},
    {33, &CTAStockKey::GetInstant_Vega},
    {34, &CTAStockKey::GetInstant_Rho},
    {35, &CTAStockKey::GetInstant_TheoryPrice},
    {36, &CTAStockKey::GetInstant_ProbVolatility},
    {37, &CTAStockKey::GetInstant_VolatilityImply},
    {38, &CTAStockKey::GetInstant_ProbVolatilityImply},
    {39, &CTAStockKey::GetInstant_RatioVol},
    {40, &CTAStockKey::GetInstant_OIPC},
    {59, &CTAStockKey::GetInstant_StockValue},
};

// The quote fields and mode of a type's minute data.
struct MinTickSource {
  int type;
  int fields[2];
  int fieldCount;
  int mode;
};

constexpr MinTickSource kMinTick[] = {
    {14, {FIELD_BID_ORDERS, FIELD_ASK_ORDERS}, 2, 2},
    {15, {FIELD_BID_AVG_ORDER, FIELD_ASK_AVG_ORDER}, 2, 2},
    {16, {FIELD_TRADE_AVG, 0}, 1, 2},
    {17, {FIELD_TICK45_A, FIELD_TICK45_B}, 2, 6},
    {18, {FIELD_TICK45_A2, FIELD_TICK45_B2}, 2, 6},
    {19, {FIELD_TICK45_A3, FIELD_TICK45_B3}, 2, 7},
    {23, {FIELD_ODD_PRICE_DIFF, 0}, 1, 1},
};
constexpr int kVolumeInType = 11;
constexpr int kVolumeOutType = 12;

// Writes the type's instant value, when the key has one, over the record.
template <class Rec, class Table>
void Refresh(CTAStockKey* pKey, int type, const Table& table, void* pRecord) {
  for (const auto& e : table) {
    if (e.type != type) continue;
    Rec r{};
    if ((pKey->*e.get)(&r)) std::memcpy(pRecord, &r, sizeof r);
    return;
  }
}

}  // namespace

void* CTADataSeries::GetRecord(int index) {
  const int size = GetRecordSize();
  if (index < 0 || size <= 0 ||
      static_cast<size_t>(index + 1) * static_cast<size_t>(size) > ByteCount())
    return nullptr;
  return Bytes() + static_cast<size_t>(index) * static_cast<size_t>(size);
}

// The newest record takes the key's value whatever its date: on a daily chart it is the copy
// of the last stored day until the day in progress is written over it. Without a value it is
// kept: the data service serves few types of the day, and clearing would wipe the stored
// newest bar (a week's or month's, or the day's after the close) at every refresh. A record
// of another size than the type's value is left alone, so the value never runs into the next
// record.
BOOL CTADataSeries::UpdateInstant(CTAStockKey* pKey) {
  void* pRecord = GetRecord(GetCount() - 1);
  if (!pRecord) return TRUE;
  CStockKey* key = pKey ? pKey->GetKey() : nullptr;
  if (!key || !key->IsQuoteValid()) return FALSE;
  if (key->GetTickCurrentIndex(1) == 0) return TRUE;
  const int size = GetRecordSize();
  if (size == static_cast<int>(sizeof(TAData2))) {
    if (m_nType == kVolumeInType || m_nType == kVolumeOutType) {
      TAData2 r{};
      if (pKey->GetInstant_InOut(m_nType, &r)) std::memcpy(pRecord, &r, sizeof r);
      return TRUE;
    }
    Refresh<TAData2>(pKey, m_nType, kInstant2, pRecord);
  } else if (size == static_cast<int>(sizeof(TAData1))) {
    Refresh<TAData1>(pKey, m_nType, kInstant1, pRecord);
  }
  return TRUE;
}

bool CTADataSeries::HasMinTickData(int type) {
  if (type == kVolumeInType) return true;
  for (const MinTickSource& e : kMinTick)
    if (e.type == type) return true;
  return false;
}

BOOL CTADataSeries::RequestMinTickData(CTAStockKey* pKey, int frequency) {
  CStockKey* key = pKey ? pKey->GetKey() : nullptr;
  if (!key || !key->IsQuoteValid()) return FALSE;
  MinTickSource src{};
  if (m_nType == kVolumeInType) {
    // Trades by side for stocks, the order books' in and out volumes for the index kinds.
    const int symbolType = key->GetSymbolType();
    if (symbolType == 1)
      src = {kVolumeInType, {FIELD_TICK_VOLUME, FIELD_TRADE_SIDE}, 2, 1};
    else if (symbolType >= 2 && symbolType <= 4)
      src = {kVolumeInType, {FIELD_OUTER_VOLUME, FIELD_INNER_VOLUME}, 2, 4};
    else
      src = {kVolumeInType, {0, 0}, 2, 0};
  } else {
    const MinTickSource* found = nullptr;
    for (const MinTickSource& e : kMinTick)
      if (e.type == m_nType) found = &e;
    if (!found) return FALSE;
    src = *found;
  }
  std::vector<TAData4> records;
  pKey->GetNewTAMinTickData(m_nType, src.mode, src.fields, src.fieldCount, frequency, &records);
  return TRUE;
}

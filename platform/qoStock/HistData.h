#pragma once
// Records of the symbol key's history, tick, minute and TA data copies. Their bytes are fixed:
// callers walk arrays of them by record size.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)

// One history bar (also one real-time bar of the chart model).
struct QOHistData {
  int32_t nDate;     // trading date YYYYMMDD
  int32_t nCalDate;  // calendar date; below 1: the trading date
  int32_t nTime;     // HHMMSS
  int32_t nReserved1;
  double dVolume;
  int32_t nSeq;  // sequence number (tick index of tick bars)
  int32_t nClose;
  int32_t nOpen;
  int32_t nHigh;
  int32_t nLow;
  int32_t nReserved2;
};
static_assert(sizeof(QOHistData) == 48);
static_assert(offsetof(QOHistData, dVolume) == 16);
static_assert(offsetof(QOHistData, nSeq) == 24);
static_assert(offsetof(QOHistData, nLow) == 40);

// One trade of a tick list.
struct QOHistTick {
  int32_t nDate;
  int32_t nTime;  // HHMMSS
  int32_t nSeq;
  int32_t nPrice;
  double dVolume;
  int32_t nBid;
  int32_t nAsk;
};
static_assert(sizeof(QOHistTick) == 32);

// One minute record of the one-minute list.
struct QOMinTick {
  int32_t nDate;
  int32_t nSeconds;  // seconds of the day
  int32_t nOpen;
  int32_t nHigh;
  int32_t nLow;
  int32_t nClose;
  int32_t nVolume;
  int32_t nSeq;
};
static_assert(sizeof(QOMinTick) == 32);

#pragma pack(pop)

#pragma pack(push, 4)
// A TA data record: a date and one to four values (kind 1 to 4: 16, 24, 32 or 40 bytes).
struct TAData1 {
  int32_t nDate;
  int32_t nReserved;
  double dValue[1];
};
struct TAData2 {
  int32_t nDate;
  int32_t nReserved;
  double dValue[2];
};
struct TAData3 {
  int32_t nDate;
  int32_t nReserved;
  double dValue[3];
};
struct TAData4 {
  int32_t nDate;
  int32_t nReserved;
  double dValue[4];
};
#pragma pack(pop)
static_assert(sizeof(TAData1) == 16 && sizeof(TAData2) == 24 && sizeof(TAData3) == 32 &&
              sizeof(TAData4) == 40);

// Record size of a TA data kind (1 to 4); 0 for another kind.
inline constexpr int TADataRecordSize(int kind) {
  return kind >= 1 && kind <= 4 ? 8 + 8 * kind : 0;
}

#pragma once
// Layouts of the records the simulated database provider fills beyond what the engine reads:
// the attribute cells of a ProviderSymbolRecord and the table records of exchanges, symbol
// types, spread rules and trade attributes. Integers are little-endian; texts are UTF-8,
// zero-terminated and cut on a character boundary. Prices are scaled by 10^decimals.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "feed/ProviderRecords.h"

#include "win/TextUtil.h"

// The attribute block of a ProviderSymbolRecord, at byte kSymbolAttrOffset (cells 27 on, inside
// the record's reserved area the engine does not read).
struct SymbolAttrBlock {
  int32_t nSymbolType;     // 108
  int32_t nSubType;        // 112
  int32_t nDecimals;       // 116
  int32_t nLotSize;        // 120: shares per lot
  int32_t nTickRule;       // 124: the spread rule id (GetSpreadRule)
  int32_t nSpan3;          // 128: third and fourth trading spans, hhmm * 10000 + hhmm, -1 none
  int32_t nSpan4;          // 132
  int32_t nReference;      // 136: today's reference price (real-time part)
  int32_t nLimitUp;        // 140: today's limits, 0x80000000 when the symbol has none
  int32_t nLimitDown;      // 144
  int32_t nTradeDate;      // 148: yyyymmdd of the trading day the real-time part describes
  int32_t nStrike;         // 152: strike of an option or warrant, in the underlying's scale
  char szEnglishName[64];  // 156
  char szUnderlying[20];   // 220: symbol id of the underlying, empty when none
  char szExchCode[8];      // 240: "TW", "TF", "HK"
  char szTradeID[20];      // 248: the symbol's id towards the broker
};
constexpr size_t kSymbolAttrOffset = 108;
static_assert(sizeof(SymbolAttrBlock) == 160);
static_assert(kSymbolAttrOffset + sizeof(SymbolAttrBlock) <= 510);

inline SymbolAttrBlock ReadSymbolAttr(const ProviderSymbolRecord& record) {
  SymbolAttrBlock block;
  std::memcpy(&block, reinterpret_cast<const BYTE*>(&record) + kSymbolAttrOffset, sizeof block);
  return block;
}

inline void WriteSymbolAttr(ProviderSymbolRecord& record, const SymbolAttrBlock& block) {
  std::memcpy(reinterpret_cast<BYTE*>(&record) + kSymbolAttrOffset, &block, sizeof block);
}

// The odd-lot trading spans of a symbol, after its attributes: hhmm * 10000 + hhmm, -1 none.
struct OddLotSpanBlock {
  int32_t anSpan[4];  // 268
};
constexpr size_t kOddLotSpanOffset = kSymbolAttrOffset + sizeof(SymbolAttrBlock);
static_assert(kOddLotSpanOffset + sizeof(OddLotSpanBlock) <= 510);

inline OddLotSpanBlock ReadOddLotSpans(const ProviderSymbolRecord& record) {
  OddLotSpanBlock block;
  std::memcpy(&block, reinterpret_cast<const BYTE*>(&record) + kOddLotSpanOffset, sizeof block);
  return block;
}

inline void WriteOddLotSpans(ProviderSymbolRecord& record, const OddLotSpanBlock& block) {
  std::memcpy(reinterpret_cast<BYTE*>(&record) + kOddLotSpanOffset, &block, sizeof block);
}

// The product code of a futures or option contract, after the odd-lot spans; empty otherwise.
struct ProductCodeBlock {
  char szProdCode[8];  // 284: "TX", "TXO"
};
constexpr size_t kProductCodeOffset = kOddLotSpanOffset + sizeof(OddLotSpanBlock);
static_assert(kProductCodeOffset + sizeof(ProductCodeBlock) <= 510);

inline ProductCodeBlock ReadProductCode(const ProviderSymbolRecord& record) {
  ProductCodeBlock block;
  std::memcpy(&block, reinterpret_cast<const BYTE*>(&record) + kProductCodeOffset, sizeof block);
  return block;
}

inline void WriteProductCode(ProviderSymbolRecord& record, const ProductCodeBlock& block) {
  std::memcpy(reinterpret_cast<BYTE*>(&record) + kProductCodeOffset, &block, sizeof block);
}

// GetExch: one 184-byte record per exchange.
struct ExchangeRecord {
  int16_t nExchID;     // 0
  char szCode[8];      // 2: "TW"
  char szName[64];     // 10
  int16_t nSpanCount;  // 74
  int32_t anSpan[4];   // 76: the exchange's usual trading spans, hhmm * 10000 + hhmm
  BYTE reserved[92];   // 92
};
static_assert(sizeof(ExchangeRecord) == 184);

// GetSymbolType: one 220-byte record per (exchange, symbol type, sub type).
struct SymbolTypeRecord {
  int16_t nExchID;     // 0
  int16_t nType;       // 2
  int16_t nSubType;    // 4
  char szName[64];     // 6
  BYTE reserved[150];  // 70
};
static_assert(sizeof(SymbolTypeRecord) == 220);

// GetSpreadRule: one 200-byte record per price-step rule; bands in price x 10000.
struct SpreadRuleRecord {
  int16_t nRuleID;    // 0: SymbolAttrBlock::nTickRule
  int16_t nBands;     // 2
  int32_t reserved4;  // 4
  struct {
    int32_t nLower;  // band starts at this price
    int32_t nStep;
  } aBand[20];        // 8
  BYTE reserved[32];  // 168
};
static_assert(sizeof(SpreadRuleRecord) == 200);

// GetTradeAttr, GetTradeAttr2: 108 bytes per symbol.
struct TradeAttrRecord {
  char szID[20];       // 0: "2330.TW"
  char szTradeID[20];  // 20: "2330"
  int16_t nExchID;     // 40
  int16_t nType;       // 42
  int16_t nSubType;    // 44
  int16_t nDecimals;   // 46
  int32_t nLotSize;    // 48
  int32_t nReference;  // 52
  int32_t nLimitUp;    // 56
  int32_t nLimitDown;  // 60
  BYTE reserved[44];   // 64
};
static_assert(sizeof(TradeAttrRecord) == 108);

// Copies text into a fixed field, cut before a UTF-8 character that would not fit.
inline void PutText(char* field, size_t size, const char* text) {
  const size_t n = win::Utf8PrefixLength(text, size - 1);
  std::memcpy(field, text, n);
  std::memset(field + n, 0, size - n);
}

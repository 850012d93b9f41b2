#pragma once
// The program's tick rules: by rule id the decimals of the rule's prices and either one fixed
// tick or up to 16 price bands each with its own tick. Read once from the quote engine
// (MVGetSpreadRule) on first use and kept for the run, even when the engine's rules change.

#include <cstdint>
#include <map>
#include <memory>

struct SpreadRuleRecord;

struct CSpreadRuleBand {
  int32_t nLower = 0;
  int32_t nUpper = 0;  // 2147483647: no upper limit
  int32_t nTick = 0;
};

// One rule, 200 bytes: prices and ticks in units of 10^-decimals.
struct CSpreadRule {
  uint16_t nRuleID = 0;
  int16_t nDecimals = 0;
  int32_t nFixedTick = 0;  // 0: the bands decide
  CSpreadRuleBand bands[16] = {};

  static constexpr int kBandCount = 16;
  static constexpr int32_t kOpenUpper = 2147483647;
  // The first band (0 to 15) with lower <= price < upper, an open upper taking every price above
  // its lower; 16 when none does.
  int FindBand(int32_t price) const;
};
static_assert(sizeof(CSpreadRule) == 200);

class CSpreadRuleTable {
 public:
  CSpreadRuleTable();
  // The rule of the id; null for an id the engine did not deliver.
  const CSpreadRule* Find(int nRuleID) const;
  // Takes the engine's records: a band ends where the next one starts and the last is open
  // upwards; the engine's prices carry four decimals. A later record of an id replaces an
  // earlier one. GetSpreadRuleTable fills the table once through the engine.
  void Build(const SpreadRuleRecord* pRecords, int nCount);

 private:
  std::unique_ptr<CSpreadRule[]> m_records;
  std::map<uint16_t, const CSpreadRule*> m_byId;
};

// The program-wide table, built from the engine on the first call.
CSpreadRuleTable* GetSpreadRuleTable();

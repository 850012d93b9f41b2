#include "qo/services/SpreadRuleTable.h"

#include <algorithm>
#include <cstdlib>

#include "server/MVProxy2/MVProxy.h"
#include "feed/SymbolAttr.h"
#include "qo/base/AppLog.h"

namespace {

// The engine keeps its band prices in units of 10^-4.
constexpr int16_t kEngineDecimals = 4;
constexpr int kEngineBands = 20;

// The fewest decimals (0 to 4) that hold every band price and tick of the engine's record
// exactly, so that a rule's decimals match those of the symbols it serves (two for the Taiwan
// stock bands, whose prices the engine keeps in units of 10^-4).
int16_t FewestDecimals(const SpreadRuleRecord& in, int nBands) {
  for (int16_t d = 0; d < kEngineDecimals; ++d) {
    int32_t unit = 1;
    for (int k = d; k < kEngineDecimals; ++k) unit *= 10;
    bool exact = true;
    for (int c = 0; c < nBands && exact; ++c)
      exact = in.aBand[c].nLower % unit == 0 && in.aBand[c].nStep % unit == 0;
    if (exact) return d;
  }
  return kEngineDecimals;
}

int32_t Scale(int32_t value, int16_t from, int16_t to) {
  for (int16_t k = to; k < from; ++k) value /= 10;
  return value;
}

}  // namespace

int CSpreadRule::FindBand(int32_t price) const {
  for (int c = 0; c < kBandCount; ++c) {
    const CSpreadRuleBand& b = bands[c];
    if (price >= b.nLower && (b.nUpper == kOpenUpper || price < b.nUpper)) return c;
  }
  return kBandCount;
}

CSpreadRuleTable::CSpreadRuleTable() = default;

const CSpreadRule* CSpreadRuleTable::Find(int nRuleID) const {
  auto it = m_byId.find(static_cast<uint16_t>(nRuleID));
  return it == m_byId.end() ? nullptr : it->second;
}

void CSpreadRuleTable::Build(const SpreadRuleRecord* pRecords, int nCount) {
  m_byId.clear();
  m_records.reset();
  if (!pRecords || nCount <= 0) return;
  m_records = std::make_unique<CSpreadRule[]>(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    const SpreadRuleRecord& in = pRecords[i];
    CSpreadRule& rule = m_records[static_cast<size_t>(i)];
    rule.nRuleID = static_cast<uint16_t>(in.nRuleID);
    const int delivered = std::clamp<int>(in.nBands, 0, kEngineBands);
    const int n = std::min(delivered, CSpreadRule::kBandCount);
    rule.nDecimals = FewestDecimals(in, delivered);
    for (int c = 0; c < n; ++c) {
      CSpreadRuleBand& band = rule.bands[c];
      band.nLower = Scale(in.aBand[c].nLower, kEngineDecimals, rule.nDecimals);
      band.nTick = Scale(in.aBand[c].nStep, kEngineDecimals, rule.nDecimals);
      // The engine's next band starts where this one ends; the last one has no upper limit.
      band.nUpper = c + 1 < delivered
                        ? Scale(in.aBand[c + 1].nLower, kEngineDecimals, rule.nDecimals)
                        : CSpreadRule::kOpenUpper;
    }
    m_byId[rule.nRuleID] = &rule;
  }
}

CSpreadRuleTable* GetSpreadRuleTable() {
  static CSpreadRuleTable* table = [] {
    static CSpreadRuleTable built;
    void* records = nullptr;
    int count = 0;
    if (MVGetSpreadRule(&records, &count) && records) {
      built.Build(static_cast<const SpreadRuleRecord*>(records), count);
      std::free(records);
    } else {
      QoLog().Write(QOLOG_INFO, "CSpreadRuleTable: the quote engine has no tick rules");
    }
    return &built;
  }();
  return table;
}

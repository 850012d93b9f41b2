/*
 * Stores the price and safety settings in two sections of one profile file and reads them back.
 * Load and Save spell the key names separately, so a key renamed in one must be renamed in the
 * other. Load passes the current value of a member as its default, so a missing key keeps that
 * value. The product lists travel as text through JoinIds and SplitIds.
 */
#include "qoTrade/TradeSetting.h"

#include <sstream>

#include "win/Profile.h"

namespace tradesetting {
constexpr const char* kSection = "TradePriceSetting";
constexpr const char* kSafeSection = "TradeSafeSetting";

// The number goes straight behind the name: "Option" and 2 give "Option2".
std::string Key(const char* name, int n) { return name + std::to_string(n); }

// Symbol ids hold no comma, so a list is one comma-joined value.
std::string JoinIds(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) {
    // Empty ids are left out, so "A", "" and "B" become "A,B".
    if (id.empty()) continue;
    if (!out.empty()) out += ',';
    out += id;
  }
  return out;
}

std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::stringstream in(text);
  std::string id;
  // Empty pieces are dropped: "A,,B," gives A and B, and an empty text gives an empty list.
  while (std::getline(in, id, ','))
    if (!id.empty()) ids.push_back(id);
  return ids;
}
}  // namespace tradesetting

BOOL CTradePriceSetting::Load(const std::string& file) {
  using namespace tradesetting;
  // The price section alone decides: without keys there, the safety section is not read either and
  // the members stay untouched.
  if (win::ProfileGetKeys(file, kSection).empty()) return FALSE;
  auto getInt = [&](const std::string& key, int def) {
    return win::ProfileGetInt(file, kSection, key, def);
  };
  // A nonzero number reads as TRUE; Save writes 1 or 0.
  auto getBool = [&](const std::string& key, BOOL def) { return getInt(key, def) ? TRUE : FALSE; };
  for (int i = 0; i < 3; ++i) m_nOption[i] = getInt(Key("Option", i), m_nOption[i]);
  m_bSplit = getBool("Split", m_bSplit);
  m_bViewSyncAccID = getBool("ViewSyncAccID", m_bViewSyncAccID);
  m_bDeliveryAlert = getBool("DeliveryAlert", m_bDeliveryAlert);
  // The kind's index is part of its keys, so renumbering the kinds would hand saved values to the
  // wrong one.
  for (int k = 0; k < kKindCount; ++k) {
    CTPSettingType& t = m_tpSetting[k];
    t.m_nRTBSType = getInt(Key("RTBSType", k), t.m_nRTBSType);
    t.m_nBarPriceType = getInt(Key("BarPriceType", k), t.m_nBarPriceType);
    t.m_nShowBarRTPrice = getInt(Key("ShowBarRTPrice", k), t.m_nShowBarRTPrice);
  }
  m_nToBar = getInt("ToBar", m_nToBar);
  m_nToBar2 = getInt("ToBar2", m_nToBar2);
  m_bPriceToOrder = getBool("PriceToOrder", m_bPriceToOrder);
  m_bSplitOdd = getBool("SplitOdd", m_bSplitOdd);
  m_nSplitVol = getInt("SplitVol", m_nSplitVol);
  m_nSplitOddVol = getInt("SplitOddVol", m_nSplitOddVol);

  auto safeInt = [&](const char* key, int def) {
    return win::ProfileGetInt(file, kSafeSection, key, def);
  };
  CTradeSafeSetting& s = m_safe;
  s.m_nStockCheck = safeInt("StockCheck", s.m_nStockCheck);
  s.m_nFutureCheck = safeInt("FutureCheck", s.m_nFutureCheck);
  s.m_nStockLimitA = safeInt("StockLimitA", s.m_nStockLimitA);
  s.m_nFutureLimit = safeInt("FutureLimit", s.m_nFutureLimit);
  s.m_nStockLimitB = safeInt("StockLimitB", s.m_nStockLimitB);
  s.m_nStockSubFlag = safeInt("StockSubFlag", s.m_nStockSubFlag);
  s.m_nFutureSubFlag = safeInt("FutureSubFlag", s.m_nFutureSubFlag);
  // The default takes the same text form as a stored list, so without a key the current list comes
  // back, less its empty ids.
  s.SetArNoProd(
      SplitIds(win::ProfileGetString(file, kSafeSection, "NoProd", JoinIds(s.GetArNoProd()))));
  s.SetArUseProd(
      SplitIds(win::ProfileGetString(file, kSafeSection, "UseProd", JoinIds(s.GetArUseProd()))));
  return TRUE;
}

BOOL CTradePriceSetting::Save(const std::string& file) const {
  using namespace tradesetting;
  bool ok = true;
  auto putInt = [&](const std::string& key, int value) {
    // The write stands before && ok so that it still runs after an earlier failure; the other way
    // round, the first failure would skip the remaining values.
    ok = win::ProfileWriteInt(file, kSection, key, value) && ok;
  };
  for (int i = 0; i < 3; ++i) putInt(Key("Option", i), m_nOption[i]);
  putInt("Split", m_bSplit ? 1 : 0);
  putInt("ViewSyncAccID", m_bViewSyncAccID ? 1 : 0);
  putInt("DeliveryAlert", m_bDeliveryAlert ? 1 : 0);
  for (int k = 0; k < kKindCount; ++k) {
    const CTPSettingType& t = m_tpSetting[k];
    putInt(Key("RTBSType", k), t.m_nRTBSType);
    putInt(Key("BarPriceType", k), t.m_nBarPriceType);
    putInt(Key("ShowBarRTPrice", k), t.m_nShowBarRTPrice);
  }
  putInt("ToBar", m_nToBar);
  putInt("ToBar2", m_nToBar2);
  putInt("PriceToOrder", m_bPriceToOrder ? 1 : 0);
  putInt("SplitOdd", m_bSplitOdd ? 1 : 0);
  putInt("SplitVol", m_nSplitVol);
  putInt("SplitOddVol", m_nSplitOddVol);

  auto putSafe = [&](const char* key, int value) {
    ok = win::ProfileWriteInt(file, kSafeSection, key, value) && ok;
  };
  const CTradeSafeSetting& s = m_safe;
  putSafe("StockCheck", s.m_nStockCheck);
  putSafe("FutureCheck", s.m_nFutureCheck);
  putSafe("StockLimitA", s.m_nStockLimitA);
  putSafe("FutureLimit", s.m_nFutureLimit);
  putSafe("StockLimitB", s.m_nStockLimitB);
  putSafe("StockSubFlag", s.m_nStockSubFlag);
  putSafe("FutureSubFlag", s.m_nFutureSubFlag);
  // The lists keep the same order, write first and then ok.
  ok = win::ProfileWriteString(file, kSafeSection, "NoProd", JoinIds(s.GetArNoProd())) && ok;
  ok = win::ProfileWriteString(file, kSafeSection, "UseProd", JoinIds(s.GetArUseProd())) && ok;
  // FALSE means at least one write failed; the others may already be in the file.
  return ok ? TRUE : FALSE;
}

/*
 * Holds one row's code, volume and price and turns them into cell texts and colours. Set stores
 * the figures, CompleteNames then looks up the descriptive texts by code, and GetTexts and
 * GetColors read the result. A price of INT32_MIN means there is none.
 */
#include "qo/tick/TickBrokerRow.h"

#include <cstdio>

#include "qo/document/ColorScheme.h"
#include "qoStock/StockKey.h"
#include "win/Codec.h"

namespace {

constexpr int kBrokerNameKind = 5;
constexpr int kEmergingStock = 12;

}  // namespace

void CTickBrokerRow::Reset() {
  m_nPrice = INT32_MIN;
  m_dVolume = 0;
  m_strCode.clear();
  m_strName.clear();
  m_strText3.clear();
  m_strText4.clear();
  m_nKind = 1;
}

// The looked-up texts are left alone, so after a change of code they belong to the old one until
// CompleteNames finds a match.
void CTickBrokerRow::Set(const std::string& code, double volume, int price) {
  m_strCode = code;
  m_dVolume = volume;
  m_nPrice = price;
}

void CTickBrokerRow::CompleteNames(const CStockKey* pKey) {
  if (!pKey) return;
  // m_nKind chooses the table to search, so it has to be set before this call.
  const StockInfoArray* records = CStockKey::GetInfoArray(m_nKind);
  if (!records) return;
  for (const StockInfoRecord& rec : *records) {
    // Column 0 is the code and the first match wins; without a match the texts stay unchanged.
    if (rec.empty() || rec[0] != m_strCode) continue;
    m_strName = rec.size() > 1 ? rec[1] : std::string();
    m_strText3 = rec.size() > 2 ? rec[2] : std::string();
    m_strText4 = rec.size() > 3 ? rec[3] : std::string();
    // Four double-byte characters are eight bytes of the code page.
    if (m_nKind == kBrokerNameKind) m_strName = win::CutToBytes(m_strName, 8, win::CP_BIG5);
    return;
  }
}

std::string CTickBrokerRow::GetPriceText(const CStockKey* pKey) const {
  if (m_nPrice == INT32_MIN) return "--";
  std::string text;
  if (pKey && pKey->GetSymbolType() == kEmergingStock) {
    pKey->GetPriceString(m_nPrice, text);
    return text;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(m_nPrice));
  return buf;
}

void CTickBrokerRow::GetTexts(std::vector<std::string>& out, BOOL bName,
                              const CStockKey* pKey) const {
  out.clear();
  out.push_back(bName ? m_strName : m_strCode);
  out.push_back(GetPriceText(pKey));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", m_dVolume);
  out.push_back(buf);
}

void CTickBrokerRow::GetColors(const CColorScheme* pScheme, const CStockKey* pKey,
                               COLORREF& crText, COLORREF& crBack) const {
  crBack = GetSchemeColor(pScheme, 20);
  crText = GetSchemeColor(pScheme, 27);
  if (!pKey || m_nPrice == INT32_MIN) return;
  // The limits are tested before the reference price, since a price at the upper limit is normally
  // above the reference too. With reference 100 and upper limit 110, a price of 110 takes slots 31
  // and 347, 105 only text slot 28, and 100 keeps the defaults.
  if (m_nPrice == pKey->GetField(FIELD_UPPER_LIMIT)) {
    crBack = GetSchemeColor(pScheme, 31);
    crText = GetSchemeColor(pScheme, 347);
  } else if (m_nPrice == pKey->GetField(FIELD_LOWER_LIMIT)) {
    crBack = GetSchemeColor(pScheme, 33);
    crText = GetSchemeColor(pScheme, 348);
  } else {
    const int ref = pKey->GetField(FIELD_REF_PRICE);
    if (ref != INT32_MIN && m_nPrice > ref) crText = GetSchemeColor(pScheme, 28);
    if (ref != INT32_MIN && m_nPrice < ref) crText = GetSchemeColor(pScheme, 29);
  }
}

/*
 * Turns dealer quotes and Hong Kong broker queues into the texts, colour slots and row positions a
 * view needs. A DealerQuote takes its numbers from Fill, looks up its names in ResolveTexts and is
 * then read through GetCardTexts and the colour methods. BrokerQueueData::Load sorts the queue
 * records of a symbol by side and level, and its other methods read that copy with range checks.
 * The ba_dealer functions hold the arithmetic and layout without any window. INT32_MIN marks a
 * missing number throughout.
 */
#include "qo/tick/TickBADealer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/document/ColorScheme.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kDealerPostedKind = INFO_POSTED_DEALERS;
constexpr int kDealerEmergingType = 12;
constexpr int kDealerWholeLotSubType = 602;
constexpr int kDealerHKExchange = 7;

// The buffer holds 63 characters, and snprintf cuts longer results instead of overrunning it.
std::string DealerFormat(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

// ---- DealerQuote ----

void DealerQuote::Reset() {
  m_strCode.clear();
  m_strName.clear();
  m_strShortName.clear();
  m_strExtra2.clear();
  m_strExtra3.clear();
  m_dVolume = 0;
  // INT32_MIN rather than 0 means no price, so a zero price stays distinct.
  m_nPrice = INT32_MIN;
  m_nKind = 1;
}

// Sets the code and numbers only. Names and m_nKind keep their old values, so an object used again
// needs Reset first.
void DealerQuote::Fill(const std::string& code, double volume, int price) {
  m_strCode = code;
  m_dVolume = volume;
  m_nPrice = price;
}

// Looks up the record for m_nKind and m_strCode, so both must be set before the call.
void DealerQuote::ResolveTexts(const CStockKey* pKey, BOOL bExtra) {
  if (!pKey) return;
  const StockInfoRecord* rec = nullptr;
  std::string id;
  pKey->GetID(id);
  if (!CStockKey::GetInfoStringArray(m_nKind, m_strCode, &rec, &id, 4) || !rec) {
    // The posted kind falls back to the code so that its card still has a name; other kinds keep
    // the texts they had.
    if (m_nKind == kDealerPostedKind) m_strName = m_strCode;
    return;
  }
  if (m_nKind == kDealerPostedKind) {
    m_strName = rec->size() > 1 ? (*rec)[1] : m_strCode;
    return;
  }
  // The entries up to index 3 are used here, so a shorter record changes nothing.
  if (rec->size() > 3) {
    m_strName = (*rec)[1];
    if (bExtra) {
      m_strExtra2 = (*rec)[2];
      m_strExtra3 = (*rec)[3];
    }
  }
}

void DealerQuote::GetCardTexts(std::string out[kCardTexts], BOOL bExtra,
                               const CStockKey* pKey) const {
  // The two card layouts fill different places, so all are cleared first. The posted kind uses 0
  // to 2 for name, volume and price; other kinds put the code in 0, the extra texts in 1 and 2,
  // and the volume in 3.
  for (int i = 0; i < kCardTexts; ++i) out[i].clear();
  const int type = pKey ? pKey->GetSymbolType() : 0;
  const int sub = pKey ? pKey->GetSubType() : 0;
  const std::string volume = ba_dealer::DealerVolumeText(m_dVolume, type, sub);
  if (m_nKind == kDealerPostedKind) {
    out[0] = m_strName;
    out[1] = volume;
    if (m_nPrice != INT32_MIN && pKey) pKey->GetPriceString(m_nPrice, out[2]);
    return;
  }
  out[0] = m_strCode;
  if (bExtra) {
    out[1] = m_strExtra2;
    out[2] = m_strExtra3;
  }
  out[3] = volume;
}

void DealerQuote::GetPriceColourSlots(const CStockKey* pKey, int* pText, int* pBack) const {
  *pText = 27;
  *pBack = 20;
  if (!pKey || m_nPrice == INT32_MIN) return;
  // The limits are tested before the reference price, because a price at the upper limit normally
  // lies above the reference too. With reference 10000 and upper limit 11000, 10500 gives slots 28
  // and 20, while 11000 gives 347 and 31.
  if (m_nPrice == pKey->GetField(FIELD_UPPER_LIMIT)) {
    *pText = 347;
    *pBack = 31;
    return;
  }
  if (m_nPrice == pKey->GetField(FIELD_LOWER_LIMIT)) {
    *pText = 348;
    *pBack = 33;
    return;
  }
  const int ref = pKey->GetField(FIELD_REF_PRICE);
  // Without a usable reference there is no up or down, so the neutral slots stay.
  if (ref == INT32_MIN || ref <= 0) return;
  if (m_nPrice > ref) *pText = 28;
  if (m_nPrice < ref) *pText = 29;
}

void DealerQuote::GetPriceColours(const CColorScheme* pScheme, const CStockKey* pKey,
                                  COLORREF& crText, COLORREF& crBack) const {
  int text = 27, back = 20;
  GetPriceColourSlots(pKey, &text, &back);
  crText = GetSchemeColor(pScheme, text);
  crBack = GetSchemeColor(pScheme, back);
}

// ---- BrokerQueueData ----

void BrokerQueueData::Clear() {
  m_sides[0].clear();
  m_sides[1].clear();
}

BOOL BrokerQueueData::Load(const CStockKey* pKey, int list) {
  // Clearing first means a refused load leaves an empty queue, not the previous symbol's. TRUE
  // only says that the series exists; it may hold no records.
  Clear();
  if (!pKey || pKey->GetExchID() != kDealerHKExchange) return FALSE;
  const int series = pKey->ModifyHKTickID(list);
  if (series < 0) return FALSE;
  const int n = pKey->GetTickCurrentIndex(series);
  int dropped = 0;
  for (int i = 0; i < n; ++i) {
    const int side = pKey->GetTickField(series, i, FIELD_BROKER_SIDE);
    const int level = pKey->GetTickField(series, i, FIELD_QUEUE_LEVEL);
    // A level deeper than any book keeps a bad record from growing the queue without bound.
    if ((side != '0' && side != '1') || level < 0 || level >= 1000) {
      ++dropped;
      continue;
    }
    std::vector<Level>& levels = m_sides[side == '0' ? 0 : 1];
    // Levels can arrive in any order. A first record for level 3 grows the side to 4 levels, and
    // the gaps stay without brokers until their records come.
    if (static_cast<int>(levels.size()) <= level) levels.resize(static_cast<size_t>(level) + 1);
    Level& l = levels[static_cast<size_t>(level)];
    // A level can have several records: the last one sets the count, while the brokers are
    // appended in record order.
    l.count = pKey->GetTickField(series, i, FIELD_QUEUE_COUNT);
    const int broker = pKey->GetTickField(series, i, FIELD_QUEUE_BROKER);
    if (broker != INT32_MIN) l.brokers.push_back(broker);
  }
  if (dropped > 0) {
    std::string id;
    pKey->GetID(id);
    QoLog().Write(QOLOG_WARNING, "BrokerQueueData: %d of %d queue records of %s dropped", dropped,
                  n, id.c_str());
  }
  return TRUE;
}

int BrokerQueueData::LevelCount(int nSide) const {
  // A side other than 0 or 1 has no levels, and the methods below rely on this for their own range
  // checks.
  return nSide == 0 || nSide == 1 ? static_cast<int>(m_sides[nSide].size()) : 0;
}

int BrokerQueueData::RowCount(int nLevel, int nSide) const {
  if (nLevel < 0 || nLevel >= LevelCount(nSide)) return 0;
  return static_cast<int>(m_sides[nSide][static_cast<size_t>(nLevel)].brokers.size());
}

int BrokerQueueData::BrokerNumber(int nLevel, int nSide, int nIndex) const {
  if (nIndex < 0 || nIndex >= RowCount(nLevel, nSide)) return INT32_MIN;
  return m_sides[nSide][static_cast<size_t>(nLevel)].brokers[static_cast<size_t>(nIndex)];
}

void BrokerQueueData::PriceText(const CStockKey* pKey, int /*nLevel*/, int nSide,
                                std::string& out) const {
  out = "--";
  if (!pKey) return;
  const int price = pKey->GetField(nSide == 0 ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1);
  // The dashes stay when the price is missing or not positive.
  if (price != INT32_MIN && price > 0) pKey->GetPriceString(price, out);
}

int BrokerQueueData::Count(int nLevel, int nSide) const {
  if (nLevel < 0 || nLevel >= LevelCount(nSide)) return INT32_MIN;
  return m_sides[nSide][static_cast<size_t>(nLevel)].count;
}

int BrokerQueueData::CountText(int nLevel, int nSide, std::string& out) const {
  const int count = Count(nLevel, nSide);
  out = count == INT32_MIN ? "--" : std::to_string(count);
  return count;
}

// ---- Rules ----

namespace ba_dealer {

// Gives the volume in lots with the odd part as a fraction: 3 lots and 500 odd with a unit of 1000
// make 3.5. A missing lot or odd number counts as 0.
BOOL DealerVolume(int nLots, int nOdd, int nUnit, double* pVolume) {
  // The unit is the divisor, so a zero or missing one returns FALSE and leaves *pVolume untouched.
  if (nUnit == 0 || nUnit == INT32_MIN) return FALSE;
  const double lots = nLots == INT32_MIN ? 0.0 : nLots;
  const double odd = nOdd == INT32_MIN ? 0.0 : nOdd;
  *pVolume = (lots * nUnit + odd) / nUnit;
  return TRUE;
}

std::string DealerVolumeText(double volume, int nSymbolType, int nSubType) {
  if (nSymbolType == kDealerEmergingType) {
    // For this type 2.75 becomes "2" with the whole-lot sub-type and "2.750" with others, where a
    // whole 3 still reads "3". Other types round, so 2.75 becomes "3".
    if (nSubType == kDealerWholeLotSubType)
      return std::to_string(static_cast<long long>(std::trunc(volume)));
    if (volume != std::floor(volume)) return DealerFormat("%.3f", volume);
  }
  return DealerFormat("%.0f", volume);
}

void RatioTexts(BOOL bHasTrades, const std::vector<int>& split, const std::string& ratio,
                std::string* pA, std::string* pB) {
  if (!bHasTrades) return;
  // The sum is formed in 64 bits because two large int volumes could overflow; a split with fewer
  // than two parts counts as 0.
  const long long sum =
      split.size() >= 2 ? static_cast<long long>(split[0]) + static_cast<long long>(split[1]) : 0;
  if (sum == 0 || ratio == "--" || ratio.empty()) {
    *pA = *pB = "0.00%";
    return;
  }
  std::string number = ratio;
  number.erase(std::remove(number.begin(), number.end(), '%'), number.end());
  *pA = DealerFormat("%.2f", 100.0 - std::atof(number.c_str()));
  *pB = ratio;
}

std::string BrokerNumberText(int nBroker) {
  char buf[16];
  // Pads to four digits, so 42 becomes "0042"; longer numbers are kept whole.
  std::snprintf(buf, sizeof buf, "%04d", nBroker);
  return buf;
}

std::string FindBrokerName(const std::vector<std::vector<std::string>>* pRecords,
                           const std::string& number) {
  if (!pRecords) return std::string();
  std::string key = number;
  // The ranges are compared as text, which matches number order only at equal length. Padding
  // turns "42" into "0042", which then falls between "0040" and "0049".
  if (key.size() < 4) key.insert(0, 4 - key.size(), '0');
  for (const auto& rec : *pRecords) {
    if (rec.size() < 2) continue;
    // The first range that holds the number ends the search, even if its record has no name.
    if (rec[0].compare(key) <= 0 && key.compare(rec[1]) <= 0)
      return rec.size() > 2 ? rec[2] : std::string();
  }
  return std::string();
}

// Finds the level and the row within it for a row of the whole list. With broker counts 3 and 1
// the levels span rows 0 to 4 and 5 to 7, so row 6 is level 1, row 1, and row 8 returns FALSE with
// the outputs untouched.
BOOL QueueRowOf(const std::vector<UINT>& rows, int nRow, int* pLevel, int* pRowInLevel) {
  if (nRow < 0) return FALSE;
  int first = 0;
  for (size_t level = 0; level < rows.size(); ++level) {
    const int span = static_cast<int>(rows[level]) + 2;
    if (nRow < first + span) {
      *pLevel = static_cast<int>(level);
      *pRowInLevel = nRow - first;
      return TRUE;
    }
    first += span;
  }
  return FALSE;
}

int QueueTotalRows(const std::vector<UINT>& rows) {
  int total = 0;
  // The 2 extra rows per level must match the span in QueueRowOf; counts 3 and 1 give 8 rows.
  for (UINT r : rows) total += static_cast<int>(r) + 2;
  return total;
}

void QueueSubCells(const CRect& row, int nTitleWidth, CRect* pLeft, CRect* pRight) {
  // Halves the row with 2 pixels of margin: a row from 0 to 100 gives 2 to 48 and 52 to 98. A
  // negative title width keeps these halves.
  const int mid = row.left + row.Width() / 2;
  *pLeft = CRect(row.left + 2, row.top, mid - 2, row.bottom);
  *pRight = CRect(mid + 2, row.top, row.right - 2, row.bottom);
  if (nTitleWidth < 0) return;
  // A title as wide as the row takes all of it, and the right cell becomes empty at the right
  // edge.
  if (nTitleWidth >= row.Width()) {
    *pLeft = CRect(row.left, row.top, row.right, row.bottom);
    *pRight = CRect(row.right, row.top, row.right, row.bottom);
  } else if (nTitleWidth >= pLeft->Width()) {
    // The left cell grows at the cost of the right one: in a row from 0 to 100, a title of 60
    // moves the border to 64.
    pLeft->right = pLeft->left + nTitleWidth + 2;
    pRight->left = pLeft->right;
  }
}

CRect QueueRowInside(const CRect& cell, int r, int nBrokers) {
  CRect inside = cell;
  inside.DeflateRect(1, 0);
  // The top border is on row 0 and the bottom one on the row numbered nBrokers, so with no brokers
  // row 0 leaves room for both.
  if (r == 0) inside.top += 1;
  if (r == nBrokers) inside.bottom -= 1;
  return inside;
}

BoxSlots BoxSlotsOf(int a, int b) {
  // The parity of the sum alternates the slots like a chessboard, so neighbours along either index
  // differ. Testing against 0 also works for negative sums, whose remainder can be -1.
  if ((a + b) % 2 != 0) return {125, 127, 31};
  return {124, 126, 98};
}

}  // namespace ba_dealer

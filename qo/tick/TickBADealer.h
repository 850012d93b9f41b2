#pragma once
// The bid/ask detail table's lists that are not price levels: the dealer quotes of tick list 9
// (emerging stocks, symbol type 12, and posted quotes, type 27) and the Hong Kong broker queue
// (type 16 of the Hong Kong sub types), with the rules of their boards that need no window: the
// volume of a dealer quote, the texts of its card, the broker numbers and names of the queue,
// the rows a queue level takes and the split of a queue row.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CColorScheme;
class CStockKey;

// One dealer quote card: the dealer's code, its texts from the information records, its volume
// and price, and the information kind (1 or 5) the texts are read with.
class DealerQuote {
 public:
  static constexpr int kCardTexts = 4;

  // Price missing, volume 0, texts empty, kind 1.
  void Reset();
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKind() const { return m_nKind; }
  void Fill(const std::string& code, double volume, int price);
  // The name and, with bExtra, the two extra texts from the record of the quote's kind whose
  // first text is the code. Kind 5: column 1 when the record has more than one, else the code;
  // other kinds: column 1 (and 2, 3) when it has more than three columns.
  void ResolveTexts(const CStockKey* pKey, BOOL bExtra);
  // Kind 5: name, volume, price text (empty without a price), nothing; other kinds: code, extra
  // texts 2 and 3, volume.
  void GetCardTexts(std::string out[kCardTexts], BOOL bExtra, const CStockKey* pKey) const;
  double GetVolume() const { return m_dVolume; }
  int GetPrice() const { return m_nPrice; }
  const std::string& GetCode() const { return m_strCode; }
  const std::string& GetName() const { return m_strName; }
  // The colour slots of the price: limit-up 347 on 31, limit-down 348 on 33, else 28 above the
  // reference price, 29 below it, 27 when equal, missing or without a reference (on 20).
  void GetPriceColourSlots(const CStockKey* pKey, int* pText, int* pBack) const;
  void GetPriceColours(const CColorScheme* pScheme, const CStockKey* pKey, COLORREF& crText,
                       COLORREF& crBack) const;

 private:
  std::string m_strCode;
  std::string m_strName;
  std::string m_strShortName;
  std::string m_strExtra2;
  std::string m_strExtra3;
  double m_dVolume = 0;
  int m_nPrice = INT32_MIN;
  int m_nKind = 1;
};

// The broker queue of a Hong Kong symbol: per side (0 the bid queue, shown left; 1 the ask
// queue) its levels, each with the orders queued and the numbers of the brokers there.
class BrokerQueueData {
 public:
  struct Level {
    int count = INT32_MIN;
    std::vector<int> brokers;
  };

  // Reads the queue from the key's tick list (made the Hong Kong list of `list` by the key);
  // symbols of other exchanges than 7 give FALSE and an empty queue.
  BOOL Load(const CStockKey* pKey, int list);
  void Clear();
  int LevelCount(int nSide) const;
  // The brokers of a level; 0 beyond the side's levels.
  int RowCount(int nLevel, int nSide) const;
  // INT32_MIN when missing.
  int BrokerNumber(int nLevel, int nSide, int nIndex) const;
  // The side's best price (field 17 or 27) for every level; "--" unless above 0.
  void PriceText(const CStockKey* pKey, int nLevel, int nSide, std::string& out) const;
  // "%d" of the level's count; "--" beyond the levels. The count, INT32_MIN beyond them.
  int CountText(int nLevel, int nSide, std::string& out) const;
  int Count(int nLevel, int nSide) const;

 private:
  std::vector<Level> m_sides[2];
};

namespace ba_dealer {

inline constexpr int kMaxDealers = 20;

// The volume of an emerging stock's dealer quote in lots: (lots x unit + odd shares) / unit.
// FALSE (the quote is left out) for a missing unit or one of 0.
BOOL DealerVolume(int nLots, int nOdd, int nUnit, double* pVolume);
// The volume text of a card: sub type 602 whole lots; other emerging stocks three decimals when
// the lots are not whole; other symbol types "%.0f".
std::string DealerVolumeText(double volume, int nSymbolType, int nSubType);

// Texts A and B of the emerging stock's header line from the buy ratio's text (field 80): no
// trades: both stay empty; the split's first two numbers summing to 0 or the ratio "--": both
// "0.00%"; else A = 100 - the ratio ("%.2f") and B the ratio's text.
void RatioTexts(BOOL bHasTrades, const std::vector<int>& split, const std::string& ratio,
                std::string* pA, std::string* pB);

// A broker number as the queue shows it and as it is looked up: four digits, leading zeros.
std::string BrokerNumberText(int nBroker);
// The name (column 2) of the first record whose columns 0 and 1 bound the number text (both
// ends included, byte-wise); a text shorter than four characters is padded with zeros. Empty
// when no record matches.
std::string FindBrokerName(const std::vector<std::vector<std::string>>* pRecords,
                           const std::string& number);

// Where a row of the queue table falls: the level and the row within it (0 the price row, 1 the
// title row, m >= 2 broker m - 2). FALSE past the last level. Level L takes rows[L] + 2 rows.
BOOL QueueRowOf(const std::vector<UINT>& rows, int nRow, int* pLevel, int* pRowInLevel);
// The total rows of the queue: the sum of rows[L] + 2.
int QueueTotalRows(const std::vector<UINT>& rows);

// The two sub-cells of a queue row: split at the middle, 2 pixels off both sides of each; once a
// title row was drawn in the paint (nTitleWidth >= 0, the width of its first title), a title at
// least as wide as the left part makes the left cell nTitleWidth + 2 wide, and one at least as
// wide as the row gives the left cell the whole row and the right cell nothing.
void QueueSubCells(const CRect& row, int nTitleWidth, CRect* pLeft, CRect* pRight);

// The inside of a framed queue row that is filled again: 1 off left and right, 1 off the top on
// the title row (r = 0), 1 off the bottom on the level's last broker row (r = brokers).
CRect QueueRowInside(const CRect& cell, int r, int nBrokers);

// Colour slots of a dealer card or queue box: (a + b) odd: fill 125, frame 127, text back 31;
// even: fill 124, frame 126, back 98.
struct BoxSlots {
  int fill, frame, back;
};
BoxSlots BoxSlotsOf(int a, int b);

}  // namespace ba_dealer

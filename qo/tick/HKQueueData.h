#pragma once
// The decoded Hong Kong bid/ask queue of one symbol: per side its levels (price, value, broker
// count and where the level's brokers start), the flat list of broker numbers and the order
// counts of the first five levels. Two layouts of the flat integer series are read: the broker
// layout (level triples, then every broker number, then the order counts) and the price layout
// (level counts, first prices, value pairs, broker counts, broker numbers). A series that ends
// early or holds impossible counts is dropped whole with a log line; nothing past its end is read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

class CStockAttr;
class CStockKey;

class CHKQueueLevel {
 public:
  virtual ~CHKQueueLevel() = default;

  void SetBrokers(const std::vector<UINT>& brokers) { m_brokers = brokers; }
  const std::vector<UINT>& GetBrokers() const { return m_brokers; }

  int m_nPrice = 0;
  int m_nValue = 0;
  int m_nStart = 0;
  int m_nBrokerCount = 0;

 private:
  std::vector<UINT> m_brokers;  // the price layout only
};

class CHKQueueData {
 public:
  static constexpr int kBrokerLayout = 0;
  static constexpr int kPriceLayout = 1;
  // Order counts are kept for this many levels of a side.
  static constexpr int kCountedLevels = 5;

  virtual ~CHKQueueData() = default;

  // Reads the queue of the key's series (made the Hong Kong list by the key); symbols of other
  // exchanges than 7 give FALSE. The broker queue is read in the broker layout, any other list
  // as a flat series in the price layout.
  BOOL Parse(const CStockKey* pKey, int nSeries);
  // Decodes a flat series; pAttr gives the price steps of the price layout (null keeps level 0's
  // price on every level). FALSE, with the queue empty, for a series that ends early or whose
  // counts cannot be.
  BOOL Decode(const std::vector<int32_t>& series, int nLayout, const CStockAttr* pAttr);
  // Empties levels, lists and counts; the layout stays.
  void Reset();

  int GetLevelCount(int nSide) const;
  int GetBrokerCount(int nLevel, int nSide) const;
  // FIELD_NO_VALUE when the level does not exist.
  int GetLevelStart(int nLevel, int nSide) const;
  int GetBrokerId(int nLevel, int nSide, int j) const;
  int GetOrderCount(int nLevel, int nSide) const;
  int GetLevelValueText(int nLevel, int nSide, std::string& out) const;
  // The best bid (side 0) or ask (side 1) price of the quote; "--" unless above 0.
  static int GetBestPriceText(const CStockKey* pKey, int nSide, std::string& out);
  const CHKQueueLevel* GetLevel(int nLevel, int nSide) const;

  int GetLayout() const { return m_nLayout; }
  int GetTotalBrokers() const { return m_nTotalBrokers; }
  int GetBrokerTotal(int nSide) const { return nSide == 0 ? m_nBidBrokers : m_nAskBrokers; }
  int GetPairsEnd() const { return m_nPairsEnd; }
  const std::vector<UINT>& GetBrokerNumbers() const { return m_brokerNumbers; }

  // The key's broker-queue records as a broker-layout series: per side its level count, each
  // level's price (the best price on level 0, none deeper), orders and broker count, then every
  // broker number, then five order counts per side. Records of an unknown side or a level out of
  // range are left out with a log line.
  static std::vector<int32_t> FlattenBrokerQueue(const CStockKey* pKey, int nList);

 private:
  BOOL DecodeBrokerLayout(const std::vector<int32_t>& F);
  BOOL DecodePriceLayout(const std::vector<int32_t>& F, const CStockAttr* pAttr);
  std::vector<std::unique_ptr<CHKQueueLevel>>& Levels(int nSide) {
    return nSide == 0 ? m_bidLevels : m_askLevels;
  }
  const std::vector<std::unique_ptr<CHKQueueLevel>>* LevelsOf(int nSide) const;

  int m_nBidLevels = 0;
  int m_nAskLevels = 0;
  int m_nTotalBrokers = 0;
  int m_nBidBrokers = 0;
  int m_nAskBrokers = 0;
  int m_nPairsEnd = 0;
  int m_nLayout = kBrokerLayout;
  std::vector<std::unique_ptr<CHKQueueLevel>> m_bidLevels;
  std::vector<std::unique_ptr<CHKQueueLevel>> m_askLevels;
  std::vector<UINT> m_brokerNumbers;
  std::vector<UINT> m_bidSecond, m_askSecond;
  std::vector<UINT> m_bidFirst, m_askFirst;
};

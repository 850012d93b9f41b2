// The quick-trade window's book: keys, whole answers with and without a trim, and single-order
// updates that move an order between price levels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickTradeOrderBook.h"
#include "qoTrade/Order.h"

namespace {

// An order of the book: id, number, price, side, and its order, matched and cancelled counts.
std::unique_ptr<COrder> BookOrder(const std::string& id, double price, int side = 'B',
                                  int volume = 1, int matched = 0, int cancelled = 0) {
  auto o = std::make_unique<COrder>();
  o->m_strOID = id;
  o->m_strOrderNo = "N" + id;
  o->m_nTradeType = 7;
  o->m_dPrice = price;
  o->m_nSide = side;
  o->m_nVolume = volume;
  o->m_nMatchVol = matched;
  o->m_nCancelVol = cancelled;
  return o;
}

std::vector<std::string> BookIds(const std::vector<COrder*>& orders) {
  std::vector<std::string> ids;
  for (const COrder* o : orders) ids.push_back(o->m_strOID);
  return ids;
}

std::vector<std::unique_ptr<COrder>> BookAnswer(std::vector<std::unique_ptr<COrder>> orders) {
  return orders;
}

}  // namespace

TEST(QuickTradeOrderBook, KeysJoinPriceWithFourDecimalsAndTheSideCode) {
  struct Case {
    double price;
    int side;
    const char* key;
  } cases[] = {
      {1234.5, 'B', "1234.5000-66"},
      {1234.5, 'S', "1234.5000-83"},
      {0.05, 'B', "0.0500-66"},
      {17650, 'S', "17650.0000-83"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQuickTradeOrderBook::BookKey(c.price, c.side), c.key) << c.price;
  EXPECT_EQ(CQuickTradeOrderBook::OrderKey(*BookOrder("A1", 100)), "A1-NA1-7");
}

TEST(QuickTradeOrderBook, AnOrderUnderAnExistingKeyReplacesTheEarlierOne) {
  CQuickTradeOrderBook book;
  const QuickTradePriceLevel* level = book.Store(BookOrder("A1", 100, 'B', 1));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(book.Store(BookOrder("A1", 100, 'B', 3)), level);
  ASSERT_EQ(level->size(), 1u);
  EXPECT_EQ(level->begin()->second->m_nVolume, 3);
  // The same price on the other side is another level.
  EXPECT_NE(book.Store(BookOrder("A2", 100, 'S')), level);
  EXPECT_EQ(book.LevelCount(), 2u);
}

TEST(QuickTradeOrderBook, ASecondAnswerEmptiesTheBookFirst) {
  CQuickTradeOrderBook book;
  book.ApplyAnswer(BookAnswer([] {
    std::vector<std::unique_ptr<COrder>> v;
    v.push_back(BookOrder("A1", 100));
    v.push_back(BookOrder("A2", 101));
    return v;
  }()));
  EXPECT_EQ(BookIds(book.Orders()), (std::vector<std::string>{"A1", "A2"}));
  std::vector<std::unique_ptr<COrder>> second;
  second.push_back(BookOrder("A2", 101));
  book.ApplyAnswer(std::move(second));
  EXPECT_EQ(BookIds(book.Orders()), std::vector<std::string>{"A2"});
  EXPECT_EQ(book.Level(100, 'B'), nullptr);
}

TEST(QuickTradeOrderBook, ATrimDropsTheTrailingFinishedOrdersUntilReset) {
  // Newest first, as the broker lists them (serials 6 down to 1): the fourth from last still
  // works, the last three orders are done (matched, cancelled, or both); an empty entry (another
  // symbol's order) is skipped.
  auto answer = [] {
    std::vector<std::unique_ptr<COrder>> v;
    v.push_back(BookOrder("A1", 100, 'B', 2, 2));     // 6 done, but newer than the working one
    v.push_back(BookOrder("A2", 100, 'B', 2, 1));     // 5 working
    v.push_back(BookOrder("A3", 101, 'B', 2, 2));     // 4 done
    v.emplace_back();                                 // 3 empty
    v.push_back(BookOrder("A5", 102, 'S', 3, 1, 2));  // 2 done
    v.push_back(BookOrder("A6", 103, 'S', 1, 0, 1));  // 1 done
    return v;
  };
  CQuickTradeOrderBook book;
  book.ApplyAnswer(answer());
  EXPECT_EQ(book.TrimSerial(), 0);
  EXPECT_EQ(book.Orders().size(), 5u);

  book.RequestTrim();
  book.ApplyAnswer(answer());
  EXPECT_EQ(book.TrimSerial(), 4);
  EXPECT_EQ(BookIds(book.Orders()), (std::vector<std::string>{"A1", "A2"}));

  // The serial holds for later answers without a new trim; a newer order comes first and stays.
  auto later = answer();
  later.insert(later.begin(), BookOrder("A7", 104, 'B', 1));
  book.ApplyAnswer(std::move(later));
  EXPECT_EQ(BookIds(book.Orders()), (std::vector<std::string>{"A1", "A2", "A7"}));

  book.ResetTrim();
  book.ApplyAnswer(answer());
  EXPECT_EQ(book.Orders().size(), 5u);

  // When the oldest order still works nothing is trimmed.
  std::vector<std::unique_ptr<COrder>> working;
  working.push_back(BookOrder("B1", 100, 'B', 1, 1));
  working.push_back(BookOrder("B2", 100, 'B', 1));
  book.RequestTrim();
  book.ApplyAnswer(std::move(working));
  EXPECT_EQ(book.TrimSerial(), 0);
  EXPECT_EQ(book.Orders().size(), 2u);
}

TEST(QuickTradeOrderBook, AMovedOrderLeavesItsOldLevelAndBothAreReported) {
  CQuickTradeOrderBook book;
  book.Store(BookOrder("A1", 100));
  book.Store(BookOrder("A2", 100));
  const auto levels = book.UpdateOne(BookOrder("A1", 101), 6);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_DOUBLE_EQ(levels[0].dPrice, 100);
  EXPECT_EQ(levels[0].nSide, 'B');
  ASSERT_NE(levels[0].pLevel, nullptr);
  EXPECT_EQ(BookIds(CQuickTradeOrderBook::LevelOrders(*levels[0].pLevel, false)),
            std::vector<std::string>{"A2"});
  EXPECT_DOUBLE_EQ(levels[1].dPrice, 101);
  EXPECT_EQ(levels[1].pLevel, book.Level(101, 'B'));
  EXPECT_EQ(BookIds(book.Orders()), (std::vector<std::string>{"A2", "A1"}));

  // Another change kind keeps the stored copy where it was: only the new level is told.
  const auto kept = book.UpdateOne(BookOrder("A2", 102), 2);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_DOUBLE_EQ(kept[0].dPrice, 102);
  EXPECT_EQ(book.Orders().size(), 3u);
}

TEST(QuickTradeOrderBook, TheWorkingFilterKeepsOrdersWithQuantityLeft) {
  CQuickTradeOrderBook book;
  book.Store(BookOrder("A1", 100, 'B', 3, 1, 1));
  book.Store(BookOrder("A2", 100, 'B', 3, 2, 1));
  book.Store(BookOrder("A3", 100, 'B', 3, 0, 3));
  EXPECT_EQ(BookIds(book.Orders(true)), std::vector<std::string>{"A1"});
  EXPECT_EQ(book.Orders(false).size(), 3u);
}

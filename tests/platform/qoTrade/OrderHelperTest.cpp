// The order model of the account reports: report blocks and message fills in, the page lists
// out; short and garbled records skipped.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "QoNoteProxy/QoNoteProxy.h"
#include "qoTrade/OrderHelper.h"

namespace {

// Each test feeds a fresh COrderHelper with records built in memory, then reads lists and totals
// back and checks their counts, order and sums. Fills go in through CFakeMsgData, which serves
// bytes by index like a message answer; the report tests pass an array with its count and record
// size. A list asked for before its data was set, or after the matching Clean call, is expected to
// be null, so the order of set, view and clean matters.
template <size_t N>
void PutText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  // At most N - 1 characters are copied, so the last byte keeps the zero set above and the field
  // is terminated even when a long text is cut.
  std::strncpy(field, text, N - 1);
}

// Makes a valid stock fill that a test can then spoil in one field. The index is also the match
// number, so the same arguments give an exact duplicate. Price 100 and quantity 2000 give an
// amount of 200000; the fee is 10 on both sides, and only a sell carries the tax of 20.
MSG_MATCH_REC Fill(int index, const char* orderNo, char side, int qty, double price, int time,
                   const char* symbol = "2330.TW") {
  MSG_MATCH_REC r{};
  r.cKind = MSG_MATCH_STOCK;
  r.cSide = side;
  r.nIndex = index;
  PutText(r.szSymbol, symbol);
  PutText(r.szOrderNo, orderNo);
  r.nMatchNo = index;
  r.nDate = 20270102;
  r.nTime = time;
  r.nOrderQty = 5000;
  r.nQty = qty;
  r.dOrderPrice = price;
  r.dPrice = price;
  r.dAmount = price * qty;
  r.dFee = 10;
  r.dTax = side == 'S' ? 20 : 0;
  return r;
}

// A message answer of given records (each as bytes, so a short one can be made).
class CFakeMsgData : public IMSGData {
 public:
  std::vector<std::vector<BYTE>> records;
  // Copies the first size bytes, so a smaller size makes a cut-off record. The size must not
  // exceed the struct, or the copy would read past r.
  void Add(const MSG_MATCH_REC& r, size_t size = sizeof(MSG_MATCH_REC)) {
    const auto* b = reinterpret_cast<const BYTE*>(&r);
    records.emplace_back(b, b + size);
  }
  int GetStatus() override { return 0; }
  const MSG_STATUS_REC* GetStatusRecord() override { return nullptr; }
  char GetFullSetFlag() override { return '1'; }
  int GetCount() override { return static_cast<int>(records.size()); }
  // The index is not checked and must be below GetCount. The pointer refers to bytes held in
  // records, so a later Add may invalidate it.
  const void* GetRecord(int index, int* pSize) override {
    *pSize = static_cast<int>(records[index].size());
    return records[index].data();
  }
};

TEST(OrderHelperTest, MessageFillsSkipBadRecordsAndDuplicates) {
  COrderHelper helper;
  EXPECT_EQ(helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_STOCK, 0), nullptr);

  CFakeMsgData data;
  // The later fill goes in first, so finding A0001 at the front below proves the sort by time.
  data.Add(Fill(2, "A0002", 'S', 1000, 101, 93000));
  data.Add(Fill(1, "A0001", 'B', 2000, 100, 91500));
  MSG_MATCH_REC unterminated = Fill(3, "A0003", 'B', 1000, 100, 92000);
  // Fills the whole field, leaving no terminating zero; the rest of the record stays valid.
  std::memset(unterminated.szSymbol, 'X', sizeof unterminated.szSymbol);
  data.Add(unterminated);
  data.Add(Fill(4, "A0004", 'X', 1000, 100, 92000));       // no such side
  data.Add(Fill(5, "A0005", 'B', 1000, 100, 92000), 100);  // short
  MSG_MATCH_REC nan = Fill(6, "A0006", 'B', 1000, 100, 92000);
  // Only the price is spoiled; the amount is still 100000, so the price alone must cause the
  // refusal.
  nan.dPrice = std::numeric_limits<double>::quiet_NaN();
  data.Add(nan);
  data.Add(Fill(1, "A0001", 'B', 2000, 100, 91500));  // held already
  // Bad records do not fail the whole answer: the call still succeeds with what is left.
  ASSERT_TRUE(helper.SetMsgData(&data));

  CGroupOrderVector* fills = helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_STOCK, 0);
  ASSERT_NE(fills, nullptr);
  // Seven records went in: four are refused and the repeat of fill 1 is dropped, which leaves
  // A0001 and A0002.
  ASSERT_EQ(fills->size(), 2u);
  COrder first;
  ASSERT_TRUE(first.ImportOrder((*fills)[0]));
  EXPECT_EQ(first.m_strOrderNo, "A0001");
  EXPECT_EQ(first.m_nSide, NX_SIDE_BUY);
  EXPECT_EQ(first.m_nMatchVol, 2000);
  EXPECT_EQ(first.m_report.nMatchTime, 91500);
  EXPECT_DOUBLE_EQ(first.m_report.dMatchAmount, 200000);
  // Futures fills stay apart from the stock fills.
  ASSERT_NE(helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_FUTOPT, 0), nullptr);
  // Once an answer is set, a market without fills gives an empty list, not null.
  EXPECT_TRUE(helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_FUTOPT, 0)->empty());

  helper.CleanMsgData();
  EXPECT_EQ(helper.ViewLayoutMatch(MATCH_SORT_TIME), nullptr);
}

TEST(OrderHelperTest, MergeGroupsAndSummary) {
  COrderHelper helper;
  CFakeMsgData data;
  data.Add(Fill(1, "B1", 'B', 1000, 100, 90100));
  data.Add(Fill(2, "B1", 'B', 2000, 100, 90200));
  data.Add(Fill(3, "B1", 'B', 1000, 101, 90300));  // another price: its own merged entry
  data.Add(Fill(4, "S1", 'S', 3000, 102, 90400));
  ASSERT_TRUE(helper.SetMsgData(&data));

  // With 1 as the last argument, fills of the same order and price are merged: 1000 + 2000 = 3000
  // with both kept as children, while B1 at 101 stays an entry of its own.
  CGroupOrderVector* merged = helper.ViewLayoutAuthMatch(MATCH_SORT_ORDER_NO, MSG_DATA_STOCK, 1);
  ASSERT_EQ(merged->size(), 3u);
  EXPECT_EQ((*merged)[0]->m_nMatchVol, 3000);
  EXPECT_EQ((*merged)[0]->m_childOrders.size(), 2u);
  EXPECT_EQ((*merged)[1]->m_nMatchVol, 1000);
  EXPECT_EQ((*merged)[2]->m_strOrderNo, "S1");

  CGroupOrderMatchVector* bySymbol = helper.ViewLayoutMatchPrice(1);
  ASSERT_EQ(bySymbol->size(), 1u);
  const CGroupOrderMatch& g = *(*bySymbol)[0];
  EXPECT_EQ(g.m_nCount, 4);
  EXPECT_EQ(g.m_nBuyQty, 4000);
  // 3000 x 100 + 1000 x 101 = 401000; divided by 4000 shares, this gives the average of 100.25
  // below.
  EXPECT_DOUBLE_EQ(g.m_dBuyAmount, 401000);
  EXPECT_DOUBLE_EQ(g.m_dBuyPrice, 100.25);
  EXPECT_EQ(g.m_nSellQty, 3000);
  EXPECT_EQ(helper.ViewLayoutMatchPrice(0)->size(), 2u);  // by order number: B1, S1

  CAuthMatchSummary sum;
  // Merged and grouped views were built before this call, yet the totals must still count each of
  // the four fills once.
  ASSERT_TRUE(helper.AuthMatchCalcSummary(&sum));
  EXPECT_DOUBLE_EQ(sum.m_b1, 4000);
  EXPECT_DOUBLE_EQ(sum.m_s1, 3000);
  // Buying is money out, so the sign is negative and the three fees of 10 add to the cost. The
  // sale below is 3000 x 102 = 306000, less 10 fee and 20 tax.
  EXPECT_DOUBLE_EQ(sum.m_b3, -(401000 + 30));
  EXPECT_DOUBLE_EQ(sum.m_s3, 306000 - 30);
  EXPECT_DOUBLE_EQ(sum.m_b4, 3);
  EXPECT_DOUBLE_EQ(sum.m_s5, 30);
  // 3000 shares both bought (at 100.25 on average) and sold at 102.
  EXPECT_DOUBLE_EQ(sum.m_b6, 5250);
  EXPECT_FALSE(helper.AuthMatchCalcSummary(nullptr));
}

TEST(OrderHelperTest, ReportBlocksAndRecordSizes) {
  COrderHelper helper;
  EXPECT_EQ(helper.ViewLayoutCredit(), nullptr);
  KEL_F023_REC credits[3] = {};
  PutText(credits[0].szSymbol, "2317.TW");
  credits[0].nKind = 5;
  credits[0].nQty = 2000;
  credits[0].dAmount = 120000;
  PutText(credits[1].szSymbol, "2330.TW");
  // The bad record sits in the middle, so the test also shows that reading goes on after a skip.
  credits[1].nKind = 9;  // no such credit kind
  PutText(credits[2].szSymbol, "2603.TW");
  credits[2].nKind = 6;
  credits[2].dAmount = 90000;
  credits[2].dCollateral = 80000;
  // A record size below the record's own is refused whole; a larger one is stepped over.
  EXPECT_FALSE(helper.SetRecordCreditTDF(credits, 3, sizeof(KEL_F023_REC) - 1));
  EXPECT_EQ(helper.ViewLayoutCredit(), nullptr);
  ASSERT_TRUE(helper.SetRecordCreditTDF(credits, 3, sizeof(KEL_F023_REC)));
  CCreditVector* list = helper.ViewLayoutCredit();
  // With the middle record gone, index 1 is the third record, 2603.TW.
  ASSERT_EQ(list->size(), 2u);
  COrder order;
  ASSERT_TRUE(order.ImportOrder((*list)[1]));
  EXPECT_EQ(order.m_strSymbol, "2603.TW");
  EXPECT_EQ(order.m_nOrderType, NX_OT_SHORT_SELL);
  EXPECT_DOUBLE_EQ(order.m_report.dCollateral, 80000);

  // Two slots of 100 bytes, wider than the record, with zeros as padding. Stepping by the struct
  // size instead of 100 would miss the second slot's start, where the only valid position is.
  std::vector<BYTE> wide(2 * 100, 0);
  KEL_F011_REC h{};
  PutText(h.szSymbol, "2330.TW");
  h.nRemain[0] = 3000;
  h.nRemain[2] = 1000;
  std::memcpy(wide.data() + 100, &h, sizeof h);
  // The quantities stay in h, so the empty symbol alone makes this record drop out.
  PutText(h.szSymbol, "");  // an empty symbol: no position
  std::memcpy(wide.data(), &h, sizeof h);
  ASSERT_TRUE(
      helper.SetRecordHoldingTDF(reinterpret_cast<const KEL_F011_REC*>(wide.data()), 2, 100));
  ASSERT_EQ(helper.ViewLayoutHolding(0)->size(), 1u);
  ASSERT_TRUE(order.ImportOrder((*helper.ViewLayoutHolding(0))[0]));
  // The volume is the sum of the remaining quantities: 3000 + 1000.
  EXPECT_EQ(order.m_nVolume, 4000);

  KEL_F031_HEADER f031{2, 1, 2, 3, 4, 155.5};
  EXPECT_FALSE(helper.SetHeaderTDF(&f031, TDF_HEADER_F031, sizeof f031 - 1));
  // A category of -1 means that no header is held, so the refused call stored nothing.
  EXPECT_EQ(helper.GetCreditSummary().m_nCategory, -1);
  ASSERT_TRUE(helper.SetHeaderTDF(&f031, TDF_HEADER_F031, sizeof f031));
  KEL_F040_HEADER f040{500000, 200000};
  ASSERT_TRUE(helper.SetHeaderTDF(&f040, TDF_HEADER_F040, sizeof f040));
  // Both headers fill one summary: the category from the first must survive setting the second.
  EXPECT_EQ(helper.GetCreditSummary().m_nCategory, 2);
  EXPECT_DOUBLE_EQ(helper.GetCreditSummary().m_d5, 155.5);
  EXPECT_DOUBLE_EQ(helper.GetCreditSummary().m_d7, 200000);
  EXPECT_FALSE(helper.SetHeaderTDF(&f040, 9, sizeof f040));
  helper.CleanHeader();
  EXPECT_EQ(helper.GetCreditSummary().m_nCategory, -1);
}

TEST(OrderHelperTest, OpenInterestPairs) {
  COrderHelper helper;
  KEL_Q030_REC rec[2] = {};
  // Kind 0 is a single position: the second leg stays zeroed and must come out as a null
  // m_pSecond, which users of the pair have to check.
  rec[0].nKind = 0;
  PutText(rec[0].leg[0].szSymbol, "TXFA7.TF");
  rec[0].leg[0].cSide = 'B';
  rec[0].leg[0].nQty = 2;
  rec[0].nOpenPL = -4000;
  rec[1].nKind = 3;
  PutText(rec[1].leg[0].szSymbol, "TXO22600A7.TF");
  rec[1].leg[0].cSide = 'B';
  PutText(rec[1].leg[1].szSymbol, "TXO22700A7.TF");
  rec[1].leg[1].cSide = 'S';
  ASSERT_TRUE(helper.SetRecordOISummaryTDF(rec, 2, sizeof(KEL_Q030_REC)));
  CPairOrderVector* pairs = helper.ViewLayoutOISummary();
  ASSERT_EQ(pairs->size(), 2u);
  EXPECT_EQ((*pairs)[0]->m_pSecond, nullptr);
  EXPECT_EQ((*pairs)[0]->m_pFirst->m_report.nOpenPL, -4000);
  ASSERT_NE((*pairs)[1]->m_pSecond, nullptr);
  EXPECT_EQ((*pairs)[1]->m_pFirst->m_nDealType, DEAL_OPT_SPREAD);
  EXPECT_EQ((*pairs)[1]->m_pSecond->m_strSymbol, "TXO22700A7.TF");
  // Summary and detail are held apart; setting one must not create the other.
  EXPECT_EQ(helper.ViewLayoutOIDetail(), nullptr);
  helper.CleanOISummary();
  EXPECT_EQ(helper.ViewLayoutOISummary(), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "feed/QuoteRecords.h"
#include "qo/marketdata/DataNotice.h"
#include "server/MVProxy2/NotifyLayer.h"

namespace {

// A quote notice as the engine's notify layer builds it.
NotifyRecord EngineQuote(int type, int length, const char* id,
                         const std::vector<std::pair<int, int>>& pairs) {
  NotifyRecord r = mvnotify::MakeRecord(type, length);
  auto& q = *reinterpret_cast<NotifySymbolQuote*>(r.data);
  mvnotify::CopyText(q.szID, sizeof q.szID, id);
  q.nCount = static_cast<int32_t>(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    q.anFieldID[i] = static_cast<int16_t>(pairs[i].first);
    q.anValue[i] = pairs[i].second;
  }
  return r;
}

TEST(DataNoticeTest, QuoteNoticeReadsBackAsBuilt) {
  const NotifyRecord r = EngineQuote(MVS_SymbolChange, MV_SYMBOL_CHANGE_LENGTH, "2330.TW",
                                     {{FIELD_LAST_PRICE, 5815}, {FIELD_TOTAL_VOLUME, 12034}});
  const CDataNotice notice(r.nType, r.data);
  EXPECT_EQ(notice.Symbol(), "2330.TW");
  EXPECT_TRUE(notice.NamesSymbol("2330.tw", true));
  EXPECT_FALSE(notice.NamesSymbol("2330.tw", false));
  EXPECT_FALSE(notice.NamesSymbol("", true));
  ASSERT_EQ(notice.FieldCount(), 2);
  EXPECT_EQ(notice.FieldAt(0), FIELD_LAST_PRICE);
  EXPECT_EQ(notice.FieldAt(1), FIELD_TOTAL_VOLUME);
  EXPECT_EQ(notice.FieldAt(2), 0);
  EXPECT_TRUE(notice.Carries(FIELD_TOTAL_VOLUME));
  EXPECT_EQ(notice.Value(FIELD_LAST_PRICE), 5815);
  EXPECT_EQ(notice.Value(FIELD_TOTAL_VOLUME), 12034);
  // A field it does not carry: no value, though the record's later slots hold zeros.
  EXPECT_FALSE(notice.Carries(FIELD_BEST_BID));
  EXPECT_EQ(notice.Value(FIELD_BEST_BID), FIELD_NO_VALUE);
  EXPECT_FALSE(notice.Carries(0));
  // Not a tick notice: no trade in its tail.
  SimTickRecord tick{};
  EXPECT_FALSE(notice.Trade(&tick));
}

TEST(DataNoticeTest, TickNoticeBringsItsTrade) {
  NotifyRecord r = EngineQuote(MVS_SymbolTick, MV_SYMBOL_TICK_LENGTH, "TXF", {{TICK_TRADES, 7}});
  SimTickRecord sent{};
  sent.nIndex = 7;
  sent.nPrice = 17320;
  sent.nTime = 33000;
  std::memcpy(r.data + MV_TICK_BLOCK_OFFSET, &sent, sizeof sent);
  SimTickRecord got{};
  ASSERT_TRUE(CDataNotice(r.nType, r.data).Trade(&got));
  EXPECT_EQ(got.nIndex, 7);
  EXPECT_EQ(got.nPrice, 17320);
  EXPECT_EQ(got.nTime, 33000);
}

TEST(DataNoticeTest, TickListChangeCarriesItsList) {
  NotifyRecord r = mvnotify::MakeRecord(MVS_SymbolTickListChange, sizeof(NotifyTickListChange));
  auto& c = *reinterpret_cast<NotifyTickListChange*>(r.data);
  mvnotify::CopyText(c.szID, sizeof c.szID, "2317.TW");
  c.nTickIndex = TICK_MINUTES;
  c.nStart = 120;
  c.nCount = 3;
  const CDataNotice notice(r.nType, r.data);
  EXPECT_EQ(notice.Symbol(), "2317.TW");
  ASSERT_EQ(notice.FieldCount(), 1);
  EXPECT_TRUE(notice.Carries(TICK_MINUTES));
  EXPECT_FALSE(notice.Carries(TICK_TRADES));
  EXPECT_EQ(notice.TickStart(), 120);
  EXPECT_EQ(notice.TickCount(), 3);
  // A list change holds ids, not values.
  EXPECT_EQ(notice.Value(TICK_MINUTES), FIELD_NO_VALUE);
}

TEST(DataNoticeTest, CountIsBoundedByTheEngineAndTheRecord) {
  NotifyRecord r = EngineQuote(MVS_SymbolChange, MV_SYMBOL_CHANGE_LENGTH, "2330.TW",
                               {{FIELD_LAST_PRICE, 1}, {FIELD_BEST_BID, 2}, {FIELD_BEST_ASK, 3}});
  // A count past the engine's 24 pairs reads no ids from the values after them.
  reinterpret_cast<NotifySymbolQuote*>(r.data)->nCount = 90;
  EXPECT_EQ(CDataNotice(r.nType, r.data).FieldCount(), MV_NOTIFY_MAX_FIELDS);
  reinterpret_cast<NotifySymbolQuote*>(r.data)->nCount = -4;
  EXPECT_EQ(CDataNotice(r.nType, r.data).FieldCount(), 0);
  reinterpret_cast<NotifySymbolQuote*>(r.data)->nCount = 3;

  // A short record: only the ids and values within it are read.
  const size_t twoIds = offsetof(NotifySymbolQuote, anFieldID) + 2 * sizeof(int16_t);
  const CDataNotice twoOnly(r.nType, r.data, twoIds);
  EXPECT_EQ(twoOnly.FieldCount(), 2);
  EXPECT_TRUE(twoOnly.Carries(FIELD_BEST_BID));
  EXPECT_FALSE(twoOnly.Carries(FIELD_BEST_ASK));
  EXPECT_EQ(twoOnly.Value(FIELD_BEST_BID), FIELD_NO_VALUE);  // its value lies past the end
  EXPECT_EQ(twoOnly.Symbol(), "2330.TW");
  // Shorter than the count: no fields, and the id stops at the record's end.
  const CDataNotice idOnly(r.nType, r.data, 4);
  EXPECT_EQ(idOnly.FieldCount(), 0);
  EXPECT_EQ(idOnly.Symbol(), "2330");
  const CDataNotice none(r.nType, nullptr);
  EXPECT_FALSE(none.HasRecord());
  EXPECT_EQ(none.Symbol(), "");
  EXPECT_EQ(none.FieldCount(), 0);
  EXPECT_EQ(none.Kind(), -1);
}

TEST(DataNoticeTest, KindsAndTextsOfOtherNotices) {
  NotifyRecord group = mvnotify::MakeRecord(MVS_GroupChange, 20);
  const int16_t kind = 3;
  std::memcpy(group.data, &kind, sizeof kind);
  mvnotify::CopyText(reinterpret_cast<char*>(group.data + 2), 18, "G0042");
  const CDataNotice g(group.nType, group.data);
  EXPECT_EQ(g.Kind(), 3);
  EXPECT_EQ(g.Text(), "G0042");
  EXPECT_EQ(g.Symbol(), "");  // a group notice names no symbol
  EXPECT_EQ(g.FieldCount(), 0);

  NotifyRecord db = mvnotify::MakeRecord(MVS_DBDataChange, 22);
  mvnotify::CopyText(reinterpret_cast<char*>(db.data), MV_SYMBOL_ID_SIZE, "2330.TW");
  const int16_t dbKind = 2;
  std::memcpy(db.data + MV_SYMBOL_ID_SIZE, &dbKind, sizeof dbKind);
  const CDataNotice d(db.nType, db.data);
  EXPECT_EQ(d.Symbol(), "2330.TW");
  EXPECT_EQ(d.Kind(), 2);
  EXPECT_EQ(CDataNotice(db.nType, db.data, MV_SYMBOL_ID_SIZE + 1).Kind(), -1);  // short

  // A notice of another kind has no kind of its own.
  EXPECT_EQ(CDataNotice(MVS_ServerTime, db.data).Kind(), -1);
}

}  // namespace

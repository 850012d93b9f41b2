// The trade report pane's choices about trade notices, flagged accounts, new rows and the send
// option of an order action.

#include <gtest/gtest.h>

#include "qo/trade/TradeReportNoticeRules.h"

namespace {

TEST(TradeReportNoticeRules, NoticesByKindAndAccount) {
  enum Who { kSelected, kListed, kNeither };
  struct Case {
    const char* name;
    int kind;
    Who who;
    // Read by position: a code, the flag that goes with it, whether an order has matches (kind 5),
    // and the setting's own flags (kind 1). An empty list is all zeros.
    TradeReportNoticeValues values;
    int action;
    // A bit mask. Kind 2 shows how it adds up: the code alone gives 3, the flag alone 4, and both
    // together 7. Kind 5 likewise gives 3 without matches and 7 with them.
    int flags;
    // TRUE in exactly the kListed rows, where the account is known to the pane but is not the one
    // on show. Code 100 of kind 0 also queries in that case; the other listed rows flag the
    // account and do nothing more.
    BOOL flag;
  } cases[] = {
      {"0: another code", 0, kSelected, {200, 1, 0, 0}, kTradeNoticeNone, 0, FALSE},
      {"0: 100 without its flag", 0, kSelected, {100, 0, 0, 0}, kTradeNoticeNone, 0, FALSE},
      {"0: 100 with its flag", 0, kSelected, {100, 1, 0, 0}, kTradeNoticeQuery, 7, FALSE},
      {"0: 100 with its flag, listed", 0, kListed, {100, 1, 0, 0}, kTradeNoticeQuery, 7, TRUE},
      {"0: 100 with its flag, anyone", 0, kNeither, {100, 1, 0, 0}, kTradeNoticeQuery, 7, FALSE},
      {"0: 300 selected", 0, kSelected, {300, 0, 0, 0}, kTradeNoticeQuery, 7, FALSE},
      {"0: 300 listed", 0, kListed, {300, 0, 0, 0}, kTradeNoticeNone, 0, TRUE},
      {"1: the setting's flags", 1, kSelected, {7, 0, 0, 2}, kTradeNoticeQuery, 2, FALSE},
      {"1: listed", 1, kListed, {7, 0, 0, 2}, kTradeNoticeNone, 0, TRUE},
      {"2: code and flag", 2, kSelected, {1, 1, 0, 0}, kTradeNoticeApplyOne, 7, FALSE},
      {"2: code only", 2, kSelected, {1, 0, 0, 0}, kTradeNoticeApplyOne, 3, FALSE},
      {"2: flag only", 2, kSelected, {0, 1, 0, 0}, kTradeNoticeApplyOne, 4, FALSE},
      {"3: matches", 3, kSelected, {}, kTradeNoticeNone, 2, FALSE},
      {"3: listed", 3, kListed, {}, kTradeNoticeNone, 0, TRUE},
      {"4: several orders", 4, kSelected, {}, kTradeNoticeApplySeveral, 7, FALSE},
      {"5: one order with matches", 5, kSelected, {0, 0, 1, 0}, kTradeNoticeApplyOne, 7, FALSE},
      {"5: one order", 5, kSelected, {0, 0, 0, 0}, kTradeNoticeApplyOne, 3, FALSE},
      {"5: listed", 5, kListed, {0, 0, 1, 0}, kTradeNoticeNone, 0, TRUE},
      {"5: neither", 5, kNeither, {0, 0, 1, 0}, kTradeNoticeNone, 0, FALSE},
      {"6: another kind", 6, kSelected, {1, 1, 1, 7}, kTradeNoticeNone, 0, FALSE},
  };
  for (const Case& c : cases) {
    // The two conditions come from one value: kSelected passes both as TRUE, kListed just the
    // second, and kNeither none. A selected account therefore counts as listed too.
    const TradeReportNoticeResult r =
        ClassifyTradeReportNotice(c.kind, c.who == kSelected, c.who != kNeither, c.values);
    EXPECT_EQ(r.nAction, c.action) << c.name;
    EXPECT_EQ(r.nFlags, c.flags) << c.name;
    EXPECT_EQ(r.bFlagAccount, c.flag) << c.name;
  }
}

TEST(TradeReportNoticeRules, AnAccountIsFlaggedUnderAnEnabledMarketTab) {
  // One entry for each market tab, the stock tab first. Types 1 to 3 are one more than their tab's
  // index.
  const BOOL all[3] = {TRUE, TRUE, TRUE};
  const BOOL noStock[3] = {FALSE, TRUE, TRUE};
  const BOOL none[3] = {FALSE, FALSE, FALSE};
  EXPECT_EQ(TradeReportNewsType(0, all), 1);
  // Type 0 names no market, so the first enabled tab decides: with the stock tab off that is index
  // 1, hence type 2. With no tab enabled the answer is -1.
  EXPECT_EQ(TradeReportNewsType(0, noStock), 2) << "the first enabled tab";
  EXPECT_EQ(TradeReportNewsType(0, none), -1);
  EXPECT_EQ(TradeReportNewsType(4, all), 4);
  EXPECT_EQ(TradeReportNewsType(1, noStock), -1) << "its market's tab is disabled";
  EXPECT_EQ(TradeReportNewsType(2, noStock), 2);
  EXPECT_EQ(TradeReportNewsType(3, all), 3);
  EXPECT_EQ(TradeReportNewsType(7, all), -1);
}

TEST(TradeReportNoticeRules, NewRowsMustBeatTheNewestTimeSeen) {
  struct Case {
    const char* name;
    std::vector<int> times;
    int last;
    std::vector<BOOL> marked;
    int newest;
    BOOL any;
  } cases[] = {
      {"same newest time: only the first", {100, 100, 90}, 0, {TRUE, FALSE, FALSE}, 100, TRUE},
      {"an older new row loses its mark", {80, 100}, 50, {FALSE, TRUE}, 100, TRUE},
      {"nothing newer", {80, 100}, 100, {FALSE, FALSE}, 100, FALSE},
      {"rows without a time are never new", {0, 0}, 0, {FALSE, FALSE}, 0, FALSE},
      {"after a reset the first timed row is new", {0, 30, 20}, 0, {FALSE, TRUE, FALSE}, 30, TRUE},
  };
  for (const Case& c : cases) {
    // At most one row ends up marked in these cases: the first one with the greatest time,
    // provided that time is above the last one seen. With 50 as the last time, 80 and 100 are both
    // newer, but 100 alone keeps the mark.
    const TradeReportNewRows r = MarkTradeReportNewRows(c.times, c.last);
    EXPECT_EQ(r.marked, c.marked) << c.name;
    // This is the last time to compare with on the next round. When nothing beats it, it stays as
    // it was: times 80 and 100 against 100 leave 100.
    EXPECT_EQ(r.nLast, c.newest) << c.name;
    EXPECT_EQ(r.bAnyNew, c.any) << c.name;
  }
}

TEST(TradeReportNoticeRules, SendOptionOfEachCommand) {
  struct Case {
    UINT command;
    // The count matters for 6906: one order gives option 5, while two give 1, the same option as
    // the plain cancel 6901.
    int orders;
    int dealType;
    // Modify type 0 turns a 6902 into option 12 for deal types 2 and 6. Deal types 0 and 4 carry
    // the same 0 and still get 2, so the modify type must not be looked at without the deal type.
    int futModifyType;
    // Changes the option of 6903 from 12 to 13.
    BOOL simulated;
    int option;
  } cases[] = {
      {6901, 3, 0, 0, FALSE, 1},  {6902, 1, 0, 0, FALSE, 2},  {6902, 1, 1, 1, FALSE, 2},
      {6902, 1, 2, 0, FALSE, 12}, {6902, 1, 6, 0, FALSE, 12}, {6902, 1, 4, 0, FALSE, 2},
      {6903, 1, 0, 0, FALSE, 12}, {6903, 1, 0, 0, TRUE, 13},  {6906, 1, 0, 0, FALSE, 5},
      {6906, 2, 0, 0, FALSE, 1},  {6918, 1, 4, 0, FALSE, 6},  {6914, 1, 0, 0, FALSE, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TradeReportSendOption(c.command, c.orders, c.dealType, c.futModifyType, c.simulated),
              c.option)
        << c.command << " orders " << c.orders << " type " << c.dealType;
}

}  // namespace

// The quick-trade window's rules: where its children go, the frame's width when the product
// list is toggled, what a cancel collects from the book, the market order's time in force, the
// trading model's confirmation flag, the send guard, the quantity limit and the caption mark;
// and the frame's presets, least height, caption buttons and edge drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickTradeFrameRules3.h"
#include "qo/quicktrade/QuickTradeOrderBook.h"
#include "qo/quicktrade/QuickTradeWnd3Rules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"

namespace {

// Checks the quick-trade rules as plain functions and small classes, with no window made. Most
// tests run a table of cases through one rule and name the failing case in the message. The
// helpers build orders and turn orders and rectangles into text, so results compare as readable
// strings. An order built here has two lots open unless the caller gives other volumes, and its
// order number differs from its id. Orders handed to a book belong to it, and the collected
// pointers are used only while that book lives.
std::unique_ptr<COrder> QtwOrder(const std::string& id, double price, int side, int volume = 2,
                                int matched = 0, int cancelled = 0) {
  auto o = std::make_unique<COrder>();
  o->m_strOID = id;
  o->m_strOrderNo = "N" + id;
  o->m_dPrice = price;
  o->m_nSide = side;
  o->m_nVolume = volume;
  o->m_nMatchVol = matched;
  o->m_nCancelVol = cancelled;
  return o;
}

// Keeps the order of the input, so a test can check the sequence as well as the members.
std::vector<std::string> QtwIds(const std::vector<COrder*>& orders) {
  std::vector<std::string> ids;
  for (const COrder* o : orders) ids.push_back(o->m_strOID);
  return ids;
}

// Gives "left,top,right,bottom", the form the tables below write their rectangles in.
std::string QtwRect(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

}  // namespace

// The bar's height follows the mode, and the list takes 30 percent of the width, truncated: 500
// gives 150, so the ladder ends at 350. For 333 the share is 99.9, cut to 99, and the ladder ends
// at 234. When the bar uses up the height, as with 80 of 80, the ladder and the list get empty
// rectangles.
TEST(QuickTradeWnd3Rules, ChildrenTakeTheBarByModeAndTheListThirtyPercent) {
  struct Case {
    const char* name;
    // A mode of -1 stands for a window without settings, which gets the 70 pixel bar.
    int cx, cy, mode;
    bool list;
    const char *bar, *ladder, *listRect;
    // Tells an empty list rectangle that was left out from one that was really placed.
    bool placed;
  } cases[] = {
      {"500 wide, mode 0, list shown", 500, 400, 0, true, "0,0,500,80", "0,80,350,400",
       "350,80,500,400", true},
      {"mode 1", 500, 400, 1, true, "0,0,500,75", "0,75,350,400", "350,75,500,400", true},
      {"mode 3 and no settings give 70", 500, 400, 3, true, "0,0,500,70", "0,70,350,400",
       "350,70,500,400", true},
      {"no settings", 500, 400, -1, false, "0,0,500,70", "0,70,500,400", "0,0,0,0", false},
      {"odd width truncates the list", 333, 300, 2, true, "0,0,333,70", "0,70,234,300",
       "234,70,333,300", true},
      {"list hidden: the ladder takes the width", 500, 400, 0, false, "0,0,500,80",
       "0,80,500,400", "0,0,0,0", false},
      {"no room under the bar", 500, 80, 0, true, "0,0,500,80", "0,0,0,0", "0,0,0,0", false},
  };
  for (const Case& c : cases) {
    const QuickTradeWndLayout l = LayOutQuickTradeWnd(c.cx, c.cy, c.mode, c.list);
    EXPECT_EQ(QtwRect(l.bar), c.bar) << c.name;
    EXPECT_EQ(QtwRect(l.ladder), c.ladder) << c.name;
    EXPECT_EQ(QtwRect(l.list), c.listRect) << c.name;
    EXPECT_EQ(l.bListPlaced, c.placed) << c.name;
  }
}

// Hiding takes off 30 percent of the width and showing adds 3/7 of what is left, since 30 is 3/7
// of 70. In both directions the change is truncated before it is applied: 521 * 0.3 = 156.3 gives
// 156, and 365 * 3 / 7 = 156.4 gives 156 again.
TEST(QuickTradeWnd3Rules, TogglingTheListNarrowsByThirtyPercentAndWidensByThreeSevenths) {
  EXPECT_EQ(ProductListToggledWidth(521, false), 365);  // 521 - 156
  EXPECT_EQ(ProductListToggledWidth(365, true), 521);   // 365 + 156
  EXPECT_EQ(ProductListToggledWidth(100, false), 70);
  EXPECT_EQ(ProductListToggledWidth(70, true), 100);
  EXPECT_EQ(ProductListToggledWidth(7, true), 10);
  // The round trip is not exact for each width: 13 shrinks to 10, and 10 grows to 14.
  EXPECT_EQ(ProductListToggledWidth(13, false), 10) << "13 - 3.9 truncated";
  EXPECT_EQ(ProductListToggledWidth(10, true), 14) << "10 + 30/7 truncated";
}

TEST(QuickTradeWnd3Rules, CancelsCollectTheWorkingOrdersOfAPriceOrASide) {
  CQuickTradeOrderBook book;
  book.Store(QtwOrder("B1", 17650, 'B'));
  book.Store(QtwOrder("B2", 17650, 'B'));
  // 2 lots less 1 matched and 1 cancelled leave 0, so there is nothing to cancel although neither
  // count alone reaches the volume.
  book.Store(QtwOrder("B3", 17650, 'B', 2, 1, 1));  // finished: matched and cancelled
  // 3 lots less 1 matched leave 2, so B4 belongs in a cancel of its side.
  book.Store(QtwOrder("B4", 17640, 'B', 3, 1));      // partly matched: still working
  book.Store(QtwOrder("S1", 17660, 'S'));
  // The same price as B1 but the other side: a collection by price must keep the two apart.
  book.Store(QtwOrder("S2", 17650, 'S'));

  // Not sorted here: orders at one price are expected in the order they were stored.
  EXPECT_EQ(QtwIds(CollectCancelAtPrice(book, 17650, 'B')), (std::vector<std::string>{"B1", "B2"}));
  EXPECT_EQ(QtwIds(CollectCancelAtPrice(book, 17650, 'S')), (std::vector<std::string>{"S2"}));
  EXPECT_TRUE(CollectCancelAtPrice(book, 17670, 'B').empty()) << "no such level";

  // A side spans several price levels, and the tests do not depend on the order in which those are
  // visited.
  auto sorted = [](std::vector<COrder*> v) {
    std::vector<std::string> ids = QtwIds(v);
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(sorted(CollectCancelSide(book, 'B')), (std::vector<std::string>{"B1", "B2", "B4"}));
  EXPECT_EQ(sorted(CollectCancelSide(book, 'S')), (std::vector<std::string>{"S1", "S2"}));
  // 'N' collects both sides, still without the finished B3.
  EXPECT_EQ(sorted(CollectCancelSide(book, 'N')),
            (std::vector<std::string>{"B1", "B2", "B4", "S1", "S2"}));

  // Here the level exists but its one order is fully matched, unlike 17670 above, where no level
  // exists at all.
  CQuickTradeOrderBook finished;
  finished.Store(QtwOrder("F1", 100, 'B', 1, 1));
  EXPECT_TRUE(CollectCancelAtPrice(finished, 100, 'B').empty())
      << "a level of finished orders gives nothing to cancel";
}

// The change needs all three conditions: a futures or option order, a market price type and ROD.
// The other rows break one condition each and must keep their time in force; a futures spread does
// not count as futures here.
TEST(QuickTradeWnd3Rules, AFuturesMarketOrderWithRodLeavesAsIoc) {
  struct Case {
    int dealType, priceType, cond, expected;
  } cases[] = {
      {DEAL_FUTURE, NX_PT_MARKET_RANGE, NX_COND_ROD, NX_COND_IOC},
      {DEAL_OPTION, NX_PT_MARKET, NX_COND_ROD, NX_COND_IOC},
      {DEAL_FUTURE, NX_PT_LIMIT, NX_COND_ROD, NX_COND_ROD},  // a limit order keeps ROD
      {DEAL_FUTURE, NX_PT_MARKET, NX_COND_FOK, NX_COND_FOK},
      {DEAL_STOCK, NX_PT_MARKET, NX_COND_ROD, NX_COND_ROD},
      {DEAL_FUT_SPREAD, NX_PT_MARKET, NX_COND_ROD, NX_COND_ROD},
  };
  for (const Case& c : cases) {
    COrder o;
    o.m_nDealType = c.dealType;
    o.m_nPriceType = c.priceType;
    o.m_nCond = c.cond;
    // The order is changed in place, so the time in force must already be filled in when this is
    // called.
    ApplyMarketTimeInForce(o);
    EXPECT_EQ(o.m_nCond, c.expected) << c.dealType << " " << c.priceType;
  }
}

// Bit ten is 0x400. Word 0 has it, word 1 holds only 0x800 and so lacks it, and word 2 has it too
// because 0x7FF covers bits 0 to 10. The futures and option kinds, spreads included, must answer
// 0, so a lookup that fell on word 0 or 2 would fail here.
TEST(QuickTradeWnd3Rules, TheMarketOrderFlagIsBitTenOfTheKindsOptionWord) {
  CTradePriceSetting setting;
  setting.SetOption(0, 0x400);
  setting.SetOption(1, 0x800);  // the broker's default bit alone is not the flag
  setting.SetOption(2, 0x7FF);
  struct Case {
    int dealType, expected;
  } cases[] = {{DEAL_STOCK, 1},      {DEAL_FOREIGN, 1},    {DEAL_FUTURE, 0},
               {DEAL_OPTION, 0},     {DEAL_OPT_SPREAD, 0}, {DEAL_FUT_SPREAD, 0},
               {DEAL_HK, 1},         {7, 0},               {-1, 0}};
  for (const Case& c : cases) {
    COrder o;
    o.m_nDealType = c.dealType;
    EXPECT_EQ(QuickTradeMarketOrderFlag(&o, &setting), c.expected) << c.dealType;
  }
  // 0xC00 is 0x800 plus 0x400: with bit ten added to word 1 the futures answer turns to 1.
  setting.SetOption(1, 0xC00);
  COrder fut;
  fut.m_nDealType = DEAL_FUTURE;
  EXPECT_EQ(QuickTradeMarketOrderFlag(&fut, &setting), 1);
  // A missing order or a missing setting answers 0.
  EXPECT_EQ(QuickTradeMarketOrderFlag(nullptr, &setting), 0);
  EXPECT_EQ(QuickTradeMarketOrderFlag(&fut, nullptr), 0);
}

// A press is compared with the last admitted one by side, price type, prices and time.
TEST(QuickTradeWnd3Rules, TheSameClickWithinTheGuardTimeIsAdmittedOnce) {
  CQuickTradeSendGuard guard(500);
  const std::vector<double> at{17650};
  EXPECT_TRUE(guard.Admit('B', 0, at, 1000));
  EXPECT_FALSE(guard.Admit('B', 0, at, 1200)) << "the double click's second press";
  // Exactly 500 after the press at 1000 is enough. The refused press at 1200 did not restart the
  // time, or only 300 would have passed and this one would be refused.
  EXPECT_TRUE(guard.Admit('B', 0, at, 1500)) << "the guard time has passed";
  EXPECT_TRUE(guard.Admit('B', 0, {17640}, 1600)) << "another price is another order";
  EXPECT_TRUE(guard.Admit('S', 0, {17640}, 1650)) << "another side";
  EXPECT_TRUE(guard.Admit('S', 4, {17640}, 1700)) << "another price type";
  EXPECT_FALSE(guard.Admit('S', 4, {17640}, 1750));
  // Forgetting the last press lets the same order through 60 ticks after 1700, well within the
  // guard time.
  guard.Forget();
  EXPECT_TRUE(guard.Admit('S', 4, {17640}, 1760)) << "a refused send does not block a retry";

  CQuickTradeSendGuard wrap(500);
  // The tick count wraps between the two calls. The unsigned difference is 0x110, or 272, which is
  // below 500; comparing the raw values would take the second press for an earlier one.
  EXPECT_TRUE(wrap.Admit('B', 0, at, 0xFFFFFF00u));
  EXPECT_FALSE(wrap.Admit('B', 0, at, 0x00000010u)) << "across the tick count's wrap";
}

// A result of 0 means no limit. A limit above 0 comes back only for futures and options, with bit
// 0x01 of the check word set and a limit entered.
TEST(QuickTradeWnd3Rules, TheQuantityLimitIsTheFuturesSingleOrderCheck) {
  CTradeSafeSetting safe;
  safe.m_nFutureLimit = 10;
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_FUTURE, &safe), 0) << "the check is off";
  safe.m_nFutureCheck = 0x01;
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_FUTURE, &safe), 10);
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_OPTION, &safe), 10);
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_STOCK, &safe), 0);
  // Only bit 0x02 is set now, so the limit of 10 stays unused.
  safe.m_nFutureCheck = 0x02;
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_FUTURE, &safe), 0) << "another check";
  safe.m_nFutureCheck = 0x01;
  safe.m_nFutureLimit = 0;
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_FUTURE, &safe), 0) << "no limit set";
  EXPECT_EQ(QuickTradeQuantityLimit(DEAL_FUTURE, nullptr), 0);
}

// The keyboard text is passed without brackets and comes back in them. An existing mark is cut off
// first, so repeated calls do not pile up marks, and switching the keyboard off restores the plain
// caption.
TEST(QuickTradeWnd3Rules, TheCaptionKeepsOneKeyboardMark) {
  struct Case {
    const char* caption;
    bool keyboard;
    const char* expected;
  } cases[] = {
      {"快速下單", true, "快速下單(鍵盤)"},
      {"快速下單(鍵盤)", true, "快速下單(鍵盤)"},
      {"快速下單(鍵盤)", false, "快速下單"},
      {"快速下單", false, "快速下單"},
      {"(A)快速", true, "(A)快速(鍵盤)"},  // a "(" at 0 is not cut
      {"", true, "(鍵盤)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuickTradeCaptionText(c.caption, c.keyboard, "鍵盤"), c.expected) << c.caption;
}

// A report width above 0 replaces the preset width, and the list then adds 3/7: 400 + 171 = 571. A
// report width of 0 or -5 keeps the preset, so mode 1 stays at 449.
TEST(QuickTradeFrameRules3, PresetsByModeAndTheWidthWithTheList) {
  struct Case {
    int mode, report;
    bool list;
    int width, height, font;
  } cases[] = {
      {0, 0, false, 541, 524, 20}, {1, 0, false, 449, 442, 15}, {2, 0, true, 521, 410, 12},
      {3, 0, false, 285, 404, 11}, {2, 400, false, 400, 410, 12}, {2, 400, true, 571, 410, 12},
      {1, -5, false, 449, 442, 15},
  };
  for (const Case& c : cases) {
    QuickTradeFramePreset p;
    ASSERT_TRUE(QuickTradeFramePresetOf(c.mode, p)) << c.mode;
    EXPECT_EQ(QuickTradeFrameWidth(p.nWidth, c.report, c.list), c.width) << c.mode;
    EXPECT_EQ(p.nHeight, c.height) << c.mode;
    EXPECT_EQ(p.nFontHeight, c.font) << c.mode;
  }
  // Filled with marker values, so the check below can tell that a refused mode leaves the caller's
  // preset alone.
  QuickTradeFramePreset p{1, 2, 3};
  EXPECT_FALSE(QuickTradeFramePresetOf(4, p));
  EXPECT_FALSE(QuickTradeFramePresetOf(-1, p));
  EXPECT_EQ(p.nWidth, 1) << "a mode outside 0 to 3 gives nothing";

  // Each result is 4 + 18 = 22 plus a part set by the mode: 80 for mode 0, 75 for mode 1 and 70
  // for mode 2. Modes 3 and -1 take 75.
  EXPECT_EQ(QuickTradeFrameMinHeight(0, 4, 18), 102);
  EXPECT_EQ(QuickTradeFrameMinHeight(1, 4, 18), 97);
  EXPECT_EQ(QuickTradeFrameMinHeight(2, 4, 18), 92);
  EXPECT_EQ(QuickTradeFrameMinHeight(3, 4, 18), 97);
  EXPECT_EQ(QuickTradeFrameMinHeight(-1, 4, 18), 97);
}

// The buttons are 16 pixels square and placed from the right with gaps of 3: 300 - 3 = 297 is the
// first right edge, and each further button stands 19 to the left. The top is 4 + 2 = 6, which
// centres 16 pixels in a height of 20.
TEST(QuickTradeFrameRules3, CaptionButtonsStandFromTheRightAndShowTheirStrip) {
  const QuickTradeCaptionButtons b = LayOutCaptionButtons(CRect(4, 4, 300, 24));
  EXPECT_EQ(QtwRect(b.settings), "281,6,297,22");
  EXPECT_EQ(QtwRect(b.help), "262,6,278,22");
  EXPECT_EQ(QtwRect(b.topMost), "243,6,259,22");

  // The offsets step by 16. The first flag picks 16, but with the second and third both set the
  // answer is 32 whatever the first one is.
  EXPECT_EQ(CaptionButtonImageX(false, false, false), 0);
  EXPECT_EQ(CaptionButtonImageX(true, false, true), 16) << "settings and help ignore top-most";
  EXPECT_EQ(CaptionButtonImageX(true, true, false), 16);
  EXPECT_EQ(CaptionButtonImageX(false, true, true), 32);
  EXPECT_EQ(CaptionButtonImageX(true, true, true), 32);
}

TEST(QuickTradeFrameRules3, EdgesAreFourPixelsDeepAndADragKeepsTheLeastHeight) {
  const CRect w(100, 200, 400, 600);
  struct Case {
    // Edge 1 is the top, 0 the bottom and -1 neither. The bottom of 600 is exclusive, so the lower
    // strip covers 596 to 599.
    int y, edge;
  } cases[] = {{200, 1}, {203, 1}, {204, -1}, {400, -1}, {596, 0}, {599, 0}, {600, -1}, {199, -1}};
  for (const Case& c : cases) EXPECT_EQ(QuickTradeFrameEdgeAt(w, CPoint(150, c.y)), c.edge) << c.y;

  CRect out;
  // Only the dragged edge moves to the given y; the opposite edge and both sides stay.
  ASSERT_TRUE(QuickTradeEdgeDragRect(w, 1, 150, 100, out));
  EXPECT_EQ(QtwRect(out), "100,150,400,600");
  ASSERT_TRUE(QuickTradeEdgeDragRect(w, 0, 700, 100, out));
  EXPECT_EQ(QtwRect(out), "100,200,400,700");
  ASSERT_TRUE(QuickTradeEdgeDragRect(w, 0, 300, 100, out)) << "exactly the least height";
  EXPECT_EQ(out.Height(), 100);
  // 299 - 200 = 99 is one below the least height of 100. The refusal also writes the starting
  // rectangle to `out`, which still held the 100 pixel result of the call before.
  EXPECT_FALSE(QuickTradeEdgeDragRect(w, 0, 299, 100, out));
  EXPECT_EQ(QtwRect(out), "100,200,400,600") << "never lower than the least height";
  EXPECT_FALSE(QuickTradeEdgeDragRect(w, 1, 650, 100, out)) << "the top dragged past the bottom";
}

// Each order is filled and then checked against the limit before the next one is filled. With
// volumes 9 and 1 the filler is therefore called once only, and with 1, 2 and 6 it is called three
// times before the third is named.
TEST(QuickTradeWnd3Rules, ABatchIsFilledInOrderAndOneRefusalOrExcessSendsNone) {
  CTradeSafeSetting safe;
  safe.m_nFutureCheck = 0x01;
  safe.m_nFutureLimit = 5;
  struct Case {
    const char* name;
    std::vector<int> volumes;  // what the filler gives each order; 0: it refuses
    BOOL ok;
    int filled;  // orders the filler saw
    int over;    // the order named over the limit, -1 none
  } cases[] = {
      {"all within the limit", {1, 5, 2}, TRUE, 3, -1},
      {"the filler refuses the second", {1, 0, 2}, FALSE, 2, -1},
      {"the third is over the limit", {1, 2, 6}, FALSE, 3, 2},
      {"the first is over the limit", {9, 1}, FALSE, 1, 0},
  };
  for (const Case& c : cases) {
    // Sized once and not grown afterwards, because the batch holds pointers into this vector.
    std::vector<COrder> orders(c.volumes.size());
    std::vector<COrder*> batch;
    for (COrder& o : orders) {
      o.m_nPriceType = NX_PT_MARKET;
      batch.push_back(&o);
    }
    // Counts the filler's calls and also picks the volume for the next order.
    int seen = 0;
    auto fill = [&](COrder* o) -> BOOL {
      const int volume = c.volumes[seen++];
      // The deal type and ROD are set only here, so the IOC expected below proves that the time in
      // force is adjusted after filling.
      o->m_nDealType = DEAL_FUTURE;
      o->m_nCond = NX_COND_ROD;
      o->m_nVolume = volume;
      return volume > 0;
    };
    // Stays null when the filler itself refuses; only an order over the limit is named.
    COrder* over = nullptr;
    EXPECT_EQ(PrepareQuickTradeOrders(batch, fill, &safe, &over), c.ok) << c.name;
    EXPECT_EQ(seen, c.filled) << c.name;
    EXPECT_EQ(over, c.over < 0 ? nullptr : batch[c.over]) << c.name;
    if (c.ok)
      for (const COrder& o : orders) EXPECT_EQ(o.m_nCond, NX_COND_IOC) << c.name;
  }
  COrder one;
  std::vector<COrder*> single{&one};
  EXPECT_TRUE(PrepareQuickTradeOrders(single, [](COrder* o) { o->m_nVolume = 50; return TRUE; },
                                      nullptr, nullptr))
      << "without a safety setting there is no limit";
  // An empty batch is refused, although no order in it failed.
  EXPECT_FALSE(PrepareQuickTradeOrders({}, [](COrder*) { return TRUE; }, &safe, nullptr));
}

// The simulated-match list of the tick pane: the trial matches (tick list 49) in five columns,
// a notice for symbols other than stocks, and only the pane's own symbol's notices.
#include "qo/tick/TickStockSimulate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;

// The helpers change the key's tick lists without telling the window, so a test decides itself
// when the list hears of new data: by Create for the first load, by Notify afterwards.
class TickStockSimulateTest : public ChildWndFixture<CTickStockSimulate> {
 protected:
  // n trial matches from 08:30:00, every 10 s; the board's trades (list 1) differ.
  void SetTrials(int n) {
    // Prices here are whole hundredths, so 5002 stands for 50.02.
    Key()->SetField(6, 5000);
    std::vector<int32_t> values;
    // One row is five values in the order of the field list below. Row 2, for example, is 30620
    // (08:30:20), 5002, 4992, 5012 and 9.
    for (int i = 0; i < n; ++i)
      values.insert(values.end(), {30600 + 10 * i, 5000 + i, 4990 + i, 5010 + i, 7 + i});
    Key()->SetTickList(49, {47, 48, 49, 50, 51}, values);
    Key()->SetTickList(1, {47, 48}, {32400, 6000});
  }
  // The ASSERT leaves only this helper when it fails, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test too.
  void Create(int cx = 360, int cy = 200) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  std::string TickText(int index, int field) {
    std::string text;
    Key()->GetTickFieldString(49, index, field, text);
    return text;
  }
  // The notice type decides the record's layout: a list change carries the list number in
  // nTickIndex, while a tick notice carries it as the first of its changed fields. Both records
  // start zeroed and the copy stops one byte short, so the symbol stays terminated.
  void Notify(int type, int list, const char* id, BOOL current) {
    if (type == MVS_SymbolTickListChange) {
      NotifyTickListChange rec{};
      std::strncpy(rec.szID, id, sizeof rec.szID - 1);
      rec.nTickIndex = static_cast<int16_t>(list);
      m_wnd->OnMVDataNotify(type, &rec, current);
      return;
    }
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, id, sizeof rec.szID - 1);
    rec.nCount = 1;
    rec.anFieldID[0] = static_cast<int16_t>(list);
    m_wnd->OnMVDataNotify(type, &rec, current);
  }

};

TEST_F(TickStockSimulateTest, ListsTheTrialMatchesInFiveColumns) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickStockSimulate");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickTSWnd)));
  SetTrials(3);
  ASSERT_NO_FATAL_FAILURE(Create());
  // Rows are the trial matches, not the board's trades, whatever the symbol type's layout.
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m_wnd->GetLayout(), 0);
  const auto texts = Texts(Paint());
  for (UINT title : {39003u, 39007u, 39008u, 39026u, 39027u})
    EXPECT_TRUE(Has(texts, win::LoadStringText(title))) << title;
  // Field 52 still has a title when asked for below, although its column is not drawn.
  EXPECT_FALSE(Has(texts, win::LoadStringText(39006)));  // no second volume column
  for (int field : {47, 48, 49, 50}) EXPECT_TRUE(Has(texts, TickText(2, field))) << field;
  // List 1 holds a single trade at 6000, so this text would appear if the board's trades were
  // drawn.
  EXPECT_FALSE(Has(texts, "60.00"));
  EXPECT_EQ(m_wnd->GetColumnTitle(52), win::LoadStringText(39006));
  EXPECT_EQ(m_wnd->GetColumnTitle(53), "");
}

TEST_F(TickStockSimulateTest, OtherSymbolsShowTheNoticeWithoutScrollBar) {
  m_pane.m_pKey = std::make_unique<CStockKey>("FITX00.TF", 2, 0);
  // Forty matches cannot fit in 120 pixels, so the hidden scroll bar comes from the notice and not
  // from a short list.
  SetTrials(40);
  ASSERT_NO_FATAL_FAILURE(Create(360, 120));
  const auto recs = Paint();
  const auto texts = Texts(recs);
  // Exactly one text means that neither column titles nor rows are drawn beside the notice.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], win::LoadStringText(40126));
  for (const auto& r : recs)
    if (r.op == "DrawText") {
      EXPECT_EQ(r.colour, Slot(21));
      EXPECT_TRUE(r.flags & DT_CENTER);
    }
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
}

TEST_F(TickStockSimulateTest, OnlyThePanesSymbolsNoticesChangeTheList) {
  SetTrials(3);
  ASSERT_NO_FATAL_FAILURE(Create());
  // The key now holds five matches while the window still lists three, so the row count shows
  // which notice made it read again.
  SetTrials(5);
  struct Case {
    const char* name;
    int type, list;
    const char* id;
    BOOL current;
    int rows;
  } cases[] = {
      {"not the pane's symbol", MVS_SymbolTick, 49, "2330.TW", FALSE, 3},
      {"a list change of another symbol, not current", MVS_SymbolTickListChange, 49, "2330.TW",
       FALSE, 3},
      {"another list", MVS_SymbolTick, 1, "2330.TW", TRUE, 3},
      {"a tick notice naming list 49 extends", MVS_SymbolTick, 49, "2330.TW", TRUE, 5},
  };
  // The cases share one window and their order matters: the notice that extends the list to 5 must
  // come last, as the ones before it expect 3. All carry the same symbol, so the current flag, not
  // the ID, marks a notice as foreign.
  for (const Case& c : cases) {
    Notify(c.type, c.list, c.id, c.current);
    EXPECT_EQ(m_wnd->GetRowCount(), c.rows) << c.name;
  }
  // A list change of list 49 rebuilds without comparing its symbol.
  SetTrials(7);
  Notify(MVS_SymbolTickListChange, 49, "OTHER", TRUE);
  EXPECT_EQ(m_wnd->GetRowCount(), 7);
  Notify(MVS_SymbolTickListChange, 1, "2330.TW", TRUE);
  EXPECT_EQ(m_wnd->GetRowCount(), 7);
}

}  // namespace

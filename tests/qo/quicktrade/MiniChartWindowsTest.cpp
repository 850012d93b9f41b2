// The mini chart, K-line and time-and-sales windows in a quote strip stand-in: made by class
// name, without drawing tools, the list's wheel and host colours, the chart's price labels and
// benchmark lists per symbol, the K-line window's frequency commands.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MiniQuoteTestStrip.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/MKTickChartWnd.h"
#include "qo/quicktrade/MKTickKWnd.h"
#include "qo/quicktrade/MKTickTSWnd.h"
#include "qo/quicktrade/MiniChartRules.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickKLineRules.h"
#include "qoStock/StockData.h"
#include "qoUtil/FrequencyUtility.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

// Only whole multiples of 120 are taken, and the sign picks the direction: 360 is three notches
// but still one page-up code, while -180 is one and a half and is refused.
TEST(MiniChartRules, TheWheelPagesOnlyByWholeNotches) {
  struct Case {
    int delta;
    BOOL taken;
    UINT code;
  };
  const Case cases[] = {{120, TRUE, SB_PAGEUP},
                        {360, TRUE, SB_PAGEUP},
                        {-240, TRUE, SB_PAGEDOWN},
                        {-120, TRUE, SB_PAGEDOWN},
                        {60, FALSE, 0},
                        {-180, FALSE, 0},
                        {0, FALSE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    UINT code = 0;
    EXPECT_EQ(MiniListWheelCode(c.delta, &code), c.taken);
    if (c.taken) EXPECT_EQ(code, c.code);
  }
}

// The limits are matched by label text and come first; only then is the price compared with the
// reference. Each look is a text colour slot and a background slot, with -1 for no background. So
// 1100 labelled 110.0 gives 347 on 31, though being above 1000 alone would give 28. A missing or
// zero price and a zero reference all fall back to 27.
TEST(MiniChartRules, PriceLabelsByLimitsThenTheReference) {
  struct Case {
    const char* name;
    const char* label;
    int price;
    int reference;
    MiniPriceLabelLook look;
  };
  const Case cases[] = {
      {"the upper limit, though above the reference", "110.0", 1100, 1000, {347, 31}},
      {"the lower limit", "90.0", 900, 1000, {348, 33}},
      {"above", "105.0", 1050, 1000, {28, -1}},
      {"below", "95.0", 950, 1000, {29, -1}},
      {"equal", "100.0", 1000, 1000, {27, -1}},
      {"no price", "--", -2147483647 - 1, 1000, {27, -1}},
      {"a zero price", "0.0", 0, 1000, {27, -1}},
      {"no reference", "105.0", 1050, 0, {27, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MiniPriceLabelColors(c.label, "110.0", "90.0", c.price, c.reference), c.look);
  }
}

// The result is null when the name is unknown or belongs to another class. On success ownership
// passes from obj to the returned pointer, so the object has one owner throughout.
template <class Wnd>
std::unique_ptr<Wnd> MakeMiniByName(const char* name) {
  std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject(name));
  auto* wnd = dynamic_cast<Wnd*>(obj.get());
  if (!wnd) return nullptr;
  obj.release();
  return std::unique_ptr<Wnd>(wnd);
}

class MiniChartWindowsTest : public tick_test::TickPaneTest<CMiniQuoteTestStrip> {
 protected:
  // Every window is destroyed before the first object is deleted, and the pane goes last in the
  // base class. m_made only borrows its pointers from m_owned, so they must not be used after the
  // clear.
  void TearDown() override {
    for (CWnd* w : m_made)
      if (w->GetSafeHwnd()) w->DestroyWindow();
    m_owned.clear();
    TickPaneTest::TearDown();
  }
  CStockKey& Key() { return *m_pane.m_pKey; }
  // The fixture owns the window; the test gets a plain pointer that is valid until TearDown, or
  // null when making it failed. The child index is the number of windows made so far: 0, 1, 2 and
  // so on.
  template <class Wnd>
  Wnd* Make(const char* name, int cx = 360, int cy = 200) {
    std::unique_ptr<Wnd> wnd = MakeMiniByName<Wnd>(name);
    if (!wnd || !wnd->CreateChild(&m_pane, static_cast<int>(m_made.size()))) return nullptr;
    wnd->MoveWindow(0, 0, cx, cy);
    Wnd* raw = wnd.get();
    m_made.push_back(raw);
    m_owned.emplace_back(std::move(wnd));
    return raw;
  }
  // n trades from 09:00:00, one a second.
  void SetTrades(int n) {
    Key().SetField(6, 5000);
    std::vector<int32_t> values;
    // Each trade adds seven values in the order of the ids given to SetTickList: the time in
    // seconds (32400 is 9 * 3600), a price, one 5 lower, one 5 higher, i + 1, the sum of those so
    // far, and '1' or '2' in turn. For i = 2 that is 32402, 5010, 5005, 5015, 3, 6, '1'. One value
    // more or less would shift the rows after it.
    for (int i = 0; i < n; ++i) {
      const int price = 5000 + (i % 3 - 1) * 10;
      values.insert(values.end(), {32400 + i, price, price - 5, price + 5, i + 1,
                                   (i + 1) * (i + 2) / 2, '1' + i % 2});
    }
    Key().SetTickList(1, {47, 48, 49, 50, 51, 52, 53}, values);
  }
  std::vector<CWnd*> m_made;
  std::vector<std::unique_ptr<CWnd>> m_owned;
};

TEST_F(MiniChartWindowsTest, EveryWindowIsMadeByNameAndTakesNoTools) {
  auto* chart = Make<CMKTickChartWnd>("CMKTickChartWnd");
  auto* vexa = Make<CMiniVexaTickChartWnd>("CMiniVexaTickChartWnd");
  auto* kline = Make<CMKTickKWnd>("CMKTickKWnd");
  auto* list = Make<CMKTickTSWnd>("CMKTickTSWnd");
  ASSERT_TRUE(chart && vexa && kline && list);
  for (CToolPaneBase* w : std::vector<CToolPaneBase*>{chart, vexa, kline, list})
    EXPECT_FALSE(w->CanUseTool(1));
  EXPECT_FALSE(chart->IsDrawToolTarget());
  EXPECT_FALSE(kline->IsDrawToolTarget());
  // The strip answers for all of them.
  EXPECT_EQ(chart->GetStockKey(), m_pane.m_pKey.get());
  EXPECT_EQ(kline->GetModeData(), &m_pane.m_settings);
  EXPECT_EQ(list->GetStockKey(), m_pane.m_pKey.get());
  EXPECT_EQ(chart->GetPageSplitInfo(), 0);
  // Symbol changes and paints run through the bridged answers.
  for (CTickChildWnd* w : std::vector<CTickChildWnd*>{chart, vexa, kline, list}) {
    w->OnSymbolChanged();
    w->Invalidate();
    w->UpdateWindow();
  }
  EXPECT_EQ(vexa->SendMessage(QOM_RELOAD_DATA, 0, 0), 1);
}

TEST_F(MiniChartWindowsTest, TheListPagesByWheelNotches) {
  SetTrades(60);
  auto* list = Make<CMKTickTSWnd>("CMKTickTSWnd", 360, 150);
  ASSERT_NE(list, nullptr);
  list->OnActivate(TRUE);
  list->OnSymbolChanged();
  const int newest = list->GetScrollState().nPos;
  // Paging up needs room above: from position 0 the later check for a smaller position could not
  // hold.
  ASSERT_GT(newest, 0);
  // Half a notch is not taken.
  EXPECT_EQ(list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0), 0);
  EXPECT_EQ(list->GetScrollState().nPos, newest);
  EXPECT_EQ(list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 1);
  const int up = list->GetScrollState().nPos;
  EXPECT_LT(up, newest);
  // The delta travels as a signed 16-bit value in the high word, so -240 is cut to a WORD here and
  // reads back as -240.
  EXPECT_EQ(list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0), 1);
  EXPECT_GT(list->GetScrollState().nPos, up);
}

TEST_F(MiniChartWindowsTest, TheListDrawsOnTheStripsColoursAndHidesItsBarWithoutASymbol) {
  CColorScheme strip;
  ASSERT_TRUE(strip.LoadColorSets(COLORSET_RESOURCE_ID));
  strip.SelectStyle(1);
  m_pane.m_pStripColors = &strip;
  SetTrades(60);
  auto* list = Make<CMKTickTSWnd>("CMKTickTSWnd", 360, 150);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetHostColorTable(), &strip);
  list->OnActivate(TRUE);
  list->OnSymbolChanged();
  ASSERT_NE(list->GetScrollBar(), nullptr);
  // The recorder is declared before the context that draws into it, so the context is destroyed
  // first.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 360, 150));
  const CRect clip(0, 0, 360, 150);
  list->DrawList(&dc, &clip);
  ASSERT_FALSE(rec.Records().empty());
  EXPECT_EQ(rec.Records()[0].op, "FillSolidRect");
  EXPECT_EQ(rec.Records()[0].colour, strip.GetColor(20));
  EXPECT_TRUE(list->GetScrollBar()->IsWindowVisible());
  m_pane.m_bHasKey = FALSE;
  list->OnSymbolChanged();
  EXPECT_FALSE(list->GetScrollBar()->IsWindowVisible());
}

TEST_F(MiniChartWindowsTest, AnUpperLimitLabelStandsOnItsBox) {
  // With the reference 1000 and the limits 1100 and 900, the four prices below hit both limits and
  // one value on each side of the reference.
  Key().SetField(6, 1000);
  Key().SetField(10, 1100);
  Key().SetField(11, 900);
  Key().SetSymbolType(6);
  auto* vexa = Make<CMiniVexaTickChartWnd>("CMiniVexaTickChartWnd");
  ASSERT_NE(vexa, nullptr);
  CFontRef* font = m_pane.m_settings.GetFont(1);
  ASSERT_NE(font, nullptr);
  struct Case {
    int price;
    int text;
    int back;
  };
  // A back of 20 marks a label without a box of its own, which is checked as transparent text. For
  // the others the box has to arrive as the opaque background of the text itself, which is why
  // exactly one record is expected.
  const Case cases[] = {{1100, 347, 31}, {900, 348, 33}, {1050, 28, 20}, {950, 29, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 100));
    vexa->DrawPriceLabel(&dc, &Key(), font, c.price, CRect(0, 0, 60, 100), 50, FALSE);
    ASSERT_EQ(rec.Records().size(), 1u) << rec.Dump();
    const win::DrawRecord& r = rec.Records()[0];
    std::string expected;
    Key().GetPriceString(c.price, expected, 0);
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.colour, Slot(c.text));
    if (c.back != 20) {
      EXPECT_EQ(r.colour2, Slot(c.back));
      EXPECT_EQ(r.bkMode, OPAQUE);
    } else {
      EXPECT_EQ(r.bkMode, TRANSPARENT);
    }
  }
}

// The engine's lists as a test gives them.
MiniBenchmarkFill FillWith(std::vector<std::pair<std::string, BOOL>> list0,
                           std::vector<std::pair<std::string, BOOL>> list1) {
  // The lists are captured by copy, so the returned function does not depend on the vectors passed
  // in. Kind 0 is filled from list0 and any other kind from list1; the key is ignored.
  return [=](CStockKey*, CBenchmarkList* list) {
    for (const auto& [id, on] : list->GetKind() == 0 ? list0 : list1) list->Add(id, on);
  };
}

std::vector<std::pair<std::string, BOOL>> Entries(const CBenchmarkList& list) {
  std::vector<std::pair<std::string, BOOL>> out;
  for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetSymbol(i), list.IsOn(i));
  return out;
}

using Pairs = std::vector<std::pair<std::string, BOOL>>;

TEST_F(MiniChartWindowsTest, BenchmarkListsKeepTheStoredFlagsOfTheEnginesEntries) {
  CStockKey key("9901.TW", 1, 0);
  // Stored for the symbol: A on, B off in list 0.
  CBenchmarkList stored(0);
  stored.Add("A.TW", TRUE);
  stored.Add("B.TW", FALSE);
  stored.SaveToStock(&key);
  CTickModeData& settings = m_pane.m_settings;
  // The engine decides which symbols are listed, the store decides the flags. B is on in the
  // engine's list but stored off, so it comes out off; C has no stored flag and keeps the engine's
  // on; A is stored but no longer listed and disappears.
  UpdateMiniBenchmarkLists(&settings, &key,
                           FillWith({{"B.TW", TRUE}, {"C.TW", TRUE}}, {{"R.TW", TRUE}}));
  EXPECT_EQ(Entries(*settings.GetBenchmarkList(0)), (Pairs{{"B.TW", FALSE}, {"C.TW", TRUE}}));
  EXPECT_EQ(Entries(*settings.GetBenchmarkList(1)), (Pairs{{"R.TW", TRUE}}));
  // Stored back that way, A gone.
  CBenchmarkList reread(0);
  reread.LoadFromStock(&key);
  EXPECT_EQ(Entries(reread), (Pairs{{"B.TW", FALSE}, {"C.TW", TRUE}}));
  // No index stored under string 39114: list 1 is shown.
  EXPECT_EQ(settings.GetBenchmarkIndex(), 1);
  // A stored 0 counts as a choice of its own, unlike nothing stored, which gave 1 above.
  fnSetStockDataInt(&key, win::LoadStringText(39114), 0);
  UpdateMiniBenchmarkLists(&settings, &key, FillWith({{"B.TW", TRUE}}, {{"R.TW", TRUE}}));
  EXPECT_EQ(settings.GetBenchmarkIndex(), 0);
}

TEST_F(MiniChartWindowsTest, AnEmptyEngineListEmptiesTheSettingsAndTheStore) {
  CStockKey key("9902.TW", 1, 0);
  CBenchmarkList stored(0);
  stored.Add("A.TW", TRUE);
  stored.SaveToStock(&key);
  CTickModeData& settings = m_pane.m_settings;
  // This entry is in the settings beforehand, so the zero count below shows that the list is
  // emptied, not just left without additions.
  settings.GetBenchmarkList(0)->Add("OLD.TW", TRUE);
  UpdateMiniBenchmarkLists(&settings, &key, FillWith({}, {}));
  EXPECT_EQ(settings.GetBenchmarkList(0)->GetCount(), 0);
  EXPECT_EQ(settings.GetBenchmarkList(1)->GetCount(), 0);
  CBenchmarkList reread(0);
  reread.LoadFromStock(&key);
  EXPECT_EQ(reread.GetCount(), 0);
  // With list 1 empty list 0 is shown, whatever the symbol stored.
  EXPECT_EQ(settings.GetBenchmarkIndex(), 0);
}

TEST_F(MiniChartWindowsTest, TheChartKeepsTheListsOnASymbolChange) {
  auto* chart = Make<CMKTickChartWnd>("CMKTickChartWnd");
  ASSERT_NE(chart, nullptr);
  chart->SetBenchmarkFill(FillWith({{"TSE.TW", TRUE}}, {{"R.TW", TRUE}}));
  chart->OnSymbolChanged();
  EXPECT_EQ(Entries(*m_pane.m_settings.GetBenchmarkList(0)), (Pairs{{"TSE.TW", TRUE}}));
  EXPECT_EQ(m_pane.m_settings.GetBenchmarkIndex(), 1);
  // Without settings it stops after asking for the ticks.
  m_pane.m_settings.GetBenchmarkList(0)->RemoveAll();
  // The list has just been emptied, so a refresh that ran without settings would show as TSE.TW
  // back in it and a count of 1.
  m_pane.m_bHasSettings = FALSE;
  chart->OnSymbolChanged();
  m_pane.m_bHasSettings = TRUE;
  EXPECT_EQ(m_pane.m_settings.GetBenchmarkList(0)->GetCount(), 0);
}

TEST_F(MiniChartWindowsTest, FrequencyCommandsSwitchOnlyToAnotherFrequency) {
  auto* kline = Make<CMKTickKWnd>("CMKTickKWnd");
  ASSERT_NE(kline, nullptr);
  kline->OnSymbolChanged();
  const int shown = CTickKWnd::GetFrequency(&Key(), &m_pane.m_settings);
  const UINT same = CFrequencyUtility::SwitchKChartPopupID(shown);
  ASSERT_NE(same, 0u);
  UINT other = 0;
  // Takes the first command in the range that gives a usable frequency: a negative result is
  // skipped, the shown one would be no switch, and those IsAdjustDWM accepts are passed over. The
  // loop ends as soon as other is set.
  for (UINT id = 8602; id <= 8623 && !other; ++id) {
    const int f = CFrequencyUtility::SwitchFrequencyType(id);
    if (f >= 0 && f != shown && !CFrequencyUtility::IsAdjustDWM(f)) other = id;
  }
  ASSERT_NE(other, 0u);
  kline->SendMessage(WM_COMMAND, same, 0);
  EXPECT_EQ(m_pane.m_settings.GetFreqType(), shown);
  kline->SendMessage(WM_COMMAND, other, 0);
  EXPECT_EQ(m_pane.m_settings.GetFreqType(), CFrequencyUtility::SwitchFrequencyType(other));
  // Without a key the command does nothing.
  m_pane.m_bHasKey = FALSE;
  // The settings now hold the other frequency, so this command would switch back to the shown one
  // if it were obeyed; the unchanged type proves that it was ignored.
  kline->SendMessage(WM_COMMAND, same, 0);
  EXPECT_EQ(m_pane.m_settings.GetFreqType(), CFrequencyUtility::SwitchFrequencyType(other));
}

}  // namespace

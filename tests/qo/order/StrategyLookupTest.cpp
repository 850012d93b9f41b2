// The strategy lookup dialog on the simulated market's option chain: the candidates of a tile's
// rule with their legs and statistics, the default row marked and selected, refills on the
// series and the gap, the range's bounds and its one decimal, the sorting of the header, the
// chosen packs handed to the caller, and the symbol pool left as it was found.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/order/StrategyLookupDlg.h"
#include "qo/order/StrategyPane.h"
#include "qo/order/StrategyRules.h"
#include "qo/order/ViewStrategy.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Checks the two text builders behind the dialog's columns without opening a window: the legs line
// made from a pack, and the seven figures made from one StatData.
TEST(StrategyLookupTextTest, LegsAndStatistics) {
  CSymbolInfoFutOpt call;
  call.m_strSymbol = "TXO22500L6.TF";
  call.m_nKind = FUTOPT_KIND_OPTION;
  call.m_nMonth = 12;
  call.m_nCall = 1;
  call.m_strStrike = "22500";
  // The put copies the call, so both share strike 22500 and month 12, and m_nCall alone decides
  // between CALL and PUT in the text.
  CSymbolInfoFutOpt put = call;
  put.m_nCall = 0;
  CSymbolInfoFutOpt futures;
  futures.m_strName = "小型臺指";
  CStrategyPack pack;
  pack.AddLeg(&call, STRATEGY_SIDE_SELL, 2);  // a ratio leg shows twice
  pack.AddLeg(&put, STRATEGY_SIDE_BUY);
  pack.AddLeg(&futures, STRATEGY_SIDE_SELL);
  // An option leg reads side letter, strike, month and kind, while the futures leg shows just its
  // name after the letter. Legs keep the order in which they were added, and the quantity shows as
  // repetition, never as a number.
  EXPECT_EQ(StrategyLookupPackText(pack),
            "S 22500 12月CALL／S 22500 12月CALL／B 22500 12月PUT／S 小型臺指");

  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  struct Case {
    OptionCalcEng::StatData stat;
    std::vector<std::string> texts;
  };
  // The text for a ratio that has no value comes from the string table, so the resources must be
  // loaded before this line.
  const std::string none = win::LoadStringText(37351);
  // The inputs have eight fields but the row has seven texts: the fifth input (-300) shows
  // nowhere. The sixth text is the fourth input over the sixth, 1200 / 800 = 1.5000. With a sixth
  // input of 0 there is no ratio and the placeholder appears, while 0 / 2 still gives 0.0000. Of
  // three break-evens the first two are shown, and an empty list gives an empty text.
  const Case cases[] = {
      {{5000, -2500, 0.4567, 1200, -300, 800, 1500, {22580}},
       {"5000.00", "-2500.00", "45.67%", "1200.00", "800.00", "1.5000", "22580.00"}},
      {{100, -50, 1, 30, 0, 0, 0, {22100.5, 22800.25, 23000}},
       {"100.00", "-50.00", "100.00%", "30.00", "0.00", none, "22100.50,22800.25"}},
      // the smallest normal double added keeps a negative zero from showing its sign
      {{-0.0, -0.0, 0, 0, 0, 2, 0, {}}, {"0.00", "0.00", "0.00%", "0.00", "2.00", "0.0000", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(StrategyLookupStatTexts(c.stat), c.texts);
  resources.Unload();
}

// Feeds one click after another into the sort step, each result being the next input, so a wrong
// step also upsets the ones after it.
TEST(StrategyLookupTextTest, HeaderClicksWalkTheSort) {
  struct Step {
    int clicked;
    // The direction the header control reports with the click. It counts when a new column is
    // taken; a repeated click on the same column ignores it.
    BOOL header;
    int column;
    BOOL ascending;
  };
  // from column 0 ascending: 0 toggles; 3 takes the header's direction; 3 again toggles; a third
  // 3 goes back to 0 ascending; 5 then 2 each start afresh
  const Step steps[] = {{0, TRUE, 0, FALSE}, {0, FALSE, 0, TRUE}, {3, FALSE, 3, FALSE},
                        {3, FALSE, 3, TRUE}, {3, TRUE, 0, TRUE},  {5, TRUE, 5, TRUE},
                        {2, TRUE, 2, TRUE},  {2, TRUE, 2, FALSE}, {0, FALSE, 0, FALSE}};
  StrategyLookupSort sort;
  // Kept outside the loop because the step function counts in it. The sort alone is not enough: a
  // click on 3 while 3 is ascending returns to column 0, yet a click on 2 while 2 is ascending
  // just turns it to descending, since that is only the second click there.
  int repeats = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clicked);
    sort = StrategyLookupSortStep(sort, s.clicked, s.header, repeats);
    EXPECT_EQ(sort.column, s.column);
    EXPECT_EQ(sort.ascending, s.ascending);
  }
}

// Runs the dialog against a simulated market with a real stock manager and symbol pool. Each test
// builds its tile with MakeTile first, since Open hands that tile to the dialog, and closes the
// dialog itself before TearDown takes the market away.
class StrategyLookupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    m_base = PrepareSimMarket(1);
    // The engine is started with this window's handle, so the window has to exist before
    // StartSimEngine and stays until StopSimEngine has run.
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 600));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
  }
  // Takes things down from the user side inwards: the tile and the host window, then the contract
  // lists and the stock manager, then the engine and its window.
  void TearDown() override {
    tile.reset();
    host.DestroyWindow();
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    resources.Unload();
  }

  // A tile of the rule on the simulated chain, its target at the price.
  void MakeTile(const char* rule, int price = 22550) {
    tile = std::make_unique<CStrategyPane>();
    tile->m_strName = "買權多頭價差";
    ASSERT_TRUE(tile->CreateRule(CRuntimeClass::FromName(rule), "TXO00.TF"));
    // The key is fetched after CreateRule, which was given the same symbol; the assertion guards
    // the two writes below against a null key.
    CStockKey* key = StockMgr()->GetPoolStockKey("TXO00.TF");
    ASSERT_NE(key, nullptr);
    // Last and reference price get the same value, so the underlying's price is the same whichever
    // of the two is read.
    key->SetField(FIELD_LAST_PRICE, price);
    key->SetField(FIELD_REF_PRICE, price);
  }
  // Creates the dialog modeless, so a test can drive it step by step between messages. The caller
  // owns it and must call DestroyWindow.
  std::unique_ptr<CStrategyLookupDlg> Open() {
    auto dlg = std::make_unique<CStrategyLookupDlg>(tile.get(), &host);
    EXPECT_TRUE(dlg->Create(CStrategyLookupDlg::IDD, &host));
    return dlg;
  }
  std::vector<std::string> Column(CStrategyLookupDlg& dlg, int col) {
    std::vector<std::string> texts;
    for (int i = 0; i < dlg.GetList().GetItemCount(); ++i)
      texts.push_back(dlg.GetList().GetItemText(i, col));
    return texts;
  }
  // Gives the first selected row, or -1 when nothing is selected.
  int Selected(CStrategyLookupDlg& dlg) { return dlg.GetList().GetNextItem(-1, LVNI_SELECTED); }
  // SetCurSel sends no notification, so the CBN_SELCHANGE a user's choice would cause is sent by
  // hand; without it the list would not refill.
  void Choose(CStrategyLookupDlg& dlg, CComboBox& box, int item, int id) {
    box.SetCurSel(item);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
  }
  // Setting the text is enough to set off the check for a second decimal; no key messages are
  // needed.
  void Range(CStrategyLookupDlg& dlg, const char* text) { dlg.GetRangeEdit().SetWindowText(text); }
  std::string RangeText(CStrategyLookupDlg& dlg) {
    std::string t;
    dlg.GetRangeEdit().GetWindowText(t);
    return t;
  }

  CResourceLibrary resources;
  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"};
  CRecordingWnd host{"host"};
  // The dialogs receive a plain pointer to this tile, so it must outlive each of them.
  std::unique_ptr<CStrategyPane> tile;
};

TEST_F(StrategyLookupTest, TheCandidatesWithTheirStatisticsAndTheDefaultMarked) {
  ASSERT_NO_FATAL_FAILURE(MakeTile("CRule02"));
  // Counted after MakeTile, so the target symbol is already included and the difference comes from
  // the dialog alone.
  const int pooled = StockMgr()->GetPoolCount();
  auto dlg = Open();
  std::string title;
  dlg->GetWindowText(title);
  EXPECT_EQ(title, win::LoadStringText(38980) + " 買權多頭價差");
  CLookListCtrl& list = dlg->GetList();
  ASSERT_EQ(list.GetColumnCount(), 8);
  EXPECT_EQ(list.GetColumnHeading(0), win::LoadStringText(38070));
  EXPECT_EQ(list.GetColumnHeading(7), win::LoadStringText(38077));
  EXPECT_EQ(list.GetColumnFormat(0) & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  EXPECT_EQ(list.GetColumnFormat(3) & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  EXPECT_EQ(dlg->GetSeriesBox().GetCount(), 3);
  ASSERT_EQ(dlg->GetGapBox().GetCount(), 6);
  std::string gap;
  dlg->GetGapBox().GetLBText(dlg->GetGapBox().GetCurSel(), gap);
  EXPECT_EQ(gap, "100");
  EXPECT_TRUE(dlg->GetGapBox().IsWindowEnabled());
  EXPECT_EQ(RangeText(*dlg), "2.0");
  EXPECT_FALSE(dlg->GetDlgItem(CStrategyLookupDlg::kAutoRecalc)->IsWindowVisible());

  // 100 apart over the December series (21500 to 23500): one spread per strike pair, sorted by
  // the first leg's strike
  const std::vector<std::string> legs = Column(*dlg, 0);
  // 21500 to 23500 in steps of 100 are 21 strikes, which leaves 20 pairs that lie 100 apart.
  ASSERT_EQ(legs.size(), 20u);
  EXPECT_EQ(legs[0], "S 21600 12月CALL／B 21500 12月CALL");
  EXPECT_EQ(legs[19], "S 23500 12月CALL／B 23400 12月CALL");
  const int def = Selected(*dlg);
  ASSERT_GE(def, 0);
  // With the underlying at 22550 the default buys the strike just below it, 22500, and sells the
  // one just above, 22600.
  EXPECT_EQ(legs[static_cast<std::size_t>(def)], "S 22600 12月CALL／B 22500 12月CALL");
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  COLORREF text = 0, back = 0;
  ASSERT_TRUE(list.GetItemColors(def, &text, &back));
  EXPECT_EQ(text, RGB(255, 0, 0));
  EXPECT_EQ(back, RGB(255, 225, 96));
  EXPECT_FALSE(list.GetItemColors(0, &text, &back)) << "other rows keep the list's colours";
  // every spread has its statistics: the most profit at least the least, a chance in percent
  for (int i = 0; i < list.GetItemCount(); ++i) {
    SCOPED_TRACE(legs[static_cast<std::size_t>(i)]);
    for (int c = 1; c <= 5; ++c) EXPECT_FALSE(list.GetItemText(i, c).empty()) << c;
    EXPECT_GE(std::atof(list.GetItemText(i, 1).c_str()), std::atof(list.GetItemText(i, 2).c_str()));
    const std::string chance = list.GetItemText(i, 3);
    ASSERT_FALSE(chance.empty());
    EXPECT_EQ(chance.back(), '%');
    EXPECT_LE(std::atof(chance.c_str()), 100.0);
  }
  EXPECT_GT(StockMgr()->GetPoolCount(), pooled) << "the legs are in the pool while listed";

  // another gap refills with spreads 200 wide; the default (100 wide) is none of them: row 0
  Choose(*dlg, dlg->GetGapBox(), 2, CStrategyLookupDlg::kGap);
  // 21 strikes leave 19 pairs that lie 200 apart.
  EXPECT_EQ(list.GetItemCount(), 19);
  EXPECT_EQ(list.GetItemText(0, 0), "S 21700 12月CALL／B 21500 12月CALL");
  EXPECT_EQ(Selected(*dlg), 0);
  // Row 0 is selected only as a fallback, so it does not carry the default's colours.
  EXPECT_FALSE(list.GetItemColors(0, &text, &back));
  // the next series: January
  Choose(*dlg, dlg->GetSeriesBox(), 1, CStrategyLookupDlg::kSeries);
  EXPECT_NE(list.GetItemText(0, 0).find("1月CALL"), std::string::npos) << list.GetItemText(0, 0);

  // sorted by a statistic as numbers, and back by strike descending
  dlg->SortList(1, TRUE);
  const std::vector<std::string> best = Column(*dlg, 1);
  for (std::size_t i = 1; i < best.size(); ++i)
    EXPECT_LE(std::atof(best[i - 1].c_str()), std::atof(best[i].c_str()));
  dlg->SortList(0, FALSE);
  EXPECT_NE(list.GetItemText(0, 0).find("S 23500"), std::string::npos);
  EXPECT_EQ(dlg->GetHeader().GetSortedCol(), 0);

  // a recalculation writes every row's figures; without the underlying's price a row keeps
  // the ones it had
  auto recalcOverMark = [&] {
    // The marker can only disappear if the recalculation writes this cell, which tells a rewritten
    // figure from an untouched one even when the value would be the same.
    list.SetItemText(0, 1, "mark");
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CStrategyLookupDlg::kRecalc, BN_CLICKED), 0);
    return list.GetItemText(0, 1);
  };
  EXPECT_NE(recalcOverMark(), "mark");
  CStockKey* key = StockMgr()->GetPoolStockKey("TXO00.TF");
  // Both prices have to go to 0, otherwise one of them could still serve as the underlying's
  // price.
  key->SetField(FIELD_LAST_PRICE, 0);
  key->SetField(FIELD_REF_PRICE, 0);
  EXPECT_EQ(recalcOverMark(), "mark");

  dlg->DestroyWindow();
  EXPECT_EQ(StockMgr()->GetPoolCount(), pooled) << "every symbol let go";
}

TEST_F(StrategyLookupTest, ARuleWithoutAGapAndATileWithoutARule) {
  ASSERT_NO_FATAL_FAILURE(MakeTile("CRule00"));
  auto dlg = Open();
  EXPECT_FALSE(dlg->GetGapBox().IsWindowEnabled());
  EXPECT_FALSE(dlg->GetDlgItem(CStrategyLookupDlg::kGapLabel)->IsWindowEnabled());
  EXPECT_EQ(dlg->GetList().GetItemCount(), 21) << "a call of every strike";
  dlg->DestroyWindow();

  CStrategyPane bare;
  CStrategyLookupDlg none(&bare, &host);
  // The script would answer IDOK to any request, so the IDCANCEL below can only come from the
  // dialog itself.
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  EXPECT_EQ(none.DoModal(), IDCANCEL);
  EXPECT_TRUE(script.Requests().empty()) << "it closes before it asks anybody";
}

TEST_F(StrategyLookupTest, TheRangeKeepsItsBoundsAndOneDecimal) {
  ASSERT_NO_FATAL_FAILURE(MakeTile("CRule02"));
  auto dlg = Open();
  const int row = Selected(*dlg);
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"0.5", true}, {"20", true}, {"0", false}, {"20.5", false}, {"x", false}};
  const std::string bad = win::LoadStringText(39000);
  char told[256];
  // The message is a pattern that takes the two bounds. The lower one is exclusive and the upper
  // one inclusive: 0 is refused and 20 accepted.
  std::snprintf(told, sizeof told, bad.c_str(), 0, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case starts from an accepted 3.5, because the last valid range belongs to the class
    // and would otherwise carry over from the case before.
    Range(*dlg, "3.5");
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CStrategyLookupDlg::kRecalc, BN_CLICKED), 0);
    ASSERT_DOUBLE_EQ(CStrategyLookupDlg::GetLastValidRange(), 3.5);
    const std::string before = dlg->GetList().GetItemText(row, 3);
    Range(*dlg, c.text);
    win::CModalScript script;
    // This answer is used only if a message box appears; an accepted range leaves it waiting and
    // the request list empty.
    script.Push(IDOK);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CStrategyLookupDlg::kRecalc, BN_CLICKED), 0);
    if (c.accepted) {
      EXPECT_TRUE(script.Requests().empty());
      EXPECT_DOUBLE_EQ(CStrategyLookupDlg::GetLastValidRange(), std::atof(c.text));
    } else {
      ASSERT_EQ(script.Requests().size(), 1u);
      EXPECT_EQ(script.Requests()[0].text, told);
      EXPECT_EQ(RangeText(*dlg), "3.5") << "back to the last valid value";
      EXPECT_EQ(dlg->GetList().GetItemText(row, 3), before) << "nothing computed";
    }
  }
  // typing: a second decimal is refused, the first one taken
  Range(*dlg, "2.5");
  EXPECT_EQ(RangeText(*dlg), "2.5");
  Range(*dlg, "2.55");
  EXPECT_EQ(RangeText(*dlg), "2.5");
  int start = 0, end = 0;
  dlg->GetRangeEdit().GetSel(start, end);
  EXPECT_EQ(end, 3) << "the caret at the end";
  dlg->DestroyWindow();
}

TEST_F(StrategyLookupTest, ConfirmHandsOnTheSelectedPacksInListOrder) {
  ASSERT_NO_FATAL_FAILURE(MakeTile("CRule02"));
  const int pooled = StockMgr()->GetPoolCount();
  CStrategyPackVector* result = nullptr;
  std::string told;
  {
    CStrategyLookupDlg dlg(tile.get(), &host);
    dlg.SetResultSlot(&result);
    // The callback stands in for the user and runs while DoModal is active. The message box raised
    // by the empty confirmation comes through the same callback, nested inside the dialog's call,
    // so that kind is answered first.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        told = r.text;
        return IDOK;
      }
      CLookListCtrl& list = dlg.GetList();
      // without a selection the dialog stays open and says so
      for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CStrategyLookupDlg::kConfirm, BN_CLICKED), 0);
      EXPECT_FALSE(dlg.IsEnded());
      // Row 5 is selected before row 2 to show that the order of selection does not matter. Row n
      // sells 21600 + 100n, so row 2 gives 21800 and row 5 gives 22100, in that order.
      list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
      list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
      return CStrategyLookupDlg::kConfirm;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(told, win::LoadStringText(37359));
  // The dialog is already gone here, and the vector it left in the slot now belongs to the caller.
  // The slot is cleared before the second run, so a null afterwards proves that cancelling wrote
  // nothing.
  std::unique_ptr<CStrategyPackVector> packs(result);
  ASSERT_NE(packs, nullptr);
  ASSERT_EQ(packs->GetCount(), 2);
  EXPECT_EQ(StrategyLookupPackText(*packs->GetAt(0)), "S 21800 12月CALL／B 21700 12月CALL");
  EXPECT_EQ(StrategyLookupPackText(*packs->GetAt(1)), "S 22100 12月CALL／B 22000 12月CALL");
  EXPECT_EQ(StockMgr()->GetPoolCount(), pooled);

  // cancelled: no vector
  result = nullptr;
  CStrategyLookupDlg again(tile.get(), &host);
  again.SetResultSlot(&result);
  win::CModalScript cancel;
  cancel.Push(IDCANCEL);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(result, nullptr);
}

TEST_F(StrategyLookupTest, TheGalleryHandsTheChosenStrategyOn) {
  ASSERT_NO_FATAL_FAILURE(MakeTile("CRule02"));
  auto* v = new CViewStrategy;
  ASSERT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), &host,
                        AFX_IDW_PANE_FIRST, nullptr));
  CXTPPropExchangeXMLNode node(TRUE, "View-0");
  ASSERT_TRUE(
      node.LoadFromString("<View-0><Strategy Name='買權多頭價差' ClassRule='CRule02' /></View-0>"));
  v->SetViewType(64);
  v->LoadViewState(&node);
  std::vector<win::ModalRequest> seen;
  win::CModalScript script([&](const win::ModalRequest& r) {
    seen.push_back(r);
    // the default row is selected: confirm it
    return r.kind == win::ModalKind::Dialog ? CStrategyLookupDlg::kConfirm : IDOK;
  });
  // Each tile has two consecutive command ids starting at 740, so 741 is the first tile's lookup
  // button.
  v->SendMessage(WM_COMMAND, 741, 0);
  // the chosen strategy goes on to the page's order view, without a message of its own (here
  // no trade page stands around the gallery, so nothing takes it)
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].resourceId, CStrategyLookupDlg::IDD);
  v->DestroyWindow();
}

}  // namespace

// The credit-rate strip: the newest records and their rotation on the cycle timer, the date and
// field texts, and what a paint draws (also while a reload is pending).
#include "qo/tick/TickCreditRateWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

// Records are known by their index in the order they were added. The newest date is shared by 1
// and 3, so the rotation passes over 0 and 2.
TEST(CreditRateRecordsTest, NewestRecordsRotate) {
  CCreditRateRecords records;
  records.Add({"A"}, 20261230);
  records.Add({"B"}, 20270104);
  records.Add({"C"}, 20261231);
  records.Add({"D"}, 20270104);
  EXPECT_EQ(records.GetNewestDate(), "20270104");
  EXPECT_EQ(records.GetNewest(), (std::vector<int>{1, 3}));
  // Index 0 is not among the newest, so the first step has to move to 1 instead of counting on
  // from 0.
  int current = 0;
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(records.Cycle(&current));
    shown.push_back(current);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 3, 1, 3}));

  CCreditRateRecords one;
  one.Add({"A"}, 20270104);
  // The index still holds 3 from the loop, which is beyond this one-record list; the step brings
  // it to 0.
  ASSERT_TRUE(one.Cycle(&current));
  EXPECT_EQ(current, 0);
  CCreditRateRecords none;
  current = 5;
  // With no records the step reports failure and leaves the caller's index as it was.
  EXPECT_FALSE(none.Cycle(&current));
  EXPECT_EQ(current, 5);
}

TEST(CreditRateRecordsTest, DateAndFieldTexts) {
  EXPECT_EQ(CCreditRateRecords::DateText(20270104), "2027/01/04");
  // A number that is not a full eight-digit date gives an empty text, not a partly filled one.
  EXPECT_EQ(CCreditRateRecords::DateText(270104), "");
  EXPECT_EQ(CCreditRateRecords::DateText(-1), "");
  EXPECT_EQ(CCreditRateRecords::ShownFields({"a", "b", "c"}), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(CCreditRateRecords::ShownFields({"a", "b"}), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(CCreditRateRecords::ShownFields(std::vector<std::string>(501, "x")).empty());
  // Two fields are kept whole, three give two and 500 give 499, so the last one is dropped in the
  // longer lists. At 501 nothing is shown.
  EXPECT_EQ(CCreditRateRecords::ShownFields(std::vector<std::string>(500, "x")).size(), 499u);
}

class TickCreditRateWndTest : public tick_test::ChildWndFixture<CTickCreditRateWnd> {
 protected:
  // Each item is a date followed by its fields. The items go to the key alone; the window takes
  // them over at OnSymbolChanged or at a data notice. The undated item still takes index 2, which
  // puts "Short" at 3.
  void GiveRecords() {
    Key()->SetDBItems(DB_CREDIT_RATES, {{"20261231", "60%", "Old"},
                                        {"20270104", "50%", "Margin", "hidden"},
                                        {"bad"},
                                        {"20270104", "40%", "Short", "hidden"}});
  }
};

TEST_F(TickCreditRateWndTest, PaintShowsCaptionDateAndFields) {
  GiveRecords();
  ASSERT_TRUE(MakeChild(400, 24));
  m_wnd->OnSymbolChanged();
  // The item without a date is kept with date -1; the newest two rotate.
  EXPECT_EQ(m_wnd->GetRecords().GetNewest(), (std::vector<int>{1, 3}));
  // The first tick moves to the first of the newest records and the next one to the second.
  m_wnd->OnCycleTimer();
  EXPECT_EQ(m_wnd->GetCurrentRecord(), 1);
  auto texts = Texts(Paint());
  ASSERT_FALSE(win::LoadStringText(CTickCreditRateWnd::kCaption).empty());
  EXPECT_TRUE(Has(texts, win::LoadStringText(CTickCreditRateWnd::kCaption)));
  EXPECT_TRUE(Has(texts, "2027/01/04"));
  EXPECT_TRUE(Has(texts, "50%"));
  EXPECT_TRUE(Has(texts, "Margin"));
  EXPECT_FALSE(Has(texts, "hidden"));
  m_wnd->OnCycleTimer();
  EXPECT_EQ(m_wnd->GetCurrentRecord(), 3);
  EXPECT_TRUE(Has(Texts(Paint()), "Short"));

  // A reload paints "--" once, then the values again.
  m_wnd->m_bReloadPending = TRUE;
  texts = Texts(Paint());
  EXPECT_FALSE(Has(texts, "Short"));
  // Three dashes stand in for the date and the two shown fields. The next paint has the values
  // again without another call, so painting itself ends the pending state.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("--")), 3);
  EXPECT_TRUE(Has(Texts(Paint()), "Short"));
}

TEST_F(TickCreditRateWndTest, NoticesOfTheCurrentSymbolOnly) {
  ASSERT_TRUE(MakeChild(400, 24));
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetRecords().GetCount(), 0);
  GiveRecords();
  m_wnd->OnMVDataNotify(MVS_DBDataChange, nullptr, FALSE);
  // New items on the key are not enough: a notice for another symbol, or one of another kind,
  // leaves the list empty. The data notice for the current symbol loads all four, the undated one
  // included.
  EXPECT_EQ(m_wnd->GetRecords().GetCount(), 0);
  m_wnd->OnMVDataNotify(MVS_SymbolTick, nullptr, TRUE);
  EXPECT_EQ(m_wnd->GetRecords().GetCount(), 0);
  m_wnd->OnMVDataNotify(MVS_DBDataChange, nullptr, TRUE);
  EXPECT_EQ(m_wnd->GetRecords().GetCount(), 4);
  // Without a pane host only the background is drawn.
  this->m_pane.m_nUpdateFlag = 0;
  // Four records are loaded by now, so the missing texts come from the pane's flag and not from an
  // empty list.
  EXPECT_TRUE(Texts(Paint()).empty());
}

}  // namespace

// The index and industry windows: entries numbered across their lists, the quote line that
// leaves out what does not fit, the industry window's entry commands.
#include "qo/tick/TickIndexWnd.h"

#include <gtest/gtest.h>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::ChildWndFixture;

TEST(TickIndexEntriesTest, EntriesRunGroupThenFilteredThenRelated) {
  const TickIndexEntries entries{19, 2, 3};
  struct Case {
    int entry;
    int list;
    int index;
  } const cases[] = {
      {0, 0, 0}, {18, 0, 18}, {19, 1, 0}, {20, 1, 1}, {21, 2, 0}, {23, 2, 2}, {24, -1, -1}, {-1, -1, -1},
  };
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_EQ(entries.Locate(c.entry, &index), c.list) << c.entry;
    if (c.list >= 0) EXPECT_EQ(index, c.index) << c.entry;
  }
  // No group and no filtered symbols: entry 0 is the first related index.
  int index = -1;
  EXPECT_EQ((TickIndexEntries{0, 0, 4}).Locate(0, &index), 2);
  EXPECT_EQ(index, 0);
}

TEST(TickIndexEntriesTest, FromThePercentageOnATextThatDoesNotFitEndsTheLine) {
  struct Case {
    const char* name;
    std::vector<int> widths;
    int right;
    int drawn;
  } const cases[] = {
      {"all fit", {40, 30, 20, 30}, 200, 4},
      // 0..40, 55..85, 100..120; the percentage would end at 165.
      {"percentage cut", {40, 30, 20, 30}, 160, 3},
      // Name, price and change are drawn even past the area (their ellipsis cuts them).
      {"narrow", {40, 30, 20, 30}, 30, 3},
      {"exact fit", {40, 30, 20, 30}, 165, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(FitQuoteLine(c.widths, 0, c.right, 15, 3), c.drawn) << c.name;
}

class TickIndexWndTest : public ChildWndFixture<CTickIndexWnd> {
 protected:
  void SetUp() override {
    ChildWndFixture::SetUp();
    Key()->SetDecimalPt(2);
    Key()->SetField(FIELD_REF_PRICE, 10000);
    Key()->SetField(FIELD_LAST_PRICE, 10250);
    Key()->SetField(FIELD_CHANGE, 250);
    Key()->SetField(FIELD_CHANGE_RATIO, 250);
    Key()->SetQuoteValid(true);
  }
  std::vector<std::string> LineTexts(int cx) {
    EXPECT_TRUE(MakeChild(cx, 20));
    win::CDrawRecorder rec;
    rec.Listen(&m_wnd->GetSurface());
    {
      CClientDC dc(m_wnd.get());
      m_wnd->DrawQuoteLine(&dc, Key());
    }
    rec.StopListening();
    return Texts(rec.Records());
  }
};

TEST_F(TickIndexWndTest, TheLineShowsNamePriceChangeAndPercentageOrLeavesThePercentageOut) {
  const std::vector<std::string> wide = LineTexts(600);
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(wide[0], "--");  // a key without a name
  EXPECT_EQ(wide[3].front(), '(');
  EXPECT_EQ(wide[3].back(), ')');
  DestroyChild();
  // Room for the name and part of the price only: the percentage is left out, the others stay.
  const std::vector<std::string> narrow = LineTexts(60);
  ASSERT_EQ(narrow.size(), 3u);
  EXPECT_EQ(narrow[1], wide[1]);
  EXPECT_EQ(narrow[2], wide[2]);
}

TEST_F(TickIndexWndTest, AnEntryPastTheListsResetsTheSelection) {
  ASSERT_TRUE(MakeChild(300, 20));
  m_wnd->SetSelected(5);
  EXPECT_EQ(m_wnd->GetSelectedKey(5), nullptr);
  EXPECT_EQ(m_wnd->GetSelected(), 0);
  // A hidden window keeps no list.
  m_wnd->OnActivate(FALSE);
  EXPECT_EQ(m_wnd->GetEntries().Total(), 0);
}

TEST_F(TickIndexWndTest, TheButtonSitsLeftOfTheTextCentredWhenThereIsRoom) {
  ASSERT_TRUE(MakeChild(300, 30));
  EXPECT_EQ(m_wnd->GetButtonRect(), CRect(7, 7, 23, 23));
  m_wnd->MoveWindow(0, 0, 300, 12);
  EXPECT_EQ(m_wnd->GetButtonRect(), CRect(7, 0, 23, 12));
}

class TickIndustryWndTest : public ChildWndFixture<CTickIndustryWnd> {};

TEST_F(TickIndustryWndTest, EntryCommandsSelectAndASymbolChangeGoesBackToEntry19) {
  ASSERT_TRUE(MakeChild(300, 20));
  EXPECT_EQ(m_wnd->GetSelected(), CTickIndustryWnd::kFirstEntry);
  m_wnd->SendMessage(WM_COMMAND, CTickIndustryWnd::kFirstEntryCommand + 4, 0);
  EXPECT_EQ(m_wnd->GetSelected(), 4);
  // Past the group and filtered entries (none here): back to 19.
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetSelected(), CTickIndustryWnd::kFirstEntry);
  // Commands past the thirtieth have no handler.
  m_wnd->SendMessage(WM_COMMAND, CTickIndustryWnd::kFirstEntryCommand + 30, 0);
  EXPECT_EQ(m_wnd->GetSelected(), CTickIndustryWnd::kFirstEntry);
}

TEST_F(TickIndustryWndTest, TheWindowsAreMadeByClassName) {
  for (const char* name : {"CTickIndexWnd", "CTickIndustryWnd"}) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    ASSERT_NE(rc, nullptr) << name;
    std::unique_ptr<CObject> made(rc->CreateObject());
    EXPECT_NE(dynamic_cast<CTickIndexWnd*>(made.get()), nullptr) << name;
  }
}

}  // namespace

// The tick pane on a page of the main frame beside another pane: it keeps its symbol and its
// children while the user works in the other pane, across page switches and resizes.

#include <gtest/gtest.h>

#include <memory>

#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageWindowFixture.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/SimEngine.h"

namespace {

using namespace pagewnd_test;

class TickPaneInPageTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
  }
  void TearDown() override {
    if (::IsWindow(m_hFrame)) m_pFrame->DestroyWindow();
    PumpPosted();
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    PageWindowTest::TearDown();
  }

  // Two pages; the first holds the tick pane of 2330.TW on the left and, split off to its
  // right, a second pane, which the split makes the active one.
  void OpenTickBesideAnother(bool bSecondTab = false) {
    auto set = MakeSet(2);
    CAreaEntry* area = set->GetPage(0)->GetAreaEntry(0);
    if (bSecondTab) area->m_records.push_back(std::make_unique<CPaneRecord>());
    CPaneRecord* record = area->m_records[0].get();
    record->SetMode(CTickPaneWnd::kModeId);
    auto* settings = new CTickModeData;
    settings->ApplyDefaults();
    settings->SetSymbolID("2330.TW", TRUE, FALSE);
    record->SetModeData(settings, CTickModeData::kModeId);
    m_pDoc = OpenPage(*set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    m_pTick = DYNAMIC_DOWNCAST(CTickPaneWnd, m_pView->GetPaneFrame(0)->GetPane());
    ASSERT_NE(m_pTick, nullptr);
    ASSERT_NE(m_pTick->GetStockKey(), nullptr) << "the page loads the pane's symbol";
    m_pView->SendMessage(WM_COMMAND, ID_PAGE_SPLIT_VERT, 0);
    PumpPosted();
    ASSERT_EQ(m_pView->GetPaneCount(), 2);
    ASSERT_EQ(m_pView->GetActivePaneFrame(), m_pView->GetPaneFrame(1));
  }
  // Where the user clicks: the pane frame of that window becomes the active one.
  void ClickPane(int nIndex) {
    m_pView->ActivatePaneOfWindow(m_pView->GetPaneFrame(nIndex)->GetPane());
    PumpPosted();
  }
  // The pane shows its symbol: it holds the key, and each of its visible children has a
  // window with room to draw in.
  void ExpectShowsItsSymbol(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_NE(m_pTick->GetStockKey(), nullptr);
    std::string id;
    m_pTick->GetStockKey()->GetID(id);
    EXPECT_EQ(id, "2330.TW");
    int shown = 0;
    for (int slot = 0; slot < CTickPaneWnd::kVisibleSlots; ++slot) {
      const int index = m_pTick->GetVisibleSlot(slot);
      if (index < 0) continue;
      CTickChildWnd* child = m_pTick->GetChild(index);
      ASSERT_NE(child, nullptr);
      ASSERT_TRUE(child->GetSafeHwnd());
      CRect rc;
      child->GetClientRect(&rc);
      EXPECT_FALSE(rc.IsRectEmpty()) << "slot " << slot << ", child " << index;
      ++shown;
    }
    EXPECT_GE(shown, 2);
  }

  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
  CTickPaneWnd* m_pTick = nullptr;
};

TEST_F(TickPaneInPageTest, KeepsItsSymbolWhileAnotherPaneIsWorkedIn) {
  ASSERT_NO_FATAL_FAILURE(OpenTickBesideAnother());
  ExpectShowsItsSymbol("after the split made the other pane active");
  ClickPane(0);
  ExpectShowsItsSymbol("clicked");
  ClickPane(1);
  ExpectShowsItsSymbol("the other pane clicked");

  // A size change while the other pane is active (a full-screen switch) lays the children
  // out again with the symbol.
  CPageSplitWnd* split = m_pView->GetPageSplitWnd();
  CRect rc;
  split->GetWindowRect(&rc);
  m_pView->ScreenToClient(&rc);
  split->MoveWindow(rc.left, rc.top, rc.Width() + 200, rc.Height() + 100);
  PumpPosted();
  ExpectShowsItsSymbol("resized");

  // Away to the second page and back, with the other pane still the active one.
  ASSERT_EQ(m_pView->SwitchPage(0, 1), 1);
  PumpPosted();
  ASSERT_EQ(m_pView->SwitchPage(1, 0), 1);
  PumpPosted();
  EXPECT_EQ(m_pView->GetActivePaneFrame(), m_pView->GetPaneFrame(1));
  ExpectShowsItsSymbol("back on its page");
  ClickPane(0);
  ASSERT_EQ(m_pView->SwitchPage(0, 1), 1);
  ASSERT_EQ(m_pView->SwitchPage(1, 0), 1);
  PumpPosted();
  ExpectShowsItsSymbol("back on its page as the active pane");
}

TEST_F(TickPaneInPageTest, LetsGoOfItsSymbolOnlyWhileItsFrameShowsAnotherTab) {
  ASSERT_NO_FATAL_FAILURE(OpenTickBesideAnother(true));
  CPaneFrame* frame = m_pView->GetPaneFrame(0);
  ASSERT_EQ(frame->GetPaneAt(0), m_pTick);
  frame->ShowTab(1, 0);
  PumpPosted();
  EXPECT_FALSE(m_pTick->IsWindowVisible());
  EXPECT_EQ(m_pTick->GetStockKey(), nullptr) << "a hidden tab holds no key";
  frame->ShowTab(0, 0);
  PumpPosted();
  ExpectShowsItsSymbol("its tab shown again");
}

}  // namespace

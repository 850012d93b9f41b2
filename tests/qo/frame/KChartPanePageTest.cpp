// The K-line pane inside a page: a watch list taken from edited settings reaches the other tabs
// of a multi-sync area.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../pane/PaneFrameFixture.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ScratchHub.h"

namespace {

using namespace pagewnd_test;

// Opens an area of two K-line tabs on one user list, applies settings with another list to the
// shown tab, and checks whether the hidden tab takes that list too. OpenTwoTabs builds the page by
// hand and opens the frame; ListOfTab reads the pane records, so a tab that is not shown can be
// checked as well. The hub starts with both lists before a frame opens and stops after the panes
// are gone.
constexpr int kKLineMode = CKChartModeData::kModeId;

class KChartPanePageTest : public PaneFrameTest {
 protected:
  void SetUp() override {
    PaneFrameTest::SetUp();
    ASSERT_TRUE(m_hub.Start("kpanepage"));
    CQOSymbolListMgr* lists = m_hub->GetSymbolListMgr();
    ASSERT_TRUE(lists->AddSymbolList("ID_2", 1, "Mine", "2330.TW,2317.TW", 0));
    ASSERT_TRUE(lists->AddSymbolList("ID_3", 1, "Other", "1101.TW", 0));
  }
  void TearDown() override {
    // The panes leave the hub before it goes.
    PaneFrameTest::TearDown();
    m_hub.Stop();
  }
  // One area of two K-line tabs on list "Mine"; the first is shown.
  void OpenTwoTabs(int nMultiSync) {
    auto set = MakeSet(1);
    CAreaEntry* entry = set->GetPage(0)->GetAreaEntry(0);
    ASSERT_NE(entry, nullptr);
    // Copied before clear() destroys the record it comes from; both new tabs take the same place.
    const CRect rect = entry->m_records.front()->GetRect();
    entry->m_records.clear();
    CListID mine(LIST_TYPE_USER, "ID_2");
    for (int tab = 0; tab < 2; ++tab) {
      auto record = std::make_unique<CPaneRecord>();
      record->SetRect(rect);
      record->SetMode(kKLineMode);
      auto* settings = dynamic_cast<CKChartModeData*>(record->CreateModeData(kKLineMode));
      ASSERT_NE(settings, nullptr);
      // Defaults come first, so they cannot replace the list set next.
      settings->ApplyDefaults();
      settings->SetListID(&mine);
      entry->m_records.push_back(std::move(record));
    }
    entry->m_nMultiSync = nMultiSync;
    entry->m_nShowTab = 1;
    entry->m_nActive = 0;
    ASSERT_NO_FATAL_FAILURE(OpenFirstFrame(*set));
    ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pPane));
    PumpPosted();
  }
  std::string ListOfTab(int nTab) const {
    auto* data =
        dynamic_cast<CKChartModeData*>(m_pPane->GetRecordAt(nTab)->GetModeData(kKLineMode));
    const CListID* list = data ? data->GetListID(FALSE) : nullptr;
    return list ? list->GetID() : "(no list)";
  }

  CScratchHub m_hub;
};

TEST_F(KChartPanePageTest, AppliedWatchListReachesTheOtherTabsOfAMultiSyncArea) {
  struct Case {
    const char* name;
    int multiSync;
    const char* hidden;  // the hidden tab's list afterwards
  };
  // Both tabs start on ID_2. With multi-sync 1 both end on ID_3; with 0 only tab 0 changes.
  for (const Case& c :
       {Case{"multi sync", 1, "ID_3"}, Case{"an area of its own tabs", 0, "ID_2"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenTwoTabs(c.multiSync));
    auto* pane = dynamic_cast<CKChartPaneWnd*>(m_pPane->GetPaneAt(0));
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return pane->IsUpdatePending(); }, 10000));
    CKChartModeData* current = pane->GetModeData();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(ListOfTab(1), "ID_2");
    // The edit goes into a copy, so ApplySettings gets the old and the new settings as two
    // separate objects.
    CKChartModeData copy;
    copy = *current;
    CListID other(LIST_TYPE_USER, "ID_3");
    copy.SetListID(&other);
    pane->ApplySettings(current, &copy);
    EXPECT_EQ(ListOfTab(0), "ID_3");
    EXPECT_EQ(ListOfTab(1), c.hidden);
    // Closes this case's frame, so the next case opens its own.
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

}  // namespace

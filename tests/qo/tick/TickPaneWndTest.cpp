// The tick pane: children made by class name, the allowed child list, the selectable child and
// the five layouts, with the quote engine on the simulated market behind the pane's key.
#include "qo/tick/TickPaneWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <tuple>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "support/TestEnv.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovCommands.h"
#include "qo/base/AppLog.h"
#include "qo/tick/TickLayoutDlg.h"
#include "server/MVProxy2/MVProxy.h"
#include "qo/base/Messages.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickHKWnd.h"
#include "qo/tick/TickHtmlSink.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/ToolTips.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using Classes = std::vector<int>;

// A child that is in the program: offered whenever the pane asks.
class CAvailableChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CAvailableChild)
};
IMPLEMENT_DYNCREATE(CAvailableChild, CTickChildWnd)

// Records the data notices it is given.
class CNoticeChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CNoticeChild)

 public:
  void OnMVDataNotify(int nType, const void*, BOOL bCurrent) override {
    notices.push_back({nType, bCurrent});
  }
  void OnSymbolChanged() override { ++symbolChanges; }
  void OnFontChanged() override { ++fontChanges; }
  std::vector<std::pair<int, BOOL>> notices;
  int symbolChanges = 0;
  int fontChanges = 0;
  int settingNotices = 0;  // setting-change records (1134) the pane passed on

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_APP_NOTIFY) ++settingNotices;
    return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
  }
};
IMPLEMENT_DYNCREATE(CNoticeChild, CTickChildWnd)

// Offered only for a Shanghai symbol (or with no symbol), as the rankings are.
class CShanghaiChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CShanghaiChild)

 public:
  BOOL CanRotate() override {
    CStockKey* key = GetStockKey();
    return !key || key->GetExchID() == 8 ? TRUE : FALSE;
  }
};
IMPLEMENT_DYNCREATE(CShanghaiChild, CTickChildWnd)

// A class registered under a child's name that is no tick child.
class CNotAChild : public CWnd {
  DECLARE_DYNCREATE(CNotAChild)
};
IMPLEMENT_DYNCREATE(CNotAChild, CWnd)

// The pane with its record, colours and the answers of the frame, the hub and the login held by
// the test; the classes in `available` are in the program.
class CTestTickPaneWnd : public CTickPaneWnd {
 public:
  explicit CTestTickPaneWnd(bool bWithSettings = true) {
    if (bWithSettings) m_record.SetModeData(new CTickModeData, kModeId);
  }
  CTickModeData* Settings() const { return GetTickModeData(); }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CColorScheme* GetPaneColorScheme() const override { return m_pColors; }
  CRuntimeClass* GetChildClass(int nClassIndex) override {
    if (m_bRealClasses) return CTickPaneWnd::GetChildClass(nClassIndex);
    if (nClassIndex < 1 || nClassIndex > kClassCount) return nullptr;
    if (nClassIndex == 2 && m_bNoticeChild) return RUNTIME_CLASS(CNoticeChild);
    if (nClassIndex == m_shanghaiClass) return RUNTIME_CLASS(CShanghaiChild);
    return m_available.count(nClassIndex) ? RUNTIME_CLASS(CAvailableChild) : nullptr;
  }
  BOOL GetTickModeList(std::string* pText) override {
    if (!m_bHasFrame) return FALSE;
    *pText = m_strTickModes;
    return TRUE;
  }
  BOOL IsExchangeAuthorized(CStockKey*) override { return m_bAuthorized; }
  BOOL HasRealtimeRight(int) override { return m_bRealtime; }

  mutable CPaneRecord m_record;
  CColorScheme* m_pColors = nullptr;
  std::set<int> m_available{1, 2, 3, 4, 5, 7, 27, 30};
  BOOL m_bRealClasses = FALSE;
  BOOL m_bNoticeChild = FALSE;
  int m_shanghaiClass = 0;  // the class made a CShanghaiChild (0: none)
  BOOL m_bHasFrame = TRUE;
  std::string m_strTickModes = "1,2,3";
  BOOL m_bAuthorized = TRUE;
  BOOL m_bRealtime = FALSE;
};

class TickPaneWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    m_pane = new CTestTickPaneWnd;
    m_pane->m_pColors = &m_colors;
    m_pane->Settings()->ApplyDefaults();
    m_pane->Settings()->SetSymbolID("2330.TW", TRUE, FALSE);
  }
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd())
      m_pane->DestroyWindow();
    else
      delete m_pane;  // never had a window
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // Creates the pane and lets the page bring it up.
  void Open(int cx = 800, int cy = 600) {
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "tick", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
    m_pane->SetNeedUpdate();
    ASSERT_NE(m_pane->GetStockKey(), nullptr);
  }
  void SetKind(int nType, int nExchange) {
    m_pane->GetStockKey()->SetSymbolType(nType);
    m_pane->GetStockKey()->SetExchID(nExchange);
  }
  // The class shown in a visible slot (0 for none).
  int SlotClass(int slot) const { return m_pane->GetVisibleSlot(slot) + 1; }
  CRect ChildRect(int slot) const {
    CTickChildWnd* child = m_pane->GetChild(m_pane->GetVisibleSlot(slot));
    CRect rc;
    if (!child || !child->GetSafeHwnd()) return rc;
    child->GetWindowRect(&rc);
    m_pane->ScreenToClient(&rc);
    return rc;
  }

  CResourceLibrary m_resources;
  CColorScheme m_colors;
  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
  CTestTickPaneWnd* m_pane = nullptr;  // deletes itself with its window, when it has one
};

TEST_F(TickPaneWndTest, ChildrenAreMadeByClassNameAndUnbuiltOnesStandIn) {
  m_pane->m_bRealClasses = TRUE;
  // One name registered by a class in the program, one by a class that is no tick child.
  CRuntimeClass chart = *RUNTIME_CLASS(CAvailableChild);
  chart.m_lpszClassName = "CTickKWnd";
  CRuntimeClass stranger = *RUNTIME_CLASS(CNotAChild);
  stranger.m_lpszClassName = "CTickNewsWnd";
  const bool freeK = CRuntimeClass::FromName("CTickKWnd") == nullptr;
  const bool freeNews = CRuntimeClass::FromName("CTickNewsWnd") == nullptr;
  std::unique_ptr<win::detail::CClassRegistration> regK;
  std::unique_ptr<win::detail::CClassRegistration> regNews;
  if (freeK) regK = std::make_unique<win::detail::CClassRegistration>(&chart);
  if (freeNews) regNews = std::make_unique<win::detail::CClassRegistration>(&stranger);

  EXPECT_EQ(CTickPaneWnd::GetChildClassName(0), nullptr);
  EXPECT_EQ(CTickPaneWnd::GetChildClassName(CTickPaneWnd::kClassCount + 1), nullptr);
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(48), "CTickBAOrderQueueWnd");
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(54), "CTickHKWnd");
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(1), "CTickChartWnd");
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(30), "CTickBestBuySellWnd");
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(47), "CTickTSOddWnd");
  ASSERT_TRUE(m_pane->CreateChildren());
  for (int cls = 1; cls <= CTickPaneWnd::kClassCount; ++cls) {
    CTickChildWnd* child = m_pane->GetChild(cls - 1);
    ASSERT_NE(child, nullptr) << cls;
    EXPECT_EQ(child->GetParentPane(), m_pane) << cls;
    CRuntimeClass* registered = CRuntimeClass::FromName(CTickPaneWnd::GetChildClassName(cls));
    const bool built = registered && registered->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd));
    EXPECT_EQ(m_pane->GetChildClass(cls) != nullptr, built) << cls;
    if (built) {
      EXPECT_EQ(DYNAMIC_DOWNCAST(CTickUnassignedChildWnd, child), nullptr) << cls;
      if (registered != &chart) {
        EXPECT_TRUE(child->IsKindOf(registered)) << cls;
      }
    } else {
      auto* stand = DYNAMIC_DOWNCAST(CTickUnassignedChildWnd, child);
      ASSERT_NE(stand, nullptr) << cls;
      EXPECT_EQ(stand->GetClassIndex(), cls);
      EXPECT_FALSE(stand->CanRotate());
    }
  }
  EXPECT_EQ(m_pane->GetChild(CTickPaneWnd::kClassCount), nullptr);
  if (freeK) {
    EXPECT_TRUE(m_pane->GetChild(7)->IsKindOf(RUNTIME_CLASS(CAvailableChild)));
  }
  if (freeNews) {
    EXPECT_NE(DYNAMIC_DOWNCAST(CTickUnassignedChildWnd, m_pane->GetChild(8)), nullptr);
  }
}

TEST_F(TickPaneWndTest, AllowedListByLayoutListAndSymbolKind) {
  ASSERT_NO_FATAL_FAILURE(Open());
  enum Kind { kNormal, kDelayedOTC, kUnauthorized, kNoFrame };
  struct Case {
    int layout;
    Classes rotation;
    Kind kind;
    Classes allowed;
  };
  const Case cases[] = {
      {4, {}, kNormal, {3}},
      {4, {3, 4, 7, 30}, kNormal, {3, 4, 7, 30}},
      {4, {3, 4, 7, 30}, kDelayedOTC, {27}},
      {4, {}, kUnauthorized, {27}},
      {5, {1, 2}, kNormal, {3}},
      {5, {6}, kNormal, {3}},
      {5, {2, 5, 7}, kDelayedOTC, {5}},
      {1, {}, kNormal, {1, 2, 3}},
      {1, {30, 0, 4}, kDelayedOTC, {1}},
      {1, {}, kNoFrame, {1}},
      {2, {}, kNormal, {2, 3}},
      {2, {3}, kDelayedOTC, {2}},
      {3, {1, 5, 9}, kNormal, {5}},
      {3, {27, 4}, kUnauthorized, {27}},
      {4, {}, kNoFrame, {3}},
  };
  for (const Case& c : cases) {
    m_pane->Settings()->SetLayout(c.layout);
    std::vector<unsigned> ids(c.rotation.begin(), c.rotation.end());
    m_pane->Settings()->SetRotatePaneID(ids);
    SetKind(c.kind == kDelayedOTC ? 16 : 1, c.kind == kDelayedOTC ? 7 : 1);
    m_pane->m_bAuthorized = c.kind != kUnauthorized;
    m_pane->m_bHasFrame = c.kind != kNoFrame;
    m_pane->BuildAllowedClasses();
    EXPECT_EQ(m_pane->GetAllowedClasses(), c.allowed)
        << "layout " << c.layout << " kind " << c.kind << " list size " << c.rotation.size();
  }

  // A selection of rotation ids replaces the plain list.
  m_pane->Settings()->SetLayout(4);
  SetKind(1, 1);
  m_pane->m_bAuthorized = TRUE;
  m_pane->m_bHasFrame = TRUE;
  m_pane->Settings()->SetRotatePaneID({4, 5});
  m_pane->Settings()->SetSelectRotatePaneID({7});
  m_pane->BuildAllowedClasses();
  EXPECT_EQ(m_pane->GetAllowedClasses(), (Classes{7}));
  // The frame's own list for the symbol kind counts when there are no rotation ids.
  m_pane->Settings()->SetRotatePaneID({});
  m_pane->Settings()->SetSelectRotatePaneID({});
  m_pane->m_strTickModes = "1,2,3,30,4";
  m_pane->BuildAllowedClasses();
  EXPECT_EQ(m_pane->GetAllowedClasses(), (Classes{3, 30, 4}));
  EXPECT_EQ(m_pane->FindAllowedClass(30), 1);
  EXPECT_EQ(m_pane->FindAllowedClass(7), -1);
  EXPECT_EQ(m_pane->GetAllowedClass(1), 30);
  EXPECT_EQ(m_pane->GetAllowedClass(5), 5);
}

TEST_F(TickPaneWndTest, SelectedClassResolvesToAnAllowedOne) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Layout 4, sub-chart 1, no rotation ids: class 3 alone, so no tab bar.
  m_pane->Settings()->SetSubchart(1);
  m_pane->SetNeedUpdate();
  EXPECT_EQ(m_pane->GetAllowedClasses(), (Classes{3}));
  EXPECT_EQ(SlotClass(0), 1);
  EXPECT_EQ(SlotClass(1), 2);
  EXPECT_EQ(SlotClass(2), 3);
  EXPECT_FALSE(m_pane->GetTabBar()->IsWindowVisible());

  m_pane->Settings()->SetRotatePaneID({4, 7, 30});
  m_pane->BuildAllowedClasses();
  EXPECT_EQ(m_pane->ResolveSubchart(7, 4), 7);
  EXPECT_EQ(m_pane->ResolveSubchart(9, 4), 4);
  // Delayed OTC symbols never get 3, 4, 7 or 30.
  SetKind(16, 7);
  EXPECT_EQ(m_pane->ResolveSubchart(9, 4), 27);
  m_pane->Settings()->SetRotatePaneID({});
  m_pane->BuildAllowedClasses();
  EXPECT_EQ(m_pane->GetAllowedClasses(), (Classes{27}));
  EXPECT_EQ(m_pane->ResolveSubchart(3, 5), 27);
}

TEST_F(TickPaneWndTest, TabBarPicksTheSelectableChild) {
  m_pane->Settings()->SetRotatePaneID({3, 4, 30});
  ASSERT_NO_FATAL_FAILURE(Open());
  CTickSubchartTabs* tabs = m_pane->GetTabBar();
  ASSERT_EQ(tabs->GetTabCount(), 3);
  EXPECT_EQ(tabs->GetTabText(2), win::LoadStringText(39050 + 30));
  EXPECT_TRUE(tabs->IsWindowVisible());
  EXPECT_EQ(tabs->GetCurrent(), 3);
  EXPECT_EQ(SlotClass(2), 3);

  tabs->SetCurSel(2, TRUE);
  EXPECT_EQ(m_pane->Settings()->GetSubchart(), 30);
  EXPECT_EQ(SlotClass(2), 30);
  CTickChildWnd* shown = m_pane->GetChild(29);
  ASSERT_TRUE(shown->GetSafeHwnd());
  EXPECT_TRUE(shown->IsWindowVisible());
  EXPECT_FALSE(m_pane->GetChild(2)->IsWindowVisible());
  // Picking the class already chosen changes nothing.
  EXPECT_TRUE(m_pane->SelectSubchart(30));
  EXPECT_EQ(SlotClass(2), 30);

  // Tabs only while the settings ask for them and the alignment is known.
  m_pane->Settings()->SetShowTab(0);
  m_pane->SetNeedUpdate();
  EXPECT_FALSE(tabs->IsWindowVisible());
}

TEST_F(TickPaneWndTest, LayoutsPlaceTheirSlots) {
  m_pane->Settings()->SetRotatePaneID({3, 4});
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  CClientDC dc(m_pane);
  CTickChildWnd* first = m_pane->GetChild(0);
  const int titleH = m_pane->GetTitleHeight(&dc);
  const int tab = CTickPaneWnd::kTabStripHeight;
  const CRect client(0, 0, 800, 600);
  struct Case {
    int layout;
    int shown;  // visible slots
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{5, 3}}) {
    m_pane->Settings()->SetLayout(c.layout);
    m_pane->SetNeedUpdate();
    const int sel = CTickPaneWnd::GetSelectableSlot(c.layout);
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(m_pane->GetVisibleSlot(slot) != -1, slot < c.shown) << c.layout << "/" << slot;
    // The tab strip (tabs at the bottom) closes the selectable slot.
    CRect tabRect;
    m_pane->GetTabBar()->GetWindowRect(&tabRect);
    m_pane->ScreenToClient(&tabRect);
    EXPECT_EQ(tabRect.Height(), tab) << c.layout;
    EXPECT_EQ(tabRect.top, ChildRect(sel).bottom) << c.layout;
    EXPECT_EQ(tabRect.left, ChildRect(sel).left) << c.layout;
    EXPECT_EQ(tabRect.bottom, 600) << c.layout;
    const CRect title = m_pane->GetTitleRect();
    EXPECT_EQ(title.Height(), titleH) << c.layout;
    EXPECT_EQ(ChildRect(0).top, titleH) << c.layout;
  }

  // Layout 2: chart above, the selected child 10 pixels below it.
  m_pane->Settings()->SetLayout(2);
  m_pane->SetNeedUpdate();
  EXPECT_EQ(ChildRect(1).top - ChildRect(0).bottom, 10);
  EXPECT_EQ(ChildRect(0).Width(), 800);
  // Layout 3: halves side by side while both extents fit; the title over the chart column only.
  m_pane->Settings()->SetLayout(3);
  m_pane->SetNeedUpdate();
  ASSERT_LE(first->CalcQuoteTextWidth(&dc), 400);
  EXPECT_EQ(ChildRect(0), CRect(0, titleH, 400, 600));
  EXPECT_EQ(ChildRect(1), CRect(400, 0, 800, 600 - tab));
  EXPECT_EQ(m_pane->GetTitleRect(), CRect(0, 0, 400, titleH));
  // Layout 4: the right column keeps the wider table width; quote table above the selected one.
  m_pane->Settings()->SetLayout(4);
  m_pane->SetNeedUpdate();
  const int wide = std::max(first->CalcQuoteTextWidth(&dc), first->CalcQuoteTableWidth(&dc));
  const int G = 2 * first->CalcTextHeight(&dc, TRUE, FALSE, TRUE) / 3;
  if (wide > 400) {
    EXPECT_EQ(ChildRect(1).left, 800 - wide);
  } else {
    EXPECT_EQ(ChildRect(1).left, 400);
  }
  EXPECT_EQ(ChildRect(0).right, ChildRect(1).left);
  EXPECT_EQ(ChildRect(2).top - ChildRect(1).bottom, G);
  EXPECT_EQ(ChildRect(1).top, 0);
  // Layout 5: the title across the full width, table and selected side by side below the chart.
  m_pane->Settings()->SetLayout(5);
  m_pane->SetNeedUpdate();
  EXPECT_EQ(m_pane->GetTitleRect(), CRect(0, 0, 800, titleH));
  EXPECT_EQ(ChildRect(1).top, ChildRect(0).bottom);
  EXPECT_EQ(ChildRect(1).right, ChildRect(2).left);
  EXPECT_EQ(ChildRect(2).right, 800);

  // Zoom: the single-child layout and back.
  m_pane->ToggleZoom();
  EXPECT_EQ(m_pane->Settings()->GetPageType(), 1);
  EXPECT_EQ(ChildRect(0).top, titleH);
  EXPECT_EQ(m_pane->GetVisibleSlot(1), -1);
  m_pane->ToggleZoom();
  EXPECT_EQ(m_pane->Settings()->GetPageType(), 5);
  EXPECT_EQ(SlotClass(2), 3);

  // Alignment 1 puts the strip on top of the selectable slot.
  m_pane->Settings()->SetTabAlignType(1);
  m_pane->SetNeedUpdate();
  const CTickPaneWnd::LayoutRects rects = m_pane->CalcLayout(&dc, 5, client);
  EXPECT_EQ(rects.tab.bottom, rects.slots[2].top);

  // A layout outside 1 to 5 shows nothing and places nothing.
  m_pane->ShowChildSet(7);
  for (int slot = 0; slot < CTickPaneWnd::kVisibleSlots; ++slot)
    EXPECT_EQ(m_pane->GetVisibleSlot(slot), -1);
  EXPECT_FALSE(m_pane->CalcLayout(&dc, 7, client).bPlaced);
}

TEST_F(TickPaneWndTest, LayoutTwoTooLowForTitleAndTabsEmptiesTheSlots) {
  m_pane->Settings()->SetRotatePaneID({3, 4});
  m_pane->Settings()->SetLayout(2);
  ASSERT_NO_FATAL_FAILURE(Open(300, 400));
  ASSERT_FALSE(ChildRect(0).IsRectEmpty());
  m_pane->MoveWindow(0, 0, 300, 20);
  EXPECT_TRUE(ChildRect(0).IsRectEmpty());
  EXPECT_TRUE(ChildRect(1).IsRectEmpty());
}

TEST_F(TickPaneWndTest, PageWithoutSettingsGetsTheDefaultOnes) {
  delete m_pane;
  m_pane = new CTestTickPaneWnd(false);
  m_pane->m_pColors = &m_colors;
  ASSERT_EQ(m_pane->Settings(), nullptr);
  ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "tick", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                               nullptr, 0));
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->Settings(), nullptr);
  EXPECT_EQ(m_pane->Settings()->GetPageType(), 4);
  EXPECT_EQ(SlotClass(0), 1);
  EXPECT_EQ(SlotClass(1), 2);
  EXPECT_EQ(SlotClass(2), 3);
}

TEST_F(TickPaneWndTest, SymbolChangeMovesToTheNewKeyAndKeepsTheHtmlHostShown) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CTickHtmlSink* html = m_pane->GetHtmlSink();
  ASSERT_TRUE(html->GetSafeHwnd());
  ASSERT_TRUE(html->IsWindowVisible());
  ASSERT_TRUE(m_pane->SetSymbol("2317.TW", FALSE, FALSE));
  ASSERT_NE(m_pane->GetStockKey(), nullptr);
  std::string id;
  m_pane->GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2317.TW");
  // Hidden only while the children change over, then shown again for the HTML children.
  EXPECT_TRUE(html->IsWindowVisible());
}

// A chosen child that the new symbol does not offer leaves the selectable slot to the default
// one, and comes back with a symbol that offers it; the choice itself is kept.
TEST_F(TickPaneWndTest, AChildTheSymbolDoesNotOfferLeavesTheSlotUntilOneDoes) {
  m_pane->m_shanghaiClass = 5;
  m_pane->Settings()->SetRotatePaneID({3, 5});
  m_pane->Settings()->SetSubchart(5);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(m_pane->GetAllowedClasses(), (Classes{3}));
  EXPECT_EQ(SlotClass(2), 3);

  ASSERT_TRUE(m_pane->SetSymbol("601318.SH", FALSE, FALSE));
  EXPECT_EQ(m_pane->GetAllowedClasses(), (Classes{3, 5}));
  EXPECT_EQ(SlotClass(2), 5);
  CTickChildWnd* shanghai = m_pane->GetChild(4);
  ASSERT_TRUE(shanghai->GetSafeHwnd());
  EXPECT_TRUE(shanghai->IsWindowVisible());

  ASSERT_TRUE(m_pane->SetSymbol("2317.TW", FALSE, FALSE));
  EXPECT_EQ(SlotClass(2), 3);
  EXPECT_FALSE(shanghai->IsWindowVisible());
  EXPECT_TRUE(m_pane->GetChild(2)->IsWindowVisible());
  EXPECT_EQ(m_pane->Settings()->GetSubchart(), 5);
}

// The character the pane claims (Space, or * under the other keyboard scheme) does not reach
// the HTML host's page; other characters do.
TEST_F(TickPaneWndTest, TheHtmlHostKeepsThePanesCharacterFromThePage) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CTickHtmlSink* html = m_pane->GetHtmlSink();
  ASSERT_TRUE(html->GetSafeHwnd());
  GetSysParam()->SetKeyBoardType(0);
  MSG msg{};
  msg.hwnd = html->GetSafeHwnd();
  msg.message = WM_CHAR;
  msg.wParam = ' ';
  EXPECT_TRUE(html->PreTranslateMessage(&msg));
  msg.wParam = 'a';
  EXPECT_FALSE(html->PreTranslateMessage(&msg));
}

// New settings with another symbol and another text face: the children take the symbol and the
// face both.
TEST_F(TickPaneWndTest, AppliedSymbolAndFaceReachTheChildren) {
  // The symbol table takes the new symbol.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tickapply"));
  struct Stop {
    CScratchHub& hub;
    ~Stop() { hub.Stop(); }
  } stop{hub};
  m_pane->m_bNoticeChild = TRUE;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* table = dynamic_cast<CNoticeChild*>(m_pane->GetChild(1));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(SlotClass(1), 2);
  CTickModeData* settings = m_pane->Settings();
  CTickModeData edited;
  edited.Assign(*settings);
  edited.CopyFrom(*settings);
  edited.SetSymbolID("2317.TW", TRUE, FALSE);
  edited.SetTextFontFace(settings->GetTextFontFace() + "X");
  table->symbolChanges = table->fontChanges = 0;
  EXPECT_TRUE(m_pane->ApplySettings(settings, &edited));
  std::string symbol;
  settings->GetSymbolID(symbol);
  ASSERT_EQ(symbol, "2317.TW");
  EXPECT_EQ(table->symbolChanges, 1);
  EXPECT_EQ(table->fontChanges, 1);
}

TEST_F(TickPaneWndTest, NoticesReachTheVisibleChildrenWithTheirSymbolFlag) {
  m_pane->m_bNoticeChild = TRUE;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* table = dynamic_cast<CNoticeChild*>(m_pane->GetChild(1));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(SlotClass(1), 2);
  auto benchmarks = m_pane->Settings()->GetBenchmarkList(m_pane->Settings()->GetBenchmarkIndex());
  benchmarks->Add("TSE.TW", TRUE);
  struct Case {
    int type;
    const char* symbol;
    BOOL current;
  };
  // Tick-list notices of the page's symbol and of a benchmark count as the pane's own.
  for (const Case c : {Case{6, "2330.TW", TRUE}, Case{6, "TSE.TW", TRUE}, Case{6, "2317.TW", FALSE},
                       Case{5, "2317.TW", FALSE}}) {
    char record[384] = {};
    std::snprintf(record, sizeof(record), "%s", c.symbol);
    table->notices.clear();
    m_pane->SendMessage(WM_MV_NOTIFY, c.type, reinterpret_cast<LPARAM>(record));
    ASSERT_EQ(table->notices.size(), 1u) << c.symbol;
    EXPECT_EQ(table->notices[0].first, c.type);
    EXPECT_EQ(table->notices[0].second, c.current) << c.type << " " << c.symbol;
  }
  // Benchmarks count only while they are shown.
  m_pane->Settings()->SetShowBenchmark(false);
  char record[384] = "TSE.TW";
  table->notices.clear();
  m_pane->SendMessage(WM_MV_NOTIFY, 6, reinterpret_cast<LPARAM>(record));
  ASSERT_EQ(table->notices.size(), 1u);
  EXPECT_FALSE(table->notices[0].second);
  // Hidden children hear nothing.
  table->notices.clear();
  m_pane->ShowChildSet(1);
  m_pane->SendMessage(WM_MV_NOTIFY, 6, reinterpret_cast<LPARAM>(record));
  EXPECT_TRUE(table->notices.empty());
}

// The title bar: the symbol's name, then the quote values; a price at the upper limit on the
// limit's background and in its colour.
TEST_F(TickPaneWndTest, TitleShowsTheSymbolAndItsQuoteValues) {
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  CStockKey* key = m_pane->GetStockKey();
  key->SetField(FIELD_UPPER_LIMIT, key->GetField(FIELD_LAST_PRICE));
  const CRect title = m_pane->GetTitleRect();
  ASSERT_FALSE(title.IsRectEmpty());
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 800, 600));
  m_pane->DrawTitle(&dc, title, CRect(0, 0, 800, 600));
  std::string price;
  key->GetFieldString(FIELD_LAST_PRICE, price);
  const std::string name = m_pane->GetTitleSymbolText();
  ASSERT_FALSE(name.empty());
  const auto texts = rec.Find("DrawText");
  auto at = [&](const std::string& text) {
    return std::find_if(texts.begin(), texts.end(),
                        [&](const win::DrawRecord& r) { return r.text == text; });
  };
  ASSERT_NE(at(name), texts.end()) << rec.Dump();
  ASSERT_NE(at(price), texts.end()) << rec.Dump();
  EXPECT_LT(at(name)->rc.left, at(price)->rc.left) << "the name comes first";
  EXPECT_EQ(at(price)->colour, m_colors.GetColor(347));
  const auto fills = rec.Find("FillSolidRect");
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const win::DrawRecord& r) {
    return r.colour == m_colors.GetColor(31) && r.rc.left == at(price)->rc.left;
  })) << rec.Dump();
  // The name's rectangle is where the name is drawn.
  const CRect hit = m_pane->GetTitleRect(m_pane->Settings()->GetPageType(), TRUE);
  EXPECT_EQ(hit.left, at(name)->rc.left);
  EXPECT_EQ(hit.top, title.top);
  EXPECT_EQ(hit.bottom, title.bottom + 1);

  // The pane's title text: the label of the pane kind, after the symbol when asked.
  const std::string label = win::LoadStringText(36002);
  EXPECT_EQ(m_pane->GetTitle(FALSE), label);
  const std::string withSymbol = m_pane->GetTitle(TRUE);
  ASSERT_GT(withSymbol.size(), label.size() + 1);
  EXPECT_EQ(withSymbol.substr(withSymbol.size() - label.size() - 1), " " + label);

  // Without "ShowTitle" there is no title band.
  m_pane->Settings()->SetShowTitle(0);
  EXPECT_TRUE(m_pane->GetTitleRect(4, FALSE).IsRectEmpty());
  EXPECT_TRUE(m_pane->GetTitleRect(4, TRUE).IsRectEmpty());
}

// The group strip sits under the title and moves the chart down; an entry names its group's
// code up to the ':' and its sub-group.
TEST_F(TickPaneWndTest, GroupStripUnderTheTitleAndItsEntries) {
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  m_pane->Settings()->SetShowGroupInfo(1);
  std::vector<char> bytes;
  auto add = [&](const char* code, const char* name, int32_t flag) {
    std::vector<char> record(CTickGroupList::kRecordSize, 0);
    std::memcpy(record.data() + 2, code, std::strlen(code));
    std::memcpy(record.data() + 19, name, std::strlen(name));
    std::memcpy(record.data() + 68, &flag, sizeof flag);
    bytes.insert(bytes.end(), record.begin(), record.end());
  };
  add("G04510", "Industry", 1);
  add("G14510001", "Chips", 0);
  add("G04510", "Industry", 1);
  add("G14510064", "Foundry", 0);
  m_pane->GetGroupList().Build(bytes.data(), 4, 1);
  CClientDC dc(m_pane);
  const int titleH = m_pane->GetTitleHeight(&dc);
  m_pane->LayoutChildren(&dc, m_pane->Settings()->GetPageType());
  const CRect strip = m_pane->GetGroupRect();
  ASSERT_FALSE(strip.IsRectEmpty());
  EXPECT_EQ(strip.top, titleH + 4);
  EXPECT_EQ(ChildRect(0).top, strip.bottom + 2);
  ASSERT_NE(m_pane->GetGroupButton(), nullptr);
  EXPECT_TRUE(m_pane->GetGroupButton()->IsWindowVisible());
  const auto& groups = m_pane->GetGroupList().Groups();
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_FALSE(groups[1].rect.IsRectEmpty());
  EXPECT_GT(groups[1].rect.left, groups[0].rect.right);
  std::string code, subcode;
  const CPoint mid = groups[1].rect.CenterPoint();
  ASSERT_TRUE(m_pane->HitTestGroups(mid.x, mid.y, code, subcode));
  EXPECT_EQ(code, "G04510");
  EXPECT_EQ(subcode, "G14510064");
  EXPECT_TRUE(groups[1].bHover);
  EXPECT_FALSE(m_pane->HitTestGroups(strip.left, strip.bottom + 20, code, subcode));
  EXPECT_FALSE(groups[1].bHover);

  // Without "ShowGroupInfo" the strip and its button go.
  m_pane->Settings()->SetShowGroupInfo(0);
  m_pane->LayoutChildren(&dc, m_pane->Settings()->GetPageType());
  EXPECT_TRUE(m_pane->GetGroupRect().IsRectEmpty());
  EXPECT_FALSE(m_pane->GetGroupButton()->IsWindowVisible());
  EXPECT_EQ(ChildRect(0).top, titleH);
}

// The group search is asked with the third and fourth texts of the symbol's information
// record; a record too short or no record leaves them empty.
TEST(TickPaneGroupSearchTest, TextsComeFromTheSymbolsInformationRecord) {
  CStockKey::SetInfoRecords(CTickPaneWnd::kGroupSearchInfoKind,
                            {{"2330.TW", "name", "P3", "P4"}, {"1101.TW", "name", "Q3"}});
  struct Case {
    const char* id;
    const char* third;
    const char* fourth;
  };
  for (const Case& c : {Case{"2330.TW", "P3", "P4"}, Case{"1101.TW", "Q3", ""},
                        Case{"2317.TW", "", ""}}) {
    std::string third = "stale", fourth = "stale";
    CTickPaneWnd::GetGroupSearchTexts(c.id, &third, &fourth);
    EXPECT_EQ(third, c.third) << c.id;
    EXPECT_EQ(fourth, c.fourth) << c.id;
  }
  CStockKey::SetInfoRecords(CTickPaneWnd::kGroupSearchInfoKind, {});
}

// The drawing tools' host: the intraday chart, in slot 0 of layout 1 and, in the other layouts
// with no child remembered or under the mouse, as the last eligible child of slots 0 to 2.
TEST_F(TickPaneWndTest, ToolChildIsTheChartWhereTheLayoutShowsIt) {
  m_pane->m_bRealClasses = TRUE;
  m_pane->Settings()->SetRotatePaneID({3, 4});
  m_pane->Settings()->SetLayout(2);
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  CTickChildWnd* chart = m_pane->GetChild(0);
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(CTickPaneWnd::IsToolChildClass(chart));
  EXPECT_FALSE(CTickPaneWnd::IsToolChildClass(m_pane->GetChild(m_pane->GetVisibleSlot(1))));
  EXPECT_EQ(m_pane->GetToolChild(), chart);
  EXPECT_TRUE(m_pane->HasToolChild());
  // Without a tool manager nothing is remembered.
  m_pane->SetActiveToolChild(m_pane->GetChild(m_pane->GetVisibleSlot(1)));
  EXPECT_EQ(m_pane->GetToolChild(), chart);
  // Layout 1 with another child in slot 0: no host.
  m_pane->Settings()->SetLayout(1);
  m_pane->Settings()->SetSubchart(3);
  m_pane->SetNeedUpdate();
  ASSERT_EQ(SlotClass(0), 3);
  EXPECT_EQ(m_pane->GetToolChild(), nullptr);
  EXPECT_EQ(m_pane->GetToolHost(), nullptr);
}

// The pane inside a stand-in of the Hong Kong module view: it shows the intraday chart alone and
// records the tool notices it is given.
class CInnerToolPane : public CTestTickPaneWnd {
 public:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_DRAW_TOOL) notices.push_back({wParam, lParam});
    return CTestTickPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
  std::vector<std::pair<WPARAM, LPARAM>> notices;
};

CInnerToolPane* g_innerPane = nullptr;
CColorScheme* g_innerColors = nullptr;

class CInnerPaneView : public CChildViewWnd {
  DECLARE_DYNCREATE(CInnerPaneView)

 public:
  void InitView() override {
    auto* pane = new CInnerToolPane;
    pane->m_bRealClasses = TRUE;
    pane->m_pColors = g_innerColors;
    pane->Settings()->ApplyDefaults();
    pane->Settings()->SetSymbolID("2330.TW", TRUE, FALSE);
    pane->Settings()->SetLayout(1);
    pane->Settings()->SetSubchart(1);
    CRect rc;
    GetClientRect(&rc);
    if (!pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, this, 9676)) return;
    pane->SetNeedUpdate();
    g_innerPane = pane;
  }
};
IMPLEMENT_DYNCREATE(CInnerPaneView, CChildViewWnd)

// In layout 1 the Hong Kong window hands the tools on: the host is the one the pane inside its
// module view names, and the tool notice goes to that pane.
TEST_F(TickPaneWndTest, HongKongWindowHandsTheToolsToItsViewsPane) {
  CRuntimeClass view = *RUNTIME_CLASS(CInnerPaneView);
  view.m_lpszClassName = "CHKModuleViewWnd";
  std::unique_ptr<win::detail::CClassRegistration> reg;
  if (!CRuntimeClass::FromName("CHKModuleViewWnd"))
    reg = std::make_unique<win::detail::CClassRegistration>(&view);
  g_innerColors = &m_colors;
  g_innerPane = nullptr;
  m_pane->m_bRealClasses = TRUE;
  m_pane->Settings()->SetRotatePaneID({54});
  m_pane->Settings()->SetLayout(1);
  m_pane->Settings()->SetSubchart(54);
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  ASSERT_EQ(SlotClass(0), 54);
  auto* hk = DYNAMIC_DOWNCAST(CTickHKWnd, m_pane->GetChild(m_pane->GetVisibleSlot(0)));
  ASSERT_NE(hk, nullptr);
  if (!hk->GetView()) hk->Activate(TRUE);
  ASSERT_NE(hk->GetView(), nullptr);
  ASSERT_NE(g_innerPane, nullptr);
  CWnd* chart = g_innerPane->GetChild(0);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(g_innerPane->GetToolChild(), chart);
  EXPECT_EQ(m_pane->GetToolChild(), chart);
  EXPECT_TRUE(m_pane->HasToolChild());

  g_innerPane->notices.clear();
  EXPECT_EQ(m_pane->SendMessage(QOM_DRAW_TOOL, 13, 1), 0);
  ASSERT_EQ(g_innerPane->notices.size(), 1u);
  EXPECT_EQ(g_innerPane->notices[0], (std::pair<WPARAM, LPARAM>{13, 1}));
  g_innerPane = nullptr;
}

// The market tag in front of the name; the name's rectangle starts where the name is drawn.
TEST_F(TickPaneWndTest, MarketTagComesBeforeTheName) {
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  CStockKey* key = m_pane->GetStockKey();
  key->SetField(FIELD_MARKET_STATE, '1');
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 800, 600));
  m_pane->DrawTitle(&dc, m_pane->GetTitleRect(), CRect(0, 0, 800, 600));
  const CRect tag = m_pane->GetMarketTagRect();
  ASSERT_FALSE(tag.IsRectEmpty());
  EXPECT_EQ(tag.left, m_pane->GetTitleRect().left + 2 + 4);
  const CRect name = m_pane->GetTitleRect(m_pane->Settings()->GetPageType(), TRUE);
  EXPECT_EQ(name.left, tag.right + 4);
  const auto texts = rec.Find("DrawText");
  const std::string shown = m_pane->GetTitleSymbolText();
  auto drawn = std::find_if(texts.begin(), texts.end(),
                            [&](const win::DrawRecord& r) { return r.text == shown; });
  ASSERT_NE(drawn, texts.end()) << rec.Dump();
  EXPECT_EQ(drawn->rc.left, name.left);
  // The first move onto the tag, the mouse resting there: the tip's wait starts with it (a
  // quick glide onto the tag arrives as one merged move).
  std::vector<UINT> delays;
  win::ToolTipTimerHook hook;
  hook.set = [&](HWND, UINT_PTR, UINT ms) { delays.push_back(ms); };
  hook.kill = [](HWND, UINT_PTR) {};
  win::SetToolTipTimerHook(&hook);
  MSG move{};
  move.hwnd = m_pane->GetSafeHwnd();
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(tag.CenterPoint().x, tag.CenterPoint().y);
  m_pane->PreTranslateMessage(&move);
  win::SetToolTipTimerHook(nullptr);
  EXPECT_NE(std::find(delays.begin(), delays.end(), win::kToolTipInitialMs), delays.end());
  EXPECT_FALSE(m_pane->GetTitleTipText().empty());
  // Away from the tag the pane's tip says nothing.
  m_pane->UpdateTitleTagTip(CPoint(tag.right + 200, tag.top));
  EXPECT_EQ(m_pane->GetTitleTipText(), "");
}

// A quote or tick notice of the symbol carrying the fields at the key's own values.
std::vector<unsigned char> QuoteNotice(const std::string& symbol, const std::vector<int>& fields,
                                       CStockKey* key) {
  NotifySymbolQuote quote{};
  std::snprintf(quote.szID, sizeof(quote.szID), "%s", symbol.c_str());
  quote.nCount = static_cast<int32_t>(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    quote.anFieldID[i] = static_cast<int16_t>(fields[i]);
    quote.anValue[i] = key->GetField(fields[i]);
  }
  std::vector<unsigned char> record(MV_NOTIFY_DATA_SIZE);
  std::memcpy(record.data(), &quote, sizeof(quote));
  return record;
}

// A tick-list change of one list of the symbol.
std::vector<unsigned char> TickListNotice(const std::string& symbol, int nList) {
  NotifyTickListChange change{};
  std::snprintf(change.szID, sizeof(change.szID), "%s", symbol.c_str());
  change.nTickIndex = static_cast<int16_t>(nList);
  change.nCount = 1;
  std::vector<unsigned char> record(MV_NOTIFY_DATA_SIZE);
  std::memcpy(record.data(), &change, sizeof(change));
  return record;
}

// A setting-change record of the login service with its text.
std::vector<char> SettingRecord(int32_t nKind, const char* text) {
  std::vector<char> record(256);
  std::memcpy(record.data() + 72, &nKind, sizeof(nKind));
  std::snprintf(record.data() + 76, record.size() - 76, "%s", text);
  return record;
}

// Notices of the pane's symbol repaint the title when they bring its id or the best ask (a
// notice of every field counts as one), or the day's trades or minutes; a new day repaints the
// whole pane; other fields, lists and symbols repaint nothing of the pane.
TEST_F(TickPaneWndTest, NoticesRepaintTheTitleOrThePane) {
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  CStockKey* key = m_pane->GetStockKey();
  const CRect title = m_pane->GetTitleRect();
  ASSERT_FALSE(title.IsRectEmpty());
  enum Repaint { kNothing, kTitle, kWhole };
  struct Case {
    const char* name;
    int type;
    std::vector<unsigned char> record;
    Repaint repaint;
  };
  const Case cases[] = {
      {"quote of every field", MVS_SymbolChange, QuoteNotice("2330.TW", {}, key), kTitle},
      {"quote of the best ask", MVS_SymbolChange,
       QuoteNotice("2330.TW", {FIELD_LAST_PRICE, FIELD_BEST_ASK}, key), kTitle},
      {"tick of the id", MVS_SymbolTick, QuoteNotice("2330.TW", {FIELD_SYMBOL_ID}, key), kTitle},
      {"tick of the price alone", MVS_SymbolTick, QuoteNotice("2330.TW", {FIELD_LAST_PRICE}, key),
       kNothing},
      {"quote of another symbol", MVS_SymbolChange, QuoteNotice("2317.TW", {}, key), kNothing},
      {"the day's trades", MVS_SymbolTickListChange, TickListNotice("2330.TW", TICK_TRADES),
       kTitle},
      {"the chart's minutes", MVS_SymbolTickListChange,
       TickListNotice("2330.TW", TICK_CHART_MINUTES), kTitle},
      {"the extended prices", MVS_SymbolTickListChange, TickListNotice("2330.TW", TICK_EXPRICE),
       kNothing},
      {"a new day", MVS_Sunrise, QuoteNotice("2330.TW", {}, key), kWhole},
  };
  for (const Case& c : cases) {
    m_pane->ValidateRect(nullptr);
    m_pane->SendMessage(WM_MV_NOTIFY, c.type, reinterpret_cast<LPARAM>(c.record.data()));
    CRect update;
    const BOOL pending = m_pane->GetUpdateRect(&update);
    switch (c.repaint) {
      case kNothing:
        EXPECT_FALSE(pending) << c.name;
        break;
      case kTitle:
        EXPECT_EQ(update, title) << c.name;
        break;
      case kWhole:
        EXPECT_EQ(update, CRect(0, 0, 800, 600)) << c.name;
        break;
    }
  }
}

// An exchange change loads the key again and makes the indicator suit the symbol's kind, while
// the pane is shown; a hidden pane keeps everything until it is shown.
TEST_F(TickPaneWndTest, ExchangeChangeReloadsTheKeyAndTheIndicatorWhileShown) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CStockKey* key = m_pane->GetStockKey();
  const CTickLayoutDlg table(0, key->GetSymbolType(), key->GetSubType(), 0);
  ASSERT_NE(table.GetDefaultArrangement(key->GetSymbolType(), key->GetSubType()),
            CTickLayoutDlg::kNoRows);
  constexpr int kNotAnArrangement = 9999;
  m_pane->Settings()->SetInd(kNotAnArrangement);
  unsigned char record[MV_NOTIFY_DATA_SIZE] = {};
  m_pane->ShowWindow(SW_HIDE);
  m_pane->SendMessage(WM_MV_NOTIFY, MVS_ExchChange, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(m_pane->Settings()->GetInd(), kNotAnArrangement);
  m_pane->ShowWindow(SW_SHOW);
  m_pane->SendMessage(WM_MV_NOTIFY, MVS_ExchChange, reinterpret_cast<LPARAM>(record));
  key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(table.IsArrangementAllowed(key->GetSymbolType(), key->GetSubType(),
                                         m_pane->Settings()->GetInd()))
      << m_pane->Settings()->GetInd();
}

// Login-state records reach the visible children; the logged-in state also rebuilds the tabs.
TEST_F(TickPaneWndTest, LoginStateRecordRebuildsTheTabsOnceLoggedIn) {
  m_pane->m_bNoticeChild = TRUE;
  m_pane->Settings()->SetRotatePaneID({3, 4});
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* quote = dynamic_cast<CNoticeChild*>(m_pane->GetChild(1));
  ASSERT_NE(quote, nullptr);
  ASSERT_EQ(SlotClass(1), 2);
  ASSERT_EQ(m_pane->GetAllowedClasses(), (Classes{3, 4}));
  m_pane->Settings()->SetRotatePaneID({3, 4, 30});
  struct Case {
    const char* state;
    Classes allowed;
  };
  int heard = 0;
  for (const Case& c : {Case{"1", {3, 4}}, Case{"2", {3, 4, 30}}}) {
    const std::vector<char> record = SettingRecord(QOV_CMD_LOGIN_STATE, c.state);
    m_pane->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND,
                        reinterpret_cast<LPARAM>(record.data()));
    EXPECT_EQ(quote->settingNotices, ++heard) << c.state;
    EXPECT_EQ(m_pane->GetAllowedClasses(), c.allowed) << c.state;
  }
}

// The pane's paint brings the quote table up to date at once; the other children paint in
// their own time.
TEST_F(TickPaneWndTest, PanePaintBringsTheQuoteTableUpToDate) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(SlotClass(0), 1);
  ASSERT_EQ(SlotClass(1), 2);
  CTickChildWnd* chart = m_pane->GetChild(0);
  CTickChildWnd* quote = m_pane->GetChild(1);
  chart->Invalidate();
  quote->Invalidate();
  m_pane->Invalidate();
  m_pane->UpdateWindow();
  CRect rc;
  EXPECT_FALSE(m_pane->GetUpdateRect(&rc));
  EXPECT_FALSE(quote->GetUpdateRect(&rc));
  EXPECT_TRUE(chart->GetUpdateRect(&rc));
}

// A print of the pane shows the title, the group strip with its button's mark (the scheme
// style's cell of bitmap 84, the grey around it left out) and the tab strip as the screen does.
TEST_F(TickPaneWndTest, PrintShowsTheTitleTheGroupStripAndTheTabs) {
  m_pane->Settings()->SetRotatePaneID({3, 4, 30});
  ASSERT_NO_FATAL_FAILURE(Open(800, 600));
  m_pane->Settings()->SetShowGroupInfo(1);
  // A group and its sub-group, the name the strip shows.
  std::vector<char> bytes;
  for (const auto& [code, name, flag] :
       {std::tuple{"G04510", "Industry", 1}, std::tuple{"G14510001", "Chips", 0}}) {
    std::vector<char> record(CTickGroupList::kRecordSize, 0);
    std::memcpy(record.data() + 2, code, std::strlen(code));
    std::memcpy(record.data() + 19, name, std::strlen(name));
    const int32_t kind = flag;
    std::memcpy(record.data() + 68, &kind, sizeof kind);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  m_pane->GetGroupList().Build(bytes.data(), 2, 1);
  {
    CClientDC dc(m_pane);
    m_pane->LayoutChildren(&dc, m_pane->Settings()->GetPageType());
  }
  ASSERT_TRUE(m_pane->GetGroupButton()->IsWindowVisible());
  ASSERT_TRUE(m_pane->GetTabBar()->IsWindowVisible());
  ASSERT_FALSE(m_pane->GetTitleRect().IsRectEmpty());
  const std::string name = m_pane->GetTitleSymbolText();
  ASSERT_FALSE(name.empty());
  ASSERT_FALSE(m_pane->GetGroupList().Groups().empty());
  ASSERT_FALSE(m_pane->GetGroupList().Groups()[0].items.empty());
  const std::string group = m_pane->GetGroupList().Groups()[0].items[0].second;
  const std::string tab = win::LoadStringText(39050 + 30);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 800, 600));
  rec.ListenAll(true);
  EXPECT_EQ(m_pane->PrintDraw(&dc, 1), 1);
  rec.StopListening();
  auto drawn = [&](const std::string& text) {
    return std::any_of(rec.Records().begin(), rec.Records().end(),
                       [&](const win::DrawRecord& r) { return r.text == text; });
  };
  EXPECT_TRUE(drawn(name)) << rec.Dump();
  EXPECT_TRUE(drawn(group)) << rec.Dump();
  EXPECT_TRUE(drawn(tab)) << rec.Dump();
  // The mark of the default style: a light triangle of 9, 7, 5, 3 and 1 pixels.
  const auto pixels = rec.Find("SetPixel");
  EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(),
                          [](const win::DrawRecord& r) { return r.colour == RGB(220, 220, 220); }),
            25);
}

// The traced future's tick notices are logged entry by entry (each field-1 entry's value, the
// count, the tick's time and price); another symbol's are not.
TEST(TickPaneTraceTest, TracedFuturesTickNoticesAreLogged) {
  const std::filesystem::path dir = QoTestScratch() / "TickPaneTrace";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  NotifySymbolQuote quote{};
  std::snprintf(quote.szID, sizeof(quote.szID), "%s", "FITX11.TF");
  quote.nCount = 3;
  const int16_t ids[] = {FIELD_LAST_PRICE, FIELD_SYMBOL_ID, FIELD_SYMBOL_ID};
  const int32_t values[] = {1, 7, 9};
  for (int i = 0; i < 3; ++i) {
    quote.anFieldID[i] = ids[i];
    quote.anValue[i] = values[i];
  }
  std::vector<unsigned char> record(MV_NOTIFY_DATA_SIZE);
  std::memcpy(record.data(), &quote, sizeof(quote));
  const int32_t time = 93015;
  const int32_t price = 17250;
  std::memcpy(record.data() + 208, &time, sizeof(time));
  std::memcpy(record.data() + 172, &price, sizeof(price));
  CTickPaneWnd::TraceTickNotice(record.data());
  std::snprintf(reinterpret_cast<char*>(record.data()), MV_SYMBOL_ID_SIZE, "%s", "FITX00.TF");
  CTickPaneWnd::TraceTickNotice(record.data());
  const std::string path = QoLog().GetFilePath();
  QoLog().Close();
  std::ifstream in(path);
  std::vector<std::string> traced;
  for (std::string line; std::getline(in, line);)
    if (line.find("Pane1 SymbolTick") != std::string::npos) traced.push_back(line);
  ASSERT_EQ(traced.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::string expected =
        "Pane1 SymbolTick FITX11.TF nCurrentIndex = " + std::to_string(values[i + 1]) +
        ", nCount = 3, lTime = 93015, lPrice = 17250";
    EXPECT_NE(traced[static_cast<size_t>(i)].find(expected), std::string::npos)
        << traced[static_cast<size_t>(i)];
  }
}

// The tabs are written in the face of the pane's text font, at the strip's own height, also
// after new settings changed only the face.
TEST_F(TickPaneWndTest, TabsTakeTheFaceOfTheTextFont) {
  CTickModeData* settings = m_pane->Settings();
  settings->SetRotatePaneID({3, 4, 30});
  auto expectTabFace = [&](const char* face) {
    LOGFONT text{};
    LOGFONT tab{};
    ASSERT_TRUE(settings->GetFont(0)->GetFont()->GetLogFont(&text));
    ASSERT_STREQ(text.lfFaceName, face);
    ASSERT_TRUE(m_pane->GetTabBar()->GetTabFont()->GetLogFont(&tab));
    EXPECT_STREQ(tab.lfFaceName, face);
    EXPECT_EQ(tab.lfHeight, CTickSubchartTabs::kFontHeight);
  };
  settings->SetTextFontFace("標楷體");
  ASSERT_NO_FATAL_FAILURE(Open());
  expectTabFace("標楷體");
  CTickModeData edited;
  edited.Assign(*settings);
  edited.CopyFrom(*settings);
  edited.SetTextFontFace("細明體");
  EXPECT_TRUE(m_pane->ApplySettings(settings, &edited));
  expectTabFace("細明體");
}

// Before the children have windows the pane takes only the class already chosen, and keeps it.
TEST_F(TickPaneWndTest, SubchartChoiceBeforeTheChildrenHaveWindows) {
  const int chosen = m_pane->Settings()->GetSubchart();
  EXPECT_TRUE(m_pane->SelectSubchart(chosen));
  EXPECT_FALSE(m_pane->SelectSubchart(chosen + 1));
  EXPECT_EQ(m_pane->Settings()->GetSubchart(), chosen);
}

}  // namespace

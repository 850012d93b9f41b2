// The Hong Kong page's K-line module: found by class name, it finds its pane past the tab
// container, draws the chart where the pane's own K-line window shows the end-of-day notice,
// shrinks to frames, changes the frequency by command, and routes the drawing tools to its pane.
#include "qo/tick/TickKHKModuleWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/ta/TAObj.h"
#include "win/CmdUI.h"
#include "win/DrawRecorder.h"
#include "win/Messages.h"
#include "win/RuntimeClass.h"

namespace {

// A pane with a tool manager that keeps the tool child it is given and the tool-selection
// messages it receives.
class CKhkToolPane : public tick_test::CTestTickPane {
 public:
  CToolMgr* GetPaneToolMgr() const override { return m_pMgr; }
  void SetActiveToolChild(CWnd* pChild) override {
    m_pToolChild = pChild;
    ++m_nToolChildSets;
  }
  CToolMgr* m_pMgr = nullptr;
  int m_nToolChildSets = 0;
  std::vector<std::pair<WPARAM, LPARAM>> m_toolSelects;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_DRAW_TOOL) {
      m_toolSelects.emplace_back(wParam, lParam);
      *pResult = 0;
      return TRUE;
    }
    return CTestTickPane::OnMessage(message, wParam, lParam, pResult);
  }
};

// The module with the exchange's end-of-day state and the main frame's view state set by the
// test.
class CKhkTestModule : public CTickKHKModuleWnd {
 public:
  BOOL IsChartAllowed() override { return m_bAllowed; }
  BOOL IsToolViewReady() override { return m_bViewReady; }
  BOOL m_bAllowed = TRUE;
  BOOL m_bViewReady = TRUE;
};

// A tool pane child standing for another chart of the pane.
class CKhkOtherChart : public CTickChildWnd {};

class CKhkCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { enabled = bOn; }
  void SetCheck(int nCheck) override { checked = nCheck; }
  BOOL enabled = -1;
  int checked = -1;
};

class TickKHKModuleWndTest : public tick_test::TickPaneTest<CKhkToolPane> {
 protected:
  void SetUp() override {
    tick_test::TickPaneTest<CKhkToolPane>::SetUp();
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane.m_pMgr = &m_tools;
    m_pane.m_pKey = std::make_unique<CStockKey>("0700.HK", 1, 0);
    ASSERT_TRUE(m_box.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_pane, 5));
  }
  void TearDown() override {
    for (CWnd* w : {static_cast<CWnd*>(m_wnd.get()), static_cast<CWnd*>(&m_other)})
      if (w && w->GetSafeHwnd()) w->DestroyWindow();
    m_wnd.reset();
    if (m_box.GetSafeHwnd()) m_box.DestroyWindow();
    tick_test::TickPaneTest<CKhkToolPane>::TearDown();
  }
  CStockKey* Key() { return m_pane.m_pKey.get(); }
  static std::vector<QOHistData> Bars(int n, int base) {
    std::vector<QOHistData> out;
    for (int i = 0; i < n; ++i) {
      QOHistData r{};
      r.nDate = 20260101 + i;
      r.nClose = base + i * 10;
      r.nOpen = base + i * 10 - 5;
      r.nHigh = base + i * 10 + 20;
      r.nLow = base + i * 10 - 20;
      r.dVolume = 100 + i;
      out.push_back(r);
    }
    return out;
  }
  // The module inside the container, as the page's tab container holds it.
  void Create(int cx = 300, int cy = 200) {
    m_wnd = std::make_unique<CKhkTestModule>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_box, 1));
    m_wnd->OnActivate(TRUE);
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  int RecordsIn(const std::vector<win::DrawRecord>& recs, const CRect& area) {
    int n = 0;
    for (const auto& r : recs) {
      if (r.op == "FillSolidRect" && r.rc == m_wnd->GetChartRect()) continue;
      const CRect box = r.rc.IsRectEmpty() && !r.pts.empty() ? CRect(r.pts[0], CSize(1, 1)) : r.rc;
      n += area.PtInRect(box.TopLeft()) ? 1 : 0;
    }
    return n;
  }

  CToolMgr m_tools;
  CWnd m_box;
  CWnd m_otherParent;
  CKhkOtherChart m_other;
  std::unique_ptr<CKhkTestModule> m_wnd;
};

}  // namespace

TEST_F(TickKHKModuleWndTest, IsMadeByClassNameAndFindsItsPanePastTheContainer) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickKHKModuleWnd");
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<CObject> made(rc->CreateObject());
  EXPECT_NE(DYNAMIC_DOWNCAST(CTickKHKModuleWnd, made.get()), nullptr);

  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetStockKey(), Key());
  EXPECT_EQ(m_wnd->GetModeData(), &m_pane.m_settings);
  EXPECT_EQ(m_wnd->GetParentWnd(), &m_pane);
  EXPECT_EQ(m_wnd->GetToolMgr(), &m_tools);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 10);
  const int asks = m_pane.m_nBufferAsks;
  Paint();
  EXPECT_GT(m_pane.m_nBufferAsks, asks);
  // Without a pane above there is no key.
  m_pane.m_bHasKey = FALSE;
  EXPECT_EQ(m_wnd->GetStockKey(), nullptr);
}

TEST_F(TickKHKModuleWndTest, AtEndOfDayTheModuleStillDrawsTheChartAndTakesTheTools) {
  Key()->SetHistData(2, Bars(10, 1000));
  m_pane.m_settings.SetFreqType(2);
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->m_bAllowed = FALSE;
  const auto recs = Paint();
  EXPECT_TRUE(tick_test::DrawnTexts(recs).size() > 0);  // the scale's labels, no notice alone
  char notice[256];
  std::snprintf(notice, sizeof notice, win::LoadStringText(62916).c_str(),
                win::LoadStringText(36011).c_str());
  EXPECT_EQ(tick_test::FindDrawnText(recs, notice), nullptr);
  EXPECT_GE(RecordsIn(recs, m_wnd->GetAreaRectOf(0)), 10);
  EXPECT_GE(RecordsIn(recs, m_wnd->GetAreaRectOf(1)), 10);

  // The tools: the current one (the selection) suits the mask once the main frame's view is
  // ready; the inspector too.
  EXPECT_TRUE(m_wnd->CanUseTool(-1));
  EXPECT_TRUE(m_wnd->CanUseTool(TOOL_ID_INSPECTOR));
  m_wnd->m_bViewReady = FALSE;
  EXPECT_FALSE(m_wnd->CanUseTool(-1));
  m_wnd->m_bViewReady = TRUE;
  m_pane.m_pMgr = nullptr;
  EXPECT_FALSE(m_wnd->CanUseTool(-1));
}

TEST_F(TickKHKModuleWndTest, AModuleLowerThanTheDigitFontShowsOnlyFramesAndNoButton) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create(300, 40));
  const CRect main = m_wnd->GetAreaRectOf(0);
  const CRect sub = m_wnd->GetAreaRectOf(1);
  ASSERT_FALSE(main.IsRectEmpty());
  const auto recs = Paint();
  EXPECT_FALSE(m_wnd->GetFreqButton().IsWindowVisible());
  EXPECT_TRUE(tick_test::DrawnTexts(recs).empty());
  // Inside each area only its frame: nothing of bars or volume.
  int frames = 0;
  for (const auto& r : recs) {
    if (r.rc == main || r.rc == sub) ++frames;
    const CRect inner = CRect(main.left + 1, main.top + 1, main.right - 1, main.bottom - 1);
    if (r.op != "FillSolidRect" && !r.pts.empty()) EXPECT_FALSE(inner.PtInRect(r.pts[0])) << r.op;
  }
  EXPECT_GE(frames, 2);

  // Tall enough again: the button is back.
  m_wnd->MoveWindow(0, 0, 300, 200, TRUE);
  Paint();
  EXPECT_TRUE(m_wnd->GetFreqButton().IsWindowVisible());
}

TEST_F(TickKHKModuleWndTest, AFrequencyCommandStoresReloadsAndPutsTheActiveToolOnTheNewestBar) {
  Key()->SetHistData(8, Bars(10, 1000));
  Key()->SetHistData(9, Bars(14, 2000));
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd->GetTAObj()->GetHistCount(), 10);
  // The inspector works on the module.
  ASSERT_TRUE(m_tools.SelectTool(TOOL_ID_INSPECTOR));
  m_tools.SetActivePane(m_wnd.get());
  m_wnd->SetCursorAtLastBar(FALSE);

  m_wnd->SendMessage(WM_COMMAND, 8616, 0);  // weekly
  EXPECT_EQ(m_pane.m_settings.GetFreqType(), 9);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 14);
  EXPECT_TRUE(m_wnd->IsToolCursorOn());
  EXPECT_TRUE(m_wnd->IsToolCursorShown());
  EXPECT_EQ(m_wnd->GetToolCursorDate(), 20260114);
  EXPECT_TRUE(m_wnd->IsCursorAtLastBar());

  // The frequency shown already: nothing is reloaded.
  Key()->SetHistData(9, Bars(16, 2000));
  m_wnd->SendMessage(WM_COMMAND, 8616, 0);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 14);
  // Back to daily without a tool on the module: the cursor stays.
  m_tools.SetActivePane(nullptr);
  m_wnd->SetCursorAtLastBar(FALSE);
  m_wnd->SendMessage(WM_COMMAND, 8615, 0);
  EXPECT_EQ(m_pane.m_settings.GetFreqType(), 8);
  EXPECT_EQ(m_wnd->GetTAObj()->GetHistCount(), 10);
  EXPECT_FALSE(m_wnd->IsCursorAtLastBar());
}

TEST_F(TickKHKModuleWndTest, AdjustedFrequenciesAreDisabledForASymbolWithoutAdjustedData) {
  ASSERT_NO_FATAL_FAILURE(Create());
  struct Case {
    UINT id;
    bool adjusted;
    BOOL enabled;
    int checked;
  };
  for (const Case& c : std::vector<Case>{{8619, false, FALSE, 0},
                                         {8619, true, TRUE, 0},
                                         {8618, false, FALSE, 0},
                                         {8616, false, TRUE, 0},
                                         {8615, false, TRUE, 1}}) {
    Key()->SetAdjustDataAvailable(c.adjusted);
    CKhkCmdUI ui;
    ui.m_nID = c.id;
    EXPECT_TRUE(static_cast<CWnd*>(m_wnd.get())->OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_EQ(ui.enabled, c.enabled) << c.id << " " << c.adjusted;
    EXPECT_EQ(ui.checked, c.checked) << c.id;
  }
}

TEST_F(TickKHKModuleWndTest, AClickMakesItThePanesToolChildAndCancelsTheInspectorElsewhere) {
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_TRUE(m_other.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &m_pane, 7));
  m_other.SetToolDragging(TRUE);
  m_pane.m_pToolChild = &m_other;
  ASSERT_TRUE(m_tools.SelectTool(TOOL_ID_INSPECTOR));
  m_wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  EXPECT_FALSE(m_other.IsToolDragging());
  EXPECT_EQ(m_pane.GetToolChild(), m_wnd.get());
  EXPECT_EQ(m_tools.GetCurrentToolId(), static_cast<UINT>(TOOL_ID_INSPECTOR));

  // With the selection tool current another child keeps its drag.
  m_tools.SelectTool(TOOL_ID_SELECT);
  m_other.SetToolDragging(TRUE);
  m_pane.m_pToolChild = &m_other;
  m_wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  EXPECT_TRUE(m_other.IsToolDragging());
  EXPECT_EQ(m_pane.GetToolChild(), m_wnd.get());
}

TEST_F(TickKHKModuleWndTest, ShowingItTakesTheToolChildAndAsksThePaneForTheInspector) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->ShowWindow(SW_HIDE);
  m_pane.m_pToolChild = nullptr;
  m_pane.m_toolSelects.clear();
  m_wnd->ShowWindow(SW_SHOW);
  EXPECT_EQ(m_pane.GetToolChild(), m_wnd.get());
  ASSERT_EQ(m_pane.m_toolSelects.size(), 1u);
  EXPECT_EQ(m_pane.m_toolSelects[0].first, static_cast<WPARAM>(TOOL_ID_INSPECTOR));
  EXPECT_EQ(m_pane.m_toolSelects[0].second, 1);
  // Hidden: no inspector request.
  m_wnd->ShowWindow(SW_HIDE);
  EXPECT_EQ(m_pane.m_toolSelects.size(), 1u);
}

TEST_F(TickKHKModuleWndTest, SelectingItPutsTheToolCursorOnTheNewestBar) {
  Key()->SetHistData(8, Bars(10, 1000));
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->OnSelect(FALSE);
  EXPECT_FALSE(m_wnd->IsToolCursorOn());
  m_wnd->OnSelect(TRUE);
  EXPECT_TRUE(m_wnd->IsToolCursorOn());
  EXPECT_TRUE(m_wnd->IsToolCursorShown());
  EXPECT_EQ(m_wnd->GetToolCursorDate(), 20260110);
}

// The tool-hosting window: routing mouse and key messages to the current tool, the result codes
// turned into mouse capture, the drag flag, the tool-data notice and the choice of a tool area.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/chart/BaseTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "support/UiTest.h"
#include "win/Messages.h"

namespace {

// A drawing tool whose answers the test sets.
class CRouteTool : public CBaseTool {
 public:
  explicit CRouteTool(int id) : m_nId(id) {}
  int GetToolId() const override { return m_nId; }
  int GetPaneMask() const override { return m_nId == 0 ? kSelectMask : kDrawMask; }
  int OnMouse(CToolPaneBase*, UINT message, UINT, int, int) override {
    seen.push_back(message);
    return mouseResult;
  }
  int OnKey(CToolPaneBase*, UINT message, UINT, UINT, UINT) override {
    seen.push_back(message);
    return 0;
  }
  void OnCancelMode(CToolPaneBase*) override { ++cancels; }
  BOOL OnSetCursor(CToolPaneBase*, UINT, UINT) override { return TRUE; }
  int mouseResult = 0;
  int cancels = 0;
  std::vector<UINT> seen;

 private:
  int m_nId;
};

class CRouteMgr : public CToolMgr {
 public:
  CRouteTool* Tool(int id) { return dynamic_cast<CRouteTool*>(GetTool(id).get()); }

 protected:
  std::shared_ptr<CTool> CreateTool(int nId) override {
    return nId == 0 || nId == 1 ? std::make_shared<CRouteTool>(nId) : nullptr;
  }
};

// A hosting window outside any frame: the test gives it its manager and record, stands in for
// the active-pane check, and keeps the messages that reach the default handling.
class CRouteHost : public CToolPaneBase {
 public:
  CToolMgr* GetToolMgr() const override { return mgr; }
  int GetToolKindMask() const override { return 0x3002; }
  BOOL CanUseTool(int nToolId) override {
    std::shared_ptr<CTool> tool = nToolId < 0 ? mgr->GetCurrentTool() : mgr->GetTool(nToolId);
    return activePane && tool && ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
  }
  CPaneRecord* GetPaneRecord() const override { return record; }
  int GetAreaCount() const override { return 3; }
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override {
    if (nArea != 1) return FALSE;  // only the second area has data
    if (pInfo) pInfo->rcArea = CRect(0, 50, 100, 90);
    return TRUE;
  }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    defaults.push_back(message);
    return CToolPaneBase::DefWindowProc(message, wParam, lParam);
  }
  CToolMgr* mgr = nullptr;
  CPaneRecord* record = nullptr;
  bool activePane = true;
  std::vector<UINT> defaults;
};

class ToolPaneBaseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_mgr.Init(nullptr));
    m_host.mgr = &m_mgr;
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 120),
                                nullptr, 0));
  }
  void TearDown() override {
    if (CWnd::GetCapture() == &m_host) ::ReleaseCapture();
    m_host.DestroyWindow();
    UiTest::TearDown();
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = MAKELPARAM(10, 60)) {
    m_host.defaults.clear();
    return m_host.SendMessage(message, wParam, lParam);
  }
  bool WentToDefault(UINT message) const {
    for (UINT m : m_host.defaults)
      if (m == message) return true;
    return false;
  }

  CRouteMgr m_mgr;
  CRouteHost m_host;
};

}  // namespace

TEST_F(ToolPaneBaseTest, ResultCodesTakeAndReleaseTheCapture) {
  m_mgr.SelectTool(1);
  CRouteTool* tool = m_mgr.Tool(1);
  struct Step {
    UINT message;
    int code;
    bool consumed, captured, dragging;
  };
  for (const Step& s : std::vector<Step>{{WM_MOUSEMOVE, 0, false, false, false},
                                         {WM_LBUTTONDOWN, 2, true, true, true},
                                         {WM_MOUSEMOVE, 1, true, true, true},
                                         {WM_LBUTTONUP, 3, true, false, false},
                                         {WM_RBUTTONDOWN, 1, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << s.message << " code " << s.code);
    tool->mouseResult = s.code;
    Send(s.message);
    EXPECT_EQ(!WentToDefault(s.message), s.consumed);
    EXPECT_EQ(CWnd::GetCapture() == &m_host, s.captured);
    EXPECT_EQ(m_host.IsToolDragging() != FALSE, s.dragging);
  }
  // A press activates the tool on the window.
  EXPECT_EQ(m_mgr.GetActivePane(), &m_host);
}

TEST_F(ToolPaneBaseTest, ADragKeepsItsMessagesAndSuppressesTheContextMenu) {
  m_mgr.SelectTool(1);
  CRouteTool* tool = m_mgr.Tool(1);
  tool->mouseResult = 2;
  Send(WM_LBUTTONDOWN);
  ASSERT_TRUE(m_host.IsToolDragging());
  // The pointer leaves every area: the tool is no longer usable, but the drag still gets moves.
  m_host.activePane = false;
  tool->seen.clear();
  tool->mouseResult = 1;
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(500, 500));
  EXPECT_EQ(tool->seen, std::vector<UINT>{WM_MOUSEMOVE});
  Send(WM_CONTEXTMENU, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(WentToDefault(WM_CONTEXTMENU));
  // Cancel mode ends the drag.
  Send(WM_CANCELMODE);
  EXPECT_EQ(tool->cancels, 1);
  EXPECT_FALSE(m_host.IsToolDragging());
  EXPECT_NE(CWnd::GetCapture(), &m_host);
  // Not dragging and not usable: the tool gets nothing and the context menu is shown.
  tool->seen.clear();
  Send(WM_LBUTTONDOWN);
  EXPECT_TRUE(tool->seen.empty());
  EXPECT_TRUE(WentToDefault(WM_LBUTTONDOWN));
  Send(WM_CONTEXTMENU, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(WentToDefault(WM_CONTEXTMENU));
}

TEST_F(ToolPaneBaseTest, ADrawingToolSwallowsTheChartKeys) {
  m_mgr.SelectTool(1);
  m_mgr.ActivateOnPane(&m_host, TRUE);
  for (UINT key : {8u, 13u, 32u}) {
    SCOPED_TRACE(key);
    Send(WM_KEYDOWN, key, 0);
    EXPECT_FALSE(WentToDefault(WM_KEYDOWN));
    Send(WM_CHAR, key, 0);
    EXPECT_FALSE(WentToDefault(WM_CHAR));
  }
  Send(WM_KEYDOWN, 'X', 0);
  EXPECT_TRUE(WentToDefault(WM_KEYDOWN));
  // With the selection tool they reach the window.
  m_mgr.SelectTool(0);
  m_mgr.ActivateOnPane(&m_host, TRUE);
  for (UINT key : {8u, 13u, 32u}) {
    Send(WM_KEYDOWN, key, 0);
    EXPECT_TRUE(WentToDefault(WM_KEYDOWN)) << key;
  }
}

TEST_F(ToolPaneBaseTest, ToolDataNoticeReloadsOtherWindowsOfTheNameOnly) {
  CRouteHost other;
  other.mgr = &m_mgr;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  CPaneRecord mine, theirs;
  ToolItem item;
  item.nKind = 1;
  item.strAreaKey = "2";
  for (CPaneRecord* record : {&mine, &theirs}) {
    record->SetToolDataCommand("K");
    record->AddTool(item);
    // The list is emptied behind the text's back: only a reload fills it again.
    record->GetToolData().clear();
  }
  m_host.record = &mine;
  other.record = &theirs;
  const char name[] = "k";
  for (CWnd* wnd : {static_cast<CWnd*>(&m_host), static_cast<CWnd*>(&other)})
    wnd->SendMessage(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>(name),
                     reinterpret_cast<LPARAM>(&m_host));
  EXPECT_TRUE(mine.GetToolData().empty());  // the sender does not reload itself
  ASSERT_EQ(theirs.GetToolData().size(), 1u);
  EXPECT_EQ(theirs.GetToolData()[0], item);
  // Another name leaves the window alone.
  theirs.GetToolData().clear();
  other.SendMessage(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>("J"),
                    reinterpret_cast<LPARAM>(&m_host));
  EXPECT_TRUE(theirs.GetToolData().empty());
  other.DestroyWindow();
}

TEST_F(ToolPaneBaseTest, SelectToolAreaFallsBackToTheFirstAreaWithData) {
  EXPECT_EQ(m_host.SelectToolArea(), 1);
  CToolPaneBase bare;
  EXPECT_EQ(bare.SelectToolArea(), -1);  // no manager
}

// The tool manager: creating and initialising the tools, selecting one, the result codes of
// mouse handling and the key held during a click; and the mask rule of the hosting windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/BaseTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/chart/TrendTool.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Messages.h"

namespace {

// A tool that writes down what it is asked and answers what the test sets.
class CProbeTool : public CBaseTool {
 public:
  CProbeTool(int id, std::vector<std::string>* log, bool initOk = true)
      : m_nId(id), m_pLog(log), m_bInitOk(initOk) {}
  int GetToolId() const override { return m_nId == 20 ? 0 : m_nId; }
  int GetPaneMask() const override { return kDrawMask; }
  BOOL Init() override {
    m_pLog->push_back("init " + std::to_string(m_nId));
    return m_bInitOk;
  }
  BOOL Activate(bool bOn) override {
    m_pLog->push_back(std::string(bOn ? "on " : "off ") + std::to_string(m_nId));
    return TRUE;
  }
  int OnMouse(CToolPaneBase*, UINT message, UINT, int, int) override {
    heldKeys.push_back(GetHeldKey());
    messages.push_back(message);
    return result;
  }
  int result = 0;
  std::vector<int> heldKeys;
  std::vector<UINT> messages;

 private:
  int m_nId;
  std::vector<std::string>* m_pLog;
  bool m_bInitOk;
};

class CProbeMgr : public CToolMgr {
 public:
  explicit CProbeMgr(int failing = -1) : m_nFailing(failing) {}
  std::vector<std::string> log;
  CProbeTool* Probe(int id) { return dynamic_cast<CProbeTool*>(GetTool(id).get()); }

 protected:
  std::shared_ptr<CTool> CreateTool(int nId) override {
    log.push_back("make " + std::to_string(nId));
    return std::make_shared<CProbeTool>(nId, &log, nId != m_nFailing);
  }

 private:
  int m_nFailing;
};

class ToolMgrTest : public UiTest {};

// A main frame with a tool manager, writing down its tool bar's closing.
class CToolsFrame : public CTestMainFrameHost {
 public:
  CToolMgr* GetToolMgr() const override { return m_pTools; }
  void ClosePaneBar(int nFlag) override { closed.push_back(nFlag); }
  CToolMgr* m_pTools = nullptr;
  std::vector<int> closed;
};

// A window taking the tools the test lets it take, counting what it is told.
class CChoosingHost : public CToolPaneBase {
 public:
  BOOL CanUseTool(int nToolId) override { return nToolId == takes ? TRUE : FALSE; }
  void OnToolPicked() override { ++picked; }
  int takes = -1;
  int picked = 0;
};

}  // namespace

TEST_F(ToolMgrTest, InitMakesTheToolsInTheirOrderAndInitialisesThemByIdUpToAFailure) {
  CProbeMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  std::vector<std::string> made, inits;
  for (const std::string& line : mgr.log)
    (line.rfind("make", 0) == 0 ? made : inits).push_back(line);
  std::vector<std::string> expectMade, expectInit;
  for (int id : {0, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 20, 15, 16, 17, 18, 19})
    expectMade.push_back("make " + std::to_string(id));
  for (int id = 0; id <= 20; ++id) expectInit.push_back("init " + std::to_string(id));
  EXPECT_EQ(made, expectMade);
  EXPECT_EQ(inits, expectInit);
  for (int id = 0; id <= 20; ++id) EXPECT_EQ(mgr.GetTool(id)->GetManager(), &mgr);
  EXPECT_EQ(mgr.GetTool(21), nullptr);

  // A failing tool 5 leaves 6 to 20 uninitialised and fails the manager.
  CProbeMgr failing(5);
  EXPECT_FALSE(failing.Init(nullptr));
  EXPECT_EQ(failing.log.back(), "init 5");
}

TEST_F(ToolMgrTest, TheProductMakesTheSelectionAndLineTools) {
  CToolMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  struct Kind {
    int id;
    int reported;
    int mask;
  };
  for (const Kind& k : std::vector<Kind>{{0, 0, 0x3417},
                                         {20, 0, 0x3417},
                                         {1, 1, 0x3006},
                                         {2, 2, 0x3006},
                                         {3, 3, 0x3006},
                                         {12, 12, 0x3006},
                                         {5, 5, 0x3006},
                                         {6, 6, 0x3006},
                                         {7, 7, 0x3006},
                                         {8, 8, 0x3006},
                                         {9, 9, 0x3006},
                                         {10, 10, 0x3006},
                                         {11, 11, 0x3006},
                                         {15, 15, 0x3006},
                                         {16, 16, 0x3006},
                                         {17, 17, 0x3006},
                                         {18, 18, 0x3006},
                                         {19, 19, 0x3006}}) {
    SCOPED_TRACE(k.id);
    std::shared_ptr<CTool> tool = mgr.GetTool(k.id);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetToolId(), k.reported);
    EXPECT_EQ(tool->GetPaneMask(), k.mask);
  }
  EXPECT_NE(mgr.GetTool(0), mgr.GetTool(20));  // two selection tools
  EXPECT_TRUE(mgr.GetTool(1)->IsKindOf(RUNTIME_CLASS(CTrendTool)));
  EXPECT_TRUE(mgr.GetTool(12)->IsKindOf(RUNTIME_CLASS(CLineTool)));
  EXPECT_EQ(mgr.GetCurrentToolId(), 0u);
}

TEST_F(ToolMgrTest, SelectToolSwitchesOnlyOnAChange) {
  CProbeMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  mgr.log.clear();
  EXPECT_TRUE(mgr.SelectTool(0));
  EXPECT_TRUE(mgr.log.empty());  // the current id again: no Activate at all
  mgr.SelectTool(1);
  EXPECT_EQ(mgr.log, (std::vector<std::string>{"off 0", "on 1"}));
  EXPECT_TRUE(mgr.IsToolActive());
  EXPECT_EQ(mgr.GetCurrentToolId(), 1u);
  // Tool 20 is a selection tool too: its id reads 0.
  mgr.SelectTool(20);
  EXPECT_EQ(mgr.GetCurrentToolId(), 0u);
  EXPECT_FALSE(mgr.IsToolActive());
  EXPECT_EQ(mgr.GetCurrentTool(), mgr.GetTool(20));
}

TEST_F(ToolMgrTest, MouseResultCodesAndTheHeldKeyPassThrough) {
  CProbeMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  mgr.SelectTool(1);
  CProbeTool* tool = mgr.Probe(1);
  for (int code = 0; code <= 3; ++code) {
    tool->result = code;
    EXPECT_EQ(mgr.OnMouseMessage(nullptr, WM_MOUSEMOVE, 0, 5, 5), code);
  }
  // A click while A is held: the tool sees 65 during that click, 0 on the move that follows.
  tool->heldKeys.clear();
  CWnd focus;  // keys go to the focus window
  ASSERT_TRUE(
      focus.CreateEx(0, nullptr, "keys", WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
  focus.SetFocus();
  ::keybd_event('A', 0, 0, 0);
  mgr.OnMouseMessage(nullptr, WM_LBUTTONDOWN, 0, 5, 5);
  mgr.OnMouseMessage(nullptr, WM_MOUSEMOVE, 0, 6, 5);
  ::keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
  mgr.OnMouseMessage(nullptr, WM_LBUTTONUP, 0, 6, 5);
  EXPECT_EQ(tool->heldKeys, (std::vector<int>{65, 0, 0}));
  EXPECT_EQ(tool->GetHeldKey(), 0);
  focus.DestroyWindow();

  // Without a current tool nothing is handled.
  mgr.SelectTool(7);
  EXPECT_EQ(mgr.GetCurrentToolId(), 7u);
  CToolMgr empty;
  EXPECT_EQ(empty.OnMouseMessage(nullptr, WM_LBUTTONDOWN, 0, 1, 1), 0);
  EXPECT_EQ(empty.GetActiveArea(nullptr), -1);
  EXPECT_EQ(empty.GetCurrentToolId(), 0u);
}

// A view's drawing-tool command for its tool child: the tool becomes current only when the child
// takes it, the current tool chosen again switches it off and closes the tool bar, and without
// a child or a manager nothing is chosen.
TEST_F(ToolMgrTest, AViewChoosesAToolForItsChild) {
  CProbeMgr mgr;
  ASSERT_TRUE(mgr.Init(nullptr));
  auto* frame = new CToolsFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
  CWnd view;
  ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, 1));
  CChoosingHost child;
  ASSERT_TRUE(
      child.Create(nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &view, 2));

  // Without a manager nothing happens.
  child.takes = 13;
  EXPECT_EQ(ChooseToolForChild(&view, &child, 13), -1);
  EXPECT_EQ(child.picked, 0);
  frame->m_pTools = &mgr;

  struct Case {
    const char* what;
    int current, takes, tool;
    bool withChild;
    int result, now, picked;
    std::vector<int> closed;
  };
  const Case cases[] = {
      {"taken", 0, 13, 13, true, 13, 13, 1, {}},
      {"refused", 0, 13, 1, true, 0, 0, 1, {}},
      {"refused, the current one stays", 3, 13, 1, true, 3, 3, 1, {}},
      {"the selection is always taken", 13, -1, 0, true, 0, 0, 1, {}},
      {"chosen again: off", 13, 13, 13, true, 0, 0, 0, {1}},
      {"chosen again without a child: off", 13, 13, 13, false, 0, 0, 0, {1}},
      {"no child", 0, 13, 13, false, -1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mgr.SelectTool(static_cast<UINT>(c.current));
    child.takes = c.takes;
    child.picked = 0;
    frame->closed.clear();
    EXPECT_EQ(ChooseToolForChild(&view, c.withChild ? &child : nullptr, c.tool), c.result);
    EXPECT_EQ(mgr.GetCurrentToolId(), static_cast<UINT>(c.now));
    EXPECT_EQ(child.picked, c.picked);
    EXPECT_EQ(frame->closed, c.closed);
  }
  child.DestroyWindow();
  view.DestroyWindow();
  frame->DestroyWindow();
}

// Tool kind masks against the windows' masks: drawing tools in K-line and point-and-figure
// charts only, the inspector also in intraday charts, the selection tool also in the multi-chart
// grid, nothing in the other tick-pane windows or a window without tools.
TEST(ToolMaskRuleTest, TheMaskRuleAsATable) {
  struct Case {
    int pane;
    bool drawing, inspector, selection;
  };
  const Case cases[] = {
      {0x0000, false, false, false},  // no tools
      {0x3002, true, true, true},     // K-line chart windows
      {0x1006, true, true, true},     // point-and-figure chart
      {0x1001, false, true, true},    // intraday charts
      {0x1008, false, false, false},  // other tick-pane windows
      {0x0410, false, false, true},   // multi-chart grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pane);
    EXPECT_EQ(CToolPaneBase::ToolMaskFits(0x3006, c.pane) != FALSE, c.drawing);
    EXPECT_EQ(CToolPaneBase::ToolMaskFits(0x3007, c.pane) != FALSE, c.inspector);
    EXPECT_EQ(CToolPaneBase::ToolMaskFits(0x3417, c.pane) != FALSE, c.selection);
  }
  // A tool of one group needs the window's bit of that group.
  EXPECT_TRUE(CToolPaneBase::ToolMaskFits(0x1002, 0x1002));
  EXPECT_FALSE(CToolPaneBase::ToolMaskFits(0x1002, 0x2002));
  EXPECT_TRUE(CToolPaneBase::ToolMaskFits(0x2002, 0x2002));
  EXPECT_FALSE(CToolPaneBase::ToolMaskFits(0x0402, 0x0002));
  EXPECT_TRUE(CToolPaneBase::ToolMaskFits(0x0402, 0x0402));
}

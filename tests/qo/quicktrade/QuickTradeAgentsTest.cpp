// The quick-trade agents: calls reach their window only while the agent is live; a finished or
// ownerless agent answers 0; the agent manager drops finished agents at the next look-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/base/QoAgent.h"
#include "qo/quicktrade/MiniTradeBaseWnd.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qo/quicktrade/QuickTradeWnd.h"
#include "win/RuntimeClass.h"

namespace {

// Test double for the window behind the agents: each override writes its name and arguments into
// one list and answers 7. A 7 coming back from an agent therefore means the call went through to
// the window, while 0 or 1 is the agent's own answer. The tests compare the whole list, so a call
// that should have been held back would show up as well as one that is missing.
class CRecordingQuickTradeWnd : public CQuickTradeWnd {
 public:
  int CancelSide(int side) override { return Note("CancelSide " + std::to_string(side)); }
  int SendAtPrices(int side, int, const std::vector<double>& prices) override {
    return Note("SendAtPrices " + std::to_string(side) + " " + std::to_string(prices.size()));
  }
  int StartQueries() override { return Note("StartQueries"); }
  int ResetQuery() override { return Note("ResetQuery"); }
  void* GetSettings() override {
    Note("GetSettings");
    return &settings;
  }
  int ChangeSymbol(const std::string& id, int kind) override {
    return Note("ChangeSymbol " + id + " " + std::to_string(kind));
  }
  int RemoveAgent(void*) override { return Note("RemoveAgent"); }

  int Note(const std::string& call) {
    calls.push_back(call);
    return 7;
  }
  std::vector<std::string> calls;
  int settings = 0;
};

TEST(QuickTradeAgents, CallsReachTheWindowOnlyWhileLive) {
  // Declared before the agents, so it outlives them when the locals are destroyed in reverse
  // order.
  CRecordingQuickTradeWnd wnd;
  CTradeAgent trade(&wnd);
  COrderAgent order(&wnd);
  CSymbolAgent symbol(&wnd);
  EXPECT_EQ(trade.GetID(), 1);
  EXPECT_EQ(order.GetID(), 2);
  EXPECT_EQ(symbol.GetID(), 3);

  EXPECT_EQ(trade.CancelSide('B'), 7);
  EXPECT_EQ(trade.SendAtPrices('S', 0, {}), 0) << "no price, nothing sent";
  // Twelve prices go in and the list below shows 10: one call carries at most ten.
  EXPECT_EQ(trade.SendAtPrices('S', 0, std::vector<double>(12, 1.0)), 7);
  EXPECT_EQ(trade.Requery(0), 1) << "kind 0 starts no query";
  EXPECT_EQ(trade.Requery(1), 7);
  EXPECT_EQ(order.ResetQuery(), 7);
  EXPECT_EQ(symbol.GetSettings(), &wnd.settings);
  EXPECT_EQ(symbol.ChangeSymbol("2330.TW", 2), 7);
  EXPECT_EQ(symbol.Notify(), 7);
  // 66 and 83 are the character codes of 'B' and 'S'. The empty price list and the kind 0 query
  // left no entry.
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"CancelSide 66", "SendAtPrices 83 10",
                                                 "StartQueries", "ResetQuery", "GetSettings",
                                                 "ChangeSymbol 2330.TW 2", "RemoveAgent"}));

  // Only its own window finishes an agent; then every call does nothing.
  CRecordingQuickTradeWnd other;
  EXPECT_FALSE(trade.Finish(&other));
  EXPECT_TRUE(trade.Finish(&wnd));
  wnd.calls.clear();
  EXPECT_EQ(trade.CancelSide('B'), 0);
  // Kind 0 answered 1 while the agent was live, so this 0 shows that liveness is decided before
  // the kind.
  EXPECT_EQ(trade.Requery(0), 0);
  EXPECT_EQ(trade.Notify(), 0);
  EXPECT_TRUE(wnd.calls.empty());
}

TEST(QuickTradeAgents, AgentsMadeByNameAreInertAndFinishedOnesLeaveTheManager) {
  for (const char* name : {"CTradeAgent", "COrderAgent", "CSymbolAgent"}) {
    // The smart pointer owns the created object; the cast pointer below only borrows it.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(name));
    auto* agent = dynamic_cast<CQuickTradeAgent*>(made.get());
    ASSERT_NE(agent, nullptr) << name;
    EXPECT_EQ(agent->Notify(), 0) << name;
    // Having no window does not make a null argument count as the agent's own window.
    EXPECT_FALSE(agent->Finish(nullptr)) << name;
  }
  CRecordingQuickTradeWnd wnd;
  CAgentMgr mgr;
  // Allocated with new and not deleted here, unlike the stack agent below, whose Add has to be
  // refused.
  auto* agent = new CSymbolAgent(&wnd);
  ASSERT_TRUE(mgr.Add(agent));
  CSymbolAgent second(&wnd);
  EXPECT_FALSE(mgr.Add(&second)) << "an unfinished agent keeps its id";
  EXPECT_EQ(mgr.Find(CSymbolAgent::kId), agent);
  agent->Finish(&wnd);
  // The finished agent no longer answers to its id, and the old pointer is not used again.
  EXPECT_EQ(mgr.Find(CSymbolAgent::kId), nullptr);
}

TEST(MiniTradeWindows, AWindowInsideOneFindsItsColourTable) {
  CMiniTradeBaseWnd mini;
  ASSERT_TRUE(mini.CreateEx(WS_EX_TOOLWINDOW, nullptr, "", WS_POPUP, CRect(0, 0, 320, 240),
                            nullptr, 0));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &mini, 1));
  CWnd grandchild;
  ASSERT_TRUE(grandchild.Create(nullptr, "", WS_CHILD, CRect(0, 0, 2, 2), &child, 2));
  // The direct parent is a plain CWnd, so the search has to climb two levels to reach the table.
  EXPECT_EQ(GetFrameColorTable(&grandchild), mini.GetColorTable());
  CWnd alone;
  ASSERT_TRUE(alone.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
  EXPECT_EQ(GetFrameColorTable(&alone), nullptr);
  EXPECT_EQ(GetFrameColorTable(nullptr), nullptr);
  alone.DestroyWindow();
  grandchild.DestroyWindow();
  child.DestroyWindow();
}

}  // namespace

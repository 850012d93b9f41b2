// The symbol search of the symbol boxes against the quote engine on the simulated market: what a
// search finds for each kind of text, in which order and how many, how its result reaches the
// window (through the program's task pool), and the edition's box searching as the user types.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/frame/SymbolSearchTask.h"
#include "qo/services/SysParam.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/TaskQueueThreadPool.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"
#include "win/TextCase.h"

namespace {

using Ids = std::vector<std::string>;

class SymbolSearchTaskTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), m_engineWnd.GetSafeHwnd()));
    ASSERT_TRUE(m_hub.Start("qosymtask"));
    ASSERT_TRUE(g_pClientSyncThreadPool->Start(1, 24, 1024));
    GetRecentSymbols()->Clear();
    GetSysParam()->SetUserDefExch({});
    GetSysParam()->SetRemRecentSymbol(1);
  }
  void TearDown() override {
    // Every search of a test has answered before the test ends; the pool then has no job.
    g_pClientSyncThreadPool->Stop();
    GetRecentSymbols()->Clear();
    m_hub.Stop();
    StopSimEngine();
  }
  std::unique_ptr<CSymbolSearchTask> Task(const std::string& text, int limit,
                                          HWND target = nullptr) {
    return std::make_unique<CSymbolSearchTask>(target, text, m_hub->GetSymbolListMgr(),
                                               m_hub->GetSymbolTableMgr(), limit);
  }

  CRecordingWnd m_engineWnd{"engine"};
  CScratchHub m_hub;
};

TEST_F(SymbolSearchTaskTest, WhatEachKindOfTextFinds) {
  struct Case {
    const char* text;
    Ids want;
  } cases[] = {
      // A dot and an exchange-side code: the program's symbols of that code, ranked by where
      // the code stands in their keys, then by the keys.
      {".2330", {"2330.TW"}},
      {".0", {"0005.HK", "0050.TW", "0056.TW", "030001.TW", "0700.HK", "0941.HK"}},
      // A code with a known exchange: that symbol.
      {"2330.TW", {"2330.TW"}},
      {"0700.hk", {"0700.HK"}},
      // An unknown exchange or code is searched as text, and finds nothing.
      {"2330.XX", {}},
      {"ZZZZ", {}},
      {".", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Task(c.text, 51)->Search(), c.want) << c.text;
}

TEST_F(SymbolSearchTaskTest, TextSearchesFollowTheExchangeOrderUpToTheLimit) {
  // Without an order: the engine's search, cut at the limit.
  const Ids all = Task("0", 51)->Search();
  ASSERT_GT(all.size(), 5u);
  EXPECT_EQ(Task("0", 5)->Search(), Ids(all.begin(), all.begin() + 5));
  // Hong Kong, then Taiwan: the first exchange's matches first, five in all.
  m_hub->GetSymbolListMgr()->LoadDefExchOrder({7, 1, 2});
  const Ids ordered = Task("0", 5)->Search();
  EXPECT_EQ(ordered, (Ids{"0700.HK", "0005.HK", "0941.HK", "0050.TW", "0056.TW"}));
  // Every id found matches the text.
  for (const std::string& id : Task("23", 51)->Search()) {
    std::string name;
    m_hub->GetSymbolTableMgr()->LookUpSymbolGetString(2, id, "", name);
    EXPECT_TRUE(id.find("23") != std::string::npos || name.find("23") != std::string::npos) << id;
  }
}

TEST_F(SymbolSearchTaskTest, TheResultReachesTheWindowThroughThePool) {
  CRecordingWnd target("target");
  std::unique_ptr<CSymbolSearchResult> result;
  target.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
    if (msg != QOM_SYMBOL_SEARCH_RESULT) return false;
    result.reset(reinterpret_cast<CSymbolSearchResult*>(wParam));
    *r = 1;
    return true;
  };
  ASSERT_TRUE(target.CreateTop(0, 0, 10, 10, WS_POPUP));
  auto task = std::shared_ptr<CSymbolSearchTask>(Task("2330.TW", 51, target.GetSafeHwnd()));
  ASSERT_TRUE(PostSymbolSearch(task));
  ASSERT_TRUE(PumpUntil([&] { return result != nullptr; }));
  EXPECT_EQ(result->GetText(), "2330.TW");
  EXPECT_EQ(result->GetSymbols(), Ids{"2330.TW"});

  // A task whose window went, or that has none, frees its own result.
  auto detached = Task("23", 51, target.GetSafeHwnd());
  detached->DetachTarget();
  EXPECT_TRUE(detached->Run());
  EXPECT_TRUE(Task("23", 51)->Run());
  PumpPosted();
  EXPECT_EQ(target.Count(QOM_SYMBOL_SEARCH_RESULT), 1);
}

TEST_F(SymbolSearchTaskTest, TheEditionBoxSearchesAsTheUserTypes) {
  auto* frame = new CTestMainFrameHost;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 810, 510)));
  ASSERT_TRUE(frame->InitCommandBars());
  frame->ShowWindow(SW_SHOW);
  CXTPToolBar* bar = frame->GetCommandBars()->Add("Symbol", xtpBarTop);
  auto* box = new COZMSymbolComboBox(frame);
  bar->GetControls()->Add(box, 5013);
  box->SetFlags(xtpFlagManualUpdate);
  box->SetDropDownListStyle(FALSE);
  box->SetWidth(160);
  frame->RecalcLayout();
  PumpPosted();
  COZMSymbolEdit* edit = box->GetOZMEdit();
  ASSERT_NE(edit, nullptr);
  GetRecentSymbols()->Add("0050.TW");
  GetRecentSymbols()->Add("2330.TW");
  edit->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit->GetSafeHwnd(); }));

  for (char c : std::string("2330")) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
  auto items = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < box->GetCount(); ++i) out.push_back(box->GetLBText(i));
    return out;
  };
  // The drop-down opens at once; the search follows the typing pause.
  CSymbolListBox* list = box->GetSymbolList()->GetListBox();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsWindowVisible());
  ASSERT_TRUE(
      PumpUntil([&] { return edit->GetLastSearched() == "2330" && edit->GetPendingCount() == 0; }));
  // The recent match, the separator, the symbols found.
  const std::vector<std::string> shown = items();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "2330.TW");
  EXPECT_EQ(shown[1], "-");
  EXPECT_NE(std::find(shown.begin() + 2, shown.end(), "2330.TW"), shown.end());
  EXPECT_EQ(box->GetOZMList()->GetHighlightText(), "2330");
  frame->DestroyWindow();
}

}  // namespace

#pragma once
// A tick pane stand-in for the child window tests: settings, key, colours and the answers of
// the pane interface held by the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace tick_test {

class CTestTickPane : public CWnd, public ITickPaneHost {
 public:
  CWnd* GetHostWnd() override { return this; }
  CStockKey* GetStockKey() const override { return m_bHasKey ? m_pKey.get() : nullptr; }
  CTickModeData* GetTickModeData() const override { return m_bHasSettings ? &m_settings : nullptr; }
  CDC* GetPaneBufferDC(int cx, int cy, BOOL bForce) override {
    ++m_nBufferAsks;
    return nullptr;
  }
  int GetUpdateFlag() const override { return m_nUpdateFlag; }
  void SetPaneState(int nState) override { m_nState = nState; }
  int GetPageSplitInfo() const override { return m_nSplit; }
  int IsPageTracking() const override { return m_nTracking; }
  int ResolveSubchart(int nSubchart, int nLayout) override {
    return m_nResolved ? m_nResolved : nSubchart;
  }
  BOOL HandleChildKey(int nVirtKey) override {
    m_nLastKey = nVirtKey;
    return TRUE;
  }
  BOOL GetStyleCursor(HCURSOR*) override { return FALSE; }
  CWnd* GetToolChild() const override { return m_pToolChild; }
  CColorScheme* GetPaneColorScheme() const override { return m_pColors; }
  CToolMgr* GetPaneToolMgr() const override { return m_pToolMgr; }
  int BroadcastPaneSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                          const std::string&, int) override {
    m_broadcast.push_back(symbol);
    m_broadcastFlags.push_back({bToMainFrame, bGroup});
    return 1;
  }
  BOOL TrackListSymbolMenu(CStockKey* pKey, int x, int y) override {
    std::string id;
    if (pKey) pKey->GetID(id);
    m_menus.push_back(id + " " + std::to_string(x) + "," + std::to_string(y));
    return TRUE;
  }
  BOOL TakeListSymbol(const std::string& id, BOOL bSecond) override {
    m_taken.push_back(id + (bSecond ? " forced" : ""));
    return TRUE;
  }
  std::vector<std::string> m_broadcast;
  std::vector<std::pair<BOOL, BOOL>> m_broadcastFlags;  // (to the main frame, to the group)
  std::vector<std::string> m_menus;                     // "id x,y" of each symbol menu asked
  std::vector<std::string> m_taken;                     // symbols a page of its own took

  BOOL CreateTop(int cx, int cy) {
    return CreateEx(0, nullptr, "tick pane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                    CRect(0, 0, cx, cy), nullptr, 0);
  }

  mutable CTickModeData m_settings;
  std::unique_ptr<CStockKey> m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  BOOL m_bHasKey = TRUE;
  BOOL m_bHasSettings = TRUE;
  int m_nUpdateFlag = 1;
  int m_nState = 0;
  int m_nSplit = 0;
  int m_nTracking = 0;
  int m_nResolved = 0;
  int m_nLastKey = 0;
  int m_nBufferAsks = 0;
  CWnd* m_pToolChild = nullptr;
  CColorScheme* m_pColors = nullptr;
  CToolMgr* m_pToolMgr = nullptr;  // the frame's drawing tools, when a test gives them
};

// Resource library, colours and fonts as the program has them, and a pane of type Pane (a
// CTestTickPane or one derived from it) on the screen.
template <class Pane>
class TickPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    m_pane.m_settings.ApplyDefaults();
    m_pane.m_pColors = &m_colors;
    PreparePane();
    ASSERT_TRUE(m_pane.CreateTop(400, 300));
  }
  // What a test sets on the pane before its window is made.
  virtual void PreparePane() {}
  void TearDown() override {
    if (m_pane.GetSafeHwnd()) m_pane.DestroyWindow();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  COLORREF Slot(int n) const { return m_colors.GetColor(n); }

  // Grabs the bar's thumb near its top edge, drags it to the top or the bottom of the bar and
  // lets go.
  static void DragThumbToEnd(CFlatScrollbar* bar, bool toBottom) {
    CRect client;
    bar->GetClientRect(&client);
    const int toY = toBottom ? client.bottom : 0;
    const CRect thumb = bar->GetThumbRect();
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.CenterPoint().x, thumb.top + 1));
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(thumb.CenterPoint().x, toY));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(thumb.CenterPoint().x, toY));
  }

  // Dragging the thumb to the top and then to the bottom takes the window's position (and the
  // bar's) from 0 to maxPos, past what a scroll message's 16 bits hold.
  template <class Wnd>
  static void ExpectThumbDragSpans(Wnd* wnd, CFlatScrollbar* bar, int maxPos) {
    DragThumbToEnd(bar, false);
    EXPECT_EQ(wnd->GetScrollState().nPos, 0);
    DragThumbToEnd(bar, true);
    EXPECT_EQ(wnd->GetScrollState().nPos, maxPos);
    EXPECT_EQ(bar->GetScrollPos(), maxPos);
  }

  CColorScheme m_colors;
  CResourceLibrary m_resources;
  Pane m_pane;
};

using TickWindowTest = TickPaneTest<CTestTickPane>;

}  // namespace tick_test

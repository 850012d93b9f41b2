// The first-generation product panel: its layout, the looks of its quote cells, its bold check
// box, and the panel in a window on the simulated market against a recording quick-trade window
// reached through its agents.

#include <gtest/gtest.h>

#include "qo/quicktrade/QTSettingDlg.h"
#include "win/ModalHook.h"

#include <string>
#include <vector>

#include "ProductListMarket.h"
#include "qo/quicktrade/QTProductListWnd.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QTSettingDlg.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qo/quicktrade/QuickTradeWnd.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Registry.h"
#include "win/WinApp.h"
#include "qo/base/RegistryManager.h"

namespace {

TEST(ProductPanelLayout, ButtonsThenRequeryThenTheGridsShareTheRestAboveTheCheckBox) {
  struct Case {
    int cx, cy, bh, ch;
    int x, w, requeryTop, statsHeight, quoteTop, quoteHeight, checkTop;
  } cases[] = {
      // x = 17.5 % + 3, w = 65 % of W - 6; the buttons take 3 + 26 + 4 x 20 + 26 = 135.
      {300, 600, 20, 20, 55, 191, 135, 187, 348, 229, 583},
      {200, 400, 20, 16, 38, 126, 135, 99, 260, 121, 387},
  };
  for (const Case& c : cases) {
    const ProductPanelLayout l = LayOutProductPanel(c.cx, c.cy, c.bh, c.ch);
    EXPECT_EQ(l.buttons[0], CRect(c.x, 3, c.x + c.w, 3 + c.bh)) << c.cx;
    EXPECT_EQ(l.buttons[1].top, 29) << c.cx;
    EXPECT_EQ(l.buttons[5].top, 109) << c.cx;
    EXPECT_EQ(l.requery, CRect(3, c.requeryTop, c.cx - 3, c.requeryTop + c.bh)) << c.cx;
    EXPECT_EQ(l.stats.top, c.requeryTop + 20) << c.cx;
    EXPECT_EQ(l.stats.Height(), c.statsHeight) << c.cx;
    EXPECT_EQ(l.quote.top, c.quoteTop) << c.cx;
    EXPECT_EQ(l.quote.Height(), c.quoteHeight) << c.cx;
    EXPECT_EQ(l.check, CPoint(3, c.checkTop)) << c.cx;
  }
}

TEST(ProductPanelCells, EachQuoteRowDrawsByItsModeAndTheDirection) {
  const COLORREF up = RGB(255, 0, 0), down = RGB(0, 160, 0), white = RGB(255, 255, 255);
  struct Case {
    int mode, direction;
    bool text, keep;
    COLORREF colour, box;
    int triangle;
  } cases[] = {
      {0, CCustomDataItem::kRising, true, false, up, CLR_INVALID, 0},
      {0, CCustomDataItem::kFlat, true, false, 0, CLR_INVALID, 0},
      {1, CCustomDataItem::kRising, true, false, up, CLR_INVALID, 1},
      {1, CCustomDataItem::kFalling, true, false, down, CLR_INVALID, 2},
      {1, CCustomDataItem::kFlat, true, false, 0, CLR_INVALID, 0},
      {2, CCustomDataItem::kFalling, true, false, down, CLR_INVALID, 0},
      {3, CCustomDataItem::kFalling, true, true, 0, CLR_INVALID, 0},
      // The limits: white on the rising and falling colours, whatever the direction.
      {4, CCustomDataItem::kFalling, true, false, white, up, 0},
      {5, CCustomDataItem::kRising, true, false, white, down, 0},
      {6, CCustomDataItem::kRising, false, false, 0, CLR_INVALID, 0},
  };
  for (const Case& c : cases) {
    const CCustomDataItem::Look look = CCustomDataItem::LookOf(c.mode, c.direction, up, down);
    EXPECT_EQ(look.text, c.text) << c.mode << "/" << c.direction;
    if (!c.text) continue;
    EXPECT_EQ(look.keepColour, c.keep) << c.mode << "/" << c.direction;
    if (!c.keep) EXPECT_EQ(look.colour, c.colour) << c.mode << "/" << c.direction;
    EXPECT_EQ(look.box, c.box) << c.mode << "/" << c.direction;
    EXPECT_EQ(look.triangle, c.triangle) << c.mode << "/" << c.direction;
  }
  EXPECT_EQ(CCustomDataItem::DirectionOf(125), CCustomDataItem::kRising);
  EXPECT_EQ(CCustomDataItem::DirectionOf(-3), CCustomDataItem::kFalling);
  EXPECT_EQ(CCustomDataItem::DirectionOf(0), CCustomDataItem::kFlat);
  EXPECT_EQ(CCustomDataItem::DirectionOf(INT32_MIN), CCustomDataItem::kFlat);
}

TEST(ProductPanelCells, FontStylesSetThenClearThenTakeTheHeight) {
  LOGFONT base{};
  base.lfHeight = -12;
  base.lfWeight = FW_NORMAL;
  base.lfItalic = 1;
  CColorCheckButton check;  // bold and 13 high
  const LOGFONT bold = check.StyledFont(base);
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_EQ(bold.lfHeight, 13);
  EXPECT_EQ(bold.lfItalic, 1);
  CFontStyleButton button;
  button.m_nSetFlags = 1 | 4;
  button.m_nClearFlags = 1 | 2;  // clearing wins over setting
  const LOGFONT styled = button.StyledFont(base);
  EXPECT_EQ(styled.lfWeight, FW_NORMAL);
  EXPECT_EQ(styled.lfItalic, 0);
  EXPECT_EQ(styled.lfUnderline, 1);
  EXPECT_EQ(styled.lfHeight, -12);
}

// The first-generation window as its agents reach it: every call recorded.
class CPanelQuickTradeWnd : public CQuickTradeWnd {
 public:
  std::vector<std::string> calls;
  CQTSetting settings;
  int ResetQuery() override { return Note("ResetQuery"); }
  void* GetSettings() override { return &settings; }
  int ApplySettings(void* p) override {
    settings.CopyFrom(*static_cast<CQTSetting*>(p));
    return Note("ApplySettings " + std::to_string(settings.GetCenterLock()));
  }
  int ChangeSymbol(const std::string& id, int kind) override {
    return Note("ChangeSymbol " + id + " " + std::to_string(kind));
  }
  int RemoveAgent(void*) override { return Note("RemoveAgent"); }

 private:
  int Note(const std::string& call) {
    calls.push_back(call);
    return 1;
  }
};

class QTProductListWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(market.Start());
    ASSERT_TRUE(parent.CreateTop(0, 0, 320, 640));
    ASSERT_TRUE(
        panel.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), &parent, 1));
  }
  void TearDown() override {
    if (panel.GetSafeHwnd()) panel.DestroyWindow();
    parent.DestroyWindow();
    market.Stop();
  }
  void AddAgents() {
    EXPECT_EQ(panel.AddAgent(new COrderAgent(&window)), 1);
    EXPECT_EQ(panel.AddAgent(new CSymbolAgent(&window)), 1);
  }
  void Command(UINT id) { panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  bool Shown(UINT id) {
    CWnd* w = panel.GetDlgItem(id);
    return w && (w->GetStyle() & WS_VISIBLE);
  }
  CXTPReportRecordItem* Item(UINT grid, int row, int column) {
    auto* g = dynamic_cast<CXTPReportControl*>(panel.GetDlgItem(grid));
    if (!g || row >= g->GetRecords()->GetCount()) return nullptr;
    return g->GetRecords()->GetAt(row)->GetItem(column);
  }
  std::string Text(UINT grid, int row, int column) {
    CXTPReportRecordItem* item = Item(grid, row, column);
    return item ? item->GetCaption(nullptr) : "<none>";
  }
  static int ReadLock() {
    CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
    return static_cast<int>(reg.GetProfileInt("Settings", "TradeBarLock", -7));
  }

  CProductListMarket market;
  CRecordingWnd parent{"quick-trade window"};
  CPanelQuickTradeWnd window;
  CQTProductListWnd panel;
};

TEST_F(QTProductListWndTest, TheStatisticsTakeOrdersAndOnlyTheOpenRowFromPositions) {
  using W = CQTProductListWnd;
  EXPECT_EQ(panel.UpdateOrders(nullptr), 0);
  EXPECT_EQ(panel.UpdatePositions(nullptr), 0);
  COrder buy;
  buy.m_nSide = 'B';
  buy.m_nVolume = 4;
  buy.m_nMatchVol = 1;
  std::vector<COrder*> orders = {&buy};
  EXPECT_EQ(panel.UpdateOrders(&orders), 1);
  EXPECT_EQ(Text(W::kStatsGridId, 0, 1), "4");
  EXPECT_EQ(Text(W::kStatsGridId, 2, 1), "3");
  EXPECT_EQ(Text(W::kStatsGridId, 0, 2), "0");
  COrder held;
  held.m_nSide = 'S';
  held.m_nVolume = 2;
  std::vector<COrder*> positions = {&held};
  EXPECT_EQ(panel.UpdatePositions(&positions), 1);
  EXPECT_EQ(Text(W::kStatsGridId, 5, 1), "0");
  EXPECT_EQ(Text(W::kStatsGridId, 5, 2), "2");
  // Laid out: the five product buttons, the settings button above them, the check box below.
  for (UINT id = W::kSettingsId; id <= W::kLastProductId; ++id) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_TRUE(Shown(W::kLockId));
  EXPECT_FALSE(Shown(W::kAlertId));
  EXPECT_TRUE(panel.GetDlgItem(W::kSettingsId)->IsWindowEnabled());
}

TEST_F(QTProductListWndTest, TheSettingsButtonOpensTheDialogAndOnlyOkApplies) {
  using W = CQTProductListWnd;
  win::CModalScript script;
  Command(W::kSettingsId);
  EXPECT_TRUE(script.Requests().empty()) << "without agents nothing opens";
  AddAgents();
  window.settings.SetCenterLock(1);
  script.Push(IDCANCEL);
  script.Push(IDOK);
  Command(W::kSettingsId);
  EXPECT_TRUE(window.calls.empty()) << "cancelled, nothing is applied";
  Command(W::kSettingsId);
  // The copy of the window's settings goes back through the symbol agent.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"ApplySettings 1"}));
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::Dialog);
  EXPECT_EQ(script.Requests()[0].resourceId, CQTSettingDlg1::kTemplate);
}

TEST_F(QTProductListWndTest, TheQuoteGridShowsTheSymbolsFiguresAndName) {
  using W = CQTProductListWnd;
  EXPECT_EQ(Text(W::kQuoteGridId, 0, 1), "--");
  EXPECT_EQ(panel.SetCurrentSymbol("FITX00.TF", 1), 1);
  EXPECT_EQ(panel.SetCurrentSymbol("FITX00.TF", 1), 0);
  EXPECT_EQ(panel.SetCurrentSymbol("", 1), 0);
  auto* grid = dynamic_cast<CXTPReportControl*>(panel.GetDlgItem(W::kQuoteGridId));
  ASSERT_NE(grid, nullptr);
  auto* header = dynamic_cast<CCustomHeader*>(grid->GetReportHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetCaption(), "台指期近月");
  const std::string last = Text(W::kQuoteGridId, 0, 1);
  EXPECT_NE(last, "--");
  EXPECT_GT(std::stod(last), 20000) << last;
  auto* limit = dynamic_cast<CCustomDataItem*>(Item(W::kQuoteGridId, 4, 1));
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->m_nMode, 4);
  EXPECT_EQ(limit->m_clrRising, GetColor(QOT_CLR_PRICE_UP));
  // The panel keeps no key of its own.
  StockMgr()->ReclaimPoolStockKey();
  EXPECT_EQ(StockMgr()->GetPoolStockKey("FITX00.TF"), nullptr);
}

TEST_F(QTProductListWndTest, QuoteCellsDrawTheirDirectionTriangleAndLimitBoxes) {
  using W = CQTProductListWnd;
  ASSERT_EQ(panel.SetCurrentSymbol("FITX00.TF", 1), 1);
  auto* grid = dynamic_cast<CXTPReportControl*>(panel.GetDlgItem(W::kQuoteGridId));
  ASSERT_NE(grid, nullptr);
  const COLORREF up = RGB(250, 10, 10), down = RGB(10, 170, 10);
  auto cell = [&](int row) {
    return dynamic_cast<CCustomDataItem*>(Item(W::kQuoteGridId, row, 1));
  };
  for (int row = 0; row < CQTProductListWnd::kQuoteRows; ++row) {
    ASSERT_NE(cell(row), nullptr);
    cell(row)->m_clrRising = up;
    cell(row)->m_clrFalling = down;
    cell(row)->m_nDirection = CCustomDataItem::kFalling;
  }
  auto colours = [&](int row, COLORREF colour) {
    grid->RedrawControl();
    grid->UpdateWindow();
    const CRect rc = cell(row)->GetItemRect();
    CClientDC dc(grid);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += dc.GetPixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(colours(1, down), 0);  // the falling triangle and text
  EXPECT_EQ(colours(1, up), 0);
  EXPECT_GT(colours(4, up), 0);  // the upper limit on the rising colour, whatever the day
  EXPECT_GT(colours(5, down), 0);
  cell(1)->m_nDirection = CCustomDataItem::kFlat;
  EXPECT_EQ(colours(1, down), 0);
}

TEST_F(QTProductListWndTest, CommandsReachTheWindowThroughItsAgents) {
  using W = CQTProductListWnd;
  EXPECT_EQ(panel.AddAgent(nullptr), 0);
  // Without agents nothing happens.
  panel.ShowQueryAlert();
  Command(W::kAlertId);
  Command(W::kLockId);
  EXPECT_TRUE(Shown(W::kAlertId));
  EXPECT_TRUE(window.calls.empty());
  AddAgents();
  Command(W::kAlertId);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"ResetQuery"}));
  EXPECT_FALSE(Shown(W::kAlertId));
  EXPECT_TRUE(Shown(W::kRequeryId));
  // An empty product button does nothing.
  Command(W::kFirstProductId);
  EXPECT_EQ(window.calls.size(), 1u);
}

TEST_F(QTProductListWndTest, TheLockBoxTogglesTheSavedLockAndBack) {
  using W = CQTProductListWnd;
  constexpr char kKey[] = "QozProductPanelTest";
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kKey).c_str());
  CWinApp app{"ProductPanel"};
  app.SetRegistryKey(kKey);
  AddAgents();
  window.settings.SetCenterLock(1);
  panel.RefreshFromSettings();
  EXPECT_EQ(panel.IsLockChecked(), 1);
  Command(W::kLockId);
  EXPECT_EQ(panel.IsLockChecked(), 0);
  EXPECT_EQ(ReadLock(), 0);
  Command(W::kLockId);
  EXPECT_EQ(panel.IsLockChecked(), 1);
  EXPECT_EQ(ReadLock(), 1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"ApplySettings 0", "ApplySettings 1"}));
}

// The settings button edits a copy of the window's settings; only OK hands it back (and saves it).
TEST_F(QTProductListWndTest, TheSettingsButtonHandsTheDialogsCopyBackOnOkOnly) {
  using W = CQTProductListWnd;
  constexpr char kKey[] = "QozProductPanelDlgTest";
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kKey).c_str());
  CWinApp app{"ProductPanel"};
  app.SetRegistryKey(kKey);
  AddAgents();
  window.settings.SetQuantities({4});
  window.settings.SetCenterLock(0);
  int answer = IDCANCEL;
  std::string shown;
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CQTSettingDlg1*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    dlg->GetDlgItem(1121)->GetWindowText(shown);
    dlg->SetDlgItemText(1122, "9");
    dlg->SendMessage(WM_COMMAND, answer, 0);
    return answer;
  });
  Command(W::kSettingsId);
  EXPECT_EQ(shown, "4");
  EXPECT_TRUE(window.calls.empty()) << "cancelled";
  answer = IDOK;
  Command(W::kSettingsId);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"ApplySettings 0"}));
  std::vector<UINT> q;
  window.settings.GetQuantities(q);
  EXPECT_EQ(q, (std::vector<UINT>{4, 9}));
  CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  EXPECT_EQ(reg.GetProfileString("Settings", "TradeBarSetting", "<none>"),
            "4, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0");
  EXPECT_TRUE(script.Errors().empty());
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kKey).c_str());
}

TEST_F(QTProductListWndTest, ClosingLetsTheAgentsFinish) {
  AddAgents();
  panel.DestroyWindow();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"RemoveAgent", "RemoveAgent"}));
}

}  // namespace

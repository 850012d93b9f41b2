#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TickTestPane.h"
#include "qo/base/FontSizes.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickHtmlCtrl.h"
#include "qo/tick/TickHtmlInfoWnd.h"
#include "qo/tick/TickHtmlSink.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Module.h"

namespace {

// The test pane, with the context menus asked of it written down.
class CMenuTickPane : public tick_test::CTestTickPane {
 public:
  std::vector<CPoint> menus;
  std::vector<UINT> keys;
  std::vector<short> wheels;

 protected:
  void OnContextMenu(CWnd*, CPoint pos) override { menus.push_back(pos); }
  void OnKeyDown(UINT nChar, UINT, UINT) override { keys.push_back(nChar); }
  BOOL OnMouseWheel(UINT, short zDelta, CPoint) override {
    wheels.push_back(zDelta);
    return TRUE;
  }
};
using TickHtmlPaneTest = tick_test::TickPaneTest<CMenuTickPane>;

// The sink as the pane has it, with what it was asked to show written down instead of starting
// the browser engine.
class CRecordingHtmlSink : public CTickHtmlSink {
 public:
  struct Shown {
    int kind;
    std::string html;
  };
  std::vector<Shown> shown;
  using CTickHtmlSink::SetViewUrl;

 protected:
  void ShowAddress(const std::string& address) override {
    shown.push_back({GetPageKind(), address});
  }
  void ShowHtml(const std::string& html) override { shown.push_back({GetPageKind(), html}); }
};

// The engine's HTML data calls, written down.
class CCallLogHtmlData : public IHtmlDataSource {
 public:
  std::vector<std::string> calls;
  BOOL Get(const std::string&, const std::string&, const std::string&, std::string&) override {
    return FALSE;
  }
  void Add(const std::string& a, const std::string& b, const std::string& c) override {
    calls.push_back("Add " + a + b + c);
  }
  void Remove(const std::string& a, const std::string& b, const std::string& c) override {
    calls.push_back("Remove " + a + b + c);
  }
  void Clear(const std::string&, const std::string&, const std::string&) override {}
};

class TickHtmlSinkBaseWndTest : public TickHtmlPaneTest {
 protected:
  void SetUp() override {
    TickHtmlPaneTest::SetUp();
    ASSERT_TRUE(m_sink.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_pane,
                              CTickHtmlSink::kControlId));
  }
  void TearDown() override {
    for (auto& wnd : m_windows)
      if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
    m_windows.clear();
    if (m_sink.GetSafeHwnd()) m_sink.DestroyWindow();
    TickHtmlPaneTest::TearDown();
  }
  // A member of the family made by its class name as the pane makes it, handed the sink.
  CTickHtmlSinkBaseWnd* Make(const char* className, CTickHtmlSink* pSink) {
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    if (!cls) return nullptr;
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* wnd = DYNAMIC_DOWNCAST(CTickHtmlSinkBaseWnd, object.get());
    if (!wnd) return nullptr;
    object.release();
    m_windows.emplace_back(wnd);
    wnd->SetParentPane(&m_pane);
    wnd->SetPaneContext(pSink);
    if (!wnd->Create(nullptr, "", WS_CHILD, CRect(0, 0, 300, 200), &m_pane, 100)) return nullptr;
    return wnd;
  }

  CRecordingHtmlSink m_sink;
  CRecordingHtmlSink m_unmade;  // handed over before the pane made its window
  std::vector<std::unique_ptr<CTickHtmlSinkBaseWnd>> m_windows;
};

TEST_F(TickHtmlSinkBaseWndTest, EveryMemberIsMadeByNameWithItsPageKind) {
  const std::vector<std::pair<const char*, int>> kinds = {
      {"CTickInstWnd", 3},        {"CTickMarginWnd", 4},   {"CTickMajorWnd", 5},
      {"CTickReportWnd", 7},      {"CTickCalendarWnd", 8}, {"CRatingAgencyWnd", 18},
      {"CProfitEstimateWnd", 20}, {"CChipAnysisWnd", 21},  {"CTickHoldingStockWnd", 39},
      {"CTickDividendWnd", 40},   {"CTickIncomeWnd", 41},  {"CPane1NetWnd", 55},
      {"CTickFundWnd", 10},       {"CTickBasicInfoWnd", 11}, {"CBenefitsWnd", 12},
      {"CCapitalWnd", 13},        {"CStockPriceWnd", 14},  {"CValueAnysisWnd", 19},
  };
  for (const auto& [name, kind] : kinds) {
    CTickHtmlSinkBaseWnd* wnd = Make(name, &m_sink);
    ASSERT_NE(wnd, nullptr) << name;
    EXPECT_EQ(wnd->GetPageKind(), kind) << name;
  }
}

// The basic-information window is not offered for the Hong Kong sub types without the page.
TEST_F(TickHtmlSinkBaseWndTest, BasicInformationIsLeftOutForSomeHongKongSymbols) {
  CTickHtmlSinkBaseWnd* info = Make("CTickBasicInfoWnd", &m_sink);
  CTickHtmlSinkBaseWnd* fund = Make("CTickFundWnd", &m_sink);
  ASSERT_TRUE(info && fund);
  struct Case {
    int type, sub;
    BOOL offered;
  };
  for (const Case& c : {Case{16, 201, FALSE}, Case{16, 102, FALSE}, Case{16, 203, FALSE},
                        Case{16, 204, FALSE}, Case{16, 101, TRUE}, Case{1, 201, TRUE}}) {
    m_pane.m_pKey = std::make_unique<CStockKey>("0005.HK", c.type, c.sub);
    EXPECT_EQ(info->CanRotate(), c.offered) << c.type << "/" << c.sub;
    EXPECT_TRUE(fund->CanRotate());
  }
  m_pane.m_bHasKey = false;
  EXPECT_TRUE(info->CanRotate());
  m_pane.m_bHasKey = true;
}

TEST_F(TickHtmlSinkBaseWndTest, SwitchingMembersMovesTheOneSinkAndLoadsOncePerKind) {
  CTickHtmlSinkBaseWnd* margin = Make("CTickMarginWnd", &m_sink);
  CTickHtmlSinkBaseWnd* dividend = Make("CTickDividendWnd", &m_sink);
  ASSERT_TRUE(margin && dividend);

  margin->ShowWindow(SW_SHOW);
  margin->OnActivate(TRUE);
  EXPECT_EQ(m_sink.GetParent(), margin);
  EXPECT_TRUE(margin->HoldsSink());
  CRect sinkRect;
  m_sink.GetClientRect(&sinkRect);
  EXPECT_EQ(sinkRect.Width(), 300);
  EXPECT_EQ(sinkRect.Height(), 200);

  margin->ShowWindow(SW_HIDE);
  margin->OnActivate(FALSE);
  dividend->ShowWindow(SW_SHOW);
  dividend->OnActivate(TRUE);
  EXPECT_EQ(m_sink.GetParent(), dividend);
  EXPECT_FALSE(margin->HoldsSink());

  ASSERT_EQ(m_sink.shown.size(), 2u);
  EXPECT_EQ(m_sink.shown[0].kind, 4);
  EXPECT_EQ(m_sink.shown[1].kind, 40);
  // The installation's rights name no template of these pages: the sink says so.
  EXPECT_NE(m_sink.shown[1].html.find(win::LoadStringText(43695)), std::string::npos);

  // A notice to the hidden member does not reach the sink any more.
  margin->OnSymbolChanged();
  EXPECT_EQ(m_sink.shown.size(), 2u);
  dividend->OnSymbolChanged();
  EXPECT_EQ(m_sink.shown.size(), 3u);
}

// The page's calls of the host: the style block with the pane's font sizes and the sub-mode
// kept in the tick settings; other names are not the sink's.
TEST_F(TickHtmlSinkBaseWndTest, PagesReadTheStyleAndKeepTheirSubModeInTheSettings) {
  EXPECT_EQ(CTickHtmlSink().GetPageKind(), 16);
  m_sink.SetStyleText("p{font-size:[FONTSIZE_NORMAL]px}");
  CTickHtmlSinkBaseWnd* margin = Make("CTickMarginWnd", &m_sink);
  ASSERT_NE(margin, nullptr);
  margin->ShowWindow(SW_SHOW);
  margin->OnActivate(TRUE);
  std::string out;
  ASSERT_TRUE(m_sink.OnExternalCall("GetValue", {"CSSTYPE"}, out));
  EXPECT_EQ(out, m_sink.GetStyleSheet());
  for (const char* placeholder : {"[FONTSIZE_SMALL]", "[FONTSIZE_NORMAL]", "[FONTSIZE_LARGE]"})
    EXPECT_EQ(out.find(placeholder), std::string::npos) << placeholder;
  EXPECT_NE(out.find(std::to_string(m_pane.m_settings.GetFontSize())), std::string::npos) << out;
  EXPECT_TRUE(m_sink.OnExternalCall("SetPageValue", {"TickSubMode", "2;1"}, out));
  EXPECT_EQ(m_pane.m_settings.GetHtmlSetting(), "2;1");
  ASSERT_TRUE(m_sink.OnExternalCall("GetPageValue", {"TickSubMode"}, out));
  EXPECT_EQ(out, "2;1");
  EXPECT_FALSE(m_sink.OnExternalCall("GetPageValue", {"Other"}, out));
  EXPECT_FALSE(m_sink.OnExternalCall("OpenLink", {"http://h/"}, out));
}

// Keys, the wheel and the focus given to the sink go on to its tick pane.
TEST_F(TickHtmlSinkBaseWndTest, KeysWheelAndFocusOfTheSinkGoToThePane) {
  CTickHtmlSinkBaseWnd* margin = Make("CTickMarginWnd", &m_sink);
  ASSERT_NE(margin, nullptr);
  margin->ShowWindow(SW_SHOW);
  margin->OnActivate(TRUE);
  m_sink.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  m_sink.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(m_pane.keys, (std::vector<UINT>{VK_NEXT}));
  EXPECT_EQ(m_pane.wheels, (std::vector<short>{-120}));
  m_sink.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&m_pane));
}

// The tick colours' browser control: clipped children, its focus handed to its parent.
TEST_F(TickHtmlSinkBaseWndTest, TheTickBrowserControlGivesItsFocusToItsParent) {
  CTickHtmlSinkBaseWnd* margin = Make("CTickMarginWnd", &m_sink);
  ASSERT_NE(margin, nullptr);
  margin->ShowWindow(SW_SHOW);
  CTickHtmlCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 80), margin, 77));
  EXPECT_TRUE(ctrl.GetStyle() & WS_CLIPCHILDREN);
  ctrl.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(margin));
  ctrl.DestroyWindow();
}

TEST_F(TickHtmlSinkBaseWndTest, MemberWithoutASinkWindowIgnoresTheProtocol) {
  CTickHtmlSinkBaseWnd* inst = Make("CTickInstWnd", &m_unmade);
  CTickHtmlSinkBaseWnd* report = Make("CTickReportWnd", nullptr);
  ASSERT_TRUE(inst && report);
  for (CTickHtmlSinkBaseWnd* wnd : {inst, report}) {
    wnd->ShowWindow(SW_SHOW);
    wnd->OnActivate(TRUE);
    wnd->OnSymbolChanged();
    wnd->OnMVDataNotify(4, nullptr, TRUE);
    wnd->OnDataReload();
    wnd->OnColorChanged();
    wnd->OnFontChanged();
    wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    wnd->OnActivate(FALSE);
    EXPECT_FALSE(wnd->HoldsSink());
  }
  EXPECT_TRUE(m_unmade.shown.empty());
  EXPECT_TRUE(m_sink.shown.empty());
}

TEST_F(TickHtmlSinkBaseWndTest, NoFocusSettingIsGivenBackWhenTheMemberHides) {
  m_sink.SetBrowserNoFocus(TRUE);
  CTickHtmlSinkBaseWnd* major = Make("CTickMajorWnd", &m_sink);
  ASSERT_NE(major, nullptr);
  major->ShowWindow(SW_SHOW);
  major->OnActivate(TRUE);
  // A key for the page lets the page take the focus while it is shown.
  major->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_FALSE(m_sink.IsNoFocus());
  major->OnActivate(FALSE);
  EXPECT_TRUE(m_sink.IsNoFocus());
}

TEST_F(TickHtmlSinkBaseWndTest, DestroyedMemberGivesTheSinkBackToThePane) {
  CTickHtmlSinkBaseWnd* calendar = Make("CTickCalendarWnd", &m_sink);
  ASSERT_NE(calendar, nullptr);
  calendar->ShowWindow(SW_SHOW);
  calendar->OnActivate(TRUE);
  ASSERT_EQ(m_sink.GetParent(), calendar);
  calendar->DestroyWindow();
  ASSERT_TRUE(m_sink.GetSafeHwnd()) << "the pane's sink outlives the window it was lent to";
  EXPECT_EQ(m_sink.GetParent(), &m_pane);
  CTickHtmlSinkBaseWnd* chip = Make("CChipAnysisWnd", &m_sink);
  ASSERT_NE(chip, nullptr);
  chip->ShowWindow(SW_SHOW);
  chip->OnActivate(TRUE);
  ASSERT_FALSE(m_sink.shown.empty());
  EXPECT_EQ(m_sink.shown.back().kind, 21);
}

TEST_F(TickHtmlSinkBaseWndTest, RightClickInThePageOpensThePanesMenu) {
  CTickHtmlSinkBaseWnd* holding = Make("CTickHoldingStockWnd", &m_sink);
  ASSERT_NE(holding, nullptr);
  holding->ShowWindow(SW_SHOW);
  holding->OnActivate(TRUE);
  ASSERT_NE(m_sink.GetBrowser(), nullptr);
  MSG down{};
  down.hwnd = m_sink.GetBrowser()->GetSafeHwnd();
  down.message = WM_RBUTTONDOWN;
  down.lParam = MAKELPARAM(30, 40);
  MSG up = down;
  up.message = WM_RBUTTONUP;
  EXPECT_TRUE(m_sink.PreTranslateMessage(&down)) << "the page keeps no right click";
  EXPECT_TRUE(m_sink.PreTranslateMessage(&up));
  ASSERT_EQ(m_pane.menus.size(), 1u);
  CPoint expected(30, 40);
  m_sink.GetBrowser()->ClientToScreen(&expected);
  EXPECT_EQ(m_pane.menus[0], expected);
}

// The page on paper: fitted by the side that fills it first, at least at scale 1; kinds 1 and 2
// centred under a top margin, others at the corner.
TEST(TickHtmlSinkPrintTest, PrintPageFitsThePaper) {
  struct Case {
    int h, v, w, t, kind;
    int scale, x, y;
  };
  const Case cases[] = {
      {4800, 6600, 300, 200, 1, 15, 150, 200},  // wide view: the paper's width decides
      {6600, 4800, 200, 300, 2, 14, 1900, 200},  // tall view: the height decides
      {4800, 6600, 300, 200, 3, 15, 0, 0},
      {200, 300, 300, 200, 1, 1, -50, 200},  // paper smaller than the view: scale 1
  };
  for (const Case& c : cases) {
    const CTickHtmlSink::CPrintFit fit = CTickHtmlSink::FitPrintPage(c.h, c.v, c.w, c.t, c.kind);
    EXPECT_EQ(fit.nScale, c.scale) << c.h << "x" << c.v << " kind " << c.kind;
    EXPECT_EQ(fit.x, c.x) << c.h << "x" << c.v << " kind " << c.kind;
    EXPECT_EQ(fit.y, c.y) << c.h << "x" << c.v << " kind " << c.kind;
  }
}

// The sink's own font commands step its size from the pane's; the default size again changes
// nothing and shows nothing again.
TEST_F(TickHtmlSinkBaseWndTest, FontCommandsStepTheSinksSize) {
  m_sink.SetStyleText("p{font-size:[FONTSIZE_NORMAL]px}");
  CTickHtmlSinkBaseWnd* margin = Make("CTickMarginWnd", &m_sink);
  ASSERT_NE(margin, nullptr);
  margin->ShowWindow(SW_SHOW);
  margin->OnActivate(TRUE);
  const int n = *m_sink.GetFontSetting().GetSize();
  const size_t shown = m_sink.shown.size();
  EXPECT_EQ(m_sink.OnFontCommand(pane::shared::kFontLarger), 1);
  EXPECT_EQ(*m_sink.GetFontSetting().GetSize(), StepFontSize(n, 1));
  EXPECT_NE(m_sink.GetStyleSheet().find(std::to_string(StepFontSize(n, 1))), std::string::npos)
      << m_sink.GetStyleSheet();
  ASSERT_EQ(m_sink.shown.size(), shown + 1) << "the notice page again, in the new size";
  EXPECT_NE(m_sink.shown.back().html.find(win::LoadStringText(42068)), std::string::npos);
  m_sink.SendMessage(WM_COMMAND, pane::shared::kFontDefault, 0);
  const size_t atDefault = m_sink.shown.size();
  EXPECT_EQ(m_sink.OnFontCommand(pane::shared::kFontDefault), 0);
  EXPECT_EQ(m_sink.shown.size(), atDefault);
  EXPECT_EQ(m_sink.OnFontCommand(9999), 0);
}

// A link the page follows becomes the view's address once, forgetting the page's template;
// without a template nothing is retargeted.
TEST_F(TickHtmlSinkBaseWndTest, AFollowedLinkBecomesTheViewsAddress) {
  m_sink.SetViewUrl("file:///i/info.html?k=4", "file:///i/info.html?k=%d", "4", "1", "0");
  EXPECT_TRUE(m_sink.RetargetDocument("file:///i/more.html", TRUE, TRUE));
  EXPECT_EQ(m_sink.GetViewUrl(), "file:///i/more.html");
  EXPECT_EQ(m_sink.GetUrlTemplate(), "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_sink.GetUrlParam(i), "") << i;
  EXPECT_FALSE(m_sink.OnBeforeNavigate("file:///i/third.html", 0, ""));
  EXPECT_EQ(m_sink.GetViewUrl(), "file:///i/more.html");
  EXPECT_EQ(CTickHtmlSink().GetUrlParam(2), "0001");
}

// The page's HTML data subscriptions end with the symbol (1537) and when the window that holds
// the sink is hidden; once lent, the sink keeps the base's page title and size to itself.
TEST_F(TickHtmlSinkBaseWndTest, SubscriptionsEndWithTheSymbolAndTheWindow) {
  CCallLogHtmlData data;
  m_sink.SetHtmlDataSource(&data);
  EXPECT_FALSE(m_sink.IsTickHosted());
  CTickHtmlSinkBaseWnd* margin = Make("CTickMarginWnd", &m_sink);
  ASSERT_NE(margin, nullptr);
  margin->ShowWindow(SW_SHOW);
  margin->OnActivate(TRUE);
  EXPECT_TRUE(m_sink.IsTickHosted());
  std::string out;
  EXPECT_TRUE(m_sink.GetActiveSymbol(out));
  EXPECT_FALSE(out.empty());
  ASSERT_TRUE(m_sink.OnExternalCall("AddHtmlData", {"F", "2330", "t"}, out));
  margin->OnSymbolChanged();
  ASSERT_TRUE(m_sink.OnExternalCall("AddHtmlData", {"F", "2330", "t"}, out));
  margin->ShowWindow(SW_HIDE);
  margin->OnActivate(FALSE);
  EXPECT_EQ(data.calls, (std::vector<std::string>{"Add F2330t", "Remove F2330t", "Add F2330t",
                                                  "Remove F2330t"}));
  ASSERT_TRUE(m_sink.OnExternalCall("GetBrowserSize", {}, out));
  EXPECT_EQ(out, "");
  m_sink.SetHtmlDataSource(nullptr);
}

}  // namespace

// The Hong Kong module view over the simulated market: the page makes its ten modules (stand-ins
// where a module is not in the program), lays them out by the page's rule, keeps the tabs
// shown, follows symbol changes, and hides itself for a symbol it cannot show.

#include "qo/hkpage/HKModuleViewWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/hkpage/HKPageLayout.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TabContainerWnd.h"
#include "qo/tick/TickHKModuleWnd.h"
#include "qo/tick/TickHKWnd.h"
#include "qo/tick/TickRSInfoHKModuleWnd.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOTabCtrl.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "tests/qo/tick/TickTestPane.h"
#include "qo/tick/TickTSBaseModuleWnd.h"
#include "win/Dc.h"
#include "win/Print.h"
#include "win/Surface.h"
#include "win/RuntimeClass.h"

namespace {

class HKModuleViewTest : public tick_test::TickWindowTest {
 protected:
  void SetUp() override {
    tick_test::TickWindowTest::SetUp();
    m_base = PrepareSimMarket(1);
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_notify.GetSafeHwnd()));
    ASSERT_TRUE(m_hub.Start("hkpage"));
  }
  void TearDown() override {
    if (m_view && m_view->GetSafeHwnd()) m_view.release()->DestroyWindow();
    m_view.reset();
    m_pane.m_pKey.reset();
    m_hub.Stop();
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    tick_test::TickWindowTest::TearDown();
  }
  // A view of 800 x 600 over the test pane, for the symbol.
  void Create(const char* symbol) {
    // The hosting pane shows the symbol; the view takes the pane's key.
    auto key = std::make_unique<CStockKey>();
    ASSERT_TRUE(key->Setup(symbol));
    m_pane.m_pKey = std::move(key);
    m_view = std::make_unique<CHKModuleViewWnd>();
    ASSERT_TRUE(
        m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_pane, 9116));
    m_view->InitView();
  }
  CHKPageWnd& Page() { return m_view->GetPage(); }

  std::filesystem::path m_base;
  CRecordingWnd m_notify{"engine"};
  CScratchHub m_hub;
  std::unique_ptr<CHKModuleViewWnd> m_view;
};

TEST_F(HKModuleViewTest, TheModulesOfAHongKongSymbolGoWhereThePageRuleSays) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  CHKPageWnd& page = Page();
  ASSERT_TRUE(page.GetSafeHwnd());
  ASSERT_NE(page.GetStockKey(), nullptr);
  EXPECT_TRUE(m_view->IsPageSymbol());
  EXPECT_TRUE(page.IsWindowVisible());
  std::string symbol;
  page.GetTickModeData()->GetSymbolID(symbol);
  EXPECT_EQ(symbol, "0700.HK");

  // The page sits below the header strip, the modules as the rule places them.
  CRect pageRect;
  page.GetClientRect(&pageRect);
  EXPECT_EQ(pageRect.Width(), 800);
  CTickChildWnd* first = page.GetModule(0);
  ASSERT_NE(first, nullptr);
  CClientDC dc(&page);
  const int text = first->CalcTextHeight(&dc, 0, FALSE, TRUE);
  const int digit = first->CalcTextHeight(&dc, 1, FALSE, TRUE);
  const int H = first->CalcTextHeight(&dc, text > digit ? 0 : 1, FALSE, TRUE);
  const auto rects = hkpage::CalcModuleRects(800, pageRect.Height(), H);
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot) {
    CTickChildWnd* child = page.GetModule(slot);
    ASSERT_NE(child, nullptr) << slot;
    ASSERT_TRUE(child->GetSafeHwnd()) << slot;
    CRect rc;
    child->GetWindowRect(&rc);
    page.ScreenToClient(&rc);
    EXPECT_EQ(rc, rects[static_cast<size_t>(slot)]) << slot;
  }

  // The built modules are themselves; the others stand in and say so.
  EXPECT_TRUE(page.GetModule(4)->IsKindOf(CRuntimeClass::FromName("CTickBidAskWnd")));
  EXPECT_TRUE(page.GetModule(7)->IsKindOf(CRuntimeClass::FromName("CTickHKBrokerWnd")));
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot) {
    const char* name = CHKPageWnd::GetModuleEntry(slot).pszClass;
    const bool missing = CRuntimeClass::FromName(name) == nullptr;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CHKMissingModuleWnd, page.GetModule(slot)) != nullptr, missing)
        << name;
  }
  // The first container shows its second tab (the price-volume table), found past the box.
  auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, page.GetModule(hkpage::kFirstTabSlot));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCurrentTab(), 1);
  CTickChildWnd* table = box->GetChild(1);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->IsKindOf(CRuntimeClass::FromName("CTickHKModulePVHTableWnd1")));
  EXPECT_EQ(table->GetStockKey(), page.GetStockKey());
  EXPECT_EQ(table->GetModeData(), page.GetTickModeData());
  EXPECT_TRUE(box->GetChild(0)->IsKindOf(CRuntimeClass::FromName("CTickRSInfoHKModuleWnd")));
  // The comparison list of the second container keeps its grid under the frame's top line.
  auto* lists = DYNAMIC_DOWNCAST(CTabContainerWnd, page.GetModule(hkpage::kSecondTabSlot));
  ASSERT_NE(lists, nullptr);
  auto* compare = DYNAMIC_DOWNCAST(CTickHKModuleCompareWnd, lists->GetChild(1));
  ASSERT_NE(compare, nullptr);
  ASSERT_TRUE(compare->GetGrid()->GetSafeHwnd());
  CRect module, grid;
  compare->GetWindowRect(&module);
  compare->GetGrid()->GetWindowRect(&grid);
  EXPECT_EQ(grid.top, module.top + 1);
  EXPECT_EQ(compare->GetStockKey(), page.GetStockKey());
  // The list works for the page pane above its container.
  EXPECT_EQ(compare->GetParentWnd(), static_cast<CWnd*>(&page));
  // The view state: both containers on their second tab.
  EXPECT_EQ(page.GetTabStateText(), "2;5,1#8,1#");
}

// The first container's modules leave only the 16-pixel scroll column free: the module frame
// draws the outline the tick-pane versions keep room for.
TEST_F(HKModuleViewTest, TheFirstContainersTablesUseTheModuleWidth) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, Page().GetModule(hkpage::kFirstTabSlot));
  ASSERT_NE(box, nullptr);
  auto* pvh = DYNAMIC_DOWNCAST(CTickHKModulePVHTableWnd1, box->GetChild(1));
  ASSERT_NE(pvh, nullptr);
  CRect client;
  pvh->GetClientRect(&client);
  ASSERT_GT(client.Width(), 40);
  EXPECT_EQ(pvh->GetDataRect(nullptr, TRUE), CRect(0, 1, client.right - 16, client.bottom - 1));
  EXPECT_EQ(pvh->GetDataRect(nullptr, FALSE), CRect(0, 1, client.right, client.bottom - 1));

  // The rise-and-fall tab, shown in a box of its own.
  CTickRSInfoHKModuleWnd rs;
  rs.SetParentPane(box);
  ASSERT_TRUE(rs.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 160), box, 77));
  ASSERT_NE(rs.GetModeData(), nullptr);
  ASSERT_FALSE(IsFrameDispModeTwo(&rs));
  CRect table, column;
  rs.GetTableRect(&table, nullptr, TRUE);
  EXPECT_EQ(table, CRect(1, 1, 200 - 1 - 16, 160 - 1));
  rs.GetSideColumnRect(&column);
  EXPECT_EQ(column, CRect(200 - 16, 0, 200, 160));
  rs.DestroyWindow();
}

TEST_F(HKModuleViewTest, ASymbolChangeFollowsAndAnotherMarketShowsTheNotice) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  CHKPageWnd& page = Page();
  m_view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("0005.HK"), 0);
  std::string id;
  ASSERT_NE(page.GetStockKey(), nullptr);
  page.GetStockKey()->GetID(id);
  EXPECT_EQ(id, "0005.HK");
  EXPECT_TRUE(page.IsWindowVisible());
  // A Taiwan stock: the page and its headers hide, the view paints the notice.
  m_view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("2330.TW"), 0);
  EXPECT_FALSE(m_view->IsPageSymbol());
  EXPECT_FALSE(page.IsWindowVisible());
  // Back to Hong Kong: the same page window shows again.
  const HWND before = page.GetSafeHwnd();
  m_view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("0941.HK"), 0);
  EXPECT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(page.GetSafeHwnd(), before);
  // An empty text changes nothing.
  m_view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(""), 0);
  page.GetStockKey()->GetID(id);
  EXPECT_EQ(id, "0941.HK");
}

TEST_F(HKModuleViewTest, PrintsTheViewScaledWithItsModules) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  win::CPrintJob job;
  ASSERT_TRUE(job.Open(DEVMODE(), TRUE));
  ASSERT_TRUE(job.StartDoc(""));
  ASSERT_TRUE(job.StartPage());
  CPrintInfo info;
  info.SetMaxPage(2);
  info.m_nCurPage = 1;
  m_view->PrintView(job.GetDC(), 1, 1, &info);
  ASSERT_TRUE(job.EndPage());
  const win::CSurface* page = job.GetLastPage();
  ASSERT_NE(page, nullptr);
  const CTSModulePrintPlace place = TSModulePrintPlace(page->Width(), page->Height(), 800, 600, 1);
  // The ladder's bid label (slot 365) prints where the ladder sits, scaled.
  CRect ladder;
  Page().GetModule(4)->GetWindowRect(&ladder);
  CRect view;
  m_view->GetWindowRect(&view);
  ladder.OffsetRect(-view.left, -view.top);
  const CRect printed(place.x + ladder.left * place.nScale, place.y + ladder.top * place.nScale,
                      place.x + ladder.right * place.nScale,
                      place.y + ladder.bottom * place.nScale);
  int label = 0, outside = 0;
  for (int y = printed.top; y < printed.bottom; y += 3)
    for (int x = printed.left; x < printed.right; x += 3)
      label += page->GetPixel(x, y) == Slot(365);
  for (int y = 0; y < place.y; y += 3)
    for (int x = 0; x < page->Width(); x += 3) outside += page->GetPixel(x, y) == Slot(365);
  EXPECT_GT(label, 20);
  EXPECT_EQ(outside, 0);
  // The page's header line (title and page number) sits above the view's image, in the
  // largest font of the size table (32 pixels; a 12-pixel font inks about 8 rows).
  int inked = 0, firstRow = -1, lastRow = -1;
  for (int y = 0; y < place.y; ++y)
    for (int x = 0; x < page->Width(); x += 2)
      if (page->GetPixel(x, y) != RGB(255, 255, 255)) {
        ++inked;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
      }
  EXPECT_GT(inked, 10);
  EXPECT_GT(lastRow - firstRow, 16) << firstRow << ".." << lastRow;
}

TEST_F(HKModuleViewTest, LeavingTheViewLetsGoOfTheKey) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  CHKPageWnd& page = Page();
  // Leaving the view lets go of the key; coming back takes the settings' symbol again.
  m_view->OnShowView(FALSE);
  EXPECT_EQ(page.GetStockKey(), nullptr);
  EXPECT_EQ(page.SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, 0), 0);
  m_view->OnShowView(TRUE);
  ASSERT_NE(page.GetStockKey(), nullptr);
  std::string id;
  page.GetStockKey()->GetID(id);
  EXPECT_EQ(id, "0700.HK");
}

TEST_F(HKModuleViewTest, TheKeptTabsAreShownFirst) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  CHKPageWnd& page = Page();
  EXPECT_TRUE(page.RestoreTabState("2;5,0#8,0#"));
  EXPECT_EQ(page.GetTabSelection().at(5), 0);
  EXPECT_EQ(page.GetTabSelection().at(8), 0);
  EXPECT_FALSE(page.RestoreTabState("2;5,1#"));
  EXPECT_EQ(page.GetTabSelection().size(), 1u);
}

// A tick-list notice concerns the page for its own symbol (any case) and, while the benchmarks
// are shown, for a symbol of the current benchmark list.
TEST_F(HKModuleViewTest, ATickListNoticeCountsForThePageSymbolAndItsBenchmarks) {
  ASSERT_NO_FATAL_FAILURE(Create("0700.HK"));
  CHKPageWnd& page = Page();
  CTickModeData* settings = page.GetTickModeData();
  auto benchmarks = settings->GetBenchmarkList(settings->GetBenchmarkIndex());
  ASSERT_NE(benchmarks, nullptr);
  benchmarks->Add("0941.HK", TRUE);
  struct Case {
    const char* symbol;
    bool showBenchmark;
    LRESULT relevant;
  } cases[] = {
      {"0700.hk", false, 1},
      {"0941.HK", true, 1},
      {"0941.HK", false, 0},
      {"2330.TW", true, 0},
  };
  for (const Case& c : cases) {
    settings->SetShowBenchmark(c.showBenchmark);
    NotifyTickListChange record{};
    std::strncpy(record.szID, c.symbol, sizeof record.szID - 1);
    record.nTickIndex = 99;  // a list the key does not read
    EXPECT_EQ(page.SendMessage(WM_MV_NOTIFY, MVS_SymbolTickListChange,
                               reinterpret_cast<LPARAM>(&record)),
              c.relevant)
        << c.symbol << " " << c.showBenchmark;
  }
}

// The tick pane's host makes the view on its first showing, hands it the pane's font changes
// and prints it inside the pane's own print at the pane's scale.
TEST_F(HKModuleViewTest, TheTickPaneHostPassesFontAndPrintToItsView) {
  auto key = std::make_unique<CStockKey>();
  ASSERT_TRUE(key->Setup("0700.HK"));
  m_pane.m_pKey = std::move(key);
  CTickHKWnd host;
  host.SetParentPane(&m_pane);
  ASSERT_TRUE(host.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_pane, 7));
  EXPECT_EQ(host.GetView(), nullptr) << "no view before the window is shown";
  host.Activate(TRUE);
  auto* view = dynamic_cast<CHKModuleViewWnd*>(host.GetView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetPage().GetTickModeData(), nullptr);

  // The pane's whole font choice goes to the page: the size and both faces.
  const int size = m_pane.m_settings.GetFontSize() + 1;
  m_pane.m_settings.SetFontSize(size);
  m_pane.m_settings.SetTextFontFace("Noto Sans Mono");
  m_pane.m_settings.SetDigitFontFace("DejaVu Sans");
  host.OnFontChanged();
  const CTickModeData* page = view->GetPage().GetTickModeData();
  EXPECT_EQ(page->GetFontSize(), size);
  EXPECT_EQ(page->GetTextFontFace(), "Noto Sans Mono");
  EXPECT_EQ(page->GetDigitFontFace(), "DejaVu Sans");

  // The ladder's bid label (slot 365) covers about four times the pixels at scale 2.
  auto labelPixels = [&](int scale) {
    CClientDC screen(&host);
    CDC mem;
    CBitmap bmp;
    EXPECT_TRUE(mem.CreateCompatibleDC(&screen));
    EXPECT_TRUE(bmp.CreateCompatibleBitmap(&screen, 800 * scale, 600 * scale));
    CBitmap* old = mem.SelectObject(&bmp);
    mem.SetMapMode(MM_ANISOTROPIC);
    mem.SetWindowExt(800, 600);
    mem.SetViewportExt(800 * scale, 600 * scale);
    host.FillBackground(&mem, scale);
    mem.SetMapMode(MM_TEXT);
    int n = 0;
    for (int y = 0; y < 600 * scale; y += 2)
      for (int x = 0; x < 800 * scale; x += 2) n += mem.GetPixel(x, y) == Slot(365);
    mem.SelectObject(old);
    return n;
  };
  const int one = labelPixels(1);
  EXPECT_GT(one, 10);
  EXPECT_GT(labelPixels(2), 3 * one);
  host.DestroyWindow();
}

// A pane that records which tool child it was told was shown or hidden.
class CShownTickPane : public tick_test::CTestTickPane {
 public:
  void OnToolChildShown(CWnd* pChild, BOOL bShow) override { m_shown.push_back({pChild, bShow}); }
  std::vector<std::pair<CWnd*, BOOL>> m_shown;
};

// Hiding the tick pane's host tells the pane when the pane's tool child is the view's chart
// module, which lies inside the view's page.
TEST_F(HKModuleViewTest, HidingTheTickPaneHostTellsThePaneOfTheViewsToolChild) {
  CShownTickPane pane;
  pane.m_settings.ApplyDefaults();
  pane.m_pColors = m_pane.m_pColors;
  pane.m_pKey = std::make_unique<CStockKey>();
  ASSERT_TRUE(pane.m_pKey->Setup("0700.HK"));
  ASSERT_TRUE(pane.CreateEx(0, nullptr, "pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(0, 0, 800, 600), &m_pane, 0));
  CTickHKWnd host;
  host.SetParentPane(&pane);
  ASSERT_TRUE(host.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &pane, 7));
  host.Activate(TRUE);
  auto* view = dynamic_cast<CHKModuleViewWnd*>(host.GetView());
  ASSERT_NE(view, nullptr);
  // The second tab box shows its chart module.
  auto* box = dynamic_cast<CTabContainerWnd*>(view->GetPage().GetModule(hkpage::kSecondTabSlot));
  ASSERT_NE(box, nullptr);
  auto* tabs = dynamic_cast<CQOTabCtrl*>(box->GetDlgItem(CTabContainerWnd::kTabCtrlId));
  ASSERT_NE(tabs, nullptr);
  tabs->SetCurSel(2, FALSE);
  box->SendMessage(WM_COMMAND, MAKEWPARAM(CTabContainerWnd::kTabCtrlId, QOTCN_SELCHANGE), 0);
  CWnd* chart = view->GetToolChild();
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(chart->GetParent(), view);
  pane.m_pToolChild = chart;
  host.ShowWindow(SW_HIDE);
  ASSERT_EQ(pane.m_shown.size(), 1u);
  EXPECT_EQ(pane.m_shown[0].first, chart);
  EXPECT_FALSE(pane.m_shown[0].second);
  // A tool child that is not the view's is not told of.
  pane.m_pToolChild = &pane;
  host.ShowWindow(SW_SHOW);
  EXPECT_EQ(pane.m_shown.size(), 1u);
  host.DestroyWindow();
  pane.DestroyWindow();
}

}  // namespace

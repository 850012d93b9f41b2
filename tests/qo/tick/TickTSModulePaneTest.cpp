// The time-and-sales module view and its pane: the panel above the list, the filter text from
// the panel to the list, the history's filter state, the trade date and the print placing.
#include "qo/tick/TickTSBaseModuleWnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "feed/Fields.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/FontSizes.h"
#include "qo/document/DocUrl.h"
#include "qo/document/qoDoc.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickChartChequeRateView.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "qoStock/StockKey.h"
#include "support/ScratchHub.h"
#include "win/Controls.h"
#include "win/DrawRecorder.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Print.h"
#include "win/RuntimeClass.h"

namespace {

TEST(TSModulePaneRulesTest, PanelHeightPrintPlaceAndTexts) {
  struct Panel {
    int line, height;
  } panels[] = {{10, 108}, {12, 108}, {14, 124}, {0, 108}};
  for (const Panel& p : panels)
    EXPECT_EQ(CTickPaneTSModuleWnd::PanelHeight(p.line), p.height) << p.line;

  // Portrait: the width runs out first; centred across, 200 down.
  CTSModulePrintPlace portrait = TSModulePrintPlace(2400, 3300, 400, 300, 1);
  EXPECT_EQ(portrait.nScale, 5);
  EXPECT_EQ(portrait.x, 200);
  EXPECT_EQ(portrait.y, 200);
  // Landscape of a tall pane: the height runs out first.
  CTSModulePrintPlace tall = TSModulePrintPlace(3300, 2400, 300, 800, 2);
  EXPECT_EQ(tall.nScale, 2);
  EXPECT_EQ(tall.x, (3300 - 600) / 2);
  // Another orientation: no offset; a tiny page still prints at scale 1.
  CTSModulePrintPlace other = TSModulePrintPlace(2400, 3300, 400, 300, 0);
  EXPECT_EQ(other.x, 0);
  EXPECT_EQ(other.y, 0);
  EXPECT_EQ(TSModulePrintPlace(200, 300, 400, 300, 1).nScale, 1);

  // The page's bands are in units of two device units.
  const CTSModulePageBands bands = TSModulePageBands(2400, 3300);
  EXPECT_EQ(bands.header, CRect(75, 0, 1125, 100));
  EXPECT_EQ(bands.footer, CRect(75, 1600, 1125, 1650));
  EXPECT_EQ(TSModulePrintTime(2026, 12, 31, 15, 4, 5), "2026/12/31 03:04:05");
  EXPECT_EQ(TSModulePrintTime(2026, 1, 2, 9, 30, 0), "2026/1/2 09:30:00");

  EXPECT_EQ(CTickPaneTSModuleWnd::FormatTradeDate(nullptr), "--/--/--");
  CStockKey key("MM1.TW", 32, 0);
  key.SetField(FIELD_QUOTE_DATE, 1767225600);  // 2026-01-01 00:00 UTC
  EXPECT_EQ(CTickPaneTSModuleWnd::FormatTradeDate(&key), "2026/01/01");
  for (int none : {0, static_cast<int>(0x80000000u)}) {
    key.SetField(FIELD_QUOTE_DATE, none);
    EXPECT_EQ(CTickPaneTSModuleWnd::FormatTradeDate(&key), "--/--/--") << none;
  }

  EXPECT_EQ(ZAVChequeRateDetailHtmlWnd::BuildPageUrl(""), "");
  EXPECT_EQ(ZAVChequeRateDetailHtmlWnd::BuildPageUrl("h.example"),
            "http://h.example/qozweb/dav1.aspx?a=S&c=12");
  EXPECT_EQ(CTickChartChequeRateHtmlWnd::BuildPageUrl(""), "");
  EXPECT_EQ(CTickChartChequeRateHtmlWnd::BuildPageUrl("h.example:8080"),
            "http://h.example:8080/qozweb/dav1.aspx?a=S&c=10");
  // The address goes through the views' cut of a list part.
  EXPECT_EQ(CTickChartChequeRateHtmlWnd::BuildPageUrl("h.example/x|list"),
            "http://h.example/x&c=10");
}

class TSModuleViewTest : public tick_test::TickWindowTest {
 protected:
  void TearDown() override {
    // A child view deletes itself with its window.
    if (m_view && m_view->GetSafeHwnd()) m_view.release()->DestroyWindow();
    m_view.reset();
    tick_test::TickWindowTest::TearDown();
  }
  void Create() {
    m_view = std::make_unique<CTickTSBaseModuleWnd>();
    ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_pane,
                               5));
    m_view->InitView();
  }
  CTickPaneTSModuleWnd& Pane() { return m_view->GetPane(); }
  std::unique_ptr<CTickTSBaseModuleWnd> m_view;
};

TEST_F(TSModuleViewTest, PanelOnTopTellsTheListItsFilter) {
  ASSERT_NO_FATAL_FAILURE(Create());
  CTickPaneTSModuleWnd& pane = Pane();
  ASSERT_TRUE(pane.GetSafeHwnd());
  CRect paneRect;
  pane.GetClientRect(&paneRect);
  EXPECT_EQ(paneRect.Width(), 400);
  CTickTSModuleWnd* list = pane.GetModuleList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->GetSafeHwnd());
  ZAVChequeRateDetailHtmlWnd& panel = pane.GetFilterPanel();
  EXPECT_EQ(panel.GetTargetWnd(), list->GetSafeHwnd());
  CRect panelRect, listRect;
  panel.GetWindowRect(&panelRect);
  list->GetWindowRect(&listRect);
  EXPECT_EQ(listRect.top, panelRect.bottom);
  // Eight lines of the pane's line height (its title's), at least 12 pixels each, plus 12.
  CClientDC dc(&pane);
  EXPECT_EQ(panelRect.Height(), CTickPaneTSModuleWnd::PanelHeight(pane.GetTitleHeight(&dc)));
  CRect paneScreen;
  pane.GetWindowRect(&paneScreen);
  EXPECT_EQ(listRect.bottom, paneScreen.bottom);
  // The module's own settings: one child, no tab strip, no indicator.
  CTickModeData* mode = pane.GetTickModeData();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->GetPageType(), 1);
  EXPECT_FALSE(mode->GetShowTab());
  EXPECT_EQ(pane.GetPaneRecord(), nullptr);

  // The page submits: valid parts reach the list; a bad range part shows 60311, keeps them.
  EXPECT_TRUE(panel.SubmitParams("10,5,30", "1,2", "2,1"));
  EXPECT_EQ(list->GetFilter().nRangeMin, 5);
  EXPECT_EQ(list->GetFilter().nRangeMax, 30);
  EXPECT_EQ(list->GetFilter().bsKindMask, 6u);
  EXPECT_EQ(list->GetFilter().nSideFilter, 2);
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_FALSE(panel.SubmitParams("5;10", "1", "1,1"));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(60311));
    std::string kept;
    ASSERT_TRUE(panel.GetParamsText(&kept));
    EXPECT_EQ(kept, "5;10-1-1,1") << "the panel keeps what the page set";
    EXPECT_EQ(list->GetFilter().nRangeMin, 5);
    script.Push(IDOK);
    EXPECT_FALSE(panel.SubmitParams("5", "", "1,1"));
    EXPECT_EQ(script.Requests().back().text, win::LoadStringText(60309));
  }
  EXPECT_EQ(list->GetFilter().nRangeMin, 5);
  std::string stored;
  EXPECT_FALSE(panel.GetParamsText(&stored));

  // No HTML server here: the panel is the filter form, which shows the trade date.
  EXPECT_EQ(panel.GetBrowser(), nullptr);
  pane.PushTradeDate();
  const std::string date = CTickPaneTSModuleWnd::FormatTradeDate(pane.GetStockKey());
  EXPECT_EQ(panel.GetTradeDate(), date);
  CWnd* dateLabel = panel.GetDlgItem(CChequeFilterForm::kTradeDateId);
  ASSERT_NE(dateLabel, nullptr);
  std::string shown;
  dateLabel->GetWindowText(shown);
  EXPECT_EQ(shown, win::LoadStringText(60307) + date);
}

TEST_F(TSModuleViewTest, TheFormsApplyButtonSendsItsChoicesOrTheComplaint) {
  ASSERT_NO_FATAL_FAILURE(Create());
  CTickPaneTSModuleWnd& pane = Pane();
  CTickTSModuleWnd* list = pane.GetModuleList();
  ASSERT_NE(list, nullptr);
  ZAVChequeRateDetailHtmlWnd& panel = pane.GetFilterPanel();
  ASSERT_TRUE(panel.HasForm());
  auto control = [&](UINT id) {
    CWnd* w = panel.GetDlgItem(id);
    EXPECT_NE(w, nullptr) << id;
    return w;
  };
  auto check = [&](UINT id, int state) {
    auto* box = dynamic_cast<CButton*>(control(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetCheck(state);
  };
  auto apply = [&] {
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CChequeFilterForm::kApplyId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(control(CChequeFilterForm::kApplyId)->GetSafeHwnd()));
  };
  // The form starts on the panel's own parts.
  std::string shown;
  control(CChequeFilterForm::kTermMaxId)->GetWindowText(shown);
  EXPECT_EQ(shown, "180");

  // Terms 5 to 30, kind 2 only, side 2: the list takes them.
  control(CChequeFilterForm::kTermMinId)->SetWindowText("5");
  control(CChequeFilterForm::kTermMaxId)->SetWindowText("30");
  for (UINT k = 0; k < 5; ++k) check(CChequeFilterForm::kFirstClassId + k, k == 1);
  check(CChequeFilterForm::kFirstSubClassId, BST_UNCHECKED);
  apply();
  EXPECT_EQ(list->GetFilter().nRangeMin, 5);
  EXPECT_EQ(list->GetFilter().nRangeMax, 30);
  EXPECT_EQ(list->GetFilter().bsKindMask, 4u);
  EXPECT_EQ(list->GetFilter().nSideFilter, 2);
  EXPECT_FALSE(list->GetFilter().bLinkedOnly);
  std::string text;
  ASSERT_TRUE(panel.GetParamsText(&text));
  EXPECT_EQ(text, "10,5,30-2-2,1");

  // Bad parts: the panel's complaint in a box, the list keeps its filter.
  struct Bad {
    const char* termMin;
    UINT uncheck;  // a box cleared: every class or every sub-class
    UINT complaint;
  } bad[] = {{"5;", 0, 60311}, {"5", CChequeFilterForm::kFirstClassId + 1, 60309},
             {"5", CChequeFilterForm::kFirstSubClassId + 1, 60310}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.complaint);
    control(CChequeFilterForm::kTermMinId)->SetWindowText(b.termMin);
    if (b.uncheck) check(b.uncheck, BST_UNCHECKED);
    win::CModalScript script;
    script.Push(IDOK);
    apply();
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(b.complaint));
    EXPECT_EQ(list->GetFilter().bsKindMask, 4u);
    if (b.uncheck) check(b.uncheck, BST_CHECKED);
  }
  // The kept parts show again when the view starts over.
  ASSERT_TRUE(panel.SubmitParams("10,2,9", "1", "1,0"));
  panel.InitView();
  control(CChequeFilterForm::kTermMaxId)->GetWindowText(shown);
  EXPECT_EQ(shown, "9");
  EXPECT_TRUE(list->GetFilter().bLinkedOnly);
  apply();
  EXPECT_TRUE(list->GetFilter().bLinkedOnly) << "the linked rule stays as it came";
  EXPECT_EQ(list->GetFilter().nSideFilter, 1);
}

// A view inside a document's view, so that its pane reads the document's address.
class CTsModHostView : public CView {
 public:
  void OnDraw(CDC*) override {}
};

TEST_F(TSModuleViewTest, TheAddressQueryNamesTheSymbolAndABlankOneKeepsTheStoredOne) {
  auto* doc = new CqoDoc;  // closes itself with its last view
  auto* host = new CTsModHostView;  // deletes itself with its window
  doc->AddView(host);
  ASSERT_TRUE(host->Create(nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_pane, 7));
  m_view = std::make_unique<CTickTSBaseModuleWnd>();
  ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), host, 5));
  struct Case {
    const char* url;
    const char* symbol;
  } cases[] = {{"module://19?  2317.TW ", "2317.TW"}, {"module://19?   ", "2317.TW"},
               {"module://19", "2317.TW"}, {"module://19?2330.TW", "2330.TW"}};
  for (const Case& c : cases) {
    CDocUrl url;
    ASSERT_TRUE(url.Parse(c.url)) << c.url;
    doc->SetUrl(url);
    m_view->InitView();
    std::string symbol;
    Pane().GetTickModeData()->GetSymbolID(symbol);
    EXPECT_EQ(symbol, c.symbol) << c.url;
  }
  m_view.release()->DestroyWindow();
  host->DestroyWindow();
}

TEST_F(TSModuleViewTest, HistoryStateTextAndItsRestore) {
  ASSERT_NO_FATAL_FAILURE(Create());
  CTickPaneTSModuleWnd& pane = Pane();
  CTickTSModuleWnd* list = pane.GetModuleList();
  ASSERT_NE(list, nullptr);
  std::string state;
  m_view->GetStateText(state);
  EXPECT_EQ(state, "63&0");
  EXPECT_EQ(m_view->GetStateKind(), IModuleStateView::kStateInExtra);

  struct Case {
    const char* extra;
    int side;
  } cases[] = {{"62&2", 2}, {"62&7", 0}, {"1&1", 1}, {"nothing", 1}, {"", 1}};
  for (const Case& c : cases) {
    pane.RestoreFilterState(c.extra);
    EXPECT_EQ(list->GetFilter().nSideFilter, c.side) << c.extra;
    EXPECT_EQ(list->GetFilter().bsKindMask, 63u) << c.extra;
  }
}

TEST_F(TSModuleViewTest, PrintsThePaneScaledAndCentredUnderTheHeader) {
  ASSERT_NO_FATAL_FAILURE(Create());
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
  CRect rc;
  Pane().GetClientRect(&rc);
  const CTSModulePrintPlace place =
      TSModulePrintPlace(page->Width(), page->Height(), rc.Width(), rc.Height(), 1);
  ASSERT_GT(place.nScale, 1);
  auto count = [&](const CRect& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; y += 4)
      for (int x = area.left; x < area.right; x += 4) n += page->GetPixel(x, y) == colour;
    return n;
  };
  const CRect pane(place.x, place.y, place.x + rc.Width() * place.nScale,
                   place.y + rc.Height() * place.nScale);
  const int inside = count(pane, Slot(20));
  EXPECT_GT(inside, (pane.Width() / 4) * (pane.Height() / 4) / 2);
  // The margins beside the pane stay white; the header's text sits above it.
  if (place.x > 8) {
    const CRect margin(0, pane.top, place.x - 4, pane.bottom);
    EXPECT_EQ(count(margin, Slot(20)), 0);
  }
  const CRect header(0, 0, page->Width(), place.y);
  int inked = 0;
  for (int y = header.top; y < header.bottom; ++y)
    for (int x = header.left; x < header.right; x += 2) inked += page->GetPixel(x, y) != RGB(255, 255, 255);
  EXPECT_GT(inked, 0);
}

TEST_F(TSModuleViewTest, TheViewIsMadeByClassNameAndKeepsThePaneAsAMember) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickTSBaseModuleWnd");
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<CTickTSBaseModuleWnd*>(obj.get()), nullptr);
  // Destroying the pane window leaves the member object alone (no self-deletion).
  ASSERT_NO_FATAL_FAILURE(Create());
  Pane().DestroyWindow();
  EXPECT_FALSE(Pane().GetSafeHwnd());
  EXPECT_EQ(Pane().GetChildClass(1), RUNTIME_CLASS(CTickTSModuleWnd));
  EXPECT_EQ(Pane().GetChildClass(2), nullptr);
}

// Before a rate page loads, its browser takes the login's user-key headers as its own, and the
// keyboard filter of the system parameters.
TEST_F(TSModuleViewTest, TheFilterPanelHearsTheStockManagerWhileItLives) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tspanel"));
  ASSERT_NO_FATAL_FAILURE(Create());
  ZAVChequeRateDetailHtmlWnd& panel = Pane().GetFilterPanel();
  EXPECT_TRUE(panel.IsNoticeJoined());
  const HWND hPanel = panel.GetSafeHwnd();
  EXPECT_FALSE(hub->AddNotifyWnd(hPanel)) << "registered once";
  m_view.release()->DestroyWindow();
  EXPECT_FALSE(hub->RemoveNotifyWnd(hPanel)) << "unregistered with its window";
  hub.Stop();
}

TEST_F(TSModuleViewTest, TheRatePageGoesWithTheUserKeyHeaders) {
  ASSERT_NO_FATAL_FAILURE(Create());
  ZAVChequeRateDetailHtmlWnd& panel = Pane().GetFilterPanel();
  std::unique_ptr<CQOHtmlCtrl> html = chequerate::MakePageBrowser(&panel, nullptr);
  ASSERT_NE(html, nullptr);
  CSysParam* params = GetSysParam();
  ASSERT_NE(params, nullptr);
  const int keyboard = params->GetKeyBoardType();
  QOVFini();
  ASSERT_TRUE(QOVDefaultLogin(
      "<Result><Data><HTMLServer>h.example</HTMLServer><MVKey>k1</MVKey></Data></Result>"));
  QOVSetUserInfo(16, "alice", "");
  CFontSizeSetting font;
  font.ResetSize();
  std::string style = "old";
  for (int type : {1, 0}) {
    params->SetKeyBoardType(type);
    const std::string url = ZAVChequeRateDetailHtmlWnd::BuildPageUrl("h.example");
    chequerate::PreparePage(html.get(), &panel, font, url, &style);
    EXPECT_EQ(html->m_strHeader.find("HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\n"), 0u)
        << html->m_strHeader;
    EXPECT_EQ(html->GetbFilterKeyboard(), type != 0);
  }
  // Without a login the page loads without them.
  QOVFini();
  chequerate::PreparePage(html.get(), &panel, font, "http://h.example/", &style);
  EXPECT_EQ(html->m_strHeader, "");
  params->SetKeyBoardType(keyboard);

  // A font step at the end of the table changes nothing; one back restyles the page.
  font.SetSize(GetLargestFontSize());
  style = "old";
  EXPECT_FALSE(chequerate::StepPageFont(html.get(), &panel, ID_FONT_SIZE_LARGER, &font, &style));
  EXPECT_EQ(*font.GetSize(), GetLargestFontSize());
  EXPECT_EQ(style, "old");
  EXPECT_TRUE(chequerate::StepPageFont(html.get(), &panel, ID_FONT_SIZE_SMALLER, &font, &style));
  EXPECT_EQ(*font.GetSize(), StepFontSize(GetLargestFontSize(), -1));
  EXPECT_NE(style, "old");
  html->DestroyWindow();
}

}  // namespace

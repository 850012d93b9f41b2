// The trade book over a trade-book group: its tabs and views (made at once or on first
// selection), the first-tab message, connection changes, the dialog that hosts it, and the
// symbol callback the frame manager lends the trading model.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/report/ViewBase.h"
#include "qo/trade/TradeBookDlg.h"
#include "qo/trade/TradeBookWnd.h"
#include "qo/trade/TradeSymbolCallback.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "toolkit/TabControl.h"
#include "win/Controls.h"
#include "win/ModalHook.h"

class CBookTestView : public CViewBase {
  DECLARE_DYNCREATE(CBookTestView)

 public:
  static int s_nMade;
  CBookTestView() { ++s_nMade; }
  int initialUpdates = 0;
  int idleUpdates = 0;
  std::string own;
  std::vector<std::string> serviceChanges;

  void OnInitialUpdate() override {
    CViewBase::OnInitialUpdate();
    ++initialUpdates;
  }
  void LoadViewState(CXTPPropExchange* pPX) override { PX_String(pPX, "Own", own, ""); }
  void OnTradeServiceChanged(const std::string& id, BOOL connected) override {
    serviceChanges.push_back(id + (connected ? ":on" : ":off"));
  }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_IDLEUPDATECMDUI) ++idleUpdates;
    return CViewBase::OnMessage(message, wParam, lParam, pResult);
  }
};
IMPLEMENT_DYNCREATE(CBookTestView, CViewBase)
int CBookTestView::s_nMade = 0;

namespace tradebooktest {

std::string Book(int preCreate, const char* thirdClass = "CBookTestView") {
  return "<XTConfig><GroupDoc ID='513' ViewCount='3' PreCreate='" + std::to_string(preCreate) +
         "' OrderView='513,0' MatchView='513,2'>"
         "<View-0 Class='CBookTestView' Description='Orders' Own='a'/>"
         "<View-1 Class='CBookTestView' Description='Matches' Own='b'/>"
         "<View-2 Class='" +
         thirdClass +
         "' Description='Holdings' Own='c'/>"
         "</GroupDoc><GroupDoc ID='500' ViewCount='1'><View-0 Class='CBookTestView'/></GroupDoc>"
         "</XTConfig>";
}

class TradeBookTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
    book = std::make_unique<CTradeBookWnd>();
    ASSERT_TRUE(book->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &host,
                             CTradeBookDlg::kBookId));
    CBookTestView::s_nMade = 0;
  }
  void TearDown() override {
    if (book->GetSafeHwnd()) book->DestroyWindow();
    host.DestroyWindow();
  }
  CBookTestView* View(int n) { return dynamic_cast<CBookTestView*>(book->GetTabView(n)); }
  void Select(int n) { book->GetTabControl()->SetCurSel(n); }

  CRecordingWnd host{"host"};
  std::unique_ptr<CTradeBookWnd> book;
};

TEST_F(TradeBookTest, APreCreatedGroupMakesEveryViewAtOnce) {
  ASSERT_TRUE(book->LoadTradeBookText(Book(1)));
  ASSERT_TRUE(book->BuildTabs(CTradeBookWnd::kTradeBookGroup));
  ASSERT_EQ(book->GetTabCount(), 3);
  EXPECT_EQ(CBookTestView::s_nMade, 3);
  EXPECT_EQ(book->GetTabControl()->GetItem(1)->GetCaption(), "Matches");
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(View(i), nullptr) << i;
    EXPECT_EQ(View(i)->GetDlgCtrlID(), static_cast<int>(CTradeBookWnd::kFirstViewId) + i);
    EXPECT_EQ(View(i)->GetParent(), book->GetTabControl()) << "a child of the tab control";
  }
  EXPECT_EQ(View(2)->own, "c") << "each view reads its own element";
  EXPECT_EQ(book->GetGroupPoint(0), CPoint(513, 0));
  EXPECT_EQ(book->GetGroupPoint(3), CPoint(513, 2));
  EXPECT_EQ(book->GetGroupPoint(1), CPoint(-1, -1));
  EXPECT_FALSE(book->BuildTabs(514)) << "a group the text has not";
}

TEST_F(TradeBookTest, ViewsComeOnFirstSelectionAndTheFirstTabMessageAlwaysPicksTabZero) {
  ASSERT_TRUE(book->LoadTradeBookText(Book(0, "CNoSuchView")));
  ASSERT_TRUE(book->BuildTabs(CTradeBookWnd::kTradeBookGroup));
  // Selecting tab 0 made its view; nothing else is made.
  EXPECT_EQ(book->SendMessage(CTradeBookWnd::QOM_SELECT_FIRST_TAB, 2, 2), 1);
  EXPECT_EQ(book->GetCurrentTab(), 0);
  ASSERT_NE(View(0), nullptr);
  EXPECT_EQ(View(1), nullptr);
  EXPECT_EQ(View(0)->initialUpdates, 1);
  EXPECT_GT(View(0)->idleUpdates, 0);
  EXPECT_TRUE(View(0)->IsWindowVisible());

  Select(1);
  ASSERT_NE(View(1), nullptr);
  EXPECT_TRUE(View(1)->IsWindowVisible());
  EXPECT_FALSE(View(0)->IsWindowVisible()) << "only the selected tab's view shows";
  // A class that does not exist leaves its tab empty; the next activation tries again.
  Select(2);
  EXPECT_EQ(book->GetCurrentTab(), 2);
  EXPECT_EQ(book->GetTabView(2), nullptr);
  book->SendMessage(CTradeBookWnd::QOM_ACTIVATE_TAB, 0, 0);
  EXPECT_EQ(book->GetTabView(2), nullptr);
  EXPECT_EQ(CBookTestView::s_nMade, 2);

  EXPECT_EQ(book->SendMessage(CTradeBookWnd::QOM_SELECT_FIRST_TAB, 0, 7), 1);
  EXPECT_EQ(book->GetCurrentTab(), 0);
  EXPECT_TRUE(View(0)->IsWindowVisible());

  // Closing the views destroys them with their tabs.
  book->CloseViews();
  EXPECT_EQ(book->GetTabCount(), 0);
}

TEST_F(TradeBookTest, ConnectionChangesReachTheViewsAndADisconnectEmptiesTheSharedRecords) {
  ASSERT_TRUE(book->LoadTradeBookText(Book(1)));
  ASSERT_TRUE(book->BuildTabs(CTradeBookWnd::kTradeBookGroup));
  ASSERT_TRUE(book->AddShareRec(std::make_shared<CViewShareRec>("acc", 1, 2)));
  ASSERT_EQ(book->FindShareRecsByName("acc").size(), 1u);
  for (int i = 0; i < 3; ++i) View(i)->serviceChanges.clear();  // what creation told them
  book->OnTradeConnState("S1", 1);
  EXPECT_EQ(book->FindShareRecsByName("acc").size(), 1u);
  book->OnTradeConnState("S1", 0);
  EXPECT_TRUE(book->FindShareRecsByName("acc").empty());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(View(i)->serviceChanges, std::vector<std::string>({"S1:on", "S1:off"}));
}

TEST_F(TradeBookTest, WithoutATradeBookTextThereAreNoTabs) {
  // The broker's configuration holds no trade-book group here.
  book->ReloadTradeBook();
  EXPECT_EQ(book->GetTabCount(), 0);
  EXPECT_FALSE(book->LoadTradeBookText("<XTConfig"));
  EXPECT_FALSE(book->BuildTabs(CTradeBookWnd::kTradeBookGroup));
  EXPECT_EQ(book->SendMessage(CTradeBookWnd::QOM_SELECT_FIRST_TAB, 0, 0), 1);
}

TEST_F(TradeBookTest, TheDialogFillsItsClientAreaAndPassesEachConnectionChangeOnce) {
  CTradeBookDlg dlg(&host);
  ASSERT_TRUE(dlg.Create(CTradeBookDlg::kTemplateId, &host));
  CTradeBookWnd* hosted = dlg.GetTradeBook();
  ASSERT_NE(hosted, nullptr);
  EXPECT_EQ(hosted->GetDlgCtrlID(), static_cast<int>(CTradeBookDlg::kBookId));
  dlg.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  CRect client, inner;
  dlg.GetClientRect(&client);
  hosted->GetWindowRect(&inner);
  EXPECT_EQ(inner.Size(), client.Size());

  ASSERT_TRUE(hosted->LoadTradeBookText(Book(1)));
  ASSERT_TRUE(hosted->BuildTabs(CTradeBookWnd::kTradeBookGroup));
  auto* first = dynamic_cast<CBookTestView*>(hosted->GetTabView(0));
  ASSERT_NE(first, nullptr);
  first->serviceChanges.clear();  // what creation told it
  dlg.SetConnState("S1", 0);
  dlg.SetConnState("S1", 0);
  dlg.SetConnState("S1", 1);
  dlg.SetConnState("S1", 1);
  EXPECT_EQ(first->serviceChanges, std::vector<std::string>({"S1:off", "S1:on"}));
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.GetTradeBook(), nullptr);
}

// ---- The symbol callback ----

class TradeSymbolCallbackTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(hub.Start("qotradesymcb"));
    ASSERT_TRUE(host.CreateTop(0, 0, 300, 100, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &host, 100));
  }
  void TearDown() override {
    host.DestroyWindow();
    hub.Stop();
  }
  CScratchHub hub;
  CRecordingWnd host{"owner"};
  CEdit edit;
};

TEST_F(TradeSymbolCallbackTest, TheSearchFillsTheEditAndTheOutputsOnlyOnSuccess) {
  std::unique_ptr<ITradeSymbolCallback> callback = std::make_unique<CTradeSymbolCallback>();
  win::CModalScript script([](const win::ModalRequest&) { return IDCANCEL; });
  std::string id, info;
  ASSERT_TRUE(callback->SearchSymbol(&edit, &host, "2330", id, info));
  EXPECT_EQ(id, "2330.TW");
  std::string shown;
  edit.GetWindowText(shown);
  EXPECT_EQ(shown, info);
  EXPECT_EQ(info.rfind("2330 ", 0), 0u) << info;
  // An empty text searches the edit's own.
  edit.SetWindowText("2317");
  ASSERT_TRUE(callback->SearchSymbol(&edit, &host, "", id, info));
  EXPECT_EQ(id, "2317.TW");
  // Nothing chosen: FALSE, outputs untouched.
  id = info = "kept";
  EXPECT_FALSE(callback->SearchSymbol(&edit, &host, "no such symbol", id, info));
  EXPECT_EQ(id, "kept");
  // An edit without a window.
  CEdit loose;
  EXPECT_FALSE(callback->SearchSymbol(&loose, &host, "2330", id, info));
  // No edit at all: the outputs only.
  ASSERT_TRUE(callback->SearchSymbol(nullptr, &host, "2454", id, info));
  EXPECT_EQ(id, "2454.TW");
}

// The exchange of the symbol as the hub's symbol table names it, granted by the table; a symbol
// the table does not know is no exchange at all.
TEST_F(TradeSymbolCallbackTest, ExchangeAuthorisationIsTheHubsLookUpOfTheSymbolsExchange) {
  std::unique_ptr<ITradeSymbolCallback> callback = std::make_unique<CTradeSymbolCallback>();
  hub->GetSymbolTableMgr()->InitAuthorizedExch({"HK"});
  struct Case {
    const char* id;
    BOOL found;
    int authorized;
  } const cases[] = {
      {"0700.HK", TRUE, 1},
      {"2330.TW", TRUE, 0},   // known, on an exchange the user may not see
      {"9999.HK", FALSE, 0},  // unknown, though its suffix names a granted exchange
      {"", FALSE, 0},
  };
  for (const Case& c : cases) {
    int authorized = -1;
    EXPECT_EQ(callback->IsExchAuthorized(c.id, &authorized), c.found) << c.id;
    EXPECT_EQ(authorized, c.authorized) << c.id;
  }
  EXPECT_TRUE(callback->IsExchAuthorized("0700.HK", nullptr));
  hub.Stop();
  int authorized = -1;
  EXPECT_FALSE(callback->IsExchAuthorized("0700.HK", &authorized)) << "no hub";
  EXPECT_EQ(authorized, 0);
}

}  // namespace tradebooktest

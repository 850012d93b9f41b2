// The edition's symbol box on a running program's main frame, logged in to the simulated
// market: typing a code shows the symbols found as the user types, Enter opens the symbol, and
// the drop-down's entry for more results hands the typed text to the search dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "support/DataInitAnswer.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/PageFramework.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/services/SysParam.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/RecentSymbolList.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "win/ModalHook.h"
#include "win/Path.h"

namespace {

class CSymbolFrameApp : public CTraceApp {
 public:
  CSymbolFrameApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class SymbolBoxFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
    std::filesystem::create_directories(m_install / "Config");
    std::ofstream(m_install / "Config" / "MVSim.ini")
        << "[Market]\nSeed=5\nDate=20261216\nStartTime=091000\nSpeed=60\n";
    CQovAccountFile accounts;
    ASSERT_TRUE(accounts.Load());
    accounts.Remove("demo");
    ASSERT_TRUE(accounts.Add("demo", "s3cret!", CQovAccountFile::kMinIterations));
    ASSERT_TRUE(accounts.Save());
  }

  // The program started and logged in to the simulated market: its first main frame.
  CMainFrame* StartLoggedIn(CSymbolFrameApp& app) {
    app.m_argv = {"qozRuvo"};
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
    EXPECT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
    CMainFrame* frame = GetFrameMgr() ? GetFrameMgr()->GetMainFrame(0) : nullptr;
    PumpPosted();
    Searches().clear();
    GetRecentSymbols()->Clear();
    return frame;
  }

  static void Close(CSymbolFrameApp& app, CMainFrame* frame) {
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
    app.ExitInstance();
  }

  // The texts the symbol search dialog opened with, and the symbols it listed first.
  struct CSearchSeen {
    std::string text;
    std::string first;
  };
  static std::vector<CSearchSeen>& Searches() {
    static std::vector<CSearchSeen> seen;
    return seen;
  }

  // The symbol search takes the first symbol it lists instead of being cancelled.
  static bool& ChooseFirst() {
    static bool choose = false;
    return choose;
  }

  // The user logs in as "demo" and cancels the symbol search (or takes its first symbol);
  // message boxes get Yes, anything else Cancel.
  static int AnswerAsTheUser(const win::ModalRequest& r) {
    if (auto* search = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window))) {
      CSearchSeen seen;
      search->GetDlgItemText(CSymbolSearchDlg::kEdit, seen.text);
      if (!search->GetListed().empty()) seen.first = search->GetListed().front();
      Searches().push_back(seen);
      if (!ChooseFirst() || seen.first.empty()) return IDCANCEL;
      if (CWnd* list = search->GetDlgItem(CSymbolSearchDlg::kList))
        list->SendMessage(LB_SETCURSEL, 0, 0);
      search->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return IDOK;
    }
    if (IsDataInitRequest(r)) return LetDataInitEnd(r);
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      dlg->SetDlgItemText(CLoginDlg::kUserEdit, "demo");
      dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, "s3cret!");
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      EXPECT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
      return IDOK;
    }
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  }
};

// A user page file with the panes of the frame's first page.
std::string MakeSymbolPage(CMainFrame* frame) {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  IPageSetModel* set = doc ? doc->GetPageSetModel() : nullptr;
  EXPECT_NE(set, nullptr);
  if (!set) return {};
  const int system = set->GetFlag(IPageSetModel::kSystem);
  set->SetFlag(IPageSetModel::kSystem, 0);
  std::string bytes;
  EXPECT_TRUE(CqoDoc::BuildPageFile(*set, bytes));
  set->SetFlag(IPageSetModel::kSystem, system);
  const std::string folder = GetUserFolders()->GetPageFolder();
  const std::string path = folder + "\\SymbolPage.qop";
  std::filesystem::create_directories(win::NativePath(folder));
  std::ofstream(win::NativePath(path), std::ios::binary) << bytes;
  return path;
}

// The active pane of the frame's active page view, and the symbol its settings hold.
CPaneWnd* ActivePane(CMainFrame* frame) {
  CMDIChildWnd* child = frame->MDIGetActive();
  auto* view = DYNAMIC_DOWNCAST(CqoView, child ? child->GetActiveView() : nullptr);
  auto* page = view ? dynamic_cast<CPageViewWnd*>(view->GetChildView()) : nullptr;
  return page ? page->GetActivePaneWnd() : nullptr;
}

std::string PaneSymbol(CPaneWnd* pane) {
  CPaneRecord* record = pane ? pane->GetPaneRecord() : nullptr;
  CModeData* data = record ? record->GetCurrentModeData() : nullptr;
  std::string symbol;
  if (data) data->GetSymbolID(symbol);
  return symbol;
}

void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
}

void TypeText(const std::string& text) {
  for (char c : text) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(c);
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
}

TEST_F(SymbolBoxFrameTest, TheToolbarBoxFindsTypedSymbolsAndEnterOpensTheSymbol) {
  win::CModalScript script(&AnswerAsTheUser);
  CSymbolFrameApp app;
  CMainFrame* frame = StartLoggedIn(app);
  ASSERT_NE(frame, nullptr);

  // The box the application toolbar placed, enabled through the frame's command updates.
  auto* box = dynamic_cast<COZMSymbolComboBox*>(frame->FindSymbolBox(FALSE));
  ASSERT_NE(box, nullptr);
  frame->GetCommandBars()->UpdateCommandBars();
  EXPECT_TRUE(box->GetEnabled());
  GetRecentSymbols()->Add("0050.TW");
  GetRecentSymbols()->Add("2330.TW");
  COZMSymbolEdit* edit = box->GetOZMEdit();
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit->GetSafeHwnd(); }));

  // Each text the user stops at is searched: the recent match first, then the symbols found.
  struct Step {
    const char* keys;
    const char* text;
    std::vector<std::string> first;  // the first rows of the drop-down
  };
  const Step steps[] = {
      {"23", "23", {"2330.TW", "-"}},
      {"30", "2330", {"2330.TW", "-"}},
  };
  for (const Step& step : steps) {
    TypeText(step.keys);
    ASSERT_TRUE(PumpUntil([&] {
      return edit->GetLastSearched() == step.text && edit->GetPendingCount() == 0;
    })) << step.text;
    ASSERT_GT(box->GetCount(), static_cast<int>(step.first.size())) << step.text;
    for (size_t i = 0; i < step.first.size(); ++i)
      EXPECT_EQ(box->GetLBText(static_cast<int>(i)), step.first[i]) << step.text << " " << i;
    for (int i = 0; i < box->GetCount(); ++i) EXPECT_NE(box->GetLBText(i), "0050.TW") << step.text;
    CSymbolListBox* list = box->GetSymbolList()->GetListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsWindowVisible()) << step.text;
  }

  // Enter takes the typed text: the page of kind 1 opens for the symbol, which heads the recent
  // symbols. (The first page has no active pane to show the symbol in.)
  GetSysParam()->SetCustomPage0(MakeSymbolPage(frame));
  PressKey(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] {
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
    return doc && doc->GetUrlPath().find("SymbolPage") != std::string::npos;
  }));
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  EXPECT_EQ(doc->GetUrl().GetQuery(), "2330.TW") << doc->GetUrl().GetText();
  ASSERT_FALSE(GetRecentSymbols()->GetEntries().empty());
  EXPECT_EQ(GetRecentSymbols()->GetEntries().front(), "2330.TW");
  EXPECT_TRUE(Searches().empty());
  EXPECT_FALSE(box->GetSymbolList()->IsListVisible());

  // The search button opens the search with the box's text and shows the chosen symbol without
  // a new page. The symbol page's active pane is a quote list; it holds the symbol of its focused
  // row (the list's first, 2330.TW), so it takes any symbol: the chosen one (the list's second
  // row) gets the list's focus and the page stays. The pane needs its size to place the focus.
  CPaneWnd* pane = ActivePane(frame);
  ASSERT_NE(pane, nullptr);
  ASSERT_EQ(pane->GetPaneRecord()->GetMode(), 4);
  EXPECT_EQ(PaneSymbol(pane), "2330.TW");
  ASSERT_TRUE(PumpUntil([&] {
    CRect rc;
    pane->GetClientRect(&rc);
    return rc.Height() > 100;
  }));
  box->SetEditText(" 2317 ");
  CXTPControl* search = box->GetParent()->GetControls()->FindControl(5015);
  ASSERT_NE(search, nullptr);
  ChooseFirst() = true;
  search->OnExecute();
  ChooseFirst() = false;
  ASSERT_EQ(Searches().size(), 1u);
  EXPECT_EQ(Searches()[0].text, "2317");
  ASSERT_FALSE(Searches()[0].first.empty());
  EXPECT_EQ(Searches()[0].first, "2317.TW");
  doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetUrl().GetQuery(), "2330.TW");
  EXPECT_EQ(ActivePane(frame), pane);
  EXPECT_EQ(PaneSymbol(pane), Searches()[0].first);
  EXPECT_EQ(GetRecentSymbols()->GetEntries().front(), Searches()[0].first);

  Close(app, frame);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(SymbolBoxFrameTest, TheMoreEntryHandsTheTypedTextToTheSearchDialog) {
  win::CModalScript script(&AnswerAsTheUser);
  CSymbolFrameApp app;
  CMainFrame* frame = StartLoggedIn(app);
  ASSERT_NE(frame, nullptr);
  auto* box = dynamic_cast<COZMSymbolComboBox*>(frame->FindSymbolBox(FALSE));
  ASSERT_NE(box, nullptr);
  COZMSymbolEdit* edit = box->GetOZMEdit();
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == edit->GetSafeHwnd(); }));
  TypeText("2330");
  ASSERT_TRUE(
      PumpUntil([&] { return edit->GetLastSearched() == "2330" && edit->GetPendingCount() == 0; }));
  ASSERT_GE(box->GetCount(), 1);
  EXPECT_EQ(box->GetLBText(0), "2330.TW");
  CSymbolListBox* list = box->GetSymbolList()->GetListBox();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsWindowVisible());

  // A search with more than 50 symbols ends in the more entry; choosing it takes no symbol: the
  // typed text goes to the search dialog although the hub knows the code.
  std::vector<std::string> found;
  for (int i = 0; i < 51; ++i) found.push_back(std::to_string(7000 + i) + ".TW");
  edit->FillSearchResult("2330", found);
  const int more = box->GetCount() - 1;
  ASSERT_EQ(box->GetLBText(more), ">");
  list->SetTopIndex(more);
  const CPoint pt = list->GetItemRect(more).CenterPoint();
  Searches().clear();
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  ASSERT_EQ(Searches().size(), 1u);
  EXPECT_EQ(Searches()[0].text, "2330");
  EXPECT_EQ(Searches()[0].first, "2330.TW");
  // The flag went with that search; the cancelled search leaves the text in the box.
  EXPECT_FALSE(frame->IsSearchNext());
  EXPECT_EQ(box->GetEditText(), "2330");
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_TRUE(GetRecentSymbols()->GetEntries().empty());

  Close(app, frame);
  EXPECT_TRUE(script.Errors().empty());
}

}  // namespace

// The edition's symbol box on a running program's main frame, logged in to the simulated
// market: typing a code shows the symbols found as the user types, and the drop-down's entry
// for more results hands the next typed symbol to the search dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/FrameMgr.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/RecentSymbolList.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"
#include "win/ModalHook.h"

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

  // The user logs in as "demo"; message boxes get Yes, anything else Cancel.
  static int AnswerAsTheUser(const win::ModalRequest& r) {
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

TEST_F(SymbolBoxFrameTest, TypingShowsTheSymbolsFoundAndMoreAsksTheSearchDialog) {
  win::CModalScript script(&AnswerAsTheUser);
  CSymbolFrameApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
  ASSERT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
  CMainFrame* frame = GetFrameMgr()->GetMainFrame(0);
  ASSERT_NE(frame, nullptr);

  // A symbol box on a bar of the frame, as the application toolbars place it.
  CXTPToolBar* bar = frame->GetCommandBars()->Add("Symbol test", xtpBarTop);
  auto* box = new COZMSymbolComboBox(frame);
  bar->GetControls()->Add(box, 5013);
  box->SetFlags(xtpFlagManualUpdate);
  box->SetDropDownListStyle(FALSE);
  box->SetWidth(160);
  frame->RecalcLayout();
  PumpPosted();
  COZMSymbolEdit* edit = box->GetOZMEdit();
  ASSERT_NE(edit, nullptr);
  GetRecentSymbols()->Clear();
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

  // A search with more than 50 symbols ends in the more entry; choosing it marks the frame's
  // next typed symbol for the search dialog and takes no symbol.
  std::vector<std::string> found;
  for (int i = 0; i < 51; ++i) found.push_back(std::to_string(7000 + i) + ".TW");
  edit->FillSearchResult("2330", found);
  const int more = box->GetCount() - 1;
  ASSERT_EQ(box->GetLBText(more), ">");
  list->SetTopIndex(more);
  const CPoint pt = list->GetItemRect(more).CenterPoint();
  EXPECT_FALSE(frame->IsSearchNext());
  list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(frame->IsSearchNext());
  EXPECT_EQ(box->GetEditText(), "2330");
  EXPECT_FALSE(list->IsWindowVisible());

  frame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  app.ExitInstance();
  EXPECT_TRUE(script.Errors().empty());
}

}  // namespace

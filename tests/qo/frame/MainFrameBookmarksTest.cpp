// The main frame's bookmark commands on the user's bookmark file: the first file made for the
// bar, a new category chosen, the chosen category followed through a new order and gone after a
// deletion, each change rebuilding the bar.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../app/AppTestSupport.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/AutoPlayList.h"
#include "qo/pane/AutoPlayListDlg.h"
#include "qo/document/BookmarkDlgs.h"
#include "qo/document/BookmarkStore.h"
#include "qo/document/qoDoc.h"
#include "qo/base/AppHost.h"
#include "qo/frame/BookmarkBarModel.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOToolBar.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrQov.h"
#include "win/ModalHook.h"
#include "win/Path.h"

namespace {

// Starts the whole program with a local account and drives the first main frame by command
// messages, with a script answering each dialog. The first test takes the bookmark file through
// creation, a new category, a new order, a deletion and an added page, comparing the file, the
// saved LastGroup and the bar's selection on the way. The second picks a list in the auto-play
// manager and checks that playing starts. Both need the login script in place before InitInstance,
// and both close the frame and wait for the frame manager to go before ExitInstance.
class CBookmarkApp : public CTraceApp {
 public:
  CBookmarkApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class BookmarkFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Written before InitInstance runs, so the program starts without its splash window.
    WriteIni("[App]\nShowSplash=0\n");
  }
  static CMainFrame* Frame(int i) { return GetFrameMgr()->GetMainFrame(i); }
  // A local account and the script that logs it in; every other request goes to answer.
  static std::unique_ptr<win::CModalScript> LoggedInScript(
      std::function<int(const win::ModalRequest&)>& answer) {
    CQovAccountFile accounts;
    EXPECT_TRUE(accounts.Load());
    // An account left by an earlier run is dropped first, so Add starts from a file without
    // "demo".
    accounts.Remove("demo");
    EXPECT_TRUE(accounts.Add("demo", "s3cret!", CQovAccountFile::kMinIterations));
    EXPECT_TRUE(accounts.Save());
    // answer is captured by reference: a test changes the reply to later dialogs by assigning to
    // it. It must outlive the script, which is why the tests declare it first. While it is empty,
    // requests other than the login are cancelled.
    return std::make_unique<win::CModalScript>([&answer](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) {
        auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
        dlg->SetDlgItemText(CLoginDlg::kUserEdit, "demo");
        dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, "s3cret!");
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // The wait runs inside the modal call, so the login dialog is not answered with IDOK until
        // the session reaches state 2 or the wait gives up.
        EXPECT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
        return IDOK;
      }
      return answer ? answer(r) : IDCANCEL;
    });
  }
  static void StartLoggedIn(CBookmarkApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    // InitInstance returning is not enough; the tests go on only when the stock manager has a user
    // id.
    ASSERT_TRUE(PumpUntil([] { return g_pStockMgr && !g_pStockMgr->GetUserID().empty(); }, 20000));
  }
  static std::vector<std::string> Groups() {
    CBookmarkBarModel model;
    // A new model reads the file on each call, so the names are what was saved and not what a
    // frame holds in memory.
    model.LoadFile(GetBookmarkFilePath());
    std::vector<std::string> names;
    for (const CBookmarkGroup& g : model.GetGroups()) names.push_back(g.name);
    return names;
  }
};

// Each step builds on the one before: 5 groups, a sixth at index 5, moved to index 3, deleted
// again, then a page added to group 0.
TEST_F(BookmarkFrameTest, CategoryCommandsChangeTheFileAndEveryFrameFollowsItsCategory) {
  std::function<int(const win::ModalRequest&)> answer;
  auto script = LoggedInScript(answer);
  CBookmarkApp app;
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn(app));
  CMainFrame* frame = Frame(0);
  // Removed after the start, so the reload below has to make the file itself.
  std::filesystem::remove(win::NativePath(GetBookmarkFilePath()));

  // The bar's first build makes the user's first file.
  frame->GetRegConfig().SaveInt("BMBar", "Visible", 1);
  frame->ReloadBookmarkBar();
  ASSERT_EQ(Groups().size(), 5u);
  auto* bar = dynamic_cast<CQOToolBar*>(frame->GetBookmarkBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetBookmarkFolderSel(), 0);

  // A new category: named in the name dialog, chosen, shown.
  answer = [](const win::ModalRequest& r) {
    if (r.resourceId == CBMNameDlg::kTemplateId) {
      // Typed with spaces around it; the file gets "Mine".
      CWnd::FromHandle(::GetDlgItem(r.window, CBMNameDlg::kNameEdit))->SetWindowText(" Mine ");
      return IDOK;
    }
    return IDCANCEL;
  };
  frame->SendMessage(WM_COMMAND, 25352, 0);
  ASSERT_EQ(Groups().size(), 6u);
  // The five first groups hold 0 to 4, so the new one is appended at 5.
  EXPECT_EQ(Groups()[5], "Mine");
  EXPECT_EQ(frame->GetRegConfig().LoadInt("BMBar", "LastGroup", -1), 5);
  EXPECT_EQ(bar->GetBookmarkFolderSel(), 5) << "the change rebuilt the bar";

  // A new order: the frame keeps showing its category at its new place.
  answer = [](const win::ModalRequest& r) {
    if (r.resourceId != CBMCategoryOrderDlg::kTemplateId) return IDCANCEL;
    CWnd* dlg = CWnd::FromHandle(r.window);
    static_cast<CListBox*>(CWnd::FromHandle(::GetDlgItem(r.window, CBMCategoryOrderDlg::kList)))
        ->SetCurSel(5);
    // Each press moves the selected category up one place: from 5 to 4, then to 3.
    for (int i = 0; i < 2; ++i)
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CBMCategoryOrderDlg::kUp, BN_CLICKED), 0);
    return IDOK;
  };
  frame->SendMessage(WM_COMMAND, 25355, 0);
  EXPECT_EQ(Groups()[3], "Mine");
  EXPECT_EQ(bar->GetBookmarkFolderSel(), 3);

  // Deleting it asks first; only yes deletes.
  answer = [](const win::ModalRequest& r) {
    return r.kind == win::ModalKind::MessageBox ? IDNO : IDCANCEL;
  };
  frame->SendMessage(WM_COMMAND, 25354, 0);
  EXPECT_EQ(Groups().size(), 6u);
  answer = [](const win::ModalRequest& r) {
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  };
  frame->SendMessage(WM_COMMAND, 25354, 0);
  EXPECT_EQ(Groups().size(), 5u);
  // The default of 7 proves that -1 was really stored, since a missing value would read as 7. With
  // no category kept, the bar falls back to group 0.
  EXPECT_EQ(frame->GetRegConfig().LoadInt("BMBar", "LastGroup", 7), -1) << "its category is gone";
  EXPECT_EQ(bar->GetBookmarkFolderSel(), 0);

  // The active page joins the chosen category under its title.
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->IsModified()) << "an unchanged page needs no saving first";
  std::string shown;
  answer = [&shown](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDNO;
    if (r.resourceId != CBMAddDlg::kTemplateId) return IDCANCEL;
    // Reads the caption the dialog proposes and leaves it unchanged, so the entry must carry the
    // page's title.
    CWnd::FromHandle(::GetDlgItem(r.window, CBMAddDlg::kCaptionEdit))->GetWindowText(shown);
    return IDOK;
  };
  frame->SendMessage(WM_COMMAND, 25343, 0);
  EXPECT_EQ(shown, doc->GetTitle());
  CBookmarkBarModel model;
  ASSERT_TRUE(model.LoadFile(GetBookmarkFilePath()));
  ASSERT_EQ(model.GetGroups()[0].entries.size(), 1u);
  EXPECT_EQ(model.GetGroups()[0].entries[0].text, doc->GetTitle());
  // The file holds the address escaped and with its placeholders collapsed, so one side is
  // unescaped and the other collapsed before they are compared.
  EXPECT_EQ(CBookmarkBarModel::UnescapeUrl(model.GetGroups()[0].entries[0].url),
            GetAppHost()->CollapsePlaceholders(doc->GetUrl().GetText()));
  EXPECT_EQ(bar->GetControls()->FindControl(25311) != nullptr, true) << "the bar shows it";

  answer = [](const win::ModalRequest& r) {
    // Yes to any message box on closing, so that a question cannot keep the frame open.
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  };
  frame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  app.ExitInstance();
}

// The auto-play command opens the list manager; its OK chooses the list and starts playing.
TEST_F(BookmarkFrameTest, AutoPlayCommandPlaysTheListChosenInTheManager) {
  std::function<int(const win::ModalRequest&)> answer;
  auto script = LoggedInScript(answer);
  CBookmarkApp app;
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn(app));
  CMainFrame* frame = Frame(0);
  CAutoPlayListSet* set = GetAutoPlayListSet();
  // Emptied first, so "first" and "second" get the indexes 0 and 1 that the checks below rely on.
  set->RemoveAll();
  for (const char* name : {"first", "second"}) {
    auto list = std::make_unique<CAutoPlayList>();
    list->m_strName = name;
    list->m_strID = NewGuidText();
    list->AddItem({"p", "module://0", 5});
    set->Add(std::move(list));
  }
  // Cancel plays nothing.
  answer = [](const win::ModalRequest&) { return IDCANCEL; };
  frame->SendMessage(WM_COMMAND, 6017, 0);
  EXPECT_FALSE(frame->IsAutoPlaying());
  answer = [](const win::ModalRequest& r) {
    if (r.resourceId != CAutoPlayListDlg::kTemplateId) return IDCANCEL;
    auto* list =
        static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(r.window, CAutoPlayListDlg::kList)));
    EXPECT_EQ(list->GetItemCount(), 2);
    CRect row;
    // Row 1 is "second". It is clicked at its centre with button down and up, so the choice goes
    // through the list's own mouse handling.
    list->GetItemRect(1, &row, LVIR_BOUNDS);
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                      MAKELPARAM(row.CenterPoint().x, row.CenterPoint().y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.CenterPoint().x, row.CenterPoint().y));
    return IDOK;
  };
  frame->SendMessage(WM_COMMAND, 6017, 0);
  EXPECT_TRUE(frame->IsAutoPlaying());
  // The choice is kept under the frame's index, and 1 is the row clicked.
  EXPECT_EQ(set->GetSelection(frame->GetFrameIndex()), 1);
  // Stopped before the lists are removed, so no timer turns pages from an emptied set.
  frame->StopRotateTimer();
  set->RemoveAll();
  answer = [](const win::ModalRequest& r) {
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  };
  frame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  app.ExitInstance();
}

}  // namespace

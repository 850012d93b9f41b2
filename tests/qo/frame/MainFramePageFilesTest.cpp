// The frame's page dialogs end to end: the common pages edited and saved, symbol lists chosen
// for export and written where the save dialog points.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/CommonPageDlg.h"
#include "qo/pane/ExportPageDlg.h"
#include "qoSSFile/SSFile.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/TestEnv.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// The frame manager's class is set in the constructor, so it is in place before InitInstance runs.
class CPageFilesApp : public CTraceApp {
 public:
  CPageFilesApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class PageFilesFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  // The test owns the app and passes it by reference, because the returned frame is used for the
  // rest of the test. ASSERT macros need a void function, so failures here are only recorded and
  // the caller checks the returned pointer.
  CMainFrame* StartFrame(CPageFilesApp& app) {
    app.m_argv = {"qozRuvo"};
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(CancelStartLogin());
    return GetFrameMgr()->GetMainFrame(0);
  }
};

TEST_F(PageFilesFrameTest, TheCommonPagesEditedInTheDialogAreKeptAndSaved) {
  CPageFilesApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  const std::string pages = GetUserFolders()->GetPageFolder();
  fs::create_directories(win::NativePath(pages));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // dialog opens. The folder has to be created first, since a stream makes no directories.
  std::ofstream(win::NativePath(pages + "\\Morning.qop")) << "<Page/>";
  frame->SetCommonPage(0, "R\\Old.qop", "Old");
  // The script must exist before command 6000 is sent: the dialog opens inside that SendMessage,
  // and this lambda plays the user.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    auto* dlg = dynamic_cast<CCommonPageDlg*>(CWnd::FromHandle(r.window));
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return IDCANCEL;
    EXPECT_EQ(dlg->GetCommonList().GetCount(), 1);
    int row = -1;
    for (size_t i = 0; i < dlg->GetTreeRows().size(); ++i)
      if (dlg->GetTreeRows()[i]->strTitle == "Morning") row = static_cast<int>(i);
    EXPECT_GE(row, 0);
    dlg->GetPageTree().SetCurSel(row);
    // The same page is added twice on purpose. "Old" holds entry 0, so the second press is
    // expected in entry 2, named "Morning(1)" to keep the names apart, with the address unchanged.
    for (int i = 0; i < 2; ++i)
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CCommonPageDlg::kIdAdd, BN_CLICKED), 0);
    return IDOK;
  });
  frame->SendMessage(WM_COMMAND, 6000, 0);
  std::string url, name;
  frame->GetCommonPage(0, url, name);
  EXPECT_EQ(name, "Old");
  frame->GetCommonPage(2, url, name);
  EXPECT_EQ(name, "Morning(1)");
  EXPECT_EQ(url, pages + "\\Morning.qop");
  std::ifstream saved(win::NativePath(CMainFrame::GetCommonPageFile()));
  const std::string text((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_NE(text.find("Morning(1)"), std::string::npos);
}

TEST_F(PageFilesFrameTest, CheckedSymbolListsAreExportedWithTheSystemListMarked) {
  CPageFilesApp app;
  CMainFrame* frame = StartFrame(app);
  ASSERT_NE(frame, nullptr);
  CQOSymbolListMgr* lists = g_pStockMgr->GetSymbolListMgr();
  ASSERT_NE(lists, nullptr);
  ASSERT_TRUE(lists->AddSymbolList("Tech", LIST_TYPE_USER, "Tech", "2330.TW,2454.TW", 1));
  const std::string target = (QoTestScratch() / "out" / "lists.dsl").string();
  std::vector<std::string> rows;
  bool cancelledOnce = false;
  // This lambda is entered again while it is still running: the OK click sent below asks for a
  // save path before it returns. The state that has to last across calls is therefore captured by
  // reference.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    if (r.path) {
      // The first path request is cancelled and must leave the dialog open; the next one gets the
      // target.
      if (!cancelledOnce) {
        cancelledOnce = true;
        return IDCANCEL;
      }
      *r.path = target;
      return IDOK;
    }
    auto* dlg = dynamic_cast<CExportSymbolListDlg*>(CWnd::FromHandle(r.window));
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return IDCANCEL;
    CListCtrl& list = dlg->GetList();
    int tech = -1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
      rows.push_back(list.GetItemText(i, 0));
      if (rows.back() == "Tech") tech = i;
    }
    // With nothing checked OK is disabled; one tick has to enable it.
    EXPECT_FALSE(dlg->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_GE(tech, 0);
    list.SetCheck(tech, TRUE);
    EXPECT_TRUE(dlg->GetDlgItem(IDOK)->IsWindowEnabled());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(dlg->IsEnded());  // the file dialog was cancelled
    return IDOK;
  });
  fs::create_directories(QoTestScratch() / "out");
  frame->SendMessage(WM_COMMAND, 6019, 0);
  const std::string suffix = win::LoadStringText(CExportSymbolListDlg::kStrSystemSuffix);
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::string("台股") + suffix), rows.end());
  ISSFile* file = ssFileOpen(target.c_str(), "Test", 0, SSFILE_MODE_READ);
  ASSERT_NE(file, nullptr);
  // The zeroed buffer and the size passed as 63 keep the last byte zero, so the text stays
  // terminated.
  char text[64] = {};
  file->Read("FileContentSymbolList_0", text, sizeof text - 1);
  // Tech is the one list the test checks, so it is expected under index 0. EXPECT rather than
  // ASSERT lets Release run even on a mismatch.
  EXPECT_EQ(std::string(text), "1,Tech");
  file->Release();
}

}  // namespace

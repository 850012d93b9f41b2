// The user information dialog with its three pages (authorisations, installed programs, updates),
// the update offers of the login service, the update-required notice and the companion setup;
// nothing is downloaded or started.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "QOVObj/QOVObj.h"
#include "QOVObj/QOVUpdate.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/NoticePopup.h"
#include "qo/app/QocMgr.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/QovNotices.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "qo/session/UserInfoDlg.h"
#include "qo/session/UserVerDlg.h"
#include "qoTrade/DealMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "toolkit/PopupControl.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Registry.h"

namespace {

// Checks the text helpers of the dialog's pages, then runs the dialog itself on a hidden frame
// manager. The fixture builds manager, application and frame; tests add programs to the
// installed-program table and offers to the login service's update list, and a notification
// carries the offers into the table. The updates page and the upgrade notice then show what the
// table entries hold. Message boxes are answered by a modal script, which also records them for
// the checks. Login data, offers and the resource handle are shared by the whole process, so the
// tear-down resets offers and handle.
TEST(UserAuthTime, DateAndTimeOfAnAuthorisation) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Eight digits give midnight and twelve give hour and minute. With ten digits the lone hour is
  // dropped, so the time is midnight again; four digits are too few for a date and give an empty
  // text.
  for (const Case& c :
       {Case{"20240105", "2024/01/05 00:00"}, Case{"202401050930", "2024/01/05 09:30"},
        Case{"2024010509", "2024/01/05 00:00"}, Case{"2024", ""}})
    EXPECT_EQ(CUserAuthDlg::FormatAuthTime(c.text), c.shown) << c.text;
}

class UserInfo : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Records of an earlier run would otherwise take part in the test.
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    // String and dialog resources are looked up in this library from here on, so it has to be set
    // before windows are created or texts loaded.
    AfxSetResourceHandle(resources);
    owner = std::make_unique<CQocMgr>();
    app = std::make_unique<CqoApp>();
    app->SetRegistryKey("Qozu");
    app->m_pszProfileName = "QOZ";
    frame = std::make_unique<CDiagnosticFrameMgr>();
    // The application gets a plain pointer; the fixture keeps ownership of the frame.
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
    GetLoginInfo()->Name("alice");
  }
  void TearDown() override {
    // Released in the reverse order of creation, while the base fixture's environment is still in
    // place.
    frame.reset();
    app.reset();
    owner.reset();
    // The offers live outside the fixture's objects, so they have to be emptied by hand or the
    // next test would start with them.
    QOVSetUpdateInfo({});
    QOVFini();
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  // Two programs the registry lists; the second one hidden.
  void Programs() {
    CInstalledProgramTable* table = frame->GetInstalledProgramTable();
    ASSERT_NE(table, nullptr);
    for (const char* name : {"Alpha", "Hidden"}) {
      auto entry = std::make_unique<CInstalledProgram>();
      entry->m_strName = name;
      entry->m_strExecutable = std::string(name) + ".exe";
      entry->m_strVersion = "1.0";
      entry->m_strInstallDate = "20240101";
      entry->m_arrHistory.emplace_back("20230101", "0.9");
      // 0 keeps a program off the pages, though it stays in the table and can still be offered an
      // update.
      entry->m_nShow = std::string(name) == "Hidden" ? 0 : 1;
      // Command ids follow on from the first one by the current count, so Alpha gets the first id
      // and Hidden the next. The table takes over the entry.
      table->Add(CInstalledProgramTable::kFirstCommandId + table->GetCount(), std::move(entry));
    }
  }
  // The login service offers version 2.0 of both programs.
  void Offers() {
    CUpItemVector items;
    for (const char* name : {"Alpha", "Hidden"})
      items.push_back({name, {{"setup.exe", "2.0", "http://updates.invalid/setup.exe", "faster"}}});
    // The list has to be in place before the notification below, which makes the frame manager's
    // table take it over.
    QOVSetUpdateInfo(items);
    GetMgrQov()->OnDataNotify(QOV_NOTIFY_VERSION, 0);
  }
  CUserInfoDlg* Open() {
    // SendMessage returns after the command is handled, so the dialog can be fetched at once.
    frame->SendMessage(WM_COMMAND, QOC_USER_DIALOG, 0);
    CUserInfoDlg* dlg = frame->GetUserInfoDlg();
    // A fatal assertion cannot be used in a function that returns a value, so callers check the
    // pointer themselves.
    EXPECT_TRUE(dlg && dlg->GetSafeHwnd() && dlg->IsWindowVisible());
    return dlg;
  }

  std::unique_ptr<CQocMgr> owner;
  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CDiagnosticFrameMgr> frame;
};

TEST_F(UserInfo, OpensOnItsPagesWithTheUsersName) {
  CUserInfoDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  std::string name;
  dlg->GetDlgItemText(CUserInfoDlg::kUserNameText, name);
  EXPECT_EQ(name, "alice");
  // FromHandlePermanent finds only objects already attached to a window, so the cast reaches the
  // dialog's own tab control and not a temporary wrapper.
  auto* tabs = static_cast<CTabCtrl*>(
      CWnd::FromHandlePermanent(::GetDlgItem(dlg->GetSafeHwnd(), CUserInfoDlg::kTabs)));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetItemCount(), 3);
  EXPECT_EQ(tabs->GetItemText(2), win::LoadStringText(37097));
  EXPECT_EQ(dlg->GetPage(), 0);
  EXPECT_TRUE(dlg->GetPageWnd(0)->IsWindowVisible());
  EXPECT_TRUE(tabs->ClickItem(1));
  EXPECT_EQ(dlg->GetPage(), 1);
  EXPECT_TRUE(dlg->GetPageWnd(1)->IsWindowVisible());
  EXPECT_FALSE(dlg->GetPageWnd(0)->IsWindowVisible());
  // Pages are numbered 0 to 2; an index past the end is refused and the current page stays.
  EXPECT_FALSE(dlg->SelectPage(3));
  EXPECT_EQ(dlg->GetPage(), 1);
  // Closing hides it; the next command shows the same window on the same page.
  dlg->SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(dlg->IsWindowVisible());
  // The same pointer shows that closing hides the window rather than replacing it.
  EXPECT_EQ(Open(), dlg);
  EXPECT_EQ(dlg->GetPage(), 1);
}

TEST_F(UserInfo, AuthorisationsShowTheGrantedExchangesAndCannotBeChanged) {
  const auto base = PrepareSimMarket();
  CRecordingWnd notices("notices");
  ASSERT_TRUE(notices.CreateTop(0, 0, 10, 10, WS_POPUP));
  // An assertion failing inside the helper would only leave the helper; the wrapper ends this test
  // too.
  ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, notices.GetSafeHwnd()));
  void* records = nullptr;
  int count = 0;
  ASSERT_TRUE(MVGetExch(&records, &count, 1));
  ASSERT_GE(count, 2);
  const auto* exch = static_cast<const MVExchRecord*>(records);
  // The id is copied into a string before the record buffer is freed, since exch points into that
  // buffer. The caller has to free the buffer.
  const std::string granted = std::to_string(exch[1].nExchID);
  std::free(records);
  // Only the second exchange is granted, so row 0 shows the refused state and row 1 the granted
  // one. It is set before the dialog opens and fills its list.
  QOVSetLoginInfo(QOV_INFO_EXCH, granted.c_str());

  CUserInfoDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  auto* auth = static_cast<CUserAuthDlg*>(dlg->GetPageWnd(0));
  CSizedListCtrl& list = auth->GetList();
  ASSERT_EQ(list.GetItemCount(), count);
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_EQ(list.GetItemText(0, 2), "");
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_EQ(list.GetItemText(1, 2), "2000/01/01 00:00");
  EXPECT_EQ(list.GetItemText(1, 3), "9999/12/31 00:00");
  // The columns fit the rows the list was filled with, not only their titles.
  {
    CClientDC dc(&list);
    // Text is measured in the list's own font, because a fresh device context would use another
    // one and give other widths. The old font is put back before the context is released.
    CFont* font = list.GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    for (int col : {1, 2, 3}) {
      EXPECT_GT(list.GetColumnWidth(col), dc.GetTextExtent(list.GetItemText(1, col)).cx) << col;
    }
    if (old) dc.SelectObject(old);
  }
  // The check boxes show the rights; a click does not change them.
  for (int item : {0, 1}) {
    CRect row;
    ASSERT_TRUE(list.GetSubItemRect(item, 0, LVIR_BOUNDS, row));
    // Eight pixels from the row's left edge, at half its height, is where the check box is hit.
    list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(row.left + 8, row.top + row.Height() / 2));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.left + 8, row.top + row.Height() / 2));
  }
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_TRUE(list.GetCheck(1));
  dlg->DestroyWindow();
  StopSimEngine();
}

TEST_F(UserInfo, InstalledProgramsPageListsOnlyShownProgramsWithTheirHistory) {
  ASSERT_NO_FATAL_FAILURE(Programs());
  CUserInfoDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  CUserForm* page = dlg->GetPageWnd(1);
  auto* programs = static_cast<CListBox*>(
      CWnd::FromHandlePermanent(::GetDlgItem(page->GetSafeHwnd(), CUserUpDlg::kPrograms)));
  // Two programs are in the table, and the hidden one is left out.
  ASSERT_EQ(programs->GetCount(), 1);
  std::string item;
  programs->GetText(0, item);
  EXPECT_EQ(item, CUserUpDlg::ItemText("Alpha", "1.0", "20240101"));
  std::string history;
  page->GetDlgItemText(CUserUpDlg::kHistoryText, history);
  const std::string version = win::LoadStringText(37105);
  // Older versions come first and the installed one last: 0.9 of 20230101 from the history, then
  // 1.0 of 20240101 from the entry itself.
  EXPECT_EQ(history, "Alpha: \r\n" + version + ": 0.9 ( 20230101 )\r\n" + version +
                         ": 1.0 ( 20240101 )\r\n\r\n");
}

TEST_F(UserInfo, OffersOfTheLoginServiceReachTheUpdatesPageAndAreNotDownloaded) {
  ASSERT_NO_FATAL_FAILURE(Programs());
  ASSERT_NO_FATAL_FAILURE(Offers());
  // The entry stays owned by the table, so the pointer is used to watch its state through the
  // steps below.
  CInstalledProgram* alpha = frame->GetInstalledProgramTable()->FindByName("Alpha");
  EXPECT_EQ(alpha->m_update.strVersion, "2.0");
  EXPECT_EQ(alpha->m_update.strPath, "http://updates.invalid/setup.exe");
  // Every box is answered with OK, however many appear; the requests are searched afterwards for
  // the one that matters.
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  // The login service's command: the dialog opens on the updates page and the pending
  // download runs there; it is reported as not available.
  frame->ShowUpdates(1);
  CUserInfoDlg* dlg = frame->GetUserInfoDlg();
  ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
  EXPECT_EQ(dlg->GetPage(), CUserInfoDlg::kUpdatesPage);
  // The command has been taken by the page, so it would not run a second time.
  EXPECT_EQ(dlg->GetPendingCommand(), 0);
  CUserVerDlg* page = dlg->GetUpdatesPage();
  ASSERT_EQ(page->GetList().GetItemCount(), 1);  // the hidden program is not listed
  EXPECT_EQ(page->GetList().GetItemText(0, 0), "Alpha");
  // Offered version, then the offer's description in brackets.
  EXPECT_EQ(page->GetList().GetItemText(0, 1), "2.0 ( faster )");
  std::string address;
  page->GetDlgItemText(CUserVerDlg::kAddressText, address);
  EXPECT_EQ(address, "http://updates.invalid/setup.exe");
  std::string percent;
  page->GetDlgItemText(CUserVerDlg::kPercentText, percent);
  EXPECT_EQ(percent, "0.00%");
  const std::string notAvailable = FormatResourceText(37480, "http://updates.invalid/setup.exe");
  // The report may come from a posted message, so messages are pumped until it has been recorded.
  EXPECT_TRUE(PumpUntil([&] {
    for (const win::ModalRequest& r : script.Requests())
      if (r.text == notAvailable) return true;
    return false;
  }));
  // The refused download leaves the entry as if none had been started.
  EXPECT_EQ(alpha->m_update.nState, 0);

  // An installer already in the folder is not started either; the offer is forgotten.
  alpha->m_update.nState = 2;
  page->SendMessage(WM_COMMAND, CUserVerDlg::kDownloadButton, 0);
  EXPECT_EQ(alpha->m_update.strPath, "");
  EXPECT_EQ(page->GetList().GetItemCount(), 0);
}

TEST_F(UserInfo, TheUpgradeNoticeLinksToWhatTheFurthestDownloadAllows) {
  ASSERT_NO_FATAL_FAILURE(Programs());
  CInstalledProgramTable* table = frame->GetInstalledProgramTable();
  CInstalledProgram* alpha = table->FindByName("Alpha");
  // No download yet: the link opens the updates page.
  ASSERT_NO_FATAL_FAILURE(Offers());
  // Held by reference, so the checks below see each change the notice makes to its style.
  PopupStyle& style = frame->GetPopupStyle(CFrameMgr::kNoticeStyle);
  EXPECT_FALSE(frame->IsNoticePopupClosed());
  EXPECT_EQ(style.nKind, PopupStyle::kUpgrade);
  EXPECT_EQ(style.versionText, "2.0");
  EXPECT_EQ(style.linkText, win::LoadStringText(37039));
  EXPECT_EQ(style.nLinkCommand, 6623);

  // An installer newer than the offer is already downloaded: the notice links to it, and the
  // older offer leaves it in place.
  struct Case {
    int state;
    UINT text;
    int command;
  };
  // State 1 gives text 37040 with command 6624, state 2 gives 37041 with 6625; without a download
  // it was 37039 with 6623.
  for (const Case& c : {Case{1, 37040, 6624}, Case{2, 37041, 6625}}) {
    alpha->m_update.strVersion = "3.0";
    alpha->m_nDownloadState = c.state;
    // The entry holds 3.0 and the offer is 2.0, so nothing is updated: the result is 0 and the
    // download state survives.
    EXPECT_EQ(frame->UpgradeInfoUpdate(), 0) << c.state;
    EXPECT_FALSE(frame->IsNoticePopupClosed());
    EXPECT_EQ(style.linkText, win::LoadStringText(c.text)) << c.state;
    EXPECT_EQ(style.nLinkCommand, c.command) << c.state;
    EXPECT_EQ(alpha->m_nDownloadState, c.state);
    CNoticePopupControl* popup = frame->GetNoticePopup();
    bool linked = false;
    for (int i = 0; i < popup->GetItemCount(); ++i)
      linked = linked || popup->GetItem(i)->GetID() == c.command;
    // The style alone is not enough; the popup's items must also contain the link's command.
    EXPECT_TRUE(linked) << c.state;
  }
  // A newer offer forgets the download, and the link goes back to the updates page.
  alpha->m_update.strVersion = "1.5";
  // Now 2.0 is newer than the stored 1.5. One entry is updated, and its download state, still 2
  // from the last pass, goes back to 0.
  EXPECT_EQ(frame->UpgradeInfoUpdate(), 1);
  EXPECT_EQ(alpha->m_nDownloadState, 0);
  EXPECT_EQ(style.nLinkCommand, 6623);
  // The popup is closed before the frame manager is torn down.
  frame->CloseNoticePopup();
}

TEST_F(UserInfo, PercentsAndTimeStampsOfTheDetails) {
  EXPECT_EQ(CUserVerDlg::PercentText(0, 0), "0.00%");
  EXPECT_EQ(CUserVerDlg::PercentText(5, 0), "500.00%");  // an unknown total counts as 1
  // One of three parts is 33.333... percent, shown with two decimals.
  EXPECT_EQ(CUserVerDlg::PercentText(1, 3), "33.33%");
  EXPECT_EQ(CUserVerDlg::StampText("20240105093000"), "2024/01/05 09:30:00");
  // A version number is not a time stamp of fourteen digits and gives an empty text.
  EXPECT_EQ(CUserVerDlg::StampText("2.0"), "");
}

TEST_F(UserInfo, UpdateRequiredNoticeLogsOutAndOpensTheUpdatesPageOnOK) {
  ASSERT_NO_FATAL_FAILURE(Programs());
  std::vector<std::string> seen;
  // Dialogs are noted by resource id and message boxes by text, so one list keeps the order of
  // both. OK is the answer that leads on to the updates page.
  win::CModalScript script([&](const win::ModalRequest& r) {
    seen.push_back(r.kind == win::ModalKind::Dialog ? "dialog:" + std::to_string(r.resourceId)
                                                    : "box:" + r.text);
    return IDOK;
  });
  frame->ShowUpdateRequired();
  ASSERT_FALSE(seen.empty());
  // Just the first request is fixed here; what follows it is answered but not compared.
  EXPECT_EQ(seen[0], "dialog:385");
  CUserInfoDlg* dlg = frame->GetUserInfoDlg();
  ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
  EXPECT_EQ(dlg->GetPage(), CUserInfoDlg::kUpdatesPage);
}

TEST_F(UserInfo, CompanionSetupHasNoAddressHereAndSaysSo) {
  win::CModalScript script;
  script.Push(IDOK);
  frame->ShowCompanionSetup();
  // The setup continues from posted messages, so the box appears only once they are handled.
  PumpPosted();
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(38898));
  EXPECT_FALSE(frame->GetSetupProgressDlg()->IsWindowVisible());
  // The status read when no download has been recorded.
  EXPECT_EQ(CSetupProgressDlg::ReadProgress(), "NoFile");
  // The progress survives in the installation's file.
  CSetupProgressDlg::WriteProgress("Download");
  EXPECT_EQ(CSetupProgressDlg::ReadProgress(), "Download");
  EXPECT_TRUE(std::filesystem::exists(m_install / "SetupStatus.ini"));
}

TEST_F(UserInfo, CompanionSetupTakesTheActiveServicesDownloadAddress) {
  // The active trading service is shared beyond this test, so the former one is kept and set again
  // at the end.
  const std::string previous = DealMgr()->GetActServiceTSID();
  ASSERT_TRUE(DealMgr()->SetActService("USDL"));
  CTradeSvcSetting* setting = GetTradeSvcSetting("USDL");
  ASSERT_NE(setting, nullptr) << "the frame manager's registry";
  // The address has to be stored before ShowCompanionSetup, which reads it from the active
  // service's settings.
  setting->SetActionValue(TRADESVC_ACTION_US_DOWNLOAD, "https://127.0.0.1:9/companion.exe");
  win::CModalScript script;
  script.Push(IDOK);
  frame->ShowCompanionSetup();
  PumpPosted();
  EXPECT_EQ(frame->GetSetupProgressDlg()->GetAddress(), "https://127.0.0.1:9/companion.exe");
  // Nothing is fetched: the address is named as not available, not as missing.
  ASSERT_EQ(script.Requests().size(), 1u);
  // 38898 is the text for a missing address, which the test above expects.
  EXPECT_NE(script.Requests()[0].text, win::LoadStringText(38898));
  EXPECT_NE(script.Requests()[0].text.find("https://127.0.0.1:9/companion.exe"), std::string::npos)
      << script.Requests()[0].text;
  if (!previous.empty()) DealMgr()->SetActService(previous);
}

TEST_F(UserInfo, InstallersAreNeverRun) {
  win::CModalScript script;
  script.Push(IDOK);
  // An empty path is refused without a box, so the single queued OK is left for the call below.
  EXPECT_FALSE(frame->RunDownloadedInstaller("", TRUE, nullptr));
  EXPECT_TRUE(script.Requests().empty());
  // A given path is refused as well, but with a box that names it.
  EXPECT_FALSE(frame->RunCompanionInstaller("C:\\setup.exe", TRUE, nullptr));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, FormatResourceText(37480, "C:\\setup.exe"));
}

}  // namespace

// The page document's modification levels and closing, system pages, titles, home and toolbar
// tooltips.

#include <gtest/gtest.h>

#include <string>

#include "MiniModeHost.h"
#include "PageDocTestSupport.h"
#include "support/TestStringLibrary.h"
#include "qo/document/MenuRights.h"
#include "qo/pane/PaneRecord.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/ToolTips.h"

namespace {

using namespace qodoc_test;

// SetPageModified returns 0 and leaves the level at 0 until the document has an active page. With
// one, it returns 1 on every step, even when the requested level is not taken, so the return value
// does not tell whether the level moved.
TEST_F(PageDocTest, ModificationLevelsRiseForceAndReset) {
  CTestDoc doc;
  EXPECT_EQ(doc.SetPageModified(2), 0) << "no page set";
  // This address gives a page set without a page, so the next call is refused for want of an
  // active page, not for want of a set.
  ASSERT_TRUE(doc.OnOpenDocument("page://"));
  EXPECT_EQ(doc.SetPageModified(2), 0) << "no active page";
  EXPECT_EQ(doc.GetModifiedLevel(), 0);

  ASSERT_TRUE(doc.OnNewDocument());
  struct Step {
    int level;
    BOOL force;
    int expected;
  };
  // The rows run on one document, so each expected level depends on the row before. A plain 1
  // after 2 stays at 2, a forced 1 lowers it, a plain 0 resets without force, and the last row
  // goes straight from 0 to 2.
  const Step steps[] = {{1, FALSE, 1}, {2, FALSE, 2}, {1, FALSE, 2},
                        {1, TRUE, 1},  {0, FALSE, 0}, {2, TRUE, 2}};
  for (const Step& s : steps) {
    EXPECT_EQ(doc.SetPageModified(s.level, TRUE, s.force), 1);
    EXPECT_EQ(doc.GetModifiedLevel(), s.expected) << s.level << " " << s.force;
  }
  EXPECT_FALSE(doc.IsModified()) << "the framework's flag is never set";
  // Even a direct call to the framework's setter has no effect on IsModified, so code that needs
  // to know about changes has to read GetModifiedLevel.
  doc.SetModifiedFlag(TRUE);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageDocTest, SystemPageEditedAsLooseFilesStaysUnchanged) {
  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  // The flag in the second argument decides, and it is looked at when the level is set rather than
  // when the page is opened: the same open document refuses level 2 under FALSE and takes it under
  // TRUE.
  qoRcSetSystemFolder("", FALSE);
  doc.SetPageModified(2);
  EXPECT_EQ(doc.GetModifiedLevel(), 0);
  qoRcSetSystemFolder("", TRUE);
  doc.SetPageModified(2);
  EXPECT_EQ(doc.GetModifiedLevel(), 2);
}

// SaveModified returns TRUE when the document may close and FALSE when it has to stay open.
// Whether it also saved is read from the file itself, by its existence or its write time.
TEST_F(PageDocTest, ClosingAsksOnlyForLevelTwo) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  const std::string path = Path("Close.qop");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the document opens it.
  std::ofstream(path, std::ios::binary) << PageImage("close");
  ASSERT_TRUE(doc.OnOpenDocument(("page://" + path).c_str()));
  const auto written = [&] { return fs::last_write_time(path); };

  // Level 0 closes; level 1 saves without a question.
  EXPECT_TRUE(doc.SaveModified());
  // With the file gone, finding it again further down proves that level 1 really wrote it.
  fs::remove(path);
  doc.SetPageModified(1);
  {
    win::CModalScript script;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(script.Requests().empty());
  }
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(doc.GetModifiedLevel(), 0);

  // Level 2 asks: Cancel keeps the document open, No drops the change, Yes saves.
  const auto before = written();
  // The write time was taken after the level 1 save. If it is unchanged below, neither Cancel nor
  // No has written the file.
  doc.SetPageModified(2);
  {
    win::CModalScript script;
    // Answers are used in the order they are pushed: the first SaveModified gets Cancel and
    // returns FALSE, the second gets No and returns TRUE.
    script.Push(IDCANCEL);
    script.Push(IDNO);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.SaveModified());
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_NE(script.Requests()[0].text.find(path), std::string::npos);
    // The low four bits of the message box flags hold the button set. The mask drops the icon and
    // default button bits, which this check leaves open.
    EXPECT_EQ(script.Requests()[0].flags & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  }
  EXPECT_EQ(written(), before);
  // No lets the document close but does not reset the level: the Yes block below gets its save
  // without another SetPageModified.
  fs::remove(path);
  {
    win::CModalScript script;
    script.Push(IDYES);
    EXPECT_TRUE(doc.SaveModified());
  }
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(doc.GetModifiedLevel(), 0);

  // With AutoSavePage the change is saved without a question.
  fs::remove(path);
  // This setting lives in the shared system parameters, not in the document. It is switched on
  // last because it would suppress the questions tested above.
  GetSysParam()->SetAutoSavePage(1);
  doc.SetPageModified(2);
  {
    win::CModalScript script;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(script.Requests().empty());
  }
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(PageDocTest, InMiniModeTheCloseQuestionBelongsToTheMiniWindow) {
  using minimode_test::CMiniModeApp;
  using minimode_test::CMiniModeFrameMgr;
  CWnd mini;
  ASSERT_TRUE(mini.CreateEx(0, "QoTestWnd", "Mini", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // The application object keeps a pointer to the manager, so the manager is declared first and is
  // destroyed after it.
  CMiniModeFrameMgr manager;
  CMiniModeApp app;
  app.manager = &manager;
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  const std::string path = Path("Mini.qop");
  std::ofstream(path, std::ios::binary) << PageImage("mini");
  ASSERT_TRUE(doc.OnOpenDocument(("page://" + path).c_str()));
  // The first pass has a mini window and expects it to own the question; the second has none and
  // expects the main frame. The cast is needed because a braced list in a range-for must have
  // elements of one type, and a bare nullptr has its own.
  for (const HWND shown : {mini.GetSafeHwnd(), static_cast<HWND>(nullptr)}) {
    manager.mini = shown;
    doc.SetPageModified(2);
    win::CModalScript script;
    script.Push(IDCANCEL);
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].owner, shown ? shown : frame.GetSafeHwnd());
  }
  mini.DestroyWindow();
}

// An untitled page with level 2 closes without a question as long as it is blank. The same level
// leads to a question once a pane has been given a mode.
TEST_F(PageDocTest, UntitledPagesCloseQuietlyWhileBlank) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetPageModified(2);
  {
    win::CModalScript script;
    EXPECT_TRUE(doc.SaveModified()) << "every page blank";
    EXPECT_TRUE(script.Requests().empty());
  }
  // The quiet close above left the level at 2, so this change alone turns the next close into one
  // that asks.
  doc.GetActivePage()->GetPaneModeData(0)->SetMode(4);
  {
    win::CModalScript script;
    script.Push(IDYES);  // Yes goes to the save dialog, which the user cancels
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find(doc.GetTitle()), std::string::npos);
  }
  // There is one proposal, from the Yes answer, and it is empty because an untitled page has no
  // path to suggest. The quiet close proposed nothing.
  EXPECT_EQ(frame.saveProposals, std::vector<std::string>{""});

  // An empty page set (nothing to save) and web or module documents close.
  ASSERT_TRUE(doc.OnOpenDocument("page://"));
  EXPECT_TRUE(doc.SaveModified());
  ASSERT_TRUE(doc.OnOpenDocument("module://2"));
  EXPECT_TRUE(doc.SaveModified());
}

TEST_F(PageDocTest, SystemPagesSaveIntoTheUsersCopyOnlyWhenAllowed) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  // These two edits are told apart in the saved copy: the name has to appear in it and the zoom of
  // 1 must not.
  doc.GetActivePage()->SetZoom(1);
  doc.GetActivePage()->SetName("Mine");
  doc.SetPageModified(2);
  const fs::path copy = m_root / "User" / "Data" / "SysFile" / "Default";

  // Saving is not offered, closing neither asks nor saves, and the save command asks for a
  // new file instead.
  EXPECT_FALSE(doc.CanSave());
  {
    win::CModalScript script;
    // The level is 2 here, yet a system page that may not be saved does not hold up closing.
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(script.Requests().empty());
  }
  EXPECT_FALSE(fs::exists(copy));
  doc.OnCmdMsg(ID_QO_SAVE_PAGE, CN_COMMAND, nullptr, nullptr);
  // The proposed name is the path of the address with its placeholder still in it, and a declined
  // proposal creates no copy.
  EXPECT_EQ(frame.saveProposals, std::vector<std::string>{"[QOZ.RCFILE]\\Default"});
  EXPECT_FALSE(fs::exists(copy));

  // With AutoSavePage the change goes into the user's copy, without the plain zoom mark.
  GetSysParam()->SetAutoSavePage(1);
  // This is the same command as before. Only the AutoSavePage setting has changed, and it turns
  // the file proposal into a direct save.
  doc.OnCmdMsg(ID_QO_SAVE_PAGE, CN_COMMAND, nullptr, nullptr);
  ASSERT_TRUE(fs::exists(copy));
  const std::string bytes = ReadAll(copy);
  EXPECT_EQ(bytes.find(" Zoom=\"1\""), std::string::npos);
  EXPECT_NE(bytes.find("Name=\"Mine\""), std::string::npos);
  EXPECT_EQ(doc.GetModifiedLevel(), 0);
  std::string stored;
  std::string message;
  // The save also leaves an entry in the page store, under the configuration folder and the page's
  // file name, besides the copy on disk.
  EXPECT_TRUE(
      GetPageDbStore()->Load(GetUserFolders()->GetConfigFolder() + "Default.qop", stored, message));

  // A second document is used so that the name has to come from what was stored, not from the
  // first document's memory.
  CTestDoc again;
  ASSERT_TRUE(again.OnOpenDocument(kSystemPage));
  EXPECT_EQ(again.GetActivePage()->GetName(), "Mine");
  EXPECT_TRUE(again.IsSystemPage());
  // Reset: the installation's page is back.
  ASSERT_TRUE(qoRcDoResetSysFileByName("Default"));
  ASSERT_TRUE(again.OnOpenDocument(kSystemPage));
  EXPECT_NE(again.GetActivePage()->GetName(), "Mine");
  // Nothing changed: nothing to save.
  EXPECT_FALSE(again.SaveSystemPage());

  // Resetting every copy at once: the page's copy and any other go.
  std::string saveMessage;
  // The bytes of the earlier copy are stored again, name "Mine" included. That gives the final
  // name check its meaning, since a surviving copy would show up there.
  ASSERT_TRUE(qoRcSaveSysFile("Default", bytes, saveMessage));
  ASSERT_TRUE(qoRcSaveSysFile("Layout\\Other.qoa", "<x/>", saveMessage));
  ASSERT_TRUE(fs::exists(copy));
  ASSERT_TRUE(qoRcDoResetSysFileAll());
  EXPECT_FALSE(fs::exists(copy));
  std::string other;
  EXPECT_FALSE(qoRcLoadRWFile("Layout\\Other.qoa", other));
  ASSERT_TRUE(again.OnOpenDocument(kSystemPage));
  EXPECT_NE(again.GetActivePage()->GetName(), "Mine");
}

TEST_F(PageDocTest, CommandsAreEnabledByKindAndPageRule) {
  struct CUpdate : CCmdUI {
    void Enable(BOOL bOn) override { enabled = bOn; }
    BOOL enabled = -1;
  };
  // The state is asked through OnCmdMsg with an update notification, the route the framework
  // itself takes, and each query starts with a fresh object so that no answer carries over from
  // the one before.
  auto state = [](CqoDoc& doc, UINT id) {
    CUpdate ui;
    ui.m_nID = id;
    doc.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
  };
  CTestDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(state(doc, ID_QO_SAVE_PAGE));
  EXPECT_TRUE(state(doc, ID_QO_SAVE_PAGE_AS));
  EXPECT_TRUE(state(doc, ID_QO_SAVE_LAYOUT));
  doc.GetActivePage()->SetPageRule("rule");
  EXPECT_FALSE(state(doc, ID_QO_SAVE_PAGE)) << "a page with a rule is not saved";
  // An id 20 above the first one is enabled as well, so the history commands are handled as a span
  // of ids and not one by one.
  EXPECT_TRUE(state(doc, ID_QO_HISTORY_BACK_FIRST + 20));
  EXPECT_TRUE(state(doc, ID_QO_HOME));
  EXPECT_FALSE(state(doc, ID_QO_GO_BACK));
  ASSERT_TRUE(doc.OnOpenDocument("module://2"));
  EXPECT_FALSE(state(doc, ID_QO_SAVE_PAGE));
  EXPECT_FALSE(state(doc, ID_QO_SAVE_LAYOUT));
  // Opening the module gives Back something to return to, while nothing lies ahead yet for
  // Forward.
  EXPECT_TRUE(state(doc, ID_QO_GO_BACK));
  EXPECT_FALSE(state(doc, ID_QO_GO_FORWARD));
}

TEST_F(PageDocTest, TitlesAndTheUntitledCounter) {
  const std::string format = win::LoadStringText(61443);
  // The expected prefix is cut from the loaded format string, so the test does not depend on the
  // language of the resources.
  const std::string prefix = format.substr(0, format.find("%d"));
  ASSERT_FALSE(prefix.empty());
  CTestDoc doc;
  // The counter belongs to the class and is shared by its documents. Peeking does not advance it:
  // the two calls below use up 9998 and 9999, and the next name gets 1.
  CqoDoc::SetUntitledCounter(9998);
  EXPECT_EQ(CqoDoc::PeekUntitledName(), prefix + "9998");
  doc.SetUntitledTitle();
  doc.SetUntitledTitle();
  EXPECT_EQ(doc.GetTitle(), prefix + "9999");
  EXPECT_EQ(CqoDoc::PeekUntitledName(), prefix + "1") << "after 9999 the counter restarts at 1";

  // A page's title: its description from the rights, else its file title.
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  CDocUrl url;
  ASSERT_TRUE(url.Parse("page://" + Path("Some.Page.qop") + "?1101;PG,2"));
  // Setting the address loads nothing, so the file does not have to exist; UpdateTitle works from
  // the address alone.
  doc.SetUrl(url);
  doc.UpdateTitle();
  // Only the last extension is removed: "Some.Page.qop" becomes "Some.Page".
  EXPECT_EQ(doc.GetTitle(), "Some.Page");
  GetMenuRights()->AddAddressDescription("page://" + Path("Some.Page.qop") + "?1101", "Described");
  doc.UpdateTitle();
  EXPECT_EQ(doc.GetTitle(), "Described") << "the page suffix is not part of the key";
  // The descriptions sit in a shared rights object, so they are cleared before they can affect
  // other titles.
  GetMenuRights()->ClearDescriptions();
  ASSERT_TRUE(url.Parse("http2://www.example.com/"));
  doc.SetUrl(url);
  doc.UpdateTitle();
  EXPECT_EQ(doc.GetTitle(), win::LoadStringText(40000));
}

TEST_F(PageDocTest, HomeOpensTheTabsAddress) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  ASSERT_TRUE(doc.OnNewDocument());
  frame.SetActivePageID(0);
  doc.OnCmdMsg(ID_QO_HOME, CN_COMMAND, nullptr, nullptr);
  frame.homeAddress = "page://[QOZ.RCFILE]\\Default";
  doc.GoHome(FALSE);
  frame.SetActivePageID(3);
  doc.GoHome(FALSE);
  frame.SetActivePageID(4);
  doc.GoHome(TRUE);
  EXPECT_EQ(frame.links, (std::vector<std::string>{"page://", "page://[QOZ.RCFILE]\\Default",
                                                   "page://tab3.qop"}));
  EXPECT_EQ(doc.GetNavHistory().GetCurrentIndex(), -1) << "the history was cleared";
}

// Each button's text follows one state: 5064 the lock of the page set, 5063 the zoom of the active
// page, 5062 the sync id of the active pane. Button 5061 has no text here and returns FALSE.
TEST_F(PageDocTest, ToolTipsFollowThePageState) {
  CTestDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(kSystemPage));
  std::string text;
  ASSERT_TRUE(doc.GetToolTipText(5064, text));
  EXPECT_EQ(text, win::LoadStringText(43776));
  doc.GetPageSet()->m_nLock = 1;
  ASSERT_TRUE(doc.GetToolTipText(5064, text));
  EXPECT_EQ(text, win::LoadStringText(43775));
  ASSERT_TRUE(doc.GetToolTipText(5063, text));
  EXPECT_EQ(text, win::LoadStringText(43774));
  doc.GetActivePage()->SetZoom(1);
  ASSERT_TRUE(doc.GetToolTipText(5063, text));
  EXPECT_EQ(text, win::LoadStringText(43773));
  // The sync id belongs to a pane, so the record has to be that of the active pane; -1 gives one
  // text and 2 the other.
  CPaneRecord* active = doc.GetActivePage()->GetPaneModeData(doc.GetActivePage()->GetActive());
  active->SetSyncID(-1);
  ASSERT_TRUE(doc.GetToolTipText(5062, text));
  EXPECT_EQ(text, win::LoadStringText(43772));
  active->SetSyncID(2);
  ASSERT_TRUE(doc.GetToolTipText(5062, text));
  EXPECT_EQ(text, win::LoadStringText(43771));
  EXPECT_FALSE(doc.GetToolTipText(5061, text));

  // As the toolbar's tip asks on the command route: by id or by the tool's window, narrow and
  // wide; other ids go on.
  CWnd button;
  ASSERT_TRUE(button.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  button.SetDlgCtrlID(5062);
  // With TTF_IDISHWND the id field carries a window handle, and the command id has to be read from
  // that window. That is why the button was given control id 5062, and both passes must give the
  // same text.
  for (bool byWindow : {false, true}) {
    const UINT_PTR id = byWindow ? reinterpret_cast<UINT_PTR>(button.m_hWnd) : 5062;
    const UINT flags = byWindow ? TTF_IDISHWND : 0;
    NMTTDISPINFOA a{};
    a.hdr = NMHDR{nullptr, id, TTN_NEEDTEXTA};
    a.lpszText = a.szText;
    a.uFlags = flags;
    AFX_NOTIFY na{nullptr, &a.hdr};
    // Starting at 1 shows that the handler really writes its 0 through pResult.
    LRESULT res = 1;
    na.pResult = &res;
    // The framework routes a notification with its code in the low word and WM_NOTIFY in the high
    // word. LOWORD is needed because the tooltip codes are negative and would otherwise spill into
    // the high word.
    EXPECT_TRUE(doc.OnCmdMsg(static_cast<UINT>(id),
                             static_cast<int>(MAKELONG(LOWORD(TTN_NEEDTEXTA), WM_NOTIFY)), &na,
                             nullptr));
    EXPECT_EQ(win::TipTextOf(a), win::LoadStringText(43771));
    EXPECT_EQ(res, 0);
    NMTTDISPINFOW w{};
    w.hdr = NMHDR{nullptr, id, TTN_NEEDTEXTW};
    w.lpszText = w.szText;
    w.uFlags = flags;
    AFX_NOTIFY nw{&res, &w.hdr};
    EXPECT_TRUE(doc.OnCmdMsg(static_cast<UINT>(id),
                             static_cast<int>(MAKELONG(LOWORD(TTN_NEEDTEXTW), WM_NOTIFY)), &nw,
                             nullptr));
    EXPECT_EQ(win::TipTextOf(w), win::LoadStringText(43771));
  }
  button.DestroyWindow();
  NMTTDISPINFOA other{};
  other.hdr = NMHDR{nullptr, 5061, TTN_NEEDTEXTA};
  other.lpszText = other.szText;
  AFX_NOTIFY no{nullptr, &other.hdr};
  EXPECT_FALSE(doc.OnCmdMsg(5061, static_cast<int>(MAKELONG(LOWORD(TTN_NEEDTEXTA), WM_NOTIFY)), &no,
                            nullptr));

  // A long text is cut at 80 characters, never inside one.
  std::string longText;
  // Each character takes three bytes in UTF-8, so the text has 300 bytes. The limit counts
  // characters: 80 of them are 240 bytes, whereas a cut at 80 bytes would fall inside the 27th.
  for (int i = 0; i < 100; ++i) longText += "\xE9\xA0\x81";  // 頁
  CTestStringLibrary strings({{5073, longText}});
  ASSERT_TRUE(doc.GetToolTipText(5073, text));
  EXPECT_EQ(text, longText.substr(0, 80 * 3));
}

}  // namespace

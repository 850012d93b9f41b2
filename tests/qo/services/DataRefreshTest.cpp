// The data refresh windows: what a page picks and what its refresh reports, the user refresh
// under its progress window, and the login's data initialisation in its fixed order.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "qoUI/GifAnimation.h"
#include "qo/base/Messages.h"
#include "qo/services/DataInitDlg.h"
#include "qo/services/DataRefreshDlg.h"
#include "support/DialogDriver.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

using dlgdrive::Enabled;
using dlgdrive::Press;
using dlgdrive::Rows;
using dlgdrive::Text;

// An engine that writes down its calls and answers from its settings.
class CFakeEngine : public CRefreshEngine {
 public:
  // Records the host but not the second member of the login, so the expected call lists never
  // contain the key.
  int Begin(const CRefreshLogin& login) override {
    Note("begin " + login.host);
    return 1;
  }
  // A settingAnswer of 0 echoes the requested mask, which means all was done; another value plays
  // an engine that did something else. Masks are recorded in decimal, so 0xB0000 reads "setting
  // 720896".
  int RefreshSetting(DWORD mask, DWORD* refreshed, int mode) override {
    Note("setting " + std::to_string(mask) + " " + std::to_string(mode));
    *refreshed = settingAnswer ? settingAnswer : mask;
    return 1;
  }
  // Records the first id and the two modes run together: id 1 with modes 1 and 1 gives "symbol 1
  // 11". The id in wrongId is answered with id + 100, so 2 comes back as 102 and does not match
  // the request.
  int RefreshSymbol(const std::vector<UINT>& ids, std::vector<UINT>& refreshed, int mode1,
                    int mode2) override {
    Note("symbol " + std::to_string(ids.front()) + " " + std::to_string(mode1) +
         std::to_string(mode2));
    refreshed = ids;
    if (ids.front() == wrongId) refreshed = {ids.front() + 100};
    // Runs on the calling thread after the call was recorded and with the lock free again. A hook
    // can therefore block here and hold the refresh inside this exchange while other threads still
    // record and read calls.
    if (onSymbol) onSymbol(ids.front());
    return 1;
  }
  int RefreshGroup(DWORD mask, DWORD* refreshed, int mode, const std::string& groups) override {
    Note("group " + std::to_string(mask) + " " + std::to_string(mode) + " " + groups);
    *refreshed = groupAnswer ? groupAnswer : mask;
    return 1;
  }
  int End() override {
    Note("end");
    return 1;
  }
  // Arrives from a different thread than the one refreshing, which is why the list of calls is
  // locked.
  int Abort() override {
    Note("abort");
    return 1;
  }
  // Not recorded, so the expected call lists need no entry for it. With hasTable false the table
  // is still filled in, and the return value alone tells the caller there is none.
  BOOL GetExchanges(std::vector<std::pair<int, std::string>>& exchanges) override {
    exchanges = table;
    return hasTable;
  }

  // Spins until a call of that text was made (another thread makes it).
  void WaitFor(const std::string& call) {
    // Compares whole texts: "symbol 1" does not match "symbol 1 11". It returns once the call was
    // recorded, which is at its start, so the call itself may still be in progress.
    for (;;) {
      const auto calls = Calls();
      if (std::find(calls.begin(), calls.end(), call) != calls.end()) return;
      std::this_thread::yield();
    }
  }
  // Hands out a copy, so a test can walk through it while the worker adds further calls.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
  }

  // These settings are read without the lock, so a test sets them before it starts a worker. The
  // order of the table is the order in which the exchanges are listed and refreshed.
  std::vector<std::pair<int, std::string>> table{{1, "TWSE"}, {2, "OTC"}, {3, "TAIFEX"}};
  bool hasTable = true;
  DWORD settingAnswer = 0;
  DWORD groupAnswer = 0;
  // 0 switches this off, since no exchange in the tables has the id 0.
  UINT wrongId = 0;
  std::function<void(UINT)> onSymbol;

 private:
  void Note(const std::string& call) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back(call);
  }
  std::mutex m_lock;
  std::vector<std::string> m_calls;
};

class DataRefreshTest : public UiTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_resources.Load()); }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
};

// A page of its own over a plain parent.
struct PageRig {
  CRecordingWnd parent{"dlg"};
  std::unique_ptr<CDataRefreshPage> page;
  // The parent's window has to exist before the page is created in it. The destructor goes the
  // other way, page window first, while both C++ objects are still alive.
  PageRig(int kind, CFakeEngine& engine) {
    parent.CreateTop(0, 0, 400, 300);
    page = std::make_unique<CDataRefreshPage>(kind, &engine, &parent);
    page->Create(CDataRefreshPage::kTemplateId, &parent);
  }
  ~PageRig() {
    // The page has no window if its Create failed.
    if (page->GetSafeHwnd()) page->DestroyWindow();
    parent.DestroyWindow();
  }
};

TEST_F(DataRefreshTest, PagesListTheirPartsCheckedAndRefuseAnEmptyChoice) {
  CFakeEngine engine;
  const std::string first = win::LoadStringText(37127);
  // Named after its mask bit, 0x80000, the highest of the three; in the list it stands between the
  // other two.
  const std::string third = win::LoadStringText(37098);
  const std::string second = win::LoadStringText(37128);
  struct Case {
    int kind;
    std::vector<std::string> rows;
  } cases[] = {{CDataRefreshPage::kSetting, {first, third, second}},
               {CDataRefreshPage::kExchanges, {"TWSE", "OTC", "TAIFEX"}},
               {CDataRefreshPage::kGroups, {win::LoadStringText(37124)}}};
  for (const Case& c : cases) {
    PageRig rig(c.kind, engine);
    CCheckListBox& list = rig.page->GetList();
    EXPECT_EQ(Rows(*rig.page, CDataRefreshPage::kItemList), c.rows) << c.kind;
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetCheck(i), BST_CHECKED);
    // Answers the message box of a refused choice and keeps its text. One note after both checks
    // shows that the accepted choice brought up no box.
    dlgdrive::CDialogScript<CDialog> boxes([](CDialog&) { return IDOK; });
    EXPECT_TRUE(rig.page->CheckSelection());
    for (int i = 0; i < list.GetCount(); ++i) list.SetCheck(i, BST_UNCHECKED);
    EXPECT_FALSE(rig.page->CheckSelection());
    ASSERT_EQ(boxes.Notes().size(), 1u);
    EXPECT_EQ(boxes.Notes()[0], win::LoadStringText(37126));
    // The page's own button checks everything again.
    Press(*rig.page, CDataRefreshPage::kCheckAllButton);
    EXPECT_TRUE(rig.page->CheckSelection());
  }
  // Without the exchange table the exchange page stays empty, and so nothing can be picked.
  engine.hasTable = false;
  // Built after hasTable was cleared, because the page takes its rows when it is made.
  PageRig rig(CDataRefreshPage::kExchanges, engine);
  EXPECT_TRUE(Rows(*rig.page, CDataRefreshPage::kItemList).empty());
  dlgdrive::CDialogScript<CDialog> boxes([](CDialog&) { return IDOK; });
  EXPECT_FALSE(rig.page->CheckSelection());
  EXPECT_EQ(boxes.Notes().size(), 1u);
}

TEST_F(DataRefreshTest, ARefreshSucceedsOnlyWhenTheEngineDidAllThatWasPicked) {
  const std::string nothing = win::LoadStringText(37130);
  const std::string first = win::LoadStringText(37127) + "\r\n";
  const std::string third = win::LoadStringText(37098) + "\r\n";
  const std::string group = win::LoadStringText(37124) + "\r\n";
  struct Case {
    const char* name;
    int kind;
    // Row numbers in the page's list, not exchange ids: {0, 2} leaves row 1, which is the OTC with
    // id 2.
    std::vector<int> unchecked;
    DWORD settingAnswer, groupAnswer;
    UINT wrongId;
    bool ok;
    std::string result;
  } cases[] = {
      {"setting: the first and third parts", 0, {2}, 0, 0, 0, true, first + third},
      {"setting: the engine did one part more", 0, {2}, 0xB0000, 0, 0, false,
       first + third + win::LoadStringText(37128) + "\r\n"},
      {"group: a different mask lists what was done", 2, {}, 0, 0x810000, 0, false,
       first + group},
      {"exchanges: a different first id is left out", 1, {}, 0, 0, 2, false,
       "TWSE\r\nTAIFEX\r\n"},
      {"exchanges: one picked", 1, {0, 2}, 0, 0, 0, true, "OTC\r\n"},
      {"exchanges: nothing answered", 1, {0, 1}, 0, 0, 3, false, nothing},
  };
  // Success needs the answer to equal the request; more is as wrong as less. Leaving out row 2 of
  // the settings asks for 0x10000 + 0x80000 = 0x90000, so an answer of 0xB0000 fails, and the text
  // lists the three parts done. For the exchanges each answered id is compared with its own: with
  // wrongId 2 the text keeps ids 1 and 3. If none is left, the text is string 37130 instead of
  // being empty.
  for (const Case& c : cases) {
    // A new engine for each case keeps the answers of one from reaching the next.
    CFakeEngine engine;
    engine.settingAnswer = c.settingAnswer;
    engine.groupAnswer = c.groupAnswer;
    engine.wrongId = c.wrongId;
    PageRig rig(c.kind, engine);
    for (int i : c.unchecked) rig.page->GetList().SetCheck(i, BST_UNCHECKED);
    ASSERT_TRUE(rig.page->CheckSelection()) << c.name;
    EXPECT_EQ(rig.page->Refresh(), c.ok) << c.name;
    EXPECT_EQ(rig.page->GetResultText(), c.result) << c.name;
  }
}

TEST_F(DataRefreshTest, TheStartButtonRunsTheCurrentPageUnderTheProgressWindow) {
  CFakeEngine engine;
  CRecordingWnd frame{"frame"};
  ASSERT_TRUE(frame.CreateTop(0, 0, 600, 400));
  CDataRefreshDlg dlg(&frame, {"db.example", "secret"}, &engine);
  // Filled by the script while the progress window is open and checked after it closed, when its
  // controls are gone. The flags start with the values that fail, so a script that never ran is
  // noticed.
  std::string label, shown;
  bool closeEnabled = false, stopEnabled = true;
  bool playedWhileRunning = false, stoppedAtTheEnd = false;
  int frames = 0;
  CRect pictureRect, resultRect;
  // Every button of the three windows has the toolkit's look 4112.
  auto look = [](CWnd* w) {
    // A control of another class, or a missing one, gives 0 and so fails the comparison with 4112.
    auto* button = dynamic_cast<CXTButton*>(w);
    return button ? button->GetXButtonStyle() : DWORD(0);
  };
  std::vector<DWORD> looks;
  // Runs inside the Press of the start button below, which does not return until the progress
  // window has closed.
  dlgdrive::CDialogScript<CDataRefreshProgressDlg> script([&](CDataRefreshProgressDlg& p) {
    looks.push_back(look(p.GetDlgItem(CDataRefreshProgressDlg::kCloseButton)));
    looks.push_back(look(p.GetDlgItem(CDataRefreshProgressDlg::kStopButton)));
    auto* picture = dynamic_cast<CGifAnimation*>(p.GetDlgItem(CDataRefreshProgressDlg::kPicture));
    if (picture) {
      // Read before any messages are pumped: once the pump below has seen the end of the refresh,
      // the picture stands still.
      playedWhileRunning = picture->IsPlaying() == TRUE;
      frames = picture->GetFrameCount();
      picture->GetWindowRect(&pictureRect);
      p.GetDlgItem(CDataRefreshProgressDlg::kResultText)->GetWindowRect(&resultRect);
    }
    // The worker runs as soon as the window opened; its end shows the result.
    PumpUntil([&] { return Enabled(p, CDataRefreshProgressDlg::kCloseButton); });
    stoppedAtTheEnd = picture && !picture->IsPlaying();
    label = Text(p, CDataRefreshProgressDlg::kStatusLabel);
    shown = Text(p, CDataRefreshProgressDlg::kResultText);
    closeEnabled = Enabled(p, CDataRefreshProgressDlg::kCloseButton);
    stopEnabled = Enabled(p, CDataRefreshProgressDlg::kStopButton);
    return IDOK;
  });
  ASSERT_TRUE(dlg.Create(CDataRefreshDlg::kTemplateId, &frame));
  dlg.ShowWindow(SW_SHOW);
  CTabCtrl* tab = static_cast<CTabCtrl*>(dlg.GetDlgItem(CDataRefreshDlg::kTabControl));
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->GetItemCount(), 3);
  looks.push_back(look(dlg.GetDlgItem(CDataRefreshDlg::kStartButton)));
  looks.push_back(look(dlg.GetDlgItem(IDOK)));
  looks.push_back(look(dlg.GetPage(0)->GetDlgItem(CDataRefreshPage::kCheckAllButton)));
  // The user picks the exchange page and leaves out the second exchange.
  ASSERT_TRUE(tab->ClickItem(1));
  EXPECT_TRUE(dlg.GetPage(1)->IsWindowVisible());
  EXPECT_FALSE(dlg.GetPage(0)->IsWindowVisible());
  dlg.GetPage(1)->GetList().SetCheck(1, BST_UNCHECKED);
  Press(dlg, CDataRefreshDlg::kStartButton);
  EXPECT_EQ(script.Dialogs(), 1);
  // Three looks come from the dialog and its first page and two from the progress window. Had the
  // script not run, the vector would be too short to match.
  EXPECT_EQ(looks, std::vector<DWORD>(5, 4112));
  EXPECT_EQ(label, win::LoadStringText(37125));
  EXPECT_EQ(shown, "TWSE\r\nTAIFEX\r\n");
  EXPECT_TRUE(closeEnabled);
  EXPECT_FALSE(stopEnabled);
  // The dialog keeps the result after the progress window has gone.
  EXPECT_EQ(dlg.GetResultText(), shown);
  EXPECT_FALSE(dlg.IsWorkerRunning());
  // The resource library's animated picture plays above the result box's top right corner
  // while the refresh runs.
  EXPECT_TRUE(playedWhileRunning);
  EXPECT_TRUE(stoppedAtTheEnd);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(pictureRect.Size(), CSize(24, 24));
  EXPECT_EQ(pictureRect.right, resultRect.right);
  EXPECT_EQ(pictureRect.bottom, resultRect.top - 4);
  // Each exchange gets a call of its own between one begin and one end, with both modes 0. Row 1
  // was unchecked, so id 2 is missing.
  EXPECT_EQ(engine.Calls(),
            (std::vector<std::string>{"begin db.example", "symbol 1 00", "symbol 3 00", "end"}));
  // Nothing picked: no progress window, no refresh.
  for (int i = 0; i < 3; ++i) dlg.GetPage(1)->GetList().SetCheck(i, BST_UNCHECKED);
  Press(dlg, CDataRefreshDlg::kStartButton);
  // Still the one progress window from before; the single note is the box that refused the empty
  // choice.
  EXPECT_EQ(script.Dialogs(), 1);
  EXPECT_EQ(script.Notes().size(), 1u);
  dlg.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(DataRefreshTest, CancellingTheProgressStopsAfterTheExchangeInProgress) {
  CFakeEngine engine;
  CRecordingWnd frame{"frame"};
  ASSERT_TRUE(frame.CreateTop(0, 0, 600, 400));
  CDataRefreshDlg dlg(&frame, {"", ""}, &engine);
  // The cancel comes while the first exchange is refreshed: it ends once the engine was told.
  engine.onSymbol = [&](UINT id) {
    // Holds the worker in exchange 1 until the stop button has reached the engine. Without this
    // the worker could be at exchange 2 or finished before the button is pressed, and the order of
    // calls below would vary.
    if (id == 1) engine.WaitFor("abort");
  };
  dlgdrive::CDialogScript<CDataRefreshProgressDlg> script([&](CDataRefreshProgressDlg& p) {
    // Two calls are "begin" and "symbol 1 00", so the worker is inside the first exchange when the
    // button is pressed.
    PumpUntil([&] { return engine.Calls().size() >= 2; });
    Press(p, CDataRefreshProgressDlg::kStopButton);
    return IDCANCEL;
  });
  ASSERT_TRUE(dlg.Create(CDataRefreshDlg::kTemplateId, &frame));
  static_cast<CTabCtrl*>(dlg.GetDlgItem(CDataRefreshDlg::kTabControl))->ClickItem(1);
  Press(dlg, CDataRefreshDlg::kStartButton);
  // "end" is already there when Press returns: the session is closed after a cancel too, and the
  // dialog does not go on before its worker has ended.
  EXPECT_EQ(engine.Calls(),
            (std::vector<std::string>{"begin ", "symbol 1 00", "abort", "end"}));
  EXPECT_FALSE(dlg.IsWorkerRunning());
  // A cancelled refresh reports nothing, although exchange 1 was completed.
  EXPECT_TRUE(dlg.GetResultText().empty());
  dlg.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(DataRefreshTest, ProgressLinesNameEachKind) {
  const std::vector<std::pair<int, std::string>> table{{1, "TWSE"}, {7, "HKEX"}};
  const std::string exch = win::LoadStringText(37123);
  // An exchange is 0x400000 plus its id, looked up by id and not by position: 0x400007 finds the
  // second entry. An id without an entry shows its number, as 0x400009 gives "9". Kinds that are
  // not known, 0x40000 among them, give an empty text.
  struct Case {
    DWORD kind;
    std::string text;
  } cases[] = {{0x10000, win::LoadStringText(37127)}, {0x20000, win::LoadStringText(37128)},
               {0x80000, win::LoadStringText(38983)}, {0x800000, win::LoadStringText(37124)},
               {0x400001, exch + " : TWSE"},          {0x400007, exch + " : HKEX"},
               {0x400009, exch + " : 9"},             {0x40000, ""},
               {0x1234, ""}};
  for (const Case& c : cases) EXPECT_EQ(CDataInitDlg::ProgressText(c.kind, table), c.text) << c.kind;
}

// The data initialisation window over a login dialog, as the login runs it: the real modal
// loop runs, and the window closes itself once its worker ended.
struct InitRun {
  // What one run left behind, copied out because the windows are gone when the test looks at it.
  std::vector<std::string> calls;
  std::vector<int> states;
  bool refreshed = false;
  int reconnects = 0;
  bool loginHiddenMeanwhile = false;
  bool loginBackAfter = false;
  std::string log;
};

// Runs the window to its end and returns what its callbacks saw. onStart is called from within the
// report of state 1, while the window is open, so with reported true it is not reached.
InitRun RunInit(CFakeEngine& engine, bool reported,
               const std::function<void(CDataInitDlg&)>& onStart = nullptr) {
  InitRun run;
  CRecordingWnd login{"login"};
  login.CreateTop(0, 0, 300, 200);
  // The callbacks need the dialog, but the dialog takes them in its constructor. They capture this
  // pointer by reference, and it is set before DoModal starts the run.
  CDataInitDlg* running = nullptr;
  CDataInitSite site;
  site.isInitStateReported = [reported] { return reported; };
  site.reportInitState = [&](int s) {
    run.states.push_back(s);
    // State 1 is reported with the login dialog already hidden and disabled.
    if (s == 1) run.loginHiddenMeanwhile = !login.IsWindowVisible() && !login.IsWindowEnabled();
    if (s == 1 && onStart && running) onStart(*running);
  };
  site.setDataRefreshed = [&run] { run.refreshed = true; };
  site.reconnect = [&] {
    ++run.reconnects;
    // The last moment at which the log can be read: the window still exists during the reconnect
    // but not after DoModal.
    if (running) running->GetDlgItemText(CDataInitDlg::kLogText, run.log);
  };
  CDataInitDlg dlg(&login, {"db", "key"}, site, &engine);
  running = &dlg;
  win::CModalScript script;
  script.LetRun(win::ModalKind::Dialog);
  dlg.DoModal();
  run.calls = engine.Calls();
  run.loginBackAfter = login.IsWindowEnabled();
  login.DestroyWindow();
  return run;
}

std::vector<std::string> LogTexts(const std::string& log) {
  // "<HH:MM:SS> text" lines: the texts alone, each after a time of day.
  std::vector<std::string> texts;
  size_t start = 0;
  while (start < log.size()) {
    // The last line may lack its line end; it then runs to the end of the text.
    size_t end = log.find("\r\n", start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    // For "12:34:56 abc" the colons are at 2 and 5, the space at 8 and the text from 9 on. The
    // length is tested first, so a short line fails without being read past its end.
    EXPECT_TRUE(line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ') << line;
    texts.push_back(line.size() > 9 ? line.substr(9) : line);
    start = end + 2;
  }
  return texts;
}

TEST_F(DataRefreshTest, TheLoginRefreshRunsEverythingInOrderAndLogsEachStep) {
  CFakeEngine engine;
  // Listed against the order of the ids, so the calls show that the table's order counts.
  engine.table = {{2, "OTC"}, {1, "TWSE"}};
  const InitRun run = RunInit(engine, false);
  // 720896 is 0xB0000, the three setting parts in a single call, and 8388608 is 0x800000, the
  // groups. The modes are 1 here, where the user's own refresh passes 0 for the exchanges.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"begin db", "setting 720896 1", "symbol 2 11",
                                                 "symbol 1 11", "group 8388608 1 5,10", "end"}));
  EXPECT_EQ(run.states, (std::vector<int>{1, 2}));
  EXPECT_TRUE(run.refreshed);
  EXPECT_EQ(run.reconnects, 1);
  EXPECT_TRUE(run.loginHiddenMeanwhile);
  EXPECT_TRUE(run.loginBackAfter);
  const std::string exch = win::LoadStringText(37123) + " : ";
  // Six lines for four refresh calls: the one setting call logs each of its parts, in the order
  // 0x80000, 0x20000, 0x10000.
  EXPECT_EQ(LogTexts(run.log),
            (std::vector<std::string>{win::LoadStringText(38983), win::LoadStringText(37128),
                                      win::LoadStringText(37127), exch + "OTC", exch + "TWSE",
                                      win::LoadStringText(37124)}));
  // A login whose record reported the start state already reports only the outcome.
  CFakeEngine again;
  EXPECT_EQ(RunInit(again, true).states, (std::vector<int>{2}));
}

TEST_F(DataRefreshTest, TheLoginRefreshCannotBeStoppedInItsFirstSeconds) {
  CFakeEngine engine;
  // Both start with the failing value, in case the callback is never called.
  bool stopShown = true, stayed = false;
  const InitRun run = RunInit(engine, false, [&](CDataInitDlg& dlg) {
    stopShown = dlg.GetDlgItem(CDataInitDlg::kStopButton)->IsWindowVisible();
    // Escape and the stop button while the button is still hidden and disabled.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Press(dlg, CDataInitDlg::kStopButton);
    // Asked at once, from within the callback: neither command may have ended the dialog.
    stayed = !dlg.IsEnded();
  });
  EXPECT_FALSE(stopShown);
  EXPECT_TRUE(stayed);
  const auto& calls = run.calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "abort"), 0) << "the refresh ran on";
  EXPECT_EQ(run.states, (std::vector<int>{1, 2}));
}

TEST_F(DataRefreshTest, AStopBeforeTheEndIsAFailedRefreshThatStillLetsTheLoginGoOn) {
  // A worker told to stop during the exchanges: it ends the session and reports no success.
  CFakeEngine engine;
  CRecordingWnd target{"dlg"};
  ASSERT_TRUE(target.CreateTop(0, 0, 100, 100));
  engine.onSymbol = [&](UINT id) {
    // Keeps exchange 1 open until Abort has reached the engine, so the worker cannot get to
    // exchange 2 first.
    if (id == 1) engine.WaitFor("abort");
  };
  auto worker = std::make_unique<CDataInitWorker>(CRefreshLogin{"db", ""}, &engine);
  ASSERT_TRUE(worker->Start(&target));
  // Three calls are begin, setting and the first exchange, so the worker is held in the hook by
  // now.
  ASSERT_TRUE(PumpUntil([&] { return engine.Calls().size() >= 3; }));
  worker->Abort();
  // Deleting the worker waits for its thread, which is why the calls can be read as complete right
  // after it.
  worker.reset();
  const auto calls = engine.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "symbol 1 11"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "symbol 2 11"), 0) << "stopped after one";
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.rfind("group", 0) == 0; }),
            0);
  EXPECT_EQ(calls.back(), "end");
  // The end of the worker is a posted message, and the target records it when the queue is pumped.
  PumpPosted();
  const RecordedMsg* last = target.Last(QOM_WORKER_ENDED);
  ASSERT_NE(last, nullptr);
  // 0 tells the window that the refresh did not succeed.
  EXPECT_EQ(last->wParam, 0u);
  target.DestroyWindow();
}

// A worker that outlives its stop (the engine does not give up its exchange) is let go: the
// window goes on at once and the worker is deleted once it ended by itself.
TEST_F(DataRefreshTest, AWorkerThatDoesNotStopIsLetGoWithoutWaitingForIt) {
  // Reports its own deletion through a flag that belongs to the test. The flag and the engine
  // therefore have to outlive the worker, and the test must not return before the deletion was
  // seen.
  struct CTracedWorker : CDataInitWorker {
    CTracedWorker(CFakeEngine& engine, std::atomic<bool>& deleted)
        : CDataInitWorker(CRefreshLogin{"db", ""}, &engine), m_deleted(deleted) {}
    ~CTracedWorker() override { m_deleted = true; }
    std::atomic<bool>& m_deleted;
  };
  CFakeEngine engine;
  std::atomic<bool> go{false}, deleted{false};
  engine.onSymbol = [&](UINT) {
    while (!go) std::this_thread::yield();
  };
  auto worker = std::make_unique<CTracedWorker>(engine, deleted);
  ASSERT_TRUE(worker->Start(nullptr));
  // From here on the worker is stuck in its first exchange, since the hook waits for go and takes
  // no notice of an abort.
  engine.WaitFor("symbol 1 11");
  ReleaseDataInitWorker(std::move(worker));
  // The list also shows that letting go does not call the engine's Abort, which would have been
  // recorded last.
  EXPECT_EQ(engine.Calls().back(), "symbol 1 11") << "the busy worker was not waited for";
  go = true;
  engine.WaitFor("end");
  // "end" is recorded while the worker's thread still runs, so the deletion comes a little later
  // and has to be waited for.
  EXPECT_TRUE(PumpUntil([&] { return deleted.load(); }));

  // One that has ended goes at once.
  std::atomic<bool> gone{false};
  // This worker was never started, which counts as ended: it is deleted before
  // ReleaseDataInitWorker returns, with no messages pumped.
  auto ended = std::make_unique<CTracedWorker>(engine, gone);
  ReleaseDataInitWorker(std::move(ended));
  EXPECT_TRUE(gone);
}

}  // namespace

// The progress dialogs: the label's percentage, the bar, the owner's end notice and the close;
// the engine-driven one follows only its own request's notices and aborts on cancel.

#include "qo/pane/ProgressDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "qo/marketdata/StockMgr.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "tests/server/MVProxy2/FakeApp.h"
#include "win/ModalHook.h"

namespace {

// Whatever follows the cut is replaced, not kept: "a:b:c" with 7 and no sign becomes "a: 7". A
// label without a colon to cut at is kept whole, and an empty one still gets the colon and number.
TEST(ProgressLabelText, CutsAtTheFirstColonAfterTheStart) {
  struct Case {
    const char* label;
    int percent;
    BOOL sign;
    const char* expected;
  } cases[] = {
      {"Loading: 10%", 25, TRUE, "Loading: 25%"},
      {"Loading", 25, TRUE, "Loading: 25%"},
      {":Loading", 25, TRUE, ":Loading: 25%"},  // a colon at the start is not cut
      {"a:b:c", 7, FALSE, "a: 7"},
      {"", 100, FALSE, ": 100"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressLabelText(c.label, c.percent, c.sign), c.expected) << c.label;
}

// Gives each test a real owner window that records its messages, so end notices can be read after
// the dialog has gone.
class ProgressDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(owner.CreateTop(0, 0, 300, 200));
  }
  // Keeps order and repeats, so comparing with a list of one value also proves that the notice
  // came exactly once.
  std::vector<WPARAM> EndNotices() const {
    std::vector<WPARAM> out;
    for (const RecordedMsg& m : owner.m_log)
      if (m.msg == QOM_PROGRESS_END) out.push_back(m.wParam);
    return out;
  }
  // A template because each dialog class supplies its own label id.
  template <class Dlg>
  static std::string Label(Dlg& dlg) {
    std::string text;
    dlg.GetDlgItemText(Dlg::kLabelId, text);
    return text;
  }
  CRecordingWnd owner{"owner"};
};

TEST_F(ProgressDlgTest, ProgressUpToTheTotalTellsTheOwnerAndCloses) {
  CProgressDlg dlg(20, &owner);
  int pos = -1;
  std::string label;
  std::vector<WPARAM> beforeEnd;
  // The script runs inside DoModal, in place of a user. The position and label are copied out
  // there because the dialog's controls do not outlast the call.
  win::CModalScript script([&](const win::ModalRequest&) {
    dlg.SetProgress(5);
    pos = dlg.GetProgressCtrl().GetPos();
    label = Label(dlg);
    beforeEnd = EndNotices();
    // Reaching the total closes the dialog with IDOK, and this result wins over the IDCANCEL that
    // the script returns afterwards.
    dlg.SetProgress(20);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // 5 of 20 is 25 percent.
  EXPECT_EQ(pos, 25);
  EXPECT_EQ(label, std::string("處理中: 25%"));
  EXPECT_TRUE(beforeEnd.empty());
  EXPECT_EQ(EndNotices(), std::vector<WPARAM>{QO_PROGRESS_FINISHED});
}

TEST_F(ProgressDlgTest, CancelTellsTheOwnerAndNoTotalMovesNothing) {
  CProgressDlg dlg(&owner);
  int pos = -1;
  win::CModalScript script([&](const win::ModalRequest&) {
    dlg.SetProgress(0);  // without a total: nothing, not even the end
    pos = dlg.GetProgressCtrl().GetPos();
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(EndNotices(), std::vector<WPARAM>{QO_PROGRESS_CANCELLED});
}

class BackProcProgressDlgTest : public ProgressDlgTest {
 protected:
  void SetUp() override {
    ProgressDlgTest::SetUp();
    ASSERT_TRUE(hub.Start("backproc"));
  }
  void TearDown() override { hub.Stop(); }
  // What the hub forwards of the engine's status notice.
  static LRESULT Notice(CWnd& dlg, int type, BackProcStatusRecord record) {
    return dlg.SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type),
                           reinterpret_cast<LPARAM>(&record));
  }
  CScratchHub hub;
};

TEST_F(BackProcProgressDlgTest, FollowsOnlyItsOwnRequestUntilDone) {
  CBackProcProgressDlg dlg(&owner);
  // No engine runs here: nothing starts and the request stays 0.
  EXPECT_EQ(dlg.Start("2330.TW,2317.TW"), 0);
  ASSERT_EQ(dlg.GetRequestId(), 0);
  std::vector<int> positions;
  std::string label;
  LRESULT other = -1, otherType = -1;
  win::CModalScript script([&](const win::ModalRequest&) {
    // The request 0 would match here, so it is the notice type alone that makes the dialog ignore
    // this one.
    otherType = Notice(dlg, MVS_BackProcTAData, {10, 5, 0, 0});
    other = Notice(dlg, MVS_BackProcStatus, {10, 5, 77, 0});
    positions.push_back(dlg.GetProgressCtrl().GetPos());
    // 2 of 8 moves the bar to 25; the 5 of 10 sent before for request 77 left it at 0.
    Notice(dlg, MVS_BackProcStatus, {8, 2, 0, 0});
    positions.push_back(dlg.GetProgressCtrl().GetPos());
    label = Label(dlg);
    // The count reaching the total is enough to close, even with the finished flag at 0.
    Notice(dlg, MVS_BackProcStatus, {8, 8, 0, 0});
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(otherType, 0);
  EXPECT_EQ(other, 1) << "another request's notice is answered and ignored";
  EXPECT_EQ(positions, (std::vector<int>{0, 25}));
  EXPECT_EQ(label, std::string("處理中: 25"));
  EXPECT_EQ(dlg.GetTotal(), 8);
  EXPECT_TRUE(EndNotices().empty()) << "the engine's dialog tells its owner nothing";
}

// An engine that starts request 42 and notes what it is asked to abort.
class CBackProcApp : public CFakeApp {
 public:
  HRESULT BackProcAllItems(const char* pszList, int* pnRequest) override {
    Log(std::string("start ") + pszList);
    *pnRequest = 42;
    return S_OK;
  }
  HRESULT BackProcAbort(int nRequest) override {
    Log("abort " + std::to_string(nRequest));
    return S_OK;
  }
};

TEST_F(BackProcProgressDlgTest, ItsOwnRequestMovesTheBarAndCancelAbortsIt) {
  // The log is static and may still hold calls from an earlier test.
  CFakeApp::Calls().clear();
  // The factories must be in place before MVSInit, so that the engine it makes is this one.
  CMVClient::SetAppFactory(
      [](IMVApplication** pp) {
        *pp = new CBackProcApp;
        return 1;
      },
      [](IMVApplication** pp) {
        delete *pp;
        *pp = nullptr;
        return 1;
      });
  // Cleans up even when an ASSERT leaves the test early. MVSFini runs first, while the factory
  // that deletes the engine is still set. Being declared before the dialog, it is destroyed after
  // it.
  struct EngineGone {
    ~EngineGone() {
      MVSFini();
      CMVClient::SetAppFactory(nullptr, nullptr);
    }
  } engineGone;
  ASSERT_EQ(MVSInit(owner.GetSafeHwnd(), 1, "DS", "text", 3), 1);
  CBackProcProgressDlg dlg(&owner);
  EXPECT_EQ(dlg.Start("2330.TW"), 1);
  EXPECT_EQ(dlg.GetRequestId(), 42);
  int pos = -1;
  win::CModalScript script([&](const win::ModalRequest&) {
    Notice(dlg, MVS_BackProcStatus, {10, 5, 42, 0});
    pos = dlg.GetProgressCtrl().GetPos();
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(pos, 50);
  std::vector<std::string> calls;
  // Keeps only calls that begin with either word, so other engine calls do not disturb the
  // comparison.
  for (const std::string& c : CFakeApp::Calls())
    if (c.rfind("start ", 0) == 0 || c.rfind("abort ", 0) == 0) calls.push_back(c);
  EXPECT_EQ(calls, (std::vector<std::string>{"start 2330.TW", "abort 42"}));
}

TEST_F(BackProcProgressDlgTest, TheFinishedFlagClosesAndTheHubForgetsTheWindow) {
  CBackProcProgressDlg dlg(&owner);
  HWND hDlg = nullptr;
  BOOL registered = FALSE;
  win::CModalScript script([&](const win::ModalRequest& r) {
    hDlg = r.window;
    registered = !hub->AddNotifyWnd(hDlg);  // 0: it is there already
    // With a total of 0 there is no percentage to reach, so only the flag can close the dialog.
    Notice(dlg, MVS_BackProcStatus, {0, 0, 0, 1});
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(registered);
  // The window is gone by now and its handle serves only as a key. It is taken out again below so
  // that the hub does not keep a dead handle.
  EXPECT_TRUE(hub->AddNotifyWnd(hDlg)) << "it left the hub's list when it went";
  hub->RemoveNotifyWnd(hDlg);
}

TEST_F(BackProcProgressDlgTest, WithoutTheHubTheDialogIsNotMade) {
  hub.Stop();
  CBackProcProgressDlg dlg(&owner);
  // If the dialog were made after all, the script would end it with IDCANCEL, which differs from
  // the -1 expected for a failed creation.
  win::CModalScript script([](const win::ModalRequest&) { return IDCANCEL; });
  EXPECT_EQ(dlg.DoModal(), -1);
}

}  // namespace

// The title library's editors worked through their controls: one set's columns, a new set and
// the list of sets; what OK stores, what Cancel leaves, and the notice that tells the programs
// the title sets changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovState.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoTitle/TitleEditDlg.h"
#include "qoTitle/TitleListDlg.h"
#include "support/DialogDriver.h"
#include "support/UiTest.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;
using dlgdrive::CDialogScript;
using dlgdrive::Enabled;
using dlgdrive::Pick;
using dlgdrive::Press;
using dlgdrive::Rows;
using dlgdrive::Type;

// Plays the user in the title manager's modal editors and checks the outcome in three places: the
// sets held by the manager under test, what a second manager reads back from the folder, and the
// notices posted to a recording window. Each test has a folder of its own that starts empty. A
// script has to exist before the call that opens the dialog, because it picks, types and presses
// while that call runs and its return value is the dialog's answer. Counting the notices also
// empties the log, so a second count starts from zero.
class TitleEditorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    qov::ResetState();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    m_folder = fs::temp_directory_path() /
               ("qoTitleEditors_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder of an aborted run may still be here, and Init
    // would read its sets.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ASSERT_TRUE(m_mgr.Init(m_folder.string()));
    ASSERT_TRUE(m_notices.CreateTop(0, 0, 10, 10, WS_POPUP));
    // The proxy is given this window's handle, so the window is created first; TearDown goes the
    // other way and ends the proxy before destroying it.
    ASSERT_TRUE(QOVPInit(m_notices.GetSafeHwnd(), 1, "Qov"));
  }
  void TearDown() override {
    QOVPFini();
    m_notices.DestroyWindow();
    qov::ResetState();
    fs::remove_all(m_folder);
  }
  // The field list of a set as a fresh manager reads it; empty when it has none.
  std::string Stored(const std::string& id) const {
    // A second manager knows only what Init gives it, so an edit that stayed in m_mgr's memory
    // does not show here.
    CQOTitleMgr fresh;
    fresh.Init(m_folder.string());
    const CQOTitle* t = fresh.GetTitle(id);
    return t ? t->GetFieldList() : std::string();
  }
  // How many title notices (command 5) came back.
  int TitleNotices() {
    // The notices are posted, not sent, and reach the log only once the queue is pumped.
    PumpPosted();
    int count = 0;
    for (const RecordedMsg& m : m_notices.m_log) {
      char record[QOV_NOTIFY_RECORD_SIZE] = {};
      int type = 0;
      if (m.msg != QOV_NOTIFY_MESSAGE || !QOVGetNotify(m.lParam, record, &type)) continue;
      int32_t command = 0;
      // The command is four bytes at offset 72 of the record; memcpy reads them whatever the
      // buffer's alignment.
      std::memcpy(&command, record + 72, 4);
      count += command == 5;
    }
    m_notices.m_log.clear();
    return count;
  }

  fs::path m_folder;
  CQOTitleMgr m_mgr;
  CRecordingWnd m_notices{"notices"};
};

TEST_F(TitleEditorsTest, EditingASetAddsRemovesAndMovesColumnsButNeverTheFirst) {
  CDialogScript<CTitleEditDlg> script([&](CTitleEditDlg& d) {
    EXPECT_EQ(Rows(d, CTitleEditDlg::kColumnsId),
              (Texts{"代碼", "名稱", "成交", "漲跌", "幅度", "開盤", "最高", "最低", "漲停", "跌停",
                     "均價"}));
    // The symbol column neither goes nor moves.
    Pick(d, CTitleEditDlg::kColumnsId, 0);
    EXPECT_FALSE(Enabled(d, CTitleEditDlg::kRemoveId));
    EXPECT_FALSE(Enabled(d, CTitleEditDlg::kMoveUpId));
    Pick(d, CTitleEditDlg::kColumnsId, 1);
    EXPECT_FALSE(Enabled(d, CTitleEditDlg::kMoveUpId)) << "nothing moves above the first column";
    // The bid goes behind the last price; a field already shown is refused.
    Pick(d, CTitleEditDlg::kGroupId, 1);
    const Texts fields = Rows(d, CTitleEditDlg::kFieldsId);
    const int bid =
        static_cast<int>(std::find(fields.begin(), fields.end(), "買進") - fields.begin());
    const int last =
        static_cast<int>(std::find(fields.begin(), fields.end(), "成交") - fields.begin());
    // A field is added behind the selected column: with row 2 (48) selected, the bid (49) lands in
    // row 3.
    Pick(d, CTitleEditDlg::kColumnsId, 2);
    Pick(d, CTitleEditDlg::kFieldsId, bid);
    Press(d, CTitleEditDlg::kAddId);
    Pick(d, CTitleEditDlg::kFieldsId, last);
    // This refusal leaves the columns as they are, so the row numbers below count the bid alone.
    Press(d, CTitleEditDlg::kAddId);
    // The average price goes; the low price moves above the high one.
    Pick(d, CTitleEditDlg::kColumnsId, 11);
    // The bid made twelve rows of eleven, which moved the average price from row 10 to row 11.
    Press(d, CTitleEditDlg::kRemoveId);
    Pick(d, CTitleEditDlg::kColumnsId, 8);
    // Rows 7 and 8 hold 8 and 9, the high and the low; moving row 8 up gives the "9,8" in the
    // expected list.
    Press(d, CTitleEditDlg::kMoveUpId);
    Type(d, CTitleEditDlg::kCycleId, "5");
    return IDOK;
  });
  EXPECT_TRUE(m_mgr.DoTitleEditUI("SYS_PRICE", nullptr));
  EXPECT_EQ(script.Notes(), (Texts{"此欄位已在欄位組合中。"}));
  EXPECT_EQ(m_mgr.GetTitle("SYS_PRICE")->GetFieldList(), "1,2,48,49,78,79,7,9,8,10,11");
  EXPECT_EQ(m_mgr.GetTitle("SYS_PRICE")->GetCycleTime(), 5);
  EXPECT_EQ(Stored("SYS_PRICE"), "1,2,48,49,78,79,7,9,8,10,11");
  // One OK gives one notice, however many columns changed.
  EXPECT_EQ(TitleNotices(), 1);
}

TEST_F(TitleEditorsTest, CancelOrNoChangeStoresAndTellsNothing) {
  const std::string before = m_mgr.GetTitle("SYS_QUOTE")->GetFieldList();
  // The cancelled run drops a column first, the OK run touches nothing; both must return false.
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    CDialogScript<CTitleEditDlg> script([&](CTitleEditDlg& d) {
      if (answer == IDCANCEL) {
        Pick(d, CTitleEditDlg::kColumnsId, 3);
        Press(d, CTitleEditDlg::kRemoveId);
      }
      return answer;
    });
    EXPECT_FALSE(m_mgr.DoTitleEditUI("SYS_QUOTE", nullptr));
    EXPECT_EQ(m_mgr.GetTitle("SYS_QUOTE")->GetFieldList(), before);
  }
  // The missing file is the proof here: the system sets exist even with an empty folder, so
  // reading the set back would succeed either way.
  EXPECT_FALSE(fs::exists(m_folder / CQOTitleMgr::kFileName));
  EXPECT_EQ(TitleNotices(), 0);
  // An unknown set opens nothing.
  CDialogScript<CTitleEditDlg> none([](CTitleEditDlg&) { return IDOK; });
  EXPECT_FALSE(m_mgr.DoTitleEditUI("NO_SUCH_SET", nullptr));
  EXPECT_EQ(none.Dialogs(), 0);
}

TEST_F(TitleEditorsTest, ANewSetNeedsANameAndIsStoredAsTheUsersOwn) {
  CDialogScript<CTitleEditDlg> script([&](CTitleEditDlg& d) {
    EXPECT_EQ(Rows(d, CTitleEditDlg::kColumnsId), (Texts{"代碼", "名稱"}));
    // Blanks alone count as no name, so OK only brings up the note and the script goes on in the
    // same dialog.
    Type(d, CTitleEditDlg::kNameId, "  ");
    Press(d, IDOK);
    EXPECT_FALSE(d.IsEnded()) << "a set without a name is not made";
    Type(d, CTitleEditDlg::kNameId, "我的欄位");
    Pick(d, CTitleEditDlg::kGroupId, 2);
    Pick(d, CTitleEditDlg::kColumnsId, 1);
    Pick(d, CTitleEditDlg::kFieldsId, 1);  // the second volume field
    Press(d, CTitleEditDlg::kAddId);
    return IDOK;
  });
  ASSERT_TRUE(m_mgr.DoTitleNewUI(nullptr));
  EXPECT_EQ(script.Notes(), (Texts{"請輸入欄位組合的名稱。"}));
  const CQOTitle* made = m_mgr.GetTitle("U1");
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->IsSystemTitle());
  EXPECT_EQ(made->GetName(), "我的欄位");
  EXPECT_EQ(made->GetCount(), 3);
  EXPECT_EQ(Stored("U1"), made->GetFieldList());
  EXPECT_EQ(TitleNotices(), 1);
}

TEST_F(TitleEditorsTest, TheListOfSetsMakesEditsAndDeletesOnlyTheUsersSets) {
  ASSERT_TRUE(m_mgr.SetUserTitle("U7", "舊的", "1,2,48"));
  // Saved so that the deletion has something on disk to remove. Neither of these two calls adds a
  // notice, as the final count of two shows.
  ASSERT_TRUE(m_mgr.SaveTitleList());
  Texts rows;
  bool systemDeletable = true;
  // One script answers every modal window: pressing New or Delete in the list opens another one,
  // and this function is entered again for it before the press returns.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDYES;
    CWnd* w = CWnd::FromHandlePermanent(r.window);
    if (auto* edit = dynamic_cast<CTitleEditDlg*>(w)) {
      Type(*edit, CTitleEditDlg::kNameId, "新的");
      return IDOK;
    }
    auto* list = dynamic_cast<CTitleListDlg*>(w);
    if (!list) return IDCANCEL;
    rows = Rows(*list, CTitleListDlg::kTitlesId);
    Pick(*list, CTitleListDlg::kTitlesId, 0);
    // The flag starts out true, so a script that never reached the list would fail the check.
    systemDeletable = Enabled(*list, CTitleListDlg::kDeleteId);
    Press(*list, CTitleListDlg::kNewId);
    // The old user set goes.
    Pick(*list, CTitleListDlg::kTitlesId, 3);
    // Row 3 is still U7 because the new set was listed behind it.
    Press(*list, CTitleListDlg::kDeleteId);
    EXPECT_EQ(list->GetRowIds(), (Texts{"SYS_QUOTE", "SYS_PRICE", "SYS_VOLUME", "U1"}));
    return IDOK;
  });
  EXPECT_TRUE(m_mgr.DoTitleListUI(nullptr));
  EXPECT_EQ(rows, (Texts{"報價（系統）", "價格（系統）", "成交量（系統）", "舊的"}));
  EXPECT_FALSE(systemDeletable);
  EXPECT_EQ(Stored("U7"), "");
  // The new set took U1 although U7 was in use, so ids do not simply follow the highest one.
  EXPECT_EQ(Stored("U1"), "1,2");
  EXPECT_EQ(TitleNotices(), 2) << "the new set, then the deletion";
}

}  // namespace

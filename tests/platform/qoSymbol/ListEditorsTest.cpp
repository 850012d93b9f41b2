// The symbol list library's editors worked through their controls: adding a symbol to a list,
// the user lists' editor, the groups of one list and the list chooser; what OK stores, what
// Cancel leaves, and the notice that tells the programs the lists changed.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovState.h"
#include "qoSymbol/GroupListDlg.h"
#include "qoSymbol/SelectListDlg.h"
#include "qoSymbol/SymbolAddDlg.h"
#include "qoSymbol/SymbolListDlg.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/DialogDriver.h"
#include "support/UiTest.h"

namespace fs = std::filesystem;

namespace {

using Ids = std::vector<std::string>;
using dlgdrive::CDialogScript;
using dlgdrive::Pick;
using dlgdrive::Press;
using dlgdrive::Rows;
using dlgdrive::Type;

class ListEditorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    qov::ResetState();
    m_folder = fs::temp_directory_path() /
               ("qoSymbolEditors_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ASSERT_TRUE(m_mgr.Init(m_folder.string()));
    ASSERT_TRUE(m_mgr.AddSymbolList("L2", LIST_TYPE_USER, "二", "2317.TW,電子:,2454.TW", 1));
    ASSERT_TRUE(m_mgr.SaveSymbolList());
    // The login service's notices come back to this window.
    ASSERT_TRUE(m_notices.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(QOVPInit(m_notices.GetSafeHwnd(), 1, "Qov"));
  }
  void TearDown() override {
    QOVPFini();
    m_notices.DestroyWindow();
    qov::ResetState();
    fs::remove_all(m_folder);
  }

  // The stored entries of a list, as a fresh manager reads them.
  Ids Stored(const std::string& id) const {
    CQOSymbolListMgr fresh;
    EXPECT_TRUE(fresh.Init(m_folder.string()));
    std::string ids;
    Ids entries;
    fresh.GetSymbolListIDs(LIST_TYPE_USER, id, ids, &entries);
    return entries;
  }
  Ids Entries(const std::string& id) const {
    std::string ids;
    Ids entries;
    m_mgr.GetSymbolListIDs(LIST_TYPE_USER, id, ids, &entries);
    return entries;
  }
  // The list notices (command 4) that came back, their texts in order.
  std::vector<std::string> ListNotices() {
    PumpPosted();
    std::vector<std::string> texts;
    for (const RecordedMsg& m : m_notices.m_log) {
      if (m.msg != QOV_NOTIFY_MESSAGE) continue;
      char record[QOV_NOTIFY_RECORD_SIZE] = {};
      int type = 0;
      if (!QOVGetNotify(m.lParam, record, &type)) continue;
      int32_t command = 0;
      std::memcpy(&command, record + 72, 4);
      if (command == 4) texts.emplace_back(record + 76);
    }
    m_notices.m_log.clear();
    return texts;
  }

  fs::path m_folder;
  CQOSymbolListMgr m_mgr;
  CRecordingWnd m_notices{"notices"};
};

TEST_F(ListEditorsTest, AddingASymbolGoesToThePickedListsEnd) {
  CDialogScript<CSymbolAddDlg> script([&](CSymbolAddDlg& d) {
    // The list the caller named is picked first.
    EXPECT_EQ(Rows(d, CSymbolAddDlg::kListsId), (Ids{"台股", "二"}));
    EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(CSymbolAddDlg::kListsId))->GetCurSel(), 1);
    EXPECT_NE(dlgdrive::Text(d, CSymbolAddDlg::kSymbolsId).find("2330.TW  台積電"),
              std::string::npos);
    return IDOK;
  });
  EXPECT_TRUE(m_mgr.DoSymbolAddUI(&m_mgr, m_mgr.GetSymbolTableMgr(), nullptr, "2330.TW", "1,L2"));
  EXPECT_EQ(Stored("L2"), (Ids{"2317.TW", "電子:", "2454.TW", "2330.TW"}));
  EXPECT_EQ(ListNotices(), (std::vector<std::string>{""}));
}

TEST_F(ListEditorsTest, ASymbolTheListHoldsStaysOpenForAnotherList) {
  const Ids before = Entries(CQOSymbolListMgr::kSystemListID);
  int presses = 0;
  CDialogScript<CSymbolAddDlg> script([&](CSymbolAddDlg& d) {
    // No list named: the default list is picked, and it holds 2317 already.
    EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(CSymbolAddDlg::kListsId))->GetCurSel(), 0);
    Press(d, IDOK);
    presses += d.IsEnded() ? 0 : 1;
    return IDCANCEL;
  });
  EXPECT_FALSE(m_mgr.DoSymbolAddUI(&m_mgr, m_mgr.GetSymbolTableMgr(), nullptr, "2317.TW", ""));
  EXPECT_EQ(presses, 1) << "the dialog stays open";
  EXPECT_EQ(script.Notes(), (std::vector<std::string>{"此商品已在清單中。"}));
  EXPECT_EQ(Entries(CQOSymbolListMgr::kSystemListID), before);
  EXPECT_TRUE(ListNotices().empty());
  // Cancel changes nothing either.
  CDialogScript<CSymbolAddDlg> cancel([](CSymbolAddDlg&) { return IDCANCEL; });
  EXPECT_FALSE(m_mgr.DoSymbolAddUI(&m_mgr, m_mgr.GetSymbolTableMgr(), nullptr, "3008.TW", "L2"));
  EXPECT_EQ(Stored("L2"), (Ids{"2317.TW", "電子:", "2454.TW"}));
}

TEST_F(ListEditorsTest, TheListsEditorMakesListsAndEditsTheirSymbols) {
  CDialogScript<CSymbolListDlg> script([&](CSymbolListDlg& d) {
    EXPECT_EQ(Rows(d, CSymbolListDlg::kListsId), (Ids{"台股", "二"}));
    // A new list of a typed name, and symbols typed by code.
    Type(d, CSymbolListDlg::kListNameId, "我的");
    Press(d, CSymbolListDlg::kNewListId);
    for (const char* typed : {"2330", "0050.tw", "2330", "9999"}) {
      Type(d, CSymbolListDlg::kSymbolId, typed);
      Press(d, CSymbolListDlg::kAddSymbolId);
    }
    EXPECT_EQ(Rows(d, CSymbolListDlg::kEntriesId), (Ids{"2330.TW  台積電", "0050.TW  元大台灣50"}));
    // The second goes first; the list's name changes.
    Pick(d, CSymbolListDlg::kEntriesId, 1);
    Press(d, CSymbolListDlg::kMoveUpId);
    Type(d, CSymbolListDlg::kListNameId, "我的清單");
    Press(d, CSymbolListDlg::kRenameListId);
    // The list "二" loses its first symbol.
    Pick(d, CSymbolListDlg::kListsId, 1);
    EXPECT_EQ(Rows(d, CSymbolListDlg::kEntriesId),
              (Ids{"2317.TW  鴻海", "【電子】", "2454.TW  聯發科"}));
    Pick(d, CSymbolListDlg::kEntriesId, 0);
    Press(d, CSymbolListDlg::kDeleteSymbolId);
    return IDOK;
  });
  EXPECT_TRUE(m_mgr.DoSymbolListUI(&m_mgr, m_mgr.GetSymbolTableMgr(), nullptr));
  EXPECT_EQ(script.Notes(),
            (std::vector<std::string>{"此商品已在清單中。", "找不到商品「9999」。"}));
  EXPECT_EQ(Stored("ID_2"), (Ids{"0050.TW", "2330.TW"}));
  EXPECT_EQ(Stored("L2"), (Ids{"電子:", "2454.TW"}));
  std::string name;
  ASSERT_TRUE(m_mgr.GetQOSymbolListName("ID_2", LIST_TYPE_USER, name));
  EXPECT_EQ(name, "我的清單");
  EXPECT_EQ(ListNotices(), (std::vector<std::string>{"ListCntChange"}));
}

TEST_F(ListEditorsTest, TheListsEditorKeepsTheListsOnCancelAndOneListAlways) {
  CDialogScript<CSymbolListDlg> script([&](CSymbolListDlg& d) {
    Pick(d, CSymbolListDlg::kListsId, 1);
    Press(d, CSymbolListDlg::kDeleteListId);  // asked, answered yes
    EXPECT_EQ(Rows(d, CSymbolListDlg::kListsId), (Ids{"台股"}));
    // The last list is never deleted.
    EXPECT_FALSE(dlgdrive::Enabled(d, CSymbolListDlg::kDeleteListId));
    Press(d, CSymbolListDlg::kDeleteListId);
    EXPECT_EQ(Rows(d, CSymbolListDlg::kListsId), (Ids{"台股"}));
    return IDCANCEL;
  });
  EXPECT_FALSE(m_mgr.DoSymbolListUI(&m_mgr, m_mgr.GetSymbolTableMgr(), nullptr));
  EXPECT_EQ(m_mgr.GetQOSymbolListCount(LIST_TYPE_USER), 2);
  EXPECT_EQ(Stored("L2"), (Ids{"2317.TW", "電子:", "2454.TW"}));
  EXPECT_TRUE(ListNotices().empty());
  // OK without a change stores and tells nothing.
  CDialogScript<CSymbolListDlg> same([](CSymbolListDlg&) { return IDOK; });
  EXPECT_FALSE(m_mgr.DoSymbolListUI(&m_mgr, m_mgr.GetSymbolTableMgr(), nullptr));
  EXPECT_TRUE(ListNotices().empty());
}

TEST_F(ListEditorsTest, TheGroupsEditorInsertsRenamesAndDeletesLabelRows) {
  CDialogScript<CGroupListDlg> script([&](CGroupListDlg& d) {
    EXPECT_EQ(Rows(d, CGroupListDlg::kEntriesId),
              (Ids{"　2317.TW  鴻海", "【電子】", "　2454.TW  聯發科"}));
    // A group above the first symbol; names with the separators are refused.
    Pick(d, CGroupListDlg::kEntriesId, 0);
    for (const char* typed : {"a,b", "傳產"}) {
      Type(d, CGroupListDlg::kNameId, typed);
      Press(d, CGroupListDlg::kInsertId);
    }
    // A symbol row is no group: rename and delete are off for it.
    Pick(d, CGroupListDlg::kEntriesId, 1);
    EXPECT_FALSE(dlgdrive::Enabled(d, CGroupListDlg::kRenameId));
    EXPECT_FALSE(dlgdrive::Enabled(d, CGroupListDlg::kDeleteId));
    // The group "電子" becomes "半導體", and 2454 moves above it, into the first group.
    Pick(d, CGroupListDlg::kEntriesId, 2);
    EXPECT_EQ(dlgdrive::Text(d, CGroupListDlg::kNameId), "電子");
    Type(d, CGroupListDlg::kNameId, "半導體");
    Press(d, CGroupListDlg::kRenameId);
    Pick(d, CGroupListDlg::kEntriesId, 3);
    Press(d, CGroupListDlg::kMoveUpId);
    return IDOK;
  });
  CListID list(LIST_TYPE_USER, "L2");
  EXPECT_TRUE(m_mgr.DoGroupListUI(&m_mgr, m_mgr.GetSymbolTableMgr(), &list, 0, nullptr, 1));
  EXPECT_EQ(script.Notes(), (std::vector<std::string>{"群組名稱不可含有「,」或「:」。"}));
  EXPECT_EQ(Stored("L2"), (Ids{"傳產:", "2317.TW", "2454.TW", "半導體:"}));
  // Deleting a group keeps its symbols; Cancel keeps everything.
  CDialogScript<CGroupListDlg> del([&](CGroupListDlg& d) {
    Pick(d, CGroupListDlg::kEntriesId, 0);
    Press(d, CGroupListDlg::kDeleteId);
    EXPECT_EQ(Rows(d, CGroupListDlg::kEntriesId).size(), 3u);
    return IDCANCEL;
  });
  EXPECT_FALSE(m_mgr.DoGroupListUI(&m_mgr, m_mgr.GetSymbolTableMgr(), &list, 0, nullptr, 1));
  EXPECT_EQ(Stored("L2"), (Ids{"傳產:", "2317.TW", "2454.TW", "半導體:"}));
  // Its callers tell the programs; the editor does not.
  EXPECT_TRUE(ListNotices().empty());
}

TEST_F(ListEditorsTest, TheChooserOffersTheKindsAndTakesTheChosenList) {
  struct Case {
    const char* name;
    int kind;  // row of the kind box; -1: keep the one shown
    int row;
    int answer;
    int type;
    std::string id;
  };
  const Case cases[] = {
      {"another user list", -1, 1, IDOK, LIST_TYPE_USER, "L2"},
      {"a symbol group", 1, 0, IDOK, LIST_TYPE_GROUP, "G01,G0101"},
      {"a ranking", 2, 0, IDOK, LIST_TYPE_SPECIAL, "R01,R0101"},
      {"cancelled", 1, 0, IDCANCEL, LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDialogScript<CSelectListDlg> script([&](CSelectListDlg& d) {
      // No trading account lists: three kinds, the user lists shown with the current one.
      EXPECT_EQ(Rows(d, CSelectListDlg::kKindId), (Ids{"自選清單", "商品分類", "排行"}));
      EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(CSelectListDlg::kListsId))->GetCurSel(), 0);
      if (c.kind >= 0) Pick(d, CSelectListDlg::kKindId, c.kind);
      Pick(d, CSelectListDlg::kListsId, c.row);
      return c.answer;
    });
    int type = LIST_TYPE_USER;
    std::string id = CQOSymbolListMgr::kSystemListID;
    EXPECT_EQ(m_mgr.DoSelectUI(m_mgr.GetSymbolTableMgr(), nullptr, &type, &id, 0, FALSE) != FALSE,
              c.answer == IDOK);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(id, c.id);
  }
}

}  // namespace

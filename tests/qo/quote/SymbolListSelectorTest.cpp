// The toolbars' symbol-list picker over the hub's list library: the families per pane type, the
// list drop-down per family, the list id of a choice and the choice that follows a pane's list.

#include "qo/quote/SymbolListSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ScratchHub.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ControlComboBox.h"

namespace {

std::vector<std::string> Rows(const CXTPControlComboBox& combo) {
  std::vector<std::string> rows;
  for (int i = 0; i < combo.GetCount(); ++i) rows.push_back(combo.GetLBText(i));
  return rows;
}

const std::vector<std::string> kGroups1 = {"上市", "上櫃", "期貨選擇權", "指數",
                                           "港股", "期權商品", "指數類", "類股指數"};

class SymbolListSelectorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_hub.Start("listsel"));
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_selector.Init(&m_family, &m_list));
  }
  void TearDown() override {
    m_hub.Stop();
    UiTest::TearDown();
  }
  CQOSymbolListMgr* Lists() const { return m_hub->GetSymbolListMgr(); }
  CListID Chosen() const {
    CListID id;
    m_selector.GetListID(&id);
    return id;
  }
  void MakeUserList(const std::string& key, const std::string& name) {
    ASSERT_TRUE(Lists()->AddSymbolList(key, LIST_TYPE_USER, name, "2330.TW", 1));
  }

  CScratchHub m_hub;
  CTestStringLibrary m_strings{{{46001, "自選清單"}, {46004, "庫存清單"}}};
  CXTPControlComboBox m_family;
  CXTPControlComboBox m_list;
  CSymbolListSelector m_selector;
};

TEST_F(SymbolListSelectorTest, EachPaneTypeOffersItsFamilies) {
  std::vector<std::string> withUser = {"自選清單"};
  withUser.insert(withUser.end(), kGroups1.begin(), kGroups1.end());
  std::vector<std::string> quoteList = withUser;
  quoteList.insert(quoteList.end(), {"台股排行", "港股排行"});
  struct Case {
    int paneType;
    std::vector<std::string> families;
  };
  const Case cases[] = {{1, withUser},  {5, withUser}, {16, withUser},
                        {4, quoteList}, {0, {}},       {2, {}}};
  for (const Case& c : cases) {
    m_selector.FillFamilies(c.paneType);
    EXPECT_EQ(Rows(m_family), c.families) << "pane type " << c.paneType;
  }
  // Without lists of kind 6 no item carries 6: the first group is at index 1.
  m_selector.FillFamilies(1);
  EXPECT_EQ(m_family.GetItemData(0), CSymbolListSelector::kUserListsItem);
  for (int i = 1; i < m_family.GetCount(); ++i)
    EXPECT_NE(m_family.GetItemData(i), CSymbolListSelector::kKind6ListsItem);
}

TEST_F(SymbolListSelectorTest, AFamilyChoiceFillsItsListsAndNamesTheChoice) {
  m_selector.FillFamilies(4);
  // A group: its subgroups, the first chosen; the id joins the group and the subgroup.
  ASSERT_TRUE(m_selector.SelectFamily(1));
  EXPECT_EQ(Rows(m_list), (std::vector<std::string>{"上市股票", "ETF", "權證"}));
  EXPECT_EQ(m_list.GetCurSel(), 0);
  EXPECT_EQ(Chosen(), CListID(LIST_TYPE_GROUP, "G01,G0101"));
  ASSERT_TRUE(m_selector.SelectList(1));
  EXPECT_EQ(Chosen(), CListID(LIST_TYPE_GROUP, "G01,G0102"));
  // The same family again leaves the lists and the choice alone.
  ASSERT_TRUE(m_selector.SelectFamily(1));
  EXPECT_EQ(m_list.GetCurSel(), 1);
  // A group the library no longer holds offers nothing, not the last group's subgroups.
  CQOSymbolListMgr empty;
  m_selector.SetListMgr(&empty);
  ASSERT_TRUE(m_selector.SelectFamily(2));
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(Chosen(), CListID(LIST_TYPE_USER, ""));
  m_selector.SetListMgr(nullptr);
  // A ranking group gives a special list.
  ASSERT_TRUE(m_selector.SelectFamily(static_cast<int>(kGroups1.size()) + 1));
  EXPECT_EQ(Chosen().GetType(), LIST_TYPE_SPECIAL);
  EXPECT_EQ(Chosen().GetID().substr(0, 5), "R01,R");
  // The user lists: the list's key as a user list.
  MakeUserList("T1", "test");
  ASSERT_TRUE(m_selector.ReloadUserLists(FALSE));
  ASSERT_TRUE(m_selector.SelectFamily(0));
  ASSERT_GT(m_list.GetCount(), 0);
  EXPECT_EQ(Rows(m_list).back(), "test");
  ASSERT_TRUE(m_selector.SelectList(m_list.GetCount() - 1));
  EXPECT_EQ(Chosen(), CListID(LIST_TYPE_USER, "T1"));
  // Indexes past the end choose nothing.
  EXPECT_FALSE(m_selector.SelectFamily(m_family.GetCount()));
  EXPECT_FALSE(m_selector.SelectList(m_list.GetCount()));
}

TEST_F(SymbolListSelectorTest, ThePickerFollowsThePaneList) {
  MakeUserList("T1", "test");
  ASSERT_TRUE(m_selector.ReloadUserLists(FALSE));
  struct Case {
    const char* what;
    CListID list;
    int family;
    std::string listRow;  // empty: no list chosen
    CListID chosen;       // the library's own spelling
  };
  const Case cases[] = {
      {"a group list, its group named in other letters", CListID(LIST_TYPE_GROUP, "g01,g0102"), 1,
       "ETF", CListID(LIST_TYPE_GROUP, "G01,G0102")},
      {"a user list by key, in other letters", CListID(LIST_TYPE_USER, "t1"), 0, "test",
       CListID(LIST_TYPE_USER, "T1")},
      {"a group that does not exist", CListID(LIST_TYPE_GROUP, "G99,G9901"), -1, "", CListID()},
      {"a subgroup that does not exist", CListID(LIST_TYPE_GROUP, "G01,G0199"), -1, "", CListID()},
  };
  for (const Case& c : cases) {
    m_selector.SyncToPane(4, &c.list);
    EXPECT_EQ(m_family.GetCurSel(), c.family) << c.what;
    const int row = m_list.GetCurSel();
    EXPECT_EQ(row >= 0 ? m_list.GetLBText(row) : std::string(), c.listRow) << c.what;
    if (c.family >= 0) {
      EXPECT_EQ(Chosen(), c.chosen) << c.what;
    }
  }
  // A group list whose family the pane type does not offer, and no list at all.
  CListID ranking(LIST_TYPE_SPECIAL, "R01,R0101");
  m_selector.SyncToPane(1, &ranking);
  EXPECT_EQ(m_family.GetCurSel(), -1);
  EXPECT_EQ(m_list.GetCount(), 0);
  m_selector.SyncToPane(4, nullptr);
  EXPECT_EQ(m_family.GetCurSel(), -1);
  EXPECT_EQ(m_list.GetCurSel(), -1);
}

TEST_F(SymbolListSelectorTest, ReloadsKeepTheChoice) {
  CListID etf(LIST_TYPE_GROUP, "G01,G0102");
  m_selector.SyncToPane(4, &etf);
  ASSERT_TRUE(m_selector.ReloadGroups(1, TRUE));
  EXPECT_EQ(m_family.GetCurSel(), 1);
  EXPECT_EQ(Chosen(), etf);
  ASSERT_TRUE(m_selector.LoadSubgroups(1, "g01", TRUE));
  EXPECT_EQ(Chosen(), etf);
  // Another group's reload leaves the list drop-down alone.
  EXPECT_FALSE(m_selector.LoadSubgroups(1, "G02", TRUE));
  // A user list stays chosen across a reload of the user lists; one that goes loses the choice.
  MakeUserList("T1", "test");
  MakeUserList("T2", "second");
  ASSERT_TRUE(m_selector.ReloadUserLists(FALSE));
  CListID second(LIST_TYPE_USER, "T2");
  m_selector.SyncToPane(4, &second);
  ASSERT_TRUE(m_selector.ReloadUserLists(TRUE));
  EXPECT_EQ(Chosen(), second);
  ASSERT_TRUE(Lists()->RemoveSymbolList("T2", LIST_TYPE_USER));
  ASSERT_TRUE(m_selector.ReloadUserLists(TRUE));
  EXPECT_EQ(m_list.GetCurSel(), -1);
}

TEST_F(SymbolListSelectorTest, NothingIsFilledWithoutALibrary) {
  m_hub.Stop();
  CXTPControlComboBox family;
  CXTPControlComboBox list;
  CSymbolListSelector selector;
  ASSERT_TRUE(selector.Init(&family, &list));
  selector.FillFamilies(4);
  EXPECT_EQ(family.GetCount(), 0);
  EXPECT_FALSE(selector.ReloadGroups(1, TRUE));
  EXPECT_FALSE(selector.ReloadUserLists(TRUE));
}

}  // namespace

namespace {

TEST_F(SymbolListSelectorTest, TheAccountsListsComeSecondAndGiveTheirKind) {
  Lists()->SetTradeLists({{"ACC1", "帳號一", {"2330.TW"}}, {"ACC2", "帳號二", {"2317.TW"}}});
  ASSERT_TRUE(m_selector.ReloadKind6Lists(FALSE));
  m_selector.FillFamilies(1);
  ASSERT_GE(m_family.GetCount(), 3);
  EXPECT_EQ(m_family.GetLBText(1), "庫存清單");
  EXPECT_EQ(m_family.GetItemData(1), CSymbolListSelector::kKind6ListsItem);
  EXPECT_EQ(m_family.GetLBText(2), kGroups1.front());
  ASSERT_TRUE(m_selector.SelectFamily(1));
  EXPECT_EQ(Rows(m_list), (std::vector<std::string>{"帳號一", "帳號二"}));
  ASSERT_TRUE(m_selector.SelectList(1));
  EXPECT_EQ(Chosen(), CListID(LIST_TYPE_TRADE, "ACC2"));
  // A pane on an account's list shows it; a group list is looked for from index 2.
  CListID first(LIST_TYPE_TRADE, "acc1");
  m_selector.SyncToPane(1, &first);
  EXPECT_EQ(m_family.GetCurSel(), 1);
  EXPECT_EQ(m_list.GetCurSel(), 0);
  CListID etf(LIST_TYPE_GROUP, "G01,G0102");
  m_selector.SyncToPane(1, &etf);
  EXPECT_EQ(m_family.GetCurSel(), 2);
  EXPECT_EQ(Chosen(), etf);
}

}  // namespace

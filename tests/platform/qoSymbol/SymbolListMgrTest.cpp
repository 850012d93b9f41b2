/*
 * Exercises the symbol list manager on a fresh folder for each fixture test: its user lists, the
 * one file that stores them, and its tree of groups. Init comes first in each of them; after that
 * a test edits lists or walks groups, and a second manager on the same folder shows what was
 * really stored. Groups are reached through handles: a kind and a key give a handle, and the
 * handle gives the sub-groups or the symbols. The last test uses the symbol table alone, without a
 * manager or a folder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qoSymbol/SymbolListMgr.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

class SymbolListMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the folder unique, so tests that run in parallel
    // processes do not share a list file.
    folder = fs::temp_directory_path() /
             ("qoSymbol_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left a folder of the same name; an old list file
    // in it would be read by Init.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string File() const { return (folder / CQOSymbolListMgr::kFileName).string(); }
  // Binary mode keeps the bytes as given, so Read can be compared with the same text. The
  // temporary stream closes at the end of the statement, so the file is complete before a manager
  // opens it.
  void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder;
};

// Returns the entries of a user list one by one. The manager also gives the ids as one text, which
// is not needed here, and the call's result is not checked, so callers compare the entries
// themselves.
std::vector<std::string> Entries(const CQOSymbolListMgr& mgr, const std::string& id) {
  std::string ids;
  std::vector<std::string> out;
  mgr.GetSymbolListIDs(LIST_TYPE_USER, id, ids, &out);
  return out;
}

TEST_F(SymbolListMgrTest, FirstStartWritesTheDefaultTaiwanList) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  ASSERT_EQ(mgr.GetQOSymbolListCount(LIST_TYPE_USER), 1);
  const int idx = mgr.GetDefaultListIdx();
  ASSERT_EQ(idx, 0);
  QOSymbolListInfo info{};
  ASSERT_TRUE(mgr.GetQOSymbolListInfo(idx, &info, LIST_TYPE_USER));
  const auto entries = Entries(mgr, info.szID);
  ASSERT_FALSE(entries.empty());
  for (const auto& e : entries) {
    // Reset for each entry, so a failed look-up cannot pass with the kind of the entry before.
    int kind = 0;
    EXPECT_TRUE(mgr.GetSymbolTableMgr()->LookUpSymbolGetInt(SYMQ_KIND, e, "", kind)) << e;
    EXPECT_EQ(kind, 1) << e << ": stocks only, no index";
    EXPECT_NE(e.find(".TW"), std::string::npos) << e;
  }
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(SymbolListMgrTest, WithoutAFolderNothingIsReadOrWrittenInTheWorkingFolder) {
  const fs::path cwd = fs::current_path();
  // The working folder belongs to the whole process. It is moved to the test folder so that a
  // manager which built a relative path from the empty folder name would meet the stray file.
  fs::current_path(folder);
  Write("not xml");  // a stray file in the working folder must stay untouched
  CQOSymbolListMgr mgr;
  EXPECT_TRUE(mgr.Init(""));
  EXPECT_EQ(mgr.GetQOSymbolListCount(LIST_TYPE_USER), 1) << "the defaults, in memory";
  EXPECT_FALSE(mgr.SaveSymbolList());
  EXPECT_EQ(Read(File()), "not xml");
  EXPECT_FALSE(fs::exists(File() + ".bad"));
  // Put back before TearDown deletes the folder. The checks above are EXPECT and not ASSERT, so a
  // failing one still reaches this line.
  fs::current_path(cwd);
}

TEST_F(SymbolListMgrTest, StorageRoundTripKeepsListsLabelsAndDefault) {
  {
    // The scope ends the first manager before the second one starts, so what the second finds can
    // only come from the file.
    CQOSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    ASSERT_TRUE(mgr.AddSymbolList("ID_2", LIST_TYPE_USER, "電子股", "2330.TW,半導體:,2454.TW", 0));
    EXPECT_FALSE(mgr.AddSymbolList("ID_2", LIST_TYPE_USER, "x", "", 0)) << "no silent replace";
    ASSERT_TRUE(mgr.SetDefaultList("ID_2"));
    const CListID list(LIST_TYPE_USER, "ID_2");
    // FALSE inserts behind the position, so the list becomes 2330.TW, 半導體:, 2454.TW, 2317.TW with
    // the new entry at 3.
    ASSERT_TRUE(mgr.InsertSymbolList(list, 2, "2317.TW", FALSE));  // after 2454.TW
    // Exchanges the first and last entries, 2330.TW and 2317.TW. The order is now one that neither
    // adding nor inserting would give, so the check after the restart proves that the edited order
    // was stored.
    ASSERT_TRUE(mgr.SwapSymbolList(list, 0, 3));
    ASSERT_TRUE(mgr.SaveSymbolList());
  }
  CQOSymbolListMgr again;
  ASSERT_TRUE(again.Init(folder.string()));
  ASSERT_EQ(again.GetQOSymbolListCount(LIST_TYPE_USER), 2);
  QOSymbolListInfo info{};
  ASSERT_TRUE(again.GetQOSymbolListInfo(again.GetDefaultListIdx(), &info, LIST_TYPE_USER));
  EXPECT_STREQ(info.szID, "ID_2");
  EXPECT_STREQ(info.szName, "電子股");
  EXPECT_EQ(Entries(again, "ID_2"),
            (std::vector<std::string>{"2317.TW", "半導體:", "2454.TW", "2330.TW"}));
  // The list was given ids only, so the name and the exchange in this record must have been looked
  // up by the id.
  SymbolInfo si{};
  ASSERT_TRUE(again.GetQOSymbolInfo("ID_2", 0, &si, LIST_TYPE_USER));
  EXPECT_STREQ(si.szName, "鴻海");
  EXPECT_EQ(si.nExch, 1);
  ASSERT_TRUE(again.GetQOSymbolInfo("ID_2", 1, &si, LIST_TYPE_USER));
  EXPECT_NE(std::strchr(si.szID, ':'), nullptr) << "a label keeps its colon";

  CListID bound(LIST_TYPE_USER, "id_2");  // ids compare without case
  // Fills the name and the symbols of the id from the manager's list of that id, joined by commas
  // and with labels included.
  ASSERT_TRUE(bound.SetNameAndList(&again));
  EXPECT_EQ(bound.GetName(), "電子股");
  EXPECT_EQ(bound.GetSymbolList(), "2317.TW,半導體:,2454.TW,2330.TW");
}

TEST_F(SymbolListMgrTest, DamagedFileIsSetAsideAndNeverOverwritten) {
  // A sound file in the same form as the damaged ones. Loading it first shows that the samples
  // below fail by their own defect and not by something they all share.
  const std::string good =
      "<SymbolLists Version=\"1\" Default=\"A\"><List ID=\"A\" Name=\"n\">"
      "<Item>2330.TW</Item></List></SymbolLists>";
  // Each text has one kind of defect: a missing end, another version, an id used twice (A and a
  // are the same id), an empty id, an entry that is too long, an empty entry, a default that names
  // no list, or an unknown element.
  const char* damaged[] = {
      "<SymbolLists Version=\"1\"><List ID=\"A\" Name=\"n\"><Item>2330.TW</Item>",  // cut off
      "not xml at all",
      "<SymbolLists Version=\"2\"><List ID=\"A\" Name=\"n\"/></SymbolLists>",
      "<SymbolLists Version=\"1\"><List ID=\"A\"/><List ID=\"a\"/></SymbolLists>",  // twice
      "<SymbolLists Version=\"1\"><List ID=\"\"/></SymbolLists>",
      "<SymbolLists Version=\"1\"><List ID=\"A\"><Item>12345678901234567890.TW</Item></List>"
      "</SymbolLists>",
      "<SymbolLists Version=\"1\"><List ID=\"A\"><Item></Item></List></SymbolLists>",
      "<SymbolLists Version=\"1\" Default=\"B\"><List ID=\"A\"/></SymbolLists>",
      "<SymbolLists Version=\"1\"><Group ID=\"A\"/></SymbolLists>",
  };
  {
    Write(good);
    CQOSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    EXPECT_EQ(Entries(mgr, "A"), std::vector<std::string>{"2330.TW"}) << "the fixture is sound";
  }
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Removes the copy kept in the round before, so the check below can only find one made from
    // this text.
    fs::remove(File() + ".bad");
    Write(text);
    CQOSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string())) << "the defaults stand in";
    // Several samples hold a readable list A before their defect. It must not appear, because a
    // file is taken as a whole or not at all.
    EXPECT_FALSE(mgr.CheckSymbolListExist("A", LIST_TYPE_USER));
    EXPECT_EQ(mgr.GetQOSymbolListCount(LIST_TYPE_USER), 1);
    EXPECT_EQ(Read(File() + ".bad"), text) << "the user's file is kept as it was";
    // Saving the defaults does not touch the kept file.
    ASSERT_TRUE(mgr.SaveSymbolList());
    EXPECT_EQ(Read(File() + ".bad"), text);
  }
}

TEST_F(SymbolListMgrTest, EditingRejectsBadPositionsAndOverlongTexts) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  ASSERT_TRUE(mgr.AddSymbolList("L", LIST_TYPE_USER, "n", "2330.TW,2317.TW", 0));
  const CListID list(LIST_TYPE_USER, "L");
  // The list has two entries, at 0 and 1, so 2 is already one past the end.
  EXPECT_FALSE(mgr.DeleteSymbolList(list, 2));
  EXPECT_FALSE(mgr.DeleteSymbolList(list, -1));
  EXPECT_FALSE(mgr.ReplaceSymbolList(list, 0, "12345678901234567890"));
  // Swapping an entry with itself counts as a failed edit, not as a success that changes nothing.
  EXPECT_FALSE(mgr.SwapSymbolList(list, 1, 1));
  EXPECT_FALSE(mgr.InsertSymbolList(CListID(LIST_TYPE_USER, "nope"), 0, "2330.TW", TRUE));
  // An id of 37 characters is refused rather than cut short; a shortened id could clash with that
  // of another list.
  EXPECT_FALSE(mgr.AddSymbolList(std::string(37, 'x'), LIST_TYPE_USER, "n", "", 0));
  EXPECT_FALSE(mgr.AddSymbolList("G", LIST_TYPE_GROUP, "n", "", 0)) << "only user lists";
  // None of the refused edits may have changed the list, so both entries are still there in their
  // first order.
  EXPECT_EQ(Entries(mgr, "L"), (std::vector<std::string>{"2330.TW", "2317.TW"}));
  ASSERT_TRUE(mgr.DeleteSymbolList(list, 0));
  EXPECT_EQ(Entries(mgr, "L"), std::vector<std::string>{"2317.TW"});
}

TEST_F(SymbolListMgrTest, GroupsWalkAsTheBidAskAndListPanesDo) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  // Every sub-group of a kind as "key:symbol,symbol,...", as the panes walk them.
  auto walk = [&](int kind) {
    // The lambda returns a value, so the checks in it are EXPECT; a failing ASSERT would need a
    // plain return, which does not compile here.
    std::vector<std::string> out;
    // A null handle asks for the top groups of the kind. The handle of a top group, passed to the
    // same calls below, asks for its sub-groups.
    for (int i = 0; i < mgr.GetGroupCount(kind, nullptr); ++i) {
      GroupInfo top{};
      HSYMGROUP h = nullptr;
      EXPECT_TRUE(mgr.GetGroupInfo(kind, nullptr, i, &top));
      // The handle is opened with the kind and key just read from the record, so this also checks
      // that listed keys can be opened.
      EXPECT_TRUE(mgr.GetGroupHandle(top.nKind, top.szKey, &h, 0));
      for (int j = 0; j < mgr.GetGroupCount(kind, h); ++j) {
        GroupInfo sub{};
        HSYMGROUP sh = nullptr;
        EXPECT_TRUE(mgr.GetGroupInfo(kind, h, j, &sub));
        EXPECT_TRUE(mgr.GetGroupHandle(sub.nKind, sub.szKey, &sh, 0));
        std::string text = std::string(sub.szKey) + ":";
        for (int n = 0; n < mgr.GetGroupSymbolCount(sh); ++n) {
          SymbolInfo si{};
          EXPECT_TRUE(mgr.GetGroupSymbolInfo(sh, n, &si));
          text += std::string(n ? "," : "") + si.szID;
        }
        out.push_back(text);
      }
    }
    return out;
  };
  // Kind 4: each sub-group holds a market symbol.
  EXPECT_EQ(walk(4), (std::vector<std::string>{"B0101:TSE.TW", "B0102:OTC.TW"}));
  // Kind 3: each sub-group holds the one ranking symbol of a ranking list.
  EXPECT_EQ(walk(3), (std::vector<std::string>{"R0101:RK000001.TW", "R0102:RK000002.TW",
                                               "R0103:RK000003.TW", "R0201:RK000011.HK"}));
  HSYMGROUP ranking = nullptr;
  // A key of the form "group,sub" opens the sub-group directly, without walking the levels above
  // it.
  ASSERT_TRUE(mgr.GetGroupHandle(3, "R01,R0102", &ranking, 1));
  EXPECT_EQ(mgr.GetGroupSymbolCount(ranking), 1);

  // Kind 1: a type 2 list id "group,sub" names a sub-group.
  HSYMGROUP h = nullptr;
  ASSERT_TRUE(mgr.GetGroupHandle(1, "G01,G0101", &h, 0));
  std::string ids;
  ASSERT_TRUE(mgr.GetGroupListIDs(h, ids));
  EXPECT_NE(ids.find("2330.TW"), std::string::npos);
  EXPECT_EQ(ids.find("6488.TW"), std::string::npos) << "an OTC stock is not listed";
  EXPECT_FALSE(mgr.GetGroupHandle(1, "G01,G0201", &h, 0)) << "a sub-group of another group";
  // The index equals the count, one past the last group, so the call must fail.
  EXPECT_FALSE(mgr.GetGroupInfo(1, nullptr, mgr.GetGroupCount(1, nullptr), nullptr));
}

TEST_F(SymbolListMgrTest, TradingProductsGroupHoldsTheIndexOptionsAfterTheOtherGroups) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  std::vector<std::string> tops;
  for (int i = 0; i < mgr.GetGroupCount(1, nullptr); ++i) {
    GroupInfo info{};
    ASSERT_TRUE(mgr.GetGroupInfo(1, nullptr, i, &info));
    tops.push_back(info.szKey);
  }
  // The vectors are compared element by element, so a group that moves, is missing or is added
  // fails the test.
  EXPECT_EQ(tops, (std::vector<std::string>{"G01", "G02", "G03", "G04", "G05", "G01010", "G03010",
                                            "G00010"}));
  HSYMGROUP products = nullptr;
  ASSERT_TRUE(mgr.GetGroupHandle(1, "G01010", &products, 0));
  // An ASSERT, because the steps below read sub-group 0 and rely on it being the only one.
  ASSERT_EQ(mgr.GetGroupCount(1, products), 1);
  GroupInfo sub{};
  ASSERT_TRUE(mgr.GetGroupInfo(1, products, 0, &sub));
  EXPECT_STREQ(sub.szKey, "G11010110");
  HSYMGROUP options = nullptr;
  ASSERT_TRUE(mgr.GetGroupHandle(1, "G01010,G11010110", &options, 0));
  // Every index option of the market, calls and puts of both months; not the product's own
  // symbol TXO00.TF, which is no option.
  ASSERT_EQ(mgr.GetGroupSymbolCount(options), 84);
  std::vector<std::string> ids;
  for (int i = 0; i < mgr.GetGroupSymbolCount(options); ++i) {
    SymbolInfo si{};
    ASSERT_TRUE(mgr.GetGroupSymbolInfo(options, i, &si));
    ids.push_back(si.szID);
    // Searching backwards from position 0 can only match at the start, so this tests that the id
    // begins with TXO.
    EXPECT_EQ(ids.back().rfind("TXO", 0), 0u) << ids.back();
  }
  EXPECT_NE(std::find(ids.begin(), ids.end(), "TXO22400L6.TF"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "TXO23500M7.TF"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "TXO00.TF"), ids.end());
}

// The index windows' two lists: the Hong Kong indices alone, and the indices of every market.
TEST_F(SymbolListMgrTest, IndexGroupListsHoldTheHongKongIndicesAndEveryIndex) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  auto members = [&](const char* key) {
    std::vector<std::string> ids;
    HSYMGROUP h = nullptr;
    // An unknown key gives an empty list instead of a failure here; the checks on the lists below
    // then catch it.
    if (!mgr.GetGroupHandle(1, key, &h, 0)) return ids;
    for (int i = 0; i < mgr.GetGroupSymbolCount(h); ++i) {
      SymbolInfo si{};
      if (mgr.GetGroupSymbolInfo(h, i, &si)) ids.push_back(si.szID);
    }
    return ids;
  };
  const std::vector<std::string> hk = members("G03010,G13010010");
  // Must stop the test when the list is empty, since front() on an empty vector is undefined.
  ASSERT_FALSE(hk.empty());
  EXPECT_EQ(hk.front(), "HSI.HK");
  for (const std::string& id : hk) EXPECT_EQ(id.substr(id.size() - 3), ".HK") << id;
  const std::vector<std::string> all = members("G03010,G13010015");
  for (const char* id : {"TSE.TW", "OTC.TW", "HSI.HK"})
    EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
  EXPECT_EQ(std::find(all.begin(), all.end(), "2330.TW"), all.end());
}

// The sector pane's dynamic chart reads the Taiwan group list as "G00010,G10010050": every
// Taiwan industry index, listed then OTC, and nothing else.
TEST_F(SymbolListMgrTest, TaiwanSectorGroupListHoldsTheIndustryIndices) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(folder.string()));
  std::string name;
  ASSERT_TRUE(mgr.GetGroupName(1, "G00010,G10010050", name, 0));
  EXPECT_FALSE(name.empty());
  HSYMGROUP h = nullptr;
  ASSERT_TRUE(mgr.GetGroupHandle(1, "G00010,G10010050", &h, 1));
  std::string ids;
  ASSERT_TRUE(mgr.GetGroupListIDs(h, ids));
  const std::string listed =
      "IX063.TW,IX064.TW,IX031.TW,IX028.TW,IX024.TW,IX065.TW,IX067.TW,"
      "IX001.TW,IX010.TW";
  const std::string otc = "OX063.TW,OX031.TW,OX028.TW,OX065.TW,OX001.TW,OX010.TW";
  // One comparison covers the content, the order and the separators: nine listed indices, then six
  // OTC ones, with no comma at the end.
  EXPECT_EQ(ids, listed + "," + otc);
}

TEST(SymbolTableMgrTest, LookUpsByQueryCode) {
  CSymbolTableMgr table;
  // An empty table would make the look-ups below fail for the wrong reason, so the test stops here
  // if nothing was loaded.
  ASSERT_GT(table.RebuildSymbolTable("", -1), 0);
  int v = 0;
  EXPECT_TRUE(table.LookUpSymbolGetInt(SYMQ_KIND, "tse.tw", "", v));
  EXPECT_EQ(v, 7);
  // The type of the result picks the form of the answer: the same query gives the exchange number
  // 1 as an integer and, below, the code TW as a string.
  EXPECT_TRUE(table.LookUpSymbolGetInt(SYMQ_EXCHANGE, "2330.TW", "", v));
  EXPECT_EQ(v, 1);
  std::string s;
  EXPECT_TRUE(table.LookUpSymbolGetString(SYMQ_EXCHANGE, "2330.TW", "", s));
  EXPECT_EQ(s, "TW");
  EXPECT_TRUE(table.LookUpSymbolGetString(SYMQ_NAME, "2330.TW", "", s));
  EXPECT_EQ(s, "台積電");
  // Two separate failures: a symbol that is not in the table, then a known symbol with an unknown
  // query code.
  EXPECT_FALSE(table.LookUpSymbolGetInt(SYMQ_KIND, "9999.TW", "", v));
  EXPECT_FALSE(table.LookUpSymbolGetInt(9999, "2330.TW", "", v));
  std::string id;
  EXPECT_TRUE(table.LookUpNameGetSymbolID("鴻海", id));
  EXPECT_EQ(id, "2317.TW");

  // A notice removes one symbol of its exchange and only of it.
  char ids[19 * 2] = {};
  // The ids lie in slots of 19 bytes without separators, the second one at offset 19. The array
  // starts as zeros, so both texts are terminated although memcpy copies no end mark.
  std::memcpy(ids, "2330.TW", 7);
  std::memcpy(ids + 19, "FITX00.TF", 9);
  // Two slots are passed but only one symbol is removed, as FITX00.TF does not belong to exchange
  // 1.
  EXPECT_EQ(table.RemoveSymbols(1, ids, 2), 1);
  EXPECT_EQ(table.Find("2330.TW"), nullptr);
  EXPECT_NE(table.Find("FITX00.TF"), nullptr);
  // The count of 1 limits the call to the first slot, so only 2330.TW is put back.
  EXPECT_EQ(table.AddSymbols(1, ids, 1), 1);
  EXPECT_NE(table.Find("2330.TW"), nullptr);
}

}  // namespace

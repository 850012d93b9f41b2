/*
 * Checks a title, which is an id, a name and a list of columns parsed from text, and the manager
 * that holds system and user titles and stores them in one file. The restart tests change and save
 * titles in one scope, then open a new manager on the same folder in the next. They end by
 * damaging the file and expecting the built-in titles back. Pointers from GetTitleList and the
 * one-argument GetTitle belong to the manager, while GetDefault and the two-argument GetTitle give
 * copies that the caller must delete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "qoTitle/QOTitleMgr.h"

namespace fs = std::filesystem;

namespace {

TEST(QOTitleTest, FieldListsParseIntoColumnsOfUpToThreeFields) {
  CQOTitle t("T", "n", "1,2,78:79,48:49:50", FALSE);
  ASSERT_EQ(t.GetCount(), 4);
  int f[3];
  // Columns count from 0, so column 2 is "78:79". The call fills all three places and marks the
  // unused one with -1.
  ASSERT_TRUE(t.GetTitleField(2, f));
  EXPECT_EQ(f[0], 78);
  EXPECT_EQ(f[1], 79);
  EXPECT_EQ(f[2], -1);
  EXPECT_FALSE(t.GetTitleField(4, f));
  EXPECT_EQ(t.GetFieldList(), "1,2,78:79,48:49:50");
  // Refused are an empty list, an empty column, four fields in one column, text that is no number,
  // and numbers below 1.
  for (const char* bad : {"", "1,,2", "1:2:3:4", "x", "0", "1,-5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(t.ChangeTitleField(bad));
    EXPECT_EQ(t.GetCount(), 4) << "a bad list changes nothing";
  }
}

// The quote list's drawn, derived and related fields can be put in a set and have names; the
// fields added later come after the earlier ones, whose places the colour settings keep.
TEST(QOTitleMgrTest, DrawnDerivedAndRelatedFieldsHaveNamesAfterTheFirstTable) {
  // Init is not called here: the field names and groups are ready as soon as the manager is
  // constructed.
  CQOTitleMgr mgr;
  std::vector<int> table;
  for (const std::string& group : mgr.GetFieldGroupNames()) {
    std::vector<int> fields;
    ASSERT_TRUE(mgr.GetFieldGroupContent(group, fields));
    table.insert(table.end(), fields.begin(), fields.end());
  }
  const auto at = [&](int field) {
    // A field that is in no group gets the table's size as its place, which the ASSERT_LT below
    // turns into a failure.
    return static_cast<int>(std::find(table.begin(), table.end(), field) - table.begin());
  };
  const std::string fields = "253,161,159,160,114,151,141,142,143,208,268,269,270,66,217";
  ASSERT_TRUE(mgr.SetUserTitle("U1", "all", fields));
  char name[260];
  int previous = at(253);
  for (int field : {253, 161, 114, 151, 141, 142, 143, 208, 268, 269, 270, 159, 160, 66, 217}) {
    SCOPED_TRACE(field);
    EXPECT_TRUE(mgr.GetFieldName(field, name));
    EXPECT_NE(name[0], '\0');
    ASSERT_LT(at(field), static_cast<int>(table.size()));
    // Not strictly greater, because the first field, 253, is compared with its own place.
    EXPECT_GE(at(field), previous);
    previous = at(field);
  }
  // The fields of the first table keep their places at the front.
  EXPECT_EQ(at(1), 0);
  EXPECT_EQ(at(253), at(161) - 1);
}

TEST(QOTitleMgrTest, DefaultSetAndUserSetsSurviveARestartButNotDamage) {
  const fs::path folder = fs::temp_directory_path() / ("qoTitle_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    CQOTitle* def = nullptr;
    ASSERT_TRUE(mgr.GetDefault(&def));
    // Takes over the copy at once, so that it is freed even if a later ASSERT leaves the test.
    std::unique_ptr<CQOTitle> owned(def);
    EXPECT_TRUE(def->IsSystemTitle());
    int f[3];
    ASSERT_TRUE(def->GetTitleField(0, f));
    char name[260];
    for (int c = 0; c < def->GetCount(); ++c) {
      ASSERT_TRUE(def->GetTitleField(c, f));
      EXPECT_TRUE(mgr.GetFieldName(f[0], name)) << "column " << c << " shows a known field";
    }
    EXPECT_FALSE(mgr.SetUserTitle(CQOTitleMgr::kDefaultID, "x", "1,2")) << "system sets stay";
    // One unknown field refuses the whole set; the known field 1 is not kept on its own.
    EXPECT_FALSE(mgr.SetUserTitle("U1", "mine", "1,9999")) << "unknown field";
    ASSERT_TRUE(mgr.SetUserTitle("U1", "mine", "1,2,48"));
    ASSERT_TRUE(mgr.SaveTitleList());
  }
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    ASSERT_NE(mgr.GetTitle("U1"), nullptr);
    EXPECT_EQ(mgr.GetTitle("U1")->GetFieldList(), "1,2,48");
    // By index, in list order, the user's set after the system sets; copies are the caller's.
    const std::vector<CQOTitle*> list = mgr.GetTitleList();
    ASSERT_EQ(mgr.GetCount(), static_cast<int>(list.size()));
    for (int i = 0; i < mgr.GetCount(); ++i) EXPECT_EQ(mgr.GetTitle(i), list[i]);
    EXPECT_EQ(mgr.GetTitle(mgr.GetCount() - 1)->GetID(), "U1");
    EXPECT_EQ(mgr.GetTitle(mgr.GetCount()), nullptr);
    EXPECT_EQ(mgr.GetTitle(-1), nullptr);
    CQOTitle* copy = nullptr;
    ASSERT_TRUE(mgr.GetTitle(mgr.GetCount() - 1, &copy));
    std::unique_ptr<CQOTitle> owned(copy);
    EXPECT_NE(copy, list.back());
    EXPECT_EQ(copy->GetDispName(), "mine");
    EXPECT_FALSE(mgr.GetTitle(mgr.GetCount(), &copy));
  }
  const std::string file = (folder / CQOTitleMgr::kFileName).string();
  // Cuts the file off inside an attribute, as an interrupted write might. The managers above are
  // gone by now, so none of them can write over it.
  std::ofstream(file, std::ios::trunc) << "<TitleList Version=\"1\"><Title ID=\"U1\" Fields=\"1,";
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    EXPECT_EQ(mgr.GetTitle("U1"), nullptr);
    EXPECT_NE(mgr.GetTitle(CQOTitleMgr::kDefaultID), nullptr);
    EXPECT_TRUE(fs::exists(file + ".bad"));
  }
  fs::remove_all(folder);
}

// Removing a column edits the manager's own set and saves the list it read, or, for a system set,
// the set alone; both changes survive a restart, and the sets the caller holds stay valid.
TEST(QOTitleMgrTest, EditedSystemAndUserSetsAreSavedAndReadBack) {
  const fs::path folder = fs::temp_directory_path() / ("qoTitleSys_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::string builtIn;
  {
    CQOTitleMgr mgr;
    // The folder was only removed above and never created, so Init must also cope with one that
    // does not exist.
    ASSERT_TRUE(mgr.Init(folder.string()));
    ASSERT_TRUE(mgr.SetUserTitle("U1", "mine", "1,2,48"));
    ASSERT_TRUE(mgr.SetUserTitle("U2", "other", "1,52"));
    std::vector<CQOTitle*> list = mgr.GetTitleList();
    CQOTitle* user = mgr.GetTitle("U1");
    // Edits the manager's own object, so the pointer already in the list sees the change and the
    // save below stores "1,48".
    ASSERT_TRUE(user->ChangeTitleField("1,48"));
    // Leaving a set out of the list is how it is deleted: the save makes the manager's user sets
    // match the list. The pointer is looked up before the save, after which the manager no longer
    // has U2.
    list.erase(std::remove(list.begin(), list.end(), mgr.GetTitle("U2")), list.end());
    ASSERT_TRUE(mgr.SaveTitleList(list));
    EXPECT_EQ(mgr.GetTitle("U1"), user) << "the caller's set is still the manager's";
    EXPECT_EQ(mgr.GetTitle("U2"), nullptr);

    CQOTitle* sys = mgr.GetTitle(CQOTitleMgr::kDefaultID);
    // Remembered before the first edit, to be compared at the end when the stored sets can no
    // longer be read.
    builtIn = sys->GetFieldList();
    ASSERT_TRUE(sys->ChangeTitleField("1,2,48"));
    ASSERT_TRUE(mgr.SaveSysTitleList(sys));
    EXPECT_FALSE(mgr.SaveSysTitleList(user)) << "not a system set";
    // Carries the id of a system set, so only the unknown field 9999 can be the reason for the
    // refusal.
    CQOTitle bad(CQOTitleMgr::kDefaultID, "", "1,9999", TRUE);
    EXPECT_FALSE(mgr.SaveSysTitleList(&bad)) << "unknown field";
  }
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    ASSERT_NE(mgr.GetTitle("U1"), nullptr);
    EXPECT_EQ(mgr.GetTitle("U1")->GetFieldList(), "1,48");
    EXPECT_EQ(mgr.GetTitle("U2"), nullptr);
    const CQOTitle* sys = mgr.GetTitle(CQOTitleMgr::kDefaultID);
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->IsSystemTitle());
    EXPECT_EQ(sys->GetFieldList(), "1,2,48");
    CQOTitle* def = nullptr;
    ASSERT_TRUE(mgr.GetDefault(&def));
    std::unique_ptr<CQOTitle> owned(def);
    EXPECT_EQ(def->GetFieldList(), "1,2,48");
  }
  // A user set may not take a system set's id: the file is damaged, the built-in sets stand.
  const std::string file = (folder / CQOTitleMgr::kFileName).string();
  // This replaces the file that held the edited "1,2,48", so the default set has to return to the
  // fields it had before any edit.
  std::ofstream(file, std::ios::trunc)
      << "<TitleList Version=\"1\"><SysTitle ID=\"SYS_QUOTE\" Fields=\"1,2\"/>"
      << "<Title ID=\"SYS_PRICE\" Name=\"x\" Fields=\"1\"/></TitleList>";
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    EXPECT_EQ(mgr.GetTitle(CQOTitleMgr::kDefaultID)->GetFieldList(), builtIn);
    EXPECT_TRUE(fs::exists(file + ".bad"));
  }
  fs::remove_all(folder);
}

}  // namespace

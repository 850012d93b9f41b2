// The common page list: what the main frame's pairs become, unique names, the limit of 20, the
// rename rules, the result, and the page tree of the user's page files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "qo/pane/CommonPageDlg.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

TEST(CommonPageListTest, EmptyAddressesAreLeftOutAndTheInstallFolderIsFilledIn) {
  std::vector<std::string> urls(20), names(20);
  urls[0] = "page://[QOZ.INSTALLFOLDER]\\User\\Page\\A.qop";
  names[0] = "A";
  names[1] = "NoAddress";
  urls[3] = "R\\User\\Page\\B.qop";
  names[3] = "B";
  CCommonPageList list(urls, names, "R");
  EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(list.UrlOf("a"), "R\\User\\Page\\A.qop");
  std::vector<std::string> outUrls, outNames;
  list.GetResult(outUrls, outNames);
  EXPECT_EQ(outNames, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(outUrls, (std::vector<std::string>{"R\\User\\Page\\A.qop", "R\\User\\Page\\B.qop"}));
}

TEST(CommonPageListTest, TheSamePageTwiceGetsNumberedNamesAndPercentSignsStayPlainText) {
  CCommonPageList list({}, {}, "R");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Add("R\\Page\\Day.qop"), 0u);
  EXPECT_EQ(list.Add("R\\Page\\100%s%d.v2.qop"), 0u);
  EXPECT_EQ(list.Add("R\\Page\\DAY(1).qop"), 0u);  // taken without regard to case
  EXPECT_EQ(list.GetEntries(),
            (std::vector<std::string>{"Day", "Day(1)", "Day(2)", "100%s%d.v2", "DAY(1)(1)"}));
  EXPECT_EQ(list.UrlOf("Day(2)"), "R\\Page\\Day.qop");
}

TEST(CommonPageListTest, TwentyEntriesAreTheMostAndTheResultKeepsTheirOrder) {
  CCommonPageList list({}, {}, "R");
  for (int i = 0; i < 20; ++i) ASSERT_EQ(list.Add("R\\P" + std::to_string(i) + ".qop"), 0u);
  EXPECT_EQ(list.Add("R\\More.qop"), CCommonPageList::kMsgFull);
  EXPECT_EQ(list.GetEntries().size(), 20u);
  EXPECT_EQ(list.MoveUp(0), 0);
  EXPECT_EQ(list.MoveDown(19), 19);
  EXPECT_EQ(list.MoveDown(0), 1);
  EXPECT_EQ(list.MoveUp(5), 4);
  std::vector<std::string> urls, names;
  list.GetResult(urls, names);
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[0], "P1");
  EXPECT_EQ(urls[1], "R\\P0.qop");
  EXPECT_EQ(names[4], "P5");
  EXPECT_EQ(urls[4], "R\\P5.qop");
  list.Remove(0);
  EXPECT_EQ(list.GetEntries().front(), "P0");
  EXPECT_EQ(list.Add("R\\More.qop"), 0u);
}

TEST(CommonPageListTest, RenamingRefusesEmptyAndTakenNamesItsOwnIncluded) {
  CCommonPageList list({"R\\A.qop", "R\\B.qop"}, {"A", "B"}, "R");
  struct Case {
    const char* text;
    UINT refusal;
  } cases[] = {{"   ", CCommonPageList::kMsgEmptyName},
               {"A", CCommonPageList::kMsgNameInUse},
               {"b", CCommonPageList::kMsgNameInUse},
               {"  Morning ", 0}};
  for (const Case& c : cases) EXPECT_EQ(list.Rename(0, c.text), c.refusal) << c.text;
  EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"Morning", "B"}));
  std::vector<std::string> urls, names;
  list.GetResult(urls, names);
  EXPECT_EQ(urls[0], "R\\A.qop");
  EXPECT_EQ(list.GetNames()[0], "Morning");
}

// A removed entry's name is free again; whatever takes it next must keep its own page.
TEST(CommonPageListTest, ANameFreedByRemovingLeadsToTheNewPage) {
  CCommonPageList list({"R\\Old\\Day.qop", "R\\B.qop"}, {"Day", "B"}, "R");
  list.Remove(0);
  ASSERT_EQ(list.Add("R\\New\\Day.qop"), 0u);
  list.Remove(0);  // B
  ASSERT_EQ(list.Add("R\\C.qop"), 0u);
  ASSERT_EQ(list.Rename(1, "B"), 0u);
  std::vector<std::string> urls, names;
  list.GetResult(urls, names);
  EXPECT_EQ(names, (std::vector<std::string>{"Day", "B"}));
  EXPECT_EQ(urls, (std::vector<std::string>{"R\\New\\Day.qop", "R\\C.qop"}));
}

TEST(CommonPageListTest, ThePageTreeHoldsPageFilesAndEveryFolder) {
  const fs::path base = fs::temp_directory_path() / ("qo_tree_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "Sub" / "Empty");
  for (const char* f : {"A.qop", "b.QOP", "note.txt", ".qop", "Sub/C.qop", "Sub/D.qol"})
    std::ofstream(base / f) << "x";
  CPageTreeNode root;
  FillPageTree(base.string(), "qop", root);
  std::vector<std::string> top;
  const CPageTreeNode* sub = nullptr;
  for (const auto& n : root.children) {
    top.push_back(n->strTitle);
    if (n->strTitle == "Sub") sub = n.get();
  }
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"A", "Sub", "b"}));
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->children.size(), 2u);  // C and the empty folder
  for (const auto& n : sub->children) {
    if (n->bFolder) EXPECT_TRUE(n->children.empty());
  }
  CPageTreeNode none;
  FillPageTree(base.string(), "", none);
  EXPECT_TRUE(none.children.empty());
  fs::remove_all(base);
}

}  // namespace

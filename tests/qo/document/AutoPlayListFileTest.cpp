// The auto-play file written and read back, the set's look-ups by id and name, list ids, and
// the rebase of stored paths after the user data folder moved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "qo/document/AutoPlayList.h"
#include "support/TestEnv.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

std::string APFolder(const char* name) {
  const std::filesystem::path folder = QoTestScratch() / "autoplay-file" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::string APRead(const std::string& folder) {
  std::ifstream in(std::filesystem::path(folder) / "AutoPlayList.xml", std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

std::unique_ptr<CAutoPlayList> APMakeList(const std::string& name, const std::string& id,
                                          std::vector<CAutoPlayItem> items) {
  auto list = std::make_unique<CAutoPlayList>();
  list->m_strName = name;
  list->m_strID = id;
  for (const CAutoPlayItem& item : items) list->AddItem(item);
  return list;
}

TEST(AutoPlayListFile, ListsRoundTripWithEveryCharacterTheirTextsHold) {
  const struct {
    const char* name;
    std::string list;
    CAutoPlayItem item;
  } cases[] = {
      {"plain", "Morning", {"TSMC", "page://2330.qop", 10}},
      {"apostrophe and ampersand", "Tom's & Jerry's", {"R&D", "C:\\Users\\O'Neil\\a&b.qop", 30}},
      {"quotes and brackets", "\"quoted\" <list>", {"<p>", "module://1?x=\"1\"&y=<2>", 0}},
      {"chinese", "早盤輪播", {"台積電", "page://台灣/電子.qop", 86400}},
      {"entity text", "&amp;", {"&lt;", "http://h/?a=&amp;", 5}},
  };
  for (const auto& c : cases) {
    const std::string folder = APFolder("round");
    CAutoPlayListSet set;
    set.Add(APMakeList(c.list, NewGuidText(), {c.item, CAutoPlayItem()}));
    ASSERT_TRUE(set.Save(folder)) << c.name;
    CAutoPlayListSet back;
    ASSERT_TRUE(LoadAutoPlayList(&back, folder)) << c.name;
    ASSERT_EQ(back.GetCount(), 1) << c.name;
    CAutoPlayList* list = nullptr;
    ASSERT_TRUE(back.GetAt(0, &list));
    EXPECT_EQ(list->m_strName, c.list) << c.name;
    CAutoPlayList* original = nullptr;
    set.GetAt(0, &original);
    EXPECT_EQ(list->m_strID, original->m_strID) << c.name;
    CAutoPlayItem item;
    ASSERT_TRUE(list->GetItem(0, &item)) << c.name;
    EXPECT_EQ(item, c.item) << c.name;
    ASSERT_TRUE(list->GetItem(1, &item)) << c.name;
    EXPECT_EQ(item, CAutoPlayItem()) << c.name << ": an empty item is kept too";
  }
  // The layout the file is written in.
  const std::string folder = APFolder("layout");
  CAutoPlayListSet set;
  set.Add(APMakeList("L", "ID1", {{"a", "u", 7}}));
  ASSERT_TRUE(set.Save(folder));
  const std::string text = APRead(folder);
  EXPECT_NE(text.find("<AutoPlayList>\n\t<List Name = 'L' ID = 'ID1' >\n"
                      "\t\t<Item Name = 'a' Url = 'u' Time = '7' />\n\t</List>\n"
                      "</AutoPlayList>\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
}

TEST(AutoPlayListFile, ListsAreFoundReplacedAndRemovedByTheirIds) {
  CAutoPlayListSet set;
  set.Add(APMakeList("A", "1", {}));
  set.Add(APMakeList("B", "2", {}));
  std::string name, id;
  EXPECT_TRUE(set.GetNameAndID(1, name, id));
  EXPECT_EQ(name + id, "B2");
  EXPECT_FALSE(set.GetNameAndID(2, name, id));
  EXPECT_TRUE(set.HasName("A"));
  EXPECT_FALSE(set.HasName("a")) << "names compare exactly";
  EXPECT_FALSE(set.HasName("A", "1")) << "a list's own name is no clash";
  EXPECT_TRUE(set.ReplaceByID("1", APMakeList("A2", "1", {{"x", "u", 1}})));
  EXPECT_FALSE(set.ReplaceByID("9", APMakeList("Z", "9", {})));
  EXPECT_FALSE(set.ReplaceByID("1", nullptr));
  ASSERT_NE(set.FindByID("1"), nullptr);
  EXPECT_EQ(set.FindByID("1")->GetItemCount(), 1);
  EXPECT_TRUE(set.GetNameByID("1", name));
  EXPECT_EQ(name, "A2");
  EXPECT_FALSE(set.RemoveByID("9"));
  EXPECT_TRUE(set.RemoveByID("1"));
  EXPECT_EQ(set.GetCount(), 1);
  EXPECT_EQ(set.IndexOfID("2"), 0);
  EXPECT_FALSE(set.SetAt(1, APMakeList("C", "3", {})));
  EXPECT_TRUE(set.SetAt(0, APMakeList("C", "3", {})));
  EXPECT_EQ(set.IndexOfID("3"), 0);
}

TEST(AutoPlayListFile, IdsAreGuidTextsUpperCaseButTheThirdGroup) {
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = NewGuidText();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(AutoPlayListFile, FilesThatAreNoListFileAreRefusedAndASaveReplacesThemWhole) {
  const std::string folder = APFolder("refused");
  const std::filesystem::path path = std::filesystem::path(folder) / "AutoPlayList.xml";
  CAutoPlayListSet set;
  EXPECT_FALSE(LoadAutoPlayList(&set, folder)) << "no file";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<AutoPlayList><List Name='a' ID='1'><Item Name='n' Url='u' Time='1'/>";
    out << std::string(kAutoPlayFileLimit, ' ') << "</List></AutoPlayList>";
  }
  EXPECT_FALSE(LoadAutoPlayList(&set, folder)) << "too big";
  EXPECT_EQ(set.GetCount(), 0);
  // A save writes the new file in one step.
  set.Add(APMakeList("fresh", "1", {{"n", "u", 3}}));
  ASSERT_TRUE(set.Save(folder));
  EXPECT_LT(std::filesystem::file_size(path), 1000u);
  ASSERT_TRUE(LoadAutoPlayList(&set, folder));
  EXPECT_EQ(set.GetCount(), 1);
  // A folder that is not there: nothing is written, and the result says so.
  EXPECT_FALSE(set.Save(folder + "/missing/deeper"));
}

TEST(AutoPlayListFile, RebaseReplacesTheOldFolderOnEveryLine) {
  const std::string folder = APFolder("rebase");
  CAutoPlayListSet set;
  set.Add(APMakeList("D:\\Old&Co\\ list", "1",
                     {{"a", "D:\\Old&Co\\Page\\a.qop", 5}, {"b", "page://keep", 6}}));
  ASSERT_TRUE(set.Save(folder));
  const std::string before = APRead(folder);
  RebaseAutoPlayListFile("", "E:\\New", folder);
  RebaseAutoPlayListFile("D:\\Old&Co", "", folder);
  EXPECT_EQ(APRead(folder), before) << "an empty text changes nothing";

  const std::filesystem::path path = std::filesystem::path(folder) / "AutoPlayList.xml";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  RebaseAutoPlayListFile("D:\\Old&Co", "E:\\It's new", folder);
  const std::string after = APRead(folder);
  EXPECT_EQ(after.find('\t'), std::string::npos) << "lines are trimmed";
  CAutoPlayListSet back;
  ASSERT_TRUE(LoadAutoPlayList(&back, folder));
  CAutoPlayList* list = nullptr;
  ASSERT_TRUE(back.GetAt(0, &list));
  EXPECT_EQ(list->m_strName, "E:\\It's new\\ list") << "names are plain text of the file too";
  CAutoPlayItem item;
  ASSERT_TRUE(list->GetItem(0, &item));
  EXPECT_EQ(item.m_strUrl, "E:\\It's new\\Page\\a.qop");
  ASSERT_TRUE(list->GetItem(1, &item));
  EXPECT_EQ(item.m_strUrl, "page://keep");
  // No file: nothing happens.
  RebaseAutoPlayListFile("a", "b", APFolder("rebase-none"));
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(APFolder("rebase-none")) / "AutoPlayList.xml"));
}

TEST(AutoPlayListFile, ARebaseThatCannotWriteSaysSoAndKeepsTheFile) {
  // A file that cannot be replaced even by root: one of the kernel's, behind a link.
  if (!std::filesystem::exists("/proc/version")) GTEST_SKIP() << "no /proc/version";
  const std::string folder = APFolder("rebase-locked");
  const std::filesystem::path link = std::filesystem::path(folder) / "AutoPlayList.xml";
  std::filesystem::create_symlink("/proc/version", link);
  const std::string before = APRead(folder);
  std::vector<win::ModalRequest> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    boxes.push_back(r);
    return IDOK;
  });
  RebaseAutoPlayListFile("Linux", "Other", folder);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(boxes[0].text, "Can not write to " + folder + "\\AutoPlayList.xml");
  EXPECT_EQ(boxes[0].caption, "Can not write file!");
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(APRead(folder), before);
}

}  // namespace

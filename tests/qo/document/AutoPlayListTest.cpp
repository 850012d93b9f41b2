// The auto-play lists read from "AutoPlayList.xml": lists and items as the file holds them, and
// files that are not a list file giving an empty set.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qo/document/AutoPlayList.h"
#include "support/TestEnv.h"

namespace {

std::string PlayFolder(const char* name, const std::string& text) {
  const std::filesystem::path folder = QoTestScratch() / "autoplay" / name;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "AutoPlayList.xml", std::ios::binary) << text;
  return folder.string();
}

TEST(AutoPlayList, ListsAndItemsLoadAsTheFileHoldsThem) {
  const std::string folder =
      PlayFolder("good",
                 "<?xml version='1.0' encoding='utf-8'?>\n<AutoPlayList>\n"
                 "\t<List Name = 'Tom&apos;s &amp; more' ID = '1F2E' >\n"
                 "\t\t<Item Name = 'a' Url = 'page://a.qop' Time = '15s' />\n"
                 "\t\t<Item Name = 'no time' Url = 'page://b.qop' />\n"
                 "\t\t<Item Name = 'no address' Time = '5' />\n"
                 "\t\t<Item Name = 'negative' Url = 'page://c.qop' Time = '-4' />\n"
                 "\t\t<Item Name = 'huge' Url = 'page://d.qop' Time = '99999999999' />\n"
                 "\t\t<!-- a comment -->\n"
                 "\t</List>\n"
                 "\t<Other Name = 'second' ID = '2' />\n"
                 "</AutoPlayList>\n");
  CAutoPlayListSet set;
  set.SetSelection(1, 5);
  ASSERT_TRUE(LoadAutoPlayList(&set, folder));
  EXPECT_EQ(set.GetSelection(1), -1) << "loading forgets the frames' choices";
  ASSERT_EQ(set.GetCount(), 2) << "every child of the root is a list";
  CAutoPlayList* list = nullptr;
  ASSERT_TRUE(set.GetAt(0, &list));
  EXPECT_EQ(list->m_strName, "Tom's & more");
  EXPECT_EQ(list->m_strID, "1F2E");
  // Items that cannot play stay, so that a save of the set writes them back.
  const CAutoPlayItem expected[] = {{"a", "page://a.qop", 15},
                                    {"no time", "page://b.qop", 0},
                                    {"no address", "", 5},
                                    {"negative", "page://c.qop", -4},
                                    {"huge", "page://d.qop", 2147483647}};
  ASSERT_EQ(list->GetItemCount(), 5);
  CAutoPlayItem item;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(list->GetItem(i, &item));
    EXPECT_EQ(item, expected[i]) << expected[i].m_strName;
  }
  EXPECT_FALSE(list->GetItem(5, &item));
  EXPECT_FALSE(list->GetItem(-1, &item));
  EXPECT_EQ(set.IndexOfID("2"), 1);
  EXPECT_EQ(set.IndexOfID(""), -1);
  EXPECT_EQ(set.IndexOfID("1f2e"), -1) << "ids compare exactly";
  EXPECT_FALSE(set.GetAt(2, &list));

  // Each frame keeps its own choice.
  set.SetSelection(1, 1);
  set.SetSelection(2, 0);
  EXPECT_EQ(set.GetSelection(1), 1);
  EXPECT_EQ(set.GetSelection(2), 0);
  set.RemoveAll();
  EXPECT_EQ(set.GetSelection(2), -1);
}

TEST(AutoPlayList, FilesThatAreNoListFileGiveAnEmptySet) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"root", "<Lists><List Name='a' ID='1'><Item Url='x' Time='3'/></List></Lists>"},
      {"broken", "<AutoPlayList><List Name='a'"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    CAutoPlayListSet set;
    set.Add(std::make_unique<CAutoPlayList>());
    EXPECT_FALSE(LoadAutoPlayList(&set, PlayFolder(c.name, c.text))) << c.name;
    EXPECT_EQ(set.GetCount(), 0) << c.name;
  }
  CAutoPlayListSet set;
  EXPECT_FALSE(LoadAutoPlayList(&set, (QoTestScratch() / "autoplay" / "missing").string()));
  EXPECT_FALSE(LoadAutoPlayList(nullptr, PlayFolder("null", "<AutoPlayList/>")));
}

}  // namespace

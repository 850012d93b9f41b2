// The bookmark file: the first file of a new user, the record model's round trip through the
// text writer, the direct operations on the parsed document, and files that are no bookmark file
// (refused, never overwritten).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qo/document/BookmarkStore.h"
#include "qo/frame/BookmarkBarModel.h"
#include "qoUtil/XmlDoc.h"
#include "support/TestEnv.h"
#include "support/TestStringLibrary.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

const std::map<UINT, std::string> kBookmarkStrings = {
    {62990, "One"}, {62991, "Two"},      {62992, "Three"}, {62993, "Four"},        {62994, "Five"},
    {62996, "+"},   {62925, "too many"}, {62927, "taken"}, {62928, "cannot write"}};

class BookmarkStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_strings.Loaded());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = QoTestScratch() / "bookmarks" / info->name();
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  std::string Path() const { return (m_folder / "BookMark.xml").string(); }
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The categories' names and, per category, its entries as "F:name[...]" and "I:text=url".
  static std::string Describe(const CBMFolder& folder) {
    std::string out;
    for (const auto& child : folder.m_children) {
      if (child->IsFolder()) {
        const auto& sub = static_cast<const CBMFolder&>(*child);
        out += "F:" + sub.m_strName + "[" + Describe(sub) + "]";
      } else {
        const auto& item = static_cast<const CBMItem&>(*child);
        out += "I:" + item.m_strText + "=" + item.m_strUrl + ";";
      }
    }
    return out;
  }
  static std::vector<std::string> Names(const CBMCategoryArray& categories) {
    std::vector<std::string> names;
    for (const CBMFolder& c : categories) names.push_back(c.m_strName);
    return names;
  }

  CTestStringLibrary m_strings{kBookmarkStrings};
  std::filesystem::path m_folder;
};

TEST_F(BookmarkStoreTest, FirstFileHoldsTheGrantThenTheFiveDefaultCategories) {
  const struct {
    const char* name;
    std::string granted;
    std::vector<std::string> categories;
  } cases[] = {
      {"no grant", "", {"One", "Two", "Three", "Four", "Five"}},
      {"empty element", "<BOOKMARK/>", {"One", "Two", "Three", "Four", "Five"}},
      {"two granted",
       "<BOOKMARK><CATEGORY Name=\"A\"><ITEM Text=\"t\" Url=\"page://x\"/></CATEGORY>"
       "<CATEGORY Name=\"B\"/></BOOKMARK>",
       {"A", "B", "One", "Two", "Three", "Four", "Five"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Path());
    const CBookmarkFile file(Path());
    ASSERT_TRUE(file.CreateDefault(c.granted)) << c.name;
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.rfind("<?xml version='1.0' encoding='big5' ?>\n", 0), 0u) << c.name;
    CBMCategoryArray categories;
    file.LoadCategories(categories);
    EXPECT_EQ(Names(categories), c.categories) << c.name;
    for (size_t i = 2; i < categories.size(); ++i)
      EXPECT_TRUE(categories[i].m_children.empty()) << c.name << " " << i;
    // An existing file is never replaced by a first file.
    EXPECT_FALSE(file.CreateDefault("")) << c.name;
    EXPECT_EQ(Bytes(), bytes) << c.name;
  }
  CBMCategoryArray granted;
  CBookmarkFile(Path()).LoadCategories(granted);
  EXPECT_EQ(Describe(granted[0]), "I:t=page://x;");
}

TEST_F(BookmarkStoreTest, TextWriterRoundTripsNamesAndAddressesAsTheOpenerSeesThem) {
  // Records as the management dialog leaves them; after a save and a reload, each address opens
  // (the opener's second decoding) as it was given.
  const struct {
    const char* name;
    std::string folder;
    std::string text;
    std::string url;
    std::string readText;
  } cases[] = {
      {"plain", "Pages", "TSMC", "page://2330.qop", "TSMC"},
      {"ampersand", "R&D's", "A&B", "http://h/q?a=1&b=2", "A+B"},
      {"quote", "\"Q\" <x>", "say \"hi\"", "http://h/\"q\"", "say \"hi\""},
      {"angle", "a>b", "<tag>", "module://1?x=<y>", "<tag>"},
      {"entity text", "amp", "&amp;", "http://h/?s=1", "+amp;"},
      {"chinese", "台積電", "鴻海精密", "page://台灣.qop", "鴻海精密"},
  };
  for (const auto& c : cases) {
    CBMCategoryArray categories;
    categories.emplace_back(kBMCategoryKind, std::string("Cat ") + c.name + " & 'x'");
    auto folder = std::make_unique<CBMFolder>(kBMFolderKind, c.folder);
    folder->m_children.push_back(std::make_unique<CBMItem>(c.text, c.url));
    categories[0].m_children.push_back(std::move(folder));
    const CBookmarkFile file(Path());
    ASSERT_TRUE(file.SaveCategories(categories, nullptr)) << c.name;
    CBMCategoryArray back;
    file.LoadCategories(back);
    ASSERT_EQ(back.size(), 1u) << c.name;
    EXPECT_EQ(back[0].m_strName, std::string("Cat ") + c.name + " & 'x'") << c.name;
    ASSERT_EQ(back[0].m_children.size(), 1u) << c.name;
    const auto& sub = static_cast<const CBMFolder&>(*back[0].m_children[0]);
    EXPECT_EQ(sub.m_strName, c.folder) << c.name;
    ASSERT_EQ(sub.m_children.size(), 1u) << c.name;
    const auto& item = static_cast<const CBMItem&>(*sub.m_children[0]);
    EXPECT_EQ(item.m_strText, c.readText) << c.name;
    EXPECT_EQ(CBookmarkBarModel::UnescapeUrl(item.m_strUrl), c.url) << c.name;
    // A second save of what was read changes nothing (the save escapes its records in place).
    const std::string read = Describe(back[0]);
    ASSERT_TRUE(file.SaveCategories(back, nullptr)) << c.name;
    CBMCategoryArray again;
    file.LoadCategories(again);
    EXPECT_EQ(Describe(again[0]), read) << c.name;
  }
  // The text lies in the file in the edition's code page.
  EXPECT_NE(Bytes().find(win::ToCodePage("鴻海精密", 950)), std::string::npos);
}

TEST_F(BookmarkStoreTest, ReadingDropsEntriesWithoutWhatTheyNeedAndKnowsFoldersByTagAnyCase) {
  Write(
      "<BOOKMARK>"
      "<CATEGORY Name='C'>"
      "<ITEM Text='kept' Url='page://a'/>"
      "<ITEM Text='no url' Url=''/>"
      "<ITEM Url='page://no-text'/>"
      "<fOlDeR Name='F'><LINK Text='other tag' Url='page://b'/></fOlDeR>"
      "<FOLDER Name=''><ITEM Text='in nameless' Url='page://c'/></FOLDER>"
      "</CATEGORY>"
      "<GROUP/>"
      "</BOOKMARK>");
  const CBookmarkFile file(Path());
  CBMCategoryArray categories;
  file.LoadCategories(categories);
  ASSERT_EQ(categories.size(), 2u) << "every child of the root is a category";
  EXPECT_EQ(categories[1].m_strName, "") << "a category keeps an empty name";
  EXPECT_EQ(Describe(categories[0]), "I:kept=page://a;F:F[I:other tag=page://b;]");
  // What was dropped is gone from the file after the next save.
  ASSERT_TRUE(file.SaveCategories(categories, nullptr));
  EXPECT_EQ(Bytes().find("no url"), std::string::npos);
  EXPECT_EQ(Bytes().find("in nameless"), std::string::npos);

  EXPECT_TRUE(file.TextExists("OTHER TAG", 0)) << "looked for at any depth, ignoring case";
  EXPECT_FALSE(file.TextExists("kept", 1));
  EXPECT_FALSE(file.TextExists("kept", 2));
}

TEST_F(BookmarkStoreTest, CategoriesAreAddedRenamedAndDeletedWithinTheirLimits) {
  const CBookmarkFile file(Path());
  ASSERT_TRUE(file.CreateDefault(""));
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  int index = -1;
  ASSERT_TRUE(file.InsertCategory("Mine & yours", index, nullptr));
  EXPECT_EQ(index, 5);
  EXPECT_FALSE(file.InsertCategory("MINE & YOURS", index, nullptr));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "taken");
  EXPECT_TRUE(script.Requests()[0].flags & MB_ICONEXCLAMATION);
  for (int n = 6; n < kBookmarkMaxCategories; ++n)
    ASSERT_TRUE(file.InsertCategory("c" + std::to_string(n), index, nullptr)) << n;
  const std::string full = Bytes();
  EXPECT_FALSE(file.InsertCategory("one more", index, nullptr));
  EXPECT_EQ(script.Requests().back().text, "too many");
  EXPECT_EQ(Bytes(), full);

  int found = -1;
  EXPECT_TRUE(file.FindCategory("mine & YOURS", found));
  EXPECT_EQ(found, 5);
  EXPECT_FALSE(file.FindCategory("nobody", found));
  EXPECT_EQ(found, -1);

  // Renaming to the own name in other letters changes nothing; to another's name is refused.
  EXPECT_FALSE(file.RenameCategory(5, "Mine & yours", "mine & YOURS", nullptr));
  EXPECT_EQ(Bytes(), full);
  const size_t before = script.Requests().size();
  EXPECT_FALSE(file.RenameCategory(5, "Mine & yours", "two", nullptr));
  EXPECT_EQ(script.Requests().size(), before + 1);
  EXPECT_TRUE(file.RenameCategory(5, "Mine & yours", "Ours", nullptr));
  EXPECT_TRUE(file.FindCategory("ours", found));
  EXPECT_EQ(found, 5);

  EXPECT_FALSE(file.DeleteCategory(20));
  EXPECT_FALSE(file.DeleteCategory(-1));
  EXPECT_TRUE(file.DeleteCategory(0));
  EXPECT_TRUE(file.FindCategory("ours", found));
  EXPECT_EQ(found, 4);
}

TEST_F(BookmarkStoreTest, AddedBookmarksOpenWithTheirAddressUnchanged) {
  Write(
      "<?xml version='1.0' encoding='big5' ?>\n<BOOKMARK><CATEGORY Name='C'>"
      "<FOLDER Name='F'><FOLDER Name='G'/></FOLDER><ITEM Text='x' Url='page://x'/>"
      "</CATEGORY></BOOKMARK>\n");
  const CBookmarkFile file(Path());
  CXmlDoc doc;
  CBMDomFolder tree;
  ASSERT_TRUE(file.LoadFolderTree(doc, tree, 0));
  EXPECT_EQ(tree.m_strName, "C");
  ASSERT_EQ(tree.m_children.size(), 1u) << "folders only";
  ASSERT_EQ(tree.m_children[0]->m_children.size(), 1u);
  EXPECT_EQ(tree.m_children[0]->m_children[0]->m_strName, "G");
  const std::string url = "http://h/q?a=<1>&b=\"2\"";
  ASSERT_TRUE(file.AddItem(doc, tree.m_children[0]->m_children[0]->m_node, "新的 & 'one'",
                           EscapeAddedBookmarkUrl(url)));
  EXPECT_EQ(Bytes().rfind("<?xml version='1.0' encoding='big5' ?>\n", 0), 0u);
  CBookmarkBarModel model;
  ASSERT_TRUE(model.LoadFile(Path()));
  const CBookmarkEntry& added = model.GetGroups()[0].entries[0].children[0].children[0];
  EXPECT_EQ(added.text, "新的 & 'one'");
  EXPECT_EQ(CBookmarkBarModel::UnescapeUrl(added.url), url);
  EXPECT_TRUE(file.TextExists("新的 & 'ONE'", 0));

  CXmlDoc other;
  EXPECT_FALSE(file.LoadFolderTree(other, tree, 1));
  EXPECT_FALSE(file.AddItem(other, nullptr, "t", "u"));
}

TEST_F(BookmarkStoreTest, FilesThatAreNoBookmarkFileAreRefusedAndKept) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"broken", "<BOOKMARK><CATEGORY Name='a'>"},
      {"other root", "<AutoPlayList><CATEGORY Name='a'/></AutoPlayList>"},
      {"empty", ""},
      {"no xml", "just some words"},
      {"oversized", "<BOOKMARK><CATEGORY Name='a'>" + std::string(kBookmarkFileLimit, ' ') +
                        "</CATEGORY></BOOKMARK>"},
  };
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  for (const auto& c : cases) {
    Write(c.bytes);
    const CBookmarkFile file(Path());
    CBMCategoryArray categories;
    categories.emplace_back(kBMCategoryKind, "left over");
    file.LoadCategories(categories);
    EXPECT_TRUE(categories.empty()) << c.name;
    int index = 7;
    EXPECT_FALSE(file.InsertCategory("new", index, nullptr)) << c.name;
    EXPECT_FALSE(file.RenameCategory(0, "a", "b", nullptr)) << c.name;
    EXPECT_FALSE(file.DeleteCategory(0)) << c.name;
    EXPECT_FALSE(file.TextExists("a", 0)) << c.name;
    EXPECT_FALSE(file.CreateDefault("")) << c.name;
    EXPECT_EQ(Bytes(), c.bytes) << c.name << ": the user's file is left as it was";
  }
  EXPECT_TRUE(script.Requests().empty()) << "refused without a message";
  // No file at all: readers see no categories.
  std::filesystem::remove(Path());
  CBMCategoryArray none;
  CBookmarkFile(Path()).LoadCategories(none);
  EXPECT_TRUE(none.empty());
  std::string found = "x";
  EXPECT_FALSE(CBookmarkFile(Path()).Find(found));
  EXPECT_TRUE(found.empty());
}

TEST_F(BookmarkStoreTest, AFailedWriteShowsItsMessageAndKeepsTheOldFile) {
  Write("<BOOKMARK><CATEGORY Name='old'/></BOOKMARK>");
  // The path names a folder: the new file cannot take its place.
  const std::filesystem::path blocked = m_folder / "blocked.xml";
  std::filesystem::create_directories(blocked / "inside");
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  CBMCategoryArray categories;
  categories.emplace_back(kBMCategoryKind, "new");
  EXPECT_FALSE(CBookmarkFile(blocked.string()).SaveCategories(categories, nullptr));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "cannot write");
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

}  // namespace

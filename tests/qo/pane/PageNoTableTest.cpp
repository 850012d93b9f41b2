// The page-number table: "\PageNo.xml" written and read back, its outside-input limits, the
// number look-ups, the folder rebase, and the page number list's HTML.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "qo/base/PageNoTable.h"
#include "qo/pane/PageNoListDlg.h"

namespace {

namespace fs = std::filesystem;

// Gives each of its tests a temporary folder of its own. The folder name joins the process id and
// the test name, so tests running in parallel processes don't overwrite each other's PageNo.xml,
// whose name is fixed.
class PageNoTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() /
               ("pageno_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    // The error_code overload reports failure without throwing, so a folder that can't be removed
    // doesn't change the test result.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }
  std::string Folder() const { return m_folder.string(); }
  fs::path File() const { return m_folder / "PageNo.xml"; }
  // Binary mode keeps the bytes exactly as given. The stream is a temporary, so it is flushed and
  // closed at the end of the statement and the table can open the file straight away.
  void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path m_folder;
};

TEST_F(PageNoTableTest, UserNumbersRoundTripThroughTheFile) {
  CPageNoTable table;
  table.SetFolder(Folder());
  // Addresses with quote and markup characters, and text outside ASCII.
  table.SetUserUrl(500, "page://D:\\qo\\User\\Page\\My.Page.qop");
  table.SetUserUrl(777, "page://x\\O'Brien & <Co>.qop");
  table.SetUserUrl(999, "page://x\\台積電.qop");
  ASSERT_TRUE(table.Save());

  const std::string text = ReadFile();
  size_t lines = 0;
  for (size_t at = text.find("<Page "); at != std::string::npos; at = text.find("<Page ", at + 1))
    ++lines;
  // The user numbers run from 500 to 999, which makes 500 lines although only three addresses were
  // set.
  EXPECT_EQ(lines, 500u) << "every user number has its line, used or not";
  EXPECT_NE(text.find("\t<Page ID='501' URL=''/>\n"), std::string::npos);

  CPageNoTable loaded;
  ASSERT_TRUE(loaded.LoadFromFolder(Folder()));
  std::string address, name;
  ASSERT_TRUE(loaded.GetEntry(500, address, name));
  EXPECT_EQ(address, "page://D:\\qo\\User\\Page\\My.Page.qop");
  // The name isn't stored by the caller: it is cut from the address, "My.Page.qop" after the last
  // backslash and then "My" before the first dot.
  EXPECT_EQ(name, "My");
  ASSERT_TRUE(loaded.GetEntry(777, address, name));
  EXPECT_EQ(address, "page://x\\O'Brien & <Co>.qop");
  ASSERT_TRUE(loaded.GetEntry(999, address, name));
  EXPECT_EQ(name, "台積電");
  EXPECT_FALSE(loaded.GetEntry(501, address, name));
  // Both strings still held the entry of 999, so a failed look-up must clear its outputs and not
  // just return FALSE.
  EXPECT_TRUE(address.empty() && name.empty());

  // A save over the old file replaces it whole.
  loaded.SetUserUrl(777, "");
  ASSERT_TRUE(loaded.Save());
  CPageNoTable again;
  ASSERT_TRUE(again.LoadFromFolder(Folder()));
  EXPECT_FALSE(again.HasUserUrl(777));
  EXPECT_TRUE(again.HasUserUrl(999));
}

TEST_F(PageNoTableTest, OutsideInputIsRefusedOrSkipped) {
  struct Case {
    const char* name;
    std::string file;
    BOOL loads;
    std::vector<int> taken;
  };
  // One byte over the limit before the tags are added. The text is well-formed XML, so only its
  // size can get it refused.
  const std::string big(CPageNoTable::kMaxFileBytes + 1, ' ');
  // In the first case 66036 is 65536 + 500, which would pass as 500 if the id were cut to 16 bits,
  // and '5x0' must not be read as the number before its letter. Bad lines are dropped one by one
  // and 600 still loads, while broken XML fails the whole file.
  const std::vector<Case> cases = {
      {"numbers outside the user range and bad ids are skipped",
       "<Configuration><Page ID='400' URL='a'/><Page ID='1200' URL='b'/>"
       "<Page ID='66036' URL='c'/><Page ID='5x0' URL='d'/><Page ID='' URL='e'/>"
       "<Page ID='600' URL='page://ok'/></Configuration>",
       TRUE,
       {600}},
      {"pages outside Configuration are not read",
       "<Other><Page ID='600' URL='x'/></Other>",
       TRUE,
       {}},
      {"malformed", "<Configuration><Page ID='600' URL='x'></Configuration>", FALSE, {}},
      {"not XML", "\x01\x02garbage", FALSE, {}},
      {"oversized", "<Configuration>" + big + "</Configuration>", FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.file);
    CPageNoTable table;
    table.SetUserUrl(700, "page://before");  // a load starts from empty user numbers
    // The refused files also expect no numbers taken, so 700 has to be gone after a failed load as
    // well.
    EXPECT_EQ(table.LoadFromFolder(Folder()), c.loads);
    std::vector<int> taken;
    // Scans the whole table from 0, not just the user range, so a number stored in the wrong place
    // would show up too.
    for (int n = 0; n < CPageNoTable::kCount; ++n)
      if (table.HasUserUrl(n)) taken.push_back(n);
    EXPECT_EQ(taken, c.taken);
  }
  fs::remove(File());
  CPageNoTable missing;
  EXPECT_FALSE(missing.LoadFromFolder(Folder()));
}

TEST_F(PageNoTableTest, NumberLookups) {
  CPageNoTable table;
  for (int n = 500; n < 1000; ++n) table.SetUserUrl(n, "page://p" + std::to_string(n));
  // With 500 to 999 filled there is no free number, and -1 says so. An empty address then frees
  // 640 again.
  EXPECT_EQ(table.FirstFreeUserNo(), -1);
  table.SetUserUrl(640, "");
  EXPECT_EQ(table.FirstFreeUserNo(), 640);

  int n = 0;
  // The search ignores case. An empty address finds nothing, although 640 has no address at this
  // point.
  EXPECT_TRUE(table.FindUserNoByUrl("PAGE://P733", n));
  EXPECT_EQ(n, 733);
  EXPECT_FALSE(table.FindUserNoByUrl("", n));
  EXPECT_FALSE(table.FindUserNoByUrl("page://p1", n));

  // Each setter keeps to its range.
  table.SetUserUrl(499, "page://no");
  table.SetSystemEntry(500, "page://no", "no");
  table.SetSystemEntry(12, "page://sys", "Sys");
  std::string address, name;
  EXPECT_FALSE(table.GetEntry(499, address, name));
  // A failed look-up compares as an empty text here, so it can't pass by means of what an earlier
  // call left in the string.
  EXPECT_EQ(table.GetEntry(500, address, name) ? address : "", "page://p500");
  ASSERT_TRUE(table.GetEntry(12, address, name));
  EXPECT_EQ(name, "Sys");
  table.ClearSystemEntries();
  EXPECT_FALSE(table.GetEntry(12, address, name));

  // A user entry hides the rights entry of its number; clearing the rights keeps the user's
  // numbers except the reserved ones.
  table.SetEntry(600, "page://rights", "R");
  table.SetEntry(891, "page://module", "M");
  table.SetEntry(640, "page://rights640", "R640");
  ASSERT_TRUE(table.GetEntry(600, address, name));
  EXPECT_EQ(address, "page://p600");
  table.ClearRightsEntries();
  // 640 has no user address since it was emptied above, so the entry from SetEntry shows through,
  // and it outlives ClearRightsEntries because 640 isn't reserved.
  EXPECT_TRUE(table.GetEntry(640, address, name));
  EXPECT_EQ(address, "page://rights640");
  // The user address of 891 has to go first, or it would answer the look-up and hide whether the
  // reserved entry was really cleared.
  table.SetUserUrl(891, "");
  EXPECT_FALSE(table.GetEntry(891, address, name));
}

// The title starts after the last backslash and ends before the first dot. Without a backslash the
// text comes back whole, dots included, and with nothing behind the backslash the title is empty.
TEST(PageNoTitleTest, DisplayNameIsTheFileTitle) {
  struct Case {
    const char* address;
    const char* title;
  };
  for (const Case& c : std::vector<Case>{{"D:\\qo\\Page\\My.Page.dsl", "My"},
                                         {"page://x\\Quote", "Quote"},
                                         {"No.Slash.qop", "No.Slash.qop"},
                                         {"x\\", ""}}) {
    EXPECT_EQ(CPageNoTable::FileTitleOf(c.address), c.title) << c.address;
  }
}

TEST_F(PageNoTableTest, RebaseRewritesEveryLineAndKeepsTheRest) {
  WriteFile(
      "  <Configuration>\n\t<Page ID='500' URL='D:\\old\\a.qop'/>\n"
      "\t<Page ID='501' URL='D:\\old\\old.qop'/>\n</Configuration>");
  CPageNoTable::RebaseFile("D:\\old", "E:\\new", Folder());
  // The file is rewritten as text lines: leading blanks are dropped and the last line gains a line
  // end. In "D:\old\old.qop" only the folder changes, and the file name "old" stays.
  EXPECT_EQ(ReadFile(),
            "<Configuration>\n<Page ID='500' URL='E:\\new\\a.qop'/>\n"
            "<Page ID='501' URL='E:\\new\\old.qop'/>\n</Configuration>\n");
  // Nothing for an empty text.
  CPageNoTable::RebaseFile("", "x", Folder());
  CPageNoTable table;
  // The call with an empty old folder must leave a file that still loads with its entries.
  ASSERT_TRUE(table.LoadFromFolder(Folder()));
  EXPECT_TRUE(table.HasUserUrl(501));
}

TEST(PageNoListTest, HtmlShowsNamesEscapedAndReservedNumbersOnlyWhenAsked) {
  CPageNoTable table;
  table.SetUserUrl(600, "page://x\\A&B <\"x\">.qop");
  table.SetEntry(891, "page://module", "Module");
  table.SetEntry(3, "page://sys", "Three");

  const std::string plain = BuildPageNoListHtml(table, "", 0, FALSE);
  // rfind with position 0 matches only at the very start, so this is a "starts with" check.
  EXPECT_EQ(plain.rfind("<html><body><Table width=\"100%\" border=\"1\"", 0), 0u)
      << "no style block without a font";
  EXPECT_NE(plain.find("<td>600</td><td>A&amp;B &lt;&quot;x&quot;&gt;</td>"), std::string::npos);
  // A number without an entry gets a non-breaking space in its name cell. Numbers 2 and 3 stand
  // side by side in one row.
  EXPECT_NE(plain.find("<td>2</td><td>&nbsp;</td><td>3</td><td>Three</td>"), std::string::npos);
  // 891 does have an entry, but it is reserved, so its name stays blank until the last argument is
  // TRUE.
  EXPECT_NE(plain.find("<td>891</td><td>&nbsp;</td>"), std::string::npos);
  size_t rows = 0;
  for (size_t at = plain.find("<tr>"); at != std::string::npos; at = plain.find("<tr>", at + 1))
    ++rows;
  // 507 rows in total. Only the exact text "<tr>" is counted, so a row tag given attributes would
  // drop out of this count.
  EXPECT_EQ(rows, 1u + 6u + 500u);

  const std::string extended = BuildPageNoListHtml(table, "Noto Sans", 9, TRUE);
  EXPECT_NE(extended.find("<td>891</td><td>Module</td>"), std::string::npos);
  EXPECT_NE(extended.find("FONT-FAMILY: Noto Sans;\nFONT-SIZE: 9pt;\n"), std::string::npos);
  EXPECT_EQ(extended.rfind("<STYLE type=\"text/css\">", 0), 0u);
  // The table's rule holds the font lines and the weight alone, and closes the style block.
  EXPECT_NE(extended.find("\t}\n \t<!--TABLE{\nFONT-FAMILY: Noto Sans;\nFONT-SIZE: 9pt;\n"
                          " \tFONT-WEIGHT: normal;\n--></STYLE>\n<html><body>"),
            std::string::npos);
}

}  // namespace

/*
 * Loads page sets from XML text, saves them again and compares fields and bytes, then edits sets
 * in memory to check ownership, counts and limits. The fixture turns one two-page text into Big5
 * bytes with a valid checksum, and many tests change a single part of it to see whether that part
 * alone decides the outcome. The XML code page is shared state: it selects the bytes a save
 * writes, and with them the checksum, so it is set before each fixture test and reset afterwards.
 * The checksum leaves out the root's start tag, which is why root attributes can be edited without
 * resealing while changes to the body need Reseal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageTestUtil.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

const std::string kStock = "\xE8\x82\xA1\xE7\xA5\xA8";  // 股票

// Two pages: the first with two areas (the first of them with two modes, one of which keeps
// settings of its own), the second with one blank area. Written in the current form; the test
// sets the version and the checksum.
const char kTwoPages[] =
    R"(<Page Version="111" PageNo="2" Active="1" ShowTab="1" Lock="1" System="0" SyncSymbol="1" Rotate="1" RotateTimer="7">
  <Pages Index="0">
    <Param Size="1000,800" Active="1" PaneNo="2" Zoom="1" Inherit="1" Name="NAME" ShowCrossLine="1"/>
    <PageRule Content="SyncType:componentstocks"/>
    <Pane Index="0" ModeNo="2" Active="1" MultiSync="1" AssignTab="1" ShowTab="1" Rotate="1" RotateTime="5" ShowModeTB="1">
      <Modes Index="0"><Param Rect="1,1,499,799" Mode="4" SyncID="0"/><Mode Index="4" Init="1" FontSize="12" TextFontFace="NAME" ListID="L1"/></Modes>
      <Modes Index="1"><Param Rect="1,1,499,799" Mode="10" SyncID="0" ToolDataCommand="tool" PaneName="K"/></Modes>
    </Pane>
    <Pane Index="1" ModeNo="1" Active="0" MultiSync="0" AssignTab="0" ShowTab="0" Rotate="0" RotateTime="3" ShowModeTB="0">
      <Modes Index="0"><Param Rect="501,1,999,799" Mode="1" SyncID="-1"/></Modes>
    </Pane>
  </Pages>
  <Pages Index="1">
    <Param Size="640,480" Active="0" PaneNo="1"/>
    <Pane Index="0" ModeNo="1" Active="0"><Modes Index="0"><Param Rect="1,1,639,479" Mode="0" SyncID="-1"/></Modes></Pane>
  </Pages>
</Page>)";

class PageSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetXmlCodePage(win::CP_BIG5);
    // A file as the Taiwan edition keeps it: Big5 bytes.
    m_fixture = Reseal(win::Utf8ToBig5(ReplaceAll(kTwoPages, "NAME", kStock)));
  }
  // The code page outlives the fixture object, so it is put back for whatever test runs next in
  // the process.
  void TearDown() override { SetXmlCodePage(0); }

  // The search goes on behind the inserted text, so a replacement may contain what it replaces:
  // turning "\n" into "\r\n    " would otherwise never end. The text to find must not be empty.
  static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  }

  std::string m_fixture;
};

TEST_F(PageSetTest, ChecksumFollowsTheExamples) {
  struct Case {
    std::string xml;
    std::string sum;
  };
  // The expected values fit an XOR of the bytes into a 32-bit number, lowest byte first. "ab"
  // gives 61 and 62, written 6261; in "abcde" the fifth byte returns to the lowest place, 61 XOR
  // 65 = 04, hence 64636204. Bytes from 80 up are sign-extended, so A4 becomes ffffffa4. Quotes
  // don't count, an empty body gives 0000, and a text without a tag gives no sum.
  const Case cases[] = {
      {"<Page>a b", "6261"},
      {"<Page V=\"1\">a\tb\r\n", "6261"},  // the start tag and blanks are outside the sum
      {"<Page>abcde", "64636204"},
      {"<Page>\xA4", "ffffffa4"},
      {"<Page Version=\"111\"/>", "0000"},
      {"<Page>\"a\" 'b'", "6261"},
      {"no tag at all", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputePageChecksum(c.xml), c.sum) << c.xml;
}

TEST_F(PageSetTest, SavedFileCarriesTheChecksumOfItsBig5Bytes) {
  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, m_fixture));
  const std::string saved = SaveSetText(set);
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(saved.find(win::Utf8ToBig5(kStock)), std::string::npos);
  // The checksum is that of the file bytes themselves (white space does not count).
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA(saved));
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  std::string sum;
  ASSERT_TRUE(root->GetAttrText("CheckSum", sum));
  EXPECT_EQ(sum, ComputePageChecksum(saved));
  EXPECT_EQ(saved.substr(0, 20), "<Page Version=\"111\" ");
  // The attribute sits inside the root's start tag, which the sum leaves out. That is what lets
  // the sum be written into the very text it covers without changing it.
  EXPECT_LT(saved.find("CheckSum"), saved.find('>'));
  EXPECT_GT(saved.find("CheckSum"), saved.find("RotateTimer"));
  // The same page in the mainland edition sums its GB2312 bytes.
  SetXmlCodePage(win::CP_GBK);
  // The set keeps its texts independent of the code page, so the same object can be saved again in
  // another encoding. Loading the result needs the same code page still in force.
  const std::string gb = SaveSetText(set);
  EXPECT_NE(gb.find(win::Utf8ToGb2312(kStock)), std::string::npos);
  CPageSet again;
  EXPECT_TRUE(LoadSetText(again, gb));
  EXPECT_NE(ComputePageChecksum(gb), ComputePageChecksum(saved));
}

TEST_F(PageSetTest, EveryVersionStepLoadsAndSavesAsTheCurrentForm) {
  CPageSet first;
  ASSERT_TRUE(LoadSetText(first, m_fixture));
  const std::string saved = SaveSetText(first);
  for (int version = 100; version <= 111; ++version) {
    SCOPED_TRACE(version);
    CPageSet set;
    // Only the root tag changes, so the checksum in the saved text stays valid for the versions
    // that verify it.
    ASSERT_TRUE(LoadSetText(set, EditRoot(saved, "Version", std::to_string(version))));
    // Must hold before the page is used, since GetPage returns null for an index without a page.
    ASSERT_EQ(set.m_nPageNo, 2);
    // Version 104 pages with an area ShowTab count as 105.
    EXPECT_EQ(set.GetPage(0)->GetLoadedVersion(), version == 104 ? 105 : version);
    // Whatever version was read, a save writes the current one, so the output is byte for byte the
    // same each time.
    EXPECT_EQ(SaveSetText(set), saved);
  }
  // What was read.
  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, saved));
  EXPECT_EQ(set.m_nActive, 1);
  EXPECT_EQ(set.m_nShowTab, 1);
  EXPECT_EQ(set.m_nLock, 1);
  EXPECT_EQ(set.m_nSyncSymbol, 1);
  EXPECT_EQ(set.m_nRotate, 1);
  EXPECT_EQ(set.m_nRotateTimer, 7);
  EXPECT_EQ(set.m_nSystem, 0);
  // The root's Active is a page index, so 1 means the second page.
  EXPECT_EQ(set.GetActivePage(), set.GetPage(1));
  const CPageItem* page = set.GetPage(0);
  EXPECT_EQ(page->GetSize(), CSize(1000, 800));
  EXPECT_EQ(page->GetPaneNo(), 2);
  EXPECT_EQ(page->GetActive(), 1);
  EXPECT_EQ(page->GetZoom(), 1);
  EXPECT_EQ(page->GetInherit(), 1);
  EXPECT_EQ(page->GetName(), kStock);
  EXPECT_TRUE(page->GetShowCrossLine());
  EXPECT_EQ(page->GetPageRule(), "SyncType:componentstocks");
  // Windows are counted per mode record, not per area: 2 + 1 on the first page, and 1 more on the
  // second makes 4 for the set.
  EXPECT_EQ(page->CountWindows(), 3);
  EXPECT_EQ(set.CountWindows(), 4);
  const CAreaEntry* area = page->GetAreaEntry(0);
  EXPECT_EQ(area->GetRecordCount(), 2);
  EXPECT_EQ(area->m_nActive, 1);
  EXPECT_EQ(area->m_nMultiSync, 1);
  EXPECT_EQ(area->m_nAssignTab, 1);
  EXPECT_EQ(area->m_nRotate, 1);
  EXPECT_EQ(area->m_nRotateTime, 5);
  EXPECT_EQ(area->m_nShowModeTB, 1);
  // Takes an area index and gives the record of that area's active mode. Area 0 has Active 1, so
  // this is its second record, with mode 10.
  const CPaneRecord* k = page->GetPaneModeData(0);
  EXPECT_EQ(k->GetMode(), 10);
  EXPECT_EQ(k->GetPaneName(), "K");
  EXPECT_EQ(k->GetToolDataText(), "tool");
  const CModeData* settings = area->m_records[0]->GetModeData(4);
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->HasPaneSettings());
  // FontSize, TextFontFace and ListID are kept in file order; Index and Init aren't among them.
  // The size is asserted because the next line reads element 1.
  ASSERT_EQ(settings->GetKeptAttrs().size(), 3u);
  EXPECT_EQ(settings->GetKeptAttrs()[1].second, kStock);
  EXPECT_EQ(k->GetModeData(10), nullptr);
  // The settings travel with the page; a record without settings of its own has no Mode.
  EXPECT_NE(saved.find("<Mode Index=\"4\" Init=\"1\" FontSize=\"12\" TextFontFace=\"" +
                       win::Utf8ToBig5(kStock) + "\" ListID=\"L1\" />"),
            std::string::npos);
  EXPECT_EQ(saved.find("<Mode Index=\"10\""), std::string::npos);
}

TEST_F(PageSetTest, TextsBigFiveLacksAreSavedSoTheFileReopensOrNotAtAll) {
  // A page read from UTF-8 (an older version, so its checksum is not asked for) holding "é",
  // which Big5 lacks, in its name and in a value its pane keeps.
  const std::string cafe = "caf\xC3\xA9";
  const std::string utf8 =
      EditRoot(EditRoot(ReplaceAll(kTwoPages, "NAME", cafe), "Version", "102"), "CheckSum", "");
  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, utf8));
  const std::string saved = SaveSetText(set);
  ASSERT_FALSE(saved.empty());
  // The character is written as a numeric reference, which needs only ASCII bytes, so the file
  // stays valid Big5 and the reload gives the same text back.
  EXPECT_NE(saved.find("TextFontFace=\"caf&#xE9;\""), std::string::npos) << saved;
  CPageSet again;
  ASSERT_TRUE(LoadSetText(again, saved));
  EXPECT_EQ(again.GetPage(0)->GetName(), cafe);
  // A second save must not escape the reference again, or the text would grow with every round
  // trip.
  EXPECT_EQ(SaveSetText(again), saved);

  // The same "é" in the name of a kept attribute has no written form in Big5: that attribute is
  // left out when read, and the rest is saved.
  CPageSet named;
  ASSERT_TRUE(LoadSetText(named, ReplaceFirst(utf8, "ListID", "List" + cafe)));
  // Leaving out the attribute changes the body and so the sum. CheckSum is taken out on both sides
  // to compare the rest.
  EXPECT_EQ(EditRoot(SaveSetText(named), "CheckSum", ""),
            EditRoot(ReplaceFirst(saved, " ListID=\"L1\"", ""), "CheckSum", ""));
}

TEST_F(PageSetTest, VersionOutsideTheStepsLeavesTheSetUnchanged) {
  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, m_fixture));
  // 99 and 112 lie just outside the accepted 100 to 111. The body and its checksum are untouched,
  // so the version alone causes the refusal, and the values checked below are those of the earlier
  // good load.
  for (const char* version : {"99", "112", "", "1x1"}) {
    EXPECT_FALSE(LoadSetText(set, EditRoot(m_fixture, "Version", version))) << version;
    EXPECT_EQ(set.m_nPageNo, 2);
    EXPECT_EQ(set.GetPageCount(), 2);
    EXPECT_EQ(set.m_nRotateTimer, 7);
  }
}

TEST_F(PageSetTest, ChecksumIsVerifiedFromVersion103Unless) {
  const std::string sum = ComputePageChecksum(m_fixture);
  std::string offByOne = sum;
  // Swaps the last digit for one that surely differs and keeps the length, so only a comparison of
  // the full text can tell the two apart.
  offByOne.back() = offByOne.back() == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string text;
    bool loads;
    bool fromSystemLoads;
  };
  // A changed root attribute and a new layout with other quotes both load, because the sum covers
  // neither the start tag nor blanks and quotes. Changing 800 to 801 in the body is caught.
  // Versions 102 and 100 load with a wrong or absent sum, and 103 is the first to refuse it.
  const Case cases[] = {
      {"good", m_fixture, true, true},
      {"absent", EditRoot(m_fixture, "CheckSum", ""), false, true},
      {"empty", ReplaceFirst(m_fixture, "CheckSum=\"" + sum + "\"", "CheckSum=\"\""), false, true},
      {"off by one character", EditRoot(m_fixture, "CheckSum", offByOne), false, true},
      {"one byte of the body changed", ReplaceFirst(m_fixture, "1000,800", "1000,801"), false,
       true},
      {"root attribute changed", EditRoot(m_fixture, "Active", "0"), true, true},
      {"re-indented with single quotes",
       PageSetTest::ReplaceAll(PageSetTest::ReplaceAll(m_fixture, "\n", "\r\n    "), "\"", "'"),
       true, true},
      {"version 102 with a wrong checksum",
       EditRoot(EditRoot(m_fixture, "CheckSum", offByOne), "Version", "102"), true, true},
      {"version 100 without checksum",
       EditRoot(EditRoot(m_fixture, "CheckSum", ""), "Version", "100"), true, true},
      {"version 103 with a wrong checksum",
       EditRoot(EditRoot(m_fixture, "CheckSum", offByOne), "Version", "103"), false, true},
  };
  for (const Case& c : cases) {
    CPageSet set;
    EXPECT_EQ(LoadSetText(set, c.text) != FALSE, c.loads) << c.what;
    // Holds for refused texts too, since a failed load leaves the fresh set as it was.
    EXPECT_EQ(set.m_nSystem, 0) << c.what;
    CPageSet system;
    // With TRUE the checksum isn't enforced, and the set is marked as system although the file
    // itself says System="0".
    EXPECT_EQ(LoadSetText(system, c.text, TRUE) != FALSE, c.fromSystemLoads) << c.what;
    if (c.fromSystemLoads) {
      EXPECT_EQ(system.m_nSystem, 1) << c.what;
    }
  }
}

TEST_F(PageSetTest, OldFormsAndMissingPages) {
  // A single-page file of an early version: the root is the page, its area in the old form.
  const std::string single =
      "<Page Version=\"100\"><Param Size=\"300,200\" Active=\"0\" PaneNo=\"1\"/>"
      "<Pane Index=\"0\"><Param Rect=\"1,1,299,199\" Mode=\"2\" SyncID=\"3\"/></Pane></Page>";
  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, single));
  EXPECT_EQ(set.m_nPageNo, 1);
  EXPECT_EQ(set.m_nActive, 0);
  const CAreaEntry* area = set.GetPage(0)->GetAreaEntry(0);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetRecordCount(), 1);
  EXPECT_EQ(area->m_nActive, 0);
  // The old form gives neither a rotate time nor ShowTab, so 3 and 0 are the defaults an area
  // starts with.
  EXPECT_EQ(area->m_nRotateTime, 3);
  EXPECT_EQ(area->m_nShowTab, 0);
  EXPECT_EQ(area->m_records[0]->GetSyncID(), 3);

  // Pages 1 and 3 of 4 missing: the two that exist load and the count follows them.
  std::string sparse = ReplaceFirst(m_fixture, "PageNo=\"2\"", "PageNo=\"4\"");
  sparse = ReplaceFirst(sparse, "<Pages Index=\"1\">", "<Pages Index=\"2\">");
  // The first match is in the root, so this is the set's active page and not an area's. Moving the
  // second page to index 2 changed the body, hence the reseal.
  sparse = Reseal(ReplaceFirst(sparse, "Active=\"1\" ShowTab", "Active=\"3\" ShowTab"));
  ASSERT_TRUE(LoadSetText(set, sparse));
  EXPECT_EQ(set.m_nPageNo, 2);
  EXPECT_EQ(set.GetPageCount(), 2);
  // The page from index 2 moves up to index 1, so indexes in memory have no gaps.
  EXPECT_EQ(set.GetPage(1)->GetSize(), CSize(640, 480));
  // The stored active index 3 names no loaded page and falls back to 0, which keeps GetActivePage
  // from returning null.
  EXPECT_EQ(set.m_nActive, 0);
  EXPECT_NE(set.GetActivePage(), nullptr);

  // A page that fails makes the file fail.
  EXPECT_FALSE(
      LoadSetText(set, Reseal(ReplaceFirst(m_fixture, "Size=\"640,480\"", "Size=\"0,480\""))));
}

TEST_F(PageSetTest, SystemSaveWritesTheDateAndNoListsNormalSaveTheReverse) {
  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, m_fixture));
  set.m_nLock = 0;
  const std::string normal = SaveSetText(set);
  EXPECT_EQ(normal.find("FileDate"), std::string::npos);
  // A Lock of 0 is left out of the file, and its absence must read back as 0. The leading blank
  // keeps longer attribute names from matching.
  EXPECT_EQ(normal.find(" Lock="), std::string::npos);
  EXPECT_NE(normal.find("<SymbolList Index=\"2\" />"), std::string::npos);  // one per record
  // The index starts again on each page: the first page has three records, 0 to 2, and one running
  // count over the set's four would have reached 3.
  EXPECT_EQ(normal.find("<SymbolList Index=\"3\""), std::string::npos);
  EXPECT_NE(normal.find("<TitleList Index=\"0\" />"), std::string::npos);
  CPageSet back;
  ASSERT_TRUE(LoadSetText(back, normal));
  EXPECT_EQ(back.m_nLock, 0);

  set.m_nSaveAsSystem = 1;
  const std::string system = SaveSetText(set);
  EXPECT_EQ(system.find("SymbolList"), std::string::npos);
  EXPECT_EQ(system.find("TitleList"), std::string::npos);
  const size_t date = system.find(" FileDate=\"");
  ASSERT_NE(date, std::string::npos);
  EXPECT_LT(date, system.find(" PageNo="));
  // 11 is the length of the searched text with its opening quote, so the value starts there and
  // runs to the next quote. Its width isn't fixed: 6 to 8 characters are accepted.
  const std::string value = system.substr(date + 11, system.find('"', date + 11) - date - 11);
  EXPECT_GE(value.size(), 6u);
  EXPECT_LE(value.size(), 8u);
  EXPECT_EQ(value.substr(0, 2), "20");
  EXPECT_TRUE(LoadSetText(back, system));
}

TEST_F(PageSetTest, SixteenPagesAtMost) {
  CPageArea layout;
  layout.SetClientSize(400, 300);
  CPageSet set;
  for (int i = 0; i < CPageSet::kMaxPages; ++i) {
    auto page = std::make_unique<CPageItem>();
    page->InitFromArea(layout);
    page->SetName("P" + std::to_string(i));
    // The set takes ownership of an inserted page, so the pointer gives it up here.
    ASSERT_TRUE(set.InsertPage(-1, page.release()));
  }
  auto extra = std::make_unique<CPageItem>();
  // get() and not release(): a refused page isn't taken over, and the unique_ptr still has to
  // delete it.
  EXPECT_FALSE(set.InsertPage(-1, extra.get()));  // the caller keeps it
  EXPECT_FALSE(set.InsertPage(0, nullptr));
  EXPECT_EQ(set.m_nPageNo, 16);
  EXPECT_TRUE(set.HasPageName("P15"));
  // Page names are compared with regard to case.
  EXPECT_FALSE(set.HasPageName("p15"));

  const std::string saved = SaveSetText(set);
  CPageSet back;
  ASSERT_TRUE(LoadSetText(back, saved));
  EXPECT_EQ(back.m_nPageNo, 16);
  EXPECT_EQ(back.GetPage(15)->GetName(), "P15");
  EXPECT_EQ(SaveSetText(back), saved);
  EXPECT_TRUE(back.IsBlank());

  // A file that claims seventeen pages is refused.
  std::string seventeen = EditRoot(saved, "PageNo", "17");
  // The count is in the root tag, so the checksum still matches and it is the number 17 that gets
  // the file refused, although only sixteen pages are there.
  EXPECT_FALSE(LoadSetText(back, seventeen));
}

TEST_F(PageSetTest, InsertRemoveAndReorderPages) {
  CPageSet set;
  auto make = [](const char* name) {
    auto* page = new CPageItem();
    page->SetName(name);
    return page;
  };
  ASSERT_TRUE(set.InsertPage(-1, make("a")));
  ASSERT_TRUE(set.InsertPage(-1, make("c")));
  // The index names the page to insert behind, so "b" lands between "a" and "c". -1 appends, and
  // so does an index without a page.
  ASSERT_TRUE(set.InsertPage(0, make("b")));  // behind page 0
  ASSERT_TRUE(set.InsertPage(9, make("d")));  // no page 9: appended
  EXPECT_EQ(set.m_nPageNo, 4);
  std::string order;
  for (int i = 0; i < 4; ++i) order += set.GetPage(i)->GetName();
  EXPECT_EQ(order, "abcd");
  EXPECT_EQ(set.GetPage(4), nullptr);
  EXPECT_EQ(set.GetPage(-1), nullptr);

  // Reversing through RemoveAll without deleting.
  CPageItem* pages[4];
  for (int i = 0; i < 4; ++i) pages[i] = set.GetPage(i);
  // With FALSE the pages stay alive but the set forgets them, so until they are inserted again the
  // array holds the only pointers to them. m_nPageNo isn't touched and no longer matches
  // GetPageCount.
  set.RemoveAll(FALSE);
  EXPECT_EQ(set.m_nPageNo, 4);
  EXPECT_EQ(set.GetPageCount(), 0);
  // InsertPageAt puts the page at the index itself, not behind it. Inserting at 0 four times gives
  // a, ba, cba, dcba.
  for (int i = 0; i < 4; ++i) set.InsertPageAt(0, pages[i]);
  order.clear();
  for (int i = 0; i < 4; ++i) order += set.GetPage(i)->GetName();
  EXPECT_EQ(order, "dcba");

  EXPECT_TRUE(set.RemovePage(1));
  // Removing "c" left three pages, so 3 is now one past the last index.
  EXPECT_FALSE(set.RemovePage(3));
  EXPECT_FALSE(set.RemovePage(-1));
  EXPECT_EQ(set.m_nPageNo, 4);  // left to the caller
  set.m_nPageNo = 3;
  // One past the last page: GetActivePage must give null here and not read outside the list.
  set.m_nActive = 3;
  EXPECT_EQ(set.GetActivePage(), nullptr);

  // A copy owns copies of the pages.
  CPageSet copy(set);
  EXPECT_EQ(copy.m_nPageNo, 3);
  // Separate page objects let the set and its copy each delete their own.
  EXPECT_NE(copy.GetPage(0), set.GetPage(0));
  EXPECT_EQ(copy.GetPage(2)->GetName(), "a");
}

TEST_F(PageSetTest, WindowLimitIs64) {
  // The message text comes from the resources of this library, so the handle in use before is
  // remembered and put back at the end.
  HINSTANCE previous = AfxGetResourceHandle();
  HMODULE library = LoadLibrary("qoVersion.dll");
  ASSERT_NE(library, nullptr);
  AfxSetResourceHandle(library);

  // Four pages of 16 windows: 4 areas with 4 modes each.
  CPageSet set;
  for (int p = 0; p < 4; ++p) {
    auto page = std::make_unique<CPageItem>();
    // Both sides must be above zero for the reload further down, since a page with a zero side is
    // refused.
    page->SetSize(CSize(400, 400));
    for (int a = 0; a < 4; ++a) {
      ASSERT_TRUE(page->InsertArea(-1, std::make_unique<CPaneRecord>()));
      page->SetAreaActive(a, 0);
      // InsertModeRecord names no area and works on the active one, so the new area is made active
      // first. InsertArea already brought record 0, hence the loop from 1 to 3: 4 pages x 4 areas
      // x 4 modes = 64.
      page->SetActive(a);
      for (int m = 1; m < 4; ++m)
        ASSERT_TRUE(page->InsertModeRecord(m, std::make_unique<CPaneRecord>()));
    }
    ASSERT_TRUE(set.InsertPage(-1, page.release()));
  }
  EXPECT_EQ(set.CountWindows(), 64);
  {
    win::CModalScript script;
    // The argument is the number of windows to be added, and TRUE means the limit would be passed.
    // 64 + 0 still fits and shows no message; 64 + 1 is too many.
    EXPECT_FALSE(set.CheckWindowLimit(0));
    EXPECT_TRUE(script.Requests().empty());
    // The answer has to be queued before the call that opens the message box.
    script.Push(IDOK);
    EXPECT_TRUE(set.CheckWindowLimit(1));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("64"), std::string::npos);
    // A "%d" left in the text would mean the limit was never filled into the message.
    EXPECT_EQ(script.Requests()[0].text.find("%d"), std::string::npos);
  }
  // A set of 64 windows round-trips.
  const std::string saved = SaveSetText(set);
  CPageSet back;
  ASSERT_TRUE(LoadSetText(back, saved));
  EXPECT_EQ(back.CountWindows(), 64);
  EXPECT_EQ(back.GetPage(3)->GetAreaEntry(3)->m_nShowTab, 1);  // four modes show their tabs

  // The handle is put back before the library is freed, or resource look-ups would go to an
  // unloaded module.
  AfxSetResourceHandle(previous);
  FreeLibrary(library);
}

}  // namespace

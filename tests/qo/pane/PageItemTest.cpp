/*
 * Checks how a page reads its areas, records, symbol lists and titles from XML, and how it keeps
 * them consistent when they are edited, saved and copied. Small string builders put together the
 * page text, LoadPage parses it and hands the root element to the page, and the tests then look at
 * the page's getters. The editing tests skip XML and build areas from ready records instead. One
 * test points the global hub source at its own managers and has to put it back, because the other
 * tests in the program share that source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "support/TestEnv.h"

namespace {

// Loads a page element; the page's result.
BOOL LoadPage(CPageItem& page, const std::string& xml, int version = 111) {
  // The document lives only for this call while the root reads from it, so a page has to hold its
  // own data by the time Load returns; the tests query pages long after the text is gone. A parse
  // failure is reported here with the text, so it is not mistaken for a page that refused its
  // content.
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadStringA(xml)) << xml;
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  return page.Load(root.get(), version);
}

// The attribute text is pasted in unescaped, so callers pass complete, already quoted pairs.
std::string Pane(int index, const std::string& attrs, const std::string& modes) {
  return "<Pane Index=\"" + std::to_string(index) + "\" " + attrs + ">" + modes + "</Pane>";
}

// The rectangle is fixed because no test looks at it, but it must be there: a record without Rect
// makes the page fail to load. A sync of -1 means the record belongs to no link.
std::string Mode(int index, int mode, int sync = -1) {
  return "<Modes Index=\"" + std::to_string(index) + "\"><Param Rect=\"1,1,99,99\" Mode=\"" +
         std::to_string(mode) + "\" SyncID=\"" + std::to_string(sync) + "\"/></Modes>";
}

std::string PageXml(const std::string& param, const std::string& panes) {
  return "<Pages Index=\"0\"><Param " + param + "/>" + panes + "</Pages>";
}

// Returned by unique_ptr because InsertArea, InsertModeRecord and SetAreaRecord take the record
// over.
std::unique_ptr<CPaneRecord> Record(int mode, int sync = -1) {
  auto record = std::make_unique<CPaneRecord>();
  record->SetMode(mode);
  record->SetSyncID(sync);
  return record;
}

TEST(PageItemTest, RefusesBadPages) {
  // A sound area shared by the cases, so that the fault named in each label does not come from the
  // area itself.
  const std::string one = Pane(0, "ModeNo=\"1\" Active=\"0\"", Mode(0, 1));
  struct Case {
    const char* what;
    std::string xml;
  };
  const Case cases[] = {
      {"no Param", "<Pages Index=\"0\">" + one + "</Pages>"},
      {"PaneNo 0", PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"0\"", one)},
      {"PaneNo 33", PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"33\"", one)},
      {"zero width", PageXml("Size=\"0,100\" Active=\"0\" PaneNo=\"1\"", one)},
      {"no Size", PageXml("Active=\"0\" PaneNo=\"1\"", one)},
      {"no Active", PageXml("Size=\"100,100\" PaneNo=\"1\"", one)},
      {"bad Size", PageXml("Size=\"100\" Active=\"0\" PaneNo=\"1\"", one)},
      {"area 2 of 3 missing", PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"3\"",
                                      one + Pane(1, "ModeNo=\"1\" Active=\"0\"", Mode(0, 1)))},
      {"area without Active",
       PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"", Pane(0, "ModeNo=\"1\"", Mode(0, 1)))},
      {"area without records", PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
                                       Pane(0, "ModeNo=\"2\" Active=\"0\"", ""))},
      // A damaged count must fail at once, not walk two thousand million lookups.
      {"ModeNo at the int limit",
       PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
               Pane(0, "ModeNo=\"2147483647\" Active=\"0\"", Mode(0, 1)))},
      {"ModeNo past the window limit", PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
                                               Pane(0, "ModeNo=\"65\" Active=\"0\"", Mode(0, 1)))},
      {"record without Rect",
       PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
               Pane(0, "ModeNo=\"1\" Active=\"0\"",
                    "<Modes Index=\"0\"><Param Mode=\"1\" SyncID=\"-1\"/></Modes>"))},
  };
  // A new page for each case, so nothing left from an earlier load can influence the result; the
  // label tells which case failed.
  for (const Case& c : cases) {
    CPageItem page;
    EXPECT_FALSE(LoadPage(page, c.xml)) << c.what;
  }
}

TEST(PageItemTest, RecordCountUpToTheWindowLimitReadsTheModesThatExist) {
  // The largest count a page set can hold, with only the first and the last child present.
  const std::string xml = PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
                                  Pane(0, "ModeNo=\"64\" Active=\"1\"", Mode(0, 1) + Mode(63, 2)));
  // ModeNo is an upper bound for the indexes looked up, not a promise that each exists. Indexes 0
  // and 63 are found and stored side by side as records 0 and 1, so Active="1" selects the record
  // that came from index 63.
  CPageItem page;
  ASSERT_TRUE(LoadPage(page, xml));
  ASSERT_EQ(page.GetAreaEntry(0)->GetRecordCount(), 2);
  EXPECT_EQ(page.GetAreaEntry(0)->m_records[0]->GetMode(), 1);
  EXPECT_EQ(page.GetAreaEntry(0)->m_records[1]->GetMode(), 2);
  EXPECT_EQ(page.GetAreaActive(0), 1);
}

TEST(PageItemTest, AreaFlagsAndRecordRepairs) {
  const std::string xml = PageXml(
      "Size=\"300,100\" Active=\"7\" PaneNo=\"3\"",
      // Two modes: tabs shown whatever the attribute says; flags count only for 1.
      Pane(0,
           "ModeNo=\"2\" Active=\"1\" ShowTab=\"0\" MultiSync=\"2\" Rotate=\"1\" RotateTime=\"9\"",
           Mode(0, 1) + Mode(1, 2)) +
          // One mode and ShowTab 2: no tabs. Active past the records read: the first one.
          Pane(1, "ModeNo=\"3\" Active=\"2\" ShowTab=\"2\"", Mode(0, 3) + Mode(2, 16)) +
          // Mode 14 is not offered without product mode 1 or 2; 17 does not exist.
          Pane(2, "ModeNo=\"2\" Active=\"0\" ShowTab=\"1\"", Mode(0, 14) + Mode(1, 17)));
  CPageItem page;
  ASSERT_TRUE(LoadPage(page, xml));
  // Active 7 does not exist among three areas, so the page falls back to area 0 instead of
  // refusing to load.
  EXPECT_EQ(page.GetActive(), 0);
  EXPECT_EQ(page.GetShowTab(0), 1);
  EXPECT_EQ(page.GetMultiSync(0), 0);
  EXPECT_EQ(page.GetRotate(0), 1);
  EXPECT_EQ(page.GetRotateTime(0), 9);
  EXPECT_EQ(page.GetAreaActive(0), 1);
  EXPECT_EQ(page.GetShowTab(1), 1);  // ModeNo 3 (two records read)
  // Active is held against the records actually read: indexes 0 and 2 give two records at
  // positions 0 and 1, so 2 is out of range although a child with Index 2 exists.
  EXPECT_EQ(page.GetAreaActive(1), 0);
  EXPECT_EQ(page.GetAreaEntry(1)->GetRecordCount(), 2);
  // A mode that cannot be used turns into mode 0 and the record stays, so the record count and the
  // positions after it do not shift.
  EXPECT_EQ(page.GetAreaEntry(1)->m_records[1]->GetMode(), 0);
  EXPECT_EQ(page.GetPaneModeData(2)->GetMode(), 0);
  EXPECT_EQ(page.GetAreaEntry(2)->m_records[1]->GetMode(), 0);
  // An area index past the end gets a neutral answer, -1 or null, so callers can ask without
  // checking the count first.
  EXPECT_EQ(page.GetAreaActive(5), -1);
  EXPECT_EQ(page.GetPaneModeData(5), nullptr);

  CPageItem single;
  ASSERT_TRUE(
      LoadPage(single, PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
                               Pane(0, "ModeNo=\"1\" Active=\"0\" ShowTab=\"2\"", Mode(0, 1)))));
  // With a ModeNo of 1 the attribute does decide, and the value 2 turns the tabs off.
  EXPECT_EQ(single.GetShowTab(0), 0);
}

TEST(PageItemTest, Version104BecomesVersion105AtTheFirstAreaShowTab) {
  // Only the second area carries ShowTab, so the version must be raised by any area that has it
  // and not just by the first.
  const std::string panes = Pane(0, "ModeNo=\"1\" Active=\"0\"", Mode(0, 1)) +
                            Pane(1, "ModeNo=\"1\" Active=\"0\" ShowTab=\"0\"", Mode(0, 1));
  CPageItem page;
  ASSERT_TRUE(LoadPage(page, PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"2\"", panes), 104));
  EXPECT_EQ(page.GetLoadedVersion(), 105);
  // The same page object is loaded again on purpose: without ShowTab it must report 104, so the
  // 105 from the previous load may not stick.
  ASSERT_TRUE(LoadPage(page,
                       PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"1\"",
                               Pane(0, "ModeNo=\"1\" Active=\"0\"", Mode(0, 1))),
                       104));
  EXPECT_EQ(page.GetLoadedVersion(), 104);
  // The ShowTab attribute lifts 104 only; a page of version 103 with the same areas keeps its
  // number.
  ASSERT_TRUE(LoadPage(page, PageXml("Size=\"100,100\" Active=\"0\" PaneNo=\"2\"", panes), 103));
  EXPECT_EQ(page.GetLoadedVersion(), 103);
}

// A hub with its own symbol list and title managers.
class CListHub : public CNullStockMgrLink {
 public:
  CQOTitleMgr* GetTitleMgr() const override { return titles; }
  CQOSymbolListMgr* GetSymbolListMgr() const override { return lists; }
  // Both managers are borrowed and start as null; whoever sets them must clear them before the
  // managers go away.
  CQOSymbolListMgr* lists = nullptr;
  CQOTitleMgr* titles = nullptr;
};

// Static storage, because ListHub hands out this address for as long as it is the installed
// source.
CListHub g_listHub;
IStockMgrLink* ListHub() { return &g_listHub; }
// Reads g_pStockMgr at the time of the call, so reinstalling this function gives later tests
// whatever hub the program has then.
IStockMgrLink* PageItemProgramHub() { return g_pStockMgr; }

TEST(PageItemTest, PageListsAndTitlesJoinTheManagersOnce) {
  const auto folder = QoTestScratch() / "page-item-lists";
  std::filesystem::create_directories(folder);
  CQOSymbolListMgr lists;
  ASSERT_TRUE(lists.Init(folder.string()));
  CQOTitleMgr titles;
  // The hub is filled before it becomes the source, so no lookup can meet it with null managers.
  g_listHub.lists = &lists;
  g_listHub.titles = &titles;
  SetStockMgrLinkSource(&ListHub);
  const std::string page =
      "<Pages><SymbolList Index=\"0\" ListID=\"1,PG1\"/>"
      "<TitleList Index=\"0\" ID=\"PT1\" Name=\"page title\" CycleTime=\"7\" Value=\"1,2\"/>"
      "<Param Size=\"10,10\" Active=\"0\" PaneNo=\"1\"/>" +
      Pane(0, "ModeNo=\"1\" Active=\"0\"", Mode(0, 1)) + "</Pages>";
  CPageItem first;
  EXPECT_TRUE(LoadPage(first, page));
  // The key is built from the same text as the page's ListID, so the lookup uses the matching ID
  // and type.
  CListID list;
  list.FromStringForList("1,PG1");
  EXPECT_TRUE(lists.CheckSymbolListExist(list.GetID(), list.GetType()));
  CQOTitle* title = titles.GetTitle("PT1");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetCycleTime(), 7);
  EXPECT_EQ(title->GetFieldList(), "1,2");
  // A second page naming them again adds nothing twice.
  const int count = titles.GetCount();
  CPageItem second;
  EXPECT_TRUE(LoadPage(second, page));
  EXPECT_EQ(titles.GetCount(), count);
  // The source is switched back first and the pointers are cleared after that; both managers are
  // locals of this test and end with it, while the hub lives on.
  SetStockMgrLinkSource(&PageItemProgramHub);
  g_listHub = CListHub();
}

TEST(PageItemTest, ACopiedAreaKeepsItsDrawnTools) {
  CAreaEntry area;
  auto record = Record(10);
  record->SetToolDataCommand("[A]1:X");
  record->SetToolDataText("[A]1:X:text");
  // The area owns the record from here on, so a copy of the area needs a record of its own with
  // the tool data carried over.
  area.m_records.push_back(std::move(record));
  const CAreaEntry copy(area);
  ASSERT_EQ(copy.GetRecordCount(), 1);
  EXPECT_EQ(copy.m_records[0]->GetToolDataText(), "[A]1:X:text");
  // CopyRecords is a second way to duplicate an area, next to the copy constructor, and must carry
  // the same tool data.
  CAreaEntry onto;
  onto.CopyRecords(area);
  ASSERT_EQ(onto.GetRecordCount(), 1);
  EXPECT_EQ(onto.m_records[0]->GetToolDataText(), "[A]1:X:text");
}

TEST(PageItemTest, ListEntriesAreReadUpToTheFirstGapAndSkippedWhenEmpty) {
  const std::string lists =
      "<SymbolList Index=\"0\" ListID=\"a\"/><SymbolList Index=\"1\"/>"
      "<SymbolList Index=\"3\" ListID=\"d\"/><TitleList Index=\"0\" ID=\"\" Name=\"\" Value=\"\"/>"
      "<TitleList Index=\"1\" ID=\"t\" Name=\"n\" CycleTime=\"x\" Value=\"v\"/>";
  // Collects the IDs met so far; an entry without an ID succeeds but leaves it unchanged, which is
  // why only "a" is in it after two calls.
  std::set<std::string> seen;
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA("<Pages>" + lists + "</Pages>"));
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  CAttrSetPtr a(root->GetChildByKey("SymbolList", "Index", "0"));
  CAttrSetPtr empty(root->GetChildByKey("SymbolList", "Index", "1"));
  EXPECT_TRUE(CPageItem::LoadSymbolList(a.get(), seen));
  EXPECT_TRUE(CPageItem::LoadSymbolList(empty.get(), seen));
  EXPECT_EQ(seen, std::set<std::string>{"a"});
  seen.clear();
  CAttrSetPtr t0(root->GetChildByKey("TitleList", "Index", "0"));
  CAttrSetPtr t1(root->GetChildByKey("TitleList", "Index", "1"));
  EXPECT_TRUE(CPageItem::LoadTitleList(t0.get(), seen));
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(CPageItem::LoadTitleList(t1.get(), seen));  // a cycle time that is no number
  // The page reads them before its areas and is not stopped by them.
  CPageItem page;
  EXPECT_TRUE(LoadPage(page, "<Pages>" + lists +
                                 "<Param Size=\"10,10\" Active=\"0\" PaneNo=\"1\"/>" +
                                 Pane(0, "ModeNo=\"1\" Active=\"0\"", Mode(0, 1)) + "</Pages>"));
}

// The page's own element as Save writes it.
std::string SavedPage(CPageItem& page) {
  // An empty element to write into, so the returned text holds only what Save puts there and two
  // pages can be compared as strings.
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadStringA("<Pages/>"));
  CAttrSetPtr out(CXmlAttrSet::Create(doc, TRUE));
  EXPECT_TRUE(page.Save(out.get(), FALSE));
  std::string xml;
  out->GetXml(xml);
  return xml;
}

// A page of two areas holding `count` symbol lists and as many titles (in reverse order, and a
// second list of index 0); the best of three timings of its Load.
std::chrono::duration<double> TimeListLoad(int count, std::string& saved) {
  std::string xml = "<Pages><Param Size=\"200,100\" Active=\"1\" PaneNo=\"2\" Name=\"P\"/>";
  // Counting down puts the entries in the document in the opposite order to their indexes, so
  // reading them by index cannot rely on meeting them in sequence.
  for (int i = count - 1; i >= 0; --i) {
    const std::string n = std::to_string(i);
    xml += "<SymbolList Index=\"" + n + "\" ListID=\"L" + n + "\"/><TitleList Index=\"" + n +
           "\" ID=\"T" + n + "\" Name=\"N\" CycleTime=\"5\" Value=\"V\"/>";
  }
  xml += "<SymbolList Index=\"0\" ListID=\"dup\"/>" +
         Pane(0, "ModeNo=\"2\" Active=\"1\"", Mode(0, 1, 2) + Mode(1, 3)) +
         Pane(1, "ModeNo=\"1\" Active=\"0\"", Mode(0, 4)) + "</Pages>";
  // Parsing stays outside the timed part; only Load is measured.
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadStringA(xml));
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  // The thread's own CPU time: other work on a busy machine does not count.
  auto cpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::duration<double>(ts.tv_sec + ts.tv_nsec * 1e-9);
  };
  // Starts at the largest duration so the first run always replaces it. The minimum is kept
  // because disturbances can only make a run slower.
  auto best = std::chrono::duration<double>::max();
  for (int run = 0; run < 3; ++run) {
    CPageItem page;
    const auto start = cpu();
    EXPECT_TRUE(page.Load(root.get(), 111));
    best = std::min<std::chrono::duration<double>>(best, cpu() - start);
    saved = SavedPage(page);
  }
  return best;
}

// A page with thousands of list entries loads on the UI thread: each entry is found once, not by
// a walk over all entries before it.
TEST(PageItemTest, ListEntriesLoadInTimeLinearInTheirNumberAndLeaveThePageAsItIs) {
  constexpr int kEntries = 2500;
  std::string plain;
  // The baseline text of the same page without the generated entries. It must stay equal to the
  // larger pages' text, since list and title entries are not written back into the page.
  TimeListLoad(0, plain);
  std::string small, large;
  const auto one = TimeListLoad(kEntries, small);
  const auto four = TimeListLoad(4 * kEntries, large);
  // Four times the entries: a walk per entry would take sixteen times as long; linear loading
  // takes four to seven times (the larger page no longer fits the processor's caches).
  EXPECT_LT(four.count(), 10 * one.count()) << one.count() << " s, then " << four.count() << " s";
  EXPECT_EQ(small, plain);
  EXPECT_EQ(large, plain);
  // Guards the two comparisons above: they would also hold if every save came out empty. Mode 4
  // sits in the second area, so finding it shows that both areas were loaded.
  EXPECT_NE(plain.find("Name=\"P\""), std::string::npos) << plain;
  EXPECT_NE(plain.find("Mode=\"4\""), std::string::npos) << plain;
}

TEST(PageItemTest, AreasInsertRemoveAndMove) {
  CPageItem page;
  // The page is saved and loaded again further down, and Load refuses a page without a usable
  // size.
  page.SetSize(CSize(100, 100));
  for (int i = 0; i < CPageItem::kMaxAreas; ++i) {
    // Position -1 appends. The links run from 0 to 8 and start over, so 32 areas use each of the
    // nine at least three times.
    ASSERT_TRUE(page.InsertArea(-1, Record(1, i % 9))) << i;
  }
  EXPECT_EQ(page.GetPaneNo(), 32);
  // A full page refuses the record and keeps its count, even when the position itself is valid.
  EXPECT_FALSE(page.InsertArea(0, Record(2)));
  EXPECT_EQ(page.GetPaneNo(), 32);
  EXPECT_EQ(page.GetShowTab(0), 1);  // a new area takes the SingleTab default
  // All nine links, 0 to 8, are taken, so there is none to offer.
  EXPECT_EQ(page.FindFreeLinkIndex(), -1);

  // Thirty-two areas round-trip.
  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA("<Pages/>"));
  CAttrSetPtr out(CXmlAttrSet::Create(doc, TRUE));
  ASSERT_TRUE(page.Save(out.get(), FALSE));
  std::string xml;
  out->GetXml(xml);
  CPageItem back;
  ASSERT_TRUE(LoadPage(back, xml));
  EXPECT_EQ(back.GetPaneNo(), 32);
  // The last area shows that order and links survive: 31 % 9 is 4.
  EXPECT_EQ(back.GetPaneModeData(31)->GetSyncID(), 31 % 9);

  CPageItem small;
  ASSERT_TRUE(small.InsertArea(-1, Record(1)));
  ASSERT_TRUE(small.InsertArea(-1, Record(3)));
  // The modes go from 1,3 to 1,2,3 here and to 1,2,3,4 with the next call, which gives the "1234"
  // checked below.
  ASSERT_TRUE(small.InsertArea(1, Record(2)));  // in the middle: the later areas move up
  ASSERT_TRUE(small.InsertArea(9, Record(4)));  // past the end: appended
  std::string modes;
  for (int i = 0; i < small.GetPaneNo(); ++i)
    modes += std::to_string(small.GetPaneModeData(i)->GetMode());
  EXPECT_EQ(modes, "1234");
  // A borrowed pointer used as the area's identity. It stays valid across the moves, because
  // moving an area carries its record along instead of copying it.
  CPaneRecord* third = small.GetPaneModeData(2);
  EXPECT_EQ(small.FindAreaByRecord(third), small.GetAreaEntry(2));
  small.MoveAreaOfRecord(0, 1, third);
  EXPECT_EQ(small.GetPaneModeData(0), third);
  small.MoveAreaOfRecord(32, 0, third);  // no such target: nothing
  EXPECT_EQ(small.GetPaneModeData(0), third);
  // The active index is set to the last of four areas, so after a removal it points past the three
  // that remain; the page then goes back to area 0.
  small.SetActive(3);
  small.RemoveArea(0);
  EXPECT_EQ(small.GetPaneNo(), 3);
  EXPECT_EQ(small.GetActive(), 0);
  // The record left the page together with its area. From here the pointer serves only as a value
  // to search for and must not be read through.
  EXPECT_EQ(small.FindAreaByRecord(third), nullptr);
  EXPECT_EQ(small.GetAreaEntry(3), nullptr);

  // Records of the active area.
  EXPECT_TRUE(small.InsertModeRecord(5, Record(7)));
  EXPECT_EQ(small.GetAreaEntry(0)->GetRecordCount(), 2);
  small.SetAreaActive(0, 1);
  // The record removed is the current one, so the area's active index drops from 1 to 0. The
  // second call finds no record at position 1 and changes nothing.
  EXPECT_TRUE(small.RemoveModeRecord(1));
  EXPECT_FALSE(small.RemoveModeRecord(1));
  EXPECT_EQ(small.GetAreaActive(0), 0);
  // Counts records across the areas: three areas with one record each.
  EXPECT_EQ(small.CountWindows(), 3);

  // SetAreaRecord replaces the current record of an existing area.
  small.SetAreaRecord(0, Record(9));
  EXPECT_EQ(small.GetPaneModeData(0)->GetMode(), 9);
  EXPECT_EQ(small.GetAreaEntry(0)->GetRecordCount(), 1);
}

TEST(PageItemTest, LinksBlankPagesAndCopies) {
  CPageItem page;
  page.SetSize(CSize(100, 100));
  // Mode 0 is the empty pane, and a page is blank only while its single area holds nothing else.
  ASSERT_TRUE(page.InsertArea(-1, Record(0)));
  EXPECT_TRUE(page.IsBlank());
  ASSERT_TRUE(page.InsertModeRecord(1, Record(3)));
  EXPECT_FALSE(page.IsBlank());  // any record of the one area counts
  ASSERT_TRUE(page.RemoveModeRecord(1));
  // Two areas make the page count as used, even though both hold mode 0.
  ASSERT_TRUE(page.InsertArea(-1, Record(0)));
  EXPECT_FALSE(page.IsBlank());

  // Sets up link 0 with two members and, with the two areas below, links 2 and 1 with one member
  // each. Links 0, 1 and 2 are then in use, so the lowest free one is 3.
  page.GetPaneModeData(0)->SetSyncID(0);
  page.GetPaneModeData(1)->SetSyncID(0);
  ASSERT_TRUE(page.InsertArea(-1, Record(1, 2)));
  ASSERT_TRUE(page.InsertArea(-1, Record(1, 1)));
  EXPECT_EQ(page.FindFreeLinkIndex(), 3);
  // A link needs at least two records. Areas 2 and 3 are alone on theirs and go to -1, link 0
  // keeps its pair, and so 1 becomes the lowest free link.
  page.DissolveSingleLinks();
  EXPECT_EQ(page.GetPaneModeData(0)->GetSyncID(), 0);
  EXPECT_EQ(page.GetPaneModeData(2)->GetSyncID(), -1);
  EXPECT_EQ(page.GetPaneModeData(3)->GetSyncID(), -1);
  EXPECT_EQ(page.FindFreeLinkIndex(), 1);

  page.SetPageRule("SyncType:Warrant");
  EXPECT_TRUE(page.IsWarrantPage());
  page.SetMultiSync(1, 1);
  // The copy gets records of its own with equal values, so changing one page's records cannot
  // reach the other; the area flags and the page rule come along too.
  CPageItem copy(page);
  EXPECT_NE(copy.GetPaneModeData(0), page.GetPaneModeData(0));
  EXPECT_EQ(copy.GetPaneModeData(0)->GetSyncID(), 0);
  EXPECT_EQ(copy.GetMultiSync(1), 1);
  EXPECT_TRUE(copy.IsWarrantPage());
  EXPECT_EQ(copy.CountWindows(), 4);
}

}  // namespace

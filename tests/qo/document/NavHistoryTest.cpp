// The navigation history of a page document (back, forward, the history menus, snapshots of
// left pages) and the recent page list's link files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "PageDocTestSupport.h"
#include "qo/document/RecentPageList.h"

namespace {

using namespace qodoc_test;

// The result is compared below with GetDocUrl().GetText(), so it has to be spelled exactly as the
// document keeps its address.
std::string Module(int n) { return "module://" + std::to_string(n); }
// Built-in views that open without a login.
constexpr int kOpenViews[] = {2, 3, 4, 5, 6, 7, 15, 16, 18, 19, 20, 21, 22};

TEST_F(PageDocTest, HistoryKeepsAHundredAndDropsTheForwardPart) {
  CTestDoc doc;
  CNavHistory& history = doc.GetNavHistory();
  EXPECT_EQ(history.GetCapacity(), 100);
  EXPECT_EQ(history.GetMenuCount(), 10);
  // The index runs round the 13 views, so neighbouring opens always name different ones. Open 0 is
  // view 2 and open 1 is view 3, which moves to the front once the 101st record pushes the first
  // out. Open 100 takes entry 100 % 13 = 9 of the table, view 19, and sits last at index 99.
  for (int i = 0; i < 101; ++i) ASSERT_TRUE(doc.OnOpenDocument(Module(kOpenViews[i % 13]).c_str()));
  EXPECT_EQ(history.GetCurrentIndex(), 99);
  EXPECT_EQ(history.GetRecord(0)->GetDocUrl().GetText(), Module(3)) << "the oldest went";
  EXPECT_EQ(history.GetRecord(99)->GetDocUrl().GetText(), Module(kOpenViews[100 % 13]));

  CNavHistory small;
  // A capacity of 0 is refused with return 0. The second Init sets the object up after that
  // failure.
  ASSERT_EQ(small.Init(&doc, 0, 10), 0);
  ASSERT_EQ(small.Init(&doc, 5, 3), 1);
  for (int i = 2; i <= 5; ++i) {
    ASSERT_TRUE(doc.OnOpenDocument(Module(i).c_str()));
    // Opening records only in the document's own history, so this second one is fed by hand after
    // each open.
    small.AddCurrent(&doc);
  }
  std::vector<CNavRecord> back;
  // Four records for views 2 to 5 with the last one current leave three behind it, views 2, 3 and
  // 4 in that order, and none ahead.
  EXPECT_EQ(small.GetBackRecords(back), 3);
  EXPECT_EQ(back.back().GetDocUrl().GetText(), Module(4)) << "nearest last";
  EXPECT_EQ(back.front().GetDocUrl().GetText(), Module(2));
  std::vector<CNavRecord> forward;
  EXPECT_EQ(small.GetForwardRecords(forward), 0);
  EXPECT_FALSE(small.CanGo(1));
  // CanGo takes a signed distance. From index 3 a step of -3 lands on record 0, while -4 would
  // land before the list.
  EXPECT_TRUE(small.CanGo(-3));
  EXPECT_FALSE(small.CanGo(-4));
}

TEST_F(PageDocTest, BackForwardAndTheHistoryMenus) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  CNavHistory& history = doc.GetNavHistory();
  // Record i holds view i + 2, which gives the view numbers expected after each move below: index
  // 5 is view 7, index 4 is view 6, index 1 is view 3.
  for (int i = 2; i <= 7; ++i) ASSERT_TRUE(doc.OnOpenDocument(Module(i).c_str()));
  ASSERT_EQ(history.GetCurrentIndex(), 5);

  doc.OnCmdMsg(ID_QO_GO_BACK, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(doc.GetFixedViewNo(), 6);
  EXPECT_EQ(history.GetCurrentIndex(), 4);
  EXPECT_EQ(history.GetRecord(5)->GetDocUrl().GetText(), Module(7)) << "opening records nothing";
  // Menu commands count from 0 and distances from 1, so FIRST + 2 means three steps: index 4 to 1.
  doc.OnCmdMsg(ID_QO_HISTORY_BACK_FIRST + 2, CN_COMMAND, nullptr, nullptr);  // back 3
  EXPECT_EQ(doc.GetFixedViewNo(), 3);
  EXPECT_EQ(history.GetCurrentIndex(), 1);
  doc.OnCmdMsg(ID_QO_HISTORY_FWD_FIRST + 1, CN_COMMAND, nullptr, nullptr);  // forward 2
  EXPECT_EQ(doc.GetFixedViewNo(), 5);
  doc.OnCmdMsg(ID_QO_GO_FORWARD, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(doc.GetFixedViewNo(), 6);
  // FIRST + 5 asks for six steps from index 4 where only one record lies ahead. The command is
  // ignored, not shortened to the last record.
  doc.OnCmdMsg(ID_QO_HISTORY_FWD_FIRST + 5, CN_COMMAND, nullptr, nullptr);  // beyond the end
  EXPECT_EQ(doc.GetFixedViewNo(), 6);
  EXPECT_EQ(history.GetCurrentIndex(), 4);

  // Two steps back and a new address: the forward records go.
  history.Go(-2);
  // Go(-2) moved from index 4 to 2. The new address becomes record 3 in place of view 5, and the
  // old records 4 and 5 are dropped.
  ASSERT_TRUE(doc.OnOpenDocument(Module(20).c_str()));
  EXPECT_EQ(history.GetCurrentIndex(), 3);
  EXPECT_EQ(history.GetRecord(4), nullptr);
  EXPECT_FALSE(history.CanGo(1));

  // Not while the trade tab is current.
  frame.SetActivePageID(3);
  // Records do lie behind index 3, so it is the active page ID alone that keeps view 20 in place.
  doc.OnCmdMsg(ID_QO_GO_BACK, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(doc.GetFixedViewNo(), 20);
}

TEST_F(PageDocTest, ARecordThatNoLongerOpensIsRemoved) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  std::string message;
  const std::string page = Path("Gone.qop");
  // The page is put into the page store and never written as a file, so deleting the store entry
  // leaves its address with nothing to open.
  ASSERT_TRUE(GetPageDbStore()->Insert(page, PageImage("gone"), message));
  ASSERT_TRUE(doc.OnOpenDocument(Module(2).c_str()));
  ASSERT_TRUE(doc.OnOpenDocument(("page://" + page).c_str()));
  ASSERT_TRUE(doc.OnOpenDocument(Module(3).c_str()));
  ASSERT_TRUE(GetPageDbStore()->Delete(page, message));

  CNavHistory& history = doc.GetNavHistory();
  // The records are view 2, the page and view 3, with index 2 current. The page at index 1 fails
  // to open and is taken out, so view 3 slides from 2 to 1 and the current index has to follow it.
  // Without that, index 2 would point past the end.
  EXPECT_EQ(history.Go(-1), 0);
  EXPECT_EQ(history.GetCurrentIndex(), 1);
  EXPECT_EQ(history.GetRecord(1)->GetDocUrl().GetText(), Module(3));
  EXPECT_EQ(history.GetRecord(2), nullptr);
  EXPECT_EQ(doc.GetFixedViewNo(), 3) << "the document stays as it was";
}

TEST_F(PageDocTest, ALeftPageComesBackAsItWasLeft) {
  CTestMainFrame frame;
  CTestDoc doc(&frame);
  std::string message;
  const std::string page = Path("Left.qop");
  ASSERT_TRUE(GetPageDbStore()->Insert(page, PageImage("original"), message));
  ASSERT_TRUE(doc.OnOpenDocument(("page://" + page).c_str()));
  doc.UpdateTitle();
  doc.GetActivePage()->SetName("changed");
  doc.SetPageModified(2);

  ASSERT_EQ(doc.SaveLeavingPage(), 1);
  CNavHistory& history = doc.GetNavHistory();
  const std::string snapshot = history.GetRecord(0)->GetSnapshotName();
  ASSERT_FALSE(snapshot.empty());
  EXPECT_EQ(doc.GetUrl().GetText(), "page://" + page) << "the document keeps its address";
  std::string stored;
  ASSERT_TRUE(GetPageDbStore()->Load(snapshot, stored, message));

  ASSERT_TRUE(doc.OnOpenDocument(Module(2).c_str()));
  EXPECT_EQ(doc.SaveLeavingPage(), 1) << "a module view keeps no snapshot";
  // The frame is asked for the snapshot's name, not for the page's address. Address, title and
  // modified level are then put back, so the user sees the page as if it had never been left.
  ASSERT_EQ(history.Go(-1), 1);
  EXPECT_EQ(frame.opened.back(), snapshot);
  EXPECT_EQ(doc.GetActivePage()->GetName(), "changed");
  EXPECT_EQ(doc.GetUrl().GetText(), "page://" + page);
  EXPECT_EQ(doc.GetModifiedLevel(), 2);
  EXPECT_EQ(doc.GetTitle(), "Left");

  // The snapshot leaves the store with its record.
  history.RemoveAll();
  stored.clear();
  EXPECT_FALSE(GetPageDbStore()->Load(snapshot, stored, message));
}

TEST_F(PageDocTest, RecentListWritesLinkFilesForNamedPagesOnly) {
  CRecentPageList list;
  ASSERT_TRUE(list.Init(8, ""));
  EXPECT_FALSE(list.AddDocument(nullptr));

  CTestDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(list.AddDocument(&doc)) << "untitled";
  ASSERT_TRUE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default"));
  doc.UpdateTitle();
  EXPECT_FALSE(list.AddDocument(&doc)) << "system page";
  ASSERT_TRUE(doc.OnOpenDocument(Module(0).c_str()));
  doc.UpdateTitle();
  EXPECT_FALSE(list.AddDocument(&doc)) << "the empty view";

  const std::string page = Path("Named.qop");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the document reads it.
  std::ofstream(page, std::ios::binary) << PageImage("named");
  ASSERT_TRUE(doc.OnOpenDocument(("page://" + page).c_str()));
  doc.UpdateTitle();
  doc.SetTitle(win::LoadStringText(40000).c_str());
  EXPECT_FALSE(list.AddDocument(&doc)) << "no name of its own";
  // The title becomes the link's file name. From User/Recent, two steps up would put Escape.qol
  // into the installation root, which is where the check below looks for it.
  doc.SetTitle("..\\..\\Escape");
  EXPECT_FALSE(list.AddDocument(&doc)) << "a title never leaves the Recent folder";
  EXPECT_FALSE(fs::exists(m_root / "Escape.qol"));

  // UpdateTitle derives the title from the address again, Named.qop giving "Named", and with that
  // the same document is accepted.
  doc.UpdateTitle();
  ASSERT_TRUE(list.AddDocument(&doc));
  const std::string link = GetUserFolders()->GetRecentFolder() + "\\Named.qol";
  EXPECT_EQ(list.GetEntry(0), link);
  CXmlDoc xml;
  ASSERT_TRUE(xml.LoadFile(link));
  std::string url;
  ASSERT_TRUE(CqoDoc::ReadLinkUrl(xml.GetRootElement(), url));
  EXPECT_EQ(url, "page://" + page);
  // The same title again moves the entry instead of adding a second one.
  ASSERT_TRUE(list.AddDocument(&doc));
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(PageDocTest, PruningDeletesTheLeastRecentlyUsedTwoAtATime) {
  const fs::path folder = m_root / "User" / "Recent";
  // Rebuilds the folder from nothing, so the counts of one round don't carry over into the next.
  auto make = [&](int count) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
      const fs::path file = folder / ("p" + std::to_string(i) + ".qol");
      std::ofstream(file) << "x";
      // Access times count up with the number; p0 and p1 are the oldest.
      struct timespec times[2] = {{1000000 + i, 0}, {1000000 + i, 0}};
      // ASSERT macros return from the enclosing function, so this lambda must return void. A
      // failure here ends the lambda but not the test. The times are set explicitly because files
      // made in quick succession might not be told apart.
      ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
    std::ofstream(folder / "other.txt") << "not a link";
  };
  auto count = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
      n += e.path().extension() == ".qol" ? 1 : 0;
    return n;
  };
  CRecentPageList list;
  ASSERT_TRUE(list.Init(8, ""));
  make(102);
  list.PruneFolder(100);
  EXPECT_EQ(count(), 100);
  EXPECT_FALSE(fs::exists(folder / "p0.qol"));
  EXPECT_FALSE(fs::exists(folder / "p1.qol"));
  EXPECT_TRUE(fs::exists(folder / "p2.qol"));
  EXPECT_TRUE(fs::exists(folder / "other.txt"));
  // One call takes 150 down to 148 although the limit is 100; the rest is left to later calls.
  make(150);
  list.PruneFolder(100);
  EXPECT_EQ(count(), 148) << "two per call";
  // With a single file over the limit only one goes. Removing the usual two would leave 99.
  make(101);
  list.PruneFolder(100);
  EXPECT_EQ(count(), 100);
}

}  // namespace

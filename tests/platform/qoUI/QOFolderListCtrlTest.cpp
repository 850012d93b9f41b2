/*
 * Runs a folder list control against a real scratch directory and checks what it reports as well
 * as what happens on disk. The fixture builds the same small tree for each test and registers a
 * static callback that writes into the running test's own vector of notices. Most tests fill the
 * list with Show, then act through methods or sent window messages, and compare names, selection,
 * notices and files. Item indexes change when the list is refilled, so entries are often looked up
 * again by name after a disk change.
 */
#include "qoUI/QOFolderListCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Dc.h"

namespace {

namespace fs = std::filesystem;

// The callback is a plain function, so it reaches the running fixture's vector through this
// pointer. While it is null, notices are dropped.
std::vector<std::pair<int, LPARAM>>* g_notices = nullptr;
std::vector<CRect> g_drawRects;

// Draw requests are noted by item index, with their rectangle.
int RecordNotice(int nCode, LPARAM lParam, LPARAM lUser) {
  // 42 is the user value given to SetNotifyProc in SetUp; it has to come back with each notice.
  EXPECT_EQ(lUser, 42);
  if (nCode == QOFL_NOTIFY_DRAWITEM) {
    // For a draw request lParam is a pointer, not an index. Rectangle and index are copied out
    // here, so the recorded notices hold plain numbers that can be compared later.
    const auto* req = reinterpret_cast<const QOFolderListDrawItem*>(lParam);
    g_drawRects.push_back(req->rc);
    lParam = req->nItem;
  }
  if (g_notices) g_notices->emplace_back(nCode, lParam);
  return 0;
}

class QOFolderListCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The counter gives each test in the process its own folder; the remove_all below clears what
    // an earlier run left under the same number.
    root = QoTestScratch() / ("folderlist_" + std::to_string(++s_run));
    fs::remove_all(root);
    // Listed with folders and the qpg extension, the root gives Sub, A, b as items 0, 1, 2. The
    // tests below rely on these indexes.
    fs::create_directories(root / "Sub" / "Deeper");
    Touch(root / "b.qpg");
    Touch(root / "A.qpg");
    Touch(root / "notes.txt");
    Touch(root / "Sub" / "c.qpg");
    ASSERT_TRUE(parent.CreateTop(10, 10, 400, 300));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1240));
    g_notices = &notices;
    list.SetNotifyProc(RecordNotice, 42);
  }
  void TearDown() override {
    // Cleared before the windows go, so a late notice finds null. The vector belongs to the
    // fixture, which is destroyed after TearDown.
    g_notices = nullptr;
    list.DestroyWindow();
    parent.DestroyWindow();
    // With an error code remove_all reports a failure instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  std::string Root() const { return root.string(); }
  // Names come in list order, so comparing them checks the sorting too.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemRecord(i)->m_strName);
    return out;
  }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }

  static int s_run;
  fs::path root;
  CRecordingWnd parent{"dialog"};
  CQOFolderListCtrl list;
  std::vector<std::pair<int, LPARAM>> notices;
};
int QOFolderListCtrlTest::s_run = 0;

TEST_F(QOFolderListCtrlTest, ShowListsFoldersFirstAndFilesOfTheExtension) {
  ASSERT_TRUE(list.Show(Root().c_str(), "", ".qpg", 1, "開啟頁面"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sub", "A", "b"}));
  std::string path, name;
  BOOL folder = FALSE;
  ASSERT_TRUE(list.GetItemInfo(1, path, name, folder));
  EXPECT_EQ(path, Root() + "\\A.qpg");
  EXPECT_EQ(name, "A");
  EXPECT_FALSE(folder);
  EXPECT_EQ(list.GetSelectedIndex(), -1);
  EXPECT_FALSE(list.GetCurSelInfo(path, name, folder));
  // The entry is called "b": the lookup ignores case.
  EXPECT_EQ(list.GetSpecifiedIndex("B"), 2);
  EXPECT_EQ(list.GetSpecifiedIndex("nothing"), -1);
  std::string title;
  parent.GetWindowText(title);
  EXPECT_EQ(title, "開啟頁面");
  // Filling the list sends this one notice and none for the selection or the folder.
  EXPECT_EQ(Codes(), std::vector<int>{QOFL_NOTIFY_REFILLED});

  // Without browsing there are no folders; other patterns as they stand.
  ASSERT_TRUE(list.Show(Root().c_str(), nullptr, "*.txt", 0, ""));
  EXPECT_EQ(Names(), std::vector<std::string>{"notes"});
  ASSERT_TRUE(list.Show(Root().c_str(), nullptr, "*", 0, ""));
  // A.qpg, b.qpg and notes.txt; Sub is left out because browsing is off.
  EXPECT_EQ(list.GetItemCount(), 3);
  // A start folder outside the root falls back to the root; a root that is no folder fails.
  ASSERT_TRUE(list.Show(Root().c_str(), (root / "..").string().c_str(), "qpg", 1, ""));
  EXPECT_EQ(list.GetCurrentFolderName(), Root());
  EXPECT_FALSE(list.Show((root / "b.qpg").string().c_str(), "", "qpg", 1, ""));
}

TEST_F(QOFolderListCtrlTest, MovingDownAndUpStaysBelowTheRoot) {
  ASSERT_TRUE(list.Show(Root().c_str(), "", "qpg", 1, "開啟頁面"));
  EXPECT_FALSE(list.CanMoveUp());
  EXPECT_FALSE(list.MoveUp());
  EXPECT_FALSE(list.MoveTo("A"));  // a file, not a folder
  notices.clear();
  // The name matches without regard to case, while path and title below show the spelling on the
  // disk.
  ASSERT_TRUE(list.MoveTo("sub"));
  EXPECT_EQ(list.GetCurrentFolderName(), Root() + "\\Sub");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Deeper", "c"}));
  std::string title;
  parent.GetWindowText(title);
  EXPECT_EQ(title, "開啟頁面 - Sub");
  // The refill is reported before the folder change, so an owner reacting to the latter finds the
  // new entries in place.
  EXPECT_EQ(Codes(), (std::vector<int>{QOFL_NOTIFY_REFILLED, QOFL_NOTIFY_FOLDER}));
  EXPECT_TRUE(list.CanMoveUp());
  ASSERT_TRUE(list.MoveUp());
  EXPECT_EQ(list.GetCurrentFolderName(), Root());
  EXPECT_EQ(list.GetSelectedIndex(), 0);  // the folder we came from
  // A double click enters a folder and reports a file.
  notices.clear();
  // Item 1 is the file A, as Sub takes index 0. Rectangles are in client coordinates, which is
  // what mouse messages carry.
  const CPoint file = list.GetItemRect(1).CenterPoint();
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(file.x, file.y));
  ASSERT_FALSE(notices.empty());
  // Only the last notice is compared, as the double click may send others before it.
  EXPECT_EQ(notices.back(), std::make_pair(QOFL_NOTIFY_OPEN, LPARAM{1}));
  const CPoint sub = list.GetItemRect(0).CenterPoint();
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(sub.x, sub.y));
  EXPECT_EQ(list.GetCurrentFolderName(), Root() + "\\Sub");
  list.SendMessage(WM_KEYDOWN, VK_BACK);
  EXPECT_EQ(list.GetCurrentFolderName(), Root());
}

TEST_F(QOFolderListCtrlTest, SelectionByMouseAndKeys) {
  ASSERT_TRUE(list.Show(Root().c_str(), "", "qpg", 1, ""));
  notices.clear();
  const CPoint second = list.GetItemRect(1).CenterPoint();
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
  EXPECT_EQ(list.GetSelectedIndex(), 1);
  list.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(list.GetSelectedIndex(), 2);
  list.SendMessage(WM_KEYDOWN, VK_DOWN);  // held at the end: no notice
  list.SendMessage(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(list.GetSelectedIndex(), 0);
  // Four inputs, three notices: the click selects 1, Down moves to 2, the second Down changes
  // nothing, Home goes to 0.
  EXPECT_EQ(Codes(), (std::vector<int>{QOFL_NOTIFY_SELCHANGE, QOFL_NOTIFY_SELCHANGE,
                                       QOFL_NOTIFY_SELCHANGE}));
  // Several entries with the multiple style.
  list.SetMultiStyle(TRUE);
  const CPoint third = list.GetItemRect(2).CenterPoint();
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(third.x, third.y));
  // The range runs from item 0, where Home left the selection, to the clicked item 2.
  EXPECT_EQ(list.GetSelectedIndices(), (std::vector<int>{0, 1, 2}));
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(second.x, second.y));
  // Control toggles a single entry, so clicking the selected item 1 takes it out and leaves the
  // others.
  EXPECT_EQ(list.GetSelectedIndices(), (std::vector<int>{0, 2}));
}

TEST_F(QOFolderListCtrlTest, RenameDeleteAndNewFolderActOnTheDiskWhenAllowed) {
  ASSERT_TRUE(list.Show(Root().c_str(), "", "qpg", 1, ""));
  // With no operation allowed each call must return FALSE and leave the disk alone.
  list.SetOp(0);
  EXPECT_FALSE(list.DoDeleteItem(1));
  EXPECT_FALSE(list.DoUIRenameItem(1));
  EXPECT_FALSE(list.DoUINewFolder());
  EXPECT_TRUE(fs::exists(root / "A.qpg"));

  list.SetOp(255);
  notices.clear();
  // Blanks around the new name are trimmed, and the name is given without its extension.
  ASSERT_TRUE(list.RenameItem(1, " Alpha "));
  EXPECT_TRUE(fs::exists(root / "Alpha.qpg"));  // the extension stays
  EXPECT_FALSE(fs::exists(root / "A.qpg"));
  EXPECT_EQ(list.GetSelectedIndex(), list.GetSpecifiedIndex("Alpha"));
  EXPECT_EQ(Codes().back(), QOFL_NOTIFY_CHANGED);
  // Taken, empty and path-like names are refused.
  const int alpha = list.GetSpecifiedIndex("Alpha");
  EXPECT_FALSE(list.RenameItem(alpha, "b"));
  EXPECT_FALSE(list.RenameItem(alpha, "  "));
  EXPECT_FALSE(list.RenameItem(alpha, "..\\escape"));
  EXPECT_FALSE(list.RenameItem(alpha, "x/y"));
  EXPECT_TRUE(fs::exists(root / "Alpha.qpg"));

  // In place: the name field commits when it loses the focus.
  ASSERT_TRUE(list.DoUIRenameItem(list.GetSpecifiedIndex("b")));
  ASSERT_TRUE(list.IsEditingName());
  // 0x7FF0 is the child id of the name field; the WM_COMMAND below must carry the same id.
  CEdit* edit = static_cast<CEdit*>(list.GetDlgItem(0x7FF0));
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("Beta");
  // The notification is sent by hand, so the commit does not depend on where the real focus is.
  list.SendMessage(WM_COMMAND, MAKEWPARAM(0x7FF0, EN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(edit->m_hWnd));
  EXPECT_FALSE(list.IsEditingName());
  EXPECT_TRUE(fs::exists(root / "Beta.qpg"));

  ASSERT_TRUE(list.DoUINewFolder());
  EXPECT_TRUE(fs::is_directory(root / "新資料夾"));
  EXPECT_TRUE(list.IsEditingName());
  // The field opened by the first new folder is still active here. Its name is taken by then, so
  // the second folder gets a number.
  ASSERT_TRUE(list.DoUINewFolder());  // ends the first edit unchanged
  EXPECT_TRUE(fs::is_directory(root / "新資料夾 (2)"));

  // Sub still holds Deeper and c.qpg, so deleting a folder takes its contents along.
  ASSERT_TRUE(list.DoDeleteItem(list.GetSpecifiedIndex("Sub")));
  EXPECT_FALSE(fs::exists(root / "Sub"));
  list.SendMessage(WM_KEYDOWN, VK_HOME);
  const int before = list.GetItemCount();
  ASSERT_TRUE(list.DoDeleteItem(list.GetSpecifiedIndex("Beta")));
  EXPECT_FALSE(fs::exists(root / "Beta.qpg"));
  EXPECT_EQ(list.GetItemCount(), before - 1);
}

TEST_F(QOFolderListCtrlTest, CutAndPasteMoveEntriesBetweenFolders) {
  ASSERT_TRUE(list.Show(Root().c_str(), "", "qpg", 1, ""));
  list.SetOp(QOFL_OP_CUT | QOFL_OP_PASTE);
  list.SetSelectedIndex(list.GetSpecifiedIndex("A"));
  ASSERT_TRUE(list.CutSelected());
  EXPECT_EQ(list.GetClipboardCount(), 1);
  // The cut entry has to survive the change of folder; a successful paste then empties the
  // clipboard.
  ASSERT_TRUE(list.MoveTo("Sub"));
  ASSERT_TRUE(list.Paste());
  EXPECT_TRUE(fs::exists(root / "Sub" / "A.qpg"));
  EXPECT_FALSE(fs::exists(root / "A.qpg"));
  EXPECT_EQ(list.GetClipboardCount(), 0);
  // A folder cannot be pasted into itself.
  list.SetSelectedIndex(list.GetSpecifiedIndex("Deeper"));
  ASSERT_TRUE(list.CutSelected());
  ASSERT_TRUE(list.MoveTo("Deeper"));
  EXPECT_FALSE(list.Paste());
  EXPECT_TRUE(fs::is_directory(root / "Sub" / "Deeper"));
}

TEST_F(QOFolderListCtrlTest, RecentSortAndOwnerDrawnPreviews) {
  // The files are created moments apart, so their times are set explicitly. b is one hour old and
  // A two, which makes newest first the reverse of the order by name.
  fs::last_write_time(root / "A.qpg", fs::file_time_type::clock::now() - std::chrono::hours(2));
  fs::last_write_time(root / "b.qpg", fs::file_time_type::clock::now() - std::chrono::hours(1));
  list.SetSortStyle(QOFL_SORT_RECENT);
  ASSERT_TRUE(list.Show(Root().c_str(), "", "qpg", 0, ""));
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "A"}));

  list.SetDispStyle(QOFL_DISP_PREVIEW);
  // Cells are 128 x 104 and two fit into the 300 pixel width, so item 1 stands beside item 0 in
  // the first row.
  EXPECT_EQ(list.GetItemRect(1), CRect(128, 0, 256, 104));
  notices.clear();
  // This vector is global and the fixture does not reset it, so rectangles from earlier painting
  // must go first.
  g_drawRects.clear();
  list.Invalidate();
  // Paints at once, so the draw requests are recorded before the next line runs.
  list.UpdateWindow();
  std::vector<LPARAM> drawn;
  for (const auto& n : notices)
    if (n.first == QOFL_NOTIFY_DRAWITEM) drawn.push_back(n.second);
  EXPECT_EQ(drawn, (std::vector<LPARAM>{0, 1}));
  ASSERT_EQ(g_drawRects.size(), 2u);
  // Item 1 starts at x = 128. Four pixels off the left, top and right give 132, 4 and 252; the
  // bottom at 84 leaves 20 of the 104 pixels.
  EXPECT_EQ(g_drawRects[1], CRect(132, 4, 252, 84));  // the cell less its label
}

TEST_F(QOFolderListCtrlTest, SubclassesFillTheListThemselves) {
  list.DeleteAllItems();
  for (const char* text : {"2x2.lay", "3x3.lay"}) {
    // The item is handed to the list and not deleted here.
    auto* item = new CQOFolderListItem;
    item->m_strPath = text;
    item->m_strName = std::string(text).substr(0, 3);
    // Index -1 appends: the second item is found at index 1 below.
    EXPECT_GE(list.InsertItem(-1, item), 0);
  }
  EXPECT_EQ(list.GetItemCount(), 2);
  list.SetSelectedIndex(1);
  std::string path, name;
  // Starts as TRUE so that the check for FALSE shows the call really wrote it.
  BOOL folder = TRUE;
  ASSERT_TRUE(list.GetCurSelInfo(path, name, folder));
  EXPECT_EQ(path, "3x3.lay");
  EXPECT_EQ(name, "3x3");
  EXPECT_FALSE(folder);
  // Nothing on the disk belongs to this list: disk operations refuse.
  list.SetOp(255);
  EXPECT_FALSE(list.DoDeleteItem(0));
  EXPECT_FALSE(list.RenameItem(0, "x"));
}

}  // namespace

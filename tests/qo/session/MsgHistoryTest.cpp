// The message history: daily files in the program folder's "\MsgRec\", their encoding by region,
// reading them back, the groups by age, and the dialog that lists them.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "SessionTestSupport.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/MsgHistory.h"
#include "qo/session/MsgHistoryDlg.h"
#include "qo/session/MsgRecord.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Codec.h"
#include "win/WinApp.h"

namespace {

// Stores messages with known local times as daily files, loads them again, and shows them in the
// history dialog. The fixture points the module folder at an emptied scratch folder, so storing,
// loading and the dialog all work on the same test files. Lists own their messages: StoreMessages
// leaves them in the list and may fill in a missing time, whereas a successful AddMessages of the
// dialog takes them out.
std::time_t At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  std::tm tm{};
  // The tm structure counts years from 1900 and months from 0, so 1 March 2024 becomes tm_year 124
  // and tm_mon 2.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // Lets mktime find out whether daylight time applies on that day; a fixed 0 would move summer
  // times by an hour in zones that have it.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::unique_ptr<CHistoryMessage> Message(const std::string& title, std::time_t t, bool valid,
                                         const char* idType = "1") {
  auto m = std::make_unique<CHistoryMessage>();
  m->m_strTitle = title;
  // The blanks at both ends make trimming visible: "  second body  " must come back from its file
  // as "second body".
  m->m_strContent = "  " + title + " body  ";
  m->m_strSource = "SRC";
  m->m_strSeqNo = "5";
  m->m_tTime = t;
  m->m_bTimeValid = valid;
  m->m_strID = "ID";
  // The dialog test relies on this value for the row colour: "1" is a message for every user, "2"
  // one for the user alone.
  m->m_strIDType = idType;
  m->m_strAppID = "QOZ";
  return m;
}

class MsgHistoryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    m_folder = QoTestScratch() / "MsgHistory";
    // Files() is compared as a whole set, so a file left by an earlier run would fail the test.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    SetModuleFolderOverride(m_folder.string());
  }
  void TearDown() override {
    SetModuleFolderOverride("");
    AfxSetResourceHandle(nullptr);
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    // The iterator throws if "MsgRec" does not exist, so the folder has to be made before this is
    // called.
    for (const auto& e : std::filesystem::directory_iterator(m_folder / "MsgRec"))
      names.insert(e.path().filename().string());
    return names;
  }
  std::string Bytes(const std::string& name) const {
    // Binary mode keeps the bytes as stored, which the encoding checks depend on. A missing file
    // gives an empty text.
    std::ifstream in(m_folder / "MsgRec" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  CWinApp m_app;
  std::filesystem::path m_folder;
};

TEST_F(MsgHistoryTest, MessagesGoToTheFileOfTheirDayAndComeBack) {
  ASSERT_TRUE(EnsureMsgRecFolder());
  const std::time_t before = std::time(nullptr);
  CHistoryMessageList list;
  list.push_back(Message("公告一", At(2024, 3, 1, 9, 30), true));
  list.push_back(Message("second", At(2024, 3, 2, 23, 59, 59), true));
  list.push_back(Message("公告三", At(2024, 3, 1, 15), true, "2"));
  list.push_back(Message("undated", 0, false));
  StoreMessages(list, "TW");
  EXPECT_TRUE(list[3]->m_bTimeValid) << "filed under the current time";
  EXPECT_GE(list[3]->m_tTime, before);
  // The name comes from the time that was filled in, not from the clock, so a midnight passing in
  // between does no harm.
  const std::string today = MsgRecFileName("", list[3]->m_tTime);
  // Four messages make three files, because the first and the third share 1 March.
  EXPECT_EQ(Files(), (std::set<std::string>{"MSGREC20240301.xml", "MSGREC20240302.xml", today}));

  // Taiwan files are Big5, and say so.
  const std::string day1 = Bytes("MSGREC20240301.xml");
  EXPECT_NE(day1.find("encoding=\"big5\""), std::string::npos);
  EXPECT_NE(day1.find(win::Utf8ToBig5("公告一")), std::string::npos);
  EXPECT_EQ(day1.find("公告一"), std::string::npos) << "no UTF-8 bytes in the file";

  // Another day's message in the mainland region's encoding joins its own file.
  CHistoryMessageList more;
  more.push_back(Message("公告四", At(2024, 3, 5), true));
  StoreMessages(more, "CN");
  EXPECT_NE(Bytes("MSGREC20240305.xml").find("encoding=\"gb2312\""), std::string::npos);

  // A file that does not load is skipped; the others come back whole, content trimmed.
  std::ofstream(m_folder / "MsgRec" / "MSGREC20240309.xml") << "<MsgRec><Msg>";
  CHistoryMessageList loaded;
  // LoadMessages has to replace what the list holds: four messages from the first store and one
  // from the second make five, and a sixth would be this one.
  loaded.push_back(Message("stale", 0, false));
  LoadMessages(loaded);
  ASSERT_EQ(loaded.size(), 5u);
  std::set<std::string> titles;
  // Collected in a set, since the order in which the files are read is not part of the check.
  for (const auto& m : loaded) titles.insert(m->m_strTitle);
  EXPECT_EQ(titles, (std::set<std::string>{"公告一", "second", "公告三", "undated", "公告四"}));
  for (const auto& m : loaded) {
    SCOPED_TRACE(m->m_strTitle);
    EXPECT_EQ(m->m_strContent, m->m_strTitle + " body");
    EXPECT_EQ(m->m_strSource, "SRC");
    EXPECT_EQ(m->m_strSeqNo, "5");
    EXPECT_EQ(m->m_strID, "ID");
    EXPECT_EQ(m->m_strAppID, "QOZ");
    EXPECT_TRUE(m->m_bTimeValid);
    if (m->m_strTitle == "second") {
      // The last second of a day shows that the seconds survive and that the message stays with
      // its own date.
      EXPECT_EQ(m->m_tTime, At(2024, 3, 2, 23, 59, 59));
    }
    if (m->m_strTitle == "公告三") {
      EXPECT_EQ(m->m_strIDType, "2");
    }
  }
}

TEST(MsgRecordTest, TimesAreGroupedByAge) {
  const std::time_t march10 = At(2025, 3, 10, 10);
  // The groups follow the calendar and not elapsed hours. Seen from 10 March 10:00, 9 March 23:59
  // is only some ten hours old yet falls under "earlier this month" (38998), while 23:00 of the
  // same day, still ahead, counts as today (38999).
  struct Case {
    const char* name;
    std::time_t when;
    UINT caption;
  } cases[] = {
      {"last December", At(2024, 12, 31, 23), 38996},
      {"January of this year", At(2025, 1, 15), 38997},
      {"February", At(2025, 2, 28), 38997},
      {"earlier this month", At(2025, 3, 1), 38998},
      {"yesterday", At(2025, 3, 9, 23, 59), 38998},
      {"earlier today", At(2025, 3, 10, 0, 0, 1), 38999},
      {"later today", At(2025, 3, 10, 23), 38999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CMsgRecordItemDate::GroupCaptionId(c.when, march10), c.caption);
  }
}

TEST_F(MsgHistoryTest, DialogListsTheStoredMessagesAndTakesNewOnes) {
  CHistoryMessageList stored;
  stored.push_back(Message("old", At(2024, 3, 1), true));
  // Stored before the dialog is created, because the dialog fills its grid on creation. SetUp does
  // not make "MsgRec", so the test relies on StoreMessages to do so.
  StoreMessages(stored, "TW");

  CMsgHistoryDlg dlg;
  CHistoryMessageList pushed;
  pushed.push_back(Message("early", std::time(nullptr), true, "2"));
  EXPECT_FALSE(dlg.AddMessages(pushed)) << "no grid before the window";
  ASSERT_EQ(pushed.size(), 1u) << "the caller keeps them";

  ASSERT_TRUE(dlg.Create(CMsgHistoryDlg::IDD, nullptr));
  CXTPReportControl& grid = dlg.GetGrid();
  ASSERT_NE(grid.GetSafeHwnd(), nullptr);
  ASSERT_EQ(grid.GetRecords()->GetCount(), 1) << "the stored messages are there at once";
  EXPECT_EQ(grid.GetColumns()->GetCount(), 2);
  EXPECT_EQ(grid.GetColumns()->GetGroupsOrder()->GetAt(0)->GetItemIndex(),
            CMsgHistoryDlg::kTimeColumn);
  CWnd* link = dlg.GetDlgItem(CMsgHistoryDlg::kLinkButton);
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->IsWindowVisible());
  EXPECT_FALSE(link->IsWindowEnabled());

  // The same list is offered again, which works because the refused call left it untouched.
  ASSERT_TRUE(dlg.AddMessages(pushed));
  EXPECT_TRUE(pushed.empty()) << "the rows took them over";
  ASSERT_EQ(grid.GetRecords()->GetCount(), 2);
  EXPECT_EQ(grid.GetRows()->GetCount(), 2);

  // Grey for every user's message, red for the user's own, none while selected.
  auto* everyone = dynamic_cast<CMsgRecord*>(grid.GetRecords()->GetAt(0));
  // New messages are appended, so index 0 is the stored one and index 1 the pushed one.
  auto* own = dynamic_cast<CMsgRecord*>(grid.GetRecords()->GetAt(1));
  ASSERT_NE(everyone, nullptr);
  ASSERT_NE(own, nullptr);
  XTP_REPORTRECORDITEM_METRICS metrics;
  everyone->GetItemMetrics(nullptr, &metrics);
  EXPECT_EQ(metrics.clrBackground, CMsgRecord::kEveryoneColor);
  own->GetItemMetrics(nullptr, &metrics);
  EXPECT_EQ(metrics.clrBackground, CMsgRecord::kPersonalColor);
  // The blanks are still there: this message went straight into the grid and never through a file.
  EXPECT_EQ(own->GetItem(CMsgHistoryDlg::kPreviewItem)->GetCaption(nullptr), "  early body  ");

  // An empty record: no title, the current time.
  CMsgRecord empty;
  // Three items against the grid's two columns: the preview text is an item without a column.
  EXPECT_EQ(empty.GetItemCount(), 3);
  EXPECT_EQ(empty.GetItem(0)->GetCaption(nullptr), "");
  dlg.DestroyWindow();
}

}  // namespace

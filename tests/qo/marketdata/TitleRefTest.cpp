/*
 * Checks a title reference, which holds one set of quote columns chosen from a title manager. The
 * fixture builds a manager in a temporary folder with two user sets, and the tests select a set by
 * name or index, then read its rows, fields and names from the reference. The last test edits the
 * manager's own set after the selection, so that the copy held by the reference and the manager's
 * set drift apart and can be compared.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "qo/marketdata/TitleRef.h"

namespace {

class QuoteTitleRefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the folders of parallel runs apart.
    m_folder = std::filesystem::temp_directory_path() /
               ("titleref_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    ASSERT_TRUE(m_mgr.Init(m_folder.string()));
    // Commas separate columns and colons stack fields within one, so U1 has five columns and its
    // last one is three rows high.
    ASSERT_TRUE(m_mgr.SetUserTitle("U1", "mine", "1,2,48,78:79,141:142:143"));
    ASSERT_TRUE(m_mgr.SetUserTitle("U2", "derived", "114,48"));
  }
  int IndexOf(const std::string& id) const {
    for (int i = 0; i < m_mgr.GetCount(); ++i)
      if (m_mgr.GetTitle(i)->GetID() == id) return i;
    return -1;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::filesystem::path m_folder;
  CQOTitleMgr m_mgr;
};

TEST_F(QuoteTitleRefTest, SelectionFallsBackToTheDefaultSet) {
  CQuoteTitleRef ref(nullptr, &m_mgr);
  EXPECT_TRUE(ref.SelectTitleByName("U1"));
  EXPECT_EQ(ref.GetTitleID(), "U1");
  EXPECT_TRUE(ref.SelectTitleAt(IndexOf("U2")));
  EXPECT_EQ(ref.GetTitleID(), "U2");
  // Unknown names and indexes past the sets keep the default.
  struct Case {
    const char* what;
    bool byName;
    std::string name;
    int index;
  };
  for (const Case& c : {Case{"unknown name", true, "nope", 0}, Case{"empty name", true, "", 0},
                        Case{"index past the end", false, "", m_mgr.GetCount()},
                        Case{"negative index", false, "", -1}}) {
    SCOPED_TRACE(c.what);
    // The call succeeds even when it falls back, so only the id afterwards tells that the
    // requested set was not found.
    EXPECT_TRUE(c.byName ? ref.SelectTitleByName(c.name) : ref.SelectTitleAt(c.index));
    EXPECT_EQ(ref.GetTitleID(), CQOTitleMgr::kDefaultID);
  }
  // The held set is a copy: the manager may drop its own.
  ASSERT_TRUE(ref.SelectTitleByName("U2"));
  ASSERT_TRUE(m_mgr.DeleteUserTitle("U2"));
  EXPECT_EQ(ref.GetTitleID(), "U2");
  EXPECT_EQ(ref.GetFieldCount(), 2);

  // With no manager there is no default set to fall back on: selection fails and the getters
  // answer empty or zero.
  CQuoteTitleRef none(nullptr, nullptr);
  EXPECT_FALSE(none.SelectTitleAt(0));
  EXPECT_FALSE(none.SelectTitleByName(CQOTitleMgr::kDefaultID));
  EXPECT_EQ(none.GetTitleID(), "");
  EXPECT_EQ(none.GetFieldCount(), 0);
  EXPECT_EQ(none.GetRowCount(), 0);
  EXPECT_EQ(none.GetCycleTime(), 0);
  EXPECT_EQ(none.GetFieldId(0, 0), 0);
  EXPECT_FALSE(none.HasField(1));
}

TEST_F(QuoteTitleRefTest, HeaderRowsAndTheirFields) {
  CQuoteTitleRef ref(nullptr, &m_mgr);
  ASSERT_TRUE(ref.SelectTitleByName("U1"));
  // Column 3 uses two rows, column 4 three; a row past a column's last field shows the field
  // above it.
  EXPECT_EQ(ref.GetRowCount(), 3);
  struct Case {
    int row, column, id;
  };
  // Column 3 is 78:79, so row 2 has no field of its own and gives 79. A negative row or a column
  // past the fifth gives 0 instead.
  for (const Case c : {Case{0, 4, 141}, Case{1, 4, 142}, Case{2, 4, 143}, Case{0, 3, 78},
                       Case{1, 3, 79}, Case{2, 3, 79}, Case{2, 0, 1}, Case{-1, 0, 0}, Case{0, 5, 0}}) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.column));
    EXPECT_EQ(ref.GetFieldId(c.row, c.column), c.id);
  }
  char name[260];
  char expected[260];
  ASSERT_TRUE(m_mgr.GetFieldName(48, expected));
  EXPECT_EQ(ref.GetFieldName(0, 2, name), static_cast<int>(std::string(expected).size()));
  EXPECT_STREQ(name, expected);
  EXPECT_EQ(ref.GetFieldName(0, 9, name), 0);

  ASSERT_TRUE(ref.SelectTitleByName("U2"));
  EXPECT_EQ(ref.GetRowCount(), 1);
}

TEST_F(QuoteTitleRefTest, FieldsAreFoundInTheFieldListText) {
  CQuoteTitleRef ref(nullptr, &m_mgr);
  ASSERT_TRUE(ref.SelectTitleByName("U2"));
  EXPECT_TRUE(ref.HasField(114));
  // The search is textual, so a true answer does not prove that the set has a column with that id.
  EXPECT_TRUE(ref.HasField(1)) << "the text of 1 stands in 114";
  EXPECT_TRUE(ref.HasField(48));
  EXPECT_FALSE(ref.HasField(5));
  EXPECT_FALSE(ref.HasField(0));
  EXPECT_FALSE(ref.HasField(-12));
}

TEST_F(QuoteTitleRefTest, ComparisonWithTheManagersCopyTellsWhatChanged) {
  CQuoteTitleRef ref(nullptr, &m_mgr);
  ASSERT_TRUE(ref.SelectTitleByName("U1"));
  // Starting at -1 shows that the call writes both results even when nothing differs.
  int cycle = -1;
  int fields = -1;
  EXPECT_TRUE(ref.CompareWithManager(&cycle, &fields));
  EXPECT_EQ(cycle, 0);
  EXPECT_EQ(fields, 0);

  m_mgr.GetTitle("U1")->SetCycleTime(7);
  EXPECT_FALSE(ref.CompareWithManager(&cycle, &fields));
  EXPECT_EQ(cycle, 1);
  EXPECT_EQ(fields, 0);
  // Put back so that the next comparison differs in its fields alone.
  m_mgr.GetTitle("U1")->SetCycleTime(0);

  // Same count, one column's third field differs.
  ASSERT_TRUE(m_mgr.GetTitle("U1")->ChangeTitleField("1,2,48,78:79,141:142:161"));
  EXPECT_FALSE(ref.CompareWithManager(&cycle, &fields));
  EXPECT_EQ(cycle, 0);
  EXPECT_EQ(fields, 1);
  ASSERT_TRUE(m_mgr.GetTitle("U1")->ChangeTitleField("1,2"));
  EXPECT_FALSE(ref.CompareWithManager(&cycle, &fields));
  EXPECT_EQ(fields, 1);
  ASSERT_TRUE(m_mgr.GetTitle("U1")->ChangeTitleField("1,2,48,78:79,141:142:143"));

  // Only the name: not equal, nothing to report of cycle or fields.
  m_mgr.GetTitle("U1")->SetName("renamed");
  EXPECT_FALSE(ref.CompareWithManager(&cycle, &fields));
  EXPECT_EQ(cycle, 0);
  EXPECT_EQ(fields, 0);

  ASSERT_TRUE(m_mgr.DeleteUserTitle("U1"));
  // Both were left at 0 by the rename step, so they are reset to show that the call writes them
  // for a deleted set too. The answers equal those of a rename, so a caller cannot tell the two
  // apart here.
  cycle = fields = -1;
  EXPECT_FALSE(ref.CompareWithManager(&cycle, &fields));
  EXPECT_EQ(cycle, 0);
  EXPECT_EQ(fields, 0);
  EXPECT_FALSE(CQuoteTitleRef(nullptr, nullptr).CompareWithManager(&cycle, &fields));
}

}  // namespace

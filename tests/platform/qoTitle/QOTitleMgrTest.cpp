#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "qoTitle/QOTitleMgr.h"

namespace fs = std::filesystem;

namespace {

TEST(QOTitleTest, FieldListsParseIntoColumnsOfUpToThreeFields) {
  CQOTitle t("T", "n", "1,2,78:79,48:49:50", FALSE);
  ASSERT_EQ(t.GetCount(), 4);
  int f[3];
  ASSERT_TRUE(t.GetTitleField(2, f));
  EXPECT_EQ(f[0], 78);
  EXPECT_EQ(f[1], 79);
  EXPECT_EQ(f[2], -1);
  EXPECT_FALSE(t.GetTitleField(4, f));
  EXPECT_EQ(t.GetFieldList(), "1,2,78:79,48:49:50");
  for (const char* bad : {"", "1,,2", "1:2:3:4", "x", "0", "1,-5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(t.ChangeTitleField(bad));
    EXPECT_EQ(t.GetCount(), 4) << "a bad list changes nothing";
  }
}

TEST(QOTitleMgrTest, DefaultSetAndUserSetsSurviveARestartButNotDamage) {
  const fs::path folder = fs::temp_directory_path() / ("qoTitle_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    CQOTitle* def = nullptr;
    ASSERT_TRUE(mgr.GetDefault(&def));
    std::unique_ptr<CQOTitle> owned(def);
    EXPECT_TRUE(def->IsSystemTitle());
    int f[3];
    ASSERT_TRUE(def->GetTitleField(0, f));
    char name[260];
    for (int c = 0; c < def->GetCount(); ++c) {
      ASSERT_TRUE(def->GetTitleField(c, f));
      EXPECT_TRUE(mgr.GetFieldName(f[0], name)) << "column " << c << " shows a known field";
    }
    EXPECT_FALSE(mgr.SetUserTitle(CQOTitleMgr::kDefaultID, "x", "1,2")) << "system sets stay";
    EXPECT_FALSE(mgr.SetUserTitle("U1", "mine", "1,9999")) << "unknown field";
    ASSERT_TRUE(mgr.SetUserTitle("U1", "mine", "1,2,48"));
    ASSERT_TRUE(mgr.SaveTitleList());
  }
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    ASSERT_NE(mgr.GetTitle("U1"), nullptr);
    EXPECT_EQ(mgr.GetTitle("U1")->GetFieldList(), "1,2,48");
  }
  const std::string file = (folder / CQOTitleMgr::kFileName).string();
  std::ofstream(file, std::ios::trunc) << "<TitleList Version=\"1\"><Title ID=\"U1\" Fields=\"1,";
  {
    CQOTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.string()));
    EXPECT_EQ(mgr.GetTitle("U1"), nullptr);
    EXPECT_NE(mgr.GetTitle(CQOTitleMgr::kDefaultID), nullptr);
    EXPECT_TRUE(fs::exists(file + ".bad"));
  }
  fs::remove_all(folder);
}

}  // namespace

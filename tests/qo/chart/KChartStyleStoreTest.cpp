// The chart style store and its file: modes saved and read back in the manager's order, name
// lookups without regard to case, the default file copied for a new user, and files that are
// refused whole.
#include "qo/chart/KChartStyleStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qo/chart/KChartModeData.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte, line ends included. A file that can't be
// opened gives an empty string, so a comparison with expected text then fails instead of throwing.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class KChartStyleStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("kstyle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an aborted run would otherwise count as the user's file; the new-user test
    // needs that file to be absent, which is why only its directory is created here.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "user");
    m_user = m_dir / "user" / "ChartStyle.xml";
    m_default = m_dir / "ChartStyle.xml";
    m_store.SetPaths(m_user.string(), m_default.string());
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // A mode with a recognisable value in the parts that must survive the file: the chart type, and
  // in the first sub-chart the family 1000, the indicator and the parameter 7. The indicator
  // passed in has to belong to the 1000 family, since that family is fixed here.
  static CKChartModeData Mode(int freq, int type, int indicator) {
    CKChartModeData d;
    d.SetFreq(freq);
    d.SetTypeForAllFreqs(type);
    CKChartSubSetting* sub = d.GetSubSetting(freq, 0);
    sub->SetShown(true);
    sub->SetIndicatorId(0, 1000);
    sub->SetIndicatorId(1, indicator);
    sub->SetParam(0, 7);
    return d;
  }

  fs::path m_dir, m_user, m_default;
  CKChartStyleStore m_store;
};

TEST_F(KChartStyleStoreTest, ModesReadBackInTheirOrderWithTheirChecks) {
  // "weekly" goes in before "Alpha & Co", the reverse of alphabetical order, so a store that
  // sorted its names would fail below. The ampersand checks escaping, as it can't stand bare in an
  // XML attribute.
  m_store.Add("weekly", Mode(9, 0, 1001));
  m_store.SetChecked("weekly", 1);
  m_store.Add("Alpha & Co", Mode(8, 2, 1004));
  m_store.SetChecked("Alpha & Co", 0);
  ASSERT_TRUE(m_store.Save());
  const std::string bytes = ReadAll(m_user);
  EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
  EXPECT_NE(bytes.find("ModeNo=\"2\""), std::string::npos);

  CKChartStyleStore again;
  again.SetPaths(m_user.string(), m_default.string());
  ASSERT_TRUE(again.Load(CKChartModeData()));
  ASSERT_EQ(again.Count(), 2);
  // The file's order is the manager's, not the names' order.
  EXPECT_EQ(again.NameAt(0), "weekly");
  EXPECT_EQ(again.NameAt(1), "Alpha & Co");
  EXPECT_EQ(again.IsChecked("weekly"), 1);
  EXPECT_EQ(again.IsChecked("Alpha & Co"), 0);
  EXPECT_EQ(again.CountChecked(), 1);
  const CKChartModeData* weekly = again.Find("weekly");
  const CKChartModeData* alpha = again.Find("Alpha & Co");
  ASSERT_TRUE(weekly && alpha);
  EXPECT_EQ(weekly->GetFreq(), 9);
  EXPECT_EQ(weekly->GetChartType(9), 0);
  EXPECT_EQ(alpha->GetFreq(), 8);
  EXPECT_EQ(alpha->GetChartType(8), 2);
  const CKChartSubSetting* sub = const_cast<CKChartModeData*>(alpha)->GetSubSetting(8, 0);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->IsShown());
  EXPECT_EQ(sub->GetIndicatorId(1), 1004);
  EXPECT_EQ(sub->GetParam(0), 7);
}

TEST_F(KChartStyleStoreTest, NamesAreFoundWithoutRegardToCase) {
  m_store.Add("Trend", Mode(8, 1, 1001));
  m_store.SetChecked("TREND", 1);
  EXPECT_TRUE(m_store.Contains("trend"));
  EXPECT_NE(m_store.Find("tReNd"), nullptr);
  EXPECT_EQ(m_store.IsChecked("Trend"), 1);
  EXPECT_EQ(m_store.IsChecked("other"), 0);
  m_store.Remove("TREND");
  EXPECT_FALSE(m_store.Contains("Trend"));
  EXPECT_EQ(m_store.Count(), 0);
}

TEST_F(KChartStyleStoreTest, ANewUserStartsFromTheInstallationsFile) {
  // This store's user path is the fixture's default path, so its Save writes what m_store will
  // later find as the installation's file.
  CKChartStyleStore preset;
  preset.SetPaths(m_default.string(), std::string("/nonexistent/none.xml"));
  preset.Add("preset", Mode(10, 1, 1001));
  preset.SetChecked("preset", 1);
  ASSERT_TRUE(preset.Save());
  ASSERT_FALSE(fs::exists(m_user));
  ASSERT_TRUE(m_store.Load(CKChartModeData()));
  EXPECT_TRUE(fs::exists(m_user));
  EXPECT_EQ(m_store.Count(), 1);
  EXPECT_TRUE(m_store.Contains("preset"));

  CKChartStyleStore none;
  none.SetPaths((m_dir / "nobody" / "ChartStyle.xml").string(), (m_dir / "none.xml").string());
  EXPECT_FALSE(none.Load(CKChartModeData()));
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(KChartStyleStoreTest, MalformedFilesAreRefusedWholeAndKept) {
  // A complete mode that would load by itself. In the cases that contain it, the refusal must come
  // from the rest of the text, and Contains("a") below shows that it isn't kept as a partial
  // result.
  const std::string mode0 =
      "<Modes Index=\"0\" StrKey=\"a\" BCheck=\"1\" Freq=\"8\"><Main/></Modes>";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"not XML", "<Mode ModeNo=\"1\"><Modes"},
      {"binary", std::string("\x01\x02\xff\xfe", 4)},
      {"another root", "<Page ModeNo=\"1\">" + mode0 + "</Page>"},
      {"a mode without its check", "<Mode ModeNo=\"2\">" + mode0 +
                                       "<Modes Index=\"1\" StrKey=\"b\" Freq=\"8\"><Main/></Modes>"
                                       "</Mode>"},
      {"a frequency that is no number", "<Mode ModeNo=\"1\"><Modes Index=\"0\" StrKey=\"a\" "
                                        "BCheck=\"1\" Freq=\"x\"><Main/></Modes></Mode>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(m_user, c.text);
    // A failed Load must also empty the store: this entry, and not just the file's, has to be gone
    // for Count to be 0.
    m_store.Add("left over", Mode(8, 1, 1001));
    EXPECT_FALSE(m_store.Load(CKChartModeData()));
    EXPECT_EQ(m_store.Count(), 0);
    EXPECT_FALSE(m_store.Contains("a"));
    EXPECT_EQ(ReadAll(m_user), c.text) << "the user's file stays as it was";
  }
}

TEST_F(KChartStyleStoreTest, AShortFileKeepsTheModesItHas) {
  WriteAll(m_user,
           "<?xml version=\"1.0\" encoding=\"big5\"?>\n<Mode ModeNo=\"3\">"
           "<Modes Index=\"0\" StrKey=\"one\" BCheck=\"1\" Freq=\"9\"><Main/></Modes>"
           "<Modes Index=\"1\" StrKey=\"no main\" BCheck=\"0\" Freq=\"10\"/>"
           "</Mode>");
  // ModeNo says 3 but two modes follow, and the second lacks its Main element. Neither is an
  // error: the count comes from the modes found. A missing BCheck or an unreadable Freq, by
  // contrast, refuses the file in the test above.
  ASSERT_TRUE(m_store.Load(CKChartModeData()));
  ASSERT_EQ(m_store.Count(), 2);
  EXPECT_EQ(m_store.NameAt(0), "one");
  EXPECT_EQ(m_store.NameAt(1), "no main");
  EXPECT_EQ(m_store.Find("one")->GetFreq(), 9);
  // Read so far: the frequency before the missing main chart.
  EXPECT_EQ(m_store.Find("no main")->GetFreq(), 10);
  EXPECT_EQ(m_store.IsChecked("one"), 1);
}

TEST_F(KChartStyleStoreTest, ANameInTheOrderWithoutItsModeIsNotSaved) {
  m_store.Add("kept", Mode(8, 1, 1001));
  ASSERT_TRUE(m_store.Save());
  const std::string before = ReadAll(m_user);
  // Puts a name in the order with no mode behind it. Save must notice before it touches the file,
  // or the good content of the first Save would be lost.
  m_store.AppendName("ghost");
  EXPECT_FALSE(m_store.Save());
  EXPECT_EQ(ReadAll(m_user), before);
}

}  // namespace

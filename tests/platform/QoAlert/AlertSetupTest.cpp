// The alert library's setup dialog worked through its controls, and the conditions it stores in
// the user's data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QoAlert/AlertSetupDlg.h"
#include "QoAlert/QoAlertMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/DialogDriver.h"
#include "support/UiTest.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;
using dlgdrive::CDialogScript;
using dlgdrive::Pick;
using dlgdrive::Press;
using dlgdrive::Rows;
using dlgdrive::Type;

// The program's side: its symbol lists name and resolve the symbols.
class CTestAlertMgr : public CQoAlertMgr {
 public:
  CQOSymbolListMgr* GetSymbolListMgr() override { return &lists; }
  CQOSymbolListMgr lists;
};

class AlertSetupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_folder = fs::temp_directory_path() /
               ("qoAlertSetup_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ASSERT_TRUE(m_mgr.lists.Init(m_folder.string()));
  }
  void TearDown() override { fs::remove_all(m_folder); }
  std::vector<QoAlertCondition> Stored() const {
    CQoAlertMgr fresh;
    fresh.LoadAlertSettings(m_folder.string());
    return fresh.GetAlertConditions();
  }

  fs::path m_folder;
  CTestAlertMgr m_mgr;
};

TEST_F(AlertSetupTest, ConditionsAreAddedChangedAndDeletedThenStored) {
  CDialogScript<CAlertSetupDlg> script([&](CAlertSetupDlg& d) {
    // It says that nothing watches the conditions yet.
    EXPECT_NE(dlgdrive::Text(d, CAlertSetupDlg::kNoteId).find("尚未提供"), std::string::npos);
    EXPECT_EQ(dlgdrive::Text(d, CAlertSetupDlg::kSymbolId), "2317.TW") << "opened at the symbol";
    // A typed code, the trade price at or below 600.
    Type(d, CAlertSetupDlg::kSymbolId, "2330");
    Pick(d, CAlertSetupDlg::kTypeId, 1);
    Type(d, CAlertSetupDlg::kValueId, "600");
    Press(d, CAlertSetupDlg::kAddId);
    // Refused: an unknown symbol, a value that is no number.
    Type(d, CAlertSetupDlg::kSymbolId, "9999");
    Press(d, CAlertSetupDlg::kAddId);
    Type(d, CAlertSetupDlg::kSymbolId, "2317");
    Type(d, CAlertSetupDlg::kValueId, "六百");
    Press(d, CAlertSetupDlg::kAddId);
    // The volume of 2317 above 5000, then changed to 8000 and switched off.
    Pick(d, CAlertSetupDlg::kFieldId, 2);
    Pick(d, CAlertSetupDlg::kTypeId, 0);
    Type(d, CAlertSetupDlg::kValueId, "5000");
    Press(d, CAlertSetupDlg::kAddId);
    Type(d, CAlertSetupDlg::kValueId, "8000");
    d.CheckDlgButton(CAlertSetupDlg::kActiveId, BST_UNCHECKED);
    Press(d, CAlertSetupDlg::kUpdateId);
    // A third one, deleted again.
    Type(d, CAlertSetupDlg::kValueId, "1");
    Press(d, CAlertSetupDlg::kAddId);
    Press(d, CAlertSetupDlg::kDeleteId);
    EXPECT_EQ(Rows(d, CAlertSetupDlg::kConditionsId),
              (Texts{"2330.TW 台積電  成交價 ≤ 600", "2317.TW 鴻海  總量 ≥ 8000（停用）"}));
    return IDOK;
  });
  EXPECT_TRUE(m_mgr.SetupAlert(m_folder.string(), "2317.TW", nullptr));
  EXPECT_EQ(script.Notes(), (Texts{"找不到這個商品。", "請輸入數值。"}));
  const std::vector<QoAlertCondition> expected = {{"2330.TW", 48, 1, "600", 1},
                                                  {"2317.TW", 52, 0, "8000", 0}};
  EXPECT_EQ(m_mgr.GetAlertConditions(), expected);
  EXPECT_EQ(Stored(), expected);
  // Opened again, the dialog shows them; Cancel after a change keeps what was stored.
  CDialogScript<CAlertSetupDlg> again([&](CAlertSetupDlg& d) {
    EXPECT_EQ(Rows(d, CAlertSetupDlg::kConditionsId).size(), 2u);
    Press(d, CAlertSetupDlg::kDeleteId);
    return IDCANCEL;
  });
  EXPECT_FALSE(m_mgr.SetupAlert(m_folder.string(), "", nullptr));
  EXPECT_EQ(Stored(), expected);
}

TEST_F(AlertSetupTest, ADamagedFileIsSetAsideAndNotWrittenOver) {
  const fs::path file = m_folder / CQoAlertMgr::kSettingsFile;
  for (const char* bad : {"not xml", "<AlertSettings Version=\"2\"/>",
                          "<AlertSettings Version=\"1\"><Alert Symbol=\"2330.TW\" Field=\"48\" "
                          "Type=\"7\" Value=\"1\"/></AlertSettings>"}) {
    SCOPED_TRACE(bad);
    std::ofstream(file) << bad;
    EXPECT_FALSE(m_mgr.LoadAlertSettings(m_folder.string()));
    EXPECT_TRUE(m_mgr.GetAlertConditions().empty());
    EXPECT_FALSE(fs::exists(file));
    std::ifstream aside(m_folder / (std::string(CQoAlertMgr::kSettingsFile) + ".bad"));
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, bad);
  }
}

}  // namespace

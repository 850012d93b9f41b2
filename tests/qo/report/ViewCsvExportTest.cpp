// The CSV export of the account grids: the fields (commas dropped, the tab of text fields, the
// blank first field) and texts from outside that must not change the sheet (formulas, quotes,
// line breaks); the file of a grid of records with the symbol field and a child row; the
// virtual-mode export without hidden columns; the save dialog's extension and remembered folder;
// a file that cannot be made or written; a cancelled or nested dialog.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "qo/base/DialogNestGuard.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewCsvExport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/FileText.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "win/Codec.h"
#include "win/FileException.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

namespace fs = std::filesystem;

std::string Field(std::string buffer, const std::string& text, BOOL textField) {
  CViewTitleReport::AppendCsvField(buffer, text, textField);
  return buffer;
}

TEST(CsvFieldTest, FieldsKeepTheirCellTextsButNothingThatChangesTheSheet) {
  struct Case {
    const char* name;
    std::string before, text;
    BOOL textField;
    std::string expected;
  };
  const Case cases[] = {
      {"empty first field", "", "", FALSE, " "},
      {"first field after a line", "a\n", "", TRUE, "a\n "},
      {"first field unchanged", "", "2330", TRUE, "2330"},
      {"number without its thousands comma", "x", "1,234", FALSE, "x,1234"},
      {"text field after a tab", "x", "TSMC", TRUE, "x,\tTSMC"},
      {"commas inside a text", "x", "a,b,,c", TRUE, "x,\tabc"},
      {"signed numbers stay numbers", "x", "-12.5", FALSE, "x,-12.5"},
      {"a change in percent", "x", "+3.20%", FALSE, "x,+3.20%"},
      {"formula", "x", "=1+2", TRUE, "x,\t'=1+2"},
      {"formula in a number column", "x", "=SUM(A1:A9)", FALSE, "x,'=SUM(A1:A9)"},
      {"plus formula", "x", "+cmd|'/c calc'!A0", FALSE, "x,'+cmd|'/c calc'!A0"},
      {"minus formula", "x", "-2+3", FALSE, "x,'-2+3"},
      {"at formula", "x", "@SUM(1)", FALSE, "x,'@SUM(1)"},
      {"formula as the first field", "", "=HYPERLINK(1)", FALSE, "'=HYPERLINK(1)"},
      {"tab before a formula", "x", "\t=1", FALSE, "x,'\t=1"},
      {"quotes are quoted and doubled", "x", "a\"b", FALSE, "x,\"a\"\"b\""},
      {"a quoted text field keeps its tab inside", "x", "\"q\"", TRUE, "x,\"\t\"\"q\"\"\""},
      {"formula with quotes", "x", "=HYPERLINK(\"http://e.x\",\"go\")", TRUE,
       "x,\"\t'=HYPERLINK(\"\"http://e.x\"\"\"\"go\"\")\""},
      {"line breaks become blanks", "x", "one\r\ntwo", TRUE, "x,\tone  two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Field(c.before, c.text, c.textField), c.expected);
  }
}

// A grid of orders in a view, exported through a scripted save dialog.
class ViewCsvExportTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    app.SetRegistryKey("Qozu");
    dir = QoTestScratch() / "csv";
    fs::create_directories(dir / "other");
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
    view = new CTestReportView(3);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->ShowWindow(SW_SHOW);
    CXTPReportColumns* columns = view->GetGrid()->GetColumns();
    columns->Find(0)->SetCaption("Time");
    columns->Find(1)->SetCaption("Name");
    columns->Find(2)->SetCaption("Volume");
    view->textColumn = [](int column) { return column == 1 ? TRUE : FALSE; };
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
    app.WriteProfileString("Settings", nullptr, nullptr);
    resources.Unload();
  }
  // A row of three text cells over an order of the symbol (and second leg).
  CStockTradeRec* AddRow(const std::string& symbol, std::vector<std::string> texts,
                         const std::string& leg2 = "") {
    auto* rec = new CStockTradeRec;
    for (const std::string& t : texts) rec->AddItem(new CXTPReportRecordItemText(t));
    auto* order = new COrder;
    order->m_strSymbol = symbol;
    order->m_strLeg2Symbol = leg2;
    rec->SetOrder(order);
    view->GetGrid()->AddRecord(rec);
    return rec;
  }
  // The save dialog answers with the path; the folder it would open in is noted.
  void Answer(const fs::path& path) {
    script.SetCallback([this, path](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      titles.push_back(r.text);
      opened.push_back(GetCsvDialogFolder());
      if (r.path) *r.path = path.string();
      return IDOK;
    });
  }
  static std::string Utf8File(const fs::path& path) { return win::Big5ToUtf8(ReadAll(path)); }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  fs::path dir;
  CTestQotHost host;
  CTestReportView* view = nullptr;
  win::CModalScript script;
  std::vector<std::string> opened;
  std::vector<std::string> titles;
};

TEST_F(ViewCsvExportTest, AGridOfRecordsIsWrittenWithItsSymbolFieldAndAChildRow) {
  AddRow("2330", {"09:00:01", "=cmd|' /C calc'!A0", "1,234"});
  CStockTradeRec* spread = AddRow("TXO18000C", {"", "spread, \"two\" legs", "2"}, "TXO18100C");
  auto* child = new CStockTradeRec;
  for (const char* t : {"09:00:02", "leg 2", "2"}) child->AddItem(new CXTPReportRecordItemText(t));
  spread->GetChilds()->Add(child);
  // A hidden column is written all the same.
  view->GetGrid()->GetColumns()->Find(2)->SetVisible(FALSE);
  Answer(dir / "orders.txt");
  ASSERT_TRUE(view->ExportCsv(view, view->GetGrid(), {0, 1, 2}, 1));
  // The dialog chose a name with another extension: ".csv" is added.
  const std::string symbol = win::LoadStringText(IDS_CSV_SYMBOL);
  EXPECT_EQ(Utf8File(dir / "orders.txt.csv"),
            "Time,\tName,\t" + symbol +
                ",\tVolume\r\n"
                "09:00:01,\t'=cmd|' /C calc'!A0,\t2330,1234\r\n"
                " ,\"\tspread \"\"two\"\" legs\",\tTXO18000C,2\r\n"
                "09:00:02,\tleg 2,\tTXO18100C,2\r\n");
  EXPECT_FALSE(fs::exists(dir / "orders.txt"));
}

TEST_F(ViewCsvExportTest, TheDialogAddsTheExtensionOnlyWhenMissingAndRemembersTheFolder) {
  AddRow("2330", {"a", "b", "c"});
  Answer(dir / "upper.CSV");
  ASSERT_TRUE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
  EXPECT_TRUE(fs::exists(dir / "upper.CSV"));
  EXPECT_EQ(Utf8File(dir / "upper.CSV"), "Time\r\na\r\n");
  Answer(dir / "other" / "next.csv");
  ASSERT_TRUE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
  Answer(dir / "third.csv");
  ASSERT_TRUE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(titles[0], win::LoadStringText(IDS_CSV_SAVE_TITLE));
  // The first dialog opens in the user's documents; each next one where the last file went.
  EXPECT_EQ(opened[0], GetUserDocumentsFolder());
  EXPECT_EQ(opened[1], dir.string());
  EXPECT_EQ(opened[2], (dir / "other").string());
  EXPECT_EQ(app.GetProfileString("Settings", "USERFOLDER", ""), dir.string());
  // A remembered folder that is gone is not offered.
  app.WriteProfileString("Settings", "USERFOLDER", (dir / "gone").string().c_str());
  Answer(dir / "fourth.csv");
  ASSERT_TRUE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
  EXPECT_EQ(opened.back(), GetUserDocumentsFolder());
}

TEST_F(ViewCsvExportTest, TheVirtualExportLeavesHiddenColumnsOutAndAsksTheViewForTexts) {
  CQotReportCtrl* grid = view->GetGrid();
  grid->SetVirtualMode(new CStockTradeRec, 2);
  grid->GetColumns()->Find(2)->SetVisible(FALSE);
  view->virtualText = [](int row, int column) {
    if (column == 50) return std::string(row == 0 ? "2330" : "@2317");
    return "r" + std::to_string(row) + "c" + std::to_string(column) + (column == 0 ? ",5" : "");
  };
  Answer(dir / "virtual.csv");
  ASSERT_TRUE(view->ExportCsvVirtual(view, grid, {0, 1, 2}, 0));
  EXPECT_EQ(Utf8File(dir / "virtual.csv"), "Time,\t" + win::LoadStringText(IDS_CSV_SYMBOL) +
                                               ",\tName\r\n"
                                               "r0c05,\t2330,\tr0c1\r\n"
                                               "r1c05,\t'@2317,\tr1c1\r\n");
}

TEST_F(ViewCsvExportTest, NothingIsWrittenWhenCancelledNestedOrTheFileCannotBeMade) {
  EXPECT_FALSE(view->ExportCsv(view, view->GetGrid(), {0}, -1));  // no rows: no dialog
  EXPECT_TRUE(script.Requests().empty());
  AddRow("2330", {"a", "b", "c"});

  script.SetCallback([](const win::ModalRequest&) { return IDCANCEL; });
  EXPECT_FALSE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
  ASSERT_EQ(script.Requests().size(), 1u);

  {
    CDialogNestGuard running;  // another guarded command holds its dialog
    script.SetCallback([](const win::ModalRequest&) { return IDOK; });
    EXPECT_EQ(
        PromptCsvPath(view, FALSE, kCsvDefaultExt, nullptr, nullptr, kCsvFilter, kCsvDialogFlags),
        "");
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[1].kind, win::ModalKind::MessageBox);
    EXPECT_EQ(script.Requests()[1].text, win::LoadStringText(IDS_CSV_NESTED));
  }

  const fs::path blocked = dir / "missing" / "out.csv";
  Answer(blocked);
  EXPECT_FALSE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
  const win::ModalRequest& box = script.Requests().back();
  EXPECT_EQ(box.kind, win::ModalKind::MessageBox);
  EXPECT_NE(box.text.find(blocked.string()), std::string::npos) << box.text;
  EXPECT_FALSE(fs::exists(blocked));
  // A file that opens but cannot take the text (a full disk) gets the framework's file-error
  // report, not the message of a file that cannot be made.
  if (fs::exists("/dev/full")) {
    const fs::path full = dir / "full.csv";
    fs::create_symlink("/dev/full", full);
    Answer(full);
    EXPECT_FALSE(view->ExportCsv(view, view->GetGrid(), {0}, -1));
    const win::ModalRequest& report = script.Requests().back();
    EXPECT_EQ(report.kind, win::ModalKind::MessageBox);
    std::string want;
    ASSERT_TRUE(CFileException(CFileException::diskFull, ENOSPC, full.string().c_str())
                    .GetErrorMessage(want));
    EXPECT_EQ(report.text, want);
    EXPECT_EQ(report.flags & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
  // A record without a cell of an exported column writes no file.
  Answer(dir / "short.csv");
  EXPECT_FALSE(view->ExportCsv(view, view->GetGrid(), {0, 5}, -1));
  EXPECT_FALSE(fs::exists(dir / "short.csv"));
}

}  // namespace

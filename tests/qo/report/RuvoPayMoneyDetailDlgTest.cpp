// The settlement detail dialog: the answer time's marks, the order of the total rows, the export
// text; the dialog without a settlement row; the transactions of the row's currency (by their
// symbols' currency on the simulated market) with one total row, the order-type texts, the CSV
// file with and without the account column, a file that cannot be made or written; and the road
// through the loopback broker, which serves no transaction list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "qo/report/RuvoPayMoneyDetailDlg.h"
#include "qo/session/SymbolCurrency.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "support/FileText.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Codec.h"
#include "win/FileException.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace fs = std::filesystem;

namespace {

NXP_QUERYTRANS_RECORD Trans(const char* symbol, int side, int kind, int qty, double value, int fee,
                            int amount) {
  NXP_QUERYTRANS_RECORD r{};
  std::strncpy(r.szAccount, "X1", sizeof r.szAccount - 1);
  r.nTDate = 20261218;
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol - 1);
  r.nSide = side;
  r.nOrderType = kind;
  r.nQty = qty;
  r.dPrice = 10;
  r.dValue = value;
  r.nFee = fee;
  r.nAmount = amount;
  return r;
}

TEST(PayMoneyRulesTest, TheAnswerTimeGetsItsMarksAsTheTextGrows) {
  EXPECT_EQ(FormatPayMoneyAnswerTime("20261219 143005"), "2026/12/19 14:30:05");
  EXPECT_EQ(FormatPayMoneyAnswerTime("20261219 1430"), "2026/12/19 14:30");
  EXPECT_EQ(FormatPayMoneyAnswerTime("202612"), "2026/12");
  EXPECT_TRUE(std::regex_match(FormatPayMoneyAnswerTime(""),
                               std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)")));
}

TEST(PayMoneyRulesTest, TheHomeCurrencysTotalComesFirst) {
  const PayMoneyAmounts none{};
  EXPECT_EQ(OrderPayMoneyCurrencies({{"HKD", none}, {"TWD", none}, {"USD", none}}),
            (std::vector<std::string>{"TWD", "HKD", "USD"}));
  EXPECT_EQ(OrderPayMoneyCurrencies({{"USD", none}, {"HKD", none}}),
            (std::vector<std::string>{"HKD", "USD"}));
  EXPECT_TRUE(OrderPayMoneyCurrencies({}).empty());
}

TEST(PayMoneyRulesTest, TheNetAmountSplitsIntoWhatIsReceivedAndWhatIsPaid) {
  const PayMoneyAmounts paid =
      GetPayMoneyAmounts(Trans("2330", 'B', 0, 1000, 600000, 855, -600855));
  EXPECT_EQ(paid[0], 600000);
  EXPECT_EQ(paid[1], 855);
  EXPECT_EQ(paid[8], -600855);
  EXPECT_EQ(paid[10], 0);
  EXPECT_EQ(paid[11], 600855);
  const PayMoneyAmounts got = GetPayMoneyAmounts(Trans("2330", 'S', 0, 1000, 600000, 855, 597345));
  EXPECT_EQ(got[10], 597345);
  EXPECT_EQ(got[11], 0);
}

TEST(PayMoneyRulesTest, TheExportTextDropsCommasAndDefusesFormulas) {
  const std::string text =
      BuildPayMoneyCsvText({"Date", "Amount", "Name"},
                           {{"", "1,234.50", "=cmd|' /C calc'!A0"}, {"2026/12/18", "-5", "A"}});
  EXPECT_EQ(text,
            "Date,\tAmount,\tName\n"
            " ,1234.50,'=cmd|' /C calc'!A0\n"
            "2026/12/18,-5,A\n");
}

class PayMoneyDetailTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    app.SetRegistryKey("Qozu");
    ASSERT_TRUE(owner.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    if (dlg) {
      if (dlg->m_hWnd) dlg->DestroyWindow();
      delete dlg;
    }
    combo.DestroyWindow();
    owner.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
    app.WriteProfileString("Settings", nullptr, nullptr);
    resources.Unload();
  }
  void Open(const RUVO_PAY_MONEY_ROW* row) {
    dlg = new CRuvoPayMoneyDetailDlg(&owner);
    NXP_ACCOUNT_INFO account{};
    std::strncpy(account.szAccount, "X1", sizeof account.szAccount - 1);
    dlg->SetPayMoneyData(row, account, combo.m_hWnd ? &combo : nullptr);
    dlg->SetTitleText("Settlement");
    ASSERT_TRUE(dlg->Create(CRuvoPayMoneyDetailDlg::kTemplateId, &owner));
  }
  // The calling view's combo with the accounts.
  void MakeCombo(const std::vector<const NXP_ACCOUNT_RECORD*>& accounts) {
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &owner, 670));
    for (const NXP_ACCOUNT_RECORD* a : accounts) {
      const int i = combo.AddString(GetAccountDisplayText(a).c_str());
      combo.SetItemData(i, reinterpret_cast<DWORD_PTR>(a));
    }
  }
  void Fill(const std::vector<NXP_QUERYTRANS_RECORD>& records) {
    auto* answer = new CFakeRecords<NXP_QUERYTRANS_RECORD>(records);
    dlg->FillRows(answer, "20261219 143005");
    answer->Release();
  }
  CRuvoStockPayMoneyDetailRec* Row(int i) {
    return dynamic_cast<CRuvoStockPayMoneyDetailRec*>(dlg->GetGrid()->GetRecords()->GetAt(i));
  }
  int RowCount() { return dlg->GetGrid()->GetRecords()->GetCount(); }
  std::string Cell(int row, int cell) { return Row(row)->GetItem(cell)->GetCaption(nullptr); }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd owner{"owner"};
  CComboBox combo;
  CRuvoPayMoneyDetailDlg* dlg = nullptr;
};

TEST_F(PayMoneyDetailTest, WithoutASettlementRowTheDialogEndsAtOnce) {
  Open(nullptr);
  EXPECT_TRUE(dlg->IsEnded());
  EXPECT_FALSE(dlg->IsQuerying());
}

// The symbols' currencies come from the simulated market's symbol table.
class PayMoneyDetailSimTest : public PayMoneyDetailTest {
 protected:
  void SetUp() override {
    PayMoneyDetailTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
    DealMgr()->SetActService(CViewTradeService::kService);
  }
  void TearDown() override {
    PayMoneyDetailTest::TearDown();
    simPool.Stop();
  }
  CViewSimPool simPool;
};

TEST_F(PayMoneyDetailSimTest, OnlyTheRowsCurrencyIsListedWithItsTotal) {
  std::string code;
  EXPECT_EQ(GetSymbolCurrency(code, "RUVO", 1, "2330"), "TWD") << "resolved to its engine id";
  EXPECT_EQ(GetSymbolCurrency(code, "RUVO", 1, "0700.HK"), "HKD");
  EXPECT_EQ(GetSymbolCurrency(code, "", 1, "2330"), "");
  EXPECT_EQ(GetSymbolCurrency(code, "RUVO", 1, "NOPE.XX"), "");

  NXP_ACCOUNT_RECORD x1 = TestAccount(1, "X1");
  ASSERT_NO_FATAL_FAILURE(MakeCombo({&x1}));
  RUVO_PAY_MONEY_ROW row{20261218, "hkd"};
  Open(&row);
  ASSERT_FALSE(dlg->IsEnded());
  ASSERT_EQ(dlg->GetGrid()->GetColumns()->GetCount(), CRuvoPayMoneyDetailDlg::kColumnCount);
  EXPECT_FALSE(dlg->GetGrid()->GetColumns()->Find(16)->IsVisible());
  Fill({Trans("0700.HK", 'B', 0, 100, 38000, 50, -38050),
        Trans("2330", 'S', 0, 1000, 600000, 855, 597345),
        Trans("0700.HK", 'S', 16, 100, 39000, 50, 38950)});
  ASSERT_EQ(RowCount(), 3) << "two Hong Kong rows and their total";
  EXPECT_EQ(dlg->GetTimeLabelText(), "Settlement [2026/12/19 14:30:05]");
  EXPECT_FALSE(Row(0)->IsTotalRow());
  EXPECT_EQ(Row(0)->GetItemCount(), CRuvoStockPayMoneyDetailRec::kCellCount);
  EXPECT_EQ(Cell(0, 0), "2026/12/18");
  EXPECT_EQ(Cell(0, 1), GetAccountDisplayText(&x1));
  EXPECT_EQ(Cell(0, 2), COrderUtil::FormatOTString(0, 0, 0) + COrderUtil::FormatBSString('B'));
  EXPECT_EQ(Cell(1, 2), COrderUtil::FormatOTString(16, 0, 1)) << "kind 16: the order type alone";
  // The currency's name as the service lists it.
  std::vector<CCurrencyInfo> listed;
  DealMgr()->GetSupportCurrency(CViewTradeService::kService, listed);
  std::string name = "HKD";
  for (const CCurrencyInfo& c : listed)
    if (c.code == "HKD") name = c.name;
  EXPECT_EQ(Cell(0, 4), name);
  ASSERT_TRUE(Row(2)->IsTotalRow());
  EXPECT_EQ(Cell(2, 6), win::LoadStringText(61416) + "(" + name + "):");
  EXPECT_EQ(Cell(2, 7), COrderUtil::ConvertNumber("77000.00", -1));
  ASSERT_EQ(dlg->GetTotals().size(), 1u);
  EXPECT_DOUBLE_EQ(dlg->GetTotals().at("HKD")[8], -38050 + 38950);

  // With one account the file has no account column; a number's commas go.
  const fs::path dir = QoTestScratch() / "paymoney";
  fs::create_directories(dir);
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.path) *r.path = (dir / "detail").string();
    return IDOK;
  });
  ASSERT_TRUE(dlg->ExportCsv());
  const std::string file = win::Big5ToUtf8(ReadAll(dir / "detail.csv"));
  const std::string header = file.substr(0, file.find("\r\n"));
  EXPECT_EQ(header.find(win::LoadStringText(61014)), std::string::npos);
  EXPECT_EQ(header.rfind(win::LoadStringText(61054) + ",\t", 0), 0u);
  EXPECT_NE(file.find("2026/12/18,"), std::string::npos);
  EXPECT_NE(file.find(",77000.00,"), std::string::npos);
  EXPECT_EQ(file.find("77,000"), std::string::npos);

  // Nothing of the row's currency: no rows, no total.
  RUVO_PAY_MONEY_ROW usd{20261218, "USD"};
  dlg->DestroyWindow();
  delete dlg;
  dlg = nullptr;
  Open(&usd);
  Fill({Trans("2330", 'S', 0, 1000, 600000, 855, 597345)});
  EXPECT_EQ(RowCount(), 0);
  EXPECT_TRUE(dlg->GetTotals().empty());
}

TEST_F(PayMoneyDetailSimTest, TwoAccountsKeepTheAccountColumnInTheFile) {
  NXP_ACCOUNT_RECORD x1 = TestAccount(1, "X1"), x2 = TestAccount(1, "X2");
  ASSERT_NO_FATAL_FAILURE(MakeCombo({&x1, &x2}));
  RUVO_PAY_MONEY_ROW row{20261218, "TWD"};
  Open(&row);
  Fill({Trans("2330", 'B', 0, 1000, 600000, 855, -600855)});
  ASSERT_EQ(RowCount(), 2);
  std::string text;
  ASSERT_TRUE(dlg->BuildCsvText(text));
  EXPECT_NE(text.substr(0, text.find('\n')).find(win::LoadStringText(61014)), std::string::npos);
  // Three lines: captions, the transaction, the total.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

  // A file that cannot be made shows 62718 with its path; one that opens but cannot take the
  // text (a full disk) gets the framework's file-error report instead.
  const fs::path dir = QoTestScratch() / "paymoney-fail";
  fs::create_directories(dir);
  fs::path target = dir / "missing" / "detail.csv";
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.path) *r.path = target.string();
    return IDOK;
  });
  EXPECT_FALSE(dlg->ExportCsv());
  ASSERT_FALSE(script.Requests().empty());
  EXPECT_EQ(script.Requests().back().kind, win::ModalKind::MessageBox);
  EXPECT_NE(script.Requests().back().text.find(target.string()), std::string::npos);
  std::string unmade;
  ASSERT_TRUE(CFileException(CFileException::fileNotFound, ENOENT, target.string().c_str())
                  .GetErrorMessage(unmade));
  EXPECT_NE(script.Requests().back().text, unmade) << "the export's own message";
  if (fs::exists("/dev/full")) {
    target = dir / "full.csv";
    fs::create_symlink("/dev/full", target);
    EXPECT_FALSE(dlg->ExportCsv());
    const win::ModalRequest& report = script.Requests().back();
    EXPECT_EQ(report.kind, win::ModalKind::MessageBox);
    std::string full;
    ASSERT_TRUE(CFileException(CFileException::diskFull, ENOSPC, target.string().c_str())
                    .GetErrorMessage(full));
    EXPECT_EQ(report.text, full);
  }
}

TEST_F(PayMoneyDetailTest, TheBrokersRefusalOfTheTransactionListIsTold) {
  tsbroker::CBrokerOptions options;
  options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
  ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
  started = true;
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  RUVO_PAY_MONEY_ROW row{20261218, "TWD"};
  Open(&row);
  EXPECT_TRUE(dlg->IsQuerying());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  // The dialog's account is none of the broker's.
  EXPECT_NE(boxes.Requests()[0].text.find("E104"), std::string::npos) << boxes.Requests()[0].text;
  EXPECT_EQ(RowCount(), 0);
}

}  // namespace

// The Hong Kong withdrawal page against the loopback broker: one press asks the bank balances
// (through the bank's follow-up) and then the applications; the amount is checked before
// anything is signed; an application signed through the confirmation dialog changes the
// broker's book, and the cancel of a row cancels that row's application only.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NXProxy2/TradeSrvHKWithdraw.h"
#include "qo/report/ViewRuvoHKHisPanApply.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/ViewRuvoHKPanApply.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/TradeTypes.h"
#include "support/FileText.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "tests/ca/caRuvo/CaTestCerts.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// One number serves as the column's item index and as the record's item index. A missing record,
// column or item gives "?", which a failed comparison can tell from a cell that is really empty.
std::string HKCellOf(CQotReportCtrl* grid, int row, int column) {
  CXTPReportRecord* rec = grid->GetRecords()->GetAt(row);
  CXTPReportColumn* col = grid->GetColumns()->Find(column);
  return rec && col && rec->GetItem(column) ? rec->GetItem(column)->GetCaption(col)
                                            : std::string("?");
}

int HKRowsOf(CQotReportCtrl* grid) { return grid->GetRecords()->GetCount(); }

class HKPanApplyTest : public UiTest {
 protected:
  // The account is the login id with "-H" added. The view's combo and the broker's withdrawal book
  // are both asked for it by this text, so the two have to agree.
  static std::string HKAccount() { return std::string(CViewTradeService::kLoginId) + "-H"; }
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // Sets up all that signing needs, in an order that matters: the certificate file has to exist
  // before the broker starts with its folder, the login is sent to the running broker, and the CA
  // record names the serial just issued. Tests call it through ASSERT_NO_FATAL_FAILURE, because an
  // assertion in here ends only this function.
  void StartBroker() {
    // The counter outlives the fixture, so each call in the process issues another serial: the
    // first is 7C01, the next 7C02.
    static int issued = 0;
    char serial[8];
    std::snprintf(serial, sizeof serial, "%04X", 0x7C00 + ++issued);
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    // The fixture keeps the folder, so the certificate stays in place after this function returns,
    // for as long as the broker runs.
    certs = std::make_unique<CaCertFolder>();
    std::string error;
    ASSERT_TRUE(IssueTestCertificate(
        CaTestAuthority(), CaCertFor(serial, 100, CViewTradeService::kLoginId),
        (certs->Dir() / (std::string(CViewTradeService::kLoginId) + ".p12")).string(), error))
        << error;
    options.certs = {certs->Dir().string(), TestAuthorityCertFile(CaTestAuthority())};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    CTradeLoginAnswer answer;
    ASSERT_NO_FATAL_FAILURE(SendTradeLogin(*DealMgr(), trade.Object(), CViewTradeService::kLoginId,
                                           CViewTradeService::kPassword, QOV_ACC_DEFAULT, &answer));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_HK, HKAccount().c_str())}));
    // Ties the login id to the certificate issued above: with serial 7C01 the signer key reads as
    // the login id, then "-7C01#7C01:1". A serial that differs from the issued one would name no
    // certificate.
    NXP_CA_RECORD ca{};
    ca.nType = 1;
    ca.nRequire = 1;
    std::strcpy(ca.szCLSID, "{caRuvo}");
    std::strcpy(ca.szSigner, CViewTradeService::kLoginId);
    std::snprintf(ca.szSignerKey, sizeof ca.szSignerKey, "%s-%s#%s:1", CViewTradeService::kLoginId,
                  serial, serial);
    std::strcpy(ca.szSignParam, "SHA256");
    ASSERT_EQ(trade.Object()->AddCA(&ca), S_OK);
    // The local record is wiped as soon as AddCA returns, so signing later in a test cannot lean
    // on this copy.
    std::memset(&ca, 0, sizeof ca);
    // The uid is added before it is made the current one, since the lookup that follows expects
    // the service's entry to exist.
    GetUidMgrArray().AddUid(CViewTradeService::kService, CViewTradeService::kLoginId,
                            CViewTradeService::kLoginId);
    GetUidMgrArray()
        .FindTradeService(CViewTradeService::kService)
        ->SetCurrentUid(CViewTradeService::kLoginId);
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  // The class name and V have to belong together, or the cast gives null. Google Test's ASSERT
  // macros work only in functions returning void, so each step uses EXPECT and then returns null
  // by hand; a caller has to check the pointer.
  template <class V = CViewRuvoHKPanApply>
  V* MakeView(const char* cls = "CViewRuvoHKPanApply") {
    CRuntimeClass* rc = CRuntimeClass::FromName(cls);
    EXPECT_NE(rc, nullptr);
    if (!rc) return nullptr;
    auto* view = dynamic_cast<V*>(rc->CreateObject());
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 560), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    return view;
  }
  // One press: balances, then the applications as the follow-up.
  bool Query(CViewRuvoHKPanApply* view, int nApplications) {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKPanApply::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
    // The phase alone would be true too early: it only tells that the applications have been asked
    // for. The page has settled when nothing is pending, the button is enabled again, the single
    // balance row is there and the application grid has the expected number of rows.
    return PumpUntil([&] {
      return view->GetPhase() == CViewRuvoHKPanApply::kPhaseApplications &&
             view->GetPendingCount() == 0 && view->GetQueryButton()->IsWindowEnabled() &&
             HKRowsOf(view->GetBalanceGrid()) == 1 && HKRowsOf(view->GetGrid()) == nApplications;
    });
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  std::unique_ptr<CaCertFolder> certs;
};

TEST_F(HKPanApplyTest, AnAmountIsCheckedThenAppliedForSignedAndItsRowCancelled) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  // Message boxes (no applications yet, the amount checks) are answered and counted.
  int boxes = 0;
  std::string lastBox;
  // A dialog gets an IDOK click sent to its own window, and the script then answers IDCANCEL. The
  // IDOK that the view's button methods return further down therefore comes from the dialog
  // closing itself, not from this answer. The script is in place before the first query, because
  // an empty application list already shows a box.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog) {
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return IDCANCEL;
    }
    ++boxes;
    lastBox = r.text;
    return IDOK;
  });
  auto* view = MakeView();
  ASSERT_NE(view, nullptr);
  // The balances take the upper third under the title, the applications the rest.
  CRect upper, lower;
  // The two grids share an edge, so no gap or overlap is allowed. The heights are compared with a
  // tolerance of two pixels, since a third of the client height is rounded.
  view->GetBalanceGrid()->GetWindowRect(&upper);
  view->GetGrid()->GetWindowRect(&lower);
  EXPECT_EQ(upper.bottom, lower.top);
  EXPECT_GT(upper.Height(), 0);
  EXPECT_NEAR(lower.Height(), 2 * upper.Height(), 2);
  ASSERT_TRUE(view->SelectAccountInCombo(HKAccount(), TRUE));
  ASSERT_TRUE(Query(view, 0));
  EXPECT_EQ(HKCellOf(view->GetBalanceGrid(), 0, 0), "HKD");
  auto* balance =
      dynamic_cast<CRuvoHKPanApplyAmountRec*>(view->GetBalanceGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(balance, nullptr);
  ASSERT_TRUE(balance->HasApplyAction());
  // The amount is copied out as a number because the row it belongs to is replaced after each
  // query; the later checks count from this first value.
  const double available = balance->GetRow()->dAvailable;
  ASSERT_GT(available, 1000);
  // The bank text is the second part in brackets, the third part, a hyphen and the first part. The
  // broker gives neither the second nor the third here, so "()" and a hyphen are left before
  // "888-" and the account.
  EXPECT_EQ(HKCellOf(view->GetBalanceGrid(), 0, 3), "()-888-" + HKAccount());

  // Nothing typed, and one cent more than is available: a message, no dialog, nothing sent.
  char over[64];
  // If 5000 were available, this would be the text "5000.01", the smallest excess that two
  // decimals can show.
  std::snprintf(over, sizeof over, "%.2f", available + 0.01);
  // The casts give both elements one type: a literal and a char array would decay to different
  // pointer types, and the list's type could not be deduced.
  for (const char* typed : {static_cast<const char*>("0"), static_cast<const char*>(over)}) {
    SCOPED_TRACE(typed);
    balance->GetAmountCell()->OnEditChanged(nullptr, typed);
    // The count is taken just before the press, so exactly one box must come from this check,
    // whatever the queries have shown earlier.
    const int before = boxes;
    EXPECT_EQ(view->OnBalanceButton(balance, CRuvoHKPanApplyAmountRec::kApplyAction), 0);
    EXPECT_EQ(boxes, before + 1);
    // The comparison goes through std::string so that the text is compared and not the pointers.
    EXPECT_EQ(lastBox, win::LoadStringText(typed == std::string("0")
                                               ? CViewRuvoHKPanApply::kNoAmountText
                                               : CViewRuvoHKPanApply::kOverAvailableText));
  }
  // The broker's own book is asked, not the grid: it shows that neither refused amount reached the
  // broker.
  EXPECT_TRUE(trade.Broker().HKWithdrawals().List(HKAccount()).empty());

  // Two applications signed and sent; each accepted one asks both lists again.
  for (const char* typed : {"1000", "250.5"}) {
    // The amount is put into the cell as if typed; the button method then reads it from the row.
    balance->GetAmountCell()->OnEditChanged(nullptr, typed);
    EXPECT_EQ(view->OnBalanceButton(balance, CRuvoHKPanApplyAmountRec::kApplyAction), IDOK);
    // An accepted application makes the view ask both lists again, which replaces the row objects.
    // The old pointer must not be used after that, so it is cleared here and fetched anew once the
    // query has finished.
    balance = nullptr;  // the rows are made again
    // The expected row count comes from the broker's book: 1 after the first application and 2
    // after the second.
    ASSERT_TRUE(
        Query(view, static_cast<int>(trade.Broker().HKWithdrawals().List(HKAccount()).size())));
    balance =
        dynamic_cast<CRuvoHKPanApplyAmountRec*>(view->GetBalanceGrid()->GetRecords()->GetAt(0));
    ASSERT_NE(balance, nullptr);
  }
  // The open applications are no longer available.
  EXPECT_DOUBLE_EQ(balance->GetRow()->dAvailable, available - 1250.5);
  // The rows follow the order of application, so index 1 is the 250.5 one, and the grid shows it
  // with two decimals.
  ASSERT_EQ(HKRowsOf(view->GetGrid()), 2);
  EXPECT_EQ(HKCellOf(view->GetGrid(), 1, 1), "HKD");
  EXPECT_EQ(HKCellOf(view->GetGrid(), 1, 2), "250.50");
  EXPECT_EQ(HKCellOf(view->GetGrid(), 1, 5), "Applied");

  // The second row's cancel cancels its own application only.
  auto* second = dynamic_cast<CRuvoHKPanApplyWithdrawRec*>(view->GetGrid()->GetRecords()->GetAt(1));
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->HasCancelAction());
  // The reference is copied into a string, because the cancel has the list asked again and the row
  // goes away with it.
  const std::string reference = second->GetRow()->szReference;
  // Another action number does nothing.
  EXPECT_EQ(view->OnApplicationButton(second, CRuvoHKPanApplyAmountRec::kApplyAction), 0);
  EXPECT_EQ(view->OnApplicationButton(second, CRuvoHKPanApplyWithdrawRec::kCancelAction), IDOK);
  // While the list is being refilled there may be no row at index 1; the cast then gives null and
  // the wait goes on. It ends when the new row no longer offers a cancel and the page is ready
  // again.
  ASSERT_TRUE(PumpUntil([&] {
    auto* r = dynamic_cast<CRuvoHKPanApplyWithdrawRec*>(view->GetGrid()->GetRecords()->GetAt(1));
    return r && !r->HasCancelAction() && view->GetQueryButton()->IsWindowEnabled();
  }));
  // Two truth values are compared, so this demands both that the chosen application is cancelled
  // and that no other one is.
  for (const auto& w : trade.Broker().HKWithdrawals().List(HKAccount()))
    EXPECT_EQ(w.cancelled, w.oid == reference) << w.oid;
  balance = dynamic_cast<CRuvoHKPanApplyAmountRec*>(view->GetBalanceGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(balance, nullptr);
  // Of the 1250.5 held by the two applications, 250.5 has come back and 1000 is still held.
  EXPECT_DOUBLE_EQ(balance->GetRow()->dAvailable, available - 1000) << "the cancelled one is back";
  auto* first = dynamic_cast<CRuvoHKPanApplyWithdrawRec*>(view->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->HasCancelAction());
  view->DestroyWindow();
}

// The history lists the account's applications of the period, cancelled ones too.
TEST_F(HKPanApplyTest, TheHistoryListsTheApplicationsOfThePeriod) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // The applications are written straight into the broker's book, without the page or a signature.
  // Apply and Cancel return an error text that is empty on success and fill the record passed in,
  // whose oid is then used for the cancel.
  tsbroker::CBrokerWithdrawal applied, dropped, cancelled;
  ASSERT_EQ(trade.Broker().HKWithdrawals().Apply(HKAccount(), "HKD", "1500.50", "888", &applied),
            "");
  ASSERT_EQ(trade.Broker().HKWithdrawals().Apply(HKAccount(), "USD", "20", "888", &dropped), "");
  ASSERT_EQ(trade.Broker().HKWithdrawals().Cancel(HKAccount(), dropped.oid, &cancelled), "");
  auto* view = MakeView<CViewRuvoHKHisPanApply>("CViewRuvoHKHisPanApply");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->SelectAccountInCombo(HKAccount(), TRUE));
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHisPanApply::kQueryId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  // The test sets no dates, so the period the page starts with has to cover applications made just
  // now. Both are expected, the cancelled one included.
  ASSERT_TRUE(PumpUntil([&] {
    return view->GetPendingCount() == 0 && view->GetQueryButton()->IsWindowEnabled() &&
           HKRowsOf(view->GetGrid()) == 2;
  }));
  EXPECT_EQ(HKCellOf(view->GetGrid(), 0, 2), "HKD");
  EXPECT_EQ(HKCellOf(view->GetGrid(), 0, 3), "1500.50");
  EXPECT_EQ(HKCellOf(view->GetGrid(), 1, 2), "USD");
  // Each row tells its own state.
  EXPECT_EQ(HKCellOf(view->GetGrid(), 0, 5), "Applied");
  EXPECT_EQ(HKCellOf(view->GetGrid(), 1, 5), "Cancelled");
  EXPECT_NE(HKCellOf(view->GetGrid(), 0, 1), "") << "the application's day";
  EXPECT_FALSE(view->GetGrid()->GetColumns()->Find(4)->IsVisible()) << "the remark is hidden";

  // The export writes the shown columns; the hidden remark stays out.
  const std::filesystem::path dir = QoTestScratch() / "hkhispanapply";
  std::filesystem::create_directories(dir);
  {
    // Answers the save dialog with a name that has no extension. Requests of other kinds bring no
    // path, hence the check. The script lives only in this block, so the second export gets its
    // own name.
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.path) *r.path = (dir / "history").string();
      return IDOK;
    });
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHisPanApply::kExportId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetExportButton()->m_hWnd));
  }
  // The page has added ".csv" to the name. The file is written in Big5 and is converted before it
  // is compared with UTF-8 text.
  const std::string file = win::Big5ToUtf8(ReadAll(dir / "history.csv"));
  EXPECT_NE(file.find("HKD,1500.50,"), std::string::npos) << file;
  EXPECT_NE(file.find("USD,20.00,"), std::string::npos) << file;
  // The text looked for belongs to the remark column: it is missing while column 4 is hidden and
  // is found in the second export, after the column has been shown.
  EXPECT_EQ(file.find(win::LoadStringText(67572)), std::string::npos) << file;
  // Shown by the user, the remark is written too.
  view->GetGrid()->GetColumns()->Find(4)->SetVisible(TRUE);
  {
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.path) *r.path = (dir / "shown").string();
      return IDOK;
    });
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHisPanApply::kExportId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetExportButton()->m_hWnd));
  }
  const std::string shown = win::Big5ToUtf8(ReadAll(dir / "shown.csv"));
  EXPECT_NE(shown.find(win::LoadStringText(67572)), std::string::npos) << shown;
  view->DestroyWindow();
}

// The rows as their grids show them: no apply button or editable amount without money, whole
// amounts for "TWD", an empty button and date cell where the answer gives none.
TEST(HKPanApplyRows, CellsFollowTheRow) {
  NXP_BankBalanceInfo balance{};
  std::strcpy(balance.szCurrency, "TWD");
  std::strcpy(balance.szBank1, "888-1");
  std::strcpy(balance.szBank2, "024");
  std::strcpy(balance.szBank3, "LB01");
  // Zero and a negative balance behave alike: no button and a locked amount cell. Only 12.5 gives
  // both.
  for (const double available : {0.0, -5.0, 12.5}) {
    SCOPED_TRACE(available);
    balance.dAvailable = available;
    CRuvoHKPanApplyAmountRec row(&balance, "TWD");
    // A BOOL may hold any nonzero number for true, so it is turned into a bool before it is
    // compared with one.
    EXPECT_EQ(row.HasApplyAction() != FALSE, available > 0);
    EXPECT_EQ(row.GetAmountCell()->IsEnabled() != FALSE, available > 0);
  }
  // The bank parts are not joined in the order of their numbers: "024" goes into the brackets,
  // "LB01" follows, and "888-1" comes last after a hyphen.
  EXPECT_EQ(HKPanBankText(balance.szBank1, balance.szBank2, balance.szBank3), "(024)LB01-888-1");

  // The braces set the whole record to zero, so the first row has no cancel right and date 0. That
  // date is shown as an empty cell and not as a row of zeros.
  NXP_HKQueryWithdrawInfo app{};
  std::strcpy(app.szCurrency, "HKD");
  app.dAmount = 3;
  CRuvoHKPanApplyWithdrawRec none(&app, "HKD");
  EXPECT_FALSE(none.HasCancelAction());
  EXPECT_EQ(none.GetItem(4)->GetCaption(nullptr), "");
  // The cancel right and the date are given to the record only now, and a new row is made from it;
  // the row before has been checked already.
  app.nCancellable = 1;
  app.nDate = 20270102;
  CRuvoHKPanApplyWithdrawRec open(&app, "HKD");
  EXPECT_TRUE(open.HasCancelAction());
  // The cancel button shows a name (its command has no string of its own).
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  // The row is made again with the resources loaded, since the rows above were built without them.
  CRuvoHKPanApplyWithdrawRec named(&app, "HKD");
  auto* cancel = dynamic_cast<CQuickRecItemButton*>(named.GetItem(0));
  // The caption is copied into a string, and a missing or unexpected button gives a text of its
  // own. The resources can then be unloaded before the comparison.
  const std::string caption = cancel && cancel->GetActions()->GetSize() == 1
                                  ? cancel->GetActions()->GetAt(0)->strCaption
                                  : std::string("<no button>");
  resources.Unload();
  EXPECT_EQ(caption, "取消");
  // The date is kept as one number of the form yyyymmdd: 20270102 splits into 2027, 01 and 02.
  EXPECT_EQ(open.GetItem(4)->GetCaption(nullptr), "2027/01/02");
  EXPECT_EQ(CRuvoHKPanApplyConfirmDlg::GetSignAccountType(4), 1);
  EXPECT_EQ(CRuvoHKPanApplyConfirmDlg::GetSignAccountType(3), 2);
}

// The broker's rows as the proxy reads them: garbled ones are left out.
TEST(HKWithdrawAnswer, RowsBecomeRecordsAndGarbledOnesAreLeftOut) {
  // The reader goes by position: field 1 is the reference, 3 the date, 5 the currency, 6 the
  // amount, 10 the remark, 14 to 16 the bank parts and 17 the state.
  CTradeSrvAnswerRecord good{{"A1-H", "W0001", "W", "20270102", "093000", "HKD", "1500.5", "", "0",
                              "", "note", "", "", "API", "888", "024", "LB01", "Applied"},
                             {}};
  NXP_HKQueryWithdrawInfo out{};
  ASSERT_TRUE(tshkwithdraw::ReadApplicationRow(good, &out));
  EXPECT_STREQ(out.szReference, "W0001");
  EXPECT_EQ(out.nDate, 20270102);
  EXPECT_DOUBLE_EQ(out.dAmount, 1500.5);
  EXPECT_EQ(out.nCancellable, 1);
  EXPECT_STREQ(out.szRemark, "note");
  EXPECT_STREQ(out.szStatus, "Applied");
  EXPECT_STREQ(out.szBank2, "024");
  // Each pair spoils one field of a fresh copy of the good row, so that field alone causes the
  // refusal. The reference, currency and amount may not be empty, the amount has to be a number,
  // and the date has to be eight digits without hyphens.
  for (const auto& [index, text] : std::vector<std::pair<std::size_t, const char*>>{
           {1, ""}, {5, ""}, {6, "abc"}, {6, ""}, {3, "2027-01-02"}}) {
    CTradeSrvAnswerRecord bad = good;
    bad.fields[index] = text;
    EXPECT_FALSE(tshkwithdraw::ReadApplicationRow(bad, &out)) << index << " " << text;
  }
  // A past application, in the history page's order of fields.
  const CTradeSrvAnswerRecord past{{"A1-H", "W0002", "W", "20270104", "093000", "USD", "20", "9",
                                    "note", "20270102", "API", "Cancelled"},
                                   {}};
  // This row has two dates: field 9 is the day of the application and goes to nDate, field 3 goes
  // to nConfirmDate. The remark is in field 8 and the state in field 11, so the reader for open
  // applications would not fit.
  ASSERT_TRUE(tshkwithdraw::ReadHistoryRow(past, &out));
  EXPECT_STREQ(out.szReference, "W0002");
  EXPECT_EQ(out.nDate, 20270102);
  EXPECT_EQ(out.nConfirmDate, 20270104);
  EXPECT_DOUBLE_EQ(out.dAmount, 20);
  // The same record is filled again, so the reader has to write the 0 itself; the value could
  // otherwise be the 1 of the application row above.
  EXPECT_EQ(out.nCancellable, 0);
  EXPECT_STREQ(out.szRemark, "note");
  EXPECT_STREQ(out.szStatus, "Cancelled");
  CTradeSrvAnswerRecord garbled = past;
  garbled.fields[9] = "2027-01-02";
  EXPECT_FALSE(tshkwithdraw::ReadHistoryRow(garbled, &out));
  CTradeSrvAnswerRecord row{{"A1-H", "", "HKD", "9", "9", "100", "80.25"}, {}};
  // The row is widened to 24 fields so that index 23, the bank account, exists; the fields between
  // stay empty and are accepted. The available amount is field 6, 80.25, and not the 100 before
  // it.
  row.fields.resize(24);
  row.fields[23] = "888-A1";
  NXP_BankBalanceInfo balance{};
  ASSERT_TRUE(tshkwithdraw::ReadBalanceRow(row, &balance));
  EXPECT_DOUBLE_EQ(balance.dAvailable, 80.25);
  EXPECT_STREQ(balance.szBank1, "888-A1");
  row.fields[6] = "x";
  EXPECT_FALSE(tshkwithdraw::ReadBalanceRow(row, &balance));
  // The cookie is the text of P1 in the follow-up request, taken whole with its closing "=". The
  // blank after "SubCmd=" does no harm, and an answer without such parameters gives an empty text.
  EXPECT_EQ(tshkwithdraw::FollowUpCookie("<Request Cmd='5' SubCmd= '20'><ParametersArray "
                                         "Count='1'><Parameters Count='2'><P0>0</P0><P1>abc=</P1>"
                                         "</Parameters></ParametersArray></Request>"),
            "abc=");
  EXPECT_EQ(tshkwithdraw::FollowUpCookie("<Result Code='0'/>"), "");
}

}  // namespace

// The futures account's money pages against the loopback broker: the paying-in bank accounts
// (totals per currency, one line per bank account), the withdrawal page's two lists asked with
// one press, and an application and its cancel signed with the customer's certificate through
// the confirmation dialog; a refused application keeps the dialog open with the broker's reason.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/FutOptWithdrawConfirmDlg.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/ViewRuvoFutOptOnLineIncome.h"
#include "qo/report/ViewRuvoFutOptPanApply.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "tests/ca/caRuvo/CaTestCerts.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/UrlLaunch.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

constexpr const char* kSecondAccount = "F000000002";

class CPayBankAnswer : public ITSResultTFXPayBankAccount {
 public:
  explicit CPayBankAnswer(std::vector<NXP_TFX_PAYBANKACCOUNT_REC> rows) : m_rows(std::move(rows)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return static_cast<int>(m_rows.size()) + 1; }
  // The last index is a hole in the list: a null record.
  const NXP_TFX_PAYBANKACCOUNT_REC* GetRecord(int i) override {
    return i >= 0 && i < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<std::size_t>(i)]
                                                         : nullptr;
  }

 private:
  std::atomic<ULONG> m_refs{1};
  std::vector<NXP_TFX_PAYBANKACCOUNT_REC> m_rows;
};

class CPayBankResult : public CFakeResult {
 public:
  explicit CPayBankResult(std::vector<NXP_TFX_PAYBANKACCOUNT_REC> rows)
      : CFakeResult(0, "", ""), m_rows(std::move(rows)) {}
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    *result = kind == NXP_RESULT_TFX_PAY_BANK_ACCOUNT ? new CPayBankAnswer(m_rows) : nullptr;
    return *result ? S_OK : E_FAIL;
  }

 private:
  std::vector<NXP_TFX_PAYBANKACCOUNT_REC> m_rows;
};

NXP_TFX_PAYBANKACCOUNT_REC PayBank(const char* id, const char* account, const char* currency,
                                   const char* name, double amount) {
  NXP_TFX_PAYBANKACCOUNT_REC r{};
  std::strcpy(r.szBankID, id);
  std::strcpy(r.szBankAccount, account);
  std::strcpy(r.szCurrency, currency);
  std::strcpy(r.szBankName, name);
  r.dAmount = amount;
  return r;
}

std::string CellOf(CQotReportCtrl* grid, int row, int column) {
  CXTPReportRecord* rec = grid->GetRecords()->GetAt(row);
  CXTPReportColumn* col = grid->GetColumns()->Find(column);
  return rec && col && rec->GetItem(column) ? rec->GetItem(column)->GetCaption(col)
                                            : std::string("?");
}

int RowsOf(CQotReportCtrl* grid) { return grid->GetRecords()->GetCount(); }

// The amount typed into the first application row, as its edit tells the view (-57).
void TypeAmount(CViewRuvoFutOptPanApply* view, const char* text) {
  CQotReportCtrl* grid = view->GetApplyGrid();
  CXTPReportRow* row = grid->GetRows()->GetAt(0);
  ASSERT_NE(row, nullptr);
  auto* rec = dynamic_cast<CRuvoFutOptTFXPanApplyAmountRec*>(row->GetRecord());
  ASSERT_NE(rec, nullptr);
  rec->GetAmountCell()->OnEditChanged(nullptr, text);
  XTP_NM_REPORTRECORDITEM notify{};
  notify.hdr.hwndFrom = grid->m_hWnd;
  notify.hdr.idFrom = CViewRuvoFutOptPanApply::kApplyGridId;
  notify.hdr.code = XTP_NM_REPORT_VALUECHANGED;
  notify.pRow = row;
  notify.pItem = rec->GetAmountCell();
  notify.pColumn = grid->GetColumns()->Find(CViewRuvoFutOptPanApply::kAmountColumn);
  view->SendMessage(WM_NOTIFY, CViewRuvoFutOptPanApply::kApplyGridId,
                    reinterpret_cast<LPARAM>(&notify));
}

class FutOptMoneyTest : public UiTest {
 protected:
  // The broker's futures account of the login's customer.
  static std::string Futures() { return std::string(CViewTradeService::kLoginId) + "-F"; }
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // The broker with the login account as a futures account (and a second one), its
  // certificate on file when asked.
  // The plug-in keeps the certificate of a signer key for the whole process: each certificate
  // has a serial (and so a key) of its own.
  void StartBroker(bool withCertificate) {
    static int issued = 0;
    char serial[8];
    std::snprintf(serial, sizeof serial, "%04X", 0x7E00 + ++issued);
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    if (withCertificate) {
      certs = std::make_unique<CaCertFolder>();
      std::string error;
      ASSERT_TRUE(IssueTestCertificate(
          CaTestAuthority(), CaCertFor(serial, 100, CViewTradeService::kLoginId),
          (certs->Dir() / (std::string(CViewTradeService::kLoginId) + ".p12")).string(), error))
          << error;
      options.certs = {certs->Dir().string(), TestAuthorityCertFile(CaTestAuthority())};
    }
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // A login of every market: the futures commands run.
    CTradeLoginAnswer answer;
    ASSERT_NO_FATAL_FAILURE(SendTradeLogin(*DealMgr(), trade.Object(), CViewTradeService::kLoginId,
                                           CViewTradeService::kPassword, QOV_ACC_DEFAULT, &answer));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_FUTOPT, Futures().c_str()),
                                               TestAccount(QOV_ACC_FUTOPT, kSecondAccount)}));
    if (withCertificate) {
      // The requirement the broker's login names for the account.
      NXP_CA_RECORD ca{};
      ca.nType = 1;
      ca.nRequire = 1;
      std::strcpy(ca.szCLSID, "{caRuvo}");
      std::strcpy(ca.szSigner, CViewTradeService::kLoginId);
      std::snprintf(ca.szSignerKey, sizeof ca.szSignerKey, "%s-%s#%s:1",
                    CViewTradeService::kLoginId, serial, serial);
      std::strcpy(ca.szSignParam, "SHA256");
      ASSERT_EQ(trade.Object()->AddCA(&ca), S_OK);
      std::memset(&ca, 0, sizeof ca);
    }
    GetUidMgrArray().AddUid(CViewTradeService::kService, CViewTradeService::kLoginId,
                            CViewTradeService::kLoginId);
    GetUidMgrArray()
        .FindTradeService(CViewTradeService::kService)
        ->SetCurrentUid(CViewTradeService::kLoginId);
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  // bServiceChange: the service change a page tells its views after they were made (which
  // empties them).
  template <class V>
  V* MakeView(const char* cls, bool bServiceChange = true) {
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
    if (bServiceChange) view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    return view;
  }
  template <class V>
  void Press(V* view) {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(V::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  std::unique_ptr<CaCertFolder> certs;
};

TEST_F(FutOptMoneyTest, PayingInListsTotalsPerCurrencyAndOneLinePerBankAccount) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(false));
  auto* view = MakeView<CViewRuvoFutOptOnLineIncome>("CViewRuvoFutOptOnLineIncome");
  ASSERT_NE(view, nullptr);
  // The broker's one bank account of the futures account.
  Press(view);
  ASSERT_TRUE(PumpUntil(
      [&] { return view->GetQueryButton()->IsWindowEnabled() && RowsOf(view->GetGrid()) > 0; }));
  ASSERT_EQ(RowsOf(view->GetGrid()), 1);
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 0), "NTD");
  ASSERT_EQ(RowsOf(view->GetLowerGrid()), 1);
  EXPECT_EQ(CellOf(view->GetLowerGrid(), 0, 0), CViewRuvoFutOptOnLineIncome::kHolderText);
  EXPECT_EQ(CellOf(view->GetLowerGrid(), 0, 1), "Loopback Bank:812-" + Futures() + "-01");

  // Totals by currency in the order they first appear; a nameless bank shows its codes; the
  // holder stands on the first line only; a null record is skipped.
  auto* result = new CPayBankResult({PayBank("812", "001", "TWD", "Bank A", 100.1),
                                     PayBank("700", "9-9", "USD", "", 5),
                                     PayBank("813", "002", "TWD", "Bank B", 50.2)});
  ASSERT_TRUE(view->OnRequestResult(result));
  result->Release();
  ASSERT_EQ(RowsOf(view->GetGrid()), 2);
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 0), "TWD");
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 1), "150.30");
  EXPECT_EQ(CellOf(view->GetGrid(), 1, 0), "USD");
  EXPECT_EQ(CellOf(view->GetGrid(), 1, 1), "5.00");
  ASSERT_EQ(RowsOf(view->GetLowerGrid()), 3);
  EXPECT_EQ(view->GetCopies().size(), 3u);
  const char* banks[] = {"Bank A:812-001", "700-9-9", "Bank B:813-002"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CellOf(view->GetLowerGrid(), i, 1), banks[i]);
    EXPECT_EQ(CellOf(view->GetLowerGrid(), i, 0),
              i == 0 ? std::string(CViewRuvoFutOptOnLineIncome::kHolderText) : std::string());
  }
  // The two grids share the height under the title.
  CRect upper, lower;
  view->GetGrid()->GetWindowRect(&upper);
  view->GetLowerGrid()->GetWindowRect(&lower);
  EXPECT_EQ(upper.bottom, lower.top);
  EXPECT_EQ(upper.Height(), lower.Height());
  view->DestroyWindow();
}

// The bank-account choices of an application row: each bank account carrying the row's
// currency, in bank id then account order, named by its bank or by its codes; the first is
// taken; a single choice has no drop-down and none leaves the row without its apply action.
TEST(FutOptPanApplyRows, TheRowsCurrencyPicksItsBankAccounts) {
  FutOptBankMap banks;
  banks[{"812", "A-01"}] = {{"TWD", "USD"}, "Bank A"};
  banks[{"700", "B-02"}] = {{"TWD"}, ""};
  struct Case {
    const char* currency;
    std::vector<std::string> choices;
    bool dropDown;
  };
  const Case cases[] = {
      {"TWD", {"700-B-02", "Bank A"}, true}, {"USD", {"Bank A"}, false}, {"JPY", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    auto* order = new COrder;
    order->m_strCurrency = c.currency;
    CRuvoFutOptTFXPanApplyAmountRec row(order, banks);
    CFutOptBankCombo* bank = row.GetBankCell();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->GetChoiceCount(), static_cast<int>(c.choices.size()));
    EXPECT_EQ(bank->IsButtonShown() != FALSE, c.dropDown);
    EXPECT_EQ(row.HasApplyAction() != FALSE, !c.choices.empty());
    if (c.choices.empty()) {
      EXPECT_EQ(row.m_strBankID, "");
      continue;
    }
    EXPECT_EQ(bank->GetCaption(nullptr), c.choices[0]);
    EXPECT_EQ(row.m_strBankText, c.choices[0]);
    EXPECT_EQ(row.m_strBankID, c.currency == std::string("TWD") ? "700" : "812");
  }
}

// The grid draws a button's name in place of its image: the cancel command has no string of its
// own, so its button carries one; the apply command is named by its own string.
TEST(FutOptPanApplyRows, RowButtonsHaveNames) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  auto shownName = [](CXTPReportRecordItem* item) {
    auto* cell = dynamic_cast<CQuickRecItemButton*>(item);
    if (!cell || cell->GetActions()->GetSize() != 1) return std::string("<no button>");
    const QuickButtonAction* action = cell->GetActions()->GetAt(0);
    return action->strCaption.empty() ? win::LoadStringText(static_cast<UINT>(action->nActionID))
                                      : action->strCaption;
  };
  auto* open = new COrder;
  open->m_nActions = 1;
  CRuvoFutOptFXPanApplyWithdrawRec cancellable(open, "NTD");
  ASSERT_TRUE(cancellable.HasCancelAction());
  EXPECT_EQ(shownName(cancellable.GetItem(cancellable.GetItemCount() - 1)), "取消");
  FutOptBankMap banks;
  banks[{"812", "A-01"}] = {{"TWD"}, "Bank A"};
  auto* balance = new COrder;
  balance->m_strCurrency = "TWD";
  CRuvoFutOptTFXPanApplyAmountRec applicable(balance, banks);
  ASSERT_TRUE(applicable.HasApplyAction());
  EXPECT_EQ(shownName(applicable.GetItem(applicable.GetItemCount() - 1)), "送出");
  resources.Unload();
}

TEST_F(FutOptMoneyTest, OnePressAsksBothListsAndAnAnswerForAnotherAccountIsDropped) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(false));
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  auto* view = MakeView<CViewRuvoFutOptPanApply>("CViewRuvoFutOptPanApply");
  ASSERT_NE(view, nullptr);
  // The applications made show no entry date, entry time or currency.
  for (int column = 0; column < 9; ++column) {
    CXTPReportColumn* c = view->GetGrid()->GetColumns()->Find(column);
    ASSERT_NE(c, nullptr) << column;
    EXPECT_EQ(c->IsVisible() != FALSE, column != 2 && column != 3 && column != 8) << column;
  }
  ASSERT_TRUE(view->SelectAccountInCombo(Futures(), TRUE));
  Press(view);
  EXPECT_FALSE(view->GetQueryButton()->IsWindowEnabled()) << "disabled until both lists came";
  ASSERT_TRUE(PumpUntil([&] {
    return view->GetQueryButton()->IsWindowEnabled() && view->GetMode() == 1 &&
           view->BothAnswered();
  }));
  ASSERT_EQ(RowsOf(view->GetApplyGrid()), 1);
  EXPECT_EQ(CellOf(view->GetApplyGrid(), 0, 1), "Loopback Bank");
  EXPECT_EQ(RowsOf(view->GetGrid()), 0) << "no applications yet";
  EXPECT_EQ(view->GetBankMap().size(), 1u);

  // The page keeps both answers: a view made again shows them without asking.
  view->DestroyWindow();
  view = MakeView<CViewRuvoFutOptPanApply>("CViewRuvoFutOptPanApply", false);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetPendingCount(), 0);
  EXPECT_EQ(RowsOf(view->GetApplyGrid()), 1);
  EXPECT_EQ(view->GetMode(), 1);
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());

  // Another account chosen while the answers are on their way: their rows are not shown (the
  // broker knows no such account for the follow-up, which ends the press).
  Press(view);
  ASSERT_TRUE(view->SelectAccountInCombo(kSecondAccount, TRUE));
  ASSERT_TRUE(PumpUntil([&] {
    return view->GetQueryButton()->IsWindowEnabled() && view->GetPendingCount() == 0 &&
           view->GetMode() == 1;
  }));
  EXPECT_EQ(RowsOf(view->GetApplyGrid()), 0);
  view->DestroyWindow();
}

TEST_F(FutOptMoneyTest, ASignedApplicationIsListedAndCancelledAndARefusedOneKeepsTheDialog) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(true));
  // The empty list of applications is told in a box.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  auto* view = MakeView<CViewRuvoFutOptPanApply>("CViewRuvoFutOptPanApply");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->SelectAccountInCombo(Futures(), TRUE));
  auto queried = [&] {
    return PumpUntil([&] {
      return view->GetQueryButton()->IsWindowEnabled() && view->GetMode() == 1 &&
             view->BothAnswered() && RowsOf(view->GetApplyGrid()) == 1;
    });
  };
  Press(view);
  ASSERT_TRUE(queried());
  auto* row =
      dynamic_cast<CRuvoFutOptTFXPanApplyAmountRec*>(view->GetApplyGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);

  // More than the account may withdraw: the broker's reason shows, OK stays disabled, and only
  // Cancel closes the dialog.
  struct Seen {
    std::string text;
    bool okEnabled = true;
  } seen;
  auto pressOk = [&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    if (::IsWindow(r.window)) {
      CWnd* text = CWnd::FromHandle(::GetDlgItem(r.window, CFutOptWithdrawConfirmDlg::kTextId));
      if (text) text->GetWindowText(seen.text);
      seen.okEnabled = ::IsWindowEnabled(::GetDlgItem(r.window, IDOK)) != FALSE;
    }
    return IDCANCEL;
  };
  ASSERT_NO_FATAL_FAILURE(TypeAmount(view, "1000000000000"));
  EXPECT_EQ(row->m_dAmount, 1e12);
  {
    win::CModalScript script(pressOk);
    EXPECT_EQ(view->OpenConfirm(row, FALSE), CFutOptWithdrawConfirmDlg::kEndClosed);
  }
  EXPECT_EQ(seen.text, "more than the withdrawable amount");
  EXPECT_FALSE(seen.okEnabled);
  EXPECT_TRUE(trade.Broker().FutWithdrawals().List(Futures()).empty());

  // A withdrawable amount: accepted, and both lists are asked again.
  ASSERT_NO_FATAL_FAILURE(TypeAmount(view, "1000"));
  {
    win::CModalScript script(pressOk);
    EXPECT_EQ(view->OpenConfirm(row, FALSE), CFutOptWithdrawConfirmDlg::kEndAccepted);
  }
  ASSERT_TRUE(PumpUntil([&] {
    return RowsOf(view->GetGrid()) == 1 && view->BothAnswered() &&
           view->GetQueryButton()->IsWindowEnabled();
  }));
  ASSERT_EQ(trade.Broker().FutWithdrawals().List(Futures()).size(), 1u);
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 0), Futures());
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 1), "812-" + Futures() + "-01");
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 6), "1000.00");
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 8), "NTD");
  auto* made =
      dynamic_cast<CRuvoFutOptFXPanApplyWithdrawRec*>(view->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->HasCancelAction());

  // Its cancel, signed as well: the application can no longer be cancelled.
  {
    win::CModalScript script(pressOk);
    EXPECT_EQ(view->OpenConfirm(made, TRUE), CFutOptWithdrawConfirmDlg::kEndAccepted);
  }
  ASSERT_TRUE(PumpUntil([&] {
    auto* r =
        dynamic_cast<CRuvoFutOptFXPanApplyWithdrawRec*>(view->GetGrid()->GetRecords()->GetAt(0));
    return r && !r->HasCancelAction() && view->BothAnswered();
  }));
  EXPECT_TRUE(trade.Broker().FutWithdrawals().List(Futures())[0].cancelled);

  // A cancel the broker refuses shows its reason and closes the dialog with 2; nothing is asked
  // again.
  auto* cancelled =
      dynamic_cast<CRuvoFutOptFXPanApplyWithdrawRec*>(view->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(cancelled, nullptr);
  seen = {};
  {
    win::CModalScript script(pressOk);
    EXPECT_EQ(view->OpenConfirm(cancelled, TRUE), CFutOptWithdrawConfirmDlg::kEndRefused);
  }
  EXPECT_EQ(seen.text, "already cancelled");
  PumpPosted(5);
  EXPECT_EQ(view->GetPendingCount(), 0) << "a refused cancel asks nothing again";
  EXPECT_EQ(view->GetMode(), 1);
  view->DestroyWindow();
}

// A row's button fills the dialog from the row: an application without a currency asks for
// "TWD", a cancel without a bank id sends "TWD" as the bank, and the account type follows the
// row's deal kind.
TEST_F(FutOptMoneyTest, TheConfirmationIsFilledFromItsRow) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(false));
  auto* view = MakeView<CViewRuvoFutOptPanApply>("CViewRuvoFutOptPanApply");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->SelectAccountInCombo(Futures(), TRUE));
  struct Seen {
    bool opened = false;
    BOOL cancel = FALSE;
    std::string bankID, bankAccount, currency, reference, uid;
    double amount = 0;
    int applyTime = 0, accType = -1;
  };
  auto run = [&](CStockTradeRec* row, BOOL cancel) {
    Seen seen;
    win::CModalScript script([&](const win::ModalRequest& r) {
      auto* dialog = dynamic_cast<CFutOptWithdrawConfirmDlg*>(CWnd::FromHandle(r.window));
      if (r.kind != win::ModalKind::Dialog || !dialog) return IDCANCEL;
      seen = {true,
              dialog->m_bCancelMode,
              dialog->m_strBankID,
              dialog->m_strBankAccount,
              dialog->m_strCurrency,
              dialog->m_strReference,
              dialog->m_strUID,
              dialog->m_dAmount,
              dialog->m_nApplyTime,
              dialog->m_nAccType};
      return IDCANCEL;
    });
    EXPECT_EQ(view->OpenConfirm(row, cancel), CFutOptWithdrawConfirmDlg::kEndClosed);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.cancel, cancel);
    EXPECT_EQ(seen.uid, CViewTradeService::kLoginId);
    return seen;
  };

  auto* applyOrder = new COrder;
  applyOrder->m_strServiceID = CViewTradeService::kService;
  CRuvoFutOptTFXPanApplyAmountRec apply(applyOrder, FutOptBankMap{});
  apply.m_strBankID = "812";
  apply.m_strBankAccount = "A-01";
  apply.m_dAmount = 250;
  const Seen application = run(&apply, FALSE);
  EXPECT_EQ(application.currency, "TWD");
  EXPECT_EQ(application.bankID, "812");
  EXPECT_EQ(application.bankAccount, "A-01");
  EXPECT_EQ(application.amount, 250);

  struct Kind {
    int deal, accType;
  } const kinds[] = {{DEAL_STOCK, 1}, {DEAL_FOREIGN, 1}, {DEAL_HK, 3}, {DEAL_FUTURE, 2}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.deal);
    auto* order = new COrder;
    order->m_strServiceID = CViewTradeService::kService;
    order->m_strBroker2 = "B-02";
    order->m_nTDate = 20270102;
    order->m_nTime2 = 93000;
    order->m_strOID = "W0009";
    order->m_nDealType = k.deal;
    CRuvoFutOptFXPanApplyWithdrawRec made(order, "NTD");
    const Seen cancel = run(&made, TRUE);
    EXPECT_EQ(cancel.bankID, "TWD") << "no bank id";
    EXPECT_EQ(cancel.bankAccount, "B-02");
    EXPECT_EQ(cancel.reference, "W0009");
    EXPECT_EQ(cancel.applyTime, static_cast<int>(COrderUtil::ConvertTime(20270102, 93000)));
    EXPECT_EQ(cancel.accType, k.accType);
  }
  EXPECT_TRUE(trade.Broker().FutWithdrawals().List(Futures()).empty()) << "nothing was sent";
  view->DestroyWindow();
}

// Without the customer's certificate nothing is signed and nothing is sent.
TEST_F(FutOptMoneyTest, AnApplicationThatCannotBeSignedIsNotSent) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(false));
  ITSObject* object = trade.Object();
  NXP_ACCOUNT_INFO account{};
  ASSERT_TRUE(DealMgr()->BuildRequestAccInfo(object, &account, Futures(), "", '5', QOV_ACC_FUTOPT));
  for (const BOOL cancel : {FALSE, TRUE}) {
    SCOPED_TRACE(cancel ? "cancel" : "application");
    CFutOptWithdrawConfirmDlg dialog(&host);
    dialog.m_bCancelMode = cancel;
    dialog.m_strBankID = "812";
    dialog.m_strBankAccount = Futures() + "-01";
    dialog.m_strCurrency = "NTD";
    dialog.m_dAmount = 10;
    dialog.m_strReference = "W0001";
    dialog.m_strServiceID = CViewTradeService::kService;
    dialog.m_strUID = CViewTradeService::kLoginId;
    dialog.m_nAccType = QOV_ACC_FUTOPT;
    dialog.SetServiceObject(object);
    dialog.SetAccountInfo(account);
    std::string text;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      CWnd* shown = CWnd::FromHandle(::GetDlgItem(r.window, CFutOptWithdrawConfirmDlg::kTextId));
      shown->GetWindowText(text);
      EXPECT_EQ(text, win::LoadStringText(cancel ? 37470 : 37467));
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      if (::IsWindow(r.window)) shown->GetWindowText(text);
      return IDCANCEL;
    });
    const INT_PTR end = dialog.DoModal();
    EXPECT_EQ(end, cancel ? CFutOptWithdrawConfirmDlg::kEndRefused
                          : CFutOptWithdrawConfirmDlg::kEndClosed);
    EXPECT_EQ(text, win::LoadStringText(cancel ? 37471 : 37468));
  }
  std::memset(&account, 0, sizeof account);
  EXPECT_TRUE(trade.Broker().FutWithdrawals().List(Futures()).empty());
}

// A signature must be over the very fields the page sends: one over another text is refused
// before the broker sees the application.
TEST_F(FutOptMoneyTest, ASignatureOverAnotherTextIsRefused) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(true));
  ITSObject* object = trade.Object();
  NXP_ACCOUNT_INFO account{};
  ASSERT_TRUE(DealMgr()->BuildRequestAccInfo(object, &account, Futures(), "", '5', QOV_ACC_FUTOPT));
  NXP_TFX_WithdrawParam param{};
  std::strcpy(param.szBankID, "812");
  std::strcpy(param.szBankAccount, (Futures() + "-01").c_str());
  std::strcpy(param.szCurrency, "NTD");
  param.dAmount = 10;
  param.cKind = NXP_TFX_WITHDRAW_KIND;
  for (const bool tampered : {true, false}) {
    SCOPED_TRACE(tampered ? "another text signed" : "its own text signed");
    ITSRequest* request = nullptr;
    ASSERT_TRUE(NXPRequest_TFXWithdraw(object, &request, &param));
    if (tampered) request->SetInitSignString("NTD|1000000|elsewhere|812");
    ASSERT_GE(request->AddAccInfo(&account), 0);
    ASSERT_TRUE(DealMgr()->RequestDoSign(CViewTradeService::kService, CViewTradeService::kLoginId,
                                         request, QOV_ACC_FUTOPT, nullptr, -1, NXP_CADATA_REQUEST))
        << DealMgr()->GetLastSignError();
    ITSResult* result = nullptr;
    ASSERT_TRUE(DealMgr()->HandleRequest(request, &result, 0));
    ASSERT_NE(result, nullptr);
    if (tampered) {
      EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
      EXPECT_STREQ(result->GetDescription(), "the application is not signed");
    } else {
      EXPECT_EQ(result->GetResultCode(), 0) << result->GetDescription();
      ITSResultTFXWithdraw* verdict = nullptr;
      ASSERT_TRUE(NXPResult_TFXWithdraw(result, &verdict));
      EXPECT_EQ(verdict->GetRecord()->nCode, 0) << verdict->GetRecord()->szMessage;
      verdict->Release();
    }
    result->Release();
    request->Release();
    EXPECT_EQ(trade.Broker().FutWithdrawals().List(Futures()).size(), tampered ? 0u : 1u);
  }
  std::memset(&account, 0, sizeof account);
}

std::vector<std::string>& OpenedUrls() {
  static std::vector<std::string> urls;
  return urls;
}

// The service's settings name the deposit page of the view (text 2 of its entry) and the
// currencies' names: the page opens in the browser when the view is first shown, and the totals
// carry the names.
TEST_F(FutOptMoneyTest, TheDepositPageOpensAtTheServicesAddressAndCurrenciesTakeTheirNames) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(false));
  constexpr unsigned kViewId = 5840;
  CScopedTradeSvcSettings settings;
  ViewSetting info;
  info.url = "https://deposit.example/pay?from=qo";
  settings.Get(CViewTradeService::kService)->SetViewSetting(kViewId, info);
  settings.Get(CViewTradeService::kService)->SetCurrencies({{"NTD", "新台幣"}});
  OpenedUrls().clear();
  win::SetUrlLaunchHook([](const std::string& url) {
    OpenedUrls().push_back(url);
    return true;
  });
  auto* view = dynamic_cast<CViewRuvoFutOptOnLineIncome*>(
      CRuntimeClass::FromName("CViewRuvoFutOptOnLineIncome")->CreateObject());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 560), &host, AFX_IDW_PANE_FIRST,
                           nullptr));
  view->SetViewId(kViewId);
  view->SetViewType(0);
  view->ShowWindow(SW_SHOW);
  host.m_hCurrent = view->m_hWnd;
  view->SendMessage(WM_INITIALUPDATE);
  win::SetUrlLaunchHook(nullptr);
  ASSERT_EQ(OpenedUrls(), std::vector<std::string>{info.url});
  EXPECT_EQ(view->GetOpenedUrl(), info.url);
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  Press(view);
  ASSERT_TRUE(PumpUntil([&] { return RowsOf(view->GetGrid()) == 1; }));
  EXPECT_EQ(CellOf(view->GetGrid(), 0, 0), "新台幣");
  view->DestroyWindow();
}

}  // namespace

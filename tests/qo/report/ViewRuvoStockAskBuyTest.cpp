// The public-offering page against the loopback broker: made by class name as the trade page's
// layout names it, it lists the broker's offerings for the chosen stock account; an offering
// applied for through the signed confirmation shows no apply button until the next query, and
// an application without a quantity is refused before anything is sent.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QozVariantReportCtrl.h"
#include "qo/report/RuvoPurchaseConfirmDlg.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockAskBuy.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "tests/ca/caRuvo/CaTestCerts.h"
#include "toolkit/ReportControl.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// SetUp only loads the resources. Each test has to call StartBroker and then Make, in that order,
// because the page opens on the account and the login that StartBroker sets up.
class ViewRuvoStockAskBuyTest : public UiTest {
 protected:
  // The stock account bears the login's own id, so the page's done marks and the broker's record
  // of applications are asked for under the same string.
  static constexpr const char* kAccount = CViewTradeService::kLoginId;
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  // The window goes first, while the trade service and the resources its page uses are still
  // there. This also runs after a failed assert in the test.
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // The broker with the login's test certificate, so that applications are signed.
  void StartBroker() {
    // The counter is static, so each call in one run gets a new serial: 7E01 first, then 7E02.
    // Four hex digits and the terminator fit the buffer.
    static int issued = 0;
    char serial[8];
    std::snprintf(serial, sizeof serial, "%04X", 0x7E00 + ++issued);
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    certs = std::make_unique<CaCertFolder>();
    std::string error;
    // The certificate file is written under the login's id before the broker starts, because the
    // options passed to Start name its folder.
    ASSERT_TRUE(IssueTestCertificate(
        CaTestAuthority(), CaCertFor(serial, 100, CViewTradeService::kLoginId),
        (certs->Dir() / (std::string(CViewTradeService::kLoginId) + ".p12")).string(), error))
        << error;
    options.certs = {certs->Dir().string(), TestAuthorityCertFile(CaTestAuthority())};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_STOCK, kAccount)}));
    // This record ties the login to the certificate just issued. The signer key is built from the
    // login and that serial, for the first call ending in 7E01#7E01:1, so both places must use the
    // same serial.
    NXP_CA_RECORD ca{};
    ca.nType = 1;
    ca.nRequire = 1;
    std::strcpy(ca.szCLSID, "{caRuvo}");
    std::strcpy(ca.szSigner, CViewTradeService::kLoginId);
    std::snprintf(ca.szSignerKey, sizeof ca.szSignerKey, "%s-%s#%s:1", CViewTradeService::kLoginId,
                  serial, serial);
    std::strcpy(ca.szSignParam, "SHA256");
    ASSERT_EQ(trade.Object()->AddCA(&ca), S_OK);
    // The uid is added first, as the next statement looks up the service and uses the result
    // directly to make this login the current one.
    GetUidMgrArray().AddUid(CViewTradeService::kService, CViewTradeService::kLoginId,
                            CViewTradeService::kLoginId);
    GetUidMgrArray()
        .FindTradeService(CViewTradeService::kService)
        ->SetCurrentUid(CViewTradeService::kLoginId);
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  CViewRuvoStockAskBuy* Make() {
    // The lookup by name works only while the page's class is registered under this exact text.
    // Failures return null because a fatal assert cannot be used in a function with a result; the
    // tests check the pointer instead.
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoStockAskBuy");
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    auto* v = dynamic_cast<CViewRuvoStockAskBuy*>(cls->CreateObject());
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(
        v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->ShowWindow(SW_SHOW);
    // The host learns of its page, and the page of its service, before the initial update, so that
    // its first fill already finds both. PumpPosted then handles the messages posted meanwhile.
    host.m_hCurrent = v->m_hWnd;
    v->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    v->SendMessage(WM_INITIALUPDATE);
    PumpPosted();
    return v;
  }
  // An enabled query button marks an idle page, so it is waited for both before the press and
  // after it.
  void Query(CViewRuvoStockAskBuy* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockAskBuy::kQueryId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  // The symbol matches as a prefix, so a market suffix on the stored one does no harm. The tests
  // look rows up again after each change rather than keep a number, since the list may have been
  // filled anew.
  int RowOf(CViewRuvoStockAskBuy* v, const std::string& symbol) {
    for (int i = 0; i < v->GetRowCount(); ++i) {
      CRuvoStockAskBuyRec* rec = v->GetRowRecord(i);
      if (rec && rec->GetOrder() && rec->GetOrder()->m_strSymbol.rfind(symbol, 0) == 0) return i;
    }
    return -1;
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  // Made in StartBroker and held for the whole test, so that the folder is there as long as the
  // broker runs.
  std::unique_ptr<CaCertFolder> certs;
};

TEST_F(ViewRuvoStockAskBuyTest, AnAppliedOfferingShowsNoApplyButtonUntilTheNextQuery) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  auto* v = Make();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoStockAskBuy::kTitle));
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), ASKBUY_COLUMNS);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(v->GetQueryAccount(), kAccount);
  const int first = RowOf(v, "6951");
  const int second = RowOf(v, "6952");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  CRuvoStockAskBuyRec* rec = v->GetRowRecord(first);
  ASSERT_TRUE(rec->HasApplyButton());
  EXPECT_DOUBLE_EQ(rec->GetOrder()->m_dPrice, 58);
  EXPECT_EQ(rec->GetOrder()->m_nVolume, 1000);
  EXPECT_EQ(rec->GetItem(ASKBUY_COL_QTY)->GetCaption(nullptr), "1000");
  // The subscription days one under the other.
  auto* period = dynamic_cast<CQozReportRecordItemVariant*>(rec->GetItem(ASKBUY_COL_PERIOD));
  ASSERT_NE(period, nullptr);
  ASSERT_EQ(period->GetSubItemCount(), 2);
  // Ten characters is the length of a date such as 2027/01/05, so each line holds one full date.
  EXPECT_EQ(period->GetSubItem(0)->GetCaption(nullptr).size(), 10u);
  EXPECT_NE(dynamic_cast<CQozVariantReportCtrl*>(v->GetGrid()), nullptr);

  // Applied and confirmed: the page says so and the row shows no apply button any more.
  std::vector<std::string> boxes;
  {
    // Message boxes are recorded and closed with OK. The dialog gets an OK press, and when its
    // window is still there afterwards the script answers cancel, so a dialog that refuses the
    // press fails the check below instead of waiting.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) {
        boxes.push_back(r.text);
        return IDOK;
      }
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return ::IsWindow(r.window) ? IDCANCEL : IDOK;
    });
    EXPECT_EQ(v->OnRowButton(v->GetRowRecord(first)), IDOK);
  }
  EXPECT_TRUE(trade.Broker().Offerings().HasApplied(kAccount, "6951"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(CViewRuvoStockAskBuy::kAppliedText));
  ASSERT_EQ(v->GetRowCount(), 3);
  // The broker keeps its own record of the application, while the button goes by the page's done
  // mark. The second offering must keep its button.
  EXPECT_FALSE(v->GetRowRecord(RowOf(v, "6951"))->HasApplyButton());
  EXPECT_TRUE(v->GetRowRecord(RowOf(v, "6952"))->HasApplyButton());
  EXPECT_TRUE(v->IsDone(kAccount, "6951"));

  // The next query forgets it: the broker's list offers it again.
  ASSERT_NO_FATAL_FAILURE(Query(v));
  // Only the page's mark is dropped. The rows are made from the broker's list again, and that list
  // decides whether there is a button.
  EXPECT_FALSE(v->IsDone(kAccount, "6951"));
  EXPECT_TRUE(v->GetRowRecord(RowOf(v, "6951"))->HasApplyButton());
}

TEST_F(ViewRuvoStockAskBuyTest, AnApplicationWithoutAQuantityIsRefusedBeforeItIsSent) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  auto* v = Make();
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  const int row = RowOf(v, "6952");
  ASSERT_GE(row, 0);
  // Changes the order held by the row's record, which is the record handed to OnRowButton below.
  v->GetRowRecord(row)->GetOrder()->m_nVolume = 0;
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) {
      boxes.push_back(r.text);
      return IDOK;
    }
    ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The press on OK must not get through with a quantity of 0. The script ends the dialog as
    // cancelled in any case, so the broker's record checked below is what shows that nothing was
    // sent.
    return IDCANCEL;
  });
  EXPECT_NE(v->OnRowButton(v->GetRowRecord(row)), IDOK);
  EXPECT_FALSE(trade.Broker().Offerings().HasApplied(kAccount, "6952"));
  // No box at all also means that the applied text was not shown.
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(v->GetRowRecord(RowOf(v, "6952"))->HasApplyButton());
  EXPECT_FALSE(v->IsDone(kAccount, "6952"));
}

TEST(AskBuyRules, KeysAndDates) {
  // The account is part of the key, so an application under one account leaves the button for
  // another.
  EXPECT_EQ(CViewRuvoStockAskBuy::MakeDoneKey("A1", "6951"), "A1_6951");
  EXPECT_EQ(AskBuyDateText(20270105), "2027/01/05");
  // A date of 0 means no day is given and shows dashes instead of a date of zeros.
  EXPECT_EQ(AskBuyDateText(0), "--");
}

}  // namespace

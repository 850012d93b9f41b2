// The application for a public offering against the loopback broker: the confirmation shows
// the offering, signs the application with the customer's certificate and sends it; the broker
// keeps it, refuses a second one, and a failure keeps the dialog open with OK disabled.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvPurchase.h"
#include "qo/report/Detail.h"
#include "qo/report/RuvoPurchaseConfirmDlg.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "tests/ca/caRuvo/CaTestCerts.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

TEST(PurchaseConfirmRules, SigningTypeSymbolAndCellWidths) {
  const struct {
    int kind, type;
  } kinds[] = {
      {DEAL_STOCK, 1}, {DEAL_FOREIGN, 1}, {DEAL_HK, 3}, {DEAL_FUTURE, 2}, {DEAL_OPTION, 2}};
  for (const auto& k : kinds)
    EXPECT_EQ(CRuvoPurchaseConfirmDlg::SignAccountType(k.kind), k.type) << k.kind;

  // Without a trade id the id is cut before its last dot; no dot, or a dot first, leaves it.
  const struct {
    const char *id, *sent;
  } symbols[] = {{"6951", "6951"}, {"6951.TW", "6951"}, {"A.B.TW", "A.B"}, {".TW", ".TW"}};
  for (const auto& s : symbols)
    EXPECT_EQ(CRuvoPurchaseConfirmDlg::ApplicationSymbol(s.id), s.sent) << s.id;

  // A service without a trading date applies for the day of the clock (local time).
  std::tm noon{};
  noon.tm_year = 127;
  noon.tm_mon = 0;
  noon.tm_mday = 2;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  EXPECT_EQ(CRuvoPurchaseConfirmDlg::ApplicationDate("NO-SUCH-SERVICE", std::mktime(&noon)),
            20270102);

  // The room left is shared equally (integer share); texts wider than the panel gain nothing.
  EXPECT_EQ(CDetail::ExtraWidth(400, {40, 50, 60, 70}), (400 - 4 * 12 - 220) / 4);
  EXPECT_EQ(CDetail::ExtraWidth(100, {40, 50, 60, 70}), 0);
  EXPECT_EQ(CDetail::ExtraWidth(100, {}), 0);
}

TEST(PurchaseOfferingRows, AGarbledRowIsLeftOut) {
  auto row = [](std::vector<std::string> f) { return CTradeSrvAnswerRecord{std::move(f), {}}; };
  const std::vector<std::string> good = {
      "6951",     "Optics",   "1",        "58.5",     "72",       "1000",     "2400000", "3",
      "20270101", "20270103", "20270104", "20270105", "20270107", "20270111", "9800",    "0"};
  NXP_PURCHASEQUERY_REC r;
  ASSERT_TRUE(tspurchase::ReadOffering(row(good), &r));
  EXPECT_STREQ(r.szSymbol, "6951");
  EXPECT_EQ(r.dPrice, 58.5);
  EXPECT_EQ(r.nQty, 1000);
  EXPECT_EQ(r.nQty3, 3);
  EXPECT_EQ(r.nDates[0], 20270101);
  EXPECT_EQ(r.nDates[5], 20270111);
  EXPECT_STREQ(r.szBroker, "9800");
  EXPECT_EQ(r.nCanApply, 1);
  const struct {
    std::size_t field;
    const char* text;
  } bad[] = {{0, ""}, {3, "5x"}, {5, "many"}, {9, "2027-01-03"}};
  for (const auto& b : bad) {
    std::vector<std::string> f = good;
    f[b.field] = b.text;
    EXPECT_FALSE(tspurchase::ReadOffering(row(f), &r)) << b.field << " " << b.text;
  }
}

class PurchaseDetailPaint : public UiTest {};

// The cells widen to fill the panel: the last cell's right line falls within one pixel per cell
// of the content's right edge; captions sit on pink, the first value on grey, the rest on white.
TEST_F(PurchaseDetailPaint, TheCellsFillThePanel) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  CTestQotHost host;
  ASSERT_TRUE(host.CreateTop(0, 0, 500, 100, WS_POPUP | WS_VISIBLE));
  CDetail panel;
  ASSERT_TRUE(
      panel.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 60), &host, 655, nullptr));
  panel.SetValues("6951", "1000", "58.0000", "A");
  panel.Invalidate();
  panel.UpdateWindow();
  CClientDC dc(&panel);
  const COLORREF line = RGB(182, 179, 177);
  std::vector<int> lines;
  for (int x = 0; x < 400; ++x)
    if (dc.GetPixel(x, 15) == line) lines.push_back(x);
  // Five vertical lines two pixels wide: the left edge and one after each cell.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], 6);
  EXPECT_EQ(lines[1], 7);
  EXPECT_GT(lines[8], 392 - 4);
  EXPECT_LE(lines[8], 392);
  EXPECT_EQ(dc.GetPixel(9, 15), RGB(253, 230, 232));
  EXPECT_EQ(dc.GetPixel(9, 40), RGB(241, 242, 242));
  EXPECT_EQ(dc.GetPixel(lines[2] + 3, 40), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(9, 29), line) << "the caption's bottom line";
  panel.DestroyWindow();
  host.DestroyWindow();
  resources.Unload();
}

class PurchaseConfirmTest : public UiTest {
 protected:
  static constexpr const char* kAccount = CViewTradeService::kLoginId;
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    std::memset(&account, 0, sizeof account);
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  void StartBroker(bool withCertificate) {
    static int issued = 0;
    char serial[8];
    std::snprintf(serial, sizeof serial, "%04X", 0x7D00 + ++issued);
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
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_STOCK, kAccount)}));
    if (withCertificate) {
      NXP_CA_RECORD ca{};
      ca.nType = 1;
      ca.nRequire = 1;
      std::strcpy(ca.szCLSID, "{caRuvo}");
      std::strcpy(ca.szSigner, CViewTradeService::kLoginId);
      std::snprintf(ca.szSignerKey, sizeof ca.szSignerKey, "%s-%s#%s:1",
                    CViewTradeService::kLoginId, serial, serial);
      std::strcpy(ca.szSignParam, "SHA256");
      ASSERT_EQ(trade.Object()->AddCA(&ca), S_OK);
    }
    GetUidMgrArray().AddUid(CViewTradeService::kService, CViewTradeService::kLoginId,
                            CViewTradeService::kLoginId);
    GetUidMgrArray()
        .FindTradeService(CViewTradeService::kService)
        ->SetCurrentUid(CViewTradeService::kLoginId);
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(
        DealMgr()->BuildRequestAccInfo(trade.Object(), &account, kAccount, "", '5', QOV_ACC_STOCK));
  }
  COrder Offering(const char* symbol, int volume) {
    COrder order;
    order.m_nDealType = DEAL_STOCK;
    order.m_strSymbol = symbol;
    order.m_nVolume = volume;
    order.m_dPrice = 58;
    order.m_strServiceID = CViewTradeService::kService;
    return order;
  }
  struct Seen {
    INT_PTR end = 0;
    std::string message;
    bool okEnabled = true;
    int state = -1;
    std::vector<std::pair<std::string, std::string>> values;
  };
  // Runs the dialog and presses OK once; a dialog still open afterwards is closed with Cancel.
  Seen PressOk(COrder& order) {
    Seen seen;
    CRuvoPurchaseConfirmDlg dialog(CRuvoPurchaseConfirmDlg::kApplyCommand, &host);
    dialog.SetOrder(&order);
    dialog.SetAccountInfo(account);
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      if (dialog.GetDetail()) seen.values = dialog.GetDetail()->GetValues();
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      if (::IsWindow(r.window)) {
        seen.message = dialog.GetMessageText();
        seen.okEnabled = ::IsWindowEnabled(::GetDlgItem(r.window, IDOK)) != FALSE;
        seen.state = dialog.GetState();
      }
      return IDCANCEL;
    });
    seen.end = dialog.DoModal();
    return seen;
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  std::unique_ptr<CaCertFolder> certs;
  NXP_ACCOUNT_INFO account{};
};

TEST_F(PurchaseConfirmTest, ASignedApplicationIsKeptAndASecondOneIsRefusedWithTheBrokersReason) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(true));
  COrder order = Offering("6951.TW", 1000);
  Seen first = PressOk(order);
  EXPECT_EQ(first.end, IDOK) << first.message;
  ASSERT_EQ(first.values.size(), 4u);
  EXPECT_EQ(first.values[0].first, win::LoadStringText(61091));
  EXPECT_EQ(first.values[1].second, "1000");
  EXPECT_EQ(first.values[2].second, "58.0000");
  EXPECT_EQ(first.values[3].second, win::LoadStringText(61152));
  EXPECT_TRUE(trade.Broker().Offerings().HasApplied(kAccount, "6951"));
  EXPECT_EQ(trade.Broker().Offerings().List()[0].applications, 1);

  Seen second = PressOk(order);
  EXPECT_EQ(second.end, IDCANCEL);
  EXPECT_EQ(second.message, win::LoadStringText(37438) + ":E701\n" + win::LoadStringText(37439) +
                                ":already applied");
  EXPECT_FALSE(second.okEnabled);
  EXPECT_EQ(second.state, CRuvoPurchaseConfirmDlg::kStateFailed);
  EXPECT_EQ(trade.Broker().Offerings().List()[0].applications, 1);

  // An offering whose subscription has ended.
  COrder ended = Offering("6953", 1000);
  Seen late = PressOk(ended);
  EXPECT_EQ(late.end, IDCANCEL);
  EXPECT_NE(late.message.find("not open for subscription"), std::string::npos) << late.message;
  EXPECT_FALSE(trade.Broker().Offerings().HasApplied(kAccount, "6953"));
}

// Nothing reaches the broker unsigned or without shares to apply for.
TEST_F(PurchaseConfirmTest, AnUnsignedOrEmptyApplicationIsNotSent) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(false));
  const struct {
    int volume;
    UINT message;
  } cases[] = {{1000, 61145}, {0, 67600}, {-5, 67600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    COrder order = Offering("6952", c.volume);
    Seen seen = PressOk(order);
    EXPECT_EQ(seen.end, IDCANCEL);
    EXPECT_EQ(seen.message, win::LoadStringText(c.message));
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_EQ(seen.state, CRuvoPurchaseConfirmDlg::kStateFailed);
  }
  EXPECT_FALSE(trade.Broker().Offerings().HasApplied(kAccount, "6952"));

  // A request run without the signature step is refused by the proxy.
  NXP_PURCHASEORDER_PARAM param{};
  std::strcpy(param.szSymbol, "6952");
  param.nDate =
      CRuvoPurchaseConfirmDlg::ApplicationDate(CViewTradeService::kService, time(nullptr));
  ITSRequest* request = nullptr;
  ASSERT_TRUE(NXPRequest_PurchaseOrder(trade.Object(), &request, &param));
  ASSERT_GE(request->AddAccInfo(&account), 0);
  ITSResult* result = nullptr;
  ASSERT_TRUE(DealMgr()->HandleRequest(request, &result, 0));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
  result->Release();
  request->Release();
  EXPECT_FALSE(trade.Broker().Offerings().HasApplied(kAccount, "6952"));
}

// The list of offerings as the broker holds it, with its count of applications.
TEST_F(PurchaseConfirmTest, TheOfferingsListComesFromTheBroker) {
  ASSERT_NO_FATAL_FAILURE(StartBroker(true));
  auto query = [&] {
    NXP_PURCHASEQUERY_PARAM param{};
    param.nDateFrom = param.nDateTo = 20270102;
    ITSRequest* request = nullptr;
    EXPECT_TRUE(NXPRequest_PurchaseQuery(trade.Object(), &request, &param));
    EXPECT_GE(request->AddAccInfo(&account), 0);
    ITSResult* result = nullptr;
    EXPECT_TRUE(DealMgr()->HandleRequest(request, &result, 0));
    std::vector<NXP_PURCHASEQUERY_REC> rows;
    ITSResultPurchaseQuery* list = nullptr;
    if (result && NXPResult_PurchaseQuery(result, &list)) {
      for (int i = 0; i < list->GetCount(); ++i) rows.push_back(*list->GetAt(i));
      EXPECT_EQ(list->GetAt(list->GetCount()), nullptr);
      list->Release();
    }
    if (result) result->Release();
    request->Release();
    return rows;
  };
  std::vector<NXP_PURCHASEQUERY_REC> rows = query();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_STREQ(rows[0].szSymbol, "6951");
  EXPECT_EQ(rows[0].dPrice, 58);
  EXPECT_EQ(rows[0].nQty, 1000);
  EXPECT_EQ(rows[0].nQty3, 0);
  EXPECT_GT(rows[0].nDates[1], rows[0].nDates[0]);
  COrder order = Offering("6951", 1000);
  ASSERT_EQ(PressOk(order).end, IDOK);
  rows = query();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].nQty3, 1);
}

}  // namespace

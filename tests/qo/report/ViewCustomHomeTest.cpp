// The custom home web view: its address from the page layout (or the trade service's record),
// the three identification headers of its navigation (the user id, the login's time value, and
// the user id encrypted under a seed of that time and the application key, as the page's server
// decrypts it), and the browser over the whole view.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/report/ViewCustomHome.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/UidMgr.h"
#include "qo/session/WebAuth.h"
#include "qoTrade/DealMgr.h"
#include "qoUtil/EncryptEngine.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "web/WebView.h"

namespace {

// The page server's side: the code's user id under the seed of the time value and the key.
std::string DecryptCode(const std::string& code, const std::string& timeValue,
                        const std::string& key) {
  const std::string base64 = CUrlEncoder::Decode(code);
  // EVP_DecodeBlock writes three bytes for four characters, so a buffer as long as the text has
  // room to spare, and the extra 3 keep it from being empty when the text is.
  std::vector<BYTE> bytes(base64.size() + 3);
  const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                static_cast<int>(base64.size()));
  if (n < 0) return "(not Base64)";
  // The decoder counts padding as decoded zero bytes, so one byte is dropped per trailing '='. A
  // text of 24 characters ending in "==" returns 18, and 16 bytes are kept for the decryption.
  size_t pad = 0;
  while (pad < base64.size() && base64[base64.size() - 1 - pad] == '=') ++pad;
  bytes.resize(static_cast<size_t>(n) - pad);
  CEncryptEngine engine;
  std::string seed, plain;
  // The seed comes from the time value followed by the key, in that order, and must exist before
  // the data can be decrypted. The chain stops at the first negative result and gives a text that
  // equals none of the user ids used here.
  if (engine.Init() < 0 || engine.GenSeed(timeValue + key, seed) < 0 ||
      engine.DecryptData(seed, bytes, plain) < 0)
    return "(failed)";
  return plain;
}

// "Name: value" of a header block that ends every line with CR LF.
std::string HeaderValue(const std::string& block, const std::string& name) {
  const std::string start = name + ": ";
  size_t at = block.find(start);
  // A missing header gives "(none)", so the tests can tell it from a header that is present with
  // an empty value.
  if (at == std::string::npos) return "(none)";
  at += start.size();
  return block.substr(at, block.find("\r\n", at) - at);
}

TEST(ViewCustomHomeHeadersTest, TheCodeDecryptsToTheUserIdUnderTheTimeValueAndTheKey) {
  const std::string key = "0B5E6A52-7C11-4D2B-9F0E-2A6D3C4B5A69";
  struct Case {
    const char* user;
    const char* time;
  };
  // The user id and the time value are each left empty once: the block must still have its three
  // lines, and the code must still decrypt to the user id.
  for (const Case c : {Case{"A987654321", "20240131-101112"}, Case{"", "20240131-101112"},
                       Case{"A987654321", ""}}) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.time);
    const std::string block = BuildCustomHomeHeaders(c.user, c.time, key);
    EXPECT_EQ(block.rfind("QOC-USER: ", 0), 0u);
    EXPECT_EQ(block.substr(block.size() - 2), "\r\n");
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 3);
    EXPECT_EQ(HeaderValue(block, "QOC-USER"), c.user);
    EXPECT_EQ(HeaderValue(block, "QOC-TIME"), c.time);
    const std::string code = HeaderValue(block, "QOC-CODE");
    EXPECT_EQ(code.find_first_of("+/="), std::string::npos);  // URL-encoded
    EXPECT_EQ(DecryptCode(code, c.time, key), c.user);
    // A wrong key may make the decryption fail or yield other text; either result passes as long
    // as it differs from the user id.
    EXPECT_NE(DecryptCode(code, c.time, "another key"), c.user);
  }
}

// Gives the tests a running trade service and a visible host window. Views are children of the
// host, so destroying it in TearDown takes their windows down before the service stops.
class ViewCustomHomeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    // The UID records and the server time are kept outside the fixture, so what a test stored
    // there would otherwise reach the tests after it.
    GetUidMgrArray().ClearTradeService(CViewTradeService::kService, TRUE);
    QOVSetUserInfo(QOV_INFO_SERVER_TIME, "", "");
  }
  CViewCustomHome* MakeView() {
    // The size of 600 by 400 is what the browser is measured against later. A failed creation
    // returns null, which callers have to assert on before using the view.
    auto* view = new CViewCustomHome;
    if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host, AFX_IDW_PANE_FIRST,
                      nullptr))
      return nullptr;
    view->ShowWindow(SW_SHOW);
    return view;
  }
  // The view's node of a page layout.
  static std::unique_ptr<CXTPPropExchangeXMLNode> Layout(const std::string& attributes) {
    // TRUE makes this a loading exchange, the kind a view takes its address from; a storing one is
    // made with FALSE.
    auto node = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, "View-0");
    node->LoadFromString("<View-0 Class=\"CViewCustomHome\" " + attributes + "/>");
    return node;
  }

  CViewTradeService trade;
  CTestQotHost host;
};

TEST_F(ViewCustomHomeTest, TheAddressComesFromTheFirstLayoutOrTheServicesRecord) {
  DealMgr()->SetActService(CViewTradeService::kService);
  struct Case {
    const char* name;
    std::string attributes;
    std::string address;
    DWORD source;
  };
  // The third case asks for the service's address while no UID record exists yet, so the view
  // falls back to ViewUrl but still reports source 1.
  const Case cases[] = {
      {"no address", "", "about:blank", 0},
      {"an address", "ViewUrl=\"https://home.example/a?b=1\"", "https://home.example/a?b=1", 0},
      {"the service's address, which it has none of",
       "ViewUrl=\"https://home.example/\" ServiceType=\"1\"", "https://home.example/", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CViewCustomHome view;
    auto node = Layout(c.attributes);
    view.LoadViewState(node.get());
    EXPECT_EQ(view.GetHomeAddress(), c.address);
    EXPECT_EQ(view.GetAddressSource(), c.source);
    // A second layout exchange changes nothing; nor does a storing one or none.
    auto again = Layout("ViewUrl=\"https://other.example/\"");
    view.LoadViewState(again.get());
    view.LoadViewState(nullptr);
    EXPECT_EQ(view.GetHomeAddress(), c.address);
  }
  // A storing exchange does not even set the blank page that a loading one without an address
  // gives: the address stays empty.
  CViewCustomHome storing;
  CXTPPropExchangeXMLNode out(FALSE, "View-0");
  storing.LoadViewState(&out);
  EXPECT_EQ(storing.GetHomeAddress(), "");

  // The service's main UID record names the address (URL-encoded) in its first entry.
  CUidMgr* uids = GetUidMgrArray().AddTradeService(CViewTradeService::kService);
  // The main UID and the entry's szUID must be the same text for the entry to be found. Its
  // account field holds the address with %3A for a colon and %2F for a slash; decoded, it wins
  // over the layout's ViewUrl.
  uids->SetMainUid("U1");
  NXP_ACCOUNT_RECORD entry{};
  std::strcpy(entry.szUID, "U1");
  std::strcpy(entry.szAccount, "http%3A%2F%2Fh.example%2Fp");
  uids->AddAccount(&entry);
  CViewCustomHome fromService;
  auto node = Layout("ViewUrl=\"https://home.example/\" ServiceType=\"1\"");
  fromService.LoadViewState(node.get());
  EXPECT_EQ(fromService.GetHomeAddress(), "http://h.example/p");
  std::string address;
  // The lookup goes by the active service, so switching to one without records makes it report
  // failure although the first service's entry is still there.
  DealMgr()->SetActService("OTHER");
  EXPECT_FALSE(CViewCustomHome::GetServiceHomeAddress(address));
}

TEST_F(ViewCustomHomeTest, TheInitialUpdateSendsTheUserOfTheActiveServiceAndTheLoginTime) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1")}));
  NXP_USER_INFO user{};
  std::strcpy(user.szUID, "A987654321");
  // The header's user comes from this user info, not from the account "S1" set above. It has to be
  // in place before WM_INITIALUPDATE, as does the server time.
  trade.Object()->SetUserInfo(&user);
  QOVSetUserInfo(QOV_INFO_SERVER_TIME, "20240131-101112", "");
  CViewCustomHome* view = MakeView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetBrowser(), nullptr);
  EXPECT_FALSE(view->GetBrowser()->IsDropTarget());
  // The browser covers the view and stays on the blank page (no address in the layout).
  CWnd* browser = view->GetDlgItem(IDC_VIEW_BROWSER);
  ASSERT_NE(browser, nullptr);
  CRect rc;
  browser->GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(600, 400));
  auto node = Layout("");
  view->LoadViewState(node.get());
  // The headers are read after this message, which is the step that starts the navigation with
  // them.
  view->SendMessage(WM_INITIALUPDATE);
  const std::string block = view->GetHomeHeaders();
  EXPECT_EQ(HeaderValue(block, "QOC-USER"), "A987654321");
  EXPECT_EQ(HeaderValue(block, "QOC-TIME"), "20240131-101112");
  EXPECT_EQ(DecryptCode(HeaderValue(block, "QOC-CODE"), "20240131-101112", GetHomePageKeySetting()),
            "A987654321");
  EXPECT_EQ(view->GetBrowser()->GetUrl(), "about:blank");
  // Resizing the view must carry the browser along; its window is measured again and has to match
  // the new size exactly.
  view->MoveWindow(0, 0, 500, 300);
  browser->GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(500, 300));
}

// No accounts, user info or layout are set here. The time value is read back from the block
// itself, so the decryption holds whatever time the view sent.
TEST_F(ViewCustomHomeTest, WithoutATradeServiceTheUserIsEmptyAndTheCodeIsThatOfAnEmptyText) {
  CViewCustomHome* view = MakeView();
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_INITIALUPDATE);
  const std::string block = view->GetHomeHeaders();
  EXPECT_EQ(HeaderValue(block, "QOC-USER"), "");
  const std::string code = HeaderValue(block, "QOC-CODE");
  // An empty user id is still encrypted, so the header carries a code that is not empty and
  // decrypts to an empty text.
  EXPECT_FALSE(code.empty());
  EXPECT_EQ(DecryptCode(code, HeaderValue(block, "QOC-TIME"), GetHomePageKeySetting()), "");
  EXPECT_EQ(block.substr(block.size() - 2), "\r\n");
}

}  // namespace

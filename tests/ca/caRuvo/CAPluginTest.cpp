#include "ca/caRuvo/CAPlugin.h"

#include <cstring>

#include <gtest/gtest.h>

#include "CaTestCerts.h"
#include "NXProxy2/NXProxy2.h"
#include "support/UiTest.h"

namespace {

// The proxy's request as the plug-in sees it: only its text to sign matters.
class CPluginTestRequest : public ITSRequest {
 public:
  explicit CPluginTestRequest(const char* text) : m_text(text ? text : "") {}
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int AddAccInfo(const NXP_ACCOUNT_INFO*) override { return -1; }
  int Call(const NXP_NOTIFYPARAM*) override { return -1; }
  int CallNoWait() override { return -1; }
  BOOL IsBusy() override { return FALSE; }
  void Cancel() override {}
  HRESULT GetResult(ITSResult** result) override {
    if (result) *result = nullptr;
    return E_FAIL;
  }
  void GetRequestIds(int* first, int* second) override {
    if (first) *first = 0;
    if (second) *second = 0;
  }
  int GetSignData(char** text) override {
    ++m_asked;
    if (!text) return 0;
    *text = nullptr;
    if (m_text.empty()) return 0;
    *text = new char[m_text.size() + 1];
    std::memcpy(*text, m_text.c_str(), m_text.size() + 1);
    return 1;
  }
  int m_asked = 0;

 private:
  std::string m_text;
};

struct CHeldPlugin {
  ICAPlugin* p = nullptr;
  ~CHeldPlugin() {
    if (p) p->Release();
  }
};

class CAPluginTest : public UiTest {};

TEST_F(CAPluginTest, FactoryAndInterfaces) {
  EXPECT_EQ(GetCAPlugin(nullptr), 0);
  CHeldPlugin plugin;
  ASSERT_EQ(GetCAPlugin(&plugin.p), 1);
  ASSERT_NE(plugin.p, nullptr);
  auto* object = static_cast<CCAPlugin*>(plugin.p);
  EXPECT_EQ(object->RefCount(), 1u);
  void* got = reinterpret_cast<void*>(1);
  const IID other = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_EQ(plugin.p->QueryInterface(other, &got), E_NOINTERFACE);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(object->RefCount(), 1u);
  EXPECT_EQ(plugin.p->QueryInterface(IID_ICAPlugin, nullptr), E_POINTER);
  for (const IID& iid : {IID_ICAPlugin, IID_IUnknown}) {
    EXPECT_EQ(plugin.p->QueryInterface(iid, &got), S_OK);
    EXPECT_EQ(got, static_cast<void*>(plugin.p));
    EXPECT_EQ(object->RefCount(), 2u);
    EXPECT_EQ(plugin.p->Release(), 1u);
  }
  EXPECT_EQ(plugin.p->AddRef(), 2u);
  EXPECT_EQ(plugin.p->Release(), 1u);
  EXPECT_EQ(plugin.p->Init("anything"), 1);
  EXPECT_NE(plugin.p->ResetCAData(), 0);
}

// The trading proxy loads the plug-in beside the program and obtains its objects through the
// export; a request's text is signed, and openssl verifies the signature.
TEST_F(CAPluginTest, TheProxysRequestIsSignedThroughThePlugin) {
  CaCertFolder folder;
  folder.Add(CaCertFor("5A01", 365));
  CHeldPlugin plugin;
  ASSERT_EQ(NXPGetCAObject("caRuvo", &plugin.p), 1);
  ASSERT_NE(plugin.p, nullptr);
  CPluginTestRequest request("p0=TXFA6&p1=B&p2=1");
  char* data = nullptr;
  char* signature = nullptr;
  char* serial = nullptr;
  ASSERT_EQ(plugin.p->Sign("A123456789", "P#5A01:1", &request, &data, &signature, &serial), 1);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(signature, nullptr);
  ASSERT_NE(serial, nullptr);
  EXPECT_STREQ(data, "p0=TXFA6&p1=B&p2=1");
  EXPECT_STREQ(serial, "5a01");
  EXPECT_TRUE(CaOpenSslVerifies(signature, data));
  delete[] data;
  delete[] signature;
  delete[] serial;
  // The same through SignData.
  ASSERT_EQ(plugin.p->SignData("A123456789", "P#5A01:1", "other text", &signature, &serial), 1);
  EXPECT_TRUE(CaOpenSslVerifies(signature, "other text"));
  delete[] signature;
  delete[] serial;
}

TEST_F(CAPluginTest, FailuresLeaveTheOutputsAndSayWhy) {
  CaCertFolder folder;
  CHeldPlugin plugin;
  ASSERT_EQ(GetCAPlugin(&plugin.p), 1);
  char* data = nullptr;
  char* signature = nullptr;
  char* serial = nullptr;
  std::string text;
  int code = 0;
  // No request: nothing recorded, whatever was recorded before stays.
  ASSERT_EQ(plugin.p->GetCAInfo("", "k", 0, text), 0);
  ASSERT_EQ(plugin.p->Sign("A1", "K#1:1", nullptr, &data, &signature, &serial), 0);
  EXPECT_EQ(plugin.p->GetError(text, &code), 1);
  EXPECT_EQ(text, "系統內部錯誤: SignerID Null");
  // A request with nothing to sign.
  CPluginTestRequest empty("");
  EXPECT_EQ(plugin.p->Sign("A1", "K#1:1", &empty, &data, &signature, &serial), 0);
  EXPECT_EQ(empty.m_asked, 1);
  EXPECT_EQ(plugin.p->GetError(text, &code), 1);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(text, "無法取得簽章資料");
  // The signer's failures: no certificate, then an empty signer id.
  CPluginTestRequest request("text");
  EXPECT_EQ(plugin.p->Sign("A1", "K#1:1", &request, &data, &signature, &serial), 0);
  EXPECT_EQ(plugin.p->GetError(text, &code), 1);
  EXPECT_EQ(code, -4);
  EXPECT_EQ(text, "找不到可用憑證!\n請確定您的交易憑證有無在目前的電腦上(3202)");
  EXPECT_EQ(plugin.p->SignData("", "K#1:1", "text", &signature, &serial), 0);
  EXPECT_EQ(plugin.p->GetError(text, &code), 1);
  EXPECT_EQ(text, "系統內部錯誤: SignerID　格式錯誤");
  EXPECT_EQ(signature, nullptr);
  EXPECT_EQ(serial, nullptr);
  delete[] data;  // the request's text, handed to the caller
  // GetCAInfo: both texts make 1 and leave the other arguments; a successful call keeps the
  // error recorded before.
  std::string id = "kept";
  EXPECT_EQ(plugin.p->GetCAInfo("A1", "key", 5, id), 1);
  EXPECT_EQ(id, "kept");
  EXPECT_EQ(plugin.p->GetError(text, &code), 1);
  EXPECT_EQ(text, "系統內部錯誤: SignerID　格式錯誤");
  EXPECT_EQ(plugin.p->GetCAInfo("A1", "", 5, id), 0);
  plugin.p->GetError(text, &code);
  EXPECT_EQ(code, -4);
  EXPECT_EQ(text, "系統內部錯誤: SignerKey Null");
}

TEST_F(CAPluginTest, NotifyRemembersTheSignerTextAndAsksTheStatus) {
  CHeldPlugin first, second;
  ASSERT_EQ(GetCAPlugin(&first.p), 1);
  ASSERT_EQ(GetCAPlugin(&second.p), 1);
  CANotifyParam block;
  std::memset(&block, 0, sizeof block);
  block.nCommand = CA_NOTIFY_UID;
  block.nValue = 1;
  std::strcpy(block.szText2, "abc");
  EXPECT_EQ(first.p->Notify(&block), 1);
  // Recalled into an empty buffer, through any object; a buffer with text keeps it.
  std::memset(&block, 0, sizeof block);
  block.nCommand = CA_NOTIFY_UID;
  block.nValue = 0;
  EXPECT_EQ(second.p->Notify(&block), 1);
  EXPECT_STREQ(block.szText2, "abc");
  std::strcpy(block.szText2, "mine");
  EXPECT_EQ(second.p->Notify(&block), 1);
  EXPECT_STREQ(block.szText2, "mine");
  // Another value changes nothing.
  block.nValue = 2;
  std::strcpy(block.szText2, "ignored");
  EXPECT_EQ(first.p->Notify(&block), 1);
  std::memset(block.szText2, 0, sizeof block.szText2);
  block.nValue = 0;
  first.p->Notify(&block);
  EXPECT_STREQ(block.szText2, "abc");
  // Commands other than 0 and 4 are refused and change nothing.
  for (int command : {2, -1, 1}) {
    CANotifyParam before;
    std::memset(&before, 0, sizeof before);
    before.nCommand = command;
    before.nValue = 9;
    std::strcpy(before.szText2, "x");
    CANotifyParam after = before;
    EXPECT_EQ(first.p->Notify(&after), 0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  }
  EXPECT_EQ(first.p->Notify(nullptr), 0);
  // Command 4: the state of the filter's certificates with the days of warning.
  CaCertFolder folder;
  folder.Add(CaCertFor("01", -5));
  std::memset(&block, 0, sizeof block);
  block.nCommand = CA_NOTIFY_STATUS;
  std::strcpy(block.szText1, "A123456789");
  block.nValue = 30;
  EXPECT_EQ(first.p->Notify(&block), 1);
  EXPECT_EQ(block.nValue, CA_STATUS_EXPIRED);
  folder.Add(CaCertFor("02", 20));
  block.nValue = 30;
  first.p->Notify(&block);
  EXPECT_EQ(block.nValue, CA_STATUS_EXPIRING);
}

}  // namespace

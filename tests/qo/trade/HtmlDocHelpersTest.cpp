// The document helpers over a real page of the browser engine.

#include <gtest/gtest.h>

#include <string>

#include "qo/trade/HtmlDocHelpers.h"
#include "qoUI/QOHtmlCtrl.h"
#include "support/UiTest.h"

namespace {

TEST(BrokerOrigin, OnlyThePagesOfTheConfiguredOrigin) {
  struct Case {
    const char* page;
    const char* configured;
    BOOL same;
  };
  const Case cases[] = {
      {"https://broker.example/login?x=1", "https://broker.example/trade", TRUE},
      {"https://broker.example:443/a", "https://BROKER.example/", TRUE},
      {"http://broker.example/a", "https://broker.example/a", FALSE},
      {"https://broker.example.evil.test/a", "https://broker.example/a", FALSE},
      {"https://evil.test/?https://broker.example/", "https://broker.example/", FALSE},
      {"https://broker.example:8443/a", "https://broker.example/a", FALSE},
      {"file:///tmp/a.html", "file:///tmp/a.html", FALSE},
      {"https://broker.example/a", "", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(IsSameBrokerOrigin(c.page, c.configured), c.same);
  }
}

class HtmlDocHelpersTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                              nullptr, 0));
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 400, 300), &host, 100));
  }
  void TearDown() override {
    ctrl.DestroyWindow();
    host.DestroyWindow();
  }
  void Load(const char* base) {
    ASSERT_TRUE(
        ctrl.SetHTML("<html><body><p id='note'>old</p>"
                     "<form id='login'><input id='u' name='user'><select name='s'></select></form>"
                     "</body></html>",
                     TRUE, base));
    std::string ready;
    ASSERT_TRUE(ctrl.ExecScript("document.readyState", &ready));
  }

  CWnd host;
  CQOHtmlCtrl ctrl;
};

TEST_F(HtmlDocHelpersTest, ReadsAndWritesTheBrokersOwnPage) {
  ASSERT_NO_FATAL_FAILURE(Load("https://broker.example/login/"));
  auto doc = GetHtmlDocument(&ctrl, "https://broker.example/trade");
  ASSERT_NE(doc, nullptr);
  const CHtmlElementRef forms = GetDocumentForms(doc.get());
  const CHtmlElementRef form = GetForm(forms, 0);
  ASSERT_TRUE(form);
  EXPECT_EQ(GetElementTagName(form), "FORM");
  EXPECT_EQ(GetElementId(form), "login");
  EXPECT_FALSE(GetForm(forms, 1)) << "the page has one form";

  const CHtmlElementRef input = GetFormElement(form, 0);
  EXPECT_EQ(GetElementTagName(input), "INPUT");
  EXPECT_EQ(GetElementId(input), "u");
  EXPECT_EQ(GetInputName(input), "user");
  // A select is no input element; a control the form has not reads empty.
  EXPECT_EQ(GetInputName(GetFormElement(form, 1)), "");
  EXPECT_EQ(GetElementTagName(GetFormElement(form, 5)), "");

  // Texts are data, never script.
  const CHtmlElementRef note = {doc.get(), "document.getElementById('note')"};
  ASSERT_TRUE(SetElementText(note, "a'b\");x=1;//"));
  std::string text;
  ASSERT_TRUE(ctrl.ExecScript("document.getElementById('note').innerText", &text));
  EXPECT_EQ(text, "a'b\");x=1;//");
  EXPECT_FALSE(SetElementText({doc.get(), "document.getElementById('none')"}, "x"));

  EXPECT_EQ(ExecPageScript(doc.get(), "document.title='done';"), S_OK);
  ASSERT_TRUE(ctrl.ExecScript("document.title", &text));
  EXPECT_EQ(text, "done");
  EXPECT_EQ(ExecPageScript(doc.get(), "throw 1;"), E_FAIL);
  EXPECT_EQ(ExecPageScript(nullptr, "1"), E_FAIL);
}

TEST_F(HtmlDocHelpersTest, AnotherOriginsPageGetsNoDocument) {
  ASSERT_NO_FATAL_FAILURE(Load("https://evil.test/broker.example/"));
  EXPECT_EQ(GetHtmlDocument(&ctrl, "https://broker.example/trade"), nullptr);
  EXPECT_EQ(GetHtmlDocument(nullptr, "https://broker.example/trade"), nullptr);

  // A document handed out stops working once its page has another origin.
  ASSERT_NO_FATAL_FAILURE(Load("https://broker.example/"));
  auto doc = GetHtmlDocument(&ctrl, "https://broker.example/trade");
  ASSERT_NE(doc, nullptr);
  ASSERT_NO_FATAL_FAILURE(Load("https://evil.test/"));
  EXPECT_FALSE(doc->IsOwnPage());
  EXPECT_FALSE(SetElementText({doc.get(), "document.getElementById('note')"}, "x"));
  EXPECT_EQ(ExecPageScript(doc.get(), "document.title='x';"), E_FAIL);
}

}  // namespace

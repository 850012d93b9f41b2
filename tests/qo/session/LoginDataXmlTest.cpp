// The stored login data document handed to the login service as default login: its fixed
// elements, the value map, the quote engine's servers, the stored authorisation lists and help
// sites, and the registry texts those lists are kept in.

#include <pugixml.hpp>

#include <cstring>

#include "SessionTestApp.h"
#include "qo/app/QocMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"

namespace {

// The tests fill the login record, the quote server record or the registry, call Build and check
// the text or its parsed nodes. Both records are reached through global accessors and outlive a
// test, so SetUp resets them first. In the finished document the fixed elements come first, then
// the value map, the server, SysMsgSeq, the authorisation lists and the help sites.
class LoginDataXmlTest : public SessionAppTest {
 protected:
  void SetUp() override {
    SessionAppTest::SetUp();
    m_owner = GetQocMgr();
    *GetLoginInfo() = CLoginInfo();
    // With an empty server name and port 0 the document has no RTServer or RTPort. Clearing by
    // memset holds only while MVServerRecord is a plain structure without members that need
    // construction.
    std::memset(&GetMgrMv()->GetServerRecord(), 0, sizeof(MVServerRecord));
  }
  // The texts are copied into fixed-size arrays without a length check, so an argument must fit
  // its field with the closing zero. Value-initialising the record first leaves the members not
  // set here at zero.
  static QOV_AUTHINFO Auth(const char* id, const char* start, const char* end, int valid,
                           const char* substitute, const char* title, const char* real) {
    QOV_AUTHINFO r{};
    std::strcpy(r.szId, id);
    std::strcpy(r.szStart, start);
    std::strcpy(r.szEnd, end);
    r.nValid = valid;
    std::strcpy(r.szSubstitute, substitute);
    std::strcpy(r.szTitle, title);
    std::strcpy(r.szRealExch, real);
    return r;
  }
  // The builder fills its argument and also returns the text. The comparison takes xml by
  // reference and so sees it after the call, which checks that both agree.
  std::string Build() {
    std::string xml;
    EXPECT_EQ(GetMgrQov()->BuildLoginDataXml(xml), xml);
    return xml;
  }
  CQocMgr* m_owner = nullptr;
};

// Comparing the raw text also pins what parsing would hide: there is no XML declaration and no
// white space, and empty fields still give their elements while servers, lists and help sites are
// left out.
TEST_F(LoginDataXmlTest, AnEmptyRecordGivesTheFixedElementsOnly) {
  EXPECT_EQ(Build(),
            "<Result><Data Code=\"0\"><MVKey/><App/><Exch/><News/><LastAuthTime/><DefExch/>"
            "<DefExchPush/><UserIDFull/><ServerTime/><AutoLogoutTime/>"
            "<SysMsgSeq>0</SysMsgSeq></Data></Result>");
}

TEST_F(LoginDataXmlTest, RecordMapAndServersInOrder) {
  CLoginInfo* info = GetLoginInfo();
  // These characters must be escaped when written; otherwise the parse below fails or gives back
  // another key.
  info->m_strKey = "k<&>";
  info->m_strExchID = "1,2";
  info->m_strServerTime = "20261216-090000";
  info->m_nSysMsgSeq = 9;
  // Two of the four entries reach the document: "Empty" has no value, and "bad name" holds a
  // space, which an XML element name cannot.
  info->SetValueMap({{"GroupID", "G7"}, {"Empty", ""}, {"bad name", "x"}, {"Level", "2"}});
  // The accessor returns a reference, so these writes go to the shared record that the builder
  // reads.
  MVServerRecord& server = GetMgrMv()->GetServerRecord();
  std::strcpy(server.szRTServer, "127.0.0.1");
  server.nRTPort = 8502;

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Build().c_str()));
  pugi::xml_node data = doc.child("Result").child("Data");
  // The default of -1 makes a missing attribute fail; with a default of 0 it would pass as the
  // expected code.
  EXPECT_EQ(data.attribute("Code").as_int(-1), 0);
  std::vector<std::string> names;
  for (pugi::xml_node n : data.children()) names.push_back(n.name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"MVKey", "App", "Exch", "News", "LastAuthTime", "DefExch",
                                      "DefExchPush", "UserIDFull", "ServerTime", "AutoLogoutTime",
                                      "GroupID", "Level", "RTServer", "RTPort", "SysMsgSeq"}));
  EXPECT_STREQ(data.child_value("MVKey"), "k<&>");
  EXPECT_STREQ(data.child_value("Exch"), "1,2");
  EXPECT_STREQ(data.child_value("GroupID"), "G7");
  EXPECT_STREQ(data.child_value("RTServer"), "127.0.0.1");
  EXPECT_STREQ(data.child_value("RTPort"), "8502");
  EXPECT_STREQ(data.child_value("SysMsgSeq"), "9");
}

// The saved value is named after the kind with "Auth" added, so "Exch" goes to ExchAuth. Entries
// are joined by '#' and their fields by '&', and Build reads the same text back into elements.
TEST_F(LoginDataXmlTest, StoredAuthorisationListsAndHelpSites) {
  const QOV_AUTHINFO exch[] = {
      Auth("1", "20260101", "20261231", 1, "", "上市", "TSE"),
      Auth("3", "20260101", "20260630", 0, "", "", ""),
  };
  // A null list and a count of zero are both refused, and the missing value below shows that
  // nothing was written for them.
  EXPECT_FALSE(GetMgrQov()->SaveAuthToRegistry("Exch", nullptr, 2));
  EXPECT_FALSE(GetMgrQov()->SaveAuthToRegistry("Exch", exch, 0));
  EXPECT_FALSE(HasValue("ExchAuth"));
  EXPECT_TRUE(GetMgrQov()->SaveAuthToRegistry("Exch", exch, 2));
  // The order is id, start, end, validity, substitute, title and real exchange. The second entry
  // has nValid 0 and three empty texts, which gives N followed by three bare separators.
  EXPECT_EQ(Text("ExchAuth"), "1&20260101&20261231&Y&&上市&TSE#3&20260101&20260630&N&&&");
  // A hand-kept list: an entry of three fields is skipped, one of four gets empty extras.
  SetText("NewsAuth", "N1&20260101&20261231#N2&20260101&20261231&Y");
  EXPECT_TRUE(GetMgrQov()->SaveHelpPaths(
      {{"QOZ", "https://help.example/qoz"}, {"TRADE", "https://help.example/trade"}}));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Build().c_str()));
  pugi::xml_node data = doc.child("Result").child("Data");
  // No AppAuth text was stored, so the list has no element at all, not an empty one.
  EXPECT_FALSE(data.child("AppAuth"));
  pugi::xml_node list = data.child("ExchAuth");
  ASSERT_TRUE(list);
  std::vector<pugi::xml_node> entries(list.children("Exch").begin(), list.children("Exch").end());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_STREQ(entries[0].attribute("ID").value(), "1");
  EXPECT_STREQ(entries[0].attribute("StartDate").value(), "20260101");
  EXPECT_STREQ(entries[0].attribute("EndDate").value(), "20261231");
  EXPECT_STREQ(entries[0].attribute("Valid").value(), "Y");
  EXPECT_STREQ(entries[0].attribute("ExchTitle").value(), "上市");
  EXPECT_STREQ(entries[0].attribute("RealExch").value(), "TSE");
  EXPECT_STREQ(entries[1].attribute("Valid").value(), "N");
  for (const char* a : {"Substitute", "ExchTitle", "RealExch"}) {
    SCOPED_TRACE(a);
    // pugixml returns an empty string for a missing attribute too, so presence is checked before
    // the value.
    ASSERT_TRUE(entries[1].attribute(a));
    EXPECT_STREQ(entries[1].attribute(a).value(), "");
  }
  pugi::xml_node news = data.child("NewsAuth");
  ASSERT_TRUE(news);
  // N1 has three fields and is dropped, which leaves N2 as the single child.
  ASSERT_EQ(std::distance(news.children().begin(), news.children().end()), 1);
  EXPECT_STREQ(news.child("News").attribute("ID").value(), "N2");
  EXPECT_STREQ(news.child("News").attribute("RealExch").value(), "");
  // Lists and help sites follow SysMsgSeq.
  EXPECT_STREQ(data.child("SysMsgSeq").next_sibling().name(), "ExchAuth");
  pugi::xml_node sites = data.child("HelpSite");
  ASSERT_TRUE(sites);
  EXPECT_STREQ(sites.find_child_by_attribute("App", "ID", "TRADE").attribute("Help").value(),
               "https://help.example/trade");
  EXPECT_STREQ(data.last_child().name(), "HelpSite");
}

}  // namespace

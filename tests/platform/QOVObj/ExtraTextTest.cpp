// The extra texts a trade login hands to the login service: named values read from one XML
// element, trade extra values replaced as a whole, user extra values joined to the user's.

#include <gtest/gtest.h>

#include <string>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"

namespace {

std::string TradeValue(const char* key) {
  char buffer[64] = {};
  return QOVGetTradeExtraValue("", key, buffer, sizeof buffer) ? buffer : "(none)";
}

std::string UserValue(const char* key) {
  char buffer[64] = {};
  return QOVGetUserExtraValue("", key, buffer, sizeof buffer) ? buffer : "(none)";
}

class ExtraTextTest : public ::testing::Test {
 protected:
  void SetUp() override { QOVFini(); }
  void TearDown() override { QOVFini(); }
};

TEST_F(ExtraTextTest, TradeExtraValuesAreReplacedByEachText) {
  struct Case {
    const char* text;
    BOOL ok;
    const char* ip;
    const char* multi;
  };
  const Case cases[] = {
      {"<Extra><ClientIP>10.0.0.1</ClientIP><MultiUID>1</MultiUID></Extra>", TRUE, "10.0.0.1", "1"},
      {"<Extra><ClientIP>10.0.0.2</ClientIP></Extra>", TRUE, "10.0.0.2", "(none)"},
      {"not a document", FALSE, "10.0.0.2", "(none)"},  // nothing changes
      {"", TRUE, "(none)", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QOVSetTradeExtra(c.text), c.ok);
    EXPECT_EQ(TradeValue("ClientIP"), c.ip);
    EXPECT_EQ(TradeValue("MultiUID"), c.multi);
  }
  // Trade extra values are not the user's.
  EXPECT_TRUE(QOVSetTradeExtra("<Extra><RTVer>4</RTVer></Extra>"));
  EXPECT_EQ(UserValue("RTVer"), "(none)");
}

TEST_F(ExtraTextTest, UserExtraValuesJoinTheUsers) {
  EXPECT_TRUE(QOVSetUserExtra("<Extra><RTVer>3</RTVer><DataSet>Other</DataSet></Extra>"));
  EXPECT_TRUE(QOVSetUserExtra("<Extra><RTVer>5</RTVer></Extra>"));
  EXPECT_EQ(UserValue("RTVer"), "5");
  EXPECT_EQ(UserValue("DataSet"), "Other");
  EXPECT_FALSE(QOVSetUserExtra("<Extra>"));
  EXPECT_EQ(UserValue("RTVer"), "5");
}

}  // namespace

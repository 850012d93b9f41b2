// The client library's set of symbols registered for trade alerts.
#include <gtest/gtest.h>

#include <string>

#include "server/MVProxy2/MVProxy.h"

namespace {

std::string Registered() {
  char buf[256];
  const int n = MVGetAlertTS(buf, sizeof buf);
  EXPECT_EQ(n, static_cast<int>(std::string(buf).size()));
  return buf;
}

// Not bound: the engine's answer is 0, and the set keeps the ids all the same.
TEST(AlertTSTest, RegistersAndRemovesIdsOfACommaText) {
  MVRemoveAlertTS(Registered().c_str());
  EXPECT_EQ(MVAddAlertTS(nullptr), 0);
  EXPECT_EQ(MVAddAlertTS(" , "), 0);
  EXPECT_EQ(Registered(), "");
  EXPECT_EQ(MVAddAlertTS("2330.tw, 2317.TW,,0050.TW"), 0);
  MVAddAlertTS("2330.TW");  // already there: listed once, held twice
  EXPECT_EQ(Registered(), "0050.TW,2317.TW,2330.TW");
  EXPECT_EQ(MVRemoveAlertTS("2317.TW,NOPE.TW"), 0);
  MVRemoveAlertTS("NOPE.TW");
  EXPECT_EQ(Registered(), "0050.TW,2330.TW");
  char small[5];
  EXPECT_EQ(MVGetAlertTS(small, sizeof small), 15);  // cut, zero-terminated
  EXPECT_EQ(std::string(small), "0050");
  MVRemoveAlertTS("0050.TW,2330.TW");
  EXPECT_EQ(Registered(), "2330.TW") << "the second registration still holds it";
  MVRemoveAlertTS("2330.TW");
  EXPECT_EQ(Registered(), "");
}

}  // namespace

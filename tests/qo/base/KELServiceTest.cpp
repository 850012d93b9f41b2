// The report service's mode from what the login service names.

#include <gtest/gtest.h>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/KELService.h"

namespace {

TEST(KELServiceTest, ModeFollowsTheNamedServiceAndItsType) {
  QOV_KELINFO none;
  EXPECT_FALSE(QOVGetKELInfo(&none)) << "the local login service names none by itself";
  EXPECT_EQ(GetKELServiceMode(), 0);
  EXPECT_FALSE(IsKELServiceOn());
  struct Case {
    int type;
    const char* server;
    int mode;
  } cases[] = {{0, "report\\TDS", 0}, {1, "report\\TDS", 4}, {3, "report/TDS", 2},
               {2, "report", 1},      {7, "report", 1},      {1, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(QOVSetKELInfo(c.type, c.server));
    EXPECT_EQ(GetKELServiceMode(), c.mode);
    EXPECT_EQ(IsKELServiceOn(), c.mode != 0 ? TRUE : FALSE);
  }
  // The servers come with the block and go with QOVFreeKELInfo.
  ASSERT_TRUE(QOVAddKELServer("MS1", "host1", 7001));
  QOV_KELINFO info;
  ASSERT_TRUE(QOVGetKELInfo(&info));
  ASSERT_EQ(info.nServerCount, 1);
  EXPECT_STREQ(info.pServers[0].szName, "MS1");
  EXPECT_STREQ(info.pServers[0].szHost, "host1");
  EXPECT_EQ(info.pServers[0].nPort, 7001);
  QOVFreeKELInfo(&info);
  EXPECT_EQ(info.pServers, nullptr);
  EXPECT_FALSE(QOVAddKELServer("", "host", 1));

  // Type 0 without an address names nothing again.
  ASSERT_TRUE(QOVSetKELInfo(0, ""));
  EXPECT_FALSE(QOVGetKELInfo(&none));
}

}  // namespace

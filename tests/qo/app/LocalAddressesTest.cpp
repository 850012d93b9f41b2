// The machine's addresses as the owner hands them to the login service and the trading proxy:
// the text built from the interface list, what it leaves out, and what does not fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/app/QocMgr.h"
#include "win/SysInfo.h"

namespace {

std::vector<win::IPv4Address> g_table;
bool g_bTableReadable = true;

BOOL FakeTable(std::vector<win::IPv4Address>& addresses) {
  addresses = g_table;
  return g_bTableReadable ? TRUE : FALSE;
}

class LocalAddresses : public ::testing::Test {
 protected:
  void SetUp() override { win::SetIPv4TableSource(&FakeTable); }
  void TearDown() override {
    win::SetIPv4TableSource(nullptr);
    g_table.clear();
    g_bTableReadable = true;
  }
};

// An owner whose phases run no manager: only its own start-up texts are built.
class CBareOwner : public CQocMgr {
 protected:
  void FillPhaseList() override { m_phaseList.clear(); }
};

TEST_F(LocalAddresses, TextOfTheInterfaceList) {
  const struct {
    const char* name;
    std::vector<win::IPv4Address> table;
    int size;
    const char* text;
  } cases[] = {
      {"ascending, a blank after each",
       {{192, 168, 1, 20}, {10, 0, 0, 5}, {172, 16, 3, 200}},
       128,
       "10.0.0.5 172.16.3.200 192.168.1.20 "},
      {"the loopback and the empty address are left out",
       {{127, 0, 0, 1}, {0, 0, 0, 0}, {10, 1, 2, 3}, {127, 0, 0, 2}},
       128,
       "10.1.2.3 127.0.0.2 "},
      {"only the loopback", {{127, 0, 0, 1}}, 128, ""},
      {"room for one address", {{10, 0, 0, 1}, {10, 0, 0, 2}}, 10, "10.0.0.1 "},
      {"no room for the terminating zero", {{10, 0, 0, 1}}, 9, ""},
      {"one that does not fit is skipped, a shorter one after it still fits",
       {{1, 2, 3, 4}, {10, 100, 100, 100}, {11, 1, 1, 1}},
       20,
       "1.2.3.4 11.1.1.1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_table = c.table;
    std::string buffer(static_cast<size_t>(c.size), 'x');
    ASSERT_TRUE(GetLocalIPAddresses(buffer.data(), c.size));
    EXPECT_STREQ(buffer.c_str(), c.text);
  }
}

TEST_F(LocalAddresses, FailuresLeaveAnEmptyText) {
  char buffer[128] = "old";
  EXPECT_FALSE(GetLocalIPAddresses(nullptr, 128));
  g_bTableReadable = false;
  EXPECT_FALSE(GetLocalIPAddresses(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");

  // The owner's start keeps an empty text then.
  CBareOwner owner;
  ASSERT_TRUE(owner.InitPre());
  EXPECT_EQ(owner.GetLocalAddresses(), "");
  owner.Term();
}

TEST_F(LocalAddresses, TheOwnersStartTakesThem) {
  g_table = {{192, 168, 7, 9}, {127, 0, 0, 1}, {10, 8, 0, 2}};
  CBareOwner owner;
  ASSERT_TRUE(owner.InitPre());
  EXPECT_EQ(owner.GetLocalAddresses(), "10.8.0.2 192.168.7.9 ");
  owner.Term();
}

}  // namespace

// Facts about the machine read from the system.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "win/SysInfo.h"

namespace {

TEST(SysInfo, InterfaceAddressesAreReadAscending) {
  std::vector<win::IPv4Address> table{{9, 9, 9, 9}};
  ASSERT_TRUE(win::GetIPv4AddressTable(table));
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
  // Every Linux machine has its loopback interface up.
  EXPECT_NE(std::find(table.begin(), table.end(), win::IPv4Address{127, 0, 0, 1}), table.end());
  EXPECT_EQ(std::find(table.begin(), table.end(), win::IPv4Address{9, 9, 9, 9}), table.end())
      << "the list is emptied first";
}

}  // namespace

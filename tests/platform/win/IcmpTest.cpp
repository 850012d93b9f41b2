// Echo requests over the unprivileged ICMP socket: addresses, and what a request answers where
// the system grants the socket.

#include "win/Icmp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

TEST(Icmp, ResolvesDottedAddressesAndRefusesWhatDoesNotResolve) {
  std::string address = "old";
  EXPECT_TRUE(win::ResolveIPv4("127.0.0.1", address));
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_TRUE(win::ResolveIPv4("localhost", address));
  EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
  address = "old";
  EXPECT_FALSE(win::ResolveIPv4("", address));
  EXPECT_FALSE(win::ResolveIPv4("no-such-host.invalid", address));
  EXPECT_EQ(address, "old");
}

TEST(Icmp, EchoOfTheLoopbackAddress) {
  win::IcmpEchoInfo info;
  // Only dotted IPv4 addresses are sent to.
  EXPECT_EQ(win::IcmpEcho("localhost", 64, 1, 1000, &info), win::IcmpResult::Error);
  if (!win::IsIcmpEchoAvailable()) {
    EXPECT_EQ(win::IcmpEcho("127.0.0.1", 64, 1, 1000, &info), win::IcmpResult::Error);
    return;
  }
  ASSERT_EQ(win::IcmpEcho("127.0.0.1", 64, 7, 5000, &info), win::IcmpResult::Reply);
  EXPECT_EQ(info.from, "127.0.0.1");
  EXPECT_GE(info.ms, 0.0);
  EXPECT_GT(info.ttl, 0);
  // A raised stop flag ends the wait before any answer is read.
  std::atomic<bool> stop{true};
  EXPECT_EQ(win::IcmpEcho("127.0.0.1", 64, 8, 5000, &info, &stop), win::IcmpResult::Stopped);
}

}  // namespace

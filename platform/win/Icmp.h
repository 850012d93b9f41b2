#pragma once
// Echo requests (the IP helper's echo call) over the system's unprivileged ICMP sockets: a
// datagram socket of protocol ICMP, which Linux grants to the groups of
// net.ipv4.ping_group_range. No raw socket and no outside program is used, so where the system
// does not grant that socket the echo is not available and the callers say so. IPv4 only. Any
// thread; each call opens its own socket.

#include <atomic>
#include <string>

namespace win {

// Whether this process may open an unprivileged ICMP socket.
bool IsIcmpEchoAvailable();

// The first IPv4 address of a host name or dotted address ("a.b.c.d"); false when it does not
// resolve.
bool ResolveIPv4(const std::string& host, std::string& address);

enum class IcmpResult {
  Reply,         // the address answered
  TimeExceeded,  // a router on the way dropped it (its address in from)
  Unreachable,   // the destination or the way to it is unreachable (from: who said so)
  Timeout,       // nothing came back in time
  Stopped,       // the stop flag was raised while waiting
  Error,         // no socket, or sending failed
};

struct IcmpEchoInfo {
  std::string from;  // who answered (dotted address)
  double ms = 0;     // the round trip
  int ttl = -1;      // of the reply, when the system gave it
};

// One echo request to a dotted IPv4 address with the given time to live (1 to 255), waiting up
// to timeoutMs for its answer; a raised stop flag (checked at least every 100 ms) ends the wait.
IcmpResult IcmpEcho(const std::string& address, int ttl, int seq, int timeoutMs, IcmpEchoInfo* info,
                    const std::atomic<bool>* stop = nullptr);

}  // namespace win

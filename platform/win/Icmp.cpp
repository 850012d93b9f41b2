/*
 * Sends one ICMP echo request and waits for the first answer that belongs to it, either the reply
 * or an error from the way. IcmpEcho opens its own socket, sends, then polls in short slices;
 * replies arrive as ordinary datagrams, while ICMP errors wait in the socket's error queue, which
 * ReadIcmpError reads. Calls share no state. Host names have to go through ResolveIPv4 first,
 * since IcmpEcho takes dotted addresses only.
 */
#include "win/Icmp.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace win {

namespace {

constexpr int kIcmpPollSliceMs = 100;
constexpr size_t kIcmpPayload = 56;

class CIcmpSocket {
 public:
  CIcmpSocket() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)) {}
  ~CIcmpSocket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // A copy would close the same descriptor a second time.
  CIcmpSocket(const CIcmpSocket&) = delete;
  CIcmpSocket& operator=(const CIcmpSocket&) = delete;
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

std::string DottedAddress(const in_addr& address) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

// A router's or the destination's error for our request, from the socket's error queue.
IcmpResult ReadIcmpError(int fd, IcmpEchoInfo* info) {
  char data[512];
  char control[512];
  sockaddr_in target{};
  iovec io{data, sizeof data};
  msghdr msg{};
  msg.msg_name = &target;
  msg.msg_namelen = sizeof target;
  msg.msg_iov = &io;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  // Timeout here means only that no ICMP error was queued; both places in IcmpEcho that call this
  // give it their own meaning.
  if (::recvmsg(fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return IcmpResult::Timeout;
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
    sock_extended_err err{};
    // Copied out because the control buffer is plain bytes; the address of the host that reported
    // the error follows this structure directly.
    std::memcpy(&err, CMSG_DATA(c), sizeof err);
    if (err.ee_origin != SO_EE_ORIGIN_ICMP) continue;
    const auto* offender = reinterpret_cast<const sockaddr_in*>(
        reinterpret_cast<const unsigned char*>(CMSG_DATA(c)) + sizeof(sock_extended_err));
    info->from = DottedAddress(offender->sin_addr);
    return err.ee_type == ICMP_TIME_EXCEEDED ? IcmpResult::TimeExceeded : IcmpResult::Unreachable;
  }
  return IcmpResult::Timeout;
}

}  // namespace

bool IsIcmpEchoAvailable() {
  CIcmpSocket socket;
  return socket.fd() >= 0;
}

bool ResolveIPv4(const std::string& host, std::string& address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // One socket type keeps getaddrinfo from listing each address once per type. On failure the
  // caller's address is left as it was.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* result = nullptr;
  if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
    return false;
  address = DottedAddress(reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr);
  ::freeaddrinfo(result);
  return true;
}

IcmpResult IcmpEcho(const std::string& address, int ttl, int seq, int timeoutMs, IcmpEchoInfo* info,
                    const std::atomic<bool>* stop) {
  IcmpEchoInfo unused;
  if (!info) info = &unused;
  *info = IcmpEchoInfo();
  sockaddr_in target{};
  target.sin_family = AF_INET;
  if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return IcmpResult::Error;
  CIcmpSocket socket;
  const int fd = socket.fd();
  if (fd < 0) return IcmpResult::Error;
  const int on = 1;
  ::setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);
  ::setsockopt(fd, SOL_IP, IP_RECVTTL, &on, sizeof on);
  ::setsockopt(fd, SOL_IP, IP_TTL, &ttl, sizeof ttl);

  // 8 bytes of header and 56 of zero payload make a 64-byte message.
  unsigned char packet[sizeof(icmphdr) + kIcmpPayload] = {};
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(static_cast<uint16_t>(seq));
  // The system fills in the identifier and the checksum of a datagram ICMP socket.
  std::memcpy(packet, &header, sizeof header);
  const auto start = std::chrono::steady_clock::now();
  if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&target), sizeof target) <
      0) {
    // An error already known for the way (no route) comes back at once.
    const IcmpResult queued = ReadIcmpError(fd, info);
    return queued == IcmpResult::Timeout ? IcmpResult::Error : queued;
  }
  for (;;) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // Tested before the time limit, so a raised flag gives Stopped even when the time is up as
    // well.
    if (stop && stop->load()) return IcmpResult::Stopped;
    if (elapsed >= timeoutMs) return IcmpResult::Timeout;
    pollfd p{fd, POLLIN, 0};
    // With timeoutMs 250 the waits are about 100, 100 and 50 ms. The check above keeps the
    // remainder at 1 or more, so poll never gets a negative, endless wait.
    const int wait = static_cast<int>(std::min<long long>(kIcmpPollSliceMs, timeoutMs - elapsed));
    if (::poll(&p, 1, wait) <= 0) continue;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (p.revents & POLLERR) {
      const IcmpResult error = ReadIcmpError(fd, info);
      // The queue held no ICMP error, so the wait goes on until the time limit.
      if (error == IcmpResult::Timeout) continue;
      info->ms = ms;
      return error;
    }
    unsigned char reply[1024];
    char control[256];
    sockaddr_in from{};
    iovec io{reply, sizeof reply};
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd, &msg, MSG_DONTWAIT);
    // The cast keeps the comparison signed: a failed read (-1) would otherwise pass as a huge
    // length.
    if (n < static_cast<ssize_t>(sizeof(icmphdr))) continue;
    icmphdr answer{};
    std::memcpy(&answer, reply, sizeof answer);
    // Skips anything but the reply to this request. The sequence travels as 16 bits but is
    // compared with the whole int, so seq must lie within 0 to 65535.
    if (answer.type != ICMP_ECHOREPLY || ntohs(answer.un.echo.sequence) != seq) continue;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
      if (c->cmsg_level == SOL_IP && c->cmsg_type == IP_TTL)
        std::memcpy(&info->ttl, CMSG_DATA(c), sizeof info->ttl);
    info->from = DottedAddress(from.sin_addr);
    info->ms = ms;
    return IcmpResult::Reply;
  }
}

}  // namespace win

// The message channel's stream over TLS when the peer has gone: writes fail as a closed stream
// and never end the program with SIGPIPE (the default action of the signal is kept).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "NXObj/wire/MsgStream.h"
#include "TestCert.h"
#include "support/TestEnv.h"

namespace {

using nxmsg::CListener;
using nxmsg::CStream;
using nxmsg::CTlsServerContext;

TEST(MsgStreamTest, WritingOverTlsToAPeerThatWentIsAClosedStreamNotASignal) {
  ASSERT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL) << "the test needs SIGPIPE's default action";
  const auto folder = QoTestScratch() / "tls-pipe";
  std::filesystem::create_directories(folder);
  const msgtest::CTestCert cert = msgtest::MakeTestCert(folder);
  ASSERT_FALSE(cert.certFile.empty());
  setenv("SSL_CERT_FILE", cert.certFile.c_str(), 1);
  std::string error;
  const std::unique_ptr<CTlsServerContext> tls =
      CTlsServerContext::Load(cert.certFile, cert.keyFile, &error);
  ASSERT_TRUE(tls) << error;
  const std::unique_ptr<CListener> listener = CListener::Listen(0, &error);
  ASSERT_TRUE(listener) << error;

  // The server takes the handshake and then drops the connection without a word.
  std::thread server([&] {
    const int fd = listener->Accept(5000, nullptr);
    if (fd < 0) return;
    std::string serverError;
    std::unique_ptr<CStream> s = CStream::Accept(fd, tls.get(), 5000, nullptr, &serverError);
    if (s) s->Shutdown();
  });
  std::unique_ptr<CStream> client =
      CStream::Connect("127.0.0.1", listener->Port(), true, 5000, nullptr, &error);
  server.join();
  ASSERT_TRUE(client) << error;

  // The first writes may still reach the kernel's buffer; once the peer's reset is back, a
  // write fails. Without the guard the process would die here.
  const std::string block(16 * 1024, 'x');
  int result = 1;
  for (int i = 0; i < 200 && result == 1; ++i) result = client->Write(block.data(), block.size(), 1000);
  EXPECT_EQ(result, CStream::kClosed);

  // The signal's action and this thread's mask are as they were.
  EXPECT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_EQ(sigismember(&mask, SIGPIPE), 0);
}

}  // namespace

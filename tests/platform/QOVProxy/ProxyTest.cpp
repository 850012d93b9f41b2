#include "QOVProxy/QOVProxy.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "QOVProxy/QovState.h"
#include "support/UiTest.h"
#include "win/Sync.h"

namespace {

class ProxyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    qov::ResetState();
  }
  void TearDown() override { qov::ResetState(); }
};

TEST_F(ProxyTest, DialogRequestsComeBackAsCommandRecords) {
  CRecordingWnd wnd{"mgr"};
  ASSERT_TRUE(wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  EXPECT_EQ(QOVCall("", -1, 3, ""), 0);  // no notice window yet: nobody to ask
  ASSERT_TRUE(QOVPInit(wnd.GetSafeHwnd(), 1, "Qov"));

  ASSERT_EQ(QOVCall("", -1, 3, ""), 1);
  ASSERT_EQ(QOVCall("QOZ", 42, 11, "change"), 1);
  EXPECT_EQ(QOVCall("", -1, 12, ""), 1);  // for the other programs only
  // The shared lists, title sets and alert conditions changed: every program hears it, the
  // sender too.
  ASSERT_EQ(QOVCall("", -1, 4, "ListCntChange"), 1);
  ASSERT_EQ(QOVCall("", -1, 5, ""), 1);
  ASSERT_EQ(QOVCall("", -1, 39, ""), 1);
  ASSERT_EQ(QOVCall("", -1, 38, ""), 1);
  // The login state the program announces comes back as the service's login-state notice.
  ASSERT_EQ(QOVCall("", -1, 18, "2 "), 1);
  ASSERT_TRUE(PumpUntil([&] { return wnd.Count(QOV_NOTIFY_MESSAGE) >= 7; }));
  PumpPosted();
  ASSERT_EQ(wnd.Count(QOV_NOTIFY_MESSAGE), 7);

  const int expected[] = {3, 11, 4, 5, 39, 38, 18};
  int i = 0;
  for (const RecordedMsg& m : wnd.m_log) {
    if (m.msg != QOV_NOTIFY_MESSAGE) continue;
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(QOV_NOTIFY_COMMAND));
    char record[QOV_NOTIFY_RECORD_SIZE];
    std::memset(record, 0x5a, sizeof(record));
    int type = -1;
    ASSERT_TRUE(QOVGetNotify(m.lParam, record, &type));
    EXPECT_EQ(type, QOV_NOTIFY_COMMAND);
    int32_t command = 0;
    std::memcpy(&command, record + 72, 4);
    EXPECT_EQ(command, expected[i]);
    if (expected[i] == 11) {
      EXPECT_STREQ(record + 76, "change");
      EXPECT_STREQ(record, "QOZ");
      int32_t sender = 0;
      std::memcpy(&sender, record + 64, 4);
      EXPECT_EQ(sender, 42);
    } else if (expected[i] == 18) {
      EXPECT_STREQ(record + 76, "2 ");
    } else if (expected[i] == 4) {
      EXPECT_STREQ(record + 76, "ListCntChange");
    } else {
      EXPECT_STREQ(record + 76, "");
    }
    EXPECT_FALSE(QOVGetNotify(m.lParam, record, &type));  // handed out once
    ++i;
  }
  wnd.DestroyWindow();
}

TEST_F(ProxyTest, RunningProgramsAreCountedWhileTheyLive) {
  const int before = QOVApCount("");
  const int id = QOVGetNewID("QOZ");
  ASSERT_NE(id, 0);
  EXPECT_FALSE(QOVRegister("QOZ", 0));
  ASSERT_TRUE(QOVRegister("QOZ", id));
  EXPECT_EQ(QOVApCount(""), before + 1);
  // A program that says it is closing still runs while it waits for the others.
  EXPECT_EQ(QOVCall("QOZ", id, 0, "QOZ 1"), 1);
  EXPECT_EQ(QOVApCount(""), before + 1);
  ASSERT_TRUE(QOVPFini());
  EXPECT_EQ(QOVApCount(""), before);

  // Another program holds its file locked; a program that died left an unlocked one behind.
  const std::string folder = win::RuntimeFolder();
  const std::string other = folder + "/qov-ap-1-1.lock";
  const std::string dead = folder + "/qov-ap-2-2.lock";
  std::ofstream(dead).put('x');
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(other.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) (void)!::write(ready[1], "k", 1);
    for (;;) ::pause();
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(QOVApCount(""), before + 1);
  EXPECT_FALSE(std::filesystem::exists(dead));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(QOVApCount(""), before);  // the lock died with it
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(ProxyTest, SharedStateAndItems) {
  EXPECT_EQ(QOVGetConnState(), 0);
  ASSERT_TRUE(QOVSetConnState(1));
  EXPECT_EQ(QOVGetConnState(), 1);
  EXPECT_FALSE(QOVSetConnState(3));
  EXPECT_FALSE(QOVSetConnState(-1));
  EXPECT_EQ(QOVGetConnState(), 1);
  EXPECT_FALSE(QOVIsLogin());

  int state = 9;
  EXPECT_FALSE(QOVGetAppInitState(&state));
  EXPECT_EQ(state, 9);

  char buf[1024];
  std::memset(buf, 'x', sizeof(buf));
  EXPECT_FALSE(QOVGetUserInfo(24, buf, "FeeRate"));
  EXPECT_STREQ(buf, "");
  ASSERT_TRUE(QOVSetUserInfo(24, "0.001425", "FeeRate"));
  ASSERT_TRUE(QOVSetUserInfo(18, "3", ""));
  EXPECT_TRUE(QOVGetUserInfo(24, buf, "FeeRate"));
  EXPECT_STREQ(buf, "0.001425");
  EXPECT_FALSE(QOVGetUserInfo(24, buf, "TaxRate"));
  EXPECT_TRUE(QOVGetUserInfo(18, buf, nullptr));  // null and "" are the same plain item
  EXPECT_STREQ(buf, "3");
  // A text longer than the buffer is cut, never overrun.
  ASSERT_TRUE(QOVSetUserInfo(23, std::string(3000, 'h').c_str(), "QOZ"));
  std::memset(buf, 'x', sizeof(buf));
  EXPECT_TRUE(QOVGetUserInfo(23, buf, "QOZ"));
  EXPECT_EQ(std::strlen(buf), 1023u);

  QOV_MVSINFO mvs{};
  mvs.nRTPort = 5;
  EXPECT_FALSE(QOVGetMVSInfo(&mvs));
  EXPECT_EQ(mvs.nRTPort, 5);
  EXPECT_FALSE(QOVGetHtmlHost(buf, sizeof(buf)));
}

}  // namespace

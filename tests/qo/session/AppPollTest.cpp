// The application poll outliving a round: the manager waits for the poll thread before it is
// freed, however long the round takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "qo/base/AppLog.h"
#include "qo/session/MgrQov.h"
#include "support/HeldStep.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

class CHeldPollMgrQov : public CMgrQov {
 public:
  explicit CHeldPollMgrQov(CHeldStep& step) : m_step(step) {}

 protected:
  int CountRunningApps() override {
    m_step.Hold();
    return 2;  // another program runs: the poll goes on
  }

 private:
  CHeldStep& m_step;
};

using AppPoll = UiTest;

TEST_F(AppPoll, ManagerWaitsForALateRoundBeforeFreeing) {
  const std::filesystem::path logDir = QoTestScratch() / "AppPollLog";
  std::filesystem::remove_all(logDir);
  ASSERT_TRUE(QoLog().Open(logDir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  auto readLog = [] {
    std::ifstream in(QoLog().GetFilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  CHeldStep step;
  auto mgr = std::make_unique<CHeldPollMgrQov>(step);
  mgr->StartAppPoll();
  ASSERT_TRUE(step.Entered());

  const char* warning = "the application poll is still running";
  CReleaseWhen release(step, [&] { return readLog().find(warning) != std::string::npos; });
  mgr.reset();
  EXPECT_TRUE(step.Ended());
  EXPECT_NE(readLog().find(warning), std::string::npos);
  QoLog().Close();
}

}  // namespace

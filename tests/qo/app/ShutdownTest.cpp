// An owner destroyed while its phase thread still ends the managers waits for it, however long
// that takes, instead of freeing what the thread uses.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "AppTestSupport.h"
#include "qo/base/AppLog.h"
#include "support/HeldStep.h"

namespace {

class CHeldTermMgr : public CScriptedMgr {
 public:
  CHeldTermMgr(const std::string& name, CHeldStep& step) : CScriptedMgr(name), m_step(step) {}
  BOOL TermPos() override {
    m_step.Hold();
    return CScriptedMgr::TermPos();
  }

 private:
  CHeldStep& m_step;
};

using AppShutdown = AppTest;

TEST_F(AppShutdown, OwnerWaitsForALateStopPhaseBeforeFreeing) {
  ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
  CHeldStep step;
  CScriptedMgr a("A");
  CHeldTermMgr b("B", step);
  auto owner = std::make_unique<CScriptedQocMgr>(std::vector<CMgrBase*>{&a, &b});
  ASSERT_TRUE(owner->InitPre());
  ASSERT_TRUE(owner->HasPhaseThread());
  Trace().Take();

  const char* warning = "phase thread still ending the managers";
  CReleaseWhen release(step, [&] { return ReadLogs().find(warning) != std::string::npos; });
  // Destroyed without Term: the phase thread runs the stop phases (B held past the first bound).
  owner.reset();
  EXPECT_TRUE(step.Ended());
  EXPECT_EQ(Trace().Take(), (std::vector<std::string>{"B.TermPos@phase", "A.TermPos@phase"}));
  EXPECT_NE(ReadLogs().find(warning), std::string::npos);
  QoLog().Close();
}

}  // namespace

#pragma once
// A fixture that starts an application object over a fresh pair of tagged fake providers and
// puts the engine module back to its load state afterwards.

#include <memory>
#include <utility>

#include "gtest/gtest.h"
#include "server/MVObj2/MVApplication.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/TestEnv.h"
#include "tests/server/MVObj2/FakeProviders.h"

// An application object started over a fresh pair of fakes: the database knows 2330.TW (numbers
// 1/2, no feed id), 2317.TW (3/4, feed id "F2317") and 6505.TW (5/6); the feed has items for
// the first two only.
class CAppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s_pDB = new fake::TaggedDB(m_log);
    s_pRT = new fake::TaggedRT(m_log);
    m_pDB = s_pDB;
    m_pRT = s_pRT;
    m_pDB->AddSymbol("2330.TW", 1, 1, 2);
    m_pDB->AddSymbol("2317.TW", 1, 3, 4, "F2317");
    m_pDB->AddSymbol("6505.TW", 1, 5, 6);
    m_pRT->AddItem("2330.TW");
    m_pRT->AddItem("F2317");
    CMVObjModule::SetFactoriesForTests(&MakeDB, &MakeRT);
    CMVObjModule::Instance().SetBaseFolder(QoTestScratch().string().c_str());
    m_pApp = std::make_unique<CMVApplication>();
    ASSERT_EQ(S_OK, m_pApp->Start());
    m_log.Clear();
  }
  void TearDown() override {
    m_pApp.reset();  // before the providers it unregisters from
    CMVObjModule::Instance().ResetForTests();
    CMVObjModule::SetFactoriesForTests(nullptr, nullptr);
  }

  static IDBProxy* MakeDB() { return std::exchange(s_pDB, nullptr); }
  static IRTProxy* MakeRT() { return std::exchange(s_pRT, nullptr); }
  static inline fake::TaggedDB* s_pDB = nullptr;
  static inline fake::TaggedRT* s_pRT = nullptr;

  fake::CallLog m_log;
  fake::TaggedDB* m_pDB = nullptr;  // owned by the module
  fake::TaggedRT* m_pRT = nullptr;
  std::unique_ptr<CMVApplication> m_pApp;
};

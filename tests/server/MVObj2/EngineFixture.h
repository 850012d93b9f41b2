#pragma once
// A fixture that gives the engine library the fake providers and puts its module object back
// to its load state around every test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"
#include "tests/server/MVObj2/FakeProviders.h"

class CEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::ResetFactories();
    CMVObjModule::SetFactoriesForTests(fake::MakeDB, fake::MakeRT);
    CMVObjModule::Instance().ResetForTests();
    m_strBase = (QoTestScratch() / "engine").string();
    MVInit(nullptr, m_strBase.c_str(), "", "");
  }
  void TearDown() override {
    CMVObjModule::Instance().ResetForTests();
    CMVObjModule::SetFactoriesForTests(nullptr, nullptr);
    fake::ResetFactories();
  }

  // Starts the engine with the fakes; false when the start failed.
  bool StartEngine() { return MVInitData("DS", "APP", "TW") == 1; }

  // Waits for the reference manager's first tick (about 1 ms after the start), so later calls
  // of the real-time provider come from the test alone for the next 10 seconds.
  static void WaitForFirstTick() {
    WaitUntil([] { return !fake::g_pRT || fake::g_pRT->log.Count("SetPullWindow") != 0; });
  }

  // The engine log's text so far.
  static std::string EngineLogText() {
    std::ifstream in(MVObjLog().GetFilePath());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::string m_strBase;
};

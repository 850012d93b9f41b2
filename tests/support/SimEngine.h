#pragma once
// The quote engine bound to the simulated market, as the program starts it (header only: the
// test programs that include it link the engine and its client library themselves).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyLog.h"
#include "support/TestEnv.h"

// The program's start order up to a connected feed, over the installation folder `base` whose
// Config/MVSim.ini the test wrote; notices go to hNotify. The library log goes to the scratch
// folder. Call it under ASSERT_NO_FATAL_FAILURE.
inline void StartSimEngine(const std::filesystem::path& base, HWND hNotify) {
  ASSERT_EQ(MVInit(nullptr, base.c_str(), "", ""), 1);
  ASSERT_EQ(MVInitData("DS", "app", "TW"), 1);
  ASSERT_EQ(MVSInit(hNotify, 1, "DS", "text", 0), 1);
  MVProxyLog().Open((QoTestScratch() / "log").c_str(), "QO", "MVProxy", TRUE, FALSE);
  MVSetAuth("user", "", "", "");
  ASSERT_EQ(MVDBConnect("db"), 1);
  ConnectionInfo info;
  info.pszPushHost = "127.0.0.1";
  ASSERT_EQ(MVRTConnect(&info), 1);
}

// The shutdown in reverse; harmless for steps that never ran.
inline void StopSimEngine() {
  MVSFini();
  MVRTDisconnect();
  MVDBDisconnect();
  MVFiniData();
  MVFini();
}

// The speed of a market a test waits on for new trades: a busy symbol trades several times a
// second, and from 10:00 the Taiwan session lasts over ten minutes (Hong Kong's morning six), so a
// slow test never waits in a closed market, where nothing changes. Faster speeds close it within
// seconds of real time (600: the Taiwan session ends 21 s after 10:00).
constexpr int kLiveSpeed = 20;

// A fresh installation folder for the simulated market, named after the running test, with the
// engine's factories reset and Config/MVSim.ini written: seed 7, 2026-12-16 from 10:00, at the
// given speed.
inline std::filesystem::path PrepareSimMarket(int speed = 1) {
  CMVObjModule::SetFactoriesForTests(nullptr, nullptr);
  CMVObjModule::Instance().ResetForTests();
  CMVClient::SetAppFactory(nullptr, nullptr);
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path base =
      QoTestScratch() / (std::string(info->test_suite_name()) + "-" + info->name());
  std::filesystem::create_directories(base / "Config");
  std::ofstream(base / "Config" / "MVSim.ini")
      << "[Market]\nSeed=7\nDate=20261216\nStartTime=100000\nSpeed=" << speed << "\n";
  return base;
}

#pragma once
// The quote engine bound to the simulated market, as the program starts it (header only: the
// test programs that include it link the engine and its client library themselves).

#include <gtest/gtest.h>

#include <filesystem>

#include "server/MVObj2/MVObj.h"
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

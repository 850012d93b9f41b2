#pragma once
// What the session tests share.

#include <gtest/gtest.h>

#include "win/Module.h"
#include "win/WinApp.h"

// The program's registry key and profile name on the app object, and its resource library as the
// current resource module (left loaded). Call under ASSERT_NO_FATAL_FAILURE.
inline void UseProgramIdentity(CWinApp& app) {
  app.SetRegistryKey("Qozu");
  app.m_pszProfileName = "QOZ";
  HMODULE resources = LoadLibrary("qoVersion.dll");
  ASSERT_NE(resources, nullptr);
  AfxSetResourceHandle(resources);
}

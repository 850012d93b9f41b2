#pragma once
// An application object whose profile lives under HKEY_CURRENT_USER\Software\Qozu\QOZ, as the
// program's does, and small readers of that key for the stored-value tests.

#include <gtest/gtest.h>

#include <string>

#include "QOVObj/QOVObj.h"
#include "support/UiTest.h"
#include "win/Registry.h"
#include "win/WinApp.h"

// Standard Base64, written independently of the code under test.
inline std::string B64(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += a[v >> 18 & 63];
    out += a[v >> 12 & 63];
    out += i + 1 < bytes.size() ? a[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? a[v & 63] : '=';
  }
  return out;
}

class SessionAppTest : public UiTest {
 protected:
  SessionAppTest() : m_app("QOZ") { m_app.SetRegistryKey("Qozu"); }

  // Every test starts from an empty program key and login-information store, also when the
  // tests of this file run in one process.
  void SetUp() override {
    UiTest::SetUp();
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qozu");
    QOVFini();
  }

  static std::string Section(const std::string& section) {
    return "Software\\Qozu\\QOZ\\" + section;
  }
  static bool ReadText(const std::string& name, std::string& out,
                       const std::string& section = "Settings") {
    return win::RegReadString(HKEY_CURRENT_USER, Section(section), name, out);
  }
  static std::string Text(const std::string& name, const std::string& section = "Settings") {
    std::string out = "(missing)";
    ReadText(name, out, section);
    return out;
  }
  static void SetText(const std::string& name, const std::string& value,
                      const std::string& section = "Settings") {
    ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, Section(section), name, value));
  }
  static bool HasValue(const std::string& name, const std::string& section = "Settings") {
    std::string s;
    DWORD d = 0;
    return ReadText(name, s, section) ||
           win::RegReadDword(HKEY_CURRENT_USER, Section(section), name, d);
  }
  static int Number(const std::string& name) {
    DWORD d = 0xDEADBEEF;
    win::RegReadDword(HKEY_CURRENT_USER, Section("Settings"), name, d);
    return static_cast<int>(d);
  }

  CWinApp m_app;
};

#include "qo/session/WebAuth.h"

#include <cstdio>
#include <vector>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qoUtil/EncryptEngine.h"
#include "win/Profile.h"

namespace {

constexpr char kEncMethod[] = "M1";

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string WebSetting(const char* name) {
  char buffer[128] = {};
  GetPrivateProfileString("Web", name, "", buffer, sizeof buffer,
                          (GetModuleFolder() + "\\qo.ini").c_str());
  return buffer;
}

}  // namespace

std::string GetUserValueKeySetting() { return WebSetting("UserValueKey"); }
std::string GetTokenKeySetting() { return WebSetting("TokenKey"); }
std::string GetHomePageKeySetting() { return WebSetting("HomePageKey"); }

int DateNumberOf(const std::tm& local) {
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int EncSecondNumberOf(const std::tm& local) { return local.tm_min + local.tm_sec; }

std::string FormatDateTimeStamp(int nTimeOfDay, int nDateNumber) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4d%.2d%.2d-%.2d%.2d%.2d", nDateNumber / 10000,
                nDateNumber / 100 % 100, nDateNumber % 100, nTimeOfDay / 10000,
                nTimeOfDay / 100 % 100, nTimeOfDay % 100);
  return text;
}

std::string FormatAuthStamp(const std::tm& local) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

std::string FormatEncHeaders(int nDateNumber, int nSecondNumber) {
  char text[96];
  std::snprintf(text, sizeof text, "X-ZW-EncMethod: %s\r\nX-ZW-EncKey: %d-%d\r\n", kEncMethod,
                nDateNumber, nSecondNumber);
  return text;
}

BOOL BuildEncryptedUserId(const std::string& plain, std::string& stamp, std::string& encrypted,
                          const std::string& key) {
  const std::string useKey = key.empty() ? GetUserValueKeySetting() : key;
  if (useKey.empty()) {
    QoLog().Write(QOLOG_ERROR, "BuildEncryptedUserId: the user-value key is not configured");
    return FALSE;
  }
  CEncryptEngine engine;
  if (engine.Init() < 0) return FALSE;
  const std::tm local = LocalNow();
  int timeOfDay = MVGetServerTime();
  // Without a quote server the local clock stands in for its time of day.
  if (timeOfDay < 0) timeOfDay = local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
  const std::string made = FormatDateTimeStamp(timeOfDay, DateNumberOf(local));
  std::string seed;
  std::string value;
  if (engine.GenSeed(made + useKey, seed) < 0 || engine.EncryptMessage(seed, plain, value) < 0)
    return FALSE;
  stamp = made;
  encrypted = CUrlEncoder::Encode(value);
  return TRUE;
}

BOOL BuildEncHeadersAt(const std::tm& local, const std::string& body, std::string& headers,
                       std::string& encryptedBody, int& nEncryptedLength) {
  CEncryptEngine engine;
  if (engine.Init() < 0) return FALSE;
  const int date = DateNumberOf(local);
  const int second = EncSecondNumberOf(local);
  std::string seed;
  std::vector<BYTE> bytes;
  if (engine.GenSeed(date, second, seed) < 0 || engine.EncryptData(seed, body, bytes) < 0)
    return FALSE;
  headers += FormatEncHeaders(date, second);
  encryptedBody.assign(bytes.begin(), bytes.end());
  nEncryptedLength = static_cast<int>(bytes.size());
  return TRUE;
}

BOOL BuildEncHeaders(const std::string& body, std::string& headers, std::string& encryptedBody,
                     int& nEncryptedLength) {
  return BuildEncHeadersAt(LocalNow(), body, headers, encryptedBody, nEncryptedLength);
}

BOOL HashAuthToken(const std::string& first, const std::string& second, const std::string& stamp,
                   std::string& token) {
  const std::string tokenKey = GetTokenKeySetting();
  if (tokenKey.empty()) {
    QoLog().Write(QOLOG_ERROR, "HashAuthToken: the token key is not configured");
    return FALSE;
  }
  CEncryptEngine engine;
  if (engine.Init() < 0) return FALSE;
  return engine.HashMessage(tokenKey + "," + first + "," + second + "," + stamp, token) >= 0;
}

BOOL BuildAuthToken(const std::string& first, const std::string& second, const std::string& plain,
                    std::string& stamp, std::string& token, std::string& encrypted) {
  CEncryptEngine engine;
  if (engine.Init() < 0) return FALSE;
  const std::string made = FormatAuthStamp(LocalNow());
  std::string hashed;
  std::string value;
  // A token or value that could not be made is a failure, not an empty success.
  if (!HashAuthToken(first, second, made, hashed) ||
      engine.EncryptMessage(hashed, plain, value) < 0)
    return FALSE;
  stamp = made;
  encrypted = CUrlEncoder::Encode(value);
  token = CUrlEncoder::Encode(hashed);
  return TRUE;
}

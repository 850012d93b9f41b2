#pragma once
// The process-wide signer of the certificate plug-in: finds the customer's trading certificate
// among the store's certificates through the certificate authority's kit (the accepted serial
// with the latest expiry), keeps it in a cache under the signer key's cache key for the life of
// the library, signs texts as PKCS#7 with it, checks the state of the customer's certificates
// and holds the last error (text and code). Every call runs under the plug-in's process-wide
// lock (CAPlugin.cpp). Signer keys, data and signatures are never logged.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "win/Types.h"

// The certificate chosen for one cache key.
class CACertEntry {
 public:
  virtual ~CACertEntry() = default;

  BYTE m_cert[2048] = {};  // DER, as the kit returned it
  int m_nCertLen = 0;
  char m_szSubject[128] = {};
  int m_nSubjectLen = 0;
  char m_szExpire[128] = {};  // the kit's not-after text, "yyyy-mm-dd hh:mm:ss"
  int m_nExpireLen = 0;
  char m_szSerial[128] = {};  // lowercase hexadecimal, most significant byte first
  int m_nSerialLen = 0;
};

// The library's texts (caRuvo.res/strings.txt).
enum : UINT {
  CA_TEXT_NO_SIGN_DATA = 1,   // the request gave no text to sign
  CA_TEXT_PLUGIN_MEMORY = 2,  // the plug-in could not copy its results
  CA_TEXT_MEMORY = 5008,
  CA_TEXT_NO_SIGNER_ID = 5011,
  CA_TEXT_NO_DATA = 5012,
  CA_TEXT_NO_SIGNER_KEY = 5013,
  CA_TEXT_SIGNER_ID_FORMAT = 5022,
  CA_TEXT_KIT_OTHER = 5723,  // a kit code without a message of its own
};

// The error code of every failure the signer records.
constexpr int CA_ERROR_SIGNER = -4;

class CCASigner {
 public:
  CCASigner() = default;
  CCASigner(const CCASigner&) = delete;
  CCASigner& operator=(const CCASigner&) = delete;

  // 1 with the base64 signature and the certificate's serial (lowercase hexadecimal), or 0
  // with the error recorded.
  int SignWithCertificate(LPCSTR signerId, LPCSTR signerKey, LPCSTR data, std::string& signature,
                          std::string& serial);
  // 1 when both texts are non-empty; otherwise the error is recorded and 0.
  int ValidateSigner(LPCSTR signerId, LPCSTR signerKey);
  // 0 when no error is recorded (the outputs untouched); else 1 with code and text.
  int GetError(int& code, std::string& text) const;
  // The state of the certificates whose subject contains the filter and names the broker group
  // (CA_STATUS_* of NXProxy2/CAPlugin.h); an empty filter records an error and answers 0.
  int CheckCAStatus(LPCSTR subjectFilter, int warningDays);

  void SetError(int code, const std::string& text);
  // A kit status code as the text the signer records: the kit's message and the code.
  void SetKitError(int kitCode);

  // The pieces of the rules, for the signer and its tests.
  // The signer key's cache key (before the first "#") and accepted serial list (after it, up to
  // a second "#").
  static void SplitSignerKey(const std::string& signerKey, std::string& cacheKey,
                             std::string& accepted);
  // The serials of a list of "serial:value" items separated by "|".
  static std::set<std::string> ParseAcceptedList(const std::string& accepted);
  // "yyyy-mm-dd hh:mm:ss" as yyyymmdd and hhmmss; a missing or non-numeric piece reads as 0.
  static void ParseDateTime(LPCSTR text, long& date, long& time);
  static std::string Base64Encode(const BYTE* bytes, size_t size);
  static std::string KitErrorText(int kitCode);

  // The cached entry of a cache key, or null.
  const CACertEntry* FindEntry(const std::string& cacheKey) const;

 private:
  // Enumerates the kit's certificates and caches the accepted one with the latest expiry; 0
  // with the error recorded.
  int FindCertificate(const std::string& cacheKey, const std::set<std::string>& accepted);

  std::string m_strError;
  int m_nError = 0;
  std::map<std::string, std::unique_ptr<CACertEntry>> m_cache;
};

// The library's texts by id (caRuvo.res beside the library); empty when missing.
std::string CaLoadString(UINT id);

#pragma once
// The connector's cryptography: the key-text derivation, the text encryption and the SHA-1
// digest that the request token and the account password use, and the "M1" body encryption
// shared with the broker's server.
//
// M1: a stream cipher keyed per minute. The key text "%08d-%d-%s" of the date number
// (YYYYMMDD), the key number (minute + second of the server-adjusted clock) and the phrase-table
// line at the key number modulo 32 (its Big5 bytes, as the broker holds the table) is turned by
// DeriveKeyText into 16 characters; their MD5 keys 40-bit RC4 (five digest bytes and eleven zero
// bytes). The request carries the headers "X-ZW-EncMethod: M1" and
// "X-ZW-EncKey: <date>-<key number>".
//
// The phrase table (32 lines) is a setting of the connector configuration that the broker holds
// as well; nothing of it is compiled in. Without a complete table nothing is encrypted or
// decrypted. Keys, key texts and plain texts are never logged.

#include <atomic>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "crypt/WinCrypt.h"
#include "win/Types.h"

class CTradeSrvCrypto {
 public:
  CTradeSrvCrypto() = default;
  ~CTradeSrvCrypto();
  CTradeSrvCrypto(const CTradeSrvCrypto&) = delete;
  CTradeSrvCrypto& operator=(const CTradeSrvCrypto&) = delete;

  // Acquires the verify-only provider context once; 0 or the system error code.
  DWORD AcquireContext();
  BOOL IsAcquired() const { return m_prov.load() != 0; }

  // The 40-bit RC4 key of the key text's MD5 (default salt); the caller destroys it. An empty
  // key text is refused.
  BOOL DeriveRc4Key(const std::string& keyText, HCRYPTKEY* key);
  // RC4 over the text's bytes and its terminating zero byte (length + 1 bytes out).
  BOOL EncryptBytes(const std::string& keyText, const std::string& text, std::string& cipher);
  // RC4 over the bytes; the text is the result up to its first zero byte.
  BOOL DecryptBytes(const std::string& keyText, std::string bytes, std::string& text);
  // EncryptBytes, then Base64 of all cipher bytes without line breaks.
  BOOL EncryptToBase64(const std::string& keyText, const std::string& text, std::string& out);
  // The 16-character key text of a text: Base64 of the text under itself, reversed, encrypted
  // again, reversed, and the 16 characters from the middle.
  BOOL DeriveKeyText(const std::string& text, std::string& keyText);
  // SHA-1 of the text's bytes in Base64 (28 characters).
  BOOL HashSha1Base64(const std::string& text, std::string& out);

 private:
  std::mutex m_lock;
  std::atomic<HCRYPTPROV> m_prov{0};
};

// The library's one holder, alive for the process.
CTradeSrvCrypto& GetTradeSrvCrypto();

// Number of lines of the phrase table.
constexpr size_t kTradeSrvPhraseCount = 32;

// The 16-character key text of date number and key number with the phrase table; FALSE when the
// table is not complete (32 non-empty lines), a number is negative or the derivation fails.
BOOL BuildEncryptionKey(const std::vector<std::string>& phrases, int date, int keyNumber,
                        std::string& keyText);
// Date number (YYYYMMDD) and key number (minute + second) of a moment, in local calendar fields.
void GetEncryptionKeyNumbers(std::time_t moment, int& date, int& keyNumber);
// M1 body of a plain text at the server-adjusted now: RC4 of the text and its terminating zero;
// appends "X-ZW-EncMethod" "M1" and "X-ZW-EncKey" "<date>-<key>" to the header list.
BOOL EncryptRequestBody(const std::vector<std::string>& phrases, const std::string& plain,
                        std::vector<std::string>& headers, std::string& body);
BOOL EncryptRequestBodyAt(const std::vector<std::string>& phrases, std::time_t moment,
                          const std::string& plain, std::vector<std::string>& headers,
                          std::string& body);
// Decrypts an M1 answer with the key named by its "X-ZW-EncKey" header (name ignoring case);
// FALSE when the header lacks "-", a number is negative or not a number, or decryption fails.
BOOL DecryptAnswerBody(const std::vector<std::string>& phrases,
                       const std::vector<std::string>& answerHeaders, const std::string& bytes,
                       std::string& text);

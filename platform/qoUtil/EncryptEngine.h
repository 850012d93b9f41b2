#pragma once
// The utility library's encryption engine and URL encoder, on OpenSSL. The web server derives
// the same seeds from the same inputs:
//   - a seed is the SHA-256 of its text in lower-case hexadecimal (64 characters); the number
//     form hashes "%d-%d" of its two numbers;
//   - EncryptMessage and EncryptData use AES-256-CBC (PKCS#7 padding) keyed with the SHA-256 of
//     the key text and a random 16-byte IV that leads the output; EncryptMessage gives the IV and
//     cipher bytes in Base64 without line breaks;
//   - HashMessage is the SHA-256 of the message in lower-case hexadecimal.
// Every operation returns 0 on success and a negative value on failure. Keys, seeds and plain
// texts are never logged. One engine per call; any thread.

#include <string>
#include <vector>

#include "win/Types.h"

class CEncryptEngine {
 public:
  // 0 when the engine is ready; negative when the cipher library is not.
  int Init();
  int GenSeed(const std::string& text, std::string& seed) const;
  int GenSeed(int first, int second, std::string& seed) const;
  int EncryptMessage(const std::string& key, const std::string& message, std::string& out) const;
  int EncryptData(const std::string& key, const std::string& data, std::vector<BYTE>& out) const;
  int HashMessage(const std::string& message, std::string& out) const;
  // The decrypting side, as the web server runs it (and tests hold the engine to).
  int DecryptData(const std::string& key, const std::vector<BYTE>& data, std::string& out) const;

 private:
  bool m_bReady = false;
};

class CUrlEncoder {
 public:
  // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
  static std::string Encode(const std::string& text);
  // Every %XX (hex digits of either case) back to its byte and "+" to a blank; a "%" without
  // two hex digits after it stays as it is.
  static std::string Decode(const std::string& text);
};

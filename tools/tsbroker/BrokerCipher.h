#pragma once
// The broker's side of the connector's cryptography: the token digest, the password text and
// the per-minute body key. Written against OpenSSL here and not shared with the connector, so
// that each side checks the other.

#include <array>
#include <string>

namespace tsbroker {

std::string Base64Encode(const std::string& bytes);
// Standard alphabet with "=" padding; false on any other character or a bad length.
bool Base64Decode(const std::string& text, std::string* bytes);

// RC4 keyed with the first five bytes of MD5(keyText) followed by eleven zero bytes.
std::string Rc4WithKeyText(const std::string& keyText, const std::string& bytes);

// Base64 of the cipher of text plus its terminating zero byte.
std::string EncryptTextToBase64(const std::string& keyText, const std::string& text);

// The 16-character key text derived from a text (encrypt, reverse, encrypt, reverse, middle).
std::string DeriveKeyText(const std::string& text);

// The first 16 characters of Base64(SHA-1(user + time + tokenText)).
std::string MakeToken(const std::string& user, const std::string& time,
                      const std::string& tokenText);

// The key text of a body sent on the given date (YYYYMMDD) with the given key number; the
// phrases are held as UTF-8 and keyed as their Big5 bytes.
std::string BodyKeyText(int date, int keyNumber, const std::array<std::string, 32>& phrases);

// Cipher bytes of the password text as the connector sends it in u4, under the key derived
// from the password key's Big5 bytes (held as UTF-8); false when the bytes do not decode to a
// zero-terminated text.
bool DecryptPassword(const std::string& base64, const std::string& passwordKey,
                     std::string* password);

// gzip framing (RFC 1952) of bytes.
std::string GzipBytes(const std::string& bytes);

}  // namespace tsbroker

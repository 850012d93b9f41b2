/*
 * Derives key texts, runs RC4 under them with Base64 around the result, and also makes tokens and
 * gzip data. BodyKeyText and DecryptPassword both pass Big5 bytes through DeriveKeyText, which
 * encrypts twice by way of EncryptTextToBase64. RC4 is its own inverse, so Rc4WithKeyText serves
 * both directions. No function here keeps state between calls.
 */
#include "BrokerCipher.h"

#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "crypt/WinCrypt.h"
#include "win/Codec.h"

namespace tsbroker {

std::string Base64Encode(const std::string& bytes) {
  // Four characters per started group of three bytes, plus the zero EVP_EncodeBlock appends: 5
  // bytes take 8 + 1, and the resize drops the zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

bool Base64Decode(const std::string& text, std::string* bytes) {
  if (text.size() % 4 != 0) return false;
  for (char c : text) {
    // EVP_DecodeBlock tolerates blanks around the text, so they are refused here.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
      return false;
  }
  std::string out(text.size() / 4 * 3 + 1, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return false;
  size_t length = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (!text.empty() && text.back() == '=') --length;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --length;
  out.resize(length);
  *bytes = out;
  return true;
}

std::string Rc4WithKeyText(const std::string& keyText, const std::string& bytes) {
  unsigned char digest[MD5_DIGEST_LENGTH];
  EVP_Digest(keyText.data(), keyText.size(), digest, nullptr, EVP_md5(), nullptr);
  // A 40-bit key with the provider's default salt: five digest bytes and eleven zeros.
  BYTE key[16] = {};
  // All 16 bytes go into the key schedule, so the zeros matter: a 5-byte key would give another
  // stream.
  std::copy(digest, digest + 5, key);
  std::string out = bytes;
  win::Rc4Transform(key, sizeof key, reinterpret_cast<BYTE*>(out.data()), out.size());
  return out;
}

std::string EncryptTextToBase64(const std::string& keyText, const std::string& text) {
  return Base64Encode(Rc4WithKeyText(keyText, std::string(text.data(), text.size() + 1)));
}

std::string DeriveKeyText(const std::string& text) {
  std::string a = EncryptTextToBase64(text, text);
  std::reverse(a.begin(), a.end());
  std::string b = EncryptTextToBase64(text, a);
  std::reverse(b.begin(), b.end());
  // Signed, so that a short b does not wrap. A text of 10 bytes gives 16 characters, then 24, and
  // the middle starts at 4; an empty text ends with 8, starts at 0 and gives a result shorter than
  // 16.
  const long start = std::max<long>(0, (static_cast<long>(b.size()) - 16) / 2);
  return b.substr(static_cast<size_t>(start), 16);
}

std::string MakeToken(const std::string& user, const std::string& time,
                      const std::string& tokenText) {
  const std::string joined = user + time + tokenText;
  unsigned char digest[SHA_DIGEST_LENGTH];
  EVP_Digest(joined.data(), joined.size(), digest, nullptr, EVP_sha1(), nullptr);
  // The 20 digest bytes make 28 characters; the 16 kept carry the first 12 bytes.
  return Base64Encode(std::string(reinterpret_cast<const char*>(digest), sizeof digest))
      .substr(0, 16);
}

std::string BodyKeyText(int date, int keyNumber, const std::array<std::string, 32>& phrases) {
  char head[64];
  // Date 20240105 and key number 33 give "20240105-33-" but phrase 1, as only the index wraps at
  // 32.
  std::snprintf(head, sizeof head, "%08d-%d-", date, keyNumber);
  // The phrase line's Big5 bytes, as the connector keys the body.
  return DeriveKeyText(head +
                       win::Utf8ToBig5(phrases[static_cast<size_t>(keyNumber) % phrases.size()]));
}

bool DecryptPassword(const std::string& base64, const std::string& passwordKey,
                     std::string* password) {
  std::string bytes;
  if (base64.empty() || !Base64Decode(base64, &bytes) || bytes.empty()) return false;
  // The key is derived from the password key's Big5 bytes, as the connector derives it.
  const std::string plain = Rc4WithKeyText(DeriveKeyText(win::Utf8ToBig5(passwordKey)), bytes);
  // The first zero must also be the last byte, so a lone zero is an empty password. back() needs
  // the check for empty bytes above.
  if (plain.back() != '\0' || plain.find('\0') != plain.size() - 1) return false;
  *password = plain.substr(0, plain.size() - 1);
  return true;
}

std::string GzipBytes(const std::string& bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // Room for the worst case, so that one deflate call with Z_FINISH can end the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Even empty input yields a gzip header and trailer, so an empty result means failure.
  return rc == Z_STREAM_END ? out : std::string();
}

}  // namespace tsbroker

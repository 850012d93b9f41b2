#include "qoUtil/EncryptEngine.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "crypt/OpenSslCalls.h"

namespace {

constexpr int kFailed = -1;
constexpr int kNotReady = -2;
constexpr int kIvSize = 16;

// Every call past Init's check of readiness finds OpenSSL's calls there.
const OpenSslCalls& Ossl() { return *GetOpenSslCalls(); }

std::string Hex(const unsigned char* bytes, size_t length) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  Ossl().SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return Hex(digest, sizeof digest);
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&::EVP_CIPHER_CTX_free)>;

bool Crypt(bool encrypt, const std::string& key, const unsigned char* iv, const unsigned char* in,
           size_t length, std::vector<BYTE>& out) {
  const OpenSslCalls* ossl = &Ossl();
  unsigned char keyBytes[SHA256_DIGEST_LENGTH];
  ossl->SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), keyBytes);
  CipherCtx ctx(ossl->EVP_CIPHER_CTX_new(), ossl->EVP_CIPHER_CTX_free);
  if (!ctx || ossl->EVP_CipherInit_ex(ctx.get(), ossl->EVP_aes_256_cbc(), nullptr, keyBytes, iv,
                                      encrypt ? 1 : 0) != 1)
    return false;
  std::vector<BYTE> buffer(length + kIvSize);
  int written = 0;
  int last = 0;
  if (ossl->EVP_CipherUpdate(ctx.get(), buffer.data(), &written, in, static_cast<int>(length)) !=
          1 ||
      ossl->EVP_CipherFinal_ex(ctx.get(), buffer.data() + written, &last) != 1)
    return false;
  buffer.resize(static_cast<size_t>(written + last));
  out.insert(out.end(), buffer.begin(), buffer.end());
  return true;
}

}  // namespace

int CEncryptEngine::Init() {
  const OpenSslCalls* ossl = GetOpenSslCalls();
  m_bReady = ossl && ossl->EVP_aes_256_cbc() != nullptr;
  return m_bReady ? 0 : kNotReady;
}

int CEncryptEngine::GenSeed(const std::string& text, std::string& seed) const {
  if (!m_bReady) return kNotReady;
  seed = Sha256Hex(text);
  return 0;
}

int CEncryptEngine::GenSeed(int first, int second, std::string& seed) const {
  char text[32];
  std::snprintf(text, sizeof text, "%d-%d", first, second);
  return GenSeed(std::string(text), seed);
}

int CEncryptEngine::EncryptData(const std::string& key, const std::string& data,
                                std::vector<BYTE>& out) const {
  if (!m_bReady) return kNotReady;
  if (key.empty()) return kFailed;
  unsigned char iv[kIvSize];
  if (Ossl().RAND_bytes(iv, sizeof iv) != 1) return kFailed;
  std::vector<BYTE> result(iv, iv + kIvSize);
  if (!Crypt(true, key, iv, reinterpret_cast<const unsigned char*>(data.data()), data.size(), result))
    return kFailed;
  out = std::move(result);
  return 0;
}

int CEncryptEngine::DecryptData(const std::string& key, const std::vector<BYTE>& data,
                                std::string& out) const {
  if (!m_bReady) return kNotReady;
  if (key.empty() || data.size() < static_cast<size_t>(kIvSize)) return kFailed;
  std::vector<BYTE> plain;
  if (!Crypt(false, key, data.data(), data.data() + kIvSize, data.size() - kIvSize, plain))
    return kFailed;
  out.assign(plain.begin(), plain.end());
  return 0;
}

int CEncryptEngine::EncryptMessage(const std::string& key, const std::string& message,
                                   std::string& out) const {
  std::vector<BYTE> bytes;
  const int result = EncryptData(key, message, bytes);
  if (result < 0) return result;
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = Ossl().EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                            bytes.data(), static_cast<int>(bytes.size()));
  if (length < 0) return kFailed;
  text.resize(static_cast<size_t>(length));
  out = text;
  return 0;
}

int CEncryptEngine::HashMessage(const std::string& message, std::string& out) const {
  if (!m_bReady) return kNotReady;
  out = Sha256Hex(message);
  return 0;
}

std::string CUrlEncoder::Encode(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
        u == '.' || u == '_' || u == '~') {
      out += c;
    } else {
      out += '%';
      out += digits[u >> 4];
      out += digits[u & 15];
    }
  }
  return out;
}

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string CUrlEncoder::Decode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
      continue;
    }
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
      continue;
    }
    out += c;
  }
  return out;
}

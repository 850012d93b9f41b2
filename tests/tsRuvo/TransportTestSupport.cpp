#include "TransportTestSupport.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "win/Codec.h"

namespace tstest {

std::string Rc4(const std::string& key, std::string data) {
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  unsigned j = 0;
  for (int i = 0; i < 256; ++i) {
    j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 255;
    std::swap(s[i], s[j]);
  }
  unsigned a = 0, b = 0;
  for (char& c : data) {
    a = (a + 1) & 255;
    b = (b + s[a]) & 255;
    std::swap(s[a], s[b]);
    c = static_cast<char>(c ^ s[(s[a] + s[b]) & 255]);
  }
  return data;
}

bool OpenSslRc4(const std::string& key, const std::string& data, std::string& out) {
  OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  EVP_CIPHER* rc4 = legacy ? EVP_CIPHER_fetch(nullptr, "RC4", nullptr) : nullptr;
  EVP_CIPHER_CTX* ctx = rc4 ? EVP_CIPHER_CTX_new() : nullptr;
  bool ok = ctx && EVP_EncryptInit_ex2(ctx, rc4, nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size())) == 1 &&
            EVP_EncryptInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                nullptr, nullptr) == 1;
  if (ok) {
    out.assign(data.size(), '\0');
    int n = 0;
    ok = EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                           reinterpret_cast<const unsigned char*>(data.data()),
                           static_cast<int>(data.size())) == 1 &&
         n == static_cast<int>(data.size());
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(rc4);
  if (legacy) OSSL_PROVIDER_unload(legacy);
  return ok;
}

static std::string Digest(const EVP_MD* md, const std::string& text) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), out, &n, md, nullptr);
  return std::string(reinterpret_cast<char*>(out), n);
}

std::string Md5(const std::string& text) { return Digest(EVP_md5(), text); }
std::string Sha1Base64(const std::string& text) { return Base64(Digest(EVP_sha1(), text)); }

std::string Base64(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Gzip(const std::string& plain) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(plain.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string M1(const std::string& keyText, const std::string& plainWithZero) {
  std::string key = Md5(keyText).substr(0, 5) + std::string(11, '\0');
  return Rc4(key, plainWithZero);
}

std::string KeyText(const std::string& text) {
  std::string a = Base64(M1(text, text + '\0'));
  std::reverse(a.begin(), a.end());
  std::string b = Base64(M1(text, a + '\0'));
  std::reverse(b.begin(), b.end());
  const long start = std::max(0L, (static_cast<long>(b.size()) - 16) / 2);
  return b.substr(static_cast<size_t>(start), 16);
}

std::string M1Key(const std::vector<std::string>& phrases, int date, int keyNumber) {
  char head[40];
  std::snprintf(head, sizeof head, "%08d-%d-", date, keyNumber);
  // The broker keys the body with the line's Big5 bytes.
  return KeyText(head + win::Utf8ToBig5(phrases[static_cast<size_t>(keyNumber) % 32]));
}

std::vector<std::string> TestPhrases() {
  std::vector<std::string> lines;
  for (int i = 0; i < 32; ++i) {
    lines.push_back("Test phrase number " + std::to_string(i) + " for the loopback broker.");
  }
  return lines;
}

LoopServer::LoopServer() {
  port = server.bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
}

LoopServer::~LoopServer() {
  Release();
  server.stop();
  m_thread.join();
}

void LoopServer::Release() {
  std::lock_guard lk(m_mutex);
  m_released = true;
  m_cv.notify_all();
}

void LoopServer::WaitForRelease() {
  std::unique_lock lk(m_mutex);
  m_cv.wait(lk, [this] { return m_released; });
}

bool LoopServer::WaitForRelease(std::chrono::milliseconds limit) {
  std::unique_lock lk(m_mutex);
  return m_cv.wait_for(lk, limit, [this] { return m_released; });
}

std::string LoopServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace tstest

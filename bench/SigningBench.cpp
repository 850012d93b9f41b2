// Signing an order text with the customer's certificate, as the trading proxy has every signed
// order signed: the plug-in's SignData (the certificate found once and cached, the key opened
// from its PKCS#12 file, a detached SHA-256 PKCS#7 with the signer's certificate, base64), with a
// 2048-bit RSA key; target <= 2 ms a signature. Peers in the same run:
//  - the OpenSSL calls `openssl cms -sign -binary` makes, in this process, on the same key and
//    certificate read once (what a signature costs with nothing else around it);
//  - `openssl cms -sign` itself, one process per signature (the command's own loop), timed by
//    wall clock around each run.
#include <benchmark/benchmark.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "ca/caRuvo/CAPlugin.h"
#include "tools/qocert/CertIssue.h"

namespace {

namespace fs = std::filesystem;

// The text a stock order's page signs: its fields joined with "|".
const char kOrderText[] =
    "A123456789|9A95|0012345|2330|B|1000|612.50|0|R|20261231|093015|L0001|1";

// A certificate folder of its own with one 2048-bit RSA certificate of the test authority, and
// the same key and certificate as PEM files for the command's peer.
struct Keys {
  Keys() {
    char name[] = "/tmp/qo-sign-bench-XXXXXX";
    dir = ::mkdtemp(name);
    const fs::path store = dir / "MY";
    ::setenv("QO_CERT_DIR", store.c_str(), 1);
    std::string error;
    const std::string ca = (dir / "ca").string();
    CTestCertRequest r;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    r.subject = {{"C", "TW"}, {"O", "The Halden Group"}, {"OU", "A123456789"}, {"CN", "Bench"}};
    r.serialHex = "5A01";
    r.notBefore = now - 86400;
    r.notAfter = now + 30 * 86400;
    r.rsaBits = 2048;
    p12 = (store / "001.p12").string();
    ok = EnsureTestAuthority(ca, error) && IssueTestCertificate(ca, r, p12, error) && ToPem();
    if (!ok) std::fprintf(stderr, "signing bench: %s\n", error.c_str());
  }
  ~Keys() {
    X509_free(cert);
    EVP_PKEY_free(key);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool ToPem() {
    BIO* in = BIO_new_file(p12.c_str(), "rb");
    PKCS12* bag = in ? d2i_PKCS12_bio(in, nullptr) : nullptr;
    BIO_free(in);
    const bool parsed = bag && PKCS12_parse(bag, "", &key, &cert, nullptr) == 1;
    PKCS12_free(bag);
    if (!parsed) return false;
    certPem = (dir / "cert.pem").string();
    keyPem = (dir / "key.pem").string();
    dataFile = (dir / "order.txt").string();
    BIO* c = BIO_new_file(certPem.c_str(), "wb");
    BIO* k = BIO_new_file(keyPem.c_str(), "wb");
    const bool written = c && k && PEM_write_bio_X509(c, cert) &&
                         PEM_write_bio_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(c);
    BIO_free(k);
    std::ofstream(dataFile, std::ios::binary) << kOrderText;
    return written;
  }

  fs::path dir;
  std::string p12, certPem, keyPem, dataFile;
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  bool ok = false;
};

Keys& TheKeys() {
  static Keys keys;
  return keys;
}

void BM_PluginSignsAnOrderText(benchmark::State& state) {
  Keys& keys = TheKeys();
  ICAPlugin* plugin = nullptr;
  if (!keys.ok || !GetCAPlugin(&plugin)) return state.SkipWithError("no certificate");
  size_t bytes = 0;
  for (auto _ : state) {
    char* signature = nullptr;
    char* serial = nullptr;
    if (plugin->SignData("A123456789", "K#5A01:1", kOrderText, &signature, &serial) != 1) {
      state.SkipWithError("the plug-in did not sign");
      break;
    }
    bytes = std::char_traits<char>::length(signature);
    delete[] signature;
    delete[] serial;
  }
  plugin->Release();
  state.SetLabel("plug-in, RSA 2048, " + std::to_string(bytes) + " base64 chars; target <= 2 ms");
}
BENCHMARK(BM_PluginSignsAnOrderText)->Unit(benchmark::kMicrosecond);

// What `openssl cms -sign -binary` does for one signature: CMS_sign over the data, the
// content detached, written out as DER.
void BM_PeerOpenSslCmsSignInProcess(benchmark::State& state) {
  Keys& keys = TheKeys();
  if (!keys.ok) return state.SkipWithError("no certificate");
  for (auto _ : state) {
    BIO* data = BIO_new_mem_buf(kOrderText, sizeof kOrderText - 1);
    CMS_ContentInfo* cms =
        CMS_sign(keys.cert, keys.key, nullptr, data, CMS_DETACHED | CMS_BINARY);
    unsigned char* der = nullptr;
    const int n = cms ? i2d_CMS_ContentInfo(cms, &der) : 0;
    benchmark::DoNotOptimize(n);
    OPENSSL_free(der);
    CMS_ContentInfo_free(cms);
    BIO_free(data);
    if (n <= 0) {
      state.SkipWithError("CMS_sign failed");
      break;
    }
  }
  state.SetLabel("peer: openssl's CMS_sign in this process, key read once");
}
BENCHMARK(BM_PeerOpenSslCmsSignInProcess)->Unit(benchmark::kMicrosecond);

// The command itself, one run per signature; its time is the child's, so it is taken by the
// wall clock (the CPU column shows only this process waiting).
void BM_PeerOpenSslCmsCommand(benchmark::State& state) {
  Keys& keys = TheKeys();
  if (!keys.ok) return state.SkipWithError("no certificate");
  const std::string out = (keys.dir / "order.p7s").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stderr);
      ::execlp("openssl", "openssl", "cms", "-sign", "-binary", "-md", "sha256", "-outform",
               "DER", "-in", keys.dataFile.c_str(), "-signer", keys.certPem.c_str(), "-inkey",
               keys.keyPem.c_str(), "-out", out.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("openssl cms -sign failed");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel("peer: `openssl cms -sign`, one process per signature (wall clock)");
}
BENCHMARK(BM_PeerOpenSslCmsCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

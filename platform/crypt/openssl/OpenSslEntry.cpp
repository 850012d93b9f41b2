// OpenSSL's calls (crypt/OpenSslCalls.h), in a library of their own that exports one entry
// function.

#include "crypt/OpenSslCalls.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#define QO_OPENSSL_FILL(name) &::name,
constexpr OpenSslCalls kCalls{kOpenSslCallsVersion, QO_OPENSSL_CALLS(QO_OPENSSL_FILL)};
#undef QO_OPENSSL_FILL
#pragma GCC diagnostic pop

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* QoCryptoEntry() {
  return &kCalls;
}

/*
 * Exposes the certificate signer as a reference-counted object and copies its results into buffers
 * the caller owns. Signing, error lookup, notifications and signer checks each take one mutex and
 * then use a single signer, so an error recorded through one object can be read through another.
 * Both signing calls meet in SignLocked, which expects that mutex to be held already. GetCAPlugin
 * creates the object with its first reference, and the last Release deletes it.
 */
#include "ca/caRuvo/CAPlugin.h"

#include <cstring>
#include <mutex>
#include <new>

#include "ca/caRuvo/CASigner.h"

namespace {

constexpr int kPluginError = -1;
constexpr int32_t kRemember = 1;
constexpr int32_t kRecall = 0;

// Built when the library loads and destroyed when it unloads; shared by every object.
std::mutex g_caLock;
CCASigner g_signer;
std::string g_signerText;

// A new zero-terminated copy the caller frees with delete[]; null when memory runs out.
char* NewText(const std::string& text) {
  char* out = new (std::nothrow) char[text.size() + 1];
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

void Wipe(std::string& text) {
  // Overwrites the bytes first, because clear() alone would leave them in the string's buffer.
  if (!text.empty()) explicit_bzero(text.data(), text.size());
  text.clear();
}

}  // namespace

HRESULT CCAPlugin::QueryInterface(const IID& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ICAPlugin) {
    *object = static_cast<ICAPlugin*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CCAPlugin::AddRef() { return ++m_nRef; }

ULONG CCAPlugin::Release() {
  const ULONG left = --m_nRef;
  // The answer comes from the local copy, since no member may be read after the delete.
  if (left == 0) delete this;
  return left;
}

int CCAPlugin::Init(LPCSTR) { return 1; }

// Takes no lock itself: std::mutex is not recursive, and Sign and SignData already hold it.
int CCAPlugin::SignLocked(LPCSTR signer, LPCSTR signerKey, LPCSTR data, char** signature,
                          char** serial) {
  std::string sig, ser;
  if (!g_signer.SignWithCertificate(signer, signerKey, data, sig, ser)) return 0;
  // Both copies are made before either output is written, so running out of memory leaves the
  // caller's pointers as they were.
  char* sigText = NewText(sig);
  char* serText = sigText ? NewText(ser) : nullptr;
  Wipe(sig);
  if (!sigText || !serText) {
    delete[] sigText;
    g_signer.SetError(kPluginError, CaLoadString(CA_TEXT_PLUGIN_MEMORY));
    return 0;
  }
  if (signature)
    *signature = sigText;
  else
    delete[] sigText;
  if (serial)
    *serial = serText;
  else
    delete[] serText;
  return 1;
}

int CCAPlugin::Sign(LPCSTR signer, LPCSTR signerKey, ITSRequest* request, char** data,
                    char** signature, char** serial) {
  std::lock_guard<std::mutex> g(g_caLock);
  if (!request) return 0;
  char* text = nullptr;
  char** into = data ? data : &text;
  // This call runs with the lock held, so a request that calls back into a locking method on the
  // same thread would deadlock.
  if (!request->GetSignData(into) || !*into) {
    g_signer.SetError(kPluginError, CaLoadString(CA_TEXT_NO_SIGN_DATA));
    return 0;
  }
  const int ok = SignLocked(signer, signerKey, *into, signature, serial);
  // The text belongs to the caller when it gave an address for it.
  delete[] text;
  return ok;
}

int CCAPlugin::SignData(LPCSTR signer, LPCSTR signerKey, LPCSTR data, char** signature,
                        char** serial) {
  std::lock_guard<std::mutex> g(g_caLock);
  return SignLocked(signer, signerKey, data, signature, serial);
}

int CCAPlugin::GetError(std::string& text, int* code) {
  std::lock_guard<std::mutex> g(g_caLock);
  int c = 0;
  std::string t;
  const int recorded = g_signer.GetError(c, t);
  text = t;
  if (code) *code = c;
  return recorded;
}

int CCAPlugin::ResetCAData() { return 1; }

int CCAPlugin::Notify(CANotifyParam* param) {
  if (!param) return 0;
  std::lock_guard<std::mutex> g(g_caLock);
  if (param->nCommand == CA_NOTIFY_UID) {
    if (param->nValue == kRemember) {
      g_signerText.assign(param->szText2, strnlen(param->szText2, sizeof param->szText2));
    } else if (param->nValue == kRecall && param->szText2[0] == '\0') {
      // One byte is kept for the terminator; a longer remembered text is cut.
      const size_t n = std::min(g_signerText.size(), sizeof param->szText2 - 1);
      std::memcpy(param->szText2, g_signerText.data(), n);
      param->szText2[n] = '\0';
    }
    return 1;
  }
  if (param->nCommand == CA_NOTIFY_STATUS) {
    // The extra zero byte terminates a filter that fills the whole field. nValue carries the
    // warning days in and the status out.
    char filter[sizeof param->szText1 + 1] = {};
    std::memcpy(filter, param->szText1, sizeof param->szText1);
    param->nValue = g_signer.CheckCAStatus(filter, param->nValue);
    return 1;
  }
  return 0;
}

int CCAPlugin::GetCAInfo(LPCSTR signer, LPCSTR signerKey, int, std::string&) {
  std::lock_guard<std::mutex> g(g_caLock);
  return g_signer.ValidateSigner(signer, signerKey);
}

extern "C" __attribute__((visibility("default"))) int GetCAPlugin(ICAPlugin** plugin) {
  if (!plugin) return 0;
  auto* object = new (std::nothrow) CCAPlugin;
  if (!object) return 0;
  // The count starts at 0, so this is the reference the caller must Release.
  object->AddRef();
  *plugin = object;
  return 1;
}

#pragma once
// The certificate plug-in object (ICAPlugin of NXProxy2/CAPlugin.h) that the library's export
// GetCAPlugin hands out. The object keeps only its reference count: the signer, its certificate
// cache and the remembered signer text are the library's, shared by every object, and their
// operations run under one process-wide lock.

#include <atomic>
#include <string>

#include "NXProxy2/CAPlugin.h"

class CCAPlugin : public ICAPlugin {
 public:
  CCAPlugin() = default;

  HRESULT QueryInterface(const IID& iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  int Init(LPCSTR param) override;
  int Sign(LPCSTR signer, LPCSTR signerKey, ITSRequest* request, char** data, char** signature,
           char** serial) override;
  int SignData(LPCSTR signer, LPCSTR signerKey, LPCSTR data, char** signature,
               char** serial) override;
  int GetError(std::string& text, int* code) override;
  int ResetCAData() override;
  int Notify(CANotifyParam* param) override;
  int GetCAInfo(LPCSTR signer, LPCSTR signerKey, int value, std::string& text) override;

  // The count, for the factory's callers and tests.
  ULONG RefCount() const { return m_nRef.load(); }

 private:
  ~CCAPlugin() override = default;
  // Signs under the lock held by the caller; 1 with both texts handed out.
  int SignLocked(LPCSTR signer, LPCSTR signerKey, LPCSTR data, char** signature, char** serial);

  std::atomic<ULONG> m_nRef{0};
};

// The library's export: a new object with one reference in *plugin; 0 for a null address.
extern "C" int GetCAPlugin(ICAPlugin** plugin);

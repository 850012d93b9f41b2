#pragma once
// The certificate plug-in as the trading proxy hands it out (NXPGetCAObject): the object of the
// plug-in library a certificate requirement names by its class id. The plug-in library exports
// "GetCAPlugin" (PFN_GETCAPLUGIN) and implements ICAPlugin; the proxy loads it from the
// installation folder. Shared by the proxy, the program and the plug-in library. Reference
// counted like the proxy's other objects.

#include <cstddef>
#include <cstdint>
#include <string>

#include "NXProxy2/TSObject.h"
#include "win/Types.h"

#pragma pack(push, 1)
// The command record of ICAPlugin::Notify (4108 bytes, zero-filled by the caller).
struct CANotifyParam {
  int32_t nCommand;    // 0: the signer text to remember or recall; 4: the state of certificates
  char szText1[2049];  // command 4: the signer (subject filter); command 0: the UID
  char szText2[2051];  // command 0: the text to remember, or the buffer that receives it
  int32_t nValue;      // command 4: in the days of warning, out the state; command 0: 1
                       // remember, 0 recall
};
#pragma pack(pop)
static_assert(sizeof(CANotifyParam) == 4108);
static_assert(offsetof(CANotifyParam, szText2) == 2053);
static_assert(offsetof(CANotifyParam, nValue) == 4104);

constexpr int32_t CA_NOTIFY_UID = 0;
constexpr int32_t CA_NOTIFY_STATUS = 4;

// States of command 4.
constexpr int32_t CA_STATUS_VALID = 1;
constexpr int32_t CA_STATUS_NONE = 0;
constexpr int32_t CA_STATUS_EXPIRING = -1;
constexpr int32_t CA_STATUS_EXPIRED = -2;
constexpr int32_t CA_STATUS_NO_STORE = -99;

// {67B1FF9F-6F0A-4B01-A708-59A662F638F3}
constexpr IID IID_ICAPlugin = {
    0x67B1FF9F, 0x6F0A, 0x4B01, {0xA7, 0x08, 0x59, 0xA6, 0x62, 0xF6, 0x38, 0xF3}};

class ICAPlugin : public ITSUnknown {
 public:
  // IID_IUnknown and IID_ICAPlugin: the object with a new reference, S_OK; others
  // E_NOINTERFACE with null; a null address E_POINTER.
  virtual HRESULT QueryInterface(const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    (void)iid;
    return E_NOINTERFACE;
  }
  // Non-zero on success.
  virtual int Init(LPCSTR param) = 0;
  // Signs the text the request gives to sign: the signature (base64) and the certificate's
  // serial number as new texts the caller frees with delete[]. 1 on success.
  virtual int Sign(LPCSTR signer, LPCSTR signerKey, ITSRequest* request, char** data,
                   char** signature, char** serial) = 0;
  virtual int SignData(LPCSTR signer, LPCSTR signerKey, LPCSTR data, char** signature,
                       char** serial) = 0;
  // The last error: 1 when one is recorded.
  virtual int GetError(std::string& text, int* code) = 0;
  virtual int ResetCAData() = 0;
  // Non-zero when the command was taken.
  virtual int Notify(CANotifyParam* param) = 0;
  virtual int GetCAInfo(LPCSTR signer, LPCSTR signerKey, int value, std::string& text) = 0;
};

// The plug-in library's export "GetCAPlugin": a new object (one reference) in *plugin; 1 on
// success, 0 for a null address.
using PFN_GETCAPLUGIN = int (*)(ICAPlugin** plugin);

// Signing a request with the customer's certificate before it runs.

#include <algorithm>
#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"

namespace {

// Reads at most the field's size, so a field filled to its last byte without a closing zero is not
// overrun.
std::string CaField(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The record carries the signer key: it never outlives the signing.
struct CaRecord {
  NXP_CA_RECORD ca;
  // Zeroed so that a lookup that finds nothing leaves empty fields, which the class id test relies
  // on.
  CaRecord() { std::memset(&ca, 0, sizeof ca); }
  ~CaRecord() { std::memset(&ca, 0, sizeof ca); }
};

constexpr int kTradingCertificate = 1;

}  // namespace

BOOL CDealMgr::RequestDoSign(const std::string& tsid, const std::string& uid, ITSRequest* request,
                             int accType, CWnd*, int, int dataType) {
  // Cleared on every call, so the text describes the latest attempt. It stays empty when the
  // request is null or of another data type.
  m_strLastSignError.clear();
  if (!request || dataType != NXP_CADATA_REQUEST) return FALSE;
  ITSObject* object = GetTSObject(tsid);
  if (!object) {
    m_strLastSignError = "trading service not connected";
    return FALSE;
  }
  // Its destructor clears the record on every return below.
  CaRecord r;
  // A broker that names one certificate for all of a customer's markets names it as the
  // trading certificate.
  const BOOL found = object->GetCAInfo(accType, &r.ca, uid.c_str()) ||
                     (accType != kTradingCertificate &&
                      object->GetCAInfo(kTradingCertificate, &r.ca, uid.c_str()));
  object->Release();
  const std::string classId = CaField(r.ca.szCLSID, sizeof r.ca.szCLSID);
  // A record that was found but names no class is treated like a missing one, since there is no
  // plug-in to load for it.
  if (!found || classId.empty()) {
    m_strLastSignError = "no certificate requirement";
    return FALSE;
  }
  ICAPlugin* plugin = nullptr;
  if (!NXPGetCAObject(classId.c_str(), &plugin) || !plugin) {
    m_strLastSignError = "certificate plug-in not available";
    return FALSE;
  }
  BOOL signedOk = FALSE;
  if (!plugin->Init(CaField(r.ca.szInitParam, sizeof r.ca.szInitParam).c_str())) {
    m_strLastSignError = "certificate plug-in not initialised";
  } else {
    std::string key = CaField(r.ca.szSignerKey, sizeof r.ca.szSignerKey);
    const int result = request->SignWithPlugin(
        plugin, CaField(r.ca.szSigner, sizeof r.ca.szSigner).c_str(), key.c_str(), classId.c_str(),
        CaField(r.ca.szSignParam, sizeof r.ca.szSignParam).c_str());
    // The record's destructor does not reach this copy of the key, so it is overwritten here,
    // whether signing worked or not.
    std::fill(key.begin(), key.end(), '\0');
    // Only a negative result is a failure; zero counts as signed.
    if (result < 0) {
      const char* text = request->GetErrorText();
      m_strLastSignError = text && *text ? text : "not signed";
    } else {
      signedOk = TRUE;
    }
  }
  plugin->Release();
  return signedOk;
}

// A certificate plug-in library for tests (libtsTestCAPlugin.so): its objects answer from the
// library's script and count what they were asked.
#include <atomic>
#include <cstring>

#include "NXProxy2/CAPlugin.h"
#include "TestCAPlugin.h"

namespace {

TestCAPluginScript g_script;

char* Copy(const char* text) {
  const std::size_t n = std::strlen(text);
  char* out = new char[n + 1];
  std::memcpy(out, text, n + 1);
  return out;
}

class CTestCAPlugin : public ICAPlugin {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int Init(LPCSTR) override {
    ++g_script.inits;
    return g_script.initResult;
  }
  int Sign(LPCSTR signer, LPCSTR, ITSRequest* request, char** data, char** signature,
           char** serial) override {
    ++g_script.signs;
    std::strncpy(g_script.lastSigner, signer ? signer : "", sizeof g_script.lastSigner - 1);
    char* text = nullptr;
    if (request && request->GetSignData(&text) && text) {
      std::strncpy(g_script.lastSignData, text, sizeof g_script.lastSignData - 1);
      delete[] text;
    }
    if (!g_script.signResult) return 0;
    *data = Copy("data");
    *signature = Copy("SIGNATURE");
    *serial = Copy("0A1B");
    return 1;
  }
  int SignData(LPCSTR, LPCSTR, LPCSTR, char**, char**) override { return 0; }
  int GetError(std::string& text, int* code) override {
    text = g_script.errorText;
    if (code) *code = g_script.errorCode;
    return 1;
  }
  int ResetCAData() override {
    ++g_script.resets;
    return 1;
  }
  int Notify(CANotifyParam* param) override {
    if (!param) return 0;
    if (param->nCommand == CA_NOTIFY_STATUS) {
      ++g_script.statusQueries;
      g_script.lastDays = param->nValue;
      std::strncpy(g_script.lastSigner, param->szText1, sizeof g_script.lastSigner - 1);
      param->nValue = g_script.state;
    } else if (param->nCommand == CA_NOTIFY_UID) {
      ++g_script.uidNotices;
      std::strncpy(g_script.lastText2, param->szText2, sizeof g_script.lastText2 - 1);
      std::strncpy(g_script.lastSigner, param->szText1, sizeof g_script.lastSigner - 1);
    }
    return g_script.notifyResult;
  }
  int GetCAInfo(LPCSTR, LPCSTR, int, std::string&) override { return 1; }

 private:
  ~CTestCAPlugin() = default;
  std::atomic<ULONG> m_refs{1};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int GetCAPlugin(ICAPlugin** plugin) {
  if (!plugin) return 0;
  *plugin = new CTestCAPlugin;
  return 1;
}

extern "C" __attribute__((visibility("default"))) TestCAPluginScript* TestCAPluginScript() {
  return &g_script;
}

// A plug-in library for the tests of the plug-in table and its loaders. Built three times into
// the plug-in folder of the test build: with every entry point (libqoQuickTrade.so), with only
// VexaPluginInit and VexaPluginFini (SAMPLE_PLUGIN_INIT_FINI_ONLY, libqoWisdomTrade.so) and
// without VexaPluginInit (SAMPLE_PLUGIN_NO_INIT, libqoSamplePluginNoInit.so).
//
// Every call the program makes is written to a trace that the tests read through
// SamplePluginTrace; SamplePluginConfigure scripts the answers.

#include <string>

#include "qo/services/VexaPlugin.h"
#include "win/Messages.h"
#include "win/Wnd.h"

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string g_trace;
int g_nextId = 1;
int g_refuseInit = 0;
int g_wantsShow = 0;

void Trace(const std::string& entry) {
  if (!g_trace.empty()) g_trace += ";";
  g_trace += entry;
}

// The action that makes an object ask its site to end it.
constexpr int kActionEndMe = 99;
// The key the plug-in consumes.
constexpr WPARAM kConsumedKey = 0x7B;  // F12

class CSampleObject final : public IVexaPlugin {
 public:
  CSampleObject() : m_id(g_nextId++) {}
  void PluginSlot0() override {}
  void Show(BOOL bShow) override { Trace("show" + Id() + "=" + std::to_string(bShow)); }
  void PluginSlot2() override {}
  BOOL WantsShow() override {
    Trace("wants" + Id());
    return g_wantsShow;
  }
  void PluginSlot4() override {}
  void Attach(CPluginSite* pSite) override {
    m_pSite = pSite;
    Trace("attach" + Id());
  }
  void Detach(CPluginSite* pSite) override {
    Trace(std::string(pSite == m_pSite ? "detach" : "detach-other") + Id());
    m_pSite = nullptr;
  }
  void Action(int nAction, int nValue) {
    Trace("action" + Id() + "=" + std::to_string(nAction) + "," + std::to_string(nValue));
    if (nAction == kActionEndMe && m_pSite) m_pSite->OnPluginEvent(this, CPluginSite::kEventUnload);
  }
  std::string Id() const { return std::to_string(m_id); }

 private:
  int m_id;
  CPluginSite* m_pSite = nullptr;
};

}  // namespace

SAMPLE_EXPORT const char* SamplePluginTrace() { return g_trace.c_str(); }
SAMPLE_EXPORT void SamplePluginClearTrace() { g_trace.clear(); }
// refuseInit: VexaPluginInit answers null; wantsShow: what WantsShow answers.
SAMPLE_EXPORT void SamplePluginConfigure(int refuseInit, int wantsShow) {
  g_refuseInit = refuseInit;
  g_wantsShow = wantsShow;
}

#ifndef SAMPLE_PLUGIN_NO_INIT
SAMPLE_EXPORT IVexaPlugin* VexaPluginInit(IVexaApp* pHost, CFrameMgr* pFrameMgr) {
  if (g_refuseInit) {
    Trace("init-refused");
    return nullptr;
  }
  auto* object = new CSampleObject;
  Trace("init" + object->Id() + (pHost && pFrameMgr ? "" : "-nohost"));
  return object;
}
#endif

SAMPLE_EXPORT void VexaPluginFini(IVexaPlugin* pObject) {
  auto* object = static_cast<CSampleObject*>(pObject);
  Trace("fini" + object->Id());
  delete object;
}

#if !defined(SAMPLE_PLUGIN_INIT_FINI_ONLY) && !defined(SAMPLE_PLUGIN_NO_INIT)
SAMPLE_EXPORT void VexaPluginUIAction(IVexaPlugin* pObject, int nAction, int nValue) {
  if (!pObject) {
    Trace("action-none=" + std::to_string(nAction) + "," + std::to_string(nValue));
    return;
  }
  static_cast<CSampleObject*>(pObject)->Action(nAction, nValue);
}

SAMPLE_EXPORT BOOL VexaPluginPreTranslateMessage(MSG* pMsg) {
  const bool consumed = pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == kConsumedKey;
  Trace(consumed ? "filter-consumed" : "filter");
  return consumed ? TRUE : FALSE;
}
#endif

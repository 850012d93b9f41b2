#pragma once
// What a plug-in library and the program share: the plug-in object's operations, the site object
// the program gives each plug-in object, and the four entry points a plug-in library exports.
// Plug-in libraries include this header; the slot order of both classes is fixed (a plug-in
// calls and is called through the virtual table), so members are only ever added at the end.

#include "win/Types.h"

class CFrameMgr;
class CPluginSite;
class IPluginHost;
class IVexaApp;
struct MSG;

// The object a plug-in library's VexaPluginInit returns. The program calls only slots 1, 3, 5
// and 6; the others belong to the plug-in.
class IVexaPlugin {
 public:
  virtual void PluginSlot0() = 0;
  // 1: shows the plug-in's window (the program passes TRUE).
  virtual void Show(BOOL bShow) = 0;
  virtual void PluginSlot2() = 0;
  // 3: asked after a further object of a library that is loaded already: TRUE to be shown.
  virtual BOOL WantsShow() = 0;
  virtual void PluginSlot4() = 0;
  // 5: right after creation, the program's site; 6: before the object is ended.
  virtual void Attach(CPluginSite* pSite) = 0;
  virtual void Detach(CPluginSite* pSite) = 0;

 protected:
  ~IVexaPlugin() = default;
};

// The program's side that a plug-in object may call: slot 0 Notify, slot 1 OnPluginEvent.
class CPluginSite {
 public:
  // Plug-in events.
  enum { kEventUnload = 2 };

  // The site of one frame manager; the host outlives it.
  explicit CPluginSite(IPluginHost* pHost) : m_pHost(pHost) {}
  CPluginSite(const CPluginSite&) = delete;
  CPluginSite& operator=(const CPluginSite&) = delete;

  // Nothing.
  virtual void Notify(int a, int b);
  // Event kEventUnload with an object ends that object (its library stays loaded); other events
  // are ignored.
  virtual void OnPluginEvent(IVexaPlugin* pObject, int nEvent);
  virtual ~CPluginSite();

 private:
  IPluginHost* m_pHost;  // not owned
};

// The entry points, looked up by name. Only VexaPluginInit is required.
using VexaPluginInitProc = IVexaPlugin* (*)(IVexaApp* pHost, CFrameMgr* pFrameMgr);
using VexaPluginUIActionProc = void (*)(IVexaPlugin* pObject, int nAction, int nValue);
using VexaPluginPreTranslateMessageProc = BOOL (*)(MSG* pMsg);
using VexaPluginFiniProc = void (*)(IVexaPlugin* pObject);
constexpr const char kVexaPluginInit[] = "VexaPluginInit";
constexpr const char kVexaPluginUIAction[] = "VexaPluginUIAction";
constexpr const char kVexaPluginPreTranslateMessage[] = "VexaPluginPreTranslateMessage";
constexpr const char kVexaPluginFini[] = "VexaPluginFini";

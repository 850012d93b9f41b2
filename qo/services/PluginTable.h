#pragma once
// The table of loaded plug-in libraries, kept by the frame manager for the whole program: the
// main frames load plug-ins into it, the frame manager passes user-interface actions and
// messages to them and ends them.
//
// Plug-ins are code: they load from the installation's plug-in folder ("Plugin\") and from
// nowhere else. A file name is a plain name; one with a folder part, or a library whose real
// path leaves the plug-in folder, is refused and logged.

#include <map>
#include <string>
#include <vector>

#include "qo/services/VexaPlugin.h"
#include "win/Types.h"

class CVexaAppImpl;
class CWnd;

class CPluginTable;

// What the plug-in table needs of its owner, the frame manager.
class IPluginHost {
 public:
  // Null before the frame manager made them and after it ended the plug-ins.
  virtual CPluginTable* GetPluginTable() = 0;
  virtual CPluginSite* GetPluginSite() = 0;
  virtual CVexaAppImpl* GetHostObject() const = 0;
  // The frame manager as the plug-ins receive it.
  virtual CFrameMgr* GetPluginFrameMgr() = 0;
  // Ends one plug-in object (its library stays loaded).
  virtual void UnloadPluginObject(IVexaPlugin* pObject) = 0;

 protected:
  ~IPluginHost() = default;
};

// One loaded library.
struct CPluginLibrary {
  HMODULE hModule = nullptr;
  // The main frame that loaded it last (not owned).
  CWnd* pLoader = nullptr;
  // The objects its VexaPluginInit made, in order; each is ended through the library.
  std::vector<IVexaPlugin*> objects;
};

class CPluginTable {
 public:
  // The plug-in folder below the installation folder.
  static constexpr const char kPluginFolder[] = "Plugin";

  CPluginTable() = default;
  // Ends what is still loaded (without a site).
  ~CPluginTable();
  CPluginTable(const CPluginTable&) = delete;
  CPluginTable& operator=(const CPluginTable&) = delete;

  // Loads the library file ("qoQuickTrade.dll") from the plug-in folder, or takes the one loaded
  // already, and asks it for one more object: the object is listed, the loader becomes the
  // record's loader and the site (when there is one) is attached. A new library's object is
  // shown when bShow is set, a further one when it answers WantsShow. FALSE when no object was
  // made: an empty, refused or missing file, no VexaPluginInit, or an init that refused (a new
  // library is then unloaded again).
  BOOL Load(const std::string& fileName, CWnd* pLoader, BOOL bShow, IVexaApp* pHost,
            CFrameMgr* pFrameMgr, CPluginSite* pSite);

  // VexaPluginUIAction of every library that exports it, in table order: once per object in
  // order, or once with null for a library without objects.
  void UIAction(int nAction, int nValue);
  // VexaPluginPreTranslateMessage of every library that exports it, in table order, until one
  // consumes the message (TRUE).
  BOOL PreTranslateMessage(MSG* pMsg);
  // Detaches the site from the object, calls VexaPluginFini and drops it from its record; the
  // library stays loaded. Nothing for null or an object no record holds.
  void UnloadObject(IVexaPlugin* pObject, CPluginSite* pSite);
  // Every object (detached and ended), then every library.
  void UnloadAll(CPluginSite* pSite);

  // Null when the file is not loaded.
  const CPluginLibrary* Find(const std::string& fileName) const;
  int GetCount() const { return static_cast<int>(m_libraries.size()); }

 private:
  // Plain names only: a folder part or anything that could leave the plug-in folder is refused.
  static bool IsPlainFileName(const std::string& fileName);
  BOOL IsListed(const std::string& fileName, IVexaPlugin* pObject) const;

  // By file name, compared as bytes (case matters).
  std::map<std::string, CPluginLibrary> m_libraries;
};

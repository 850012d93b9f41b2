#pragma once
// The version record of a resource library: the texts that name the application (its id, the
// registry keys, the product) and its version, read from version.ini in the library's folder.
// Format: platform/qoVersion/README.md.

#include <string>

#include "win/Types.h"

// Index of a text in CVerInfo ("text k" is m_text[k]).
enum : int {
  VI_APPID = 0,           // application id
  VI_COMPANY = 1,         // company key: first level of the registry key
  VI_DESCRIPTION = 2,     // product description
  VI_PRODUCTKEY = 3,      // product key: second level of the registry key
  VI_PRODUCTNAME = 4,     // product name
  VI_EXECUTABLE = 5,      // executable file name
  VI_COPYRIGHT = 6,       // copyright line
  VI_CFGFILE = 7,         // configuration file name
  VI_EDITIONLOGIN = 8,    // non-empty: the edition logs in through the trading service
  VI_PRODUCTVERSION = 9,  // product version text
  VI_EDITION = 10,        // the edition's number (1, 2 or 4 open the account report views)
  VI_COUNT = 11
};

struct CVerInfo {
  std::string m_text[VI_COUNT];
  const std::string& GetText(int index) const;  // empty for an index out of range
};

class CFileVersion {
 public:
  // modulePath names the library whose record is read:
  //   - empty: the resource library "qoVersion.dll";
  //   - a path ending in ".ini": that file;
  //   - an existing folder: its version.ini;
  //   - otherwise a library or program name, with or without folder and ".dll"/".exe": the
  //     version.ini of the folder of that name in the module folder.
  // FALSE when the file cannot be read or lacks Version or AppID.
  BOOL Open(const std::string& modulePath);
  // Open, then the texts into info (emptied on failure).
  BOOL VersionInfo(const std::string& modulePath, CVerInfo& info);
  BOOL IsOpen() const { return m_open; }
  const CVerInfo& GetInfo() const { return m_info; }

  // 1: the short form "1.0.0"; 0: the long form "1.0.0.1".
  std::string QoVerString(int shortForm) const;
  // The language of the record: "TW" or "CN".
  std::string QoLangString() const;
  // The long form and the build: "1.0.0.1.20261216" (the long form alone without a build).
  std::string QoFullVerString() const;
  // The four numbers of the version.
  void GetVersion(WORD parts[4]) const;

 private:
  bool m_open = false;
  CVerInfo m_info;
  WORD m_version[4] = {};
  std::string m_lang;
  std::string m_build;
};

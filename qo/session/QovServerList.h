#pragma once
// The server list of the data service: the XML file "\Qov.cfg" of the installation folder. Read
// once before the data-service manager starts; when the file is missing or unreadable the list is
// rebuilt from the older registry values ("Primary" and "Backup" of the program's key under
// HKEY_LOCAL_MACHINE, section "Qov") or from the built-in servers (texts 65001 and 65002), and
// the file is written so that it exists after the first start.
//
// The file is written in the code page of the user interface (Big5 for traditional Chinese, else
// GB2312/GBK) with its declaration naming it; any declared encoding is read.

#include <memory>
#include <string>
#include <vector>

#include "QOVObj/QOVObj.h"
#include "win/Types.h"

class CQovServerList {
 public:
  CQovServerList() = default;
  explicit CQovServerList(const std::string& path) : m_strPath(path) {}
  virtual ~CQovServerList() = default;
  CQovServerList(const CQovServerList&) = delete;
  CQovServerList& operator=(const CQovServerList&) = delete;

  // The file becomes folder + "\Qov.cfg".
  void SetFolder(const std::string& folder);
  const std::string& GetPath() const { return m_strPath; }

  // Empties the list and fills it: from the file; else from the registry values (then the file
  // is written and the program's key under HKEY_LOCAL_MACHINE deleted); else from the built-in
  // servers (then the file is written). TRUE when one of the three gave the list (a readable
  // file without servers gives an empty list and TRUE).
  BOOL Load();
  // Appends the file's servers ("/Config/Server/Qov"; IP and Path required, Name and Backup
  // not). FALSE when the path is empty or the file is missing or not well-formed XML.
  BOOL Read();
  // Replaces the file with the list. FALSE when it cannot be written.
  BOOL Write();
  // "Primary" and "Backup" of section "Qov" under HKEY_LOCAL_MACHINE. TRUE when a server
  // resulted.
  BOOL ImportFromRegistry();
  // Texts 65001 (primary) and 65002 (backup). TRUE when a server resulted.
  BOOL LoadDefaults();
  // "host/path": a record with the text before the first slash as host and the rest as path,
  // a backup unless bPrimary. FALSE for an empty text; a text without a slash adds nothing and
  // is TRUE.
  BOOL AddHostPath(const std::string& text, BOOL bPrimary);

  // The records stay owned by the list.
  void AppendTo(std::vector<QOV_SERVERINFO*>& records) const;
  int GetCount() const { return static_cast<int>(m_records.size()); }
  const QOV_SERVERINFO* GetAt(int nIndex) const;
  void RemoveAll() { m_records.clear(); }

  // The file's text, before it is turned into the code page (for the writer and its tests).
  std::string BuildText() const;

 private:
  std::vector<std::unique_ptr<QOV_SERVERINFO>> m_records;
  std::string m_strPath;
};

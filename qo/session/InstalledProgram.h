#pragma once
// The table of the maker's programs installed on the machine, held by the frame manager, read
// from the registry ("Software\<key>\<profile>\AppList", one sub-key per program): the user
// information dialog lists them with their versions, the login service asks through it which
// versions and configuration files the program has, and each program has a command id (1900
// plus its place). For every program the table also keeps the state of an update download found
// in the installation's "\Download\" folder.
//
// The maker's programs are Windows programs and the updates their installers: here nothing is
// downloaded and nothing is started, so launching a program, its help and an installer report
// that they are not available.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

// The download record of a program (572 bytes at the start of a partial download file).
struct CUpdateRecord {
  static constexpr size_t kFileSize = 572;
  // The signature at byte 560 of every record the program writes and reads.
  static constexpr char kSignature[8] = {'Q', 'O', 'Z', 'D', 'L', 'R', 'C', '1'};

  unsigned nReceived = 0;  // 0: the expected data size of a partial file
  unsigned nTotal = 0;     // 4: the size (of an installer: its file size)
  std::string strTime;     // 8: "%Y%m%d%H%M%S", the installer's modification time
  std::string strProduct;  // 24: the program name
  std::string strVersion;  // 32
  std::string strNote;     // 40: the second name part
  std::string strPath;     // 48: the download address, or the installer's path
  int nState = 0;          // 568: 2 once the installer is there

  void Reset() { *this = CUpdateRecord(); }
  // The record of a file's first 572 bytes; FALSE for a short buffer or another signature.
  static BOOL FromFileBytes(const std::string& bytes, CUpdateRecord& out);
  std::string ToFileBytes() const;
};

class CInstalledProgram {
 public:
  virtual ~CInstalledProgram() = default;

  // A program of the maker; 0 (not available) with the error shown when it has no executable.
  virtual int Launch(const std::string& arguments);
  // The application's help; the help viewer is not available here: 0.
  virtual int ShowHelp(const std::string& arguments);
  // Deletes the downloaded file (state 2: the installer; state 1: the partial file, the
  // installer path plus ".zk!") and clears the record; errors are ignored.
  void ClearDownload();
  // The program name and the texts into the record (product, version, note, path).
  void SetDownload(const std::string& version, const std::string& note, const std::string& path);

  std::string m_strName;        // the value "Name", else the executable
  std::string m_strExecutable;  // absolute, or relative to the program folder
  int m_nCommandId = 0;
  int m_nShow = 1;  // entries of 0 or less are not shown
  std::string m_strVersion;
  int m_nPresent = 0;  // 1 when the executable could be opened
  std::string m_strInstallDate;
  std::string m_strKeyName;  // the registry key's name, upper case
  std::string m_strLang;
  // Relative to the program folder; empty when the program names no configuration file.
  std::string m_strCfgFile;
  // Earlier versions: (first part, second part) of each "History" value.
  std::vector<std::pair<std::string, std::string>> m_arrHistory;
  CUpdateRecord m_update;
  int m_nDownloadState = 0;  // 0 none, 1 a complete download file, 2 a newer installer
};

class CInstalledProgramTable {
 public:
  static constexpr UINT kFirstCommandId = 1900;

  // The registry key of the programs: "Software\<registry key>\<profile>\AppList".
  static std::string MakeKeyPath(const std::string& registryKey, const std::string& profile);

  // Empties nothing: reads every program sub-key of the key (root: current user when
  // bLocalMachine is 0) whose executable can be opened, command id 1900 + the table's size.
  // FALSE when the key cannot be opened.
  BOOL Load(BOOL bLocalMachine, const std::string& keyPath);
  // FALSE (entry dropped) when the id is present.
  BOOL Add(UINT nCommandId, std::unique_ptr<CInstalledProgram> pEntry);
  BOOL Remove(UINT nCommandId);
  void RemoveAll() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // By command id; null when none.
  CInstalledProgram* Find(UINT nCommandId) const;
  // The first entry (by command id) whose name equals name exactly; null when none.
  CInstalledProgram* FindByName(const std::string& name) const;
  // The entries by command id.
  std::vector<CInstalledProgram*> GetEntries() const;

  // Marks the entries from the download folder; TRUE when at least one was marked. Files that
  // belong to no listed program, are incomplete or carry another signature are deleted.
  BOOL ScanDownloads(const std::string& appVersion);
  // The same against the application's own version text.
  BOOL ScanDownloads();
  // The first shown entry with a newer installer: its path, or with bReset its record cleared.
  BOOL PendingInstaller(std::string& path, BOOL bReset);

  // The installation's "\Download\" folder (made when missing; empty when it cannot be).
  static std::string GetDownloadFolder();
  // Where a record's download goes: the folder, "%s_%s_%s_" of product, note and version, and
  // the address's last part ("DoDorav.exe" when it has no slash). FALSE without the folder.
  static BOOL InstallerPath(const CUpdateRecord& record, std::string& path);

 private:
  std::map<UINT, std::unique_ptr<CInstalledProgram>> m_entries;
};

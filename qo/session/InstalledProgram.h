#pragma once
// The table of the maker's programs installed on the machine, held by the frame manager: read
// from the registry ("AppList", one key per program), it lists the programs with their versions
// for the user information dialog, answers the login service's questions about versions and
// configuration files, launches a program by its command id, and keeps the state of each
// program's update download found in the program folder's "\Download\" folder.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

// The download record: the first 572 bytes of a partial download file (the data follow it), and
// what the table keeps of a finished installer. Texts are zero-terminated.
#pragma pack(push, 1)
struct DOWNLOAD_RECORD {
  int32_t nExpectedSize;  // 0: the size of the data
  int32_t nSize;          // 4: an installer's file size
  char szTime[16];        // 8: "%Y%m%d%H%M%S", the installer's modification time
  char szName[8];         // 24: the program's name
  char szVersion[8];      // 32
  char szPart2[8];        // 40: the second name part
  char szPath[512];       // 48: the download address or the installer's path
  char szSignature[8];    // 560: kDownloadSignature in every record
  int32_t nReserved;      // 568
};
#pragma pack(pop)
static_assert(sizeof(DOWNLOAD_RECORD) == 572);

// The signature of every download record the program writes and accepts.
inline constexpr char kDownloadSignature[8] = "QOZDLv1";
// Partial downloads: the installer's name and this extension.
inline constexpr char kPartialExtension[] = ".zk!";
// The installer's file name when the download address names none.
inline constexpr char kDefaultInstallerName[] = "DoDorav.exe";

class CInstalledProgram {
 public:
  // The download states.
  static constexpr int kNoDownload = 0;
  static constexpr int kDownloadComplete = 1;  // a complete partial-download file
  static constexpr int kNewerInstaller = 2;    // an installer newer than this program

  CInstalledProgram();
  virtual ~CInstalledProgram() = default;

  // Starts the program through the login service with the arguments; its result. Without an
  // executable the error "Error Command <name>(<id>)!" is shown and the answer is 0.
  virtual int Launch(const std::string& arguments);
  // The program's help; 1.
  virtual int ShowHelp(const std::string& arguments);

  // Deletes the downloaded file (the installer, or the partial file of a complete download) and
  // clears the record; errors are ignored.
  void ClearDownload();
  // The program's name and the three texts into the record.
  void SetDownload(const std::string& version, const std::string& part2, const std::string& path);

  std::string m_strName;        // "Name", else the executable
  std::string m_strExecutable;  // absolute or relative to the program folder
  int m_nCommandId = 0;         // 1900 + the table's size when the entry was added
  int m_nShow = 1;              // 0 or less: not shown
  std::string m_strVersion;
  int m_nPresent = 0;  // 1 when the executable could be opened
  std::string m_strInstallDate;
  std::string m_strKeyName;  // the program's registry key, upper case
  std::string m_strLang;
  // Relative to the program folder; empty when the program names no configuration file.
  std::string m_strCfgFile;
  // Earlier versions: the first two parts of each value of the key's "History".
  std::vector<std::pair<std::string, std::string>> m_history;
  DOWNLOAD_RECORD m_download;
  int m_nDownloadState = kNoDownload;
};

class CInstalledProgramTable {
 public:
  // The registry key of the programs: "Software\<company>\<profile>\AppList".
  static std::string MakeKeyPath(const std::string& company, const std::string& profile);
  // The download folder: the program folder's "\Download\".
  static std::string GetDownloadFolder();

  // Reads the programs of the key (nRoot 0 the current user, else the local machine): every
  // subkey whose "Executable" (over 4 bytes) can be opened becomes an entry. FALSE when the key
  // cannot be opened.
  BOOL Load(int nRoot, const std::string& keyPath);
  // FALSE (entry dropped) when the id is present.
  BOOL Add(UINT nCommandId, std::unique_ptr<CInstalledProgram> pEntry);
  BOOL Remove(UINT nCommandId);
  void RemoveAll() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  CInstalledProgram* Find(UINT nCommandId) const;
  // The first entry (by command id) whose name equals name exactly; null when none.
  CInstalledProgram* FindByName(const std::string& name) const;

  // Marks the entries with downloads in the download folder: complete partial downloads (state
  // 1) and installers newer than this program (state 2). Files of no listed program, incomplete
  // ones and ones of another signature are deleted. TRUE when an entry was marked.
  BOOL ScanDownloads();
  // The first shown entry with a newer installer: its path; with bReset its record is cleared
  // instead. FALSE when there is none.
  BOOL PendingInstaller(std::string& path, BOOL bReset);
  // The installer's path of a download record (the download folder is made when missing);
  // FALSE when the folder cannot be made.
  static BOOL InstallerPath(const DOWNLOAD_RECORD& record, std::string& path);

 private:
  std::map<UINT, std::unique_ptr<CInstalledProgram>> m_entries;
};

#pragma once
// The link to the companion program. The companion program has no form on this system, so the
// link is never made: every request answers "not available" and the download is not offered.
// The frame manager holds no link (null) unless one is given to it.

#include <string>
#include <vector>

#include "win/Types.h"

class CVexaUSNamedPipeMgr {
 public:
  virtual ~CVexaUSNamedPipeMgr() = default;

  virtual void SetLoginFlag(int flag) { m_nLoginFlag = flag; }
  int GetLoginFlag() const { return m_nLoginFlag; }
  // The companion's installer is present: never here.
  virtual BOOL CheckInstaller() { return FALSE; }
  // The exchange's end-of-day text is empty in the login authority list; not known here (FALSE).
  virtual BOOL CheckEOD(int nExch);
  // Sends the open-page command with the page tag to the companion program; not available
  // (FALSE).
  virtual BOOL OpenPage(const std::string& tag);
  // Asks whether to download the companion program; not available, so nothing is asked.
  virtual BOOL OfferSilentDownload();
  // Sends a list to the companion program; not available (FALSE).
  virtual BOOL SyncSymbolList(int nKind, const std::string& key, const std::string& name,
                              const std::vector<std::string>& ids);

 private:
  int m_nLoginFlag = 0;
};

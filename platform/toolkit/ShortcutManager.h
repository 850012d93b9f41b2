#pragma once
// Keyboard shortcuts of the command bars: a default accelerator table (from a resource) and
// the user's own table when one was set or loaded, which then wins. A key message of the
// frame that matches an entry becomes WM_COMMAND to the site, unless the command's update
// handler disables it.

#include <string>
#include <vector>

#include "win/Module.h"

class CXTPCommandBars;

class CXTPShortcutManager {
 public:
  explicit CXTPShortcutManager(CXTPCommandBars* pCommandBars);
  virtual ~CXTPShortcutManager();
  CXTPShortcutManager(const CXTPShortcutManager&) = delete;
  CXTPShortcutManager& operator=(const CXTPShortcutManager&) = delete;

  // Accelerator table nIDAccel of the resource handle becomes the default table; FALSE (and
  // the defaults unchanged) when there is no such table.
  BOOL SetAccelerators(UINT nIDAccel);
  void SetDefaultAccelerator(const std::vector<ACCEL>& entries) { m_defaults = entries; }
  const std::vector<ACCEL>& GetDefaultAccelerator() const { return m_defaults; }
  // The user's table (empty: none, the defaults apply).
  const std::vector<ACCEL>& GetCustomAccelerators() const { return m_custom; }
  void SetCustomAccelerators(const std::vector<ACCEL>& entries);
  void Reset() { SetCustomAccelerators({}); }
  // What applies now: the user's table, else the defaults.
  const std::vector<ACCEL>& GetAccelerators() const;
  BOOL HasAccelerators() const { return !GetAccelerators().empty(); }
  // The key text of the first entry for a command ("Ctrl+S"), "" when none.
  std::string FindShortcutText(UINT nCmd) const;

  // A matching key message is sent to the site as WM_COMMAND; TRUE when it was taken.
  virtual BOOL TranslateAccelerator(MSG* pMsg);

  // The user's table under <section>\Shortcuts of the application's profile (none saved:
  // the saved one is removed).
  void SaveShortcuts(LPCSTR lpszSection);
  void LoadShortcuts(LPCSTR lpszSection);

 private:
  CXTPCommandBars* m_pCommandBars;  // not owned
  std::vector<ACCEL> m_defaults;
  std::vector<ACCEL> m_custom;
};

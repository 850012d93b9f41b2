#pragma once
// The settings object of one pane mode (the `Mode` element of a mode record in a page file).
//
// So far only the base exists: it keeps the element's attributes as it read them and writes
// them back unchanged, so a page keeps its pane settings through a load and a save. The typed
// settings of each mode (fonts, symbol, list, columns) come with the panes.

#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class IAttrSet;

class CModeData {
 public:
  explicit CModeData(int nModeId) : m_nModeId(nModeId) {}
  virtual ~CModeData() = default;

  // A copy of the same class.
  virtual CModeData* Clone() const { return new CModeData(*this); }

  int GetModeId() const { return m_nModeId; }

  // The pane-settings mark: the object holds settings of its own pane (written with the page).
  BOOL GetPaneSettings() const { return m_bPaneSettings; }
  // Sets the mark; the old value.
  BOOL SetPaneSettings(BOOL bSet) {
    const BOOL old = m_bPaneSettings;
    m_bPaneSettings = bSet ? TRUE : FALSE;
    return old;
  }
  // Writes "Init" = the mark; TRUE.
  BOOL SaveInit(IAttrSet* pSet) const;

  // The settings' own attributes (the mark "Init" is not one of them); FALSE when the element
  // cannot be read or written.
  virtual BOOL Load(IAttrSet* pSet, int nVersion);
  virtual BOOL Save(IAttrSet* pSet, int nVersion) const;

  // Resets the font and the symbol unless the user fixed them. The base knows neither.
  virtual void ResetAll() {}
  // Sizes and faces back to the defaults. The base knows none.
  virtual void ApplyDefaults() {}

  // The attributes kept as read (name, text), in their order.
  const std::vector<std::pair<std::string, std::string>>& GetKeptAttrs() const {
    return m_keptAttrs;
  }

 protected:
  CModeData(const CModeData&) = default;
  CModeData& operator=(const CModeData&) = delete;

 private:
  int m_nModeId;
  BOOL m_bPaneSettings = FALSE;
  std::vector<std::pair<std::string, std::string>> m_keptAttrs;
};

// A new settings object for a pane type 1 to 16 (null for others). Every type gets the base
// until the types' own settings classes exist.
CModeData* CreateModeData(int nModeId);

#pragma once
// The menu configuration from the user's rights: so far the descriptions (titles) of page
// addresses. The menus, command keys, tick modes and menu groups come with the rights document.

#include <map>
#include <string>

#include "win/Types.h"

class CMenuRights {
 public:
  // The description of a page address: looked up without a ";PG," page suffix, first among the
  // learned descriptions, then the configured ones, then (learned) without the part from the
  // first ';'. FALSE when none is found.
  BOOL GetAddressDescription(const std::string& address, std::string& description) const;
  // Stores the pair among the learned descriptions when both texts are not empty.
  void AddAddressDescription(const std::string& key, const std::string& description);
  // The description of an address path, as the rights document's address list gives it.
  void SetConfiguredDescription(const std::string& path, const std::string& description);
  void ClearDescriptions();
  // Reads the menu configuration again from the rights document. The document is not read yet:
  // FALSE, and the configuration stays as it is.
  BOOL ReadConfig() { return FALSE; }

 private:
  std::map<std::string, std::string> m_learned;
  std::map<std::string, std::string> m_configured;
};

// The program-wide menu configuration.
CMenuRights* GetMenuRights();

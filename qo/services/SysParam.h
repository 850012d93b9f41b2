#pragma once
// The system parameters ("SysParam.xml" of their data folder). One instance program-wide.
//
// So far it keeps its data folder and answers empty font faces: reading and writing the file
// are not built yet.

#include <string>

#include "win/Types.h"

class CSysParam {
 public:
  // Keeps the folder as the data folder and loads its "SysParam.xml". Not read yet: FALSE.
  BOOL LoadFromFolder(const std::string& folder);
  const std::string& GetDataFolder() const { return m_strDataFolder; }
  void SetDataFolder(const std::string& folder) { m_strDataFolder = folder; }
  // The text and digit font faces the user chose; empty when none.
  void GetFontFaces(std::string& textFace, std::string& digitFace) const;

 private:
  std::string m_strDataFolder;
  std::string m_strTextFont;
  std::string m_strDigitFont;
};

CSysParam* GetSysParam();

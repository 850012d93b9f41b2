#pragma once
// The program-wide font cache. So far it keeps its two faces: the face of text fonts and the
// face of digit fonts; the cached fonts and text measuring are not built yet.

#include <string>

class CFontMgr2 {
 public:
  // Starts the cache with the default faces (strings 36021 and 36022 of the resource library).
  void Init();
  // Empties the cache (at exit).
  void Term();
  // An empty face changes nothing.
  void SetTextFace(const std::string& face);
  void SetDigitFace(const std::string& face);
  const std::string& GetTextFace() const { return m_strTextFace; }
  const std::string& GetDigitFace() const { return m_strDigitFace; }

 private:
  std::string m_strTextFace;
  std::string m_strDigitFace;
};

CFontMgr2* GetFontMgr2();

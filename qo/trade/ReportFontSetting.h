#pragma once
// The fonts of an account report window: text and digit faces for the rows and for the title,
// each with its size. Faces and sizes left empty (or 0) take the font cache's defaults of the
// kind.

#include <string>
#include <utility>

class CFont;

class CReportFontSetting {
 public:
  // Faces 1 and 3 the system parameters' text face, 2 and 4 their digit face; every size the
  // system parameters' font size.
  CReportFontSetting();
  CReportFontSetting(std::string textFace, std::string digitFace, std::string titleTextFace,
                     std::string titleDigitFace, int nTextSize, int nDigitSize, int nTitleTextSize,
                     int nTitleDigitSize);

  void swap(CReportFontSetting& other) noexcept;

  // Fonts of the process font cache; null without a cache or when the font cannot be made.
  CFont* GetTextFont() const;
  CFont* GetDigitFont() const;
  CFont* GetTitleTextFont() const;
  CFont* GetTitleDigitFont() const;

  const std::string& GetFace(int nIndex) const { return m_faces[Slot(nIndex)]; }
  int GetSize(int nIndex) const { return m_sizes[Slot(nIndex)]; }

 private:
  static int Slot(int nIndex) { return nIndex >= 1 && nIndex <= 4 ? nIndex - 1 : 0; }
  CFont* FontOf(int nIndex, bool bDigit) const;

  std::string m_faces[4];  // text, digit, title text, title digit
  int m_sizes[4] = {0, 0, 0, 0};
};

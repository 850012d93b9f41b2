#pragma once
// The font choice of a settings object or window: a size of the font size table and optional
// faces, with nine slots that hold references to the cached fonts in use (kinds 0 to 2 at the
// size, at a size stepped up and at a size stepped down), so the cache never evicts them.

#include <string>

#include "win/Types.h"

class CCmdUI;
class CFontRef;

// Font kinds.
inline constexpr int FONT_KIND_TEXT = 0;
inline constexpr int FONT_KIND_DIGIT = 1;
inline constexpr int FONT_KIND_BOLD_DIGIT = 2;

// Commands that step a window's font size.
inline constexpr UINT ID_FONT_SIZE_LARGER = 6105;
inline constexpr UINT ID_FONT_SIZE_SMALLER = 6106;
// Back to the default size.
inline constexpr UINT ID_FONT_SIZE_RESET = 6107;

// One reference to a cached font, with the request it answered.
class CFontSlot {
 public:
  CFontSlot() = default;
  CFontSlot(const CFontSlot& other);
  CFontSlot& operator=(const CFontSlot& other);
  ~CFontSlot() { Clear(); }

  // Releases the font held, then holds pFont (one reference) for that request.
  void Bind(CFontRef* pFont, int nKind, const std::string& face, int nSize);
  void Clear();
  // The font, when the slot holds one for exactly this request.
  CFontRef* Find(int nKind, const std::string& face, int nSize) const;
  // Null when empty, or when the cache that made the font has ended since.
  CFontRef* GetFont() const;

 private:
  CFontRef* m_pFont = nullptr;  // not owned
  int m_nKind = 0;
  std::string m_strFace;
  int m_nSize = 0;
  // The font cache's life the font belongs to; a slot never touches a font of an ended cache.
  int m_nGeneration = 0;
};

class CFontSizeSetting {
 public:
  static constexpr int SLOT_COUNT = 9;

  CFontSizeSetting() = default;
  CFontSizeSetting(const CFontSizeSetting&) = default;
  CFontSizeSetting& operator=(const CFontSizeSetting&) = default;
  virtual ~CFontSizeSetting() = default;

  int* GetSize() { return &m_nSize; }
  const int* GetSize() const { return &m_nSize; }
  // Any value; only table sizes can be stepped.
  void SetSize(int nSize) { m_nSize = nSize; }
  // Empty faces mean the font manager's faces.
  std::string* GetTextFace() { return &m_strTextFace; }
  void SetTextFace(const std::string& face) { m_strTextFace = face; }
  std::string* GetDigitFace() { return &m_strDigitFace; }
  void SetDigitFace(const std::string& face) { m_strDigitFace = face; }

  // Back to the system default font size; TRUE when the size changed.
  BOOL ResetSize();
  BOOL CanSizeUp() const;
  BOOL CanSizeDown() const;
  // To the next table size; FALSE (size kept) at the end of the table or off the table.
  BOOL SizeUp();
  BOOL SizeDown();

  // The cached font of the kind at the setting's size (null when none can be made). With
  // bDefaultFace the resource's default face of the kind is used instead of the setting's.
  // The setting holds the reference: the font stays valid while the slot keeps it.
  CFontRef* GetFont(int nKind, BOOL bDefaultFace = FALSE);
  // At the size nSteps table places up or down.
  CFontRef* GetScaledFont(int nSteps, int nKind, BOOL bDefaultFace = FALSE);
  CFontRef* GetScaledDownFont(int nSteps, int nKind, BOOL bDefaultFace = FALSE);
  // New fonts outside the cache; the caller owns and deletes them.
  CFontRef* GetFontUncached(int nKind, BOOL bDefaultFace = FALSE) const;
  CFontRef* GetScaledFontUncached(int nSteps, int nKind, BOOL bDefaultFace = FALSE) const;
  CFontRef* GetScaledDownFontUncached(int nSteps, int nKind, BOOL bDefaultFace = FALSE) const;

  // Enables ID_FONT_SIZE_LARGER / ID_FONT_SIZE_SMALLER as the size can step; other commands are
  // left alone.
  void OnUpdateSizeCmd(CCmdUI* pCmdUI) const;

 private:
  std::string FaceOfKind(int nKind, BOOL bDefaultFace) const;
  CFontRef* GetSlotFont(int nSlotBase, int nKind, int nSize, BOOL bDefaultFace);

  int m_nSize = 0;
  std::string m_strTextFace;
  std::string m_strDigitFace;
  CFontSlot m_slots[SLOT_COUNT];
};

#pragma once
// The colour table of a frame: 613 colour slots that every window paints with, copied from one of
// three built-in colour styles (0, 1, 2), with the two style-sheet texts of that style, the user's
// field and symbol colour lists (three entries per row, one per style) and the index of the symbol
// categories.
//
// The built-in styles come from XML resource 141 of the resource library and are kept once per
// process; owners load them (LoadColorSets) before their first SelectStyle. Used on the UI
// thread only.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "win/Types.h"

inline constexpr int COLOR_SLOT_COUNT = 613;
inline constexpr int COLOR_STYLE_COUNT = 3;
// The resource that holds the built-in styles and the colour-picker palettes.
inline constexpr int COLORSET_RESOURCE_ID = 141;
// These two colour IDs carry the style's texts, not colours.
inline constexpr int COLOR_ID_STYLE_SHEET = 370;
inline constexpr int COLOR_ID_WEB_STYLE_SHEET = 382;
// The colour of a symbol category without a colour of its own.
inline constexpr int COLOR_SLOT_CATEGORY_DEFAULT = 24;
// The market-data hub's value kind that gives a symbol's category (1 to 6).
inline constexpr int SYMBOL_VALUE_CATEGORY = 172;

class CColorScheme : public IColorScheme {
 public:
  // The symbol key library's information records: each a list of texts.
  using InfoRecords = std::vector<std::vector<std::string>>;

  CColorScheme() = default;
  ~CColorScheme() override = default;

  void Delete() override;

  // The colour of a slot; 0 outside 0..612. All 0 before the first SelectStyle.
  COLORREF GetColor(int nSlot) const final {
    return nSlot >= 0 && nSlot < COLOR_SLOT_COUNT ? m_colors[nSlot] : 0;
  }
  // The same; the second value is not used (the host object that plug-ins reach calls this).
  COLORREF GetColorChecked(int nSlot, int nUnused) const { return GetColor(nSlot); }

  // The effective style: while overridden 2 or 0 by the override style, else the selected one.
  int GetStyle() const override;
  // Stores the selected style without touching the colours (owners call it with SelectStyle).
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  // Copies built-in style nStyle (0 when outside 0..2) into the scheme, reloads the colour
  // lists and rebuilds the category index. Windows are not told; the owner does that. TRUE.
  BOOL SelectStyle(int nStyle);

  void SetOverride(int nFlag) { m_nOverride = nFlag; }
  int IsOverridden() const { return m_nOverride; }
  void SetOverrideStyle(int nFlag) { m_nOverrideStyle = nFlag; }
  int GetOverrideStyle() const { return m_nOverrideStyle; }

  // The selected style's HTML style block (font sizes as "[FONTSIZE_...]" placeholders) and its
  // style sheet for web pages.
  void GetStyleSheet(std::string& text) const { text = m_strStyleSheet; }
  void GetWebStyleSheet(std::string& text) const { text = m_strWebStyleSheet; }

  // Resource ids by the selected style (not the effective one): 0, 1, anything else.
  int GetStyleCursorID() const override;    // 992, 993, 994
  int GetViewCursorID() const;              // 996, 997, 998
  int GetStyleResourceID() const override;  // 101, 12030, 12060

  // The user's colour lists: three entries per quote field or symbol category, one per style.
  const std::vector<UINT>& GetFieldColorList() const override { return m_fieldColors; }
  const std::vector<UINT>& GetSymbolColorList() const override { return m_symbolColors; }
  void SetFieldColorList(const std::vector<UINT>& list) { m_fieldColors = list; }
  void SetSymbolColorList(const std::vector<UINT>& list) { m_symbolColors = list; }
  // Read the lists again from the system parameters "FieldColor" and "SymbolColor"; a text that
  // is not a clean number list gives an empty list. The symbol list's reload also rebuilds the
  // category index from the symbol categories the symbol key library holds now.
  void LoadColorList() override;
  void LoadSymbolColorList();

  // The position of a symbol category (its number as decimal text) among the category records;
  // nIndex is -1 when it is not there.
  BOOL FindCategoryIndex(int nCategory, int& nIndex) const override;
  // Maps the first text of each record to its position. SelectStyle calls it with the symbol
  // key library's category records (information kind 6).
  void RebuildCategoryIndex(const InfoRecords& records);

  // The colour of the symbol's category under the effective style; slot 24 when the market-data
  // hub does not know the category.
  COLORREF GetSymbolCategoryColor(const std::string& symbol) const override;

  // Fills nCount colours from colour-picker palette nList (0, 1, 2) of resource 141; colours
  // the palette does not have are 0.
  void LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) override;

  // Reads the built-in styles from an XML resource of the current resource library. FALSE when
  // it cannot be loaded or holds no colour set; the built-in styles are then as they were.
  BOOL LoadColorSets(int nResourceID);

  // The user's rising (1) and falling (2) colours from the rise and fall colour dialog: they
  // take the up and down slots (28, 29) now and after every SelectStyle, so a change of style
  // keeps what the user chose. kNoCustomColor (the start) leaves the style's own.
  static constexpr COLORREF kNoCustomColor = static_cast<COLORREF>(-1);
  static constexpr int kRiseSlot = 28;
  static constexpr int kFallSlot = 29;
  void SetCustomColor1(COLORREF crColor);
  void SetCustomColor2(COLORREF crColor);
  COLORREF GetCustomColor1() const { return m_crCustom[0]; }
  COLORREF GetCustomColor2() const { return m_crCustom[1]; }

 private:
  std::array<COLORREF, COLOR_SLOT_COUNT> m_colors{};
  std::string m_strStyleSheet;
  std::string m_strWebStyleSheet;
  int m_nStyle = 0;
  int m_nOverrideStyle = 0;
  std::vector<UINT> m_fieldColors;
  std::vector<UINT> m_symbolColors;
  std::unordered_map<std::string, int> m_categoryIndex;
  int m_nOverride = 0;
  std::array<COLORREF, 2> m_crCustom{kNoCustomColor, kNoCustomColor};

  void ApplyCustomColors();
};

// The colour of a slot of a scheme that may be missing (a window without a frame): 0 then.
inline COLORREF GetSchemeColor(const CColorScheme* pScheme, int nSlot) {
  return pScheme ? pScheme->GetColor(nSlot) : 0;
}

#pragma once
// The rules of the tele pages that do not need the view: page codes as the user types them, the
// page groups the codes are looked up in, a page's bytes laid onto the character grid, the
// change list of a page notice, and the view's scroll bars.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class CTextGridWnd;

// The page typed as "9999": the grid without a subscribed page.
inline constexpr char kTeleBlankPage[] = "9999";
inline constexpr char kTeleMarketSuffix[] = "HK";

// One node of the page groups: a group, or a sub-group with its symbols (page ids "0123.HK").
struct CTeleGroupNode {
  std::string m_strGroupId;
  std::vector<std::string> m_symbols;
  std::vector<std::unique_ptr<CTeleGroupNode>> m_children;
};

// Depth first, nodes in order: a node or child node holding exactly that symbol id.
BOOL FindGroupSymbol(const std::vector<std::unique_ptr<CTeleGroupNode>>& groups,
                     const std::string& id);

// At most 4 characters, all digits (an empty text passes).
BOOL IsPageNumber(const std::string& text);
// "123" -> "0123.HK", "12.hk" -> "0012.HK"; FALSE for another suffix, a text that is not a page
// number, or a code no group holds (but "9999" always passes). *pCode gets the code when the
// text's form was right.
BOOL ValidatePageCode(const std::string& text, const std::string& suffix,
                      const std::vector<std::unique_ptr<CTeleGroupNode>>& groups,
                      std::string* pCode);

// A page's bytes from the byte offset onto the grid, row by row (with a redraw); nothing for no
// data, no length or a grid without columns.
void PutPageText(CTextGridWnd* pGrid, int nOffset, const char* pData, int nLength);

// The (offset, length) pairs of a change list "offset,length;offset,length..." (the record's
// text from byte 22); a malformed pair ends the list.
class CParamParser {
 public:
  explicit CParamParser(std::string text) : m_text(std::move(text)) {}
  // Splits the text; the number of pairs.
  int fnParseParam();
  int fnGetLength() const { return static_cast<int>(m_pairs.size()); }
  // FALSE outside the list.
  BOOL fnGetParamPair(int nIndex, int* pOffset, int* pLength) const;

 private:
  std::string m_text;
  std::vector<std::pair<int, int>> m_pairs;
};

// The scroll bars a client of cx x cy (as if no bar were shown) needs for the needed size.
struct TeleScrollBars {
  BOOL bHorz = FALSE;
  BOOL bVert = FALSE;
  int nHorzPage = 0;  // the client width beside a shown vertical bar
  int nVertPage = 0;  // the client height above a shown horizontal bar
};
TeleScrollBars ComputeTeleScrollBars(int cx, int cy, int nNeededWidth, int nNeededHeight,
                                     int nVScrollWidth, int nHScrollHeight);
// The new position of a scroll code (SB_*) from position p, limit (scroll limit - 1) and the
// page step; line steps are 6 pixels.
int TeleScrollPosition(UINT nCode, int nPos, int nLimit, int nPage, int nThumb);

#pragma once
// The rules of the tele pages that do not need the view: page codes as the user types them, the
// page groups the codes are looked up in, a page's bytes laid onto the character grid, the
// change list of a page notice, and the view's scroll bars.

#include <cstdint>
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

#pragma pack(push, 1)
// A group record of the engine's group tables (72 bytes).
struct TeleGroupRecord {
  int16_t nType;
  char szID[66];     // zero-terminated
  int32_t bHasSub;   // non-zero when the group has sub-groups
};
#pragma pack(pop)
static_assert(sizeof(TeleGroupRecord) == 72);

// Where the page groups come from: the engine's group tables, or a test's. Each call gives
// FALSE when it failed.
struct TeleGroupSource {
  // The sub-groups of a group (an empty id: the top level).
  std::function<BOOL(int nType, const std::string& id, std::vector<TeleGroupRecord>* pGroups)>
      subGroups;
  // The symbol ids of a group.
  std::function<BOOL(int nType, const std::string& id, std::vector<std::string>* pSymbols)>
      groupSymbols;
};
// The engine's: MVGetSubGroup and MVGetGroupSymbol (with the final argument 1).
TeleGroupSource EngineTeleGroupSource();

// The page groups of a group type: a node per top-level group, and under a group with
// sub-groups a child node per sub-group with that sub-group's symbols. A failed call stops the
// build and drops the group being built: TRUE only when every top-level group was added.
BOOL BuildTeleGroups(const TeleGroupSource& source, int nType,
                     std::vector<std::unique_ptr<CTeleGroupNode>>* pGroups);

// The group type a group-change notice (notice type 14) concerns; -1 for another notice.
int TeleGroupChangeType(int nNoticeType, const void* pRecord);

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

// A subscribed page as the tele view reads it: the page key's fixed page.
class ITelePageSource {
 public:
  virtual ~ITelePageSource() = default;
  // Non-zero when the notice concerns the page and changed it.
  virtual BOOL TakeNotice(int nType, const void* pRecord) = 0;
  // Up to nLength bytes of the page from nOffset into *pData; their number.
  virtual int ReadField(int nOffset, int nLength, std::string* pData) = 0;
  virtual int GetPageSize() const = 0;
};
// A page notice onto the grid: each (offset, length) pair of the change list read and written
// at its offset; without a change list (or with a garbled one) the whole page from offset 0.
void ApplyTelePageNotice(ITelePageSource& page, CTextGridWnd* pGrid, int nType,
                         const void* pRecord, const std::string& changeList);

// The (offset, length) pairs of a change list "offset,length;offset,length..." (the record's
// text from byte 22); a malformed pair makes the whole list count as none.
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

/*
 * Turns typed page codes, engine tables and page notices into data the tele view can use.
 * BuildTeleGroups fills a tree of groups through a TeleGroupSource, and ValidatePageCode looks
 * typed codes up in that tree. ApplyTelePageNotice has the page take the notice, lets CParamParser
 * split the change list, and writes the bytes it reads through PutPageText. The scroll functions
 * are plain arithmetic on their arguments.
 */
#include "qo/news/TelePageRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/news/TextGridWnd.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Wnd.h"

namespace {

constexpr int kTeleLineStep = 6;
constexpr size_t kPageNumberDigits = 4;
constexpr int kGroupChangeNotice = 14;
// Symbol records: a 16-bit value, then the symbol id text.
constexpr size_t kSymbolRecordSize = 94;
constexpr size_t kSymbolIdOffset = 2;

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool ReadInt(std::string_view text, int* pValue) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *pValue);
  // The whole text must be used up, so "12x" and " 12" fail, as does a number too large for int.
  // "-5" passes; callers that need a non-negative value check for it themselves.
  return ec == std::errc() && end == text.data() + text.size();
}

// The engine's table handed over in *pBlock, copied out and freed.
template <class Fill>
void TakeTable(void* pBlock, int nCount, size_t nRecordSize, Fill fill) {
  const auto* bytes = static_cast<const char*>(pBlock);
  // A null block skips the loop, and free accepts null, so an empty table needs no special case.
  for (int i = 0; bytes && i < nCount; ++i) fill(bytes + static_cast<size_t>(i) * nRecordSize);
  std::free(pBlock);
}

}  // namespace

TeleGroupSource EngineTeleGroupSource() {
  TeleGroupSource source;
  source.subGroups = [](int nType, const std::string& id, std::vector<TeleGroupRecord>* pGroups) {
    void* block = nullptr;
    int count = 0;
    if (!MVGetSubGroup(nType, id.c_str(), &block, &count)) return FALSE;
    TakeTable(block, count, sizeof(TeleGroupRecord), [&](const char* record) {
      TeleGroupRecord group;
      // Copied rather than cast, because a record inside the byte block need not be aligned for
      // its type.
      std::memcpy(&group, record, sizeof group);
      // Ends the id even if it fills all 66 bytes, since it is read as a C string later.
      group.szID[sizeof group.szID - 1] = '\0';
      pGroups->push_back(group);
    });
    return TRUE;
  };
  source.groupSymbols = [](int nType, const std::string& id, std::vector<std::string>* pSymbols) {
    void* block = nullptr;
    int count = 0;
    if (!MVGetGroupSymbol(nType, id.c_str(), &block, &count, 1)) return FALSE;
    TakeTable(block, count, kSymbolRecordSize, [&](const char* record) {
      const char* text = record + kSymbolIdOffset;
      // The id may fill its field without a terminator, so the scan stops after 94 - 2 = 92 bytes.
      pSymbols->emplace_back(text, strnlen(text, kSymbolRecordSize - kSymbolIdOffset));
    });
    return TRUE;
  };
  return source;
}

BOOL BuildTeleGroups(const TeleGroupSource& source, int nType,
                     std::vector<std::unique_ptr<CTeleGroupNode>>* pGroups) {
  // Cleared before the source is checked, so a failed build never leaves groups from an earlier
  // one.
  pGroups->clear();
  std::vector<TeleGroupRecord> top;
  if (!source.subGroups || !source.groupSymbols || !source.subGroups(nType, "", &top))
    return FALSE;
  for (const TeleGroupRecord& record : top) {
    auto node = std::make_unique<CTeleGroupNode>();
    node->m_strGroupId = record.szID;
    // A top-level group without sub-groups is still added, but its symbols are not fetched, so
    // FindGroupSymbol finds nothing in it.
    if (record.bHasSub) {
      std::vector<TeleGroupRecord> subs;
      // Leaving here frees the unfinished node with its children; the groups pushed before it stay
      // in the list.
      if (!source.subGroups(nType, node->m_strGroupId, &subs)) return FALSE;
      for (const TeleGroupRecord& sub : subs) {
        auto child = std::make_unique<CTeleGroupNode>();
        child->m_strGroupId = sub.szID;
        if (!source.groupSymbols(nType, child->m_strGroupId, &child->m_symbols)) return FALSE;
        node->m_children.push_back(std::move(child));
      }
    }
    pGroups->push_back(std::move(node));
  }
  return TRUE;
}

int TeleGroupChangeType(int nNoticeType, const void* pRecord) {
  if (nNoticeType != kGroupChangeNotice || !pRecord) return -1;
  int16_t type = 0;
  // The notice type decides how the record is read; pRecord must hold at least these two bytes, at
  // any alignment.
  std::memcpy(&type, pRecord, sizeof type);
  return type;
}

BOOL FindGroupSymbol(const std::vector<std::unique_ptr<CTeleGroupNode>>& groups,
                     const std::string& id) {
  for (const auto& node : groups) {
    if (!node) continue;
    if (std::find(node->m_symbols.begin(), node->m_symbols.end(), id) != node->m_symbols.end())
      return TRUE;
    if (FindGroupSymbol(node->m_children, id)) return TRUE;
  }
  return FALSE;
}

BOOL IsPageNumber(const std::string& text) {
  if (text.size() > kPageNumberDigits) return FALSE;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ? TRUE
                                                                                            : FALSE;
}

BOOL ValidatePageCode(const std::string& text, const std::string& suffix,
                      const std::vector<std::unique_ptr<CTeleGroupNode>>& groups,
                      std::string* pCode) {
  std::string number = text;
  // The last dot splits the text: "1.2.HK" leaves "1.2", which then fails as a page number.
  const size_t dot = text.rfind('.');
  if (dot != std::string::npos) {
    // Only the typed part is put in upper case, so the suffix passed in must already be upper
    // case.
    if (Upper(text.substr(dot + 1)) != suffix) return FALSE;
    number = text.substr(0, dot);
  }
  if (!IsPageNumber(number)) return FALSE;
  // "12" gets two zeros in front and becomes "0012". An empty number becomes "0000" and still has
  // to be found in a group.
  if (number.size() < kPageNumberDigits) number.insert(0, kPageNumberDigits - number.size(), '0');
  const std::string code = number + "." + suffix;
  // Written before the lookup, so a caller can still name a well-formed code that no group holds.
  if (pCode) *pCode = code;
  // The conditional operator binds last, so it applies to the whole "or". The blank page passes
  // without a lookup.
  return number == kTeleBlankPage || FindGroupSymbol(groups, code) ? TRUE : FALSE;
}

void PutPageText(CTextGridWnd* pGrid, int nOffset, const char* pData, int nLength) {
  if (!pGrid || !pData || nLength < 1 || nOffset < 0) return;
  const int columns = pGrid->GetColumns();
  if (columns < 1) return;
  // With 40 columns, offset 95 is row 2, column 15. The first piece then holds at most 25 bytes,
  // and the following ones start at column 0.
  int row = nOffset / columns;
  int column = nOffset % columns;
  int done = 0;
  // Bytes below the last row are dropped, and an offset past the grid writes nothing.
  while (done < nLength && row < pGrid->GetRows()) {
    const int n = std::min(nLength - done, columns - column);
    pGrid->PutText(row, column, std::string(pData + done, static_cast<size_t>(n)), TRUE);
    done += n;
    column = 0;
    ++row;
  }
}

int CParamParser::fnParseParam() {
  // Cleared first, so parsing again does not add the pairs twice. "0,40;80,5;" gives (0,40) and
  // (80,5) and returns 2; the empty item after the last semicolon is skipped.
  m_pairs.clear();
  std::string_view rest(m_text);
  while (!rest.empty()) {
    const size_t end = rest.find(';');
    const std::string_view item = rest.substr(0, end);
    // Without the npos test, end + 1 would wrap to 0 and the loop would take the last item again
    // forever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (item.empty()) continue;
    const size_t comma = item.find(',');
    int offset = 0, length = 0;
    // The comma test comes first because the substr calls depend on it. In "1,2,3" the second
    // number would be "2,3", which ReadInt refuses.
    if (comma == std::string_view::npos || !ReadInt(item.substr(0, comma), &offset) ||
        !ReadInt(item.substr(comma + 1), &length) || offset < 0 || length < 0) {
      // A garbled list counts as none: the whole page is read instead.
      QoLog().Write(QOLOG_WARNING, "CParamParser: malformed change list dropped");
      m_pairs.clear();
      return 0;
    }
    m_pairs.emplace_back(offset, length);
  }
  return fnGetLength();
}

BOOL CParamParser::fnGetParamPair(int nIndex, int* pOffset, int* pLength) const {
  if (nIndex < 0 || nIndex >= fnGetLength()) return FALSE;
  if (pOffset) *pOffset = m_pairs[static_cast<size_t>(nIndex)].first;
  if (pLength) *pLength = m_pairs[static_cast<size_t>(nIndex)].second;
  return TRUE;
}

void ApplyTelePageNotice(ITelePageSource& page, CTextGridWnd* pGrid, int nType,
                         const void* pRecord, const std::string& changeList) {
  // TakeNotice has to run before any ReadField, as it brings the page up to date; a notice it does
  // not accept leaves the grid alone.
  if (!pRecord || !page.TakeNotice(nType, pRecord)) return;
  CParamParser parser(changeList);
  std::string data;
  if (!changeList.empty() && parser.fnParseParam() > 0) {
    for (int i = 0; i < parser.fnGetLength(); ++i) {
      int offset = 0, length = 0;
      parser.fnGetParamPair(i, &offset, &length);
      data.clear();
      const int n = page.ReadField(offset, length, &data);
      // Limited to the bytes really in data, in case the returned count is larger.
      if (n > 0) PutPageText(pGrid, offset, data.data(), std::min<int>(n, data.size()));
    }
    return;
  }
  data.clear();
  const int n = page.ReadField(0, page.GetPageSize(), &data);
  if (n > 0) PutPageText(pGrid, 0, data.data(), std::min<int>(n, data.size()));
}

TeleScrollBars ComputeTeleScrollBars(int cx, int cy, int nNeededWidth, int nNeededHeight,
                                     int nVScrollWidth, int nHScrollHeight) {
  TeleScrollBars bars;
  bars.bHorz = cx < nNeededWidth ? TRUE : FALSE;
  bars.bVert = cy < nNeededHeight ? TRUE : FALSE;
  // A bar takes room from the other direction and can force the second one. With a 480 x 300
  // client, a needed 470 x 400 and bars of 17, only the vertical bar is needed at first; 480 - 17
  // = 463 is less than 470, so the horizontal one follows. The pages become 463 and 283.
  if (bars.bVert && !bars.bHorz && cx - nVScrollWidth < nNeededWidth) bars.bHorz = TRUE;
  if (bars.bHorz && !bars.bVert && cy - nHScrollHeight < nNeededHeight) bars.bVert = TRUE;
  bars.nHorzPage = cx - (bars.bVert ? nVScrollWidth : 0);
  bars.nVertPage = cy - (bars.bHorz ? nHScrollHeight : 0);
  return bars;
}

int TeleScrollPosition(UINT nCode, int nPos, int nLimit, int nPage, int nThumb) {
  switch (nCode) {
    case SB_LINEUP:
      // Steps stop at the ends: from 4 a line up gives 0, and from 98 with a limit of 100 a line
      // down gives 100.
      return nPos - kTeleLineStep > 0 ? nPos - kTeleLineStep : 0;
    case SB_TOP:
      return 0;
    case SB_LINEDOWN:
      return std::min(nPos + kTeleLineStep, nLimit);
    case SB_PAGEUP:
      return std::max(nPos - nPage, 0);
    case SB_PAGEDOWN:
      return std::min(nPos + nPage, nLimit);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return nThumb;
    case SB_BOTTOM:
      return nLimit;
    default:
      // Other codes, such as SB_ENDSCROLL, leave the position as it is.
      return nPos;
  }
}

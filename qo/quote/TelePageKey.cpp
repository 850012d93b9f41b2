/*
 * Reads a page's attributes, cuts the change list out of a raw notice, and passes notices and
 * field reads for one page number to a key it does not own.
 */
#include "qo/quote/TelePageKey.h"

#include <cstring>

#include "feed/DBData.h"
#include "qoStock/StockKey.h"

namespace {

// A page notice: the symbol id (20 bytes), the page number (16 bits), then the change list.
constexpr size_t kChangeListAt = 22;
constexpr size_t kChangeListSize = 128;

}  // namespace

BOOL ReadTelePageAttr(const CStockKey& key, TelePageAttr* pAttr) {
  if (!pAttr) return FALSE;
  TelePageAttr attr;
  int text = 0;
  // Number and size are required. *pAttr is written only on success, so a FALSE leaves the
  // caller's values alone.
  if (!key.GetExtAttrIntField(EXT_ATTR_FIX_PAGE, "PAGE", attr.nPage) ||
      !key.GetExtAttrIntField(EXT_ATTR_FIX_PAGE, "SIZE", attr.nSize) || attr.nSize < 1)
    return FALSE;
  key.GetExtAttrIntField(EXT_ATTR_FIX_PAGE, "COLS", attr.nColumns);
  key.GetExtAttrIntField(EXT_ATTR_FIX_PAGE, "ROWS", attr.nRows);
  if (key.GetExtAttrIntField(EXT_ATTR_FIX_PAGE, "TEXT", text)) attr.bTextPage = text ? TRUE : FALSE;
  *pAttr = attr;
  return TRUE;
}

std::string TelePageChangeList(const void* pRecord) {
  if (!pRecord) return std::string();
  const char* text = static_cast<const char*>(pRecord) + kChangeListAt;
  // A list that fills its 128 bytes has no terminator, so the length is bounded.
  return std::string(text, strnlen(text, kChangeListSize));
}

BOOL CTelePageKey::TakeNotice(int nType, const void* pRecord) {
  // The page is asked about only after the key has taken the notice.
  return m_key.OnMVSDataNotify(nType, pRecord) && m_key.IsFixPageUpdated(m_nPage) ? TRUE : FALSE;
}

int CTelePageKey::ReadField(int nOffset, int nLength, std::string* pData) {
  if (!pData) return 0;
  return m_key.ReadFixPageField(m_nPage, nOffset, nLength, *pData);
}

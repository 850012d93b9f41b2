#pragma once
// A subscribed tele page as the view reads it: the page key's fixed page (a page number and
// the page's size in bytes), taking the engine's page notices.

#include <string>

#include "qo/news/TelePageRules.h"

class CStockKey;

// The attributes of a page key's fixed page, from the symbol's extended attributes.
struct TelePageAttr {
  int nPage = 0;
  int nColumns = 0;
  int nRows = 0;
  int nSize = 0;
  BOOL bTextPage = FALSE;
};
// FALSE when the symbol has no fixed page (or one without a page number or size).
BOOL ReadTelePageAttr(const CStockKey& key, TelePageAttr* pAttr);

// The change list a page notice carries: the record's text from byte 22 (empty when none).
std::string TelePageChangeList(const void* pRecord);

class CTelePageKey : public ITelePageSource {
 public:
  CTelePageKey(CStockKey& key, int nPage, int nSize) : m_key(key), m_nPage(nPage), m_nSize(nSize) {}
  // The key takes the notice and says whether it changed this page.
  BOOL TakeNotice(int nType, const void* pRecord) override;
  int ReadField(int nOffset, int nLength, std::string* pData) override;
  int GetPageSize() const override { return m_nSize; }

 private:
  CStockKey& m_key;
  int m_nPage;
  int m_nSize;
};

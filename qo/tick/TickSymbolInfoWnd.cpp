#include "qo/tick/TickSymbolInfoWnd.h"

#include <cstring>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/TelePageKey.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickSymbolInfoWnd, CTickNoToolChildWnd)

namespace {

constexpr int kSinSlotBack = 20;
constexpr int kSinSlotText = 21;

std::string SymInfoTrim(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

}  // namespace

void CSymbolInfoItem::CutFields(const std::string& text) {
  std::memset(fields, 0, sizeof fields);
  size_t pos = 0;
  int taken = 0;
  while (text.size() - pos >= static_cast<size_t>(kFieldChars) && taken < kFieldCount) {
    const std::string field = SymInfoTrim(text.substr(pos, kFieldChars));
    std::memcpy(fields[taken], field.data(), field.size());
    ++taken;
    pos += kFieldChars;
  }
  nFieldCount = kFieldCount;
}

CTickSymbolInfoWnd::~CTickSymbolInfoWnd() { ClearItems(); }

// A symbol's fixed pages are the one its extended attributes describe (the Hong Kong stocks'
// pages); a page's index is its place in that list, which names the page's number.
namespace {
BOOL PageOf(CStockKey* pKey, int nIndex, TelePageAttr* pAttr) {
  return pKey && nIndex == 0 && ReadTelePageAttr(*pKey, pAttr) ? TRUE : FALSE;
}
}  // namespace

int CTickSymbolInfoWnd::GetFixPageAttrCount(CStockKey* pKey) {
  TelePageAttr page;
  return PageOf(pKey, 0, &page) ? 1 : 0;
}
BOOL CTickSymbolInfoWnd::GetFixPageAttr(CStockKey* pKey, int nIndex, FixPageAttr* pAttr) {
  TelePageAttr page;
  if (!pAttr || !PageOf(pKey, nIndex, &page)) return FALSE;
  pAttr->nKind = page.bTextPage ? kPageKind : 0;
  pAttr->nColumns = page.nColumns;
  pAttr->nRows = page.nRows;
  return TRUE;
}
BOOL CTickSymbolInfoWnd::AddFixPage(CStockKey* pKey, int nIndex, int nFlag) {
  TelePageAttr page;
  return PageOf(pKey, nIndex, &page) && pKey->AddFixPage(page.nPage, nFlag) ? TRUE : FALSE;
}
BOOL CTickSymbolInfoWnd::RemoveFixPage(CStockKey* pKey, int nIndex) {
  TelePageAttr page;
  if (!PageOf(pKey, nIndex, &page)) return FALSE;
  pKey->RemoveFixPage(page.nPage);
  return TRUE;
}
int CTickSymbolInfoWnd::ReadFixPageField(CStockKey* pKey, int nIndex, int nOffset, int nLength,
                                         std::string* pData) {
  pData->clear();
  TelePageAttr page;
  if (!PageOf(pKey, nIndex, &page)) return 0;
  return pKey->ReadFixPageField(page.nPage, nOffset, nLength, *pData);
}

void CTickSymbolInfoWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

BOOL CTickSymbolInfoWnd::SubscribePages() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int n = GetFixPageAttrCount(key);
  for (int i = 0; i < n; ++i) {
    FixPageAttr attr;
    if (!GetFixPageAttr(key, i, &attr) || attr.nKind != kPageKind) {
      for (int j = 0; j < i; ++j) RemoveFixPage(key, j);
      return FALSE;
    }
    AddFixPage(key, i, 1);
  }
  return TRUE;
}

void CTickSymbolInfoWnd::ClearItems() { m_items.clear(); }

BOOL CTickSymbolInfoWnd::LoadItems() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  ClearItems();
  const int n = GetFixPageAttrCount(key);
  for (int i = 0; i < n; ++i) {
    auto item = std::make_unique<CSymbolInfoItem>();
    std::string data;
    if (!GetFixPageAttr(key, i, &item->attr) || item->attr.nKind != kPageKind ||
        ReadFixPageField(key, i, 0, item->attr.nRows * item->attr.nColumns, &data) <
            kMinPageBytes ||
        static_cast<int>(data.size()) < kMinPageBytes) {
      // One page that cannot be shown leaves the module empty.
      ClearItems();
      return FALSE;
    }
    item->data = std::move(data);
    item->CutFields(item->data);
    m_items.push_back(std::move(item));
  }
  return TRUE;
}

void CTickSymbolInfoWnd::OnSymbolChanged() {
  SubscribePages();
  LoadItems();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickSymbolInfoWnd::OnMVDataNotify(int nType, const void* /*pRecord*/, BOOL bCurrent) {
  if (!bCurrent) return;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      SubscribePages();
      [[fallthrough]];
    case MVS_Sunrise:
    case MVS_InfoDataChange:
    case MVS_SymbolFixPageChange:
      LoadItems();
      if (GetSafeHwnd()) Invalidate(TRUE);
      break;
    default:
      break;
  }
}

void CTickSymbolInfoWnd::OnColorChanged() {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickSymbolInfoWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

void CTickSymbolInfoWnd::OnDataReload() {
  ClearItems();
  if (!GetSafeHwnd()) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CTickSymbolInfoWnd::DrawField(CDC* pDC, const std::string& text, const RECT& rect,
                                   int* pHeight) {
  const COLORREF old = pDC->SetTextColor(GetSchemeColor(GetScheme(), kSinSlotText));
  CRect area(rect);
  pDC->DrawText(text, &area, DT_WORDBREAK | DT_END_ELLIPSIS);
  CRect measure(rect);
  pDC->DrawText(text, &measure, DT_CALCRECT | DT_WORDBREAK);
  *pHeight = measure.Height();
  pDC->SetTextColor(old);
}

void CTickSymbolInfoWnd::DrawItems(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  area.DeflateRect(3, 3);
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  CFontRef* font = mode->GetFont(0);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  int top = area.top;
  for (const auto& item : m_items) {
    if (item->data.empty() || item->data[0] == '\0') continue;
    for (int f = 0; f < item->nFieldCount; ++f) {
      int height = 0;
      const CRect rect(area.left, top, area.right, area.bottom);
      DrawField(pDC, item->fields[f], rect, &height);
      top += height;
    }
  }
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
}

void CTickSymbolInfoWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  PaintBuffered(pDC, GetSchemeColor(scheme, kSinSlotBack), [this](CDC* target, const CRect& client) {
    DrawItems(target);
    DrawModuleFrame(target, client);
  });
}

void CTickSymbolInfoWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kSinSlotBack));
  if (!GetPaneHost()) return;
  DrawItems(pDC);
  DrawModuleFrame(pDC, client);
}

#pragma once
// The symbol information module of the Hong Kong page: short facts the data service sends as
// fixed pages attached to the symbol. Each page's text is cut into two fields of at most 19
// characters, drawn one under another, word-wrapped. The pages are subscribed when the symbol
// changes and read again on data notices.
//
// The page calls below are the window's own virtual operations over the symbol key's fixed
// page (the one its extended attributes describe), so a test can hand it pages of its own.
//
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickNoToolChildWnd.h"

class CStockKey;

// The attribute of a fixed page (only kind 1 is shown).
struct FixPageAttr {
  int nKind = 0;
  int nColumns = 0;
  int nRows = 0;
};

// One fixed page of the symbol: its attribute, its bytes and its two fields.
struct CSymbolInfoItem {
  static constexpr int kFieldChars = 19;
  static constexpr int kFieldCount = 2;
  FixPageAttr attr;
  std::string data;
  char fields[kFieldCount][kFieldChars + 1] = {};
  int nFieldCount = 0;

  // Cuts the text: while at least 19 characters remain and fewer than two fields are taken, the
  // next 19, trimmed at both ends, become a field.
  void CutFields(const std::string& text);
};

class CTickSymbolInfoWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickSymbolInfoWnd)

 public:
  static constexpr int kPageKind = 1;
  static constexpr int kMinPageBytes = 39;

  CTickSymbolInfoWnd() = default;
  ~CTickSymbolInfoWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CTickChildWnd::PreCreateWindow(cs); }
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnColorChanged() override;
  using CTickNoToolChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  BOOL SubscribePages();
  BOOL LoadItems();
  void ClearItems();
  void DrawItems(CDC* pDC);
  void DrawField(CDC* pDC, const std::string& text, const RECT& rect, int* pHeight);

  const std::vector<std::unique_ptr<CSymbolInfoItem>>& GetItems() const { return m_items; }

  // ---- The symbol library's fixed pages of the key ----
  virtual int GetFixPageAttrCount(CStockKey* pKey);
  virtual BOOL GetFixPageAttr(CStockKey* pKey, int nIndex, FixPageAttr* pAttr);
  virtual BOOL AddFixPage(CStockKey* pKey, int nIndex, int nFlag);
  virtual BOOL RemoveFixPage(CStockKey* pKey, int nIndex);
  // The bytes read into *pData.
  virtual int ReadFixPageField(CStockKey* pKey, int nIndex, int nOffset, int nLength,
                               std::string* pData);

 protected:
  void OnMouseMove(UINT nFlags, CPoint point) override;

 private:
  std::vector<std::unique_ptr<CSymbolInfoItem>> m_items;
};

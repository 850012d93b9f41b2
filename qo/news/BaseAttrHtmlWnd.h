#pragma once
// The symbol attribute page: an HTML text block of the symbol that the symbol key fetches from
// the quote engine's database (DB block 15), shown with the program's style sheet in the UI
// library's browser control. A host answers the symbol key and the font size; the tick pane's
// form (qo/tick) takes both from its pane.

#include <string>

#include "qoUI/QOHtmlCtrl.h"
#include "win/Wnd.h"

class CColorScheme;
class CStockKey;

// The page's browser control: a left click first tells the page's window (OnPageClicked).
class CBaseAttrDAHtmlCtrl : public CQOHtmlCtrl {
  DECLARE_DYNCREATE(CBaseAttrDAHtmlCtrl)

 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
};

// The scroll code (WM_VSCROLL's SB_*) a page key stands for: Page Up, Page Down, Up and Down;
// -1 for any other key.
int AttrPageScrollCode(UINT nVirtKey);

class CBaseAttrHtmlWnd : public CWnd {
  DECLARE_DYNCREATE(CBaseAttrHtmlWnd)

 public:
  static constexpr int kAttrPageDBType = 15;
  static constexpr UINT kControlId = 1;
  // The symbol types whose tick modes list this number have an attribute page.
  static constexpr int kAttrPageMode = 27;
  static constexpr UINT kNoRightText = 42068;

  CBaseAttrHtmlWnd();
  ~CBaseAttrHtmlWnd() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The host's symbol (null when none) and font size.
  virtual CStockKey* GetStockKey();
  virtual int GetFontSize();
  // The colour table the page's style and colours come from.
  virtual CColorScheme* GetPageColors();
  // A left click in the page (before the page would take it).
  virtual void OnPageClicked() {}

  // Control options, then the content.
  void Reload();
  void ShowContent();
  void Repaint();
  // The host's full reload: the block is dropped and the empty page shown.
  void OnHostReload();
  void ReleaseData();
  void ShowEmpty();
  // Page Up, Page Down, Up and Down scroll the page; other keys nothing.
  void ScrollByKey(UINT nVirtKey);
  // The page's place in the host's DC at the scale: filled with the page background (the
  // browser's own picture is not rendered into other DCs).
  void PrintTo(CDC* pDC, int nScale);

  // The control options of a page that never takes the focus or the keys.
  void ApplyControlOptions();
  // The colour scheme's style block with the font sizes of GetFontSize put in.
  std::string BuildStyleText();
  // Whether the symbol type and sub type have an attribute page (the rights' tick modes of the
  // type list 27).
  static BOOL IsServedSymbol(int nSymbolType, int nSubType);
  // The body for the key: the notice body without the right, else the block as far as the key
  // has it ("" while it has not arrived). FALSE when no block body came.
  BOOL ReadBody(CStockKey* pKey, std::string& body);
  int GetDBType() const { return m_nDBType; }
  CQOHtmlCtrl& GetHtmlCtrl() { return m_html; }
  // The page text shown last.
  const std::string& GetShownHtml() const { return m_strShown; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;

  // Keeps the page text and hands it to the control.
  void ShowPage(const std::string& html);
  // The control shows the text (tests watch this).
  virtual void PutPageText(const std::string& html);

  CBaseAttrDAHtmlCtrl m_html;
  int m_nDBType = kAttrPageDBType;

 private:
  std::string m_strShown;
};

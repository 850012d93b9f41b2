#pragma once
// The HTML display of the transaction query window: one body text shown inside a page whose head
// carries the main frame's HTML style block, its font-size tokens replaced by the report view's
// font size and the table sizes on either side of it. The body comes from the report service, so
// the page is shown without a base address: it has no origin and never gets the host bridge.

#include <string>

#include "qoUI/QOHtmlCtrl.h"

class CReportHtmlCtrl : public CQOHtmlCtrl {
 public:
  static constexpr char kEmptyBody[] = "<body></body>";
  // The size a control without a report view builds its style with.
  static constexpr int kDefaultFontSize = 12;

  CReportHtmlCtrl();
  ~CReportHtmlCtrl() override;

  using CQOHtmlCtrl::Create;
  // A visible child of the parent, set up to show report pages (no menu, selection or focus;
  // keys go to the parent; scroll bars always). FALSE when the window cannot be made.
  BOOL Create(CWnd* pParent, UINT nID, const RECT& rect);

  // Nothing is shown until ShowText.
  void SetText(const std::string& text) { m_strBody = text; }
  const std::string& GetText() const { return m_strBody; }
  // The page of the body text; nothing without a window or with an empty body.
  void ShowText();
  // The page of an empty body; the body text stays.
  void ShowEmptyPage();
  // The page of an empty body without moving the focus (the window may be going).
  void ClearContent();
  // The style block with the font sizes of the report view (12 without one).
  std::string BuildStyleText();
  // What ShowText and ShowEmptyPage last loaded.
  const std::string& GetShownPage() const { return m_strShown; }

  // The font-size tokens of a style template replaced for size s: one table step below, s, one
  // step above (0 for a size off the table).
  static std::string ReplaceFontSizes(const std::string& templ, int nSize);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void ShowPage(const std::string& body, bool bFocusView);
  int GetViewFontSize();

  std::string m_strBody = kEmptyBody;
  std::string m_strShown;
};

#pragma once
// The news article popup of a main frame: a floating bar that shows one article in a page of its
// own. The news views' buttons (previous, next, print) come with those views; what the popup has
// now is the article: its headline, its time and source, and its text.

#include <memory>
#include <string>

#include "qo/news/QoDialogBar.h"

class CQOHtmlCtrl;

// One article as the popup shows it.
struct NewsArticle {
  std::string title;
  std::string when;    // the date and time as the list shows them
  std::string source;  // the provider's code or name; may be empty
  std::string text;    // plain text; line breaks start new paragraphs
};

class CNewsPopupWnd : public CQoDialogBar {
  DECLARE_DYNAMIC(CNewsPopupWnd)

 public:
  static constexpr UINT kBarId = 59429;
  static constexpr UINT kCaptionId = 44301;
  static constexpr UINT kBrowserId = 9580;
  // The popup's size the first time it is shown (the user may resize it afterwards).
  static constexpr int kFirstWidth = 480;
  static constexpr int kFirstHeight = 320;

  CNewsPopupWnd();
  ~CNewsPopupWnd() override;
  // Floating in a CQoDockFrame owned by pFrame, hidden.
  BOOL Create(CFrameWnd* pFrame);
  // Closes the popup before the frame deletes it.
  void Close();
  BOOL IsBusy() const { return FALSE; }

  // Shows the article and brings the popup up (without taking the focus from the list that
  // opened it). FALSE when the popup has no window.
  BOOL ShowArticle(const NewsArticle& article);
  // The page of an article: every text escaped, so the article cannot bring markup of its own.
  static std::string ArticlePage(const NewsArticle& article);
  // What the popup showed last.
  const std::string& GetShownHtml() const { return m_strShownHtml; }
  const std::string& GetShownTitle() const { return m_strShownTitle; }

  // Escape in the popup or its article closes it.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  BOOL EnsureBrowser();
  // The first showing: the first size, beside the owner's top-left corner.
  void PlaceFirstTime();

  std::unique_ptr<CQOHtmlCtrl> m_pBrowser;
  BOOL m_bPlaced = FALSE;
  std::string m_strShownHtml;
  std::string m_strShownTitle;
};

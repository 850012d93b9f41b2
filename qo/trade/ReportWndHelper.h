#pragma once
// What the account report windows share: the heights of their text and title lines, text
// widths, the page text of their grid, the colour set handed to every row and cell, the column
// menu of their grid, and small text helpers for answer records.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

// The account line's caption of the futures report windows: the report account's (50210), or the
// sales users' (50215, sales-menu kind 0).
inline constexpr UINT kReportAccountCaption = 50210;
inline constexpr UINT kReportAccountCaptionKind0 = 50215;

class CAuthMatchReportCtrl;
class CDC;
class CFont;
class CLabelValueBox;
class COrderHelper;
class CReportColorTable;
class CReportFontSetting;
class CReportLayout;
class CStockkeyPoolMgr;
class CTextGridBox;
class CWnd;
struct CAuthMatchSummary;
struct KELParamQueryTDF;
struct XTP_NM_REPORTRECORDITEM;

// The header code of an answer's record kind: "F022" 1, "F030" 2, "F031" 3, "F040" 4,
// "Q011" 5, else 0.
int GetTDFHeaderKind(const std::string& kind);
// The product id of an exchange symbol; the symbol itself when the engine knows none.
std::string ToVexaSymbol(const std::string& symbol);
// The text between the first ">" and the next "<" (the whole rest without a "<").
std::string StripTagText(const std::string& text);
// "page/pages" of a grid scrolled to nPos with nPage rows a page and nMax the last position;
// "1/1" without a page size.
std::string FormatPageText(int nPos, int nPage, int nMax);

// The report windows' scrolling keys (Page Up and Down, Home and End unless bWithEnds is false,
// the arrows) sent to the target as its scroll message and code; FALSE for any other key or
// without a target.
BOOL SendReportScrollKey(CWnd* pTarget, UINT nChar, bool bWithEnds = true);

class CReportWndHelper {
 public:
  // Command ids of the column menu: show or hide all, nothing, and 500 + position per column.
  static constexpr UINT kMenuAllColumns = 499;
  static constexpr UINT kMenuClose = 498;
  static constexpr UINT kMenuColumnBase = 500;

  // The taller of "國" in the text font and "W" in the digit font (the title fonts for the
  // title line), in a client DC of the window.
  int GetTextLineHeight(CWnd* pWnd, const CReportFontSetting& fonts) const;
  int GetTitleLineHeight(CWnd* pWnd, const CReportFontSetting& fonts) const;
  int GetTextWidth(CWnd* pWnd, const std::string& text, CFont* pFont) const;
  // The grid's page text; "1/1" without a vertical scroll bar.
  std::string FormatPageText(CAuthMatchReportCtrl* pControl) const;
  // Every report row's colour table and every palette cell take the table's colour set.
  void ApplyColorTable(CAuthMatchReportCtrl* pControl, const CReportColorTable& table) const;
  // The show/hide menu of the grid's columns (positions in leftOut are not offered). *pResult is
  // 1 when a column changed (the columns are fitted again; the window saves its layout then).
  void ShowColumnMenu(const XTP_NM_REPORTRECORDITEM* pNotify, LRESULT* pResult,
                      CAuthMatchReportCtrl* pControl, const std::set<int>& leftOut) const;
  // Whether the window's main frame shows futures financing (true outside a main frame).
  bool IsFutureFinShown(CWnd* pWnd) const;

  // ---- Summary boxes ----
  // The credit box: the account of the query, the credit line, the broker's and the overall
  // maintenance ratio, the market values, the account's state and the amounts used (from the
  // model's credit summary; "--" without a category).
  void DrawCreditSummary(CDC* pDC, CReportLayout* pLayout, CLabelValueBox* pBox,
                         COrderHelper* pOrders, const CRect& rc, const KELParamQueryTDF* pQuery,
                         CStockkeyPoolMgr* pPool, COLORREF clrText,
                         const CReportFontSetting& fonts) const;
  // The match box: six columns of buy and sell figures coloured by the layout.
  void DrawMatchSummary(CDC* pDC, CReportLayout* pLayout, CTextGridBox* pBox, COrderHelper* pOrders,
                        const CRect& rc, std::shared_ptr<CReportColorTable> pColors,
                        const CReportFontSetting& fonts) const;
  // The six buy and six sell texts of a summary under the user's net rule ("NetRule" of the
  // login service); false without a summary.
  static bool FormatMatchSummary(CAuthMatchSummary* pSummary, std::vector<std::string>* pBuy,
                                 std::vector<std::string>* pSell);
  // The same under a given rule: with rule 1 the last two figures of each side change sign (in
  // the summary too).
  static bool FormatMatchSummaryByRule(CAuthMatchSummary* pSummary, int nNetRule,
                                       std::vector<std::string>* pBuy,
                                       std::vector<std::string>* pSell);
  // Market values against financing over the credit entries (symbols turned into product ids
  // and added to the pool); the stored ratio, kept when the sums give none.
  double UpdateCreditRatio(COrderHelper* pOrders, CStockkeyPoolMgr* pPool);

  double GetCreditRatio() const { return m_dCreditRatio; }

 private:
  int LineHeight(CWnd* pWnd, CFont* pText, CFont* pDigit) const;

  double m_dCreditRatio = 0;
};

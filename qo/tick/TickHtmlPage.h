#pragma once
// The texts of the tick pane's HTML windows without a window: the information page's address
// from its template, the notice page, the style block with the font sizes put in, and a page of
// a style block and a body.

#include <string>

#include "win/Types.h"

namespace tick_html {

// The notice shown when a symbol has no such page (in style class t10).
inline constexpr UINT kNoPageText = 42068;
// The symbol whose pages are asked without a symbol type (string 60085, the market's index).
inline constexpr UINT kMarketSymbolText = 60085;

// The template with its first three "%d" replaced by the numbers, in order, and "%%" by "%".
// Any other '%' sequence stays as it stands: the template comes from a settings document and
// is never handed to a printf-style formatter.
std::string FormatIntTemplate(const std::string& templ, int n1, int n2, int n3);

// The address of an information page: the template formatted with the page kind, the symbol
// type and sub type (-1 and -1 for the market symbol, whose read id equals marketSymbol).
// The placeholders are expanded afterwards by the caller.
std::string InfoPageAddress(const std::string& templ, int nPageKind, int nSymbolType, int nSubType,
                            const std::string& readId, const std::string& marketSymbol);

// What an information page shows: the address to go to (its placeholders not yet expanded),
// or else the notice of string noticeText (0: an empty notice).
struct InfoPageChoice {
  std::string address;
  UINT noticeText = 0;
};
struct InfoPageInput {
  bool hasKey = false;
  std::string templ;  // empty: the rights name no template
  int pageKind = -1;
  int symbolType = 0;
  int subType = 0;
  std::string readId;
  std::string marketSymbol;
  bool known = false;  // the symbol's market is one the user may see (the page is available)
};
// Without a key an empty notice; without a template the not-available notice (43695); for a
// symbol whose page is not available the no-page notice; else the address.
InfoPageChoice ChooseInfoPage(const InfoPageInput& in);
inline constexpr UINT kNotAvailableText = 43695;

// "<body><P class="t10">text</P></body>", the text escaped.
std::string NoticeBody(const std::string& text);

// The style block with "[FONTSIZE_SMALL]", "[FONTSIZE_NORMAL]" and "[FONTSIZE_LARGE]" replaced
// by the size one table step below, the size and one step above.
std::string StyleWithFontSizes(const std::string& style, int nFontSize);

// "<html><head>" + style + "</head>" + body + "</html>".
std::string HtmlPage(const std::string& style, const std::string& body);

}  // namespace tick_html

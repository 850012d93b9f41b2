#include "qo/tick/TickHtmlPage.h"

#include "qo/base/FontSizes.h"
#include "qo/base/ValueFormat.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace tick_html {

std::string FormatIntTemplate(const std::string& templ, int n1, int n2, int n3) {
  const int values[] = {n1, n2, n3};
  size_t used = 0;
  std::string out;
  out.reserve(templ.size() + 16);
  for (size_t i = 0; i < templ.size(); ++i) {
    const char c = templ[i];
    if (c == '%' && i + 1 < templ.size()) {
      const char next = templ[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (next == 'd' && used < 3) {
        out += std::to_string(values[used++]);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string InfoPageAddress(const std::string& templ, int nPageKind, int nSymbolType, int nSubType,
                            const std::string& readId, const std::string& marketSymbol) {
  if (templ.empty()) return {};
  if (!marketSymbol.empty() && win::EqualNoCase(readId, marketSymbol)) {
    nSymbolType = -1;
    nSubType = -1;
  }
  return FormatIntTemplate(templ, nPageKind, nSymbolType, nSubType);
}

InfoPageChoice ChooseInfoPage(const InfoPageInput& in) {
  InfoPageChoice out;
  if (!in.hasKey) return out;
  if (in.templ.empty()) {
    out.noticeText = kNotAvailableText;
    return out;
  }
  if (!in.known) {
    out.noticeText = kNoPageText;
    return out;
  }
  out.address =
      InfoPageAddress(in.templ, in.pageKind, in.symbolType, in.subType, in.readId, in.marketSymbol);
  return out;
}

std::string NoticeBody(const std::string& text) {
  return "<body><P class=\"t10\">" + win::EscapeXmlAttribute(text) + "</P></body>";
}

std::string StyleWithFontSizes(const std::string& style, int nFontSize) {
  std::string out = style;
  ReplaceText(&out, "[FONTSIZE_SMALL]", std::to_string(StepFontSize(nFontSize, -1)));
  ReplaceText(&out, "[FONTSIZE_NORMAL]", std::to_string(nFontSize));
  ReplaceText(&out, "[FONTSIZE_LARGE]", std::to_string(StepFontSize(nFontSize, 1)));
  return out;
}

std::string HtmlPage(const std::string& style, const std::string& body) {
  std::string out;
  BuildHtmlPage(style, body, &out);
  return out;
}

}  // namespace tick_html

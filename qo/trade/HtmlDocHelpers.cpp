// Helpers over a browser control's document.

#include "qo/trade/HtmlDocHelpers.h"

#include <utility>

#include "qo/base/AppLog.h"
#include "qoUI/QOHtmlCtrl.h"
#include "web/WebView.h"

namespace {

// A script that evaluates the element's expression and hands the element to body (as e), with
// a page error turned into an empty answer.
std::string WithElement(const std::string& expr, const std::string& body) {
  // The expression is evaluated once, into e, and the body must return its own answer. An empty
  // answer can therefore mean a missing element, a page error or a value that really is empty.
  return "(function(){try{var e=(" + expr + ");if(!e)return '';" + body +
         "}catch(x){return '';}})()";
}

std::string ReadText(const CHtmlElementRef& element, const std::string& body) {
  if (!element) return std::string();
  std::string out;
  if (!element.pDoc->Eval(WithElement(element.strExpr, body), &out)) return std::string();
  return out;
}

// Only builds the expression; the page is not asked. The parentheses keep each step whole when
// steps are nested: the first form is (document.forms)[0], and its third control is
// ((document.forms)[0]).elements[2].
CHtmlElementRef Indexed(const CHtmlElementRef& of, const std::string& member, int nIndex) {
  if (!of) return {};
  return {of.pDoc, "(" + of.strExpr + ")" + member + "[" + std::to_string(nIndex) + "]"};
}

}  // namespace

CHtmlDocument::CHtmlDocument(CQOHtmlCtrl* pBrowser, std::string origin)
    : m_pBrowser(pBrowser), m_strOrigin(std::move(origin)) {}

// The address is read anew on each call. An empty origin is refused first, since otherwise it
// would match a page whose own origin is empty.
BOOL CHtmlDocument::IsOwnPage() const {
  return m_pBrowser && m_pBrowser->HasPage() && !m_strOrigin.empty() &&
         web::OriginOf(m_pBrowser->GetLocationURL()) == m_strOrigin;
}

// The origin is checked before every script, so an element reference made earlier stops working
// once the page has moved to another origin.
BOOL CHtmlDocument::Eval(const std::string& script, std::string* pResult) const {
  if (!IsOwnPage()) return FALSE;
  return m_pBrowser->ExecScript(script.c_str(), pResult);
}

BOOL IsSameBrokerOrigin(const std::string& pageUrl, const std::string& configuredUrl) {
  const std::string origin = web::OriginOf(configuredUrl);
  return !origin.empty() && web::OriginOf(pageUrl) == origin;
}

// The caller owns the document and must keep it while it uses any element reference made from it,
// because those hold a plain pointer to it.
std::unique_ptr<CHtmlDocument> GetHtmlDocument(CQOHtmlCtrl* pBrowser,
                                               const std::string& configuredUrl) {
  if (!pBrowser || !pBrowser->HasPage()) return nullptr;
  if (!IsSameBrokerOrigin(pBrowser->GetLocationURL(), configuredUrl)) {
    // Neither address goes to the log: a login page's address may carry login values.
    QoLog().Write(QOLOG_WARNING, "GetHtmlDocument: the page is not the broker's own page");
    return nullptr;
  }
  return std::make_unique<CHtmlDocument>(pBrowser, web::OriginOf(configuredUrl));
}

CHtmlElementRef GetDocumentForms(const CHtmlDocument* pDoc) {
  if (!pDoc) return {};
  return {pDoc, "document.forms"};
}

CHtmlElementRef GetCollectionElement(const CHtmlElementRef& collection, int nIndex) {
  return Indexed(collection, "", nIndex);
}

CHtmlElementRef GetFormElement(const CHtmlElementRef& form, int nIndex) {
  return Indexed(form, ".elements", nIndex);
}

// Unlike the other lookups this one runs a script at once, so a null result already tells that the
// page has no form at this index.
CHtmlElementRef GetForm(const CHtmlElementRef& forms, int nIndex) {
  CHtmlElementRef item = GetCollectionElement(forms, nIndex);
  if (!item) return {};
  if (ReadText(item, "return (e instanceof HTMLFormElement)?'1':'';") != "1") return {};
  return item;
}

std::string GetElementTagName(const CHtmlElementRef& element) {
  return ReadText(element, "return String(e.tagName||'');");
}

std::string GetElementId(const CHtmlElementRef& element) {
  return ReadText(element, "return String(e.id||'');");
}

std::string GetInputName(const CHtmlElementRef& element) {
  return ReadText(element, "return (e instanceof HTMLInputElement)?String(e.name||''):'';");
}

// The script returns 1 only after the assignment, which tells success from the empty answer of a
// missing element or a page error.
BOOL SetElementText(const CHtmlElementRef& element, const std::string& text) {
  // The text travels as a string literal, never as script.
  return ReadText(element, "e.innerText=" + web::ScriptString(text) + ";return '1';") == "1";
}

HRESULT ExecPageScript(const CHtmlDocument* pDoc, const std::string& script) {
  if (!pDoc) return E_FAIL;
  std::string result;
  // The line break before the semicolon ends a line comment at the end of the script, which would
  // otherwise swallow the return. The 1 is reached only when the script runs through.
  const std::string wrapped =
      "(function(){try{" + script + "\n;return '1';}catch(x){return '';}})()";
  if (!pDoc->Eval(wrapped, &result) || result != "1") return E_FAIL;
  return S_OK;
}

#pragma once
// Small helpers over the document of a browser control, for filling and submitting a broker's
// login form. The document lives in the browser engine, so an element here is the script
// expression that finds it in the page; every read or write runs a script in the page and waits
// for it. Nothing throws; a text result is empty and an element null on failure.
//
// A document is only handed out for a page of the broker's own origin (the trading service's
// configured address), so that login values are never written into anyone else's page. UI
// thread only.

#include <memory>
#include <string>

#include "win/HResult.h"
#include "win/Types.h"

class CQOHtmlCtrl;

// The document of a browser control's page, bound to the origin it was handed out for.
class CHtmlDocument {
 public:
  CHtmlDocument(CQOHtmlCtrl* pBrowser, std::string origin);
  // Whether the page still has the origin it was handed out for (a page may navigate away).
  BOOL IsOwnPage() const;
  // Runs the script in the page and gives its value (strings as they are); FALSE when the page
  // is no longer its own or the script failed.
  BOOL Eval(const std::string& script, std::string* pResult) const;

 private:
  CQOHtmlCtrl* m_pBrowser;
  std::string m_strOrigin;
};

// An element (or a collection) of a document: its document and the script expression that
// finds it; null when it has no document or no expression.
struct CHtmlElementRef {
  const CHtmlDocument* pDoc = nullptr;
  std::string strExpr;
  explicit operator bool() const { return pDoc && !strExpr.empty(); }
};

// Whether the page address has the origin (scheme, host and port) of the configured address;
// FALSE when either is not an http or https address.
BOOL IsSameBrokerOrigin(const std::string& pageUrl, const std::string& configuredUrl);

// The browser's document when its page has the configured address's origin, else null.
std::unique_ptr<CHtmlDocument> GetHtmlDocument(CQOHtmlCtrl* pBrowser,
                                               const std::string& configuredUrl);
// The document's forms, as a collection.
CHtmlElementRef GetDocumentForms(const CHtmlDocument* pDoc);
// The collection's element at the index (an element the page has not is null when read).
CHtmlElementRef GetCollectionElement(const CHtmlElementRef& collection, int nIndex);
// The form's control at the index.
CHtmlElementRef GetFormElement(const CHtmlElementRef& form, int nIndex);
// The collection's element at the index when it is a form; null when the page has none there.
CHtmlElementRef GetForm(const CHtmlElementRef& forms, int nIndex);
std::string GetElementTagName(const CHtmlElementRef& element);
std::string GetElementId(const CHtmlElementRef& element);
// The name of an input element; empty for any other element.
std::string GetInputName(const CHtmlElementRef& element);
// The element's inner text; FALSE when there is no such element.
BOOL SetElementText(const CHtmlElementRef& element, const std::string& text);
// Runs the script in the page: S_OK, or E_FAIL without a document of its own page or when the
// script failed.
HRESULT ExecPageScript(const CHtmlDocument* pDoc, const std::string& script);

#pragma once
// The page document: a page set read from a page file, a web address or a module. Its page model
// comes with the page files; until then it is an empty document that a page tab can hold.

#include "win/Document.h"

class CqoDoc : public CDocument {
  DECLARE_DYNCREATE(CqoDoc)

 public:
  CqoDoc() = default;
};

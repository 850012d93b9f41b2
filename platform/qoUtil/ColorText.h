#pragma once
// Scoped DC settings: each sets one value of a device context and puts the old one back when it
// goes out of scope. A null DC is left alone.

#include "win/Types.h"

class CDC;

class CColorText {
 public:
  CColorText(CDC* pDC, COLORREF color);
  ~CColorText();
  CColorText(const CColorText&) = delete;
  CColorText& operator=(const CColorText&) = delete;

 private:
  CDC* m_pDC;  // not owned
  COLORREF m_old = 0;
};

class CColorBk {
 public:
  CColorBk(CDC* pDC, COLORREF color);
  ~CColorBk();
  CColorBk(const CColorBk&) = delete;
  CColorBk& operator=(const CColorBk&) = delete;

 private:
  CDC* m_pDC;  // not owned
  COLORREF m_old = 0;
};

class CBkMode {
 public:
  CBkMode(CDC* pDC, int nMode);
  ~CBkMode();
  CBkMode(const CBkMode&) = delete;
  CBkMode& operator=(const CBkMode&) = delete;

 private:
  CDC* m_pDC;  // not owned
  int m_old = 0;
};

#pragma once
// What plug-ins and other modules, the chart model among them, see of a frame's colour table;
// the table itself (CColorScheme) lives with the documents.

#include <string>
#include <vector>

#include "win/Types.h"

// The order of the operations is fixed.
class IColorScheme {
 public:
  // Destroys a scheme made with new.
  virtual void Delete() = 0;
  virtual COLORREF GetColor(int nSlot) const = 0;
  virtual int GetStyle() const = 0;
  virtual void LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) = 0;
  virtual const std::vector<UINT>& GetSymbolColorList() const = 0;
  virtual COLORREF GetSymbolCategoryColor(const std::string& symbol) const = 0;
  virtual BOOL FindCategoryIndex(int nCategory, int& nIndex) const = 0;
  virtual const std::vector<UINT>& GetFieldColorList() const = 0;
  virtual void LoadColorList() = 0;
  virtual int GetStyleCursorID() const = 0;
  virtual int GetStyleResourceID() const = 0;

 protected:
  virtual ~IColorScheme() = default;
};

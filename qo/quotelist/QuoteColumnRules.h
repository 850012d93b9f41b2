#pragma once
// The quote list pane's column rules as functions over plain inputs: inserting a field into and
// removing one from a title set's field list text, the field list the spreadsheet export sends,
// and which header-menu column items may be used.

#include <string>

namespace quotecols {

// Inserts fieldId behind column menuColumn of a field list of count columns ("1,2,48,78:79");
// appended behind the last column. FALSE (text unchanged) for count 0 or less or an empty text.
// TRUE also when the text offered no place to insert.
bool InsertTitleField(std::string& text, unsigned fieldId, int count, int menuColumn);

// Removes column menuColumn with the comma before it. FALSE (text unchanged) for fewer than two
// columns, an empty text, or column 0, which is never removed.
bool RemoveTitleField(std::string& text, int count, int menuColumn);

// The field list without the entries "253" and "126" (columns drawn as pictures).
std::string ExportFieldList(const std::string& fieldList);

// Whether the menu column is a fixed one of a grid with gridFixed fixed columns.
bool IsFixedMenuColumn(int column, int gridFixed);

// The header menu's "insert" (item 0) and "remove" (item 1) of the column sub-menu: a scrolling
// column offers both; a fixed column whose first field is 1 offers no item 0, one of field 2 no
// item 1.
void ColumnItemStates(bool fixedColumn, int firstField, bool& item0, bool& item1);

}  // namespace quotecols

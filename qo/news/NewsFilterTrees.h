#pragma once
// The provider and category check trees of the news settings (the news pane's filter page and
// the news bar's settings dialog): filling them from copies of the directory's records (each
// item's data is its record's address) and reading the checked ids back.

#include <string>
#include <vector>

#include "qo/news/CheckTreeCtrl.h"
#include "qo/news/NewsDirectory.h"

namespace news_trees {

// Copies of the directory's records, which the tree items point into: keep them while the
// trees show them.
void CopyProviders(const CNewsDirectory& directory, std::vector<NewsProviderRecord>& records);
void CopyCategories(const CNewsDirectory& directory, std::vector<NewsCategoryRecord>& records);

// One root item per provider in record order; the providers whose id is one of ids (without
// regard to case) checked with image 1.
void FillProviderTree(CCheckTreeCtrl& tree, std::vector<NewsProviderRecord>& records,
                      const std::vector<std::string>& ids);

// How a checked top category whose sub-categories are not all checked is marked.
enum class PartlyRule {
  AnyUnchecked,  // image 2 as soon as one sub-category is unchecked
  SomeChecked,   // image 2 only when some, but not all, sub-categories are checked
};

// Top categories (empty parent) first, then each sub-category under the top category of its
// parent code (byte-exact), searched forward from where the last one was found; past the last
// top category it and every later one become top categories. The categories whose code is one
// of codes (without regard to case) checked with image 1; then the partly checked marks.
void FillCategoryTree(CCheckTreeCtrl& tree, std::vector<NewsCategoryRecord>& records,
                      const std::vector<std::string>& codes, PartlyRule rule);

// The ids of the items with image 1 (and 2 with bPartly), roots and children in tree order.
std::vector<std::string> CheckedProviderIds(CCheckTreeCtrl& tree);
std::vector<std::string> CheckedCategoryCodes(CCheckTreeCtrl& tree, bool bPartly);

}  // namespace news_trees

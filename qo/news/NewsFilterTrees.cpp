/*
 * Builds the check trees from the caller's record vectors and reads the checked ids back. Each
 * item carries the address of a vector element, so a vector must stay unchanged while its tree is
 * in use. Filling sets both the checked flag and the image, 1 for checked and 2 for partly
 * checked, while reading back looks at the image alone.
 */
#include "qo/news/NewsFilterTrees.h"

#include "win/TextCase.h"

namespace news_trees {

void CopyProviders(const CNewsDirectory& directory, std::vector<NewsProviderRecord>& records) {
  records.clear();
  for (int i = 0; i < directory.GetProviderCount(); ++i)
    if (const NewsProviderRecord* r = directory.GetProvider(i)) records.push_back(*r);
}

void CopyCategories(const CNewsDirectory& directory, std::vector<NewsCategoryRecord>& records) {
  records.clear();
  for (int i = 0; i < directory.GetCategoryCount(); ++i)
    if (const NewsCategoryRecord* r = directory.GetCategory(i)) records.push_back(*r);
}

void FillProviderTree(CCheckTreeCtrl& tree, std::vector<NewsProviderRecord>& records,
                      const std::vector<std::string>& ids) {
  tree.DeleteAllItems();
  for (NewsProviderRecord& record : records)
    tree.InsertItem(record.szName, reinterpret_cast<DWORD_PTR>(&record));
  // Marks are set by id after all items exist; an id that no record has marks nothing, and a
  // repeated one changes nothing more.
  for (const std::string& id : ids) {
    tree.ForEachItem([&](CCheckTreeCtrl::Item& item) {
      const auto* record = reinterpret_cast<const NewsProviderRecord*>(item.data);
      if (win::EqualNoCase(record->szID, id)) {
        item.image = 1;
        item.checked = TRUE;
      }
    });
  }
}

void FillCategoryTree(CCheckTreeCtrl& tree, std::vector<NewsCategoryRecord>& records,
                      const std::vector<std::string>& codes, PartlyRule rule) {
  tree.DeleteAllItems();
  for (NewsCategoryRecord& record : records)
    if (!record.szParentID[0]) tree.InsertItem(record.szName, reinterpret_cast<DWORD_PTR>(&record));
  // Sub-categories find their top category moving forward only from where the last one was
  // found; one found nowhere becomes a top category itself, and so does every later one.
  const auto& roots = tree.GetRoots();
  // Taken before any sub-category is inserted, so sub-categories that end up as top items are not
  // searched as parents.
  const size_t rootCount = roots.size();
  size_t at = 0;
  for (NewsCategoryRecord& record : records) {
    if (!record.szParentID[0]) continue;
    CCheckTreeCtrl::Item* parent = nullptr;
    // A match does not advance the position, so neighbouring sub-categories can share a parent.
    // With tops A and B and sub-categories of A, B and A again, the last starts at B, runs off the
    // end and becomes a top item.
    while (at < rootCount) {
      const auto* top = reinterpret_cast<const NewsCategoryRecord*>(roots[at]->data);
      if (std::string(top->szID) == record.szParentID) {
        parent = roots[at].get();
        break;
      }
      ++at;
    }
    tree.InsertItem(record.szName, reinterpret_cast<DWORD_PTR>(&record), parent);
  }
  for (const std::string& code : codes) {
    tree.ForEachItem([&](CCheckTreeCtrl::Item& item) {
      const auto* record = reinterpret_cast<const NewsCategoryRecord*>(item.data);
      if (win::EqualNoCase(record->szID, code)) {
        item.image = 1;
        item.checked = TRUE;
      }
    });
  }
  // Runs after the codes are applied, as it counts checked children. With none of three checked,
  // AnyUnchecked gives image 2 and SomeChecked keeps 1; with one checked, both give 2. The root's
  // checked flag stays set.
  for (const auto& root : tree.GetRoots()) {
    if (!root->checked || root->children.empty()) continue;
    size_t checked = 0;
    for (const auto& child : root->children)
      if (child->checked) ++checked;
    const bool partly = rule == PartlyRule::AnyUnchecked
                            ? checked < root->children.size()
                            : checked > 0 && checked < root->children.size();
    if (partly) root->image = 2;
  }
}

std::vector<std::string> CheckedProviderIds(CCheckTreeCtrl& tree) {
  std::vector<std::string> ids;
  tree.ForEachItem([&](CCheckTreeCtrl::Item& item) {
    if (item.image == 1)
      ids.emplace_back(reinterpret_cast<const NewsProviderRecord*>(item.data)->szID);
  });
  return ids;
}

// With bPartly, a partly checked top category yields its own code followed by those of its checked
// children; without it, only the children's.
std::vector<std::string> CheckedCategoryCodes(CCheckTreeCtrl& tree, bool bPartly) {
  std::vector<std::string> ids;
  tree.ForEachItem([&](CCheckTreeCtrl::Item& item) {
    if (item.image != 1 && !(bPartly && item.image == 2)) return;
    ids.emplace_back(reinterpret_cast<const NewsCategoryRecord*>(item.data)->szID);
  });
  return ids;
}

}  // namespace news_trees

#pragma once
// The text of a list attribute of the settings: the entries joined by commas, as most settings
// classes keep their number and id lists (entries are written as they are, without escapes).

#include <iterator>
#include <string>
#include <type_traits>

template <class It>
std::string JoinAttrList(It first, It last) {
  std::string text;
  for (It it = first; it != last; ++it) {
    if (it != first) text += ',';
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(*it)>>)
      text += std::to_string(*it);
    else
      text += *it;
  }
  return text;
}

template <class List>
std::string JoinAttrList(const List& list) {
  return JoinAttrList(std::begin(list), std::end(list));
}

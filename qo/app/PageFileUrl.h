#pragma once
// The address a page file stands for, read from its root element.

#include <string>

namespace pugi {
class xml_node;
}

// Error codes of the common library for a page file that names no address.
constexpr int kPageFileXmlError = 35052;   // not an XML document
constexpr int kPageFileLinkError = 35053;  // a link without a usable address
constexpr int kPageFileKindError = 35056;  // neither a page nor a link

// A page ("Page") stands for the page address of its own path, a link ("Link") for the address
// it holds (placeholders not yet expanded). 0 with the address, or the error code.
int PageFileUrlOfRoot(const pugi::xml_node& root, const std::string& path, std::string& url);

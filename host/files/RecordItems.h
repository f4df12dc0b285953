// The items of an object's stored record as the designer sees them: their texts, by link number.
#pragma once

#include "host/module/ExtensionInterface.h"
#include "platform/Archive.h"

#include <functional>
#include <vector>

// Reads the item tree at the archive's place in the order of the object's link numbers (depth first, each item
// before its sub-items), one item at a time: a hostile record's tree may be deeper than any stack.
void ReadItemTree(CArchive& ar, const std::function<void(const CString& text)>& item);
// Reads the object's stored record after its version with read; a record that ends early throws HostError.
void ReadObjectRecord(IPageObjectExtension& object, const std::function<void(CArchive& ar)>& read);
// The texts of the object's items, by link number. A record that ends early throws HostError.
std::vector<CString> ItemTexts(IPageObjectExtension& object);

// What the host adds to the page so that keyboard and screen-reader users can use the tree menu: a few
// style rules and a script run after the object's own, which it leaves as it is. The object's script
// makes the branch toggles; this layer names them, exposes their state and lets Space work them.
// A mouse user sees and gets the same page; without JavaScript the menu stays the open nested list.
#pragma once

#include "platform/String.h"

// The style rules for the object with this element identifier. Lines end with CR LF.
CString MenuAccessStyle(const CString& id);

// Statements for the document-ready handler that follows the object's. The link of the current page
// is read from the "data-current-page" attribute of the navigation element around the menu; when the
// layer has run, that element has the class "treemenu-ready". Lines end with CR LF.
CString MenuAccessScript(const CString& id);

// What the host adds to the page so that every visitor can use the tree menu: a few style rules and
// scripts around the object's own, which it leaves as it is. The object's script makes the branches;
// this layer opens and closes them itself (the object shows and hides a branch's children one by one,
// which takes seconds on a large branch), keeps every page reachable (a branch's own link is followed,
// its fold icon toggles it), names the toggles, exposes their state, keeps them from jumping on load
// and opens the branch of the current page. Without JavaScript the menu is the open nested list.
#pragma once

#include "platform/String.h"

// The statement for the head, before the menu is drawn: it marks the document as one whose scripts
// run, so that the branches are drawn closed from the first paint. Lines end with CR LF.
CString MenuAccessHeadScript();

// The style rules for the object with this element identifier; currentPage (the link of the site's
// current page, or empty) is drawn marked, and its branches open before the scripts have run. Lines end
// with CR LF.
CString MenuAccessStyle(const CString& id, const CString& currentPage);

// Statements for the document-ready handler that follows the object's. The link of the current page
// is read from the "data-current-page" attribute of the navigation element around the menu; when the
// layer has run, that element has the class "treemenu-ready". iconSwap is the classes the object's
// script swaps on a branch's fold icon when the branch opens or closes. Lines end with CR LF.
CString MenuAccessScript(const CString& id, const CString& iconSwap);

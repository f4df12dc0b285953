// What the host adds to the page so that every visitor can use the tree menu: a few style rules and
// scripts around the object's own, which it leaves as it is. The object's script makes the branches;
// this layer opens and closes them itself (the object shows and hides a branch's children one by one,
// which takes seconds on a large branch), keeps every page reachable (a branch's own link is followed,
// its fold icon toggles it), names the toggles, exposes their state, keeps them from jumping on load
// and opens the branch of the current page, lets long labels wrap, draws the fold icons' state without
// their font, and leads past a long branch. Without JavaScript the menu is the open nested list.
#pragma once

#include "host/publish/VisitorTexts.h"
#include "platform/String.h"

// The identifier of the element after the menu, where the links past the menu and past a long branch
// lead: the page gives it that element, the layer's script links it.
CString MenuEndId(const CString& id);

// The statements for the head, after the style sheets and before the menu is drawn: they mark the
// document as one whose scripts run, so that the branches are drawn closed from the first paint, read the
// room of a fold icon from the menu's rules, and mark the document once the icon font has loaded. Lines
// end with CR LF.
CString MenuAccessHeadScript(const CString& id);

// The style rules for the object with this element identifier; currentPage (the link of the site's
// current page, or empty) is drawn marked, and its branches open before the scripts have run. The texts
// are the page's language's. Lines end with CR LF.
CString MenuAccessStyle(const CString& id, const CString& currentPage, const VisitorTexts& texts);

// Statements for the document-ready handler that follows the object's. The link of the current page
// is read from the "data-current-page" attribute of the navigation element around the menu; when the
// layer has run, that element has the class "treemenu-ready". iconSwap is the classes the object's
// script swaps on a branch's fold icon when the branch opens or closes. Lines end with CR LF.
CString MenuAccessScript(const CString& id, const CString& iconSwap, const VisitorTexts& texts);

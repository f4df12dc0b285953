#include "MenuAccessLayer.h"

namespace {

// Until the script has run, the folder links are empty links that lead nowhere: out of sight (their
// place kept) and so out of the tab order and the accessibility tree. A focused toggle is outlined with
// its label, the whole row, since the toggle itself is only a space wide.
const char16_t kStyle[] = uR"css(#kv_$ID$ a.treemenu_folder
{
   visibility: hidden;
}
.treemenu-ready #kv_$ID$ a.treemenu_folder
{
   visibility: visible;
}
#$ID$ li.tree-item:has(> a:focus-visible) > a
{
   outline: none;
}
#$ID$ li.tree-item:has(> a:focus-visible)::after
{
   content: "";
   position: absolute;
   top: 0;
   left: 0;
   right: 0;
   height: 1lh;
   outline: 2px solid;
   outline-offset: -2px;
   pointer-events: none;
}
)css";

// The object's script makes each list element that holds a list a branch: a fold icon first, then the
// branch's own link (a folder link, or the item's link, which then only toggles), all closed. It shows
// and hides the branch's children one by one, so the state is read from the first child, and watching
// their style attribute catches every way a branch is toggled.
const char16_t kScript[] = uR"js(   var menu = document.getElementById('$ID$');
   var nav = menu && menu.closest ? menu.closest('nav') : null;
   if (!nav || !window.MutationObserver)
      return;
   var currentPage = nav.getAttribute('data-current-page');
   function own(li, selector)
   {
      return li.querySelector(':scope > ' + selector);
   }
   function labelOf(li)
   {
      var text = '';
      for (var node = li.firstChild; node; node = node.nextSibling)
      {
         if (node.nodeType == 3)
            text += node.nodeValue;
      }
      return text.replace(/\s+/g, ' ').trim();
   }
   function isOpen(li)
   {
      var child = own(li, 'ul > li');
      return !!child && getComputedStyle(child).display != 'none';
   }
   function sync(li)
   {
      var toggle = own(li, 'a');
      if (toggle)
         toggle.setAttribute('aria-expanded', isOpen(li) ? 'true' : 'false');
   }
   $(menu).find('li.tree-item').each(function ()
   {
      var li = this;
      $(own(li, 'i.tree-button')).attr('aria-hidden', 'true');
      var toggle = own(li, 'a');
      if (!toggle)
         return;
      toggle.setAttribute('role', 'button');
      if ($(toggle).hasClass('treemenu_folder'))
         toggle.setAttribute('aria-label', labelOf(li));
      sync(li);
      toggle.addEventListener('keydown', function (e)
      {
         if (e.key == ' ' || e.key == 'Spacebar')
         {
            e.preventDefault();
            if (!e.repeat)
               toggle.click();
         }
      });
   });
   $(menu).find('li:not(.tree-item) > a.treemenu_folder').attr({ 'aria-hidden': 'true', tabindex: '-1' });
   if (currentPage)
   {
      $(menu).find('a[href]:not(.treemenu_folder)').each(function ()
      {
         if (this.getAttribute('href') == currentPage)
            this.setAttribute('aria-current', 'page');
      });
   }
   new MutationObserver(function (records)
   {
      var focused = document.activeElement;
      var around = null;
      $.each(records, function (i, record)
      {
         var li = record.target.parentNode && record.target.parentNode.parentNode;
         if (!li || !$(li).hasClass('tree-item'))
            return;
         sync(li);
         var list = own(li, 'ul');
         if (list && !isOpen(li) && $.contains(list, focused) && (!around || $.contains(li, around)))
            around = li;
      });
      if (around && own(around, 'a'))
         own(around, 'a').focus();
   }).observe(menu, { subtree: true, attributes: true, attributeFilter: ['style'] });
   $(nav).addClass('treemenu-ready');
)js";

CString ForPage(const char16_t* text, const CString& id)
{
    CString page(text);
    page.Replace(u"\n", u"\r\n");
    page.Replace(u"$ID$", id);
    return page;
}

} // namespace

CString MenuAccessStyle(const CString& id) { return ForPage(kStyle, id); }

CString MenuAccessScript(const CString& id) { return ForPage(kScript, id); }

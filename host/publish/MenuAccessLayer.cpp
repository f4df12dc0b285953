#include "host/publish/MenuAccessLayer.h"

namespace {

// Until the layer has run the branches are closed (no jump when the object closes them), but for those
// that hold the current page. Should the scripts not get so far, the page is drawn open once loaded.
const char16_t kHeadScript[] = uR"js(document.documentElement.classList.add('treemenu-js');
window.addEventListener('load', function ()
{
   if (!document.querySelector('nav.treemenu-ready'))
      document.documentElement.classList.remove('treemenu-js');
});
)js";

// The folder links are empty links that lead nowhere until the layer has run: out of sight (their place
// kept) and so out of the tab order and the accessibility tree. A folder's label gets the space after its
// folder link that a link's label has after its spacer. The toggles: a folder's link covers its row, a
// fold icon before a link a square of 24 pixels; focused from the keyboard they are outlined, a folder's
// with its row. At phone widths text is at least 13 pixels and a link a target of 24 pixels.
const char16_t kStyle[] = uR"css(#kv_$ID$ a.treemenu_folder
{
   visibility: hidden;
}
.treemenu-ready #kv_$ID$ a.treemenu_folder
{
   visibility: visible;
}
#$ID$ a.treemenu_folder::after
{
   content: " ";
}
html.treemenu-js nav:not(.treemenu-ready) #$ID$ li > ul
{
   display: none;
}
.treemenu-ready #$ID$ li.tree-item > a.treemenu_folder::before
{
   content: "";
   position: absolute;
   top: 0;
   left: 0;
   right: 0;
   height: 1lh;
}
#$ID$ i.treemenu-toggle
{
   position: relative;
}
#$ID$ i.treemenu-toggle::after
{
   content: "";
   position: absolute;
   top: 50%;
   left: 50%;
   width: 24px;
   height: 24px;
   margin: -12px 0 0 -12px;
}
#$ID$ a.treemenu_folder:focus-visible
{
   outline: none;
}
#$ID$ a.treemenu_folder:focus-visible::before
{
   outline: 2px solid;
   outline-offset: -2px;
}
#$ID$ i.treemenu-toggle:focus-visible
{
   outline: 2px solid;
   outline-offset: 2px;
}
@media (max-width: 600px)
{
#$ID$ li
{
   font-size: max(13px, 1em);
}
#$ID$ li a[href]:not(.treemenu_folder)
{
   display: inline-block;
   min-width: 24px;
   min-height: 24px;
}
}
)css";

// The current page's link is underlined, and the branches that hold it are open from the first paint.
const char16_t kCurrentPageStyle[] = uR"css(#$ID$ a[href="$PAGE$"]:not(.treemenu_folder)
{
   text-decoration: underline solid 2px;
   text-underline-offset: 3px;
}
html.treemenu-js nav:not(.treemenu-ready) #$ID$ li:has(a[href="$PAGE$"]:not(.treemenu_folder)) > ul
{
   display: block;
}
)css";

// The object's script makes each list element that holds a list a branch: a fold icon first, then the
// branch's own link (a folder link, or the item's link), all closed. It shows and hides a branch's children
// one by one, reading each one's style in between, which takes seconds on thousands of children; so the
// layer takes every click on a branch before the object's handlers and writes the children in one pass, in
// the object's own way (each child's display), so that the object's handlers still work when a script calls
// them. Watching the children's style attribute catches those. The branch's list is hidden as well, before
// its children and shown after them: a browser lays out list items one by one as each of them is hidden,
// which on thousands of them also takes seconds. A branch's own link is followed; its fold icon is its toggle.
const char16_t kScript[] = uR"js(   var menu = document.getElementById('$ID$');
   var nav = menu && menu.closest ? menu.closest('nav') : null;
   if (!nav || !window.MutationObserver)
      return;
   var currentPage = nav.getAttribute('data-current-page');
   var iconSwap = '$SWAP$';
   function own(li, selector)
   {
      return li.querySelector(':scope > ' + selector);
   }
   function toggleOf(li)
   {
      return own(li, 'a.treemenu_folder') || own(li, 'i.tree-button');
   }
   function textOf(nodes)
   {
      var text = '';
      $.each(nodes, function (i, node)
      {
         if (node.nodeType == 3)
            text += node.nodeValue;
      });
      return text.replace(/\s+/g, ' ').trim();
   }
   function isOpen(li)
   {
      var child = own(li, 'ul > li');
      return !!child && child.style.display != 'none';
   }
   function sync(li)
   {
      var toggle = toggleOf(li);
      if (toggle)
         toggle.setAttribute('aria-expanded', isOpen(li) ? 'true' : 'false');
   }
   var observer = new MutationObserver(function (records)
   {
      var focused = document.activeElement;
      var around = null;
      var last = null;
      $.each(records, function (i, record)
      {
         var list = record.target.parentNode;
         var li = list && list.parentNode;
         if (record.target.localName != 'li' || !li || li == last || !$(li).hasClass('tree-item'))
            return;
         last = li;
         sync(li);
         list.style.display = isOpen(li) ? '' : 'none';
         if (!isOpen(li) && $.contains(list, focused) && (!around || $.contains(li, around)))
            around = li;
      });
      observer.takeRecords();
      if (around && toggleOf(around))
         toggleOf(around).focus();
   });
   function setOpen(li, open)
   {
      var list = own(li, 'ul');
      if (!list || !list.firstElementChild)
         return;
      if (!open && $.contains(list, document.activeElement))
         toggleOf(li).focus();
      if (!open)
         list.style.display = 'none';
      if (isOpen(li) != open)
      {
         for (var child = list.firstElementChild; child; child = child.nextElementSibling)
            child.style.display = open ? '' : 'none';
         $(own(li, 'i.tree-button')).toggleClass(iconSwap);
      }
      if (open)
         list.style.display = '';
      observer.takeRecords();
      sync(li);
   }
   $(menu).find('li.tree-item').each(function ()
   {
      var li = this;
      var icon = own(li, 'i.tree-button');
      var folder = own(li, 'a.treemenu_folder');
      if (folder)
      {
         var words = [];
         for (var node = folder.nextSibling; node && node.nodeType == 3; node = node.nextSibling)
            words.push(node);
         folder.setAttribute('aria-label', textOf(li.childNodes));
         var label = document.createElement('span');
         label.className = 'treemenu-label';
         label.setAttribute('aria-hidden', 'true');
         $(label).insertAfter(folder).append(words);
         $(icon).attr('aria-hidden', 'true');
      }
      else if (icon)
      {
         var link = own(li, 'a');
         $(icon).addClass('treemenu-toggle').attr({ tabindex: '0', 'aria-label': link ? textOf(link.childNodes) : '' });
      }
      $(toggleOf(li)).attr('role', 'button');
      setOpen(li, false);
   });
   $(menu).find('li:not(.tree-item) > a.treemenu_folder').attr({ 'aria-hidden': 'true', tabindex: '-1' });
   if (currentPage)
   {
      $(menu).find('a[href]:not(.treemenu_folder)').each(function ()
      {
         if (this.getAttribute('href') != currentPage)
            return;
         this.setAttribute('aria-current', 'page');
         $(this).parents('li.tree-item').each(function ()
         {
            setOpen(this, true);
         });
      });
   }
   menu.addEventListener('click', function (e)
   {
      // jQuery's click() runs the handlers itself and then clicks natively with this set: the object has
      // toggled the branch already.
      if ($.event.triggered == e.type)
         return;
      var target = e.target;
      var li = $(target).is('li.tree-item') ? target : null;
      if (!li && $(target).is('i.tree-button, a.treemenu_folder, span.treemenu-label') && $(target.parentNode).is('li.tree-item'))
         li = target.parentNode;
      if (li)
      {
         e.preventDefault();
         setOpen(li, !isOpen(li));
      }
      if (li || $(target).closest('a').is('li.tree-item > a:not(.treemenu_folder)'))
         e.stopPropagation();
   }, true);
   menu.addEventListener('keydown', function (e)
   {
      var target = e.target;
      if ($(target).is('[role=button]') && (e.key == ' ' || e.key == 'Spacebar' || e.key == 'Enter' && target.localName != 'a'))
      {
         e.preventDefault();
         if (!e.repeat)
            target.click();
         return;
      }
      if (e.key != 'Escape' && e.key != 'Esc')
         return;
      for (var list = target.closest('ul'); list && list != menu; list = list.parentNode.closest('ul'))
      {
         var li = list.parentNode;
         if ($(li).is('li.tree-item') && isOpen(li))
         {
            e.preventDefault();
            setOpen(li, false);
            return;
         }
      }
   });
   observer.observe(menu, { subtree: true, attributes: true, attributeFilter: ['style'] });
   $(nav).addClass('treemenu-ready');
)js";

CString ForPage(const char16_t* text, const CString& id)
{
    CString page(text);
    page.Replace(u"\n", u"\r\n");
    page.Replace(u"$ID$", id);
    return page;
}

bool IsPlain(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// Characters that could end the string or the element as hexadecimal escapes (CSS: "\HH ", JavaScript:
// "\uHHHH"); the rest as they are in a CSS string, only letters, digits, "-", "_" and spaces in a script's.
CString CssString(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c < 0x20 || c == 0x7F || c == u'"' || c == u'\\' || c == u'<' || c == u'>') {
            CString escape;
            escape.Format(u"\\%X ", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

CString ScriptString(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (IsPlain(c) || c == u'-' || c == u'_' || c == u' ') {
            out += c;
        } else {
            CString escape;
            escape.Format(u"\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

} // namespace

CString MenuAccessHeadScript() { return ForPage(kHeadScript, CString()); }

CString MenuAccessStyle(const CString& id, const CString& currentPage)
{
    CString style = ForPage(kStyle, id);
    if (!currentPage.IsEmpty()) {
        CString current = ForPage(kCurrentPageStyle, id);
        current.Replace(u"$PAGE$", CssString(currentPage));
        style += current;
    }
    return style;
}

CString MenuAccessScript(const CString& id, const CString& iconSwap)
{
    CString script = ForPage(kScript, id);
    script.Replace(u"$SWAP$", ScriptString(iconSwap));
    return script;
}

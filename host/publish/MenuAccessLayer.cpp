#include "host/publish/MenuAccessLayer.h"

namespace {

// Until the layer has run the branches are closed (no jump when the object closes them), but for those
// that hold the current page. Should the scripts not get so far, the page is drawn open once loaded (after
// the document-ready handlers, which jQuery runs in a task of their own once the deferred scripts ran). It
// follows the style sheets, which it reads: the gap the menu leaves after a fold icon, so that the icons'
// room is kept from the first paint, taken off a probe that the menu's rules style. Until the icon font
// has loaded (and for good if it never does) the fold icons are drawn without it.
const char16_t kHeadScript[] = uR"js(document.documentElement.classList.add('treemenu-js');
(function ()
{
   var root = document.documentElement;
   var probe = document.createElement('ul');
   var icon = document.createElement('i');
   probe.id = '$ID$';
   icon.className = 'fa tree-button';
   probe.appendChild(document.createElement('li')).appendChild(icon);
   root.appendChild(probe);
   root.style.setProperty('--treemenu-text-indent', getComputedStyle(icon).marginRight);
   root.removeChild(probe);
   if (document.fonts && document.fonts.load)
   {
      document.fonts.load('1em FontAwesome').then(function (faces)
      {
         if (faces.length && faces[0].status == 'loaded')
            root.classList.add('treemenu-icon-font');
      }, function () {});
   }
})();
window.addEventListener('load', function ()
{
   setTimeout(function ()
   {
      if (!document.querySelector('nav.treemenu-ready'))
         document.documentElement.classList.remove('treemenu-js');
   });
});
)js";

// The folder links are empty links that lead nowhere until the layer has run: out of sight (their place
// kept) and so out of the tab order and the accessibility tree. A label breaks where it must (the object
// joins its words with no-break spaces, which the layer's script makes spaces; without it a long label goes
// on from its first line, broken anywhere); with scripts each row is a flexible line, where a label wraps
// beside its fold icon and spacer, and its list goes below. A spacer keeps the space after it. A fold icon
// has a room of its own, kept before it arrives and beside the labels of leaves, so that sibling labels line
// up and nothing moves; until the icon font has loaded it is a plus or a minus. The toggles: a folder's link
// covers its row, a fold icon before a link a square of 24 pixels; focused from the keyboard they are
// outlined, a folder's with its row. A link that opens another window says so, seen and read. The skip links
// show when focused. At phone widths text is at least 13 pixels and a link a target of 24 pixels.
const char16_t kStyle[] = uR"css(#kv_$ID$ a.treemenu_folder
{
   visibility: hidden;
}
.treemenu-ready #kv_$ID$ a.treemenu_folder
{
   visibility: visible;
   cursor: pointer;
}
#$ID$ li
{
   overflow-wrap: anywhere;
}
html:not(.treemenu-js) #$ID$ li
{
   word-break: break-all;
}
html.treemenu-js #$ID$ li
{
   display: flex;
   flex-wrap: wrap;
   align-items: baseline;
}
html.treemenu-js #$ID$ li > :is(ul, a.treemenu-skip)
{
   flex: 0 1 100%;
}
html.treemenu-js #$ID$ li > :is(a:not(.treemenu_folder, .treemenu-skip), span.treemenu-label)
{
   flex: 1 1 0;
}
#$ID$ a.treemenu_folder::after
{
   content: " ";
}
html.treemenu-js #$ID$ :is(a.treemenu_folder, span.treemenu_item)
{
   white-space: pre;
}
html.treemenu-js #$ID$ span.treemenu_item::after
{
   content: " ";
}
html.treemenu-js nav:not(.treemenu-ready) #$ID$ li > ul
{
   display: none;
}
#$ID$ i.tree-button
{
   width: 1em;
   text-align: center;
}
html.treemenu-js #$ID$ li:not(.tree-item) > :first-child
{
   margin-left: calc(1em + var(--treemenu-text-indent, 0px));
}
html:not(.treemenu-icon-font) #$ID$ i.tree-button::before
{
   content: "+";
   content: "+" / "";
   font-family: sans-serif;
   font-weight: bold;
}
html:not(.treemenu-icon-font) #$ID$ li:has(> [aria-expanded="true"]) > i.tree-button::before
{
   content: "\2212";
   content: "\2212" / "";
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
#$ID$ a[target]:not([target="_self" i], [target="_parent" i], [target="_top" i])::after
{
   content: "\2197";
   content: "\2197" / " ($NEW_WINDOW$)";
   margin-left: 0.2em;
}
a.treemenu-skip:not(:focus)
{
   position: absolute;
   width: 1px;
   height: 1px;
   overflow: hidden;
   clip-path: inset(50%);
   white-space: nowrap;
}
@media (max-width: 600px)
{
#$ID$ li
{
   font-size: max(13px, 1em);
}
#$ID$ li a[href]:not(.treemenu_folder, .treemenu-skip)
{
   display: inline-block;
   min-width: 24px;
   min-height: 24px;
}
}
)css";

// The current page's link is underlined (and, where no script marks it, read as the current page), and the
// branches that hold it are open from the first paint.
const char16_t kCurrentPageStyle[] = uR"css(#$ID$ a[href="$PAGE$"]:not(.treemenu_folder)
{
   text-decoration: underline solid 2px;
   text-underline-offset: 3px;
}
html:not(.treemenu-js) #$ID$ a[href="$PAGE$"]:not(.treemenu_folder)::after
{
   content: "" / " ($CURRENT_PAGE$)";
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
// which on thousands of them also takes seconds. A branch's own link is followed; its fold icon is its toggle,
// named apart from the link. A folder's link becomes its button, with no address. An open branch taller than
// the window has a link past it, after its own.
const char16_t kScript[] = uR"js(   var menu = document.getElementById('$ID$');
   var nav = menu && menu.closest ? menu.closest('nav') : null;
   if (!nav || !window.MutationObserver)
      return;
   var currentPage = nav.getAttribute('data-current-page');
   var iconSwap = '$SWAP$';
   var subpages = '$SUBPAGES$';
   var skipBranch = '$SKIP_BRANCH$';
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
   function named(text, label)
   {
      return text.split('{label}').join(label);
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
   // The first toggle or link after a branch, in the lists around it.
   function after(li)
   {
      for (var at = li; at; at = at.parentNode.closest('li'))
      {
         for (var next = at.nextElementSibling; next; next = next.nextElementSibling)
         {
            var stop = next.querySelector(':scope > [role=button], :scope > a[href]:not(.treemenu_folder)');
            if (stop)
               return stop;
         }
      }
      return null;
   }
   function addSkip(li)
   {
      var folder = own(li, 'a.treemenu_folder');
      var link = own(li, 'a');
      var skip = document.createElement('a');
      skip.className = 'treemenu-skip';
      skip.href = '#$END$';
      skip.textContent = named(skipBranch, folder ? folder.getAttribute('aria-label') : textOf(link.childNodes));
      skip.addEventListener('click', function (e)
      {
         var stop = after(li);
         if (stop)
         {
            e.preventDefault();
            stop.focus();
         }
      });
      return li.insertBefore(skip, own(li, 'ul'));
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
      var skip = own(li, 'a.treemenu-skip');
      if (!list || !list.firstElementChild)
         return;
      if (!open && ($.contains(list, document.activeElement) || document.activeElement == skip))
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
      if (skip && !open)
         skip.hidden = true;
      observer.takeRecords();
      sync(li);
   }
   // The object joins a label's words with no-break spaces, which keep a long label on one line.
   var walker = document.createTreeWalker(menu, NodeFilter.SHOW_TEXT);
   for (var text = walker.nextNode(); text; text = walker.nextNode())
   {
      if (text.nodeValue.indexOf('\u00a0') >= 0 && !text.parentNode.matches('span.treemenu_item, a.treemenu_folder'))
         text.nodeValue = text.nodeValue.replace(/\u00a0/g, ' ');
   }
   // Once laid out (not before: that would lay out a long branch twice), an open branch taller than the
   // window gets its link past it; a window that changes its height has the branches measured again.
   var sizes = window.ResizeObserver ? new ResizeObserver(function (entries)
   {
      $.each(entries, function (i, entry)
      {
         var li = entry.target.parentNode;
         var skip = own(li, 'a.treemenu-skip');
         var tall = isOpen(li) && entry.contentRect.height > window.innerHeight;
         if (tall && !skip)
            skip = addSkip(li);
         if (skip)
            skip.hidden = !tall;
      });
   }) : null;
   var height = window.innerHeight;
   window.addEventListener('resize', function ()
   {
      if (!sizes || window.innerHeight == height)
         return;
      height = window.innerHeight;
      $(menu).find('li.tree-item > ul').each(function ()
      {
         sizes.unobserve(this);
         sizes.observe(this);
      });
   });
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
         folder.removeAttribute('href');
         folder.setAttribute('tabindex', '0');
         var span = document.createElement('span');
         span.className = 'treemenu-label';
         span.setAttribute('aria-hidden', 'true');
         $(span).insertAfter(folder).append(words);
         $(icon).attr('aria-hidden', 'true');
      }
      else if (icon)
      {
         var link = own(li, 'a');
         $(icon).addClass('treemenu-toggle').attr({ tabindex: '0', 'aria-label': named(subpages, link ? textOf(link.childNodes) : '') });
      }
      $(toggleOf(li)).attr('role', 'button');
      setOpen(li, false);
      if (sizes)
         sizes.observe(own(li, 'ul'));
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
      if (li || $(target).closest('a').is('li.tree-item > a:not(.treemenu_folder, .treemenu-skip)'))
         e.stopPropagation();
   }, true);
   menu.addEventListener('keydown', function (e)
   {
      var target = e.target;
      var toggle = $(target).is('[role=button]');
      if (toggle && (e.key == ' ' || e.key == 'Spacebar' || e.key == 'Enter' && !target.hasAttribute('href')))
      {
         e.preventDefault();
         if (!e.repeat)
            target.click();
         return;
      }
      if (e.key != 'Escape' && e.key != 'Esc')
         return;
      // An open branch's own toggle closes it; anywhere else inside one, the innermost open branch closes.
      if (toggle && isOpen(target.parentNode))
      {
         e.preventDefault();
         setOpen(target.parentNode, false);
         return;
      }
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

CString MenuEndId(const CString& id) { return u"kv_" + id + u"-end"; }

CString MenuAccessHeadScript(const CString& id) { return ForPage(kHeadScript, id); }

CString MenuAccessStyle(const CString& id, const CString& currentPage, const VisitorTexts& texts)
{
    CString style = ForPage(kStyle, id);
    style.Replace(u"$NEW_WINDOW$", CssString(texts.newWindow));
    if (!currentPage.IsEmpty()) {
        CString current = ForPage(kCurrentPageStyle, id);
        current.Replace(u"$PAGE$", CssString(currentPage));
        current.Replace(u"$CURRENT_PAGE$", CssString(texts.currentPage));
        style += current;
    }
    return style;
}

CString MenuAccessScript(const CString& id, const CString& iconSwap, const VisitorTexts& texts)
{
    CString script = ForPage(kScript, id);
    script.Replace(u"$SWAP$", ScriptString(iconSwap));
    script.Replace(u"$SUBPAGES$", ScriptString(texts.subpages));
    script.Replace(u"$SKIP_BRANCH$", ScriptString(texts.skipBranch));
    script.Replace(u"$END$", MenuEndId(id));
    return script;
}

/*
 * Turns one object into a finished page folder. The object's HTML, CSS and script are fetched with
 * the identifier put in place of $ID$, and the resources it names decide which support files are
 * read and whether an icon style sheet is built. Everything is gathered in memory and handed to
 * PublishFiles in one call at the end, so an error before that leaves the output folder untouched.
 */
#include "PublishPage.h"

#include "CurrentPage.h"
#include "IconStyleSheet.h"
#include "MenuAccessLayer.h"
#include "ObjectOptions.h"
#include "PublishFolder.h"
#include "PublishedPage.h"
#include "SupportFiles.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

const char16_t kIconStyleSheetFile[] = u"fontawesome-icons.css";

CString WithId(CString text, const CString& id)
{
    text.Replace(u"$ID$", id);
    return text;
}

std::vector<MediaStyle> MediaStyles(IPageObjectExtension& object, const PublishSettings& settings)
{
    std::vector<MediaStyle> styles;
    for (const MediaBreakpoint& media : settings.media)
        styles.push_back({ media.maxWidth, WithId(object.GetBreakPointCSS(0, 0, media.breakpoint, 0), settings.id) });
    // Widest first: widths 480, 1024 and 768 become 1024, 768, 480. On a 400 pixel screen all
    // three apply and the last one, 480, wins. Equal widths keep the order of the settings.
    std::stable_sort(styles.begin(), styles.end(),
        [](const MediaStyle& a, const MediaStyle& b) { return a.maxWidth > b.maxWidth; });
    return styles;
}

bool EndsWith(const CString& text, const char16_t* suffix)
{
    const CString tail(suffix);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

} // namespace

void PublishObjectPage(IPageObjectExtension& object, const PublishSettings& settings)
{
    PageParts page;
    page.id = settings.id;
    page.html = WithId(object.GetHtml(u""), settings.id);
    page.css = WithId(object.GetCSS(), settings.id);
    page.media = MediaStyles(object, settings);
    page.script = WithId(object.GetDocumentReadyScript(), settings.id);

    CStringArray resources;
    object.IncludeResource(resources);
    bool iconFont = false;
    for (int i = 0; i < resources.GetSize(); ++i) {
        // Scripts keep the order in which the object names them, which is the order the page loads
        // them in.
        if (EndsWith(resources[i], u".js"))
            page.scriptFiles.push_back(resources[i]);
        iconFont = iconFont || resources[i] == kIconFontFile;
    }
    if (!settings.plain) {
        // The same font as WOFF2, less than half the size, tried first.
        if (iconFont)
            resources.Add(kIconFontWoff2File);
        page.document = PageDocument { settings.lang, settings.title.IsEmpty() ? settings.id : settings.title,
            settings.label, settings.site.IsEmpty() ? CString() : CurrentPageLink(ReadSiteText(settings.site)),
            CString(), MenuAccessStyle(settings.id), MenuAccessScript(settings.id) };
    }
    // Comes after the WOFF2 name is added above, so that this file is read along with the others.
    std::vector<PublishedFile> files = ReadSupportFiles(resources, settings.assets);
    if (iconFont) {
        const std::string fontSheet = ReadIconFontStyleSheet(settings.assets);
        const std::vector<std::string> icons = IconNamesUsedIn(page.script);
        if (settings.plain) {
            page.styleSheetFiles.push_back(kIconStyleSheetFile);
            files.push_back({ kIconStyleSheetFile, IconStyleSheet(fontSheet, { { kIconFontFile, "truetype" } }, icons) });
        } else {
            // The document was set above under the same test of plain, so it is present here. The
            // sheet is UTF-8 and the page is still UTF-16 at this point.
            page.document->iconStyle = Utf8ToUtf16(IconStyleSheet(
                fontSheet, { { kIconFontWoff2File, "woff2" }, { kIconFontFile, "truetype" } }, icons));
        }
    }
    files.push_back({ u"index.html", Utf16ToUtf8(ComposePage(page).View()) });
    PublishFiles(settings.out, files);
}

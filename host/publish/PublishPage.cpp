#include "host/publish/PublishPage.h"

#include "host/publish/CurrentPage.h"
#include "host/common/HostError.h"
#include "host/publish/FoldIcons.h"
#include "host/publish/IconStyleSheet.h"
#include "host/publish/MenuAccessLayer.h"
#include "host/common/ObjectOptions.h"
#include "host/publish/PublishFolder.h"
#include "host/publish/PublishedLinks.h"
#include "host/publish/PublishedPage.h"
#include "host/publish/SupportFiles.h"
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
    std::stable_sort(styles.begin(), styles.end(),
        [](const MediaStyle& a, const MediaStyle& b) { return a.maxWidth > b.maxWidth; });
    return styles;
}

// The local files the links name join the page's files, each named on standard error. A file from outside the
// record's folder needs allowOutsideFiles; with allowMissingFiles a file that cannot be read is left out with a
// warning. Else every such link is named and nothing is published.
void AddLinkedFiles(IPageObjectExtension& object, const PublishSettings& settings, std::vector<PublishedFile>& files,
    std::vector<LinkNote>& notes)
{
    std::vector<CString> taken;
    for (const PublishedFile& file : files)
        taken.push_back(file.name);
    LinkedFiles linked = ReadLinkedFiles(object, settings.folders, { settings.linkBase, settings.allowOutsideFiles }, taken);
    LinkedFilesError error;
    error.notes = linked.refused;
    error.notes.insert(error.notes.end(), linked.outside.begin(), linked.outside.end());
    const bool missing = !linked.missing.empty() && !settings.allowMissingFiles;
    for (LinkNote& note : linked.missing) {
        note.warning = settings.allowMissingFiles;
        (settings.allowMissingFiles ? notes : error.notes).push_back(note);
    }
    if (!error.notes.empty()) {
        for (const LinkNote& note : error.notes)
            error.message += PublishLine(note) + u"\n";
        error.message += u"publish: nothing published";
        if (linked.refused.empty() && !linked.outside.empty())
            error.message += u"; --allow-outside-files publishes the files from outside the record's folder too";
        if (linked.refused.empty() && missing)
            error.message += u"; --allow-missing-files publishes the page without the missing files";
        throw error;
    }
    notes.insert(notes.end(), linked.copied.begin(), linked.copied.end());
    notes.insert(notes.end(), linked.warnings.begin(), linked.warnings.end());
    for (PublishedFile& file : linked.files)
        files.push_back(std::move(file));
}

bool EndsWith(const CString& text, const char16_t* suffix)
{
    const CString tail(suffix);
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

} // namespace

bool IsLanguageTag(const CString& lang)
{
    bool ok = true;
    int start = 0;  // of the current group
    for (int i = 0; i <= lang.GetLength() && ok; ++i) {
        const char16_t c = i < lang.GetLength() ? lang[i] : u'-';
        if (c == u'-') {
            ok = i > start && i - start <= 8;
            start = i + 1;
            continue;
        }
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        ok = letter || (start > 0 && c >= u'0' && c <= u'9');
    }
    return ok;
}

std::vector<LinkNote> MissingLinkedFiles(IPageObjectExtension& object, const PublishSettings& settings)
{
    return ReadLinkedFiles(object, settings.folders, { settings.linkBase, true }, {}).missing;
}

std::vector<LinkNote> PublishObjectPage(IPageObjectExtension& object, const PublishSettings& settings)
{
    PageParts page;
    page.id = settings.id;
    page.html = WithId(object.GetHtml(u""), settings.id);
    page.css = WithId(object.GetCSS(), settings.id);
    page.media = MediaStyles(object, settings);
    page.script = WithId(object.GetDocumentReadyScript(), settings.id);
    const FoldIcons foldIcons = FoldIconsOf(object);

    CStringArray resources;
    object.IncludeResource(resources);
    bool iconFont = false;
    for (int i = 0; i < resources.GetSize(); ++i) {
        if (EndsWith(resources[i], u".js"))
            page.scriptFiles.push_back(resources[i]);
        iconFont = iconFont || resources[i] == kIconFontFile;
    }
    if (!settings.plain) {
        // The same font as WOFF2, less than half the size, tried first.
        if (iconFont)
            resources.Add(kIconFontWoff2File);
        const CString currentPage = settings.site.IsEmpty() ? CString() : CurrentPageLink(ReadSiteText(settings.site));
        const VisitorTexts& texts = VisitorTextsFor(settings.lang);
        page.document = PageDocument { settings.lang, settings.title.IsEmpty() ? settings.id : settings.title,
            settings.description, settings.label, texts.skipMenu, MenuEndId(settings.id), currentPage, CString(),
            iconFont ? CString(kIconFontWoff2File) : CString(), MenuAccessHeadScript(settings.id),
            MenuAccessStyle(settings.id, currentPage, texts), MenuAccessScript(settings.id, foldIcons.swap, texts) };
    }
    std::vector<PublishedFile> files = ReadSupportFiles(resources, settings.assets);
    if (iconFont) {
        const std::string fontSheet = ReadIconFontStyleSheet(settings.assets);
        if (settings.plain) {
            page.styleSheetFiles.push_back(kIconStyleSheetFile);
            files.push_back({ kIconStyleSheetFile,
                IconStyleSheet(fontSheet, { { kIconFontFile, "truetype" } }, foldIcons.names, IconGlyphs::Read) });
        } else {
            page.document->iconStyle = Utf8ToUtf16(IconStyleSheet(
                fontSheet, { { kIconFontWoff2File, "woff2" }, { kIconFontFile, "truetype" } }, foldIcons.names, IconGlyphs::Unread));
        }
    }
    files.push_back({ u"index.html", Utf16ToUtf8(ComposePage(page).View()) });
    std::vector<LinkNote> notes = ScriptLinkWarnings(object);
    AddLinkedFiles(object, settings, files, notes);
    PublishFiles(settings.out, files);
    return notes;
}

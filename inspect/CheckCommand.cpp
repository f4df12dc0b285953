#include "Inspect.h"

#include "CheckRecord.h"
#include "DriveFolders.h"
#include "JsonWriter.h"
#include "RecordFile.h"
#include "SiteFile.h"
#include "platform/Characters.h"
#include "platform/Unicode.h"
#include "site/XmlDocument.h"

#include <algorithm>

namespace {

CString FolderOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
    if (slash < 0)
        return u".";
    return slash == 0 ? CString(u"/") : path.Left(slash);
}

} // namespace

int CheckRecord(const CheckRequest& request, std::string& out, CString& error)
{
    for (const CString& folder : request.folders) {
        if (folder.Find(u'|') <= 0) {
            error.Format(u"--folder: expected EXT|SUB, found \"%s\"", folder);
            return 2;
        }
    }
    CMenuSettings settings;
    RecordProgress progress;
    if (!ReadRecordFile(request.record, settings, progress, error))
        return 2;
    CXmlDocument site;
    CheckSetup setup;
    if (!request.site.IsEmpty()) {
        CString text;
        if (!ReadSiteFile(request.site, text, error))
            return 2;
        site.Parse(text);
        setup.site = &site.m_Root;
    }
    setup.recordFolder = FolderOf(request.record);
    setup.winePrefix = WinePrefix();

    const std::vector<LinkFinding> findings = CheckMenu(settings.m_Items, setup);
    if (request.json) {
        CJsonWriter json(out);
        json.BeginArray();
        for (const LinkFinding& finding : findings) {
            json.BeginObject();
            json.Key("item");
            json.Number(finding.item);
            json.Key("kind");
            json.String(Utf8ToUtf16(finding.kind));
            json.Key("text");
            json.String(finding.text);
            json.Key("link");
            json.String(finding.link);
            json.Key("message");
            json.String(finding.message);
            json.EndObject();
        }
        json.EndArray();
        out += '\n';
    } else {
        for (const LinkFinding& finding : findings) {
            CString line;
            line.Format(u"item %d \"%s\" (%s): %s\n", finding.item, OneLineText(finding.text), OneLineText(finding.link),
                finding.message);
            out += Utf16ToUtf8(line.View());
        }
    }
    return findings.empty() ? 0 : 1;
}

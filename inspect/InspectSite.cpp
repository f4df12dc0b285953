#include "Inspect.h"

#include "JsonWriter.h"
#include "SiteFile.h"
#include "site/XmlDocument.h"

#include <vector>

namespace {

void WriteElementFields(CJsonWriter& json, const CXmlNode& node)
{
    json.Key("name");
    json.String(node.m_strName);
    json.Key("attributes");
    json.StringMap(node.m_Attributes);
    json.Key("content");
    json.String(node.m_strContent);
    json.Key("children");
    json.BeginArray();
}

// Each open element is a stack entry whose child cursor says which child comes next.
void WriteTree(CJsonWriter& json, CXmlNode& root)
{
    json.BeginObject();
    WriteElementFields(json, root);
    std::vector<CXmlNode*> open { &root };
    CXmlNode* next = root.GetFirstChild();
    while (!open.empty()) {
        if (!next) {
            json.EndArray();
            json.EndObject();
            open.pop_back();
            if (!open.empty())
                next = open.back()->GetNextChild();
            continue;
        }
        json.BeginObject();
        WriteElementFields(json, *next);
        open.push_back(next);
        next = next->GetFirstChild();
    }
}

} // namespace

int InspectSite(const CString& path, std::string& out, CString& error)
{
    CString text;
    if (!ReadSiteFile(path, text, error))
        return 1;
    CXmlDocument doc;
    doc.Parse(text);
    CJsonWriter json(out);
    WriteTree(json, doc.m_Root);
    out += '\n';
    return 0;
}

#include "Inspect.h"

#include "JsonWriter.h"
#include "platform/Unicode.h"
#include "site/XmlDocument.h"

#include <fstream>
#include <iterator>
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
    std::ifstream file(Utf16ToUtf8(path.View()), std::ios::binary);
    if (!file) {
        error.Format(u"%s: cannot open the site text", path);
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string_view text(bytes);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    CXmlDocument doc;
    doc.Parse(Utf8ToUtf16(text));
    CJsonWriter json(out);
    WriteTree(json, doc.m_Root);
    out += '\n';
    return 0;
}

#include "Inspect.h"

#include "JsonWriter.h"
#include "RecordFile.h"

namespace {

void WriteItems(CJsonWriter& json, const CMenuItemArray& top)
{
    struct Frame {
        const CMenuItemArray* items;
        size_t next;
    };
    std::vector<Frame> stack { { &top, 0 } };
    json.BeginArray();
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.items->size()) {
            stack.pop_back();
            json.EndArray();
            if (!stack.empty())
                json.EndObject();
            continue;
        }
        const CMenuItem& item = (*frame.items)[frame.next++];
        json.BeginObject();
        json.Key("m_strText");
        json.String(item.m_strText);
        json.Key("m_strURL");
        json.String(item.m_strURL);
        json.Key("m_strTarget");
        json.String(item.m_strTarget);
        json.Key("m_strReserved");
        json.String(item.m_strReserved);
        json.Key("m_strTextCopy");
        json.String(item.m_strTextCopy);
        json.Key("m_bExpanded");
        json.Number(item.m_bExpanded);
        json.Key("m_SubItems");
        json.BeginArray();
        stack.push_back({ &item.m_SubItems, 0 });
    }
}

} // namespace

int InspectRecord(const CString& path, std::string& out, CString& error)
{
    CMenuSettings settings;
    RecordProgress progress;
    if (!ReadRecordFile(path, settings, progress, error))
        return 1;

    CJsonWriter json(out);
    json.BeginObject();
    if (progress.versionRead) {
        json.Key("version");
        json.Number(progress.version);
        json.Key("m_Items");
        WriteItems(json, settings.m_Items);
    }
    for (int i = 0; i < progress.fieldsRead; ++i) {
        const RecordField& field = kRecordFields[i];
        json.Key(field.name);
        switch (field.kind) {
        case RecordField::Kind::Int:
            json.Number(settings.*field.pInt);
            break;
        case RecordField::Kind::Color:
            json.Number(settings.*field.pColor);
            break;
        case RecordField::Kind::String:
            json.String(settings.*field.pString);
            break;
        }
    }
    if (progress.mapStarted) {
        json.Key("m_BreakpointData");
        json.StringMap(settings.m_BreakpointData);
    }
    json.CloseAll();
    out += '\n';
    return 0;
}

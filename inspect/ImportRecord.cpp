#include "Inspect.h"

#include "JsonReader.h"
#include "OutputFile.h"
#include "PendingPublish.h"
#include "RecordJson.h"
#include "RecordFile.h"
#include "platform/FileSystem.h"

int ImportRecord(const CString& jsonPath, const CString& recordPath, CString& error)
{
    error = PendingPublishProblem(recordPath);
    if (!error.IsEmpty())
        return 1;
    std::string text;
    const CString problem = AfxReadInputFile(jsonPath, text);
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the JSON: %s", jsonPath, problem);
        return 1;
    }
    CMenuSettings settings;
    try {
        ReadRecordJson(text, settings);
    } catch (const JsonError& e) {
        error.Format(u"%s:%u:%u: %s", jsonPath, static_cast<unsigned long long>(e.line),
            static_cast<unsigned long long>(e.column), e.reason);
        return 1;
    }
    return WriteOutputFile(recordPath, StoredRecordBytes(settings), u"record", error) ? 0 : 1;
}

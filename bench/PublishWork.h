// What ./corvane publish does with a record: natively in this process (load, markup, style sheet, script,
// the page, its UTF-8, the file), and the command itself under Wine, for the two side by side.
#pragma once

#include <string>

// Publishes the record's menu natively into the file; false when the record cannot be read.
bool PublishNatively(const std::string& record, const std::string& page);

// Runs ./corvane publish with the record into the folder; false when the command fails or the Windows
// build is missing.
bool PublishUnderWine(const std::string& record, const std::string& folder);
// Whether the Windows build is there to run.
bool CanPublishUnderWine();

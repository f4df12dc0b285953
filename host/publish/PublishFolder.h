// Puts a set of files into a folder as one step: all of them or, on failure, none.
#pragma once

#include "platform/String.h"

#include <string>
#include <vector>

struct PublishedFile {
    CString name;  // in the folder, "\" between sub-folders
    std::string bytes;
};

// Writes the files into a staging folder inside the target first (a missing target is made for it), then
// replaces only these files (PublishSwitch.h), holding the target's lock throughout, so that a failure, an
// interruption or a kill leaves it, once the next publish into it has recovered, holding all its old files or
// all the new ones. Throws HostError or Interrupted, leaving the target as it was (a target made for the
// publish is removed again) and no staging folder behind.
void PublishFiles(const CString& folder, const std::vector<PublishedFile>& files);

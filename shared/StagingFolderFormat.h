// What a publish makes for itself in the folder it publishes into, as the host makes it and the module's tool
// recognises it (the tool refuses to write a record where a publish is unfinished).
#pragma once

#include <string_view>

// Every name a publish takes for itself starts so; no published file may.
inline constexpr std::u16string_view kPublishOwnPrefix = u".publishing";
// The lock: a hidden file that a publish holds locked while it runs.
inline constexpr std::u16string_view kPublishLockName = u".publishing.lock";
// A staging folder: this prefix and kStagingSuffixDigits hexadecimal digits.
inline constexpr std::u16string_view kStagingFolderPrefix = u".publishing-";
inline constexpr int kStagingSuffixDigits = 16;
// Made first in a staging folder, removed last, holding exactly this text.
inline constexpr std::u16string_view kStagingMarkerName = u"staging.marker";
inline constexpr std::string_view kStagingMarkerText = "A staging folder of a Corvane publish.\r\n";
// Present from the first change in the target until the switch is committed or undone.
inline constexpr std::u16string_view kStagingJournalName = u"journal.json";
inline constexpr std::u16string_view kStagingNewFolder = u"new";
inline constexpr std::u16string_view kStagingOldFolder = u"old";

// Whether the text is a staging folder's suffix: kStagingSuffixDigits hexadecimal digits.
constexpr bool IsStagingSuffix(std::u16string_view text)
{
    if (text.size() != static_cast<size_t>(kStagingSuffixDigits))
        return false;
    for (const char16_t c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

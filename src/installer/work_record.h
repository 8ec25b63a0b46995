#pragma once

#include <optional>
#include <string>

#include <vector>

// What the start-up keeps about the staged work from one start to the next, in "KavalonState.ini" beside the install
// logs: how often a removal has failed, and which call into a plug-in never returned. The file belongs to one
// installation, and it knows a staged file by its kind's folder and its long name, of any letters: a path spelt short
// or long, in any case, reaches the same entry. The file is always replaced whole, so a process killed while it writes
// leaves the old one. When it cannot be written, nothing is kept.

namespace norvane {

/// What the starts that tried a removal request and failed have met.
struct RemovalTries {
    int failedStarts = 0;
    /// Of those, the starts at which a pre-uninstall module did not load.
    int unloadedStarts = 0;
    /// The file names of the installed definitions of the same extension that were there at the first try. They are no
    /// installation since the request.
    std::vector<std::wstring> installedBefore;
};

RemovalTries TriesOf(const std::wstring& request);

/// Keeps them, all in one step; no failed start forgets them. False when they could not be kept.
bool KeepTries(const std::wstring& request, const RemovalTries& tries);

/// A re-staging of a definition under way, by the names in their kind folder of the staging folder of the files that
/// it sets aside and of those that it puts in their places. A former name is empty where there was no such file.
struct Restaging {
    std::wstring definition;
    std::wstring archive;
    std::wstring formerDefinition;
    std::wstring formerArchive;
    std::wstring newDefinition;
    std::wstring newArchive;
};

/// Kept for the definition staged in `folder`, before anything moves, so that the next start can take back what a
/// re-staging that was cut short set aside. False when it could not be kept.
bool KeepRestaging(const std::wstring& folder, const Restaging& restaging);
/// Forgets the re-staging of the definition at `staged`. False when it could not be forgotten.
bool ForgetRestaging(const std::wstring& staged);
/// The re-stagings of definitions in `folder` that are kept.
std::vector<Restaging> RestagingsIn(const std::wstring& folder);

/// The number of starts at which the staged file `staged` has failed.
int FailedStarts(const std::wstring& staged);

/// Keeps that number; 0 forgets the file. False when the number could not be kept.
bool KeepFailedStarts(const std::wstring& staged, int count);

/// A file staged anew under `staged` is new work: what was kept for an earlier one of that path is forgotten. False
/// when something is still kept for it.
bool ForgetStagedFile(const std::wstring& staged);

/// Marks the definition `staged` while a call into its plug-in runs. `failure` is the line that a failure of the call
/// writes to the log: a process that crashes or hangs in the call leaves it for the next start.
class CallUnderWay {
public:
    CallUnderWay(std::wstring staged, const std::wstring& failure);
    CallUnderWay(const CallUnderWay&) = delete;
    CallUnderWay& operator=(const CallUnderWay&) = delete;
    ~CallUnderWay();

private:
    std::wstring m_strStaged;
};

/// The line of a call for `staged` that never returned, which is forgotten now; nothing when there was none.
std::optional<std::wstring> TakeUnfinishedCall(const std::wstring& staged);

} // namespace norvane

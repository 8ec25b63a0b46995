#pragma once

#include <optional>
#include <string>

// What the start-up keeps about the staged work from one start to the next, in "KavalonState.ini" beside the install
// logs: how often a removal has failed, and which call into a plug-in never returned. Its keys are the full paths of
// staged files, of any letters. The file is always replaced whole, so a process killed while it writes leaves the old
// one. When it cannot be written, nothing is kept.

namespace norvane {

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

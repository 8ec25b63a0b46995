#pragma once

namespace norvane {

/// The end of a factory whose class keeps its constructor from NfxCreate(): the new record, which may be null, with
/// one reference for the caller.
template <class Record>
Record* Referenced(Record* record)
{
    if (record)
        record->AddRef();
    return record;
}

} // namespace norvane

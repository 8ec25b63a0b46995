#pragma once

#include <norvane/base/guid.h>

#include <oaidl.h>

/// A plug-in, be it a module of its own or built into Duza.ro. Besides its own identifier, it answers QueryInterface()
/// for the interfaces of what it contributes, while it is started; NPlugin says in which order a host calls it.
struct NIPlugin : IDispatch {
    static constexpr GUID kIid = NfxGuid("0C68BF7B-37F5-4828-8B9A-D3811004B4F7");

    virtual bool InitializePlugin() = 0;
    virtual bool FinalizePlugin() = 0;
};

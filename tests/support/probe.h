#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/host/plugin_interface.h>

namespace support {

/// An interface object that tells when it is destroyed.
class Probe : public NDualBase<NIPlugin> {
public:
    explicit Probe(bool& destroyed) : m_bDestroyed(destroyed) {}
    ~Probe() override { m_bDestroyed = true; }

    bool InitializePlugin() override { return true; }
    bool FinalizePlugin() override { return true; }

private:
    bool& m_bDestroyed;
};

} // namespace support

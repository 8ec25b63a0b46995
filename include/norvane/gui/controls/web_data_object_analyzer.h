#pragma once

#include <norvane/base/holders.h>
#include <norvane/base/object.h>
#include <norvane/host/ole_data.h>
#include <norvane/text/string.h>

/// Finds a name and an address in what another program dropped. When it finds none, the caller's string stays as it
/// was. For the main thread.
class NORVANE_API NWebDataObjectAnalyzer : public NObject {
public:
    /// Holds a reference of its own, and so does every copy.
    explicit NWebDataObjectAnalyzer(NIOleDataObject* object);
    NWebDataObjectAnalyzer(const NWebDataObjectAnalyzer& other);
    NWebDataObjectAnalyzer& operator=(const NWebDataObjectAnalyzer& other);
    ~NWebDataObjectAnalyzer() override;

    /// The title of the first file that is described, or else of the first that is dropped.
    bool GetName(NString& name);

    /// The first dropped file's address when it is an Internet shortcut, or its path when it is not; without files,
    /// the dropped text.
    bool GetUri(NString& uri);

protected:
    NString GetInternetShortcutUrl(const NString& path);

private:
    NComPtr<NIOleDataObject> m_pObject;
};

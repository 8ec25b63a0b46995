#pragma once

#include <norvane/base/memory.h>

/// A scope that keeps the elevated helper running, so that nested operations share one run of it. The first
/// EnsureInstance() starts the helper, and the end of the last such object stops it. Safe from any thread.
///
/// The operations are those of NKaVe. Without a helper they do nothing, and Join() answers false.
class NORVANE_API NVeSession : public NHeapObject {
public:
    NVeSession();
    /// A copy counts like any other.
    NVeSession(const NVeSession& other);
    NVeSession& operator=(const NVeSession& other);
    virtual ~NVeSession();

    /// False when the helper cannot be started.
    static bool EnsureInstance();

    virtual void CopyFileW(const wchar_t* source, const wchar_t* target);
    virtual void MoveFileW(const wchar_t* source, const wchar_t* target);
    virtual void DeleteFileW(const wchar_t* path);
    virtual void CreateDirectoryW(const wchar_t* path);
    virtual void RemoveDirectoryW(const wchar_t* path);
    virtual void WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                            const wchar_t* file);
    virtual void WritePrivateProfileStringNULL(const wchar_t* section, const wchar_t* key, const wchar_t* file);
    /// False when a command since the last Join() was not sent or never consumed.
    virtual bool Join();
    virtual void RegisterProgID(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                                const wchar_t* program, const wchar_t* menuText);
    virtual void UnRegisterProgID(const wchar_t* first, const wchar_t* second);
    /// Answers as Join() does, whatever the helper reports.
    virtual bool UpgradeVista();
    virtual void RegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                                  const wchar_t* program, const wchar_t* menuText, const wchar_t* description);
    virtual void UnRegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application);
    virtual void RegisterAPI(const wchar_t* text);
    virtual void UnRegisterAPI();
    virtual void DoPostInstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot);
    virtual void DoPreUninstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot);
};

#pragma once

#include <norvane/base/object.h>
#include <norvane/os/helper_protocol.h>

/// The link to Ve.exe, which lies beside the host executable and does the work that needs raised rights. Commands are
/// queued and done in order; what the helper makes of one is not reported. A command with a text too long for its
/// field in NVeEntry is not sent, except that the registration commands cut their texts.
///
/// For one thread at a time. Threads that share the helper go through NVeSession.
class NORVANE_API NKaVe : public NObject {
public:
    NKaVe();
    NKaVe(const NKaVe&) = delete;
    NKaVe& operator=(const NKaVe&) = delete;
    /// Does not stop the helper.
    ~NKaVe() override;

    /// The one link, with the helper started; null when it cannot be started. A helper that was told to quit, or the
    /// copy of itself that it handed over to, is first given the time to read that.
    static NKaVe* GetInstance();
    /// Waits for the commands, tells the helper to quit and destroys the link.
    static void DeleteInstance();

    static NKaVe* m_oInstance;

protected:
    /// Waits while the queue is full.
    virtual void AddEntry(NVE_SHMEM_TYPE command, const wchar_t* a, const wchar_t* b, const wchar_t* c,
                          const wchar_t* d);
    /// 1 when the helper was started, otherwise 0.
    virtual int InvokeProcess();
    virtual void StopProcess();

public:
    virtual void CopyFileW(const wchar_t* source, const wchar_t* target);
    virtual void MoveFileW(const wchar_t* source, const wchar_t* target);
    virtual void DeleteFileW(const wchar_t* path);
    virtual void CreateDirectoryW(const wchar_t* path);
    virtual void RemoveDirectoryW(const wchar_t* path);
    virtual void WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                            const wchar_t* file);
    /// Deletes the key.
    virtual void WritePrivateProfileStringNULL(const wchar_t* section, const wchar_t* key, const wchar_t* file);

    /// Waits until the helper has worked through every command. False when a command since the last Join() was not
    /// sent, or when the process that was started has ended and nothing was consumed for ten minutes, the time that a
    /// person may take to answer the elevation prompt of a copy with raised rights; within seconds once no process runs
    /// that Ve.exe at all. From then on none is sent.
    virtual bool Join();

    virtual void RegisterProgID(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                                const wchar_t* program, const wchar_t* menuText);
    virtual void UnRegisterProgID(const wchar_t* first, const wchar_t* second);
    /// Waits for the helper, and answers 1 when it reports success, otherwise 0.
    virtual int UpgradeVista();
    virtual void RegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application,
                                  const wchar_t* program, const wchar_t* menuText, const wchar_t* description);
    virtual void UnRegisterProgIDEx(const wchar_t* company, const wchar_t* product, const wchar_t* application);
    virtual void RegisterAPI(const wchar_t* text);
    virtual void UnRegisterAPI();

    /// Have the helper call NPI_PostInstall or NPI_PreUninstall of a plug-in.
    virtual void DoPostInstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot);
    virtual void DoPreUninstall(const wchar_t* module, const wchar_t* hostExecutable, const wchar_t* profileRoot);

private:
    bool WaitUntilConsumed();
    bool MakeRoom();
    void Disconnect();

    HANDLE m_hMapping = nullptr;
    NVeBlock* m_pBlock = nullptr;
    HANDLE m_hProcess = nullptr;
    bool m_bCommandLost = false;
    bool m_bHelperGone = false;
};

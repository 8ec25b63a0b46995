#pragma once

#include <norvane/text/string.h>

/// Helpers around the operating system. They run on the caller's thread, and any thread may call those that do not
/// need the theme manager or a string table. A null text counts as the empty one. What makes or reads a shortcut needs
/// COM to be initialised on the calling thread.
class NORVANE_API NMisc : public NHeapObject {
public:
    // Files and folders

    /// True for a folder too.
    static bool IsFileExist(const wchar_t* path);
    /// 0 when the file cannot be opened; the largest number for a file of 4 GB or more.
    static unsigned GetFileSize(const wchar_t* path);
    /// `extension` includes its dot. Letter case is ignored.
    static bool IsFileExt(const wchar_t* path, const wchar_t* extension);

    /// Looks for `name` in two HostFolders, each followed by its fallback. `path` is written only on success.
    static bool IsFileExistInFolder(unsigned firstFolder, unsigned secondFolder, const wchar_t* name, NString& path);
    /// Looks in the current style's language folder, the resource root and then the resource folders. `path` is
    /// emptied on failure.
    static bool FindResourceFile(const wchar_t* name, NString& path);

    /// Deletes a read-only file too. True as well when there is none.
    static bool DeleteFileSafety(const wchar_t* path);
    /// Deletes all it can; read-only files stay. A link is removed without touching what it points to.
    static bool RemoveRecursiveDirectory(const wchar_t* folder);
    /// Copies all it can, and answers false when anything could not be copied. A file that is kept because `overwrite`
    /// is false is no failure. A destination inside the source is refused.
    static bool CopyRecursiveDirectory(const wchar_t* destination, const wchar_t* source, bool overwrite);

    /// The folder of a CSIDL number, without a trailing backslash. Free `*path` with NfxFree() whatever the answer.
    static bool GetSpecialFolderPath(HWND owner, wchar_t** path, int folder, bool create);
    /// These two end in a backslash, or are empty.
    static NString GetSpecialFolder(int folder);
    static NString GetQuickLaunchFolder();

    /// A name in the profile's temporary folder that differs for each installation and each Windows user.
    static bool CreateTempLogFilePath(const wchar_t* prefix, NString& path);

    // Launching

    static bool ShellExecuteSystemDirectory(HWND owner, const wchar_t* verb, const wchar_t* file,
                                            const wchar_t* parameters, const wchar_t* workingFolder, int show);
    static bool ShellExecuteWindowsDirectory(HWND owner, const wchar_t* verb, const wchar_t* file,
                                             const wchar_t* parameters, const wchar_t* workingFolder, int show);
    static bool OpenExplorer(HWND owner, const wchar_t* parameters, const wchar_t* workingFolder);
    /// The address reaches Internet Explorer as one argument, whatever it holds.
    static bool OpenIE(const wchar_t* address);

    // Versions

    static bool IsWinNT();
    static bool IsWin9X();
    /// All three are false outside the NT family. Upper and lower are strict.
    static bool IsWinVerEqual(unsigned major, unsigned minor);
    static bool IsWinVerUpper(unsigned major, unsigned minor);
    static bool IsWinVerLower(unsigned major, unsigned minor);
    /// Windows XP itself counts.
    static bool MiscIsHigherWindowsXP();
    static NString GetOSLongName();

    /// Kept once it has been read. Empty without Internet Explorer.
    static NString GetIEVerString();
    /// Always true; the numbers are 0 when the version is unknown. Only the first digit of the minor number counts.
    static bool GetIEVer(unsigned& major, unsigned& minor, bool refresh);
    static bool IsIEVerEqual(unsigned major, unsigned minor);
    static bool IsIEVerUpper(unsigned major, unsigned minor);
    static bool IsIEVerLower(unsigned major, unsigned minor);

    /// 0 before Windows Vista, 1 with desktop composition, 2 with visual styles alone, 3 with neither.
    static unsigned GetVistaThemeKind();

    /// The version of the host that this library belongs to.
    static unsigned GetClientMajorNumber();
    static unsigned GetClientMinorNumber();
    static unsigned GetClientReleaseNumber();
    static unsigned GetClientBuildNumber();
    static unsigned GetClientKind();

    // Languages

    /// The language id and the name, such as "ja-JP", of the system locale.
    static unsigned GetOSLocaleLangID();
    static NString GetLocaleString();
    /// The language of the Windows user interface.
    static WORD GetDefaultLangID();
    static WORD GetDefaultPrimaryLangID();
    static WORD GetDefaultSubLangID();
    static WORD GetDefaultSortID();
    /// The full id of the language chosen in the host; without one, the primary id of the default language.
    static WORD GetLangID();
    /// "japanese", "simplified_chinese" or "english". `langId` may be null.
    static NString GetUserLangFolder(WORD* langId);
    /// Empty when Windows has no such text in that language.
    static NString GetFormatMessage(DWORD messageId, DWORD languageId);

    // Keys and mouse buttons

    static bool IsShiftDown();
    static bool IsCtrlDown();
    static bool IsAltDown();
    /// The physical button, unless `honourSwap` asks for the one that plays its role.
    static bool IsLeftButtonDown(bool honourSwap);
    static bool IsRightButtonDown(bool honourSwap);
    static NString KeyToString(unsigned key);
    /// 0 for an unknown name. "Applications" and "F20" to "F24" are written but not read.
    static unsigned StringToKey(const wchar_t* name);

    // Texts

    /// Splits "action(parameter)"; false and a null parameter without a parenthesis. Free both with NfxFree().
    static bool SplitActionParam(const wchar_t* text, wchar_t** action, wchar_t** parameter);
    /// '*' stands for any run of characters and '?' for one. The case of A to Z is ignored.
    static bool IsMatchWildcard(const wchar_t* pattern, const wchar_t* text);
    /// Letter case counts.
    static NString SafeReplaceString(const wchar_t* text, const wchar_t* search, const wchar_t* replacement);
    /// The case of A to Z is ignored.
    static NString FastReplaceString(const wchar_t* text, const wchar_t* search, const wchar_t* replacement);
    /// Doubles '&', and ends with "..." once `maxWidth` is exceeded. A full-width character counts as two.
    static NString ToMenuString(const wchar_t* text, unsigned maxWidth);
    static bool FindCharInString(const wchar_t* text, wchar_t character);
    static bool FindOneOfCharsInString(const wchar_t* text, const wchar_t* characters);

    /// False for an empty text, and when the clipboard could not be set.
    static bool SetClipboardText(const wchar_t* text);
    /// `text` is written only on success.
    static bool GetClipboardText(NString& text);

    /// 16 or 32 bytes as lower-case hexadecimal digits: stable names, with no cryptographic strength.
    static bool CreateHash16(const wchar_t* text, NString& hash);
    static bool CreateHash32(const wchar_t* text, NString& hash);

    // Safe file names and shortcuts

    static NString ReplaceUnuseFileNameChar(const NString& text, wchar_t replacement);
    /// Replaces forbidden characters, cuts the part before the extension at 80 characters and puts `prefix` before a
    /// device name. A null replacement means "-", a null or empty prefix "_".
    static NString MakeSurePrettyFileName(const wchar_t* name, const wchar_t* replacement = nullptr,
                                          const wchar_t* prefix = nullptr);

    /// Creates the folder too. The file's name goes through MakeSurePrettyFileName().
    static bool CreateInternetShortcutFile(const wchar_t* path, const wchar_t* address);
    /// Empty unless the path ends in ".url" and can be read.
    static NString GetInternetShortcutUrl(const wchar_t* path);

    /// `name` is the file name of a shortcut to the host in the user's Startup folder.
    static bool IsRegisterStartup(const wchar_t* name);
    static void RegisterStartup(const wchar_t* name, const wchar_t* arguments);
    static void UnRegisterStartup(const wchar_t* name);

    /// Write or delete "Brisvel.lnk"; one that points to another program is not deleted. Always true.
    static bool SetupShowIcons(bool desktop, bool quickLaunch);
    static bool SetupHideIcons(bool desktop, bool quickLaunch);
};

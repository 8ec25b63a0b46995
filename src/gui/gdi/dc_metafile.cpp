#include <norvane/gui/gdi/dc.h>

#include <algorithm>
#include <cstring>

namespace {

/// The beginning of a METARECORD. Parameters beyond its end are 0; pairs are stored with y before x.
struct RecordHead {
    DWORD sizeInWords;
    WORD function;
    short word[4];
};

/// A copy, because records lie on 16-bit boundaries only.
RecordHead HeadOf(const void* record)
{
    RecordHead head{};
    std::memcpy(&head.sizeInWords, record, sizeof head.sizeInWords);
    std::memcpy(&head, record, std::min<size_t>(head.sizeInWords, sizeof head / sizeof(WORD)) * sizeof(WORD));
    return head;
}

/// Selects `object` when it is a font, and answers whether it is.
bool SelectIfFont(HDC dc, HGDIOBJ object)
{
    const DWORD type = GetObjectType(object);
    if (type != 0)
        return type == OBJ_FONT && SelectObject(dc, object);

    // Old systems do not tell the type, but only a font can replace a font.
    const HGDIOBJ probe = GetStockObject(SYSTEM_FONT);
    const HGDIOBJ font = SelectObject(dc, probe);
    const HGDIOBJ replaced = SelectObject(dc, object);
    if (replaced == probe)
        return true;
    SelectObject(dc, font);
    SelectObject(dc, replaced);
    return false;
}

/// Plays the records that change the state of the device context; false for every other.
bool PlayStateRecord(NDCT<1>& dc, const RecordHead& record)
{
    const auto& word = record.word;
    switch (record.function) {
    case META_SETMAPMODE:
        dc.SetMapMode(word[0]);
        return true;
    case META_SETWINDOWEXT:
        dc.SetWindowExt(word[1], word[0]);
        return true;
    case META_SETWINDOWORG:
        dc.SetWindowOrg(word[1], word[0]);
        return true;
    case META_SETVIEWPORTEXT:
        dc.SetViewportExt(word[1], word[0]);
        return true;
    case META_SETVIEWPORTORG:
        dc.SetViewportOrg(word[1], word[0]);
        return true;
    case META_OFFSETVIEWPORTORG:
        dc.OffsetViewportOrg(word[1], word[0]);
        return true;
    case META_SCALEWINDOWEXT:
        dc.ScaleWindowExt(word[3], word[2], word[1], word[0]);
        return true;
    case META_SCALEVIEWPORTEXT:
        dc.ScaleViewportExt(word[3], word[2], word[1], word[0]);
        return true;
    case META_SAVEDC:
        dc.SaveDC();
        return true;
    case META_RESTOREDC:
        dc.RestoreDC(word[0]);
        return true;
    case META_SETBKCOLOR:
        dc.SetBkColor(MAKELONG(word[0], word[1]));
        return true;
    case META_SETTEXTCOLOR:
        dc.SetTextColor(MAKELONG(word[0], word[1]));
        return true;
    }
    return false;
}

} // namespace

bool NDCT<1>::PlayMetaFile(HMETAFILE metafile)
{
    if (GetDeviceCaps(TECHNOLOGY) == DT_METAFILE)
        return ::PlayMetaFile(m_hDC, metafile);
    return EnumMetaFile(m_hDC, metafile, EnumMetaFileProc, reinterpret_cast<LPARAM>(this));
}

int CALLBACK NDCT<1>::EnumMetaFileProc(HDC dc, HANDLETABLE* handles, METARECORD* record, int handleCount, LPARAM data)
{
    NDCT& target = *reinterpret_cast<NDCT*>(data);
    const RecordHead head = HeadOf(record);
    if (head.function == META_SELECTOBJECT) {
        const HGDIOBJ* const objects = handles->objectHandle;
        const WORD index = head.word[0];
        if (index >= handleCount || SelectIfFont(target, objects[index]))
            return TRUE;
    }
    if (!PlayStateRecord(target, head))
        PlayMetaFileRecord(dc, handles, record, handleCount);
    return TRUE;
}

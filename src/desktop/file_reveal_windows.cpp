#include "file_reveal.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

// SHOpenFolderAndSelectItems opens the Explorer window of the file's folder with the file
// selected: the file's item list comes from SHParseDisplayName and is freed with CoTaskMemFree.
// The call needs COM on the calling thread; Qt's UI thread has it already, and CoInitializeEx
// only adds a reference there.
namespace kinelo::desktop {

bool showInFolder(const QString& path)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const QString native = QDir::toNativeSeparators(path);
    PIDLIST_ABSOLUTE item = nullptr;
    bool shown = false;
    if (SUCCEEDED(SHParseDisplayName(reinterpret_cast<const wchar_t*>(native.utf16()), nullptr, &item, 0, nullptr))) {
        shown = SUCCEEDED(SHOpenFolderAndSelectItems(item, 0, nullptr, 0));
        CoTaskMemFree(item);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return shown;
}

bool openWithSystem(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kinelo::desktop

#include "desktop_notifier.h"

#include <QGuiApplication>
#include <windows.h>
#include <shellapi.h>

// The message ("balloon", a toast on Windows 10 and later) of the program's icon in the
// notification area: Shell_NotifyIconW with a NOTIFYICONDATAW. The icon is added (NIM_ADD) with
// the first message, switched to the version 4 behaviour (NIM_SETVERSION), and each message is a
// NIM_MODIFY with NIF_INFO: szInfoTitle and szInfo, cut to their sizes. The area shows one
// message of a program at a time, each taking the place of the last, so a key never shows two.
// The icon is deleted (NIM_DELETE) with the notifier. The window it names is a message-only
// window of the process, which the icon needs but which receives nothing the program uses.
namespace kinelo::desktop {

namespace {

constexpr UINT kIconId = 1;

class TrayNotifier final : public DesktopNotifier
{
public:
    ~TrayNotifier() override
    {
        if (!m_added)
            return;
        NOTIFYICONDATAW data = baseData();
        Shell_NotifyIconW(NIM_DELETE, &data);
        DestroyWindow(m_window);
    }

    void notify(const QString&, const QString& title, const QString& text) override
    {
        if (!m_added && !addIcon())
            return;
        NOTIFYICONDATAW data = baseData();
        data.uFlags = NIF_INFO;
        copyInto(data.szInfoTitle, title);
        copyInto(data.szInfo, text);
        data.dwInfoFlags = NIIF_INFO;
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }

private:
    template <size_t N>
    static void copyInto(wchar_t (&target)[N], const QString& text)
    {
        const QString cut = text.left(int(N) - 1);
        cut.toWCharArray(target);
        target[cut.size()] = L'\0';
    }

    NOTIFYICONDATAW baseData() const
    {
        NOTIFYICONDATAW data = {};
        data.cbSize = sizeof(data);
        data.hWnd = m_window;
        data.uID = kIconId;
        return data;
    }

    bool addIcon()
    {
        m_window = CreateWindowExW(0, L"STATIC", L"Kinelo", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (!m_window)
            return false;
        NOTIFYICONDATAW data = baseData();
        data.uFlags = NIF_ICON | NIF_TIP;
        // The program's icon, named IDI_ICON1 in the executable's resources.
        data.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"IDI_ICON1");
        copyInto(data.szTip, QGuiApplication::applicationDisplayName());
        if (!Shell_NotifyIconW(NIM_ADD, &data)) {
            DestroyWindow(m_window);
            return false;
        }
        data.uVersion = NOTIFYICON_VERSION_4;
        Shell_NotifyIconW(NIM_SETVERSION, &data);
        m_added = true;
        return true;
    }

    HWND m_window = nullptr;
    bool m_added = false;
};

} // namespace

std::unique_ptr<DesktopNotifier> makeDesktopNotifier()
{
    return std::make_unique<TrayNotifier>();
}

} // namespace kinelo::desktop

#pragma once

#include "app/app_context.h"
#include "app/app_shell.h"
#include "app/message_bar.h"
#include "app/router.h"
#include "main/composition.h"
#include "support/store_writes.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The program's core without a window: a store in a folder of its own, the shell with its router,
// registry and message bar, the work that outlives routes, and every controller's factory. The
// message bar's texts are kept in the order shown.
namespace kinelo::test {

class ShellFixture
{
public:
    ~ShellFixture() { close(); }

    // Opens the store of the installation in the fixture's folder, emptied first unless the
    // store of an earlier opening is to be found again. The store knows the program's version
    // and, when one is given, the service's base address.
    void open(const app::InstallSettings& install, const QString& baseUrl = {}, bool keepStore = false)
    {
        close();
        if (!keepStore)
            emptyFolder();
        m_install = install;
        m_store = std::make_unique<store::LocalStore>(m_dir.path(), m_install.discoveryUrl);
        test::seed(m_store->settings().setVersion(QStringLiteral("1.0.0")));
        if (!baseUrl.isEmpty())
            test::seed(m_store->settings().setBaseUrl(baseUrl));
        m_shell = std::make_unique<app::AppShell>(app::routeTable(), nullptr);
        m_context = std::make_unique<app::AppContext>(*m_store, m_install, *m_shell);
        app::addControllerFactories(*m_context);
        m_bars.clear();
        QObject::connect(m_shell->messageBar(), &app::MessageBar::shown, m_shell.get(),
                         [this](const QString& title, const QString& text) { m_bars.append(title + " | " + text); });
    }

    // The controllers go first, then the work they used, then the store.
    void close()
    {
        m_shell.reset();
        m_context.reset();
        m_store.reset();
    }

    store::LocalStore& store() { return *m_store; }
    app::AppShell& shell() { return *m_shell; }
    app::AppContext& context() { return *m_context; }
    app::Router& router() { return *m_shell->router(); }
    QString folder() const { return m_dir.path(); }

    // What the message bar showed, each as "title | text".
    const QStringList& bars() const { return m_bars; }
    void clearBars() { m_bars.clear(); }

    // The live controller of the given type, which a route on the stack lists.
    template <typename Controller>
    Controller* controller()
    {
        return m_shell->registry().find<Controller>();
    }

private:
    void emptyFolder()
    {
        const QDir folder(m_dir.path());
        const QStringList names = folder.entryList(QDir::Files);
        for (const QString& name : names)
            QFile::remove(folder.filePath(name));
    }

    QTemporaryDir m_dir;
    app::InstallSettings m_install;
    std::unique_ptr<store::LocalStore> m_store;
    std::unique_ptr<app::AppShell> m_shell;
    std::unique_ptr<app::AppContext> m_context;
    QStringList m_bars;
};

} // namespace kinelo::test

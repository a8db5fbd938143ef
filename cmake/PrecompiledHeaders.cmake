# The headers that nearly every file of a library parses, compiled once per library. The sets grow
# with the layers: a library precompiles only what it may include, so that no file sees a header of
# a module its library does not link. A build without them: -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON.

set(kinelo_pch_core_headers
    <algorithm> <functional> <memory> <optional> <utility> <vector>
    <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
    <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QLoggingCategory> <QObject> <QPointer>
    <QSet> <QString> <QStringList> <QTemporaryDir> <QTimer> <QUrl> <QVariant>)

set(kinelo_pch_net_headers ${kinelo_pch_core_headers}
    <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest> <QCoroTask> <QCoroNetworkReply>)

# The program's views, and the sources that the QML compiler and the type registration generate.
set(kinelo_pch_quick_headers ${kinelo_pch_net_headers}
    <QAbstractListModel> <QColor> <QGuiApplication> <QImage> <QQmlEngine> <QQuickItem>
    <QQuickWindow> <QtQml/qqmlprivate.h> <QtQml/qqmlregistration.h>)

# The development service: the HTTP server's header brings most of the standard library.
set(kinelo_pch_devserver_headers ${kinelo_pch_net_headers} <QImage> <QPainter> <httplib.h>)

# kinelo_precompile_headers(<target> <core|net|quick|devserver>)
function(kinelo_precompile_headers target set)
    target_precompile_headers(${target} PRIVATE ${kinelo_pch_${set}_headers})
endfunction()

# Programs that link the program's library (tests, benchmarks) share one precompiled set, held by
# an object library made only for it: the library's own compile settings carry what only it uses
# (libmpv's flags), and a set is only taken by files compiled with the macros it was made with. For
# that reason too the set leaves out Qt's test headers, which read macros naming each test's folder.
function(kinelo_reuse_program_headers target)
    if(NOT TARGET kinelo_program_pch)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/kinelo_program_pch.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled headers of the programs on kinelo_core.\n")
        add_library(kinelo_program_pch OBJECT ${source})
        set_target_properties(kinelo_program_pch PROPERTIES AUTOMOC OFF)
        target_link_libraries(kinelo_program_pch PRIVATE kinelo_core)
        kinelo_precompile_headers(kinelo_program_pch quick)
    endif()
    target_precompile_headers(${target} REUSE_FROM kinelo_program_pch)
    # A test's moc output is included by its own source, which leaves the generated file empty; it
    # would cost more to load the set than to compile it bare.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

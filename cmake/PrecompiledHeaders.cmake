# The headers that nearly every file of a library parses, compiled once per library. The sets grow
# with the layers: a library precompiles only what it may include, so that no file sees a header of
# a module its library does not link. A build without them: -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON.

set(kinelo_pch_core_headers
    <algorithm> <functional> <memory> <optional> <utility> <vector>
    <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
    <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QLoggingCategory> <QObject> <QPointer>
    <QSet> <QString> <QStringList> <QTimer> <QUrl> <QVariant>)

set(kinelo_pch_net_headers ${kinelo_pch_core_headers}
    <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest> <QCoroTask> <QCoroNetworkReply>)

# The program's views, and the sources that the QML compiler and the type registration generate.
set(kinelo_pch_quick_headers ${kinelo_pch_net_headers}
    <QAbstractListModel> <QColor> <QGuiApplication> <QImage> <QQmlEngine> <QQuickItem>
    <QQuickWindow> <QtQml/qqmlprivate.h> <QtQml/qqmlregistration.h>)

# The development service: the HTTP server's header brings most of the standard library.
set(kinelo_pch_devserver_headers ${kinelo_pch_net_headers} <QImage> <QPainter> <httplib.h>)

set(kinelo_pch_test_headers ${kinelo_pch_quick_headers}
    <QAbstractItemModelTester> <QSignalSpy> <QTemporaryDir> <QTest>)

# kinelo_precompile_headers(<target> <core|net|quick|test>)
function(kinelo_precompile_headers target set)
    target_precompile_headers(${target} PRIVATE ${kinelo_pch_${set}_headers})
endfunction()

# Tests that link the program share one precompiled set per folder: Qt's test library hands every
# test its folders as macros, and a set is only taken by files compiled with the same ones. An object
# library made only for it holds the set, with the compile settings of a test.
function(kinelo_reuse_test_headers target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "kinelo_test_pch_${folder}" holder)
    if(NOT TARGET ${holder})
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled headers of the tests.\n")
        add_library(${holder} OBJECT ${source})
        set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${holder} PRIVATE kinelo_core Qt6::Test Qt6::Network)
        kinelo_precompile_headers(${holder} test)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${holder})
    # A test's moc output is included by its own source, which leaves the generated file empty; it
    # would cost more to load the set than to compile it bare.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

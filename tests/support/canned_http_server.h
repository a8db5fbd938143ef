/*
 * Answers HTTP requests inside the test's own process with a reply set beforehand. The constructor
 * starts listening, each connection gets a handler for incoming bytes, and these are gathered per
 * socket until head and body are complete; then the request is recorded and the current reply
 * written. All of this runs from socket signals, so the test has to keep this thread's event loop
 * running while the client waits. The reply is chosen when the request is complete, not when the
 * connection opens.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace kinelo::test {

// A minimal HTTP/1.1 peer on 127.0.0.1 for tests of the client: it records every request and
// answers it with the canned reply of the moment, or leaves it unanswered.
class CannedHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QByteArray contentType;
        QByteArray body;
        QByteArray range;
    };

    struct Reply
    {
        // With defaults for all parameters a test names just the leading ones; before any
        // setReply() the server answers with status 200 and an empty body.
        Reply(int status = 200, QByteArray contentType = "application/json", QByteArray body = {},
              QList<QByteArray> headers = {}, qint64 declaredLength = -1, bool keepOpen = false,
              bool withoutLength = false)
            : status(status), contentType(std::move(contentType)), body(std::move(body)),
              headers(std::move(headers)), declaredLength(declaredLength), keepOpen(keepOpen),
              withoutLength(withoutLength)
        {
        }

        int status;
        QByteArray contentType;
        QByteArray body;
        QList<QByteArray> headers;  // more header lines, such as "Content-Range: bytes 0-9/10"
        qint64 declaredLength;      // the Content-Length sent; -1: the body's length
        bool keepOpen;              // the connection stays open after the body
        bool withoutLength;         // no Content-Length: the body ends when the connection closes
    };

    CannedHttpServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Also ends a stall, but for later requests: one that was read in full during the stall stays
    // without an answer.
    void setReply(const Reply& reply)
    {
        m_reply = reply;
        m_stalled = false;
    }
    // Reads requests but never answers them.
    void stall() { m_stalled = true; }
    const QList<Request>& requests() const { return m_requests; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket)
    {
        // A request may arrive in several pieces, so each is added to what this socket sent
        // before.
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        const qsizetype headEnd = pending.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qint64 contentLength = 0;
        Request request = parseHead(pending.first(headEnd), contentLength);
        const qsizetype bodyStart = headEnd + 4;
        // With a head of 100 bytes and a Content-Length of 20 the body starts at 104, and 124
        // bytes are needed. Without that header the length stays 0 and the head alone completes
        // the request.
        if (pending.size() - bodyStart < contentLength)
            return;
        request.body = pending.sliced(bodyStart, contentLength);
        // Ends the life of what pending refers to; the body was copied out before.
        m_pending.remove(socket);
        m_requests << request;
        if (!m_stalled)
            answer(socket);
    }

    static Request parseHead(const QByteArray& head, qint64& contentLength)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        Request request{requestLine.value(0), requestLine.value(1), {}, {}, {}};
        for (const QByteArray& line : lines.sliced(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.first(colon).trimmed().toLower();
            const QByteArray value = line.sliced(colon + 1).trimmed();
            if (name == "content-length")
                contentLength = value.toLongLong();
            else if (name == "content-type")
                request.contentType = value;
            else if (name == "range")
                request.range = value;
        }
        return request;
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray response = "HTTP/1.1 " + QByteArray::number(m_reply.status) + " Canned\r\n";
        if (!m_reply.contentType.isEmpty())
            response += "Content-Type: " + m_reply.contentType + "\r\n";
        for (const QByteArray& header : m_reply.headers)
            response += header + "\r\n";
        // A declared length of 10 with a body of 3 bytes lets a test play a transfer that breaks
        // off.
        const qint64 length = m_reply.declaredLength >= 0 ? m_reply.declaredLength : m_reply.body.size();
        if (!m_reply.withoutLength)
            response += "Content-Length: " + QByteArray::number(length) + "\r\n";
        response += "Connection: close\r\n\r\n" + m_reply.body;
        socket->write(response);
        // Closes after the written bytes have been sent, so the reply is not cut short.
        if (!m_reply.keepOpen)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Reply m_reply;
    bool m_stalled = false;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace kinelo::test

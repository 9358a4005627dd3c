/*
 * A client's request runs from newConnection through readyRead to serve, which logs its first
 * line, sends one reply and hangs up. All of this happens in signal handlers, so the test must run
 * an event loop. Replies have to be queued before the client asks, since an empty queue answers
 * 404.
 */
#pragma once
// A web service on loopback for the web-query tests: answers each request with the next
// scripted reply (HTTP status and body) and keeps the request lines.
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <string>
#include <vector>

namespace vm::testsupport {

class LoopbackService : public QObject {
 public:
  struct Reply {
    int status;
    std::string body;
  };
  LoopbackService() {
    // No port is given, so the system picks a free one and address() reads it back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  std::deque<Reply> replies;
  std::vector<std::string> requests;

 private:
  void serve(QTcpSocket* s) {
    buffer_ += s->readAll().toStdString();
    // Headers may arrive in pieces; nothing is answered until the blank line that ends them.
    if (buffer_.find("\r\n\r\n") == std::string::npos) return;
    requests.push_back(buffer_.substr(0, buffer_.find("\r\n")));
    buffer_.clear();
    Reply r = replies.empty() ? Reply{404, ""} : replies.front();
    if (!replies.empty()) replies.pop_front();
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: text/plain\r\n"
                       "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    s->write((head + r.body).c_str(), static_cast<qint64>(head.size() + r.body.size()));
    // Closes only after the pending bytes are sent; disconnected then deletes the socket.
    s->disconnectFromHost();
  }
  QTcpServer server_;
  std::string buffer_;
};

}  // namespace vm::testsupport

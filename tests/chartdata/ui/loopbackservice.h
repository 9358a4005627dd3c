#pragma once
// A web service on loopback for the web-query tests: answers each request with the next
// scripted reply (HTTP status and body) and keeps the request lines.
#include "chartdata/webfetch.h"
#include "tests/support/wait.h"

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <QTimer>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vm::testsupport {

class LoopbackService : public QObject {
 public:
  struct Reply {
    int status;
    std::string body;
    // A hostile server: the headers promise the body, then one byte of it comes every this
    // many milliseconds (0: all at once).
    int tricklingMs = 0;
  };
  LoopbackService() {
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
    if (buffer_.find("\r\n\r\n") == std::string::npos) return;
    requests.push_back(buffer_.substr(0, buffer_.find("\r\n")));
    buffer_.clear();
    Reply r = replies.empty() ? Reply{404, ""} : replies.front();
    if (!replies.empty()) replies.pop_front();
    std::string head = "HTTP/1.1 " + std::to_string(r.status) +
                       " X\r\nContent-Type: text/plain\r\n"
                       "Content-Length: " +
                       std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (r.tricklingMs > 0) {
      s->write(head.c_str(), static_cast<qint64>(head.size()));
      auto* timer = new QTimer(s);
      connect(timer, &QTimer::timeout, s, [s, body = r.body, sent = size_t(0)]() mutable {
        if (sent < body.size()) s->write(&body[sent++], 1);
      });
      timer->start(r.tricklingMs);
      return;
    }
    s->write((head + r.body).c_str(), static_cast<qint64>(head.size() + r.body.size()));
    s->disconnectFromHost();
  }
  QTcpServer server_;
  std::string buffer_;
};

// The answer of one download, waited for here (the code under test never waits).
inline std::optional<std::string> FetchAndWait(const std::string& url, const WebLimits& limits = {}) {
  QObject owner;
  bool done = false;
  std::optional<std::string> body;
  FetchUrl(&owner, url, limits, [&](std::optional<std::string> b) {
    body = std::move(b);
    done = true;
  });
  EXPECT_TRUE(WaitUntil([&] { return done; }, limits.deadlineMs + 5000)) << "no answer from " << url;
  return body;
}

}  // namespace vm::testsupport

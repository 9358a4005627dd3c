#include "chartdata/ui/webfetch.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace vm {

namespace {

// One request: its manager, reply and deadline live and end together, as a child of the
// owner, and the answer is handed on once.
class WebRequest : public QObject {
 public:
  WebRequest(QObject* owner, const std::string& url, const WebLimits& limits, WebAnswer done)
      : QObject(owner), limits_(limits), done_(std::move(done)) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(limits.deadlineMs);
    reply_ = manager_.get(request);
    // An answer above the limit is cut off while it arrives, not after it filled the memory.
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
      if (received > limits_.maxBytes || total > limits_.maxBytes) finish(false);
    });
    connect(reply_, &QNetworkReply::finished, this, [this] { finish(true); });
    // One byte now and then keeps the transfer timeout from ever running out: the whole
    // answer has its own deadline.
    QTimer::singleShot(limits.deadlineMs, this, [this] { finish(false); });
  }

 private:
  void finish(bool arrived) {
    if (!done_) return;
    std::optional<std::string> body;
    if (arrived) {
      const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      const QByteArray bytes = reply_->read(limits_.maxBytes + 1);
      if (reply_->error() == QNetworkReply::NoError && status < 400 && bytes.size() <= limits_.maxBytes)
        body = bytes.toStdString();
    }
    WebAnswer done = std::move(done_);
    done_ = nullptr;
    reply_->disconnect(this);
    reply_->abort();
    deleteLater();
    done(std::move(body));
  }

  WebLimits limits_;
  WebAnswer done_;
  QNetworkAccessManager manager_;
  QNetworkReply* reply_ = nullptr;
};

}  // namespace

bool internetConnected() {
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
  const auto* info = QNetworkInformation::instance();
  return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void fetchUrl(QObject* owner, const std::string& url, const WebLimits& limits, WebAnswer done) {
  new WebRequest(owner, url, limits, std::move(done));
}

}  // namespace vm

#include "chartdata/webfetch.h"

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
  WebRequest(QObject* owner, const std::string& url, const WebLimits& limits, std::function<void(WebResult)> done)
      : QObject(owner), limits_(limits), done_(std::move(done)) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(limits.stallMs > 0 ? limits.stallMs : limits.deadlineMs);
    reply_ = manager_.get(request);
    // An answer above the limit is cut off while it arrives, not after it filled the memory.
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
      if (received > limits_.maxBytes || total > limits_.maxBytes) finish(WebFailure::TooLarge);
    });
    connect(reply_, &QNetworkReply::finished, this, [this] { finish(WebFailure::None); });
    // One byte now and then keeps the transfer timeout from ever running out: the whole
    // answer has its own deadline.
    QTimer::singleShot(limits.deadlineMs, this, [this] { finish(WebFailure::TimedOut); });
  }

  // Abandoned: the reply ends without a word.
  ~WebRequest() override {
    done_ = nullptr;
    reply_->disconnect(this);
    reply_->abort();
  }

 private:
  // `failure` None: the reply finished, and its own state says how.
  void finish(WebFailure failure) {
    if (!done_) return;
    WebResult result;
    result.failure = failure;
    if (failure == WebFailure::None) {
      const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      const QByteArray bytes = reply_->read(limits_.maxBytes + 1);
      if (reply_->error() == QNetworkReply::OperationCanceledError || reply_->error() == QNetworkReply::TimeoutError)
        result.failure = WebFailure::TimedOut;  // the transfer timeout aborted it
      else if (reply_->error() != QNetworkReply::NoError || status >= 400)
        result.failure = WebFailure::Failed;
      else if (bytes.size() > limits_.maxBytes)
        result.failure = WebFailure::TooLarge;
      else
        result.body = bytes.toStdString();
    }
    std::function<void(WebResult)> done = std::move(done_);
    done_ = nullptr;
    reply_->disconnect(this);
    reply_->abort();
    deleteLater();
    done(std::move(result));
  }

  WebLimits limits_;
  std::function<void(WebResult)> done_;
  QNetworkAccessManager manager_;
  QNetworkReply* reply_ = nullptr;
};

}  // namespace

bool InternetConnected() {
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
  const auto* info = QNetworkInformation::instance();
  return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QPointer<QObject> FetchUrlTellingWhy(QObject* owner, const std::string& url, const WebLimits& limits,
                                     std::function<void(WebResult)> done) {
  return new WebRequest(owner, url, limits, std::move(done));
}

void FetchUrl(QObject* owner, const std::string& url, const WebLimits& limits, WebAnswer done) {
  FetchUrlTellingWhy(owner, url, limits, [done = std::move(done)](WebResult r) { done(std::move(r.body)); });
}

}  // namespace vm

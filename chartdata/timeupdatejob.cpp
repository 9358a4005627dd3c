#include "chartdata/timeupdatejob.h"

#include "chartdata/timeupdate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <filesystem>

namespace vm {

namespace fs = std::filesystem;

namespace {

QString q(const std::string& cp1251) { return toQString(cp1251); }

}  // namespace

TimeUpdateJob::TimeUpdateJob(QObject* parent)
    : QObject(parent), network_(std::make_unique<QNetworkAccessManager>()) {}

TimeUpdateJob::~TimeUpdateJob() { abort(); }

void TimeUpdateJob::abort() {
  if (!reply_) return;
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  r->disconnect(this);
  r->abort();
  r->deleteLater();
  pending_.clear();
  fetched_.clear();
}

void TimeUpdateJob::fail(const QString& reason) {
  pending_.clear();
  fetched_.clear();
  emit failed(reason);
}

void TimeUpdateJob::fetch(const std::string& path) {
  QNetworkRequest request(QUrl(QString::fromStdString(base_) + QLatin1Char('/') + toQString(path)));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(transferTimeoutMs);
  reply_ = network_->get(request);
  // A file above the limit is cut off while it arrives, not after it filled the memory.
  connect(reply_, &QNetworkReply::downloadProgress, this, [this, reply = reply_](qint64 received, qint64) {
    if (received > maxFileBytes && reply == reply_) reply->abort();
  });
}

bool TimeUpdateJob::takeBody(std::string& body) {
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  r->deleteLater();
  const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (r->error() != QNetworkReply::NoError || status >= 400) return false;
  const QByteArray bytes = r->read(maxFileBytes + 1);
  if (bytes.size() > maxFileBytes) return false;
  body = bytes.toStdString();
  return true;
}

void TimeUpdateJob::startListing() {
  abort();
  const UpdateExchange exchange = readUpdateExchange();
  const auto base = updateResourceBase(exchange.resource);
  if (!base) {
    fail(QStringLiteral("Веб-ресурс обновлений не задан. Укажите его адрес (http:// или https://) в поле «Веб-ресурс»."));
    return;
  }
  base_ = *base;
  requestCode_ = exchange.code;
  fetch("update.web");
  connect(reply_, &QNetworkReply::finished, this, &TimeUpdateJob::onListReply);
}

void TimeUpdateJob::onListReply() {
  std::string body;
  if (!takeBody(body)) {
    fail(QStringLiteral("Веб-ресурс ") + QString::fromStdString(base_) +
         QStringLiteral(" не отвечает или не содержит списка обновлений. Проверьте адрес и подключение к сети."));
    return;
  }
  const Lines offered = splitLines(body);
  const OfferedList fresh = newOfferedFiles(offered, lastInstallStamp(readLastInstallLine()));
  if (fresh.badLine) {
    fail(QStringLiteral("Список обновлений на веб-ресурсе повреждён (строка ") + QString::number(fresh.badLine) +
         QStringLiteral("). Ничего не изменено."));
    return;
  }
  Lines newLines;
  for (const OfferedFile& f : fresh.files) newLines.push_back(f.stamp + f.path);
  std::error_code ec;
  fs::create_directories(ProgramFolder::path("web"), ec);
  if (!writeLines(ProgramFolder::path("web\\update.web"), newLines)) {
    fail(QStringLiteral("Не удалось записать список обновлений web\\update.web."));
    return;
  }
  // The answer goes in only while the listing is still asked for.
  const UpdateExchange now = readUpdateExchange();
  if (now.code == UpdateCode::List || now.code == -UpdateCode::List) {
    if (!writeUpdateExchange(now.resource, signedUpdateCode(UpdateCode::Answered, now.code > 0))) {
      fail(QStringLiteral("Не удалось записать файл update.pro."));
      return;
    }
  }
  emit listed(static_cast<int>(newLines.size()));
}

void TimeUpdateJob::startDownload() {
  abort();
  const auto base = updateResourceBase(readUpdateExchange().resource);
  if (!base) {
    fail(QStringLiteral("Веб-ресурс обновлений не задан. Укажите его адрес (http:// или https://) в поле «Веб-ресурс»."));
    return;
  }
  base_ = *base;
  const LinesRead webLines = readOfferedListTellingWhy();
  if (!webLines) {
    fail(toQString(OfferedListReadFailureText(webLines.failure)) + QStringLiteral(" Ничего не изменено."));
    return;
  }
  const OfferedList files = newOfferedFiles(webLines.lines, kNeverInstalled);
  if (files.badLine) {
    fail(QStringLiteral("Список обновлений web\\update.web повреждён (строка ") + QString::number(files.badLine) +
         QStringLiteral("). Ничего не изменено."));
    return;
  }
  clearDownloadedUpdates();
  for (const OfferedFile& f : files.files) {
    const bool atlas = f.kind == OfferedFile::Kind::Atlas;
    pending_.push_back({f.path, atlas ? std::string("WEB\\cities.dat") : "WEB\\TR\\" + f.region + ".tr", atlas});
  }
  next_ = 0;
  if (pending_.empty()) {
    emit downloaded();
    return;
  }
  emit progress(0, static_cast<int>(pending_.size()));
  fetch(pending_[0].path);
  connect(reply_, &QNetworkReply::finished, this, &TimeUpdateJob::onFileReply);
}

void TimeUpdateJob::onFileReply() {
  const Pending file = pending_.at(next_);
  std::string body;
  if (!takeBody(body)) {
    fail(QStringLiteral("Файл ") + q(file.path) +
         QStringLiteral(" не получен с веб-ресурса. Ничего не изменено; повторите обновление позже."));
    return;
  }
  const Lines lines = splitLines(body);
  const int bad = file.atlas ? firstBadAtlasLine(lines) : firstBadTimeRegionLine(lines);
  if (bad) {
    fail(QStringLiteral("Файл ") + q(file.path) + QStringLiteral(" с веб-ресурса повреждён (строка ") +
         QString::number(bad) + QStringLiteral(") и отклонён. Ничего не изменено."));
    return;
  }
  fetched_[file.target] = body;
  ++next_;
  emit progress(static_cast<int>(next_), static_cast<int>(pending_.size()));
  if (next_ < pending_.size()) {
    fetch(pending_[next_].path);
    connect(reply_, &QNetworkReply::finished, this, &TimeUpdateJob::onFileReply);
    return;
  }
  finishDownload();
}

void TimeUpdateJob::finishDownload() {
  std::error_code ec;
  fs::create_directories(ProgramFolder::path("WEB\\TR"), ec);
  for (const auto& [target, body] : fetched_) {
    if (!writeLines(ProgramFolder::path(target), splitLines(body))) {
      clearDownloadedUpdates();
      fail(QStringLiteral("Не удалось записать полученный файл ") + q(target) + QStringLiteral(". Ничего не изменено."));
      return;
    }
  }
  pending_.clear();
  fetched_.clear();
  emit downloaded();
}

}  // namespace vm

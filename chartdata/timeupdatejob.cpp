/*
 * Asks a web resource which update files are new, downloads the listed ones and hands them to a
 * worker thread that checks and writes them. Both entry points go through start(), which drops
 * earlier work and arms the deadline of the whole job. fetch() then issues one request at a time
 * and passes the answer to a member function, so a download advances as a chain of replies through
 * pending_ and next_. Bodies stay in fetched_ until the last one has arrived. A failure ends in
 * fail(), and generation_ tells a worker's late result whether its job still counts.
 */
#include "chartdata/timeupdatejob.h"

#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeupdate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <QTimer>
#include <algorithm>
#include <filesystem>

namespace vm {

namespace fs = std::filesystem;

namespace {

QString q(const std::string& cp1251) { return ToQString(cp1251); }

}  // namespace

TimeUpdateJob::TimeUpdateJob(QObject* parent) : QObject(parent) {
  worker_.setMaxThreadCount(1);
  jobDeadline_ = new QTimer(this);
  jobDeadline_->setSingleShot(true);
  connect(jobDeadline_, &QTimer::timeout, this, [this] {
    // The deadline cuts off a running request only; the checks and writes on the worker are not
    // timed.
    if (!request_) return;
    stop();
    fail(QStringLiteral("Веб-ресурс ") + QString::fromStdString(base_) +
         QStringLiteral(" не передал файлы обновления за отведённое время. Ничего не изменено; повторите "
                        "обновление позже."));
  });
}

TimeUpdateJob::~TimeUpdateJob() {
  abort();
  // The running task uses this object to post its result, so the object must outlive it. abort()
  // comes first, so no new request can add work meanwhile.
  worker_.waitForDone();
}

void TimeUpdateJob::stop() {
  jobDeadline_->stop();
  delete request_.data();  // abandoned: its answer never comes
  request_ = nullptr;
}

void TimeUpdateJob::abort() {
  // A check already on the worker finishes there; its result is dropped (see checkAndWrite).
  ++generation_;
  stop();
  pending_.clear();
  fetched_.clear();
}

// The queue and the bodies are cleared before the signal, so a slot that starts a new job finds no
// leftovers. generation_ stays as it is: a second start refused while the worker writes does not
// discard that worker's result.
void TimeUpdateJob::fail(const QString& reason) {
  stop();
  pending_.clear();
  fetched_.clear();
  emit failed(reason);
}

void TimeUpdateJob::start() {
  abort();
  received_ = 0;
  jobDeadline_->start(jobDeadlineMs);
}

void TimeUpdateJob::fetch(const std::string& path, void (TimeUpdateJob::*then)(WebResult)) {
  // A file above the limit, or a job above its total, is cut off while it arrives, not after
  // it filled the memory.
  WebLimits limits;
  // With the default limits, a job that has received 100 MiB has 28 MiB left. That is below the 32
  // MiB for one file, so the next request is capped at 28 MiB.
  limits.maxBytes = std::min(maxFileBytes, maxTotalBytes - received_);
  limits.deadlineMs = requestDeadlineMs;
  limits.stallMs = transferTimeoutMs;
  request_ = FetchUrlTellingWhy(this, base_ + "/" + Utf8FromCp1251(path).utf8(), limits, [this, then](WebResult answer) {
    // Cleared before the handler runs, because the handler may call fetch() again and store the
    // next request here.
    request_ = nullptr;
    (this->*then)(std::move(answer));
  });
}

// Moves the body out of the answer instead of copying it. Its size goes into received_, which
// lowers the cap the next fetch() works out.
bool TimeUpdateJob::takeBody(WebResult& answer, std::string& body) {
  if (!answer.body) return false;
  received_ += static_cast<qint64>(answer.body->size());
  body = std::move(*answer.body);
  return true;
}

void TimeUpdateJob::startListing() {
  // abort() does not reset checking_, so a job whose worker is still busy blocks a new one until
  // the result has come back.
  if (checking_) {
    fail(QStringLiteral("Предыдущее обновление ещё записывается. Повторите запрос чуть позже."));
    return;
  }
  start();
  const UpdateExchange exchange = ReadUpdateExchange();
  const auto base = UpdateResourceBase(exchange.resource);
  if (!base) {
    fail(QStringLiteral("Веб-ресурс обновлений не задан. Укажите его адрес (http:// или https://) в поле «Веб-ресурс»."));
    return;
  }
  base_ = Utf8FromCp1251(*base).utf8();
  requestCode_ = exchange.code;
  fetch("update.web", &TimeUpdateJob::onListReply);
}

void TimeUpdateJob::onListReply(WebResult answer) {
  std::string body;
  if (!takeBody(answer, body)) {
    fail(QStringLiteral("Веб-ресурс ") + QString::fromStdString(base_) +
         QStringLiteral(" не отвечает или не содержит списка обновлений. Проверьте адрес и подключение к сети."));
    return;
  }
  // The remaining steps are local, so the deadline of the job ends here.
  jobDeadline_->stop();
  const Lines offered = SplitLines(body);
  // The stamp of the last installation decides which entries count as new. A nonzero badLine
  // refuses the whole list, not just that line.
  const OfferedList fresh = NewOfferedFiles(offered, LastInstallStamp(ReadLastInstallLine()));
  if (fresh.badLine) {
    fail(QStringLiteral("Список обновлений на веб-ресурсе повреждён (строка ") + QString::number(fresh.badLine) +
         QStringLiteral("). Ничего не изменено."));
    return;
  }
  Lines newLines;
  for (const OfferedFile& f : fresh.files) newLines.push_back(f.stamp + f.path);
  std::error_code ec;
  fs::create_directories(ProgramFolder::path("web"), ec);
  // The list is written before the answer code goes into update.pro, so a reader who sees the code
  // finds the list in place.
  if (!WriteLines(ProgramFolder::path("web\\update.web"), newLines)) {
    fail(QStringLiteral("Не удалось записать список обновлений web\\update.web."));
    return;
  }
  // The answer goes in only while the listing is still asked for.
  const UpdateExchange now = ReadUpdateExchange();
  if (now.code == UpdateCode::List || now.code == -UpdateCode::List) {
    // The resource comes from the fresh read, so an address changed during the request is kept.
    // The sign of the request code is passed on to the answer.
    if (!WriteUpdateExchange(now.resource, SignedUpdateCode(UpdateCode::Answered, now.code > 0))) {
      fail(QStringLiteral("Не удалось записать файл update.pro."));
      return;
    }
  }
  emit listed(static_cast<int>(newLines.size()));
}

void TimeUpdateJob::startDownload() {
  if (checking_) {
    fail(QStringLiteral("Предыдущее обновление ещё записывается. Повторите запрос чуть позже."));
    return;
  }
  start();
  const auto base = UpdateResourceBase(ReadUpdateExchange().resource);
  if (!base) {
    fail(QStringLiteral("Веб-ресурс обновлений не задан. Укажите его адрес (http:// или https://) в поле «Веб-ресурс»."));
    return;
  }
  base_ = Utf8FromCp1251(*base).utf8();
  const LinesRead webLines = ReadOfferedListTellingWhy();
  if (!webLines) {
    fail(ToQString(OfferedListReadFailureText(webLines.failure)) + QStringLiteral(" Ничего не изменено."));
    return;
  }
  // The listing already compared the stamps when it wrote this file, so kNeverInstalled takes the
  // place of the last installation here.
  const OfferedList files = NewOfferedFiles(webLines.lines, kNeverInstalled);
  if (files.badLine) {
    fail(QStringLiteral("Список обновлений web\\update.web повреждён (строка ") + QString::number(files.badLine) +
         QStringLiteral("). Ничего не изменено."));
    return;
  }
  // Reached only with a readable, undamaged list, so a bad one leaves the earlier download alone.
  ClearDownloadedUpdates();
  for (const OfferedFile& f : files.files) {
    const bool atlas = f.kind == OfferedFile::Kind::Atlas;
    pending_.push_back(
        {f.path, atlas ? std::string(kDownloadedAtlasFile) : "WEB\\TR\\" + f.region + ".tr", atlas, f.region});
  }
  next_ = 0;
  // An empty list is a finished download: downloaded() comes without a request or a progress
  // signal.
  if (pending_.empty()) {
    jobDeadline_->stop();
    emit downloaded();
    return;
  }
  emit progress(0, static_cast<int>(pending_.size()));
  fetch(pending_[0].path, &TimeUpdateJob::onFileReply);
}

void TimeUpdateJob::onFileReply(WebResult answer) {
  const Pending file = pending_.at(next_);
  std::string body;
  if (!takeBody(answer, body)) {
    fail(QStringLiteral("Файл ") + q(file.path) +
         (answer.failure == WebFailure::TooLarge ? QStringLiteral(" с веб-ресурса больше допустимого размера и отклонён. Ничего не изменено.")
                                                 : QStringLiteral(" не получен с веб-ресурса. Ничего не изменено; повторите обновление позже.")));
    return;
  }
  // Keyed by target, so two entries with the same target leave one body, the later one.
  fetched_[file.target] = std::move(body);
  ++next_;
  // Three files report 0, 1, 2 and 3 of 3, the 0 coming from startDownload(). The last report
  // precedes the checks on the worker.
  emit progress(static_cast<int>(next_), static_cast<int>(pending_.size()));
  if (next_ < pending_.size()) {
    fetch(pending_[next_].path, &TimeUpdateJob::onFileReply);
    return;
  }
  jobDeadline_->stop();
  checkAndWrite();
}

void TimeUpdateJob::checkAndWrite() {
  checking_ = true;
  // The task keeps the serial of its own job; an abort() in the meantime makes the two numbers
  // differ.
  const int generation = generation_;
  // Moved into the task, so the worker shares no container with this object's thread.
  std::vector<Pending> files = std::move(pending_);
  std::map<std::string, std::string> fetched = std::move(fetched_);
  pending_.clear();
  fetched_.clear();
  worker_.start([this, generation, files = std::move(files), fetched = std::move(fetched)] {
    // On the worker: the files are checked whole, then written under WEB; the reason of a
    // refusal or failure comes back in words, "" when every file stands there.
    QString reason;
    const Lines shipped = ShippedAtlasForUpdate();
    // The loop over the checks ends before the first write, so a bad last file is refused while
    // nothing has been written yet.
    for (const Pending& file : files) {
      const DownloadCheck check = file.atlas ? CheckDownloadedAtlas(SplitLines(fetched.at(file.target)), shipped)
                                             : CheckDownloadedRegion(SplitLines(fetched.at(file.target)));
      if (!check) {
        reason = QStringLiteral("Файл ") + q(file.path) + QStringLiteral(" с веб-ресурса") +
                 ToQString(DownloadRefusalWords(check)) + QStringLiteral(" и отклонён. Ничего не изменено.");
        break;
      }
    }
    if (reason.isEmpty()) {
      std::error_code ec;
      fs::create_directories(ProgramFolder::path("WEB\\TR"), ec);
      for (const auto& [target, body] : fetched) {
        if (!WriteLines(ProgramFolder::path(target), SplitLines(body))) {
          // Files ahead of this one in the map may already be written, so they are cleared as
          // well.
          ClearDownloadedUpdates();
          reason = QStringLiteral("Не удалось записать полученный файл ") + q(target) +
                   QStringLiteral(". Ничего не изменено.");
          break;
        }
      }
    }
    QMetaObject::invokeMethod(
        this, [this, generation, reason] {
          // Runs on this object's thread, where checking_ and generation_ are also changed, so
          // neither needs a lock.
          checking_ = false;
          if (generation != generation_) {  // aborted meanwhile: nothing is kept or reported
            ClearDownloadedUpdates();
            return;
          }
          if (reason.isEmpty()) emit downloaded();
          else fail(reason);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vm

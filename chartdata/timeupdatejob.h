#pragma once
// The program's own update job: it takes the updater's side of the exchange files
// (chartdata/timeupdate.h) and talks to the web resource through QtNetwork.
//
// The resource offers "update.web" (lines as in web\update.web) and the files under the
// paths it lists. A listing writes the files newer than update.inf into web\update.web and
// then the answer code into update.pro; a download fetches every listed file, checks them
// all with the time-region and atlas rules and only then writes them under WEB, where the
// update window installs them. The checks and writes run on a worker thread, so the
// window keeps taking input. A failure is reported with its reason and writes nothing.
// Each answer is fetched as every download of the program is (chartdata/webfetch.h),
// bounded in size and time, and so is the whole job: a resource that sends too much, or one
// byte now and then, is cut off. No outside program is started; aborting ends only this
// job's own request.
#include "chartdata/webfetch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace vm {

class TimeUpdateJob : public QObject {
  Q_OBJECT
 public:
  explicit TimeUpdateJob(QObject* parent = nullptr);
  ~TimeUpdateJob() override;

  // Lists the offered files newer than update.inf from the resource of update.pro.
  void startListing();
  // Downloads the files of web\update.web under WEB.
  void startDownload();
  // Abandons the running request; nothing is written and nothing is reported.
  void abort();
  bool running() const { return request_ != nullptr || checking_; }

  // Milliseconds one request may take without data arriving.
  int transferTimeoutMs = 30000;
  // Milliseconds one request may take in all, and the whole listing or download.
  int requestDeadlineMs = 5 * 60 * 1000;
  int jobDeadlineMs = 20 * 60 * 1000;
  // Largest file accepted from the resource, and the most a whole job takes.
  qint64 maxFileBytes = 32 * 1024 * 1024;
  qint64 maxTotalBytes = 128 * 1024 * 1024;

 signals:
  // update.pro holds the answer and web\update.web the offered files.
  void listed(int offered);
  // done of total files fetched and checked.
  void progress(int done, int total);
  // Every listed file stands under WEB.
  void downloaded();
  // Nothing was written; the Russian reason.
  void failed(const QString& reason);

 private:
  struct Pending {
    std::string path;    // on the resource
    std::string target;  // under the program folder
    bool atlas = false;
    std::string region;  // of a time-region file
  };
  void start();
  // Fetches a file of the resource within the limits left to the job; `then` takes the answer.
  void fetch(const std::string& path, void (TimeUpdateJob::*then)(WebResult));
  void onListReply(WebResult answer);
  void onFileReply(WebResult answer);
  // Every file fetched: checked and written under WEB on a worker thread.
  void checkAndWrite();
  void fail(const QString& reason);
  // Ends the running request and the deadlines; nothing is reported.
  void stop();
  // The body of an answer, counted against the job's total; false when there is none.
  bool takeBody(WebResult& answer, std::string& body);

  QPointer<QObject> request_;  // the running request
  QTimer* jobDeadline_ = nullptr;
  qint64 received_ = 0;    // bytes of the finished answers of this job
  bool checking_ = false;  // the worker checks and writes the files
  int generation_ = 0;     // the job's serial: a worker's result for an aborted job is dropped
  std::string base_;  // the resource's address, UTF-8 as the web takes it (update.pro holds Windows-1251)
  int requestCode_ = 0;
  std::vector<Pending> pending_;
  size_t next_ = 0;
  std::map<std::string, std::string> fetched_;  // target -> bytes
  QThreadPool worker_;                          // one thread for the checks and writes; waited for at destruction
};

}  // namespace vm

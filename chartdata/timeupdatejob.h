#pragma once
// The program's own update job: it takes the updater's side of the exchange files
// (chartdata/timeupdate.h) and talks to the web resource through QtNetwork.
//
// The resource offers "update.web" (lines as in web\update.web) and the files under the
// paths it lists. A listing writes the files newer than update.inf into web\update.web and
// then the answer code into update.pro; a download fetches every listed file, checks them
// all with the time-region and atlas rules and only then writes them under WEB, where the
// update window installs them. A failure is reported with its reason and writes nothing.
// No outside program is started; aborting ends only this job's own request.
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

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
  bool running() const { return reply_ != nullptr; }

  // Seconds one request may take without data arriving.
  int transferTimeoutMs = 30000;
  // Largest file accepted from the resource.
  qint64 maxFileBytes = 32 * 1024 * 1024;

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
  };
  void fetch(const std::string& path);
  void onListReply();
  void onFileReply();
  void finishDownload();
  void fail(const QString& reason);
  // The body of a finished reply, or nothing (the reason reported).
  bool takeBody(std::string& body);

  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* reply_ = nullptr;
  std::string base_;
  int requestCode_ = 0;
  std::vector<Pending> pending_;
  size_t next_ = 0;
  std::map<std::string, std::string> fetched_;  // target -> bytes
};

}  // namespace vm

#pragma once
// The desktop's opener replaced by a small script that writes down each path it is given
// and ends with the status asked for (0: opened; another: no program for the file), so
// the program's own way after a failure can be seen too. The opener command comes back
// when the fake goes.
#include "app/programstate.h"
#include "interp/ui/desktopopener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace vm::testsupport {

class FakeDesktopOpener {
 public:
  explicit FakeDesktopOpener(int exitStatus = 0) : previous_(SharedDesktopOpener().command()) {
    const QString script = dir_.path() + QStringLiteral("/open");
    QFile f(script);
    if (f.open(QIODevice::WriteOnly)) {
      QTextStream out(&f);
      out << "#!/bin/sh\necho \"$1\" >> '" << log() << "'\nexit " << exitStatus << "\n";
    }
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SharedDesktopOpener().setCommand(script);
  }
  ~FakeDesktopOpener() { SharedDesktopOpener().setCommand(previous_); }
  FakeDesktopOpener(const FakeDesktopOpener&) = delete;
  FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

  // The paths opened so far, after waiting (events running) until there are at least
  // `count` of them and the opener's end was taken, or five seconds passed.
  QStringList opened(int count = 1) const {
    QElapsedTimer clock;
    clock.start();
    QStringList paths;
    while (clock.elapsed() < 5000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      paths = read();
      if (paths.size() >= count) break;
      QThread::msleep(5);
    }
    // The opener's end reaches the program a little after its output.
    for (int i = 0; i < 20; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return paths;
  }

 private:
  QString log() const { return dir_.path() + QStringLiteral("/opened.log"); }
  QStringList read() const {
    QFile f(log());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir dir_;
  QString previous_;
};

}  // namespace vm::testsupport

/*
 * Judges service addresses by the scheme and host that QUrl parses from them, not by searching the
 * text.
 */
#include "chartdata/webaddress.h"

#include <QUrl>

namespace vm {
namespace {

// QUrl gives an IPv6 host without its brackets, hence the bare "::1".
bool loopbackHost(const QString& host) {
  return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
         host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool SafeServiceAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address));
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopbackHost(url.host())));
}

std::string AddressHost(const std::string& address) {
  return QUrl(QString::fromStdString(address)).host().toStdString();
}

}  // namespace vm

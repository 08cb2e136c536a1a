#include "browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace vandrel {

void DesktopBrowser::open(const std::string& url) {
    // The address is already percent-encoded; tolerant mode keeps it as it is.
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::TolerantMode));
}

}  // namespace vandrel

#include "net/SystemProxies.h"

#include <QNetworkProxyFactory>

namespace {

class SystemProxyFactory final : public QNetworkProxyFactory {
public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

}  // namespace

// The manager owns the factory from here on.
void UseSystemProxies(QNetworkAccessManager& network) { network.setProxyFactory(new SystemProxyFactory); }

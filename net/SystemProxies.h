#pragma once
// Makes a network manager go through the proxies the desktop is set to use
// (environment, desktop settings, PAC through libproxy), as a browser would,
// without changing the proxy every other part of the program uses.

#include <QNetworkAccessManager>

void UseSystemProxies(QNetworkAccessManager& network);

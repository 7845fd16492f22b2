#pragma once
// Whether the team server can be reached: one TCP connection attempt with a
// time-out. (A raw ICMP echo would need privileges; a connection attempt
// answers the question the program asks: can it synchronise now?)
#include <QString>

namespace voxtrel {

bool isReachable(const QString &host, int port, int timeoutMs = 1000);

} // namespace voxtrel

#pragma once
// Where the measurement program and the DSP relay listen. Both run on the
// local machine; the environment may move them (VOXTREL_MEAS_HOST/PORT,
// VOXTREL_RELAY_HOST/PORT, VOXTREL_LINK_TIMEOUT_MS), so that tests and
// side-by-side installations can use other ports.
#include <QString>

namespace voxtrel {

inline constexpr quint16 kMeasurementPort = 49198;
inline constexpr quint16 kRelayPort = 49199;
inline constexpr int kLinkReadTimeoutMs = 5000;

struct LinkEndpoint {
  QString host = QStringLiteral("127.0.0.1");
  quint16 port = 0;
  // Upper bound of one exchange (connect, write, read one line).
  int timeoutMs = kLinkReadTimeoutMs;
};

LinkEndpoint measurementEndpoint();
LinkEndpoint relayEndpoint();

} // namespace voxtrel

#pragma once
// The driver database's conversation with the measurement program: the
// program pushes T-S values and status keywords as item changes, and
// answers value queries poked to it. The three indicator lamps and the
// last value and version texts live here; the window only shows them.
#include "measlink/DdeLink.h"

#include <functional>

namespace voxtrel {

inline const QString kDdeTopic = QStringLiteral("MervoSERVER");
inline const QString kDdeItem = QStringLiteral("MervoITEM");
inline const QString kNoMeasuredValue = QStringLiteral("-9999");
inline constexpr float kNoMeasuredNumber = -9999.0f;

// The DDE service of a measurement program: its file name without the
// four-character extension.
QString ddeServiceName(const QString &programPath);

class MeasurementDde : public QObject {
  Q_OBJECT
public:
  enum class Lamp { Neutral, Green, Red };

  explicit MeasurementDde(QObject *parent = nullptr);

  bool SetLink(const QString &service, const QString &folder, const QString &topic, const QString &item);

  // Starts the link to the measurement program at `programPath`. An empty
  // path asks whether to pick the program by hand (`chooseProgram` gets the
  // dialog title and returns the chosen file, empty when cancelled); an
  // invalid choice clears the path.
  bool DDESTART(QString &programPath, const std::function<QString(const QString &title)> &chooseProgram);

  // One measured value: mode and channel of the program's xy display at
  // `frequency` (> 0), the channel's total (0) or its result -frequency (< 0).
  float DDEReadMesswert(int mode, int channel, float frequency);

  // Item-change handler: status keywords, query answers and T-S values.
  void handleItemText(const QString &text);

  // The driver window moved to another record: ask again before storing.
  void forgetTsAcceptance() { acceptAllTs_ = false; }

  // Stores a pushed T-S value (driver table field, value text) into the open
  // driver record; unset while no record is open.
  std::function<void(const QString &field, const QString &value)> storeTsValue;

  DdeClientConversation &conversation() { return conversation_; }
  Lamp onlineLamp() const { return online_; }
  Lamp busyLamp() const { return busy_; }
  Lamp commandLamp() const { return command_; }
  const QString &stxyMesswert() const { return stxyMesswert_; }
  const QString &stMervoVErsion() const { return stMervoVErsion_; }

  // How often the value query looks for its answer, 1 ms apart.
  int pollTries = 2000;

signals:
  void stateChanged();

private:
  void setLamp(Lamp &lamp, Lamp state);
  void receiveTsValue(const QString &text);
  void storeTs(const QString &field, const QString &text);

  DdeClientConversation conversation_;
  Lamp online_ = Lamp::Neutral;
  Lamp busy_ = Lamp::Neutral;
  Lamp command_ = Lamp::Neutral;
  QString stxyMesswert_ = kNoMeasuredValue;
  QString stMervoVErsion_;
  bool acceptAllTs_ = false;
  // T-S values that arrive while the user is still asked about an earlier one.
  QStringList waitingTs_;
  bool askingTs_ = false;
};

} // namespace voxtrel

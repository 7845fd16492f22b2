#pragma once
// The setup dialog: the working folders, the two database files, the
// measurement program, the crossover Realizer's two thresholds, the currency,
// cloud synchronisation and the team's user ids; on its second page the
// login of the team's cloud server, whose password goes only to the secret
// store. It changes the settings in memory; they are written at exit.
#include "app/SettingsValues.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace voxtrel {

class DriverFileKey;
struct CloudAccount;

class Tsetup : public QDialog {
  Q_OBJECT
public:
  // Works on the program's settings and driver-file key.
  explicit Tsetup(QWidget *parent = nullptr);
  Tsetup(Settings &settings, DriverFileKey &key, QWidget *parent = nullptr);

  // Seams for the dialogs it opens (tests replace them). An empty answer
  // means cancelled.
  using FolderChooser = std::function<QString(const QString &title, const QString &start)>;
  using FileChooser = std::function<QString(const QString &title, const QString &folder, const QString &filter)>;
  using TextInput =
      std::function<std::optional<QString>(const QString &caption, const QString &prompt, const QString &text)>;
  void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void setTextInput(TextInput input) { inputText_ = std::move(input); }

  // Opening a chosen database file in its window; true when it opened.
  using DatabaseOpener = std::function<bool(const QString &file)>;
  void setDatabaseOpeners(DatabaseOpener drivers, DatabaseOpener components);

  // Fills every field from the settings and chooses the own user id.
  void FormActivate();

signals:
  // "Ok" changed the settings: the database windows show all records again
  // and follow the cloud switch.
  void settingsConfirmed();

protected:
  void showEvent(QShowEvent *event) override;

private:
  enum class Folder { Crossover, Enclosure, Pdf, Project };
  enum class File { DriverDatabase, ComponentDatabase, MeasurementProgram };

  QWidget *buildSettingsPage();
  QWidget *buildCloudPage();
  // A row's label (none without english) and the object name of its button.
  struct Row {
    const char *english;
    int id;
    const char *button;
  };
  QLineEdit *addFolderRow(QGridLayout *grid, int row, const Row &text, Folder folder);
  QLineEdit *addFileRow(QGridLayout *grid, int row, const Row &text, File file);

  void SpeedButton1Click(Folder folder);
  void sblspDBClick(File file);
  void PngSpeedButton1Click();
  void sbClearUserIDClick();
  void cbSpeakerDBImportSourceChange(int item);
  void okClick();
  bool takeThreshold(QLineEdit *field, float &threshold);

  CloudSettings typedCloudLogin() const;
  // The typed login; without a typed password, the stored one.
  CloudAccount typedAccount() const;
  void showPasswordState();
  void testConnection();
  void createTables();

  Settings &settings_;
  DriverFileKey &key_;
  FolderChooser chooseFolder_;
  FileChooser chooseFile_;
  TextInput inputText_;
  DatabaseOpener openDrivers_;
  DatabaseOpener openComponents_;

  QLineEdit *crossoverFolder_ = nullptr;
  QLineEdit *enclosureFolder_ = nullptr;
  QLineEdit *pdfFolder_ = nullptr;
  QLineEdit *projectFolder_ = nullptr;
  QLineEdit *driverDatabase_ = nullptr;
  QLineEdit *componentDatabase_ = nullptr;
  QLineEdit *measurementProgram_ = nullptr;
  QComboBox *userIds_ = nullptr;
  QToolButton *clearUserId_ = nullptr;
  QCheckBox *cloudSync_ = nullptr;
  QLineEdit *inductorThreshold_ = nullptr;
  QLineEdit *capacitorThreshold_ = nullptr;
  QLineEdit *currency_ = nullptr;

  QLineEdit *server_ = nullptr;
  QSpinBox *port_ = nullptr;
  QLineEdit *cloudDatabase_ = nullptr;
  QLineEdit *cloudUser_ = nullptr;
  QLineEdit *password_ = nullptr;
  QLabel *connectionState_ = nullptr;
  QPushButton *createTables_ = nullptr;
};

} // namespace voxtrel

/*
 * Builds and runs the setup dialog, which edits the shared Settings record and the driver-file key
 * through two tabs: local paths, databases, team user IDs, currency and REALIZER thresholds, and
 * the cloud login. FormActivate copies settings_ into the widgets each time the dialog is shown
 * and after a folder is picked. The browse and user-ID handlers write into settings_ at once,
 * while okClick writes the remaining fields, stores any typed password and accepts the dialog. The
 * handlers reach folder, file and text dialogs only through the callables set in the constructor,
 * and reach the databases only through the openers given to setDatabaseOpeners. The cloud tab
 * tests the typed login and can create missing server tables.
 */
#include "app/ui/Tsetup.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "cloud/CloudConnectionCheck.h"
#include "cloud/CloudCredentials.h"
#include "cloud/CloudSchema.h"
#include "drivers/DriverFileKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// Maps a folder index to the settings field it edits: 0 crossover, 1 construction (enclosure), 2
// datasheet PDF, and any other value the project folder. The order must match kChoices in
// SpeedButton1Click, because both are indexed by the same Folder value.
QString &folderSetting(Settings &settings, int folder) {
  switch (folder) {
  case 0:
    return settings.crossover.folder;
  case 1:
    return settings.construction.folder;
  case 2:
    return settings.database.pdfFolder;
  default:
    return settings.project.folder;
  }
}

// Path fields are read-only, so a path changes only through its browse button and the checks in
// the click handlers.
QLineEdit *readOnlyField() {
  auto *field = new QLineEdit;
  field->setReadOnly(true);
  field->setMinimumWidth(320);
  return field;
}

// The object name makes each browse button findable by name; the visible text is always "...".
QToolButton *browseButton(const char *name) {
  auto *button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setText(QStringLiteral("..."));
  return button;
}

} // namespace

// Delegates to the main constructor with the application-wide settings and driver-file key.
Tsetup::Tsetup(QWidget *parent) : Tsetup(appState().settings, appState().driverFileKey, parent) {}

Tsetup::Tsetup(Settings &settings, DriverFileKey &key, QWidget *parent)
    : QDialog(parent), settings_(settings), key_(key) {
  setObjectName(QStringLiteral("Tsetup"));
  setTranslatableTitle(this, QStringLiteral("Setup"), 7930);
  // The handlers open dialogs only through these callables, never by calling the Qt dialogs
  // directly; these defaults open the standard Qt dialogs parented to this dialog.
  chooseFolder_ = [this](const QString &title, const QString &start) {
    return QFileDialog::getExistingDirectory(this, title, start);
  };
  chooseFile_ = [this](const QString &title, const QString &folder, const QString &filter) {
    return QFileDialog::getOpenFileName(this, title, folder, filter);
  };
  // Turns QInputDialog's ok flag into an optional: a cancelled prompt yields nullopt rather than
  // an empty string, so callers can tell "cancelled" from "cleared".
  inputText_ = [this](const QString &caption, const QString &prompt, const QString &text) -> std::optional<QString> {
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, text, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
  };

  auto *tabs = new QTabWidget;
  // Tabs are added with empty titles; setTranslatableTab then sets them by index, so 0 and 1 must
  // follow this add order.
  tabs->addTab(buildSettingsPage(), QString());
  tabs->addTab(buildCloudPage(), QString());
  setTranslatableTab(tabs, 0, QStringLiteral("Settings"), 7931);
  setTranslatableTab(tabs, 1, QStringLiteral("Cloud"), 7932);
  auto *ok = new QPushButton;
  ok->setObjectName(QStringLiteral("ok"));
  setTranslatable(ok, QStringLiteral("Ok"), 7947);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Tsetup::okClick);
  auto *buttons = new QDialogButtonBox;
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
}

// Either opener may be empty; sblspDBClick then still saves the chosen path but shows no success
// message.
void Tsetup::setDatabaseOpeners(DatabaseOpener drivers, DatabaseOpener components) {
  openDrivers_ = std::move(drivers);
  openComponents_ = std::move(components);
}

// The lambda captures `folder` by value, so each button keeps its own Folder after this call
// returns.
QLineEdit *Tsetup::addFolderRow(QGridLayout *grid, int row, const Row &text, Folder folder) {
  QLineEdit *field = readOnlyField();
  QToolButton *button = browseButton(text.button);
  connect(button, &QToolButton::clicked, this, [this, folder] { SpeedButton1Click(folder); });
  grid->addWidget(setTranslatable(new QLabel, QString::fromUtf8(text.english), text.id), row, 0);
  grid->addWidget(field, row, 1);
  grid->addWidget(button, row, 2);
  return field;
}

QLineEdit *Tsetup::addFileRow(QGridLayout *grid, int row, const Row &text, File file) {
  QLineEdit *field = readOnlyField();
  QToolButton *button = browseButton(text.button);
  connect(button, &QToolButton::clicked, this, [this, file] { sblspDBClick(file); });
  // A row whose english text is null gets no label; the measurement program row uses this because
  // its group box title already names it.
  if (text.english)
    grid->addWidget(setTranslatable(new QLabel, QString::fromUtf8(text.english), text.id), row, 0);
  grid->addWidget(field, row, 1);
  grid->addWidget(button, row, 2);
  return field;
}

QWidget *Tsetup::buildSettingsPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);

  auto *paths = setTranslatable(new QGroupBox, QStringLiteral("Path"), 2001);
  auto *pathGrid = new QGridLayout(paths);
  // Row texts give the English label, its catalog id and the browse button's object name, in that
  // order.
  crossoverFolder_ = addFolderRow(pathGrid, 0, {"Audio crossover files", 2003, "browseCrossover"}, Folder::Crossover);
  pdfFolder_ = addFolderRow(pathGrid, 1, {"Driver datasheet PDF files ", 2004, "browsePdf"}, Folder::Pdf);
  enclosureFolder_ =
      addFolderRow(pathGrid, 2, {"Loudspeaker box enclosure files", 2005, "browseEnclosure"}, Folder::Enclosure);
  projectFolder_ = addFolderRow(pathGrid, 3, {"harvel.Zm3 project files", 2006, "browseProject"}, Folder::Project);
  layout->addWidget(paths);

  auto *databases = setTranslatable(new QGroupBox, QStringLiteral("Databases"), 2022);
  auto *databaseGrid = new QGridLayout(databases);
  componentDatabase_ =
      addFileRow(databaseGrid, 0, {"Component database", 2008, "browseComponentDatabase"}, File::ComponentDatabase);
  driverDatabase_ =
      addFileRow(databaseGrid, 1, {"Driver database", 2007, "browseDriverDatabase"}, File::DriverDatabase);
  layout->addWidget(databases);

  auto *team = setTranslatable(new QGroupBox, QStringLiteral("UserID: Share parts, driver and files in team"), 2015);
  auto *teamRow = new QHBoxLayout(team);
  userIds_ = new QComboBox;
  userIds_->setObjectName(QStringLiteral("userIds"));
  userIds_->setMinimumWidth(220);
  auto *add = new QPushButton;
  add->setObjectName(QStringLiteral("addUserId"));
  setTranslatable(add, QStringLiteral("Add UserId"), 2016);
  clearUserId_ = new QToolButton;
  clearUserId_->setObjectName(QStringLiteral("clearUserId"));
  setTranslatable(clearUserId_, QStringLiteral("Clear"), 7944);
  clearUserId_->setVisible(false);
  connect(userIds_, &QComboBox::currentIndexChanged, this, &Tsetup::cbSpeakerDBImportSourceChange);
  connect(add, &QPushButton::clicked, this, &Tsetup::PngSpeedButton1Click);
  connect(clearUserId_, &QToolButton::clicked, this, &Tsetup::sbClearUserIDClick);
  teamRow->addWidget(userIds_, 1);
  teamRow->addWidget(add);
  teamRow->addWidget(clearUserId_);
  layout->addWidget(team);

  auto *row = new QHBoxLayout;
  auto *cloud = setTranslatable(new QGroupBox, QStringLiteral("Cloud Service"), 7933);
  auto *cloudLayout = new QVBoxLayout(cloud);
  cloudSync_ = new QCheckBox;
  cloudSync_->setObjectName(QStringLiteral("cloudSync"));
  setTranslatable(cloudSync_, QStringLiteral("Sync with cloud enabled"), 2021);
  cloudLayout->addWidget(cloudSync_);
  row->addWidget(cloud);
  auto *currency = setTranslatable(new QGroupBox, QStringLiteral("Currency"), 2014);
  auto *currencyLayout = new QVBoxLayout(currency);
  currency_ = new QLineEdit;
  currency_->setObjectName(QStringLiteral("currency"));
  currency_->setMaximumWidth(120);
  currency_->setToolTip(LookupText(QStringLiteral("Currency of the prices (symbol or short name)"), 8186));
  currencyLayout->addWidget(currency_);
  row->addWidget(currency);
  layout->addLayout(row);

  auto *measurement = setTranslatable(new QGroupBox, QStringLiteral("Measurement software (EXE)"), 2002);
  auto *measurementGrid = new QGridLayout(measurement);
  measurementProgram_ =
      addFileRow(measurementGrid, 0, {nullptr, 0, "browseMeasurementProgram"}, File::MeasurementProgram);
  // Column 2 holds the browse button that addFileRow placed there; the tip is set through the
  // layout because addFileRow returns only the field.
  measurementGrid->itemAtPosition(0, 2)->widget()->setToolTip(
      LookupText(QStringLiteral("Select measurement software file (exe)"), 7946));
  layout->addWidget(measurement);

  auto *realizer = setTranslatable(new QGroupBox, QStringLiteral("X-Over REALIZER"), 2017);
  auto *realizerGrid = new QGridLayout(realizer);
  inductorThreshold_ = new QLineEdit;
  inductorThreshold_->setObjectName(QStringLiteral("inductorThreshold"));
  capacitorThreshold_ = new QLineEdit;
  capacitorThreshold_->setObjectName(QStringLiteral("capacitorThreshold"));
  realizerGrid->addWidget(setTranslatable(new QLabel, QStringLiteral("Inductor threshold L air <=> L ferrite"), 2018),
                          0, 0);
  inductorThreshold_->setToolTip(
      quantityTip(LookupText(QStringLiteral("Inductance from which the REALIZER takes a ferrite core"), 8187),
                  QStringLiteral("mH")));
  capacitorThreshold_->setToolTip(quantityTip(
      LookupText(QStringLiteral("Capacitance from which the REALIZER takes an electrolytic capacitor"), 8188),
      QStringLiteral("µF")));
  for (QLineEdit *field : {inductorThreshold_, capacitorThreshold_})
    field->setMaximumWidth(110);
  // The empty stretching column 3 keeps the threshold fields and unit labels packed to the left.
  realizerGrid->setColumnStretch(3, 1);
  realizerGrid->addWidget(inductorThreshold_, 0, 1);
  realizerGrid->addWidget(new QLabel(QStringLiteral("mH")), 0, 2);
  realizerGrid->addWidget(
      setTranslatable(new QLabel, QStringLiteral("Threshold C electrolytic <=>  non-pol. capacitor"), 2019), 1, 0);
  realizerGrid->addWidget(capacitorThreshold_, 1, 1);
  realizerGrid->addWidget(new QLabel(QStringLiteral("uF")), 1, 2);
  layout->addWidget(realizer);
  layout->addStretch(1);
  return page;
}

QWidget *Tsetup::buildCloudPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *login = new QFormLayout;
  server_ = new QLineEdit;
  server_->setObjectName(QStringLiteral("server"));
  port_ = new QSpinBox;
  port_->setObjectName(QStringLiteral("port"));
  // Ports outside 1 to 65535 cannot be entered, so a typed login never carries port 0.
  port_->setRange(1, 65535);
  port_->setMaximumWidth(110);
  cloudDatabase_ = new QLineEdit;
  cloudDatabase_->setObjectName(QStringLiteral("cloudDatabase"));
  cloudUser_ = new QLineEdit;
  cloudUser_->setObjectName(QStringLiteral("cloudUser"));
  password_ = new QLineEdit;
  password_->setObjectName(QStringLiteral("password"));
  password_->setEchoMode(QLineEdit::Password);
  login->addRow(setTranslatable(new QLabel, QStringLiteral("Server"), 7934), server_);
  login->addRow(setTranslatable(new QLabel, QStringLiteral("Port"), 7935), port_);
  login->addRow(setTranslatable(new QLabel, QStringLiteral("Database"), 7936), cloudDatabase_);
  login->addRow(setTranslatable(new QLabel, QStringLiteral("User"), 7937), cloudUser_);
  login->addRow(setTranslatable(new QLabel, QStringLiteral("Password"), 7938), password_);
  layout->addLayout(login);
  auto *note = setTranslatable(new QLabel,
                               QStringLiteral("The password is kept in the system's secret store (or in a file only "
                                              "you can read), never in the settings."),
                               7948);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto *buttons = new QHBoxLayout;
  auto *test = new QPushButton;
  test->setObjectName(QStringLiteral("testConnection"));
  setTranslatable(test, QStringLiteral("Test connection"), 7939);
  createTables_ = new QPushButton;
  createTables_->setObjectName(QStringLiteral("createTables"));
  setTranslatable(createTables_, QStringLiteral("Create tables"), 7940);
  // Stays hidden until testConnection reports that the tables are missing.
  createTables_->setVisible(false);
  connect(test, &QPushButton::clicked, this, &Tsetup::testConnection);
  connect(createTables_, &QPushButton::clicked, this, &Tsetup::createTables);
  buttons->addWidget(test);
  buttons->addWidget(createTables_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connectionState_ = new QLabel;
  connectionState_->setObjectName(QStringLiteral("connectionState"));
  connectionState_->setWordWrap(true);
  layout->addWidget(connectionState_);
  layout->addStretch(1);
  // Another login has its own stored password.
  for (QLineEdit *field : {server_, cloudUser_})
    connect(field, &QLineEdit::textChanged, this, &Tsetup::showPasswordState);
  // The cloud database field is not connected here, so editing it does not refresh the password
  // placeholder.
  connect(port_, &QSpinBox::valueChanged, this, &Tsetup::showPasswordState);
  return page;
}

void Tsetup::showEvent(QShowEvent *event) {
  // Refreshes the widgets from settings_ before the dialog becomes visible, so each opening shows
  // the current values.
  FormActivate();
  QDialog::showEvent(event);
}

void Tsetup::FormActivate() {
  SystemSettings &system = settings_.system;
  // Slot 0 is set to "0" and slot 1 to the user's own ID; the combo box lists slots 1 onward, so
  // combo index i always stands for userIds[i + 1]. For example, index 0 is the user's own ID and
  // index 2 is userIds[3].
  system.userIds[0] = QStringLiteral("0");
  system.userIds[1] = system.userId;
  {
    // Blocks currentIndexChanged while refilling, so clearing and adding items does not call
    // cbSpeakerDBImportSourceChange and switch the key.
    const QSignalBlocker quiet(userIds_);
    userIds_->clear();
    for (int slot = 1; slot < kUserIdSlots; ++slot)
      userIds_->addItem(system.userIds[static_cast<size_t>(slot)]);
    userIds_->setCurrentIndex(0);
  }
  // Index 0 is selected after the refill, and the own ID cannot be cleared, so the Clear button is
  // hidden.
  clearUserId_->setVisible(false);
  cloudSync_->setChecked(system.cloudSync > 0);
  // Long paths show their end; the whole path is the field's tool tip.
  const auto showPath = [](QLineEdit *field, const QString &path) {
    field->setText(QDir::toNativeSeparators(path));
    field->setToolTip(field->text());
  };
  showPath(crossoverFolder_, settings_.crossover.folder);
  showPath(enclosureFolder_, settings_.construction.folder);
  showPath(pdfFolder_, settings_.database.pdfFolder);
  showPath(projectFolder_, settings_.project.folder);
  showPath(measurementProgram_, system.measurementProgram);
  showPath(driverDatabase_, settings_.database.driverFile);
  showPath(componentDatabase_, settings_.database.componentFile);
  // Thresholds are shown with two decimals; okClick reads them back through takeThreshold.
  capacitorThreshold_->setText(FormatFixed(2, settings_.crossover.capacitorThreshold));
  inductorThreshold_->setText(FormatFixed(2, settings_.crossover.inductorThreshold));
  currency_->setText(system.currency);
  const CloudSettings &cloud = settings_.cloud;
  {
    // Blocking the three login fields stops showPasswordState from running once per field; it runs
    // a single time at the end instead.
    const QSignalBlocker quietServer(server_), quietPort(port_), quietUser(cloudUser_);
    server_->setText(cloud.server);
    port_->setValue(cloud.port);
    cloudUser_->setText(cloud.user);
  }
  cloudDatabase_->setText(cloud.database);
  // A stored password is never shown; the field stays empty and only its placeholder says whether
  // one is stored.
  password_->clear();
  showPasswordState();
}

void Tsetup::SpeedButton1Click(Folder folder) {
  struct Choice {
    const char *title;
    int id;
  };
  static const Choice kChoices[] = {{"Audio crossover file path", 2003},
                                    {"Loudspeaker box enclosure file path", 2005},
                                    {"PDF file path", 2004},
                                    {"Project file path", 2006}};
  const int index = static_cast<int>(folder);
  QString &setting = folderSetting(settings_, index);
  // The folder dialog opens at the current setting only if that path is an existing directory;
  // otherwise no start folder is given.
  const QString start = QFileInfo(setting).isDir() ? setting : QString();
  const QString picked = chooseFolder_(LookupText(QString::fromUtf8(kChoices[index].title), kChoices[index].id), start);
  // A cancelled dialog returns an empty string and leaves the setting unchanged. A chosen path is
  // cleaned, given native separators and a trailing separator; on Windows, for example,
  // "C:/Data/x/" becomes "C:\Data\x\".
  if (!picked.isEmpty() && QFileInfo(picked).isDir())
    setting = QDir::toNativeSeparators(QDir::cleanPath(picked)) + QDir::separator();
  // Reloads the whole form from settings_, so every field, not only the new folder, is reset to
  // the stored values.
  FormActivate();
}

void Tsetup::sblspDBClick(File file) {
  const bool program = file == File::MeasurementProgram;
  // Database files start browsing in the project folder; the measurement program starts in its own
  // directory if the stored file exists, otherwise with no folder.
  QString folder = settings_.project.folder;
  if (program)
    folder = QFileInfo::exists(settings_.system.measurementProgram)
                 ? QFileInfo(settings_.system.measurementProgram).absolutePath()
                 : QString();
  // The leading ";;" makes "All (*)" a second filter after the first one.
  const QString all = QStringLiteral(";;") + LookupText(QStringLiteral("All"), 7949) + QStringLiteral(" (*)");
  const QString chosen = program
                             ? chooseFile_(LookupText(QStringLiteral("Select measurement software (e.g. Pw5)"), 2002),
                                           folder, QStringLiteral("Program (*.exe)") + all)
                             : chooseFile_(LookupText(QStringLiteral("Select a database"), 2000), folder,
                                           QStringLiteral("Database (*.db)") + all);
  // Binds a reference to the setting that matches `file`, so the lines below write the chosen path
  // straight into settings_.
  QString &setting = program                        ? settings_.system.measurementProgram
                     : file == File::DriverDatabase ? settings_.database.driverFile
                                                    : settings_.database.componentFile;
  // Cancelling, or picking the path already set (compared after cleanPath), leaves the setting and
  // the databases untouched.
  if (chosen.isEmpty() || QDir::cleanPath(chosen) == QDir::cleanPath(setting))
    return;
  if (!QFileInfo::exists(chosen)) {
    ShowErrorBox(LookupText(QStringLiteral("Database not found: "), 2010) + chosen);
    return;
  }
  // The path is saved to settings_ here, before the opener runs, and stays saved even if opening
  // fails or no opener is set.
  setting = QDir::toNativeSeparators(chosen);
  if (program) {
    measurementProgram_->setText(setting);
    return;
  }
  const DatabaseOpener &open = file == File::DriverDatabase ? openDrivers_ : openComponents_;
  (file == File::DriverDatabase ? driverDatabase_ : componentDatabase_)->setText(setting);
  if (file == File::DriverDatabase)
    settings_.database.driverFileExists = true;
  else
    settings_.database.componentFileExists = true;
  // The success message is shown only when an opener exists and reports success.
  if (open && open(setting))
    showInformation(
        LookupText(QStringLiteral("Database successful changed. Restart the program! New database: "), 2009) + setting);
}

void Tsetup::PngSpeedButton1Click() {
  const int item = userIds_->currentIndex();
  // Index 0 is the user's own ID from system.userId, and -1 means nothing is selected; neither can
  // be edited here.
  if (item <= 0) {
    ShowErrorBox(
        LookupText(QStringLiteral("Can not edit the first UserID! Select an other item from the list."), 2012));
    return;
  }
  // Combo index `item` maps to userIds[item + 1]; see FormActivate.
  QString &slot = settings_.system.userIds[static_cast<size_t>(item + 1)];
  const std::optional<QString> answer = inputText_(LookupText(QStringLiteral("Input an other Zm3 UserID"), 2013) +
                                                       QStringLiteral(" (") + QString::number(item) + QLatin1Char(')'),
                                                   QStringLiteral("UserID"), slot);
  if (!answer)
    return;
  // The answer is trimmed before it is saved. The key is then reapplied for the edited entry, as
  // if it had just been selected.
  slot = answer->trimmed();
  userIds_->setItemText(item, slot);
  cbSpeakerDBImportSourceChange(item);
}

void Tsetup::sbClearUserIDClick() {
  const int item = userIds_->currentIndex();
  // Does nothing for the own ID or no selection, or unless the user answers Yes.
  if (item <= 0 ||
      askQuestion(LookupText(QStringLiteral("Clear selected UserID?"), 7945), Buttons::YesNo) != Answer::Yes)
    return;
  settings_.system.userIds[static_cast<size_t>(item + 1)].clear();
  userIds_->setItemText(item, QString());
  cbSpeakerDBImportSourceChange(item);
}

void Tsetup::cbSpeakerDBImportSourceChange(int item) {
  // The Clear button is visible only for entries other than the user's own ID.
  clearUserId_->setVisible(item > 0);
  // Without a configured key there is nothing to switch; the import itself
  // says so when it is used.
  if (item < 0 || !key_.configured())
    return;
  QString error;
  // The second argument tells the key whether the entry is the user's own ID. A failure keeps the
  // dialog open and shows the key's error text on a new line.
  if (!key_.SetDriverFileKey(key_.keyPartOfUserIdEntry(userIds_->itemText(item), item == 0), &error))
    ShowErrorBox(LookupText(QStringLiteral("Error set user ID"), 2011) + QStringLiteral("\r\n") + error);
}

bool Tsetup::takeThreshold(QLineEdit *field, float &threshold) {
  // NormalizeNumberText returns kErrorText for input it cannot read; on that error the threshold
  // is left as it was and the field gets focus for correction.
  const QString normalized = NormalizeNumberText(field->text().trimmed(), 2);
  if (normalized == kErrorText) {
    ShowErrorBox(LookupText(QStringLiteral("Not a number: "), 7921) + field->text());
    field->setFocus();
    return false;
  }
  threshold = numberFromNormalized(normalized);
  return true;
}

void Tsetup::okClick() {
  // The capacitor threshold is read first; if it parses but the inductor one fails, the capacitor
  // value is already in settings_ when the dialog stays open.
  if (!takeThreshold(capacitorThreshold_, settings_.crossover.capacitorThreshold) ||
      !takeThreshold(inductorThreshold_, settings_.crossover.inductorThreshold))
    return;
  settings_.system.cloudSync = cloudSync_->isChecked() ? 1 : 0;
  settings_.system.currency = currency_->text().trimmed();
  // The cloud login is replaced before the password is stored, so a failed store still leaves the
  // new login in settings_.
  settings_.cloud = typedCloudLogin();
  // An empty password field keeps whatever password is already stored for the login.
  if (!password_->text().isEmpty()) {
    if (!storeCloudPassword(settings_.cloud, password_->text())) {
      ShowErrorBox(LookupText(QStringLiteral("The password could not be stored."), 7950));
      return;
    }
    password_->clear();
  }
  // settingsConfirmed is emitted before accept, so listeners run while the dialog is still open.
  emit settingsConfirmed();
  accept();
}

// Builds the login from the cloud tab with the text fields trimmed; the password is never part of
// it.
CloudSettings Tsetup::typedCloudLogin() const {
  CloudSettings login;
  login.server = server_->text().trimmed();
  login.port = port_->value();
  login.database = cloudDatabase_->text().trimmed();
  login.user = cloudUser_->text().trimmed();
  return login;
}

void Tsetup::showPasswordState() {
  // Called whenever the server, port or user changes; the placeholder tells whether a password is
  // stored for exactly the login now typed.
  const bool stored = readCloudPassword(typedCloudLogin()).has_value();
  password_->setPlaceholderText(stored ? LookupText(QStringLiteral("stored - type to replace it"), 7941)
                                       : LookupText(QStringLiteral("no password stored"), 7942));
}

CloudAccount Tsetup::typedAccount() const {
  const CloudSettings login = typedCloudLogin();
  // A typed password takes precedence; otherwise the one stored for this login is used, and an
  // empty password if none is stored.
  CloudAccount account{login.server, login.port, login.database, login.user, password_->text()};
  if (account.password.isEmpty())
    account.password = readCloudPassword(login).value_or(QString());
  return account;
}

void Tsetup::testConnection() {
  const CloudAccount account = typedAccount();
  // BusyCursor shows a wait cursor for the rest of this scope, through the blocking check.
  BusyCursor busy;
  const CloudCheck check = checkCloudConnection(account);
  connectionState_->setText(cloudCheckText(check, account));
  // The Create tables button appears only when the server answers but the tables are missing.
  createTables_->setVisible(check.outcome == CloudCheckOutcome::TablesMissing);
}

void Tsetup::createTables() {
  const CloudAccount account = typedAccount();
  BusyCursor busy;
  CloudConnection connection;
  QString error;
  // If open fails, the create step is skipped and the error comes from the connection; if open
  // succeeds but creation fails, it comes from createCloudServerTables.
  if (!connection.open(account) || !createCloudServerTables(connection.db(), &error)) {
    connectionState_->setText(
        cloudCheckText({CloudCheckOutcome::Failed, {}, connection.isOpen() ? error : connection.errorText()}, account));
    return;
  }
  createTables_->setVisible(false);
  // After creating the tables, the connection is checked again and its result is shown after the
  // confirmation text.
  connectionState_->setText(LookupText(QStringLiteral("Tables created."), 7943) + QLatin1Char(' ') +
                            cloudCheckText(checkCloudConnection(account), account));
}

} // namespace voxtrel

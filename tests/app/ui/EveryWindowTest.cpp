// Every window of the workbench: the module windows as the start-up creates
// them and the dialogs they open. In a German session no text may be the
// English one (each visible text has its German text in DE.txt), an English
// session shows no German text, and at 1.5 times the scale of a 1920x1080
// screen every window fits with all its controls reachable. A module window
// takes part by its row in the module table; a dialog by its row in
// dialogs() below.
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "app/ui/Startup.h"
#include "base/Cp1252.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"
#include "base/ui/WindowFit.h"
#include "construction/ConstructionModel.h"
#include "crossover/ui/TFWin.h"
#include "diagram/ui/MeasuredChannelDialog.h"
#include "drivers/DriverStore.h"
#include "enclosure/ui/Tgehassistent.h"
#include "support/RecordingPrompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

using namespace voxtrel;

namespace {

// Words that are the same in both languages: units, symbols of the
// Thiele-Small parameters, names, technical words German shares.
const std::set<QString> &sameInBothLanguages() {
  static const std::set<QString> words{
      QStringLiteral("Voxtrel"),   QStringLiteral("Qts"),        QStringLiteral("Qes"),
      QStringLiteral("Qms"),       QStringLiteral("Vas"),        QStringLiteral("Xmax"),
      QStringLiteral("Ohm"),       QStringLiteral("PDF"),        QStringLiteral("Web"),
      QStringLiteral("CAD"),       QStringLiteral("SPL"),        QStringLiteral("FRD"),
      QStringLiteral("ZMA"),       QStringLiteral("PNG"),        QStringLiteral("SVG"),
      QStringLiteral("Pw5"),       QStringLiteral("DCX"),        QStringLiteral("DDE"),
      QStringLiteral("Sum"),       QStringLiteral("Info"),       QStringLiteral("Min"),
      QStringLiteral("Max"),       QStringLiteral("Zoom"),       QStringLiteral("Auto"),
      QStringLiteral("Cloud"),     QStringLiteral("Sync"),       QStringLiteral("Start"),
      QStringLiteral("Stop"),      QStringLiteral("Reset"),      QStringLiteral("Chart"),
      QStringLiteral("Filter"),    QStringLiteral("Export"),     QStringLiteral("Import"),
      QStringLiteral("Bass"),      QStringLiteral("Reflex"),     QStringLiteral("Test"),
      QStringLiteral("Setup"),     QStringLiteral("Qec"),        QStringLiteral("Qmc"),
      QStringLiteral("fmc"),       QStringLiteral("RLC"),        QStringLiteral("Mmp"),
      QStringLiteral("Qmp"),       QStringLiteral("Sdp"),        QStringLiteral("Xpmax"),
      QStringLiteral("fsp"),       QStringLiteral("Cms"),        QStringLiteral("EBP"),
      QStringLiteral("Nref"),      QStringLiteral("Zres"),       QStringLiteral("fres"),
      QStringLiteral("Realizer"),  QStringLiteral("REALIZER"),   QStringLiteral("Log"),
      QStringLiteral("Lin"),       QStringLiteral("Offset"),     QStringLiteral("Delta"),
      QStringLiteral("Cursor"),    QStringLiteral("Name"),       QStringLiteral("Material"),
      QStringLiteral("Parameter"), QStringLiteral("Simulation"), QStringLiteral("Transmission"),
      QStringLiteral("Line"),      QStringLiteral("fStart"),     QStringLiteral("fStop"),
      QStringLiteral("Position"),  QStringLiteral("Port"),       QStringLiteral("Server"),
      QStringLiteral("Box"),
  };
  return words;
}

// True when the text has a word of three or more letters that is not the
// same in both languages.
bool hasWordToTranslate(const QString &text) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
  for (auto it = word.globalMatch(text); it.hasNext();)
    if (!sameInBothLanguages().count(it.next().captured()))
      return true;
  return false;
}

// What a user reads in a window: captions, tooltips, menu entries, tab and
// column titles; each with where it stands.
std::map<QString, QString> visibleTexts(QWidget *window) {
  std::map<QString, QString> texts; // text -> where
  auto add = [&texts](const QString &text, const QObject *owner, const char *what) {
    const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
    if (!plain.isEmpty())
      texts.emplace(plain, QStringLiteral("%1 %2 \"%3\"")
                               .arg(QString::fromLatin1(owner->metaObject()->className()), QString::fromLatin1(what),
                                    owner->objectName()));
  };
  add(window->windowTitle(), window, "title");
  for (QWidget *widget : window->findChildren<QWidget *>()) {
    add(widget->toolTip(), widget, "tooltip");
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->textFormat() != Qt::RichText)
      add(label->text(), widget, "text");
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
      add(button->text(), widget, "text");
    if (auto *group = qobject_cast<QGroupBox *>(widget))
      add(group->title(), widget, "title");
    if (auto *tabs = qobject_cast<QTabWidget *>(widget))
      for (int i = 0; i < tabs->count(); ++i)
        add(tabs->tabText(i), widget, "tab");
    if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
      for (int column = 0; column < view->model()->columnCount(); ++column)
        add(view->model()->headerData(column, Qt::Horizontal).toString(), widget, "column");
  }
  for (QAction *action : window->findChildren<QAction *>()) {
    add(action->text(), action, "action");
    add(action->toolTip() == QString(action->text()).remove(QLatin1Char('&')) ? QString() : action->toolTip(), action,
        "tooltip");
  }
  return texts;
}

// The dialogs the module windows open, made as their windows make them. A
// dialog that is not a module window takes part in the walk by one row here.
std::vector<std::unique_ptr<QWidget>> dialogs(ConstructionModel &model) {
  std::vector<std::unique_ptr<QWidget>> made;
  made.push_back(std::make_unique<TFWin>());
  made.push_back(std::make_unique<MeasuredChannelDialog>());
  made.push_back(std::make_unique<Tgehassistent>(model, std::span<const LSPtyp>()));
  return made;
}

// The German texts of the language file.
std::set<QString> germanTexts() {
  const FileBytes file = readFileBounded(programFolder() + QStringLiteral("DE.txt"), 4 * 1024 * 1024);
  std::set<QString> texts;
  for (const QString &line : fromCp1252(file.bytes).split(QLatin1Char('\n')))
    if (const qsizetype underscore = line.indexOf(QLatin1Char('_')); underscore > 0)
      texts.insert(line.mid(underscore + 1).remove(QLatin1Char('&')).trimmed());
  return texts;
}

class EveryWindowTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    appState().settings.database.driverFile = dir_.filePath(QStringLiteral("drivers.db"));
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
  }
  void TearDown() override {
    ModuleWindows::destroyAll();
    textCatalog().clear();
    qunsetenv("VOXTREL_LANGUAGE");
    appState().settings.database.driverFile.clear();
    test::recorder().clear();
  }

  // Makes every window in one language ("en" or "de") and hands each, by its
  // class name, to `visit`.
  void forEveryWindow(const char *language, const std::function<void(const QString &, QWidget *)> &visit) {
    qputenv("VOXTREL_LANGUAGE", language);
    textCatalog().clear();
    if (QByteArray(language) == "de")
      textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
    QTranslator qtTexts; // Qt's own buttons, as the start-up translates them
    installQtTranslation(qtTexts);
    ModuleWindows::createAll();
    std::vector<QWidget *> windows;
    for (const ModuleDescriptor &row : kModules)
      if (QWidget *window = ModuleWindows::window(row.slot))
        windows.push_back(window);
    ConstructionModel model;
    const auto made = dialogs(model);
    for (const auto &dialog : made)
      windows.push_back(dialog.get());
    for (QWidget *window : windows) {
      if (textCatalog().isLoaded())
        TranslateForm(window);
      visit(QString::fromLatin1(window->metaObject()->className()), window);
    }
    ModuleWindows::destroyAll();
  }

  // The texts of every window, by window, in one language.
  std::map<QString, std::map<QString, QString>> textsIn(const char *language) {
    std::map<QString, std::map<QString, QString>> all;
    forEveryWindow(language, [&all](const QString &name, QWidget *window) { all[name] = visibleTexts(window); });
    return all;
  }

  QTemporaryDir dir_;
};

} // namespace

TEST_F(EveryWindowTest, EachLanguageShowsOnlyItsOwnTexts) {
  const auto english = textsIn("en");
  const auto german = textsIn("de");
  ASSERT_FALSE(german.empty());
  for (const auto &[window, texts] : german) {
    const auto &before = english.at(window);
    for (const auto &[text, where] : texts)
      if (before.count(text) && hasWordToTranslate(text))
        ADD_FAILURE() << qPrintable(window) << ": \"" << qPrintable(text) << "\" (" << qPrintable(where)
                      << ") stays English in German. Show it through LookupText or setTranslatable with a text "
                         "number and add the German text by scripts/add-text.sh NUMBER \"German text\"; a word "
                         "that is the same in both languages belongs in sameInBothLanguages() of this test.";
  }
  const std::set<QString> germanOnly = germanTexts();
  for (const auto &[window, texts] : english)
    for (const auto &[text, where] : texts)
      if (germanOnly.count(text) && hasWordToTranslate(text))
        ADD_FAILURE() << qPrintable(window) << ": \"" << qPrintable(text) << "\" (" << qPrintable(where)
                      << ") is German in an English session: its English default (the text beside the number) "
                         "must be English.";
}

TEST_F(EveryWindowTest, EveryWindowFitsAScreenAtOneAndAHalfTimesTheScale) {
  const QRect screen(0, 0, 1280, 720); // 1920x1080 at QT_SCALE_FACTOR=1.5
  // German: the longer texts.
  forEveryWindow("de", [&screen](const QString &name, QWidget *window) {
    fitWindow(window, screen);
    window->show();
    QApplication::processEvents();
    const QRect outer = window->geometry().marginsAdded(windowFrame(window));
    EXPECT_TRUE(screen.contains(outer)) << qPrintable(name) << " lies outside the screen";
    // A control is reachable when it lies inside the window or in a scroll area.
    for (QWidget *control : window->findChildren<QWidget *>()) {
      if (!control->isVisibleTo(window) ||
          !(qobject_cast<QAbstractButton *>(control) || control->focusPolicy() != Qt::NoFocus))
        continue;
      bool scrolls = false;
      for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        scrolls = scrolls || qobject_cast<QAbstractScrollArea *>(up);
      const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
      EXPECT_TRUE(scrolls || window->rect().contains(place))
          << qPrintable(name) << ": " << control->metaObject()->className() << " \""
          << qPrintable(control->objectName()) << "\" lies outside the window";
    }
    // Nothing is pushed into a tool bar's overflow menu.
    for (QToolBar *bar : window->findChildren<QToolBar *>())
      for (QAction *action : bar->actions()) {
        const QWidget *button = bar->widgetForAction(action);
        EXPECT_TRUE(!action->isVisible() || !button || button->isVisibleTo(window))
            << qPrintable(name) << ": \"" << qPrintable(action->text()) << "\" is in the tool bar's overflow";
      }
    window->hide();
  });
}

// Fields a user types into, and tool bar buttons: each says what it is (the
// quantity and its unit, or what the button does) in a tooltip of its own;
// a tool bar button's caption repeated does not count.
TEST_F(EveryWindowTest, EveryFieldAndToolBarButtonHasATooltip) {
  forEveryWindow("en", [](const QString &name, QWidget *window) {
    for (QWidget *widget : window->findChildren<QWidget *>()) {
      const bool partOfAnother =
          qobject_cast<QComboBox *>(widget->parentWidget()) || qobject_cast<QAbstractSpinBox *>(widget->parentWidget());
      bool typedInto = false;
      if (auto *edit = qobject_cast<QLineEdit *>(widget))
        typedInto = !edit->isReadOnly() && !partOfAnother;
      else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        typedInto = !spin->isReadOnly();
      else if (auto *combo = qobject_cast<QComboBox *>(widget))
        typedInto = combo->isEditable();
      if (typedInto && widget->toolTip().trimmed().isEmpty())
        ADD_FAILURE() << qPrintable(name) << ": the field " << widget->metaObject()->className() << " \""
                      << qPrintable(widget->objectName()) << "\" has no tooltip";
    }
    for (QToolBar *bar : window->findChildren<QToolBar *>())
      for (QAction *action : bar->actions()) {
        const auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (action->isSeparator() || !button)
          continue;
        // Qt's own tip is the caption without "&" and "...": a button that
        // shows its caption needs more than that.
        const QString tip = action->toolTip().trimmed();
        QString caption = QString(action->text()).remove(QLatin1Char('&')).trimmed();
        if (caption.endsWith(QStringLiteral("...")))
          caption.chop(3);
        if (tip.isEmpty() || (tip == caption && button->toolButtonStyle() != Qt::ToolButtonIconOnly))
          ADD_FAILURE() << qPrintable(name) << ": the tool bar button \"" << qPrintable(action->text())
                        << "\" has no tooltip of its own";
      }
  });
}

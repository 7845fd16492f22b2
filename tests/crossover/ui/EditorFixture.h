#pragma once
// A crossover editor of its own for each test, on the shared crossover state
// reset to nothing, with helpers to click the schematic and to answer the
// dialogs the editor opens.
#include "app/AppState.h"
#include "crossover/ui/SchematicCanvas.h"
#include "crossover/ui/TFWin.h"
#include "crossover/ui/Tfwedit.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace voxtrel::test {

// Runs `answer` on the next modal dialog of type T as soon as it is shown.
template <typename T> void whenDialog(std::function<void(T *)> answer) {
  auto *poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(dialog);
    }
  });
  poll->start();
}

// The value dialog answered with a value (and rotation).
inline void answerValue(const QString &value, int rotation = 0, const QString &resistance = QString()) {
  whenDialog<TFWin>([=](TFWin *dialog) {
    dialog->valueField()->setText(value);
    if (!resistance.isEmpty())
      dialog->resistanceField()->setText(resistance);
    dialog->rotationBox()->setCurrentIndex(rotation);
    dialog->accept();
  });
}

inline void keepScreenshot(QWidget *widget, const QString &name) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  if (!folder.isEmpty())
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class EditorFixture : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    appState().crossover = CrossoverState{};
    *appState().channels = ChannelStore{};
    appState().settings.crossover = CrossoverEditorSettings{};
    editor = std::make_unique<Tfwedit>();
    editor->show();
    activate();
    recorder().clear();
  }
  // Dialogs take the activation away; keys go to the active window.
  void activate() {
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  }
  void TearDown() override { editor.reset(); }

  CrossoverDesign &design() { return appState().crossover.design; }
  FWCell &cell(int x, int y) { return design().grid.at(x, y); }

  // A click `offset` schematic pixels away from the centre of cell (x, y).
  void click(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint offset = {},
             Qt::MouseButton button = Qt::LeftButton) {
    SchematicCanvas *canvas = editor->canvas();
    const QPoint at =
        canvas->toWidget(QPointF(x * kFwCellPixels + offset.x(), y * kFwCellPixels + offset.y())).toPoint();
    QTest::mouseClick(canvas, button, modifiers, at);
  }
  // Places the tool at (x, y) through the value dialog.
  void place(uint8_t type, int x, int y, const QString &value = QStringLiteral("1")) {
    editor->editor().setTool(type);
    answerValue(value);
    click(x, y);
  }

  LocaleGuard locale{LocaleGuard::us()};
  std::unique_ptr<Tfwedit> editor;
};

} // namespace voxtrel::test

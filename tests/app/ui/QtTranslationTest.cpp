/*
 * Sets VOXTREL_LANGUAGE, calls installQtTranslation and expects Qt's own Yes button to read "&Ja"
 * in German and "&Yes" in English.
 */
#include "app/ui/Startup.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace voxtrel;

TEST(QtTranslationTest, QtsOwnButtonsFollowTheInterfaceLanguage) {
  struct Case {
    const char *language;
    const char *yes;
  };
  for (const Case &c : {Case{"de", "&Ja"}, Case{"en", "&Yes"}}) {
    qputenv("VOXTREL_LANGUAGE", c.language);
    QTranslator translator;
    installQtTranslation(translator);
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), c.yes) << c.language;
  }
  // Cleared after the loop so later tests in the same process do not inherit the last language.
  qunsetenv("VOXTREL_LANGUAGE");
}

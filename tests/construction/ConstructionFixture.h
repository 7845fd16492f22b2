#pragma once
// Boxes, elements and scripted answers for the construction tests.
#include "construction/ElementInput.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <deque>

namespace voxtrel::test {

inline ConstructionModel box(float height, float width, float depth, float thickness,
                             const QString &material = QString()) {
  ConstructionModel model;
  model.box.Hoehe = height;
  model.box.Breite = width;
  model.box.Tiefe = depth;
  model.box.Holz = thickness;
  model.box.Holztyp = material;
  return model;
}

inline ElementTyp limiter(float y, float thickness, const QString &material = QString()) {
  ElementTyp e;
  e.Typ = GehType::VolumeLimiter;
  e.Y = y;
  e.A = thickness;
  e.Holztyp = material;
  return e;
}

// A sub-enclosure of inner front a x a (top edge at y), `litres` inside.
inline ElementTyp midrange(float x, float y, float a, float litres, float wall, const QString &material = QString()) {
  ElementTyp e;
  e.Typ = GehType::MidrangeVolume;
  e.X = x;
  e.Y = y;
  e.A = a;
  e.B = litres;
  e.D = wall;
  e.C = midrangeDepth(e);
  e.Holztyp = material;
  return e;
}

inline ElementTyp element(uint8_t typ, float x, float y, float a, float b = 0, float c = 0) {
  ElementTyp e;
  e.Typ = typ;
  e.X = x;
  e.Y = y;
  e.A = a;
  e.B = b;
  e.C = c;
  return e;
}

// Answers the input boxes from a script; nullptr in the script or its end
// cancels. Keeps every prompt asked and every value shown.
class ScriptedInput {
public:
  explicit ScriptedInput(std::initializer_list<const char *> answers) {
    for (const char *answer : answers)
      answers_.push_back(answer ? QString::fromUtf8(answer) : QString());
  }
  AskValue ask() {
    return [this](const QString &, const QString &prompt, const QString &value) -> std::optional<QString> {
      prompts << prompt;
      shown << value;
      if (answers_.empty())
        return std::nullopt;
      const QString answer = answers_.front();
      answers_.pop_front();
      if (answer.isNull())
        return std::nullopt;
      return answer;
    };
  }
  bool exhausted() const { return answers_.empty(); }

  QStringList prompts;
  QStringList shown;

private:
  std::deque<QString> answers_; // a null text cancels
};

// Clears the message record before each test.
class ConstructionTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
};

} // namespace voxtrel::test

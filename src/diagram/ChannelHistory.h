#pragma once
// Undo and redo of the changes of the six user channels.
//
// The history compares the channels with the state it last settled on:
// settle() turns every difference into one step (the channels as they were
// before), so that whatever changed a channel - a simulation, an import, the
// channel tools, smoothing, deleting - can be undone without each operation
// recording itself. Points, phase, name, units, y axis and the import mark
// count as a change; showing, hiding and colours do not. Only the channels
// that changed are kept, with their valid points; the oldest steps go when
// there are more than kSteps. A change that puts back exactly what the last
// step held (an operation shown, then declined) takes that step away.
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace voxtrel {

struct ChannelStore;
struct tdata;

class ChannelHistory {
public:
  static constexpr int kSteps = 20;

  // Records the channels that changed since the last settle as one undo step
  // and forgets the redo steps. True when something had changed.
  bool settle(const ChannelStore &store);
  // Puts back the channels of the last step (settling first what changed
  // since). False when there is nothing to undo.
  bool undo(ChannelStore &store);
  // Repeats the last undone step. False when there is nothing to redo.
  bool redo(ChannelStore &store);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Forgets every step and takes the channels as they are now.
  void reset(const ChannelStore &store);

private:
  struct Saved {
    int channel = 0;
    std::vector<float> x, y, phase;
    QString name, yUnit, xUnit;
    uint8_t axis = 1;
    bool visible = false;
    bool imported = false;

    static Saved of(const tdata &data, int channel);
    bool sameCurve(const tdata &data) const;
    void restoreInto(tdata &data) const;
  };
  using Step = std::vector<Saved>;

  // True when `step` leads back to exactly what the last undo step holds.
  bool putsBackLastStep(const Step &step, const ChannelStore &store) const;
  bool move(std::deque<Step> &from, std::deque<Step> &to, ChannelStore &store);

  std::array<Saved, 7> settled_{};
  std::deque<Step> undo_, redo_;
};

} // namespace voxtrel

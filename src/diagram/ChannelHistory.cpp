/*
 * Records undo and redo of user channels 1 .. 6 by comparing snapshots instead of having
 * operations log themselves. settled_ holds, for each channel, a Saved snapshot of the state last
 * settled on; slot 0 is not used. settle turns each channel that differs into the old snapshot
 * inside one step, then drops the redo steps. undo and redo settle first, then move a step between
 * the two deques. While restoring, move snapshots the current state into the opposite deque and
 * updates settled_, so the restore itself never counts as a change.
 */
#include "diagram/ChannelHistory.h"

#include "diagram/Tdata.h"

#include <algorithm>

namespace voxtrel {

ChannelHistory::Saved ChannelHistory::Saved::of(const tdata &data, int channel) {
  Saved saved;
  saved.channel = channel;
  const uint32_t n = std::min<uint32_t>(data.DATAxCount, kMaxPoints);
  saved.x.assign(data.DATAx.begin(), data.DATAx.begin() + n);
  saved.y.assign(data.DATAy.begin(), data.DATAy.begin() + n);
  // Without phase data the snapshot's phase stays empty, which sameCurve expects for such a
  // channel.
  if (hasPhase(data))
    saved.phase = data.phase;
  saved.name = data.DATASHORTTXT;
  saved.yUnit = data.dataeinheit;
  saved.xUnit = data.xUnit;
  saved.axis = data.DATAMODE;
  saved.visible = data.DATAVISIBLE;
  saved.imported = data.imported;
  return saved;
}

bool ChannelHistory::Saved::sameCurve(const tdata &data) const {
  const uint32_t n = std::min<uint32_t>(data.DATAxCount, kMaxPoints);
  // The count is compared first, so both std::equal calls stay inside the valid points. Visibility
  // is left out on purpose, so showing or hiding is not a change.
  return n == x.size() && std::equal(x.begin(), x.end(), data.DATAx.begin()) &&
         std::equal(y.begin(), y.end(), data.DATAy.begin()) && (hasPhase(data) ? data.phase == phase : phase.empty()) &&
         name == data.DATASHORTTXT && yUnit == data.dataeinheit && xUnit == data.xUnit && axis == data.DATAMODE &&
         imported == data.imported;
}

void ChannelHistory::Saved::restoreInto(tdata &data) const {
  std::copy(x.begin(), x.end(), data.DATAx.begin());
  std::copy(y.begin(), y.end(), data.DATAy.begin());
  data.DATAxCount = static_cast<uint32_t>(x.size());
  data.phase = phase;
  data.DATASHORTTXT = name;
  data.dataeinheit = yUnit;
  data.xUnit = xUnit;
  data.DATAMODE = axis;
  data.DATAVISIBLE = visible;
  data.imported = imported;
}

bool ChannelHistory::settle(const ChannelStore &store) {
  Step step;
  for (int channel = 1; channel <= 6; ++channel) {
    const tdata &now = store.Data[channel];
    Saved &before = settled_[channel];
    if (before.sameCurve(now)) {
      // Visibility still follows the channel, so a later undo restores the current show state.
      before.visible = now.DATAVISIBLE;
      continue;
    }
    // A snapshot never settled before still has channel 0, so the channel number is set before the
    // snapshot joins the step.
    before.channel = channel;
    step.push_back(std::move(before));
    before = Saved::of(now, channel);
  }
  if (step.empty())
    return false;
  if (putsBackLastStep(step, store)) { // a change taken back at once (a declined smoothing)
    // settled_ already holds the current state, so dropping the last step makes the change and its
    // return leave no trace.
    undo_.pop_back();
    return false;
  }
  undo_.push_back(std::move(step));
  if (undo_.size() > size_t(kSteps))
    undo_.pop_front();
  redo_.clear();
  return true;
}

bool ChannelHistory::putsBackLastStep(const Step &step, const ChannelStore &store) const {
  if (undo_.empty() || undo_.back().size() != step.size())
    return false;
  for (size_t i = 0; i < step.size(); ++i) {
    const Saved &before = undo_.back()[i];
    if (before.channel != step[i].channel || !before.sameCurve(store.Data[before.channel]))
      return false;
  }
  return true;
}

bool ChannelHistory::move(std::deque<Step> &from, std::deque<Step> &to, ChannelStore &store) {
  if (from.empty())
    return false;
  Step back;
  for (const Saved &saved : from.back()) {
    tdata &data = store.Data[saved.channel];
    back.push_back(Saved::of(data, saved.channel));
    saved.restoreInto(data);
    // settled_ follows the restored state, so the next settle does not record the restore.
    settled_[saved.channel] = saved;
  }
  from.pop_back();
  to.push_back(std::move(back));
  return true;
}

bool ChannelHistory::undo(ChannelStore &store) {
  // Unsettled changes first become a step of their own, and that step is what gets undone.
  settle(store);
  return move(undo_, redo_, store);
}

bool ChannelHistory::redo(ChannelStore &store) {
  // A change since the last undo starts a new line of history: nothing to redo.
  if (settle(store))
    return false;
  return move(redo_, undo_, store);
}

void ChannelHistory::reset(const ChannelStore &store) {
  undo_.clear();
  redo_.clear();
  // The current state becomes the baseline; nothing before it can be undone.
  for (int channel = 1; channel <= 6; ++channel)
    settled_[channel] = Saved::of(store.Data[channel], channel);
}

} // namespace voxtrel

#pragma once
// The relay exchange as a window runs it: progress on the window's bar and
// the busy pointer while the device is being changed.
#include "dsprelay/DcxRelay.h"

class QProgressBar;

namespace voxtrel {

// `progress` may be nullptr. The busy pointer is shown at most once at a time.
DcxHooks windowDcxHooks(QProgressBar *progress);

} // namespace voxtrel

#pragma once
// What a call to the team cloud needs of the program's state: the user ids
// and the cloud switch, the server, and whether the server can be reached
// (cleared for the rest of the run when a connection fails). The members
// point at the live values, so that a change made in the setup dialog counts
// from the next call on. A default context has the cloud switched off.
#include "base/SystemSettings.h"
#include "cloud/CloudSettings.h"

namespace voxtrel {

struct CloudAccount;

struct CloudContext {
  const SystemSettings *system = nullptr;
  const CloudSettings *server = nullptr;
  bool *reachable = nullptr;

  // Synchronisation is switched on in the settings, reachable or not.
  bool switchedOn() const { return system && system->cloudSync > 0; }
  // Switched on and reachable.
  bool usable() const { return switchedOn() && reachable && *reachable; }
  // A failed connection: the cloud counts as unreachable from now on.
  void markUnreachable() const {
    if (reachable)
      *reachable = false;
  }
  // The login of the settings, with the password from the credential store.
  CloudAccount account() const;
};

} // namespace voxtrel

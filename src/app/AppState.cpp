#include "app/AppState.h"

namespace voxtrel {

AppState &appState() {
  static AppState state;
  return state;
}

} // namespace voxtrel

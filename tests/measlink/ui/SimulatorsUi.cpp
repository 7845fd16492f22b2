// The simulator processes for the window tests (same helpers as the core tests).
#include "../Simulators.cpp"

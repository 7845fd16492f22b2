# The step response uses the header-only C++ template of kissfft in double
# precision (the float library of the package would lose the running sum's
# accuracy), so only its include folder is needed.
pkg_check_modules(KISS REQUIRED kissfft-float)
target_include_directories(voxtrel_core PRIVATE ${KISS_INCLUDE_DIRS})

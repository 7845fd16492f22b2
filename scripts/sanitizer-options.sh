# Sourced by sanitize.sh and fuzz.sh. The sanitizer build folder and its one
# configuration; any finding ends the program with a readable stack; leaks of
# the system libraries below Qt are not ours (lsan.supp).
root="${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
sanitize_build="${VOXTREL_SANITIZE_BUILD_DIR:-$root/build-san}"

# Warnings fail this build too: clang finds some that gcc does not.
configure_sanitize_build() {
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_COMPILER=clang++ \
    -DVOXTREL_SANITIZE=ON -DVOXTREL_WERROR=ON >/dev/null
}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

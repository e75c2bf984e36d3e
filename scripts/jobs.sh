# The number of parallel jobs for scripts/run and scripts/test, sourced by both:
#   -j N, -jN or --jobs N on their command line (taken out of "$@" into `args`), else
#   CMAKE_BUILD_PARALLEL_LEVEL from the environment, else the number of processors.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -j|--jobs)
      [ $# -ge 2 ] || { echo "$0: $1 needs a number" >&2; exit 2; }
      jobs=$2
      shift 2
      ;;
    -j*) jobs=${1#-j}; shift ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ -z "$jobs" ]; then jobs=$(nproc); fi
case $jobs in
  ''|*[!0-9]*|0) echo "$0: the number of jobs must be a positive number, not '$jobs'" >&2; exit 2 ;;
esac
# cmake --build and ctest read these too.
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
export CTEST_PARALLEL_LEVEL=$jobs

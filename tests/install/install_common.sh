# Shared by the install tests: a scratch folder removed on exit, and checks that say what failed.
set -euo pipefail

scratch="$(mktemp -d "${TMPDIR:-/tmp}/quillo-install-XXXXXX")"
cleanups=()
cleanup() {
  local c
  for c in "${cleanups[@]}"; do eval "$c" || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# expect_exit CODE COMMAND...: runs the command with its output in $scratch/out.txt.
expect_exit() {
  local want="$1"; shift
  local got=0
  "$@" >"$scratch/out.txt" 2>&1 || got=$?
  if [ "$got" -ne "$want" ]; then
    cat "$scratch/out.txt" >&2
    fail "'$*' exited $got, not $want"
  fi
}

expect_output() {
  grep -qF -- "$1" "$scratch/out.txt" || { cat "$scratch/out.txt" >&2; fail "output lacks '$1'"; }
}

need() {
  command -v "$1" >/dev/null || fail "$1 is missing (scripts/deps installs it)"
}

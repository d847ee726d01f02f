#!/usr/bin/env bash
# Runs one end-to-end case as a real process and checks its standard output,
# standard error and exit status.
#   run-app.sh CASE KQRT KQPACK APPS_FOLDER
set -euo pipefail

case_name=$1 kqrt=$2 kqpack=$3 apps=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { printf 'FAIL %s: %s\n' "$case_name" "$*" >&2; exit 1; }

# run STATUS STDOUT STDERR-PATTERN COMMAND...: STDOUT must match exactly, STDERR the extended regex.
run() {
  local want_status=$1 want_out=$2 want_err=$3; shift 3
  local status=0
  (cd "$scratch" && "$@") >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  local out err
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  [ "$status" -eq "$want_status" ] || fail "exit status $status, expected $want_status; stderr: $err"
  [ "$out" == "$want_out" ] || fail "stdout was [$out], expected [$want_out]"
  if [ -z "$want_err" ]; then
    [ -z "$err" ] || fail "stderr was [$err], expected nothing"
  else
    grep -Eq "$want_err" <<<"$err" || fail "stderr [$err] does not match [$want_err]"
  fi
}

# A payload section whose bytes are the given printf text.
damaged_section() {
  printf "$1" >"$scratch/section.bin"
  cp "$apps/hello.kq" "$scratch/app"
  objcopy --update-section .kq="$scratch/section.bin" "$scratch/app"
}

case $case_name in
  hello)
    run 0 "Hello, world" "" "$apps/hello.kq" ;;
  hello-without-display)
    run 0 "Hello, world" "" env -u DISPLAY "$apps/hello.kq" ;;
  linking)
    run 0 $'linked a data address\nlinked a code address\nlinked a string record' "" "$apps/linking.kq" ;;
  loose-files)
    # The files lie beside the executable; the process starts in another folder.
    mkdir "$scratch/app" "$scratch/elsewhere"
    cp "$kqrt" "$scratch/app/kqrt"
    "$kqpack" --dat "$scratch/app" "$apps/hello.o" >/dev/null
    run 0 "Hello, world" "" bash -c 'cd elsewhere && ../app/kqrt' ;;
  no-payload)
    cp "$kqrt" "$scratch/bare"
    run 1 "" "^kqrt: $scratch/bare carries no application$" "$scratch/bare" ;;
  damaged-section)
    damaged_section '\xff\xff\xff\x7f\xc3'
    run 1 "" "^kqrt: $scratch/app: damaged application payload: the code block \(2147483647 bytes\) runs past the end of the payload$" "$scratch/app" ;;
  damaged-loose-files)
    mkdir "$scratch/app"
    cp "$kqrt" "$scratch/app/kqrt"
    "$kqpack" --dat "$scratch/app" "$apps/hello.o" >/dev/null
    size=$(stat -c %s "$scratch/app/import.dat")
    truncate -s $((size - 1)) "$scratch/app/import.dat"
    run 1 "" "^kqrt: $scratch/app/kqrt: damaged application payload: import record at byte [0-9]+ of the imports block: the record runs past the end of the block$" "$scratch/app/kqrt" ;;
  unresolved-without-display)
    # Without a display the report goes to standard error only, and no dialog waits.
    run 1 "before the call" "Function 'RuntimeNoSuchFunction' was not exported.*kqrt: the application called a function that is not available" env -u DISPLAY "$apps/unresolved.kq" ;;
  *)
    fail "no such case" ;;
esac
printf 'PASS %s\n' "$case_name"

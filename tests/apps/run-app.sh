#!/usr/bin/env bash
# Runs one end-to-end case as a real process and checks its standard output,
# standard error and exit status.
#   run-app.sh CASE KQRT KQPACK APPS_FOLDER
set -euo pipefail

case_name=$1 kqrt=$2 kqpack=$3 apps=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { printf 'FAIL %s: %s\n' "$case_name" "$*" >&2; exit 1; }
# A case that cannot run here says why, in the suite's list of cases that
# stepped aside (tools/test checks it against the expected ones), and ends
# with the status ctest counts as skipped.
step_aside() {
  echo "$*"
  [ -z "${KQRT_SKIP_LOG:-}" ] || printf 'app.%s\t%s\n' "$case_name" "$*" >>"$KQRT_SKIP_LOG"
  exit 77
}

# run STATUS STDOUT STDERR-PATTERN COMMAND...: STDOUT must match exactly, STDERR the extended regex.
run() {
  local want_status=$1 want_out=$2 want_err=$3; shift 3
  local status=0
  (cd "$scratch" && "$@") >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  local out err
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  # The end of stdout too: a peer says there how far it came before it gave up.
  [ "$status" -eq "$want_status" ] ||
    fail "exit status $status, expected $want_status; stdout ends: [$(tail -c 1000 <<<"$out")]; stderr: $err"
  [ "$out" == "$want_out" ] || fail "stdout was [$out], expected [$want_out]"
  if [ -z "$want_err" ]; then
    [ -z "$err" ] || fail "stderr was [$err], expected nothing"
  else
    grep -Eq "$want_err" <<<"$err" || fail "stderr [$err] does not match [$want_err]"
  fi
}

# What the sockets application and its peer say in serve mode with N connections.
sockets_steps() {
  printf '%s\n' 'tcp client: every byte came back unchanged' 'udp: came back [a datagram and back]' \
    'ipc: came back [over the local socket and back]' 'peer: wake-on-LAN packet whole for 00:1A:2B:3C:4D:5E' \
    "peer: $1 connections, every byte came back in order" "server: $1 connections ended"
}

# A payload section whose bytes are the given printf text.
damaged_section() {
  printf "$1" >"$scratch/section.bin"
  cp "$apps/hello.kq" "$scratch/app"
  objcopy --update-section .kq="$scratch/section.bin" "$scratch/app"
}


# Starts an application in the background with its output in the scratch folder.
start() {
  # Emptied before the start, not by the background's own redirection: a wait
  # for a line must never find the previous run's.
  : >"$scratch/out"
  : >"$scratch/err"
  (cd "$scratch" && exec "$@") >"$scratch/out" 2>"$scratch/err" </dev/null &
  app_pid=$!
}

# The xdotool move to X Y that waits until the pointer has moved: one already
# there never moves, and xdotool would wait some fifteen seconds for it.
pointer_move() {
  local at
  at=$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)
  if [ "$at" == "x:$1 y:$2" ]; then echo "mousemove $1 $2"; else echo "mousemove --sync $1 $2"; fi
}

# The longest wait for one step of a case, in seconds: a loaded two-core
# machine emulating i386 with the sanitizers is ten times slower than an idle
# one, and a step that normally takes a second or two may take a minute.
patience=300
# How long an action that the window took has to show its effect before it
# is played again: long enough that only an action that never arrived is.
effect_time=60

# poll_until CONDITION SECONDS: true once the shell condition holds, false
# when it has not within the seconds.
poll_until() {
  local deadline=$((SECONDS + $2))
  until eval "$1"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# The X screen's dots per inch, at which text on the screen is sized.
screen_dpi() {
  xdpyinfo | sed -n 's/^ *resolution: *\([0-9]*\)x.*/\1/p'
}

# Waits until the background application has printed the line.
wait_for_line() {
  local line=$1
  poll_until 'grep -qx "$line" "$scratch/out"' $patience && return 0
  kill -KILL "$app_pid" 2>/dev/null || true
  fail "the application never printed [$line]; it printed [$(cat "$scratch/out")]"
}

# Waits until the background application has ended.
wait_for_end() {
  poll_until '! kill -0 "$app_pid" 2>/dev/null' $patience && return 0
  kill -KILL "$app_pid" 2>/dev/null || true
  fail "$1: the application is still running; it printed [$(cat "$scratch/out")]"
}

# window_titled TITLE: the first visible window of exactly that title;
# nothing, and false, when there is none.
window_titled() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# The window titled $act_title ("Events test" unless set), activated; nothing
# when there is none yet or the activation did not come (the window going
# away must not hang the script).
active_window() {
  local window
  window=$(window_titled "${act_title:-Events test}") || true
  [ -n "$window" ] && timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null && echo "$window"
}

# play_rows ROW...: each row is "KEYS|LINES": the xdotool keys and clicks
# ("WINDOW" stands for the window titled $act_title) are played once, and the
# lines (";" between them) must follow the ones in the array expected, which
# the caller starts with what the application printed before and which grows
# by each row's lines.
play_rows() {
  local row window added action
  for row in "$@"; do
    IFS=';' read -ra added <<<"${row#*|}"
    expected+=("${added[@]}")
    poll_until 'window=$(active_window)' $patience || fail "no window to take [${row%%|*}]"
    read -ra action <<<"${row%%|*}"
    xdotool "${action[@]//WINDOW/$window}" 2>/dev/null || true
    poll_until '[ "$(wc -l <"$scratch/out")" -ge ${#expected[@]} ]' $patience ||
      fail "after [${row%%|*}] the application printed [$(cat "$scratch/out")]"
    [ "$(head -n ${#expected[@]} "$scratch/out")" == "$(printf '%s\n' "${expected[@]}")" ] ||
      fail "after [${row%%|*}] the application printed [$(cat "$scratch/out")]"
  done
}

# answer_dialog CLASS KEY [CONDITION]: presses the key in each dialog of the
# application (a window of its class that stands for another, or is not
# titled $act_title; not a pop-up such as a tooltip) as a user would, until
# the shell condition holds (the application has ended unless given).
# A dialog that is still there a long while after its key is pressed again:
# it may have come up before it took keys.
answer_dialog() {
  local class=$1 key=$2 answered=${3:-'! kill -0 "$app_pid" 2>/dev/null'} dialog window
  local deadline=$((SECONDS + patience))
  until eval "$answered"; do
    kill -0 "$app_pid" 2>/dev/null || return 0
    [ $SECONDS -lt $deadline ] || fail "the application's dialogs were never answered; it printed [$(cat "$scratch/out")]"
    dialog=""
    for window in $(xdotool search --onlyvisible --class "$class" 2>/dev/null); do
      { xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' ||
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" != "${act_title:-Events test}" ]; } &&
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: no' && { dialog=$window; break; }
    done
    if [ -n "$dialog" ] && timeout 10 xdotool windowactivate --sync "$dialog" 2>/dev/null &&
      xdotool key "$key" 2>/dev/null; then
      poll_until '! xdotool search --onlyvisible --class "$class" 2>/dev/null | grep -qx "$dialog"' $effect_time || true
    else
      sleep 0.2
    fi
  done
}

# window_type_up PATTERN: whether a window on the display, which is the
# case's own, has a type that the extended pattern matches.
window_type_up() {
  local window
  for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qE "$1" && return 0
  done
  return 1
}

# Whether a menu is up.
menu_up() { window_type_up '_MENU'; }

# Whether a pop-up list is up: its owner gives it a menu's type or, for a
# pop-up menu's list, a combo box's.
popup_up() { window_type_up '_MENU|_COMBO'; }

# wait_for_acceptance OUTPUT: waits, the button held over the target, until
# the other program (tests/support/dragsource.c) says in OUTPUT that the
# target takes its drag. It hears so only in answer to a move over the
# target, and xdotool's moves may all have come before the program's drag
# began or the target was ready: while no answer comes, the pointer moves a
# pixel and back now and then, as a hand would, which makes the program ask
# again.
wait_for_acceptance() {
  local output=$1 X Y deadline=$((SECONDS + patience))
  eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=')"
  until poll_until 'grep -q "^accepted" "$output"' 20; do
    [ $SECONDS -lt $deadline ] || fail "the window never accepted the drag"
    xdotool mousemove $((X + 1)) "$Y" sleep 0.15 mousemove "$X" "$Y"
  done
}

# Runs the xdotool command as the user of the window titled $act_title ("Events
# test" unless set), with WINDOW standing for the window, until the application
# prints the line: the first tries can come before the window takes input.
# Only for a step that may safely happen twice: an action the window took is
# given a minute to show its effect, but a loaded machine may take longer.
act_until_line() {
  local line=$1; shift
  act_until 'grep -qx "$line" "$scratch/out"' "$@" || true
  wait_for_line "$line"
}

# act_until CONDITION COMMAND...: the xdotool command as act_until_line runs
# it, until the shell condition holds; false when it never does.
act_until() {
  local condition=$1 window deadline=$((SECONDS + patience)); shift
  while [ $SECONDS -lt $deadline ]; do
    eval "$condition" && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    # No window yet, or none active, is a reason to try again soon: the
    # action never reached the application.
    window=$(active_window) || true
    if [ -n "$window" ]; then
      xdotool "${@//WINDOW/$window}" 2>/dev/null || true
      poll_until "$condition" $effect_time && return 0
    else
      sleep 0.4
    fi
  done
  eval "$condition"
}

# act_once LINE COMMAND...: the xdotool command as act_until_line runs it, but
# once, for a step that must not happen twice; an earlier step has shown that
# the window takes input. Only the activation is tried again, as it sends the
# application nothing.
act_once() {
  local line=$1 window; shift
  poll_until 'window=$(active_window)' $patience || fail "no window to take [$line]"
  xdotool "${@//WINDOW/$window}" 2>/dev/null || true
  wait_for_line "$line"
}

# Pastes the path into the application's front file dialog as a user would
# (Ctrl+L shows the location entry, Ctrl+A selects what it holds, Ctrl+V
# replaces it) and presses Return, again until the application prints the
# line: the first tries can come before the dialog takes keys. Pasted, not
# typed: the dialog completes each typed prefix, and completing "/tmp/t" reads
# the whole of a crowded /tmp, which froze a dialog under load for minutes
# while later keys queued behind it. Each try has half a minute to be taken
# before the next, so that no key meant for this dialog reaches the next one.
choose_in_file_dialog() {
  local path=$1 line=$2 window clipboard deadline=$((SECONDS + patience))
  printf %s "$path" | xclip -selection clipboard -quiet 2>/dev/null &
  clipboard=$!
  while [ $SECONDS -lt $deadline ] && ! grep -qx "$line" "$scratch/out" && kill -0 "$app_pid" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --class dialogs 2>/dev/null | tail -n 1) || true
    if [ -n "$window" ] && timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null; then
      xdotool key ctrl+l sleep 0.3 key ctrl+a sleep 0.3 key ctrl+v sleep 0.5 key Return 2>/dev/null || true
      poll_until 'grep -qx "$line" "$scratch/out"' 30 || true
    else
      sleep 1
    fi
  done
  kill "$clipboard" 2>/dev/null || true
  wait_for_line "$line"
}

# The tree and the contents that the volumes application lists.
volume_listing() {
  printf '%s\n' readme.txt '  29 bytes, sum 3288097829' docs/ '  long.txt' '    6012 bytes, sum 439197575' \
    '  deep/' '    data.txt' '      41 bytes, sum 3063405707' 'exit 0'
}

# What the volumes application says and lists after copying a file in and
# moving one in, inside the folders that spell the scratch folder's path.
volume_copy_listing() {
  printf '%s\n' 'copied 1' 'moved 1, 0 left on disk'
  volume_listing | sed '$d'
  local indent='' part
  IFS=/ read -ra parts <<<"${scratch#/}"
  for part in "${parts[@]}"; do
    printf '%s%s/\n' "$indent" "$part"
    indent="$indent  "
  done
  printf '%s\n' "${indent}copy.txt" "${indent}  17 bytes, sum 3561400563" "${indent}moved.txt" \
    "${indent}  16 bytes, sum 4258915748" 'exit 0'
}

# Waits for the background application and checks its status and output.
finish() {
  local want_status=$1 want_out=$2 status=0
  wait "$app_pid" || status=$?
  [ "$status" -eq "$want_status" ] || fail "exit status $status, expected $want_status; stderr: $(cat "$scratch/err")"
  [ "$(cat "$scratch/out")" == "$want_out" ] || fail "stdout was [$(cat "$scratch/out")], expected [$want_out]"
}

# The quit by a signal: CancelClose is asked (and its refusal ignored) except for SIGHUP;
# the application's Close runs as for the user's own quit. SIGINT is not ignored, as in a
# terminal, though the application runs in the background, and ends the process by itself.
signal_case() {
  local cancel=$2 status=0
  [ "$1" != INT ] || status=130
  start env --default-signal=INT KQ_MODE=wait "$apps/lifecycle.kq"
  wait_for_line run
  kill -s "$1" "$app_pid"
  finish $status $'Open\nwaiting\nNewDocument\nrun\n'"$cancel"$'Close\nApp released'
}

# A "KQPl" resource file: the length byte of the library's name, the name, then the bytes of FILE.
embedded_library() {
  local resource=$1 name=$2 file=$3
  { printf "\\x$(printf %02x "${#name}")%s" "$name"; cat "$file"; } >"$scratch/$resource"
}

# A "DBAS" resource file naming the SQLite plug-in's data source over FILE:
# each text after its length as a little-endian word.
sqlite_source() {
  local resource=$1 source_name=$2 file=$3
  le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)); }
  printf "$(le32 ${#source_name})%s$(le32 ${#file})%s" "$source_name" "$file" >"$scratch/$resource"
}

# Packs $apps/NAME.o (and the objects $app_objects lists) as $scratch/app/NAME
# with resources given as TYPE FILE pairs, ids from 128.
app_with_resources() {
  local name=$1; shift
  mkdir -p "$scratch/app" "$scratch/home"
  : >"$scratch/manifest"
  local id=128
  while [ $# -gt 0 ]; do
    printf 'resource %s %d %s\n' "$1" "$id" "$2" >>"$scratch/manifest"
    id=$((id + 1))
    shift 2
  done
  # shellcheck disable=SC2086 # the application's further objects, when it has them
  "$kqpack" --manifest "$scratch/manifest" --runtime "$kqrt" --output "$scratch/app/$name" "$apps/$name.o" \
    ${app_objects:-} >/dev/null
}

plugin_app() { app_with_resources plugin "$@"; }

# The media case's files: a stereo ramp for the "WAVE" resource, a 200 ms
# tone, a movie of red frames that xine decodes without further plugins, a
# HOME whose ALSA default device pipes what it plays through sound-sink.pl,
# which keeps the first stream's sounds in home/sink.raw and later ones beside
# it, never over it (there is no sound card), and xine's plugins without the
# hardware video outputs, whose probe at times ends the process under the
# emulator.
media_files() {
  mkdir -p "$scratch/home" "$scratch/xine"
  python3 - "$scratch" <<'PYTHON'
import struct, sys
folder = sys.argv[1]
def wave(path, samples, rate):
    data = struct.pack("<%dh" % len(samples), *samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 2, rate,
                         rate * 4, 4, 16, b"data", len(data))
    open(path, "wb").write(header + data)
wave(folder + "/ramp.wav", [(i * 7 % 65521) - 32760 or 1 for i in range(80000)], 22050)
wave(folder + "/tone.wav", [3000 if i // 20 % 2 else -3000 for i in range(17640)], 44100)
frame = b"FRAME\n" + bytes([76]) * 768 + bytes([85]) * 192 + bytes([255]) * 192
open(folder + "/red.y4m", "wb").write(b"YUV4MPEG2 W32 H24 F10:1 Ip A1:1 C420jpeg\n" + frame * 10)
PYTHON
  printf 'pcm.!default {\n  type file\n  slave.pcm "null"\n  file "|perl %s %s"\n  format "raw"\n}\n' \
    "$(dirname "${BASH_SOURCE[0]}")/../support/sound-sink.pl" "$scratch/home/sink.raw" >"$scratch/home/.asoundrc"
  local plugin
  for plugin in /usr/lib/i386-linux-gnu/xine/plugins/*/*; do
    case $(basename "$plugin") in
      *vaapi* | *vdpau* | *va_display* | *xvmc* | *xxmc* | *opengl* | *_gl_* | *dxr3*) ;;
      *) ln -s "$plugin" "$scratch/xine/" ;;
    esac
  done
}

# The ramp's samples reach the sink in order; xine fills the gaps between its
# writes with silence and may drop its last buffers, less than a tenth.
check_media_sink() {
  # The pipe's end may still be writing what the application played last.
  local waited=0
  while pgrep -f "sound-sink.pl $scratch/home/" >/dev/null && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  python3 - "$scratch/ramp.wav" "$scratch/home/sink.raw" <<'PYTHON' || fail "the resource's samples did not reach the sink"
import struct, sys
def samples(data):
    return [s for s in struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2]) if s != 0]
played = samples(open(sys.argv[1], "rb").read()[44:])
heard = samples(open(sys.argv[2], "rb").read())
start = heard.index(played[0]) if played[0] in heard else len(heard)
same = 0
while same < len(played) and start + same < len(heard) and heard[start + same] == played[same]:
    same += 1
sys.exit(0 if same * 10 >= len(played) * 9 else 1)
PYTHON
}

# What the plugin application prints with the Counter plug-in, after the plug-in's entry line.
counter_output() {
  printf 'entry: %s, reads its file: yes\nKQPLUGINPATH after loading: unset\nCounter: 32 bytes, super Tally\n' "$1"
  printf 'Tally constructed\nCounter constructed\nCount = 1, Step = 3\nCount = 1, Step = 5\n'
  printf 'event Changed handled by Counter: yes\nCounter saw Changed 42 with step 5\nCounter is a Tally: 1\n'
  printf 'Counter destroyed\nTally destroyed'
}

# What the hostile application prints of the careless plug-in's records.
hostile_records() {
  printf 'Kept: 32 bytes, properties [Level]\nKept Level = 7\nHuge: refused\nVast: refused\nTwin: 132 bytes\nLate Twice 21 = 42\n'
  printf 'Missing returned\ncaught FunctionNotFoundException: Could not load Kept.Sub Missing() from hostileplugin.so'
}

# What the windows application prints from its start to its end.
windows_output() {
  printf '%s\n' Open Layout 'Window Open' 'modal returned, visible 0' 'Window CancelClose, quitting 0' \
    'close refused, still open 1' 'Window CancelClose, quitting 0' 'Window Close' 'modal returned, still open 0' \
    'Window released' Layout 'Window Open' run 'shown by the main loop 1' 'Window CancelClose, quitting 0' \
    'Window Close' 'Window released' 'App CancelClose' 'caught EndException' 'App Close' 'App released'
}

# Fails when the run left anything of its copies in the home folder.
no_copies_left() {
  [ ! -e "$scratch/home/.tmpAppData" ] || fail "$1: left behind: $(ls -AR "$scratch/home/.tmpAppData")"
}

# What the gauge application prints for the members the plug-in lacks.
# Each raises into the application's handler and then returns, as a member
# without an implementation does.
gauge_missing_members() {
  printf 'returned\ncaught FunctionNotFoundException: Could not load %s\n' 'Gauge.Sub Missing() from gauge.so' \
    'Gauge.Colour.Get from gauge.so'
  printf 'returned\ncaught FunctionNotFoundException: Could not load %s' 'Extra.Sub Hello() from plug-in'
}

# Packs the hostile application with the careless plug-in it carries.
hostile_app() {
  embedded_library library.rsrc hostileplugin.so "$apps/hostileplugin.so"
  app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources hostile KQPl library.rsrc
}

# What the start-up and the auto-quit print, after the given start events.
quit_after() {
  printf '%s\nrun\nCancelClose\ncaught EndException\nClose\nApp released\nrun again\nexit 0' "$1"
}

# Whether each raw RGB file holds the pixels of the PicturePacker bytes (width,
# height, then 0x00RRGGBB per pixel, all little-endian words); prints the
# number of differing pixels of the first file that does not.
matches_packed() {
  python3 - "$@" <<'PYTHON'
import sys
packed = open(sys.argv[1], "rb").read()
width, height = int.from_bytes(packed[0:4], "little"), int.from_bytes(packed[4:8], "little")
want = bytearray()
for i in range(width * height):
    word = packed[8 + 4 * i:12 + 4 * i]
    want += bytes((word[2], word[1], word[0]))
for name in sys.argv[2:]:
    got = open(name, "rb").read()
    if got != want:
        differing = sum(got[i:i + 3] != want[i:i + 3] for i in range(0, len(want), 3))
        print("%s: %d bytes, %d pixels differ" % (name, len(got), differing))
        sys.exit(1)
PYTHON
}

# The window's content, shot until it shows the packed pixels (the first shots
# may come before the window is drawn), and the saved file, against the packed bytes.
check_picture_window() {
  local window="" size deadline=$((SECONDS + patience))
  size=$(python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); print("%dx%d" % (int.from_bytes(d[0:4],"little"), int.from_bytes(d[4:8],"little")))' "$scratch/scene.packed")
  convert "$scratch/scene.png" -depth 8 "rgb:$scratch/file.rgb"
  while [ $SECONDS -lt $deadline ]; do
    [ -n "$window" ] || window=$(window_titled 'Pictures test') || true
    if [ -n "$window" ] && import -window "$window" "$scratch/shot.png" 2>/dev/null; then
      convert "$scratch/shot.png" -crop "$size+0+0" +repage -depth 8 "rgb:$scratch/shot.rgb"
      matches_packed "$scratch/scene.packed" "$scratch/file.rgb" "$scratch/shot.rgb" >"$scratch/mismatch" && return 0
    fi
    sleep 0.4
  done
  kill -KILL "$app_pid" 2>/dev/null || true
  fail "the window or the saved file differs from the packed pixels: $(cat "$scratch/mismatch" 2>/dev/null)"
}

# Runs the xdotool command as act_until_line does, again until the clipboard
# holds the text.
act_until_clipboard() {
  local text=$1; shift
  act_until '[ "$(xclip -selection clipboard -o 2>/dev/null)" == "$text" ]' "$@" && return 0
  kill -KILL "$app_pid" 2>/dev/null || true
  fail "the clipboard holds [$(xclip -selection clipboard -o 2>/dev/null)], expected [$text]"
}

# The list application's window (titled "Listbox test" unless given) and the
# height of its menu bar: the window is the content's 260 pixels and the bar.
# A loaded machine running the sanitizers' build can show the window with its
# bar 10 pixels short and grow it a moment later, so the height is read once
# the window has settled, and read again where the rows are compared.
listbox_window() {
  local title=${1:-Listbox test}
  poll_until 'window=$(window_titled "$title") && [ -n "$window" ]' \
    $patience || fail "no window titled $title"
  settled_shot "$window" || fail "the list's window never settled"
  read_menu_height
}

read_menu_height() {
  menu_height=$(( $(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p') - 260 ))
}

# The pixels in the shot's area that are not white.
ink() {
  convert "$scratch/shot.png" -crop "$1" +repage -threshold 99% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The theme paints the folder's triangle in row 0 and the last row's check
# box in that row, not a menu bar's height higher up.
theme_parts_in_rows() {
  local row_top=$((menu_height + 10 + row0))
  [ "$(ink "20x${row_height}+11+$row_top")" -gt 0 ] &&
    [ "$(ink "20x${row_height}+211+$((row_top + 3 * row_height))")" -gt 0 ]
}

# Shoots the window into $scratch/shot.png once two shots in a row show the
# same pixels: the window may still grow or repaint, and a loaded two-core
# machine drawing with the sanitizers takes long to. False when it has not
# settled within the patience for a step.
settled_shot() {
  local window=$1 previous="$scratch/previous-shot.png" deadline=$((SECONDS + patience))
  rm -f "$previous"
  while [ $SECONDS -lt $deadline ]; do
    if import -window "$window" "$scratch/shot.png" 2>/dev/null; then
      [ -f "$previous" ] && cmp -s <(convert "$previous" rgb:-) <(convert "$scratch/shot.png" rgb:-) && return 0
      mv "$scratch/shot.png" "$previous"
    fi
    sleep 0.4
  done
  return 1
}

# The rows' area that the list draws itself (selection colour, text, the empty
# list below the rows), left of the check boxes and right of the disclosure
# triangles, compared with the reference image once the window has settled.
check_listbox_rows() {
  local reference area differing="" deadline=$((SECONDS + patience))
  reference="$(dirname "$0")/listbox-rows.png"
  # A loaded display may settle once before the last keys' rows are drawn
  # again: shoot until the rows match, within the patience.
  while :; do
    settled_shot "$window" || { kill -KILL "$app_pid" 2>/dev/null || true; fail "the list's window never settled"; }
    read_menu_height
    area="178x$((238 - row0))+32+$((menu_height + 10 + row0))"
    convert "$scratch/shot.png" -crop "$area" +repage "$scratch/rows.png"
    differing=$(compare -metric AE "$scratch/rows.png" "$reference" null: 2>&1) || true
    [ "$differing" == 0 ] && theme_parts_in_rows && return 0
    [ $SECONDS -lt $deadline ] || break
    sleep 0.4
  done
  kill -KILL "$app_pid" 2>/dev/null || true
  fail "the list's rows differ from $reference in [$differing] pixels, or the theme's parts are not in their rows"
}

# The bound list on the left of the window and the mirror on the right, shot
# until both draw the same pixels and the given number of rows: the first
# shots may come before the lists are drawn again.
check_bound_rows() {
  local differing="" deadline=$((SECONDS + patience))
  while [ $SECONDS -lt $deadline ]; do
    if [ -n "$window" ] && import -window "$window" "$scratch/shot.png" 2>/dev/null; then
      convert "$scratch/shot.png" -crop 190x240+10+10 +repage "$scratch/bound.png"
      convert "$scratch/shot.png" -crop 190x240+220+10 +repage "$scratch/mirror.png"
      differing=$(compare -metric AE "$scratch/bound.png" "$scratch/mirror.png" null: 2>&1) || true
      [ "$differing" == 0 ] && [ "$(ink "170x$row_height+14+$((10 + row0 + row_height * ($1 - 1)))")" -gt 0 ] &&
        [ "$(ink "170x$row_height+14+$((10 + row0 + row_height * $1))")" -eq 0 ] && return 0
    fi
    sleep 0.4
  done
  kill -KILL "$app_pid" 2>/dev/null || true
  fail "the bound list and its mirror differ in [$differing] pixels, or they do not draw $1 rows"
}

# The files cases work in "my docs", which holds a subfolder and a note from
# 1 000 000 000 seconds after 1970 that only its owner and group may read.
files_folder() {
  folder="$scratch/my docs"
  mkdir -p "$folder/sub" "$scratch/home"
  printf 'old\n' >"$folder/old notes.txt"
  touch -d @1000000000 "$folder/old notes.txt"
  chmod 640 "$folder/old notes.txt"
}

# The bytes of a file as hexadecimal pairs on one line.
hex_bytes() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# The runs of the text clipboard application's Target: the first and last
# text in the area's own style around the styled words of Source.
text_clipboard_end=$(printf '%s\n' 'caught EndException' 'live objects 0' 'exit 0')
text_clipboard_styled=$(printf '%s\n' 'run [bold] b 1 i 0 u 0 font System size 0 color 000000' \
  'run [ ] b 0 i 0 u 0 font System size 0 color 000000' 'run [ital] b 0 i 1 u 0 font System size 0 color 000000' \
  'run [ ] b 0 i 0 u 0 font System size 0 color 000000' 'run [under] b 0 i 0 u 1 font System size 0 color 000000' \
  'run [ ] b 0 i 0 u 0 font System size 0 color 000000' 'run [red] b 0 i 0 u 0 font System size 0 color ff0000' \
  'run [ ] b 0 i 0 u 0 font System size 0 color 000000' 'run [big] b 0 i 0 u 0 font System size 24 color 000000' \
  'run [ ] b 0 i 0 u 0 font System size 0 color 000000' 'run [serif] b 0 i 0 u 0 font Serif size 0 color 000000' \
  'run [ ] b 0 i 0 u 0 font System size 0 color 000000' \
  $'run [caf\xc3\xa9] b 1 i 1 u 0 font System size 0 color 0000ff')
text_clipboard_runs() {
  printf '%s\n' "run [$1] b 0 i 0 u 0 font System size 0 color 000000" "$2" \
    "run [$3] b 0 i 0 u 0 font System size 0 color 000000" "$text_clipboard_end"
}

# Runs the main road of the files application on "my docs"; its temporary item's
# path, which varies, stands as /tmp/NAME in $scratch/out.
files_road() {
  local status=0
  (cd "$scratch" && env -u DISPLAY HOME="$scratch/home" TZ=Asia/Kolkata "$apps/files.kq" "$folder") \
    >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status; stderr: $(cat "$scratch/err")"
  [ ! -s "$scratch/err" ] || fail "stderr was [$(cat "$scratch/err")]"
  temporary=$(sed -n 's|^temporary item \(/tmp/..*\)$|\1|p' "$scratch/out")
  [ -n "$temporary" ] || fail "no temporary item: [$(cat "$scratch/out")]"
  sed -i "s|^temporary item $temporary\$|temporary item /tmp/NAME|" "$scratch/out"
}

case $case_name in
  hello)
    run 0 "Hello, world" "" "$apps/hello.kq" ;;
  hello-without-display)
    run 0 "Hello, world" "" env -u DISPLAY "$apps/hello.kq" ;;
  windowed-without-display)
    # An application ends at its first window (windows, after its Layout) or
    # menu bar (events), with one line naming the display: unset, or one
    # nobody serves.
    for display in unset :4093; do
      for app in windows events; do
        env_args=(env -u DISPLAY) name='\(DISPLAY is not set\)' printed=$'Open\nLayout'
        [ "$display" == unset ] || env_args=(env DISPLAY="$display") name=$display
        [ "$app" == windows ] || printed=Open
        run 1 "$printed" "^kqrt: cannot open display $name: this application shows windows$" \
          "${env_args[@]}" "$apps/$app.kq"
        [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$app on $display said more: [$(cat "$scratch/err")]"
      done
    done ;;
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
    # Without a display the reports go to standard error only, and no dialog waits. The call
    # raises and nothing in the application handles it: an application without a main loop
    # ends right after the report, with status 1, and runs none of its code after the call.
    run 1 'before the call' \
      "^Function 'RuntimeNoSuchFunction' was not exported$" \
      env -u DISPLAY "$apps/unresolved.kq"
    grep -q '^An exception of class FunctionNotFoundException was not handled\.  The application must shut down\.$' \
      "$scratch/err" || fail "the unhandled exception report does not start a line: [$(cat "$scratch/err")]"
    grep -qx 'Exception Message: Could not load RuntimeNoSuchFunction from kqrt' "$scratch/err" ||
      fail "the explanation is missing: [$(cat "$scratch/err")]"
    ! grep -q $'\r' "$scratch/err" || fail "the report ends lines with carriage returns: [$(cat -A "$scratch/err")]" ;;
  objects)
    run 0 $'Dog inherits Speak and Greeted\nmade 2 objects, serials 1 and 2\nAnimal did not handle Greeted\nDog 2 was greeted 2 times\nDog 2 fetched\nFetch on an Animal: none\nDog is an Animal: 1, Animal is a Dog: 0\ncast holds 2 references\nfinalized 2 of 2\nlive objects: 0 before, 2 with both, 0 after' "" \
      env -u DISPLAY "$apps/objects.kq" ;;
  strings)
    # As Python's str.replace, str.split and len of the split give them.
    run 0 $'|Dear Jos\xc3\xa9,|\n|Total: 5 \xe2\x82\xac|\n|Really? Yes?|\nfields 1\n|Is it? Yes|\n||' "" \
      env -u DISPLAY "$apps/strings.kq" ;;
  dates-day-first)
    # A locale that writes its short dates day first, with dots, made here:
    # its dotted dates are read day first too, as Python's
    # datetime.strptime(text, "%d.%m.%Y") reads them.
    mkdir "$scratch/locales"
    localedef -i de_DE -f UTF-8 "$scratch/locales/de_DE.UTF-8" >/dev/null 2>&1 ||
      fail "localedef could not make de_DE.UTF-8"
    run 0 "$(printf '%s\n' '16.12.2026: 2026-12-16, short 16.12.2026' '07.03.2024: 2024-03-07, short 07.03.2024' \
               '3/7/2024: 2024-03-07, short 07.03.2024')" "" \
      env -u DISPLAY LOCPATH="$scratch/locales" LC_ALL=de_DE.UTF-8 "$apps/dates.kq" ;;
  dictionary)
    run 0 $'5 words\nthe: 2\ncat: 1\nsat: 1\non: 1\nmat: 1\n1.0 finds one\nNAME finds Ada\n"12" + 3 = 123\n"12" - 3 = 9 of type 5\n7 \\ 0 = 0\nNot 0 = -1\ncaught KeyNotFoundException\n7 entries\nlive objects unchanged: 1\nexit 0' "" \
      env -u DISPLAY "$apps/dictionary.kq" ;;
  inert)
    run 0 "$(printf '%s\n' 'Invoke went on: 1' 'caught OLEException 1 [OLE not supported on this platform.]' \
                 'ValueArray UBound -1' 'caught OLEException 1 [OLE not supported on this platform.]' \
                 'caught RegistryAccessErrorException 0 []' 'OLEParameter Position 3' 'AppleEvent Timeout 30' \
                 'AppleEvent Send 0' 'AppleEvent DoubleParam 1' 'named object descriptor nil: 1' \
                 'DockItem Graphics nil: 1' 'KeyChain password nil: 1' 'KeyChainItem Label nil: 1' \
                 'ResourceFork TypeCount 0' 'MDIWindow Left 10 Width 100 MinWidth 64' 'NotePlayer Instrument 41' \
                 'OLEContainer Create without a window: 0' 'connection dialog Show 0' 'QuickTime installed 0' \
                 'live objects unchanged: 1' 'exit 0')" "" \
      env -u DISPLAY "$apps/inert.kq" ;;
  start-and-auto-quit)
    run 0 "$(quit_after $'Open\nNewDocument')" "" env -u DISPLAY "$apps/lifecycle.kq" ;;
  open-documents)
    run 0 "$(quit_after $'Open\nOpenDocument first.txt\nOpenDocument second file.txt')" "" \
      env -u DISPLAY "$apps/lifecycle.kq" first.txt "second file.txt" ;;
  handled-exception)
    run 0 "$(quit_after $'Open\ncaught OopsException\nUnhandledException OopsException\nNewDocument')" "" \
      env -u DISPLAY KQ_MODE=handled "$apps/lifecycle.kq" ;;
  unhandled-exception-without-display)
    # The application ends through its main loop, as a quit does, but with status 1.
    run 1 $'Open\ncaught OopsException\nUnhandledException OopsException\nNewDocument\nrun\nClose\nApp released\nrun again\nexit 0' \
      "^An exception of class OopsException was not handled\.  The application must shut down\.$" \
      env -u DISPLAY KQ_MODE=unhandled "$apps/lifecycle.kq"
    # The dialog's carriage returns are line ends in a log.
    grep -A2 -x 'Exception Message: disk on fire' "$scratch/err" | tail -n 1 | grep -qx 'Exception Error Number: 42' ||
      fail "the explanation is missing: [$(cat -A "$scratch/err")]"
    ! grep -q $'\r' "$scratch/err" || fail "the report ends lines with carriage returns: [$(cat -A "$scratch/err")]" ;;
  unhandled-exception-dialog)
    # The dialog waits for its user, who presses Return.
    start env KQ_MODE=unhandled "$apps/lifecycle.kq"
    wait_for_line "UnhandledException OopsException"
    answer_dialog lifecycle Return
    finish 1 $'Open\ncaught OopsException\nUnhandledException OopsException\nNewDocument\nrun\nClose\nApp released\nrun again\nexit 0' ;;
  unhandled-thread-dialog)
    # With a display, a Thread's exception that nobody handled ends the thread
    # at once, without waiting for its report: the main thread, which runs
    # GTK, shows the dialog once its loop runs, and the application goes on
    # and still serves a quit afterwards.
    start env KQ_MODE=thread "$apps/lifecycle.kq"
    wait_for_line "worker ended"
    poll_until 'xdotool search --onlyvisible --class lifecycle >/dev/null 2>&1' $patience ||
      fail "the report never came up; stderr [$(cat "$scratch/err")]"
    answer_dialog lifecycle Return '! xdotool search --onlyvisible --class lifecycle >/dev/null 2>&1'
    kill -s TERM "$app_pid"
    wait_for_end TERM
    finish 0 $'Open\nwaiting\nUnhandledException OopsException\nworker ended\nNewDocument\nrun\nCancelClose\nClose\nApp released'
    ! grep -q 'must shut down' "$scratch/err" || fail "the application was told to end: [$(cat "$scratch/err")]" ;;
  unhandled-thread-without-display)
    # Without a display the main loop's pass prints the report once instead.
    start env -u DISPLAY KQ_MODE=thread "$apps/lifecycle.kq"
    wait_for_line run
    poll_until 'grep -q "The thread has ended" "$scratch/err"' $patience || fail "no report: [$(cat "$scratch/err")]"
    kill -s TERM "$app_pid"
    wait_for_end TERM
    finish 0 $'Open\nwaiting\nUnhandledException OopsException\nworker ended\nNewDocument\nrun\nCancelClose\nClose\nApp released'
    [ "$(cat "$scratch/err")" == $'An exception of class OopsException was not handled.  The thread has ended.\nException Message: disk on fire' ] ||
      fail "stderr was [$(cat "$scratch/err")]" ;;
  sigterm)
    signal_case TERM $'CancelClose\n' ;;
  sigquit)
    signal_case QUIT $'CancelClose\n' ;;
  sighup)
    signal_case HUP "" ;;
  sigint)
    signal_case INT $'CancelClose\n' ;;
  sigterm-window)
    # With a window open and a text field focused, SIGTERM closes the window
    # and then fires the application's Close, as the user's quit does, and
    # ends the application; nothing complains on standard error.
    start "$apps/text-fields.kq"
    wait_for_line "Price GotFocus"
    kill -s TERM "$app_pid"
    wait_for_end TERM
    finish 0 "$(printf '%s\n' ready 'Price GotFocus' 'Window Close' 'App Close')"
    [ -z "$(cat "$scratch/err")" ] || fail "stderr was [$(cat "$scratch/err")]" ;;
  console)
    # Registered by the console registration alone: no report, no dialog.
    run 0 $'Hello from the console\necho: one\necho: \necho: last line' "^read 3 lines$" \
      env -u DISPLAY bash -c "printf 'one\\r\\n\\nlast line' | '$apps/console.kq'" ;;
  console-daemon)
    run 0 "" "" env -u DISPLAY KQ_DAEMON_FILE="$scratch/daemon" "$apps/console.kq"
    poll_until '[ -s "$scratch/daemon" ]' $patience || true
    [ "$(cat "$scratch/daemon" 2>/dev/null)" == "detached 1, session leader 1, standard output /dev/null, folder /" ] ||
      fail "the daemon reported [$(cat "$scratch/daemon" 2>/dev/null)]" ;;
  console-quit-signal)
    # Busy in a loop that never waits, even one that never calls the run-time,
    # the application still ends by SIGTERM, through the shutdown tasks that
    # remove the plug-in copy it carries with the copies' folder.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    app_with_resources console KQPl library.rsrc
    for how in background yield sleep compute; do
      start env -u DISPLAY HOME="$scratch/home" KQ_BUSY=$how "$scratch/app/console"
      wait_for_line busy
      [ -d "$scratch/home/.tmpAppData" ] || fail "$how: the plug-in was not copied"
      kill -s TERM "$app_pid"
      wait_for_end "$how"
      finish 0 $'entry: a copy in .tmpAppData, reads its file: yes\nHello from the console\nbusy'
      [ ! -e "$scratch/home/.tmpAppData" ] || fail "$how: left behind: $(ls -A "$scratch/home/.tmpAppData")"
    done ;;
  console-echo)
    # A console echo served by DoEvents(1000) answers while DoEvents waits.
    run 0 $'echo: 20 round trips came back\necho: within the bound' "" env -u DISPLAY "$apps/console-echo.kq" ;;
  service-signals | service-stays)
    # Whatever signal ends a service, its Stop runs first, its output comes
    # out, the shutdown tasks (removing the plug-in copy it carries) run after
    # it and the process ends with status 0. Registered as a plain console
    # application, the same object hears no Stop.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources service KQPl library.rsrc
    entry='entry: a copy in .tmpAppData, reads its file: yes'
    stopped='Stop 0: the plug-in copy is still there: yes'
    case $case_name in
      service-signals) runs=("TERM service" "QUIT service" "HUP service" "TERM console") ;;
      service-stays) runs=("TERM stay") ;;
    esac
    for each in "${runs[@]}"; do
      read -r signal mode <<<"$each"
      want=$entry
      [ "$mode" != stay ] || want+=$'\nDontDaemonize\ndaemonized 0, same process 1'
      want+=$'\nserving'
      [ "$mode" == console ] || want+=$'\n'"$stopped"
      run 0 "$want" "" env -u DISPLAY HOME="$scratch/home" KQ_MODE="$mode" \
        KQ_SIGNAL="$(kill -l "$signal")" "$scratch/app/service"
      [ ! -e "$scratch/home/.tmpAppData" ] || fail "$signal $mode: left behind: $(ls -A "$scratch/home/.tmpAppData")"
    done ;;
  service-ignored-signals)
    # A signal that the program was started ignoring stays ignored, as nohup
    # and a shell's background jobs expect: the service serves on, hears no
    # Stop, and ends by itself through its shutdown tasks with status 0.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources service KQPl library.rsrc
    for each in "HUP service" "INT service" "QUIT console" "TERM service"; do
      read -r signal mode <<<"$each"
      run 0 $'entry: a copy in .tmpAppData, reads its file: yes\nserving\nthe signal never ended the service in 50 passes' \
        "" env -u DISPLAY HOME="$scratch/home" KQ_MODE="$mode" KQ_SIGNAL="$(kill -l "$signal")" KQ_PASSES=50 \
        bash -c "trap '' $signal; exec \"\$0\"" "$scratch/app/service"
      [ ! -e "$scratch/home/.tmpAppData" ] || fail "$signal $mode: left behind: $(ls -A "$scratch/home/.tmpAppData")"
    done ;;
  threads)
    # B, started last, owns the front five entries of the run queue, then A its five.
    run 0 "$(printf 'B %d\n' 1 2 3 4 5; printf 'A %d\n' 1 2 3 4 5; printf 'B %d\n' 6 7 8 9 10
             printf 'A %d\n' 6 7 8 9 10; printf 'both ended')" "" env -u DISPLAY "$apps/threads.kq" ;;
  short-sleeps)
    # A 1 ms sleep of either thread lasts about a millisecond while the other
    # thread is alive, never a whole 1/60-second tick.
    run 0 "$(printf '%s: 100 sleeps of 1 ms within bounds\n' worker 'main SleepCurrentThread' 'main DoEvents'; echo done)" \
      "" env -u DISPLAY "$apps/short-sleeps.kq" ;;
  threads-priority)
    # Three picks of A for each of B.
    run 0 $'B 1\nA 1\nA 2\nA 3\nB 2\nA 4\nA 5\nA 6\nboth ended' "" \
      env -u DISPLAY KQ_MODE=priority "$apps/threads.kq" ;;
  threads-largest)
    # The largest priority costs no more than a small one and runs A to its end before main starts B.
    run 0 $'A 1\nA 2\nA 3\nB 1\nB 2\nB 3\nboth ended' "" \
      timeout $patience env -u DISPLAY KQ_MODE=largest "$apps/threads.kq" ;;
  threads-background)
    # Workers whose loops call RuntimeBackgroundTask, as compiled loops do, are
    # each picked again after they hand the processor on, and all end.
    run 0 'A, B and C ended' "" timeout -k 10 $patience env -u DISPLAY KQ_MODE=background "$apps/threads.kq" ;;
  thread-ends-loop | thread-ends-sleep | thread-ends-self)
    # Killed where it yields, sleeps or kills itself, the worker runs nothing more; Kill returns once it ended.
    case $case_name in
      thread-ends-loop | thread-ends-sleep) expected=$'killed: state 4\nturns after the kill: 0' ;;
      thread-ends-self) expected='ended: turns 0' ;;
    esac
    run 0 "$expected" "" timeout $patience env -u DISPLAY KQ_MODE="${case_name#thread-ends-}" "$apps/thread-ends.kq" ;;
  thread-ends-quit)
    run 0 $'quitting with a worker running\nquit: turns after it 0' "" \
      timeout $patience env -u DISPLAY KQ_MODE=quit "$apps/thread-ends.kq" ;;
  thread-ends-locks)
    # Locks left held by a worker that ended stay held: no later thread owns them, whatever record it gets.
    run 0 "$(echo 'first worker: entered both, ends without leaving'
             printf 'worker %d: section 0, mutex 0\n' 1 2 3; printf '%s\n' 'main: section 0, mutex 0' 'locks freed')" "" \
      timeout $patience env -u DISPLAY KQ_MODE=locks "$apps/thread-ends.kq" ;;
  stack-overflow-threads)
    # Every stack size, the least one too, ends in StackOverflowException before the stack does.
    run 0 "$(for size in 0 1 8192 16384 32768 65536 262144 1048576; do
               printf 'stack %d: caught 1, ran on 0, room 1\n' "$size"; done)" "" \
      timeout $patience env -u DISPLAY KQ_MODE=threads "$apps/stack-overflow.kq" ;;
  stack-overflow-unhandled)
    # Each worker ends where it overflowed, and says that it ended; the application goes on.
    run 0 "$(printf 'stack %d: ended, ran on 0\n' 0 8192 1048576)" \
      "^An exception of class StackOverflowException was not handled\.  The thread has ended\.$" \
      timeout $patience env -u DISPLAY KQ_MODE=unhandled "$apps/stack-overflow.kq"
    [ "$(grep -c 'The thread has ended' "$scratch/err")" -eq 3 ] || fail "not one report each: [$(cat "$scratch/err")]"
    ! grep -q 'must shut down' "$scratch/err" || fail "the application was told to end: [$(cat "$scratch/err")]" ;;
  stack-overflow-main)
    # Unhandled on the main thread, the overflow ends the application with its report: under the
    # usual limit, a limit below the nominal 256 kB, and none (the emulator's stack is fixed; the
    # sanitizers cannot place their shadow memory in the layout a process without one gets).
    limits="$(ulimit -s) 200"
    [ -n "${KQRT_SANITIZED:-}" ] || limits+=" unlimited"
    for limit in $limits; do
      run 1 'main: caught 1, ran on 0' \
        "^An exception of class StackOverflowException was not handled\.  The application must shut down\.$" \
        timeout $patience bash -c 'ulimit -s "$0" && exec env -u DISPLAY KQ_MODE=main "$1"' "$limit" "$apps/stack-overflow.kq"
    done ;;
  locks-owner-ended)
    # A lock whose owner ended refuses its waiter when the owner ends, and every later Enter at once.
    section='IllegalLockingException [The thread which Entered the CriticalSection ended without leaving it] 2'
    mutex='IllegalLockingException [The thread which Signaled the Mutex ended without releasing it] 3'
    run 0 "$(printf '%s\n' 'holder: ends holding both' "waiter: $section" "latecomer: $section" "latecomer: $mutex" \
               "main: $section" "main: $mutex" 'main: try 0 0')" "" \
      timeout $patience env -u DISPLAY KQ_MODE=owner-ended "$apps/locks.kq" ;;
  locks-deadlock)
    # A wait that the scheduler finds hopeless is refused, not granted, and gives its unit back.
    run 0 "$(printf '%s\n' \
               'main: IllegalLockingException [Entering the CriticalSection would wait forever: no other thread can leave it] 2' \
               'main: IllegalLockingException [Signaling the Semaphore would wait forever: no other thread can release it] 0' \
               'main: available 0' 'holder: let go of both' 'main: entered and left, available 0')" \
      "^Infinite loop detected in the thread scheduler\." \
      timeout $patience env -u DISPLAY KQ_MODE=deadlock "$apps/locks.kq"
    [ "$(grep -c 'Infinite loop' "$scratch/err")" -eq 1 ] || fail "not one report: [$(cat "$scratch/err")]" ;;
  locks-largest)
    # Release at the largest count is refused before the count could wrap.
    run 0 "$(printf '%s\n' 'try: 1' 'main: IllegalLockingException [Called Semaphore.Release too many times.] 0' \
               'available 2147483647 of 2147483647' 'try: 1' 'available 2147483645')" "" \
      timeout $patience env -u DISPLAY KQ_MODE=largest "$apps/locks.kq" ;;
  kills-cleanup)
    # Killed workers' frames release what they hold through their clean-up handlers, the
    # exception in the handler's variable too: 2,000 kills leave no object and almost no heap.
    if [ -z "${KQRT_SANITIZED:-}" ]; then
      run 0 $'objects left by the kills: 0\nheap growth within the bound: 1' "" \
        timeout $patience env -u DISPLAY KQ_MODE=cleanup "$apps/kills.kq"
    else
      run 0 'objects left by the kills: 0' "" timeout $patience env -u DISPLAY KQ_MODE=cleanup KQ_NO_HEAP=1 "$apps/kills.kq"
    fi ;;
  kills-swallow)
    # A handler that ran to its end released its exception itself: the kill releases it no second time.
    run 0 'objects left by the kills: 0' "" timeout $patience env -u DISPLAY KQ_MODE=swallow "$apps/kills.kq" ;;
  plugin)
    # Extracted into the home folder, loaded, and removed with its folder at shutdown.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    run 0 "$(counter_output 'a copy in .tmpAppData')" "" env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")" ;;
  plugin-exits)
    # A plug-in that ends the process while it loads, in its constructors or
    # its entry, or later in a method the application calls, leaves no copy behind.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    for when in constructor main; do
      run 3 "exit in $when" "" env -u DISPLAY HOME="$scratch/home" KQ_COUNTER_EXIT=$when "$scratch/app/plugin"
      [ -z "$(ls -A "$scratch/home/.tmpAppData")" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")"
    done
    run 3 "$(counter_output 'a copy in .tmpAppData' | sed -n 1,4p; echo 'exit in method')" "" \
      env -u DISPLAY HOME="$scratch/home" KQ_COUNTER_EXIT=method "$scratch/app/plugin"
    no_copies_left "exit in a method" ;;
  plugin-worker-exits)
    # The plug-in's own thread ends the process while the application runs,
    # whatever its main thread does: the status is the plug-in's, and no copy
    # is left.
    embedded_library library.rsrc workerplugin.so "$apps/workerplugin.so"
    app_with_resources console KQPl library.rsrc
    for how in background yield sleep compute; do
      start env -u DISPLAY HOME="$scratch/home" KQ_BUSY=$how KQ_WORKER_EXIT=5 KQ_WORKER_EXIT_AFTER="$scratch/out" \
        "$scratch/app/console"
      wait_for_end "$how"
      finish 5 $'Hello from the console\nbusy'
      no_copies_left "$how"
    done ;;
  plugin-odd-files)
    # A library path naming a FIFO is refused without waiting for a writer; a
    # carried library with an empty name, which names the application's own
    # folder, is extracted as any other.
    mkfifo "$scratch/fifo.so"
    printf '%s\0' "$scratch/fifo.so" >"$scratch/path.rsrc"
    plugin_app KQPx path.rsrc
    run 1 "" "^The application cannot continue because a needed file cannot be installed\. $scratch/fifo\.so: not a regular file$" \
      env -u DISPLAY HOME="$scratch/home" timeout 600 "$scratch/app/plugin"
    embedded_library library.rsrc "" "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    run 0 "$(counter_output 'a copy in .tmpAppData')" "" env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin" ;;
  plugin-write-fails)
    # The copy cannot be written whole (here a file size limit stands in for a
    # full disk): the message gives the write's error, and no copy is left.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' run-time fails its own checks under a file-size limit"
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    run 1 "" "^The application cannot continue because a needed file cannot be installed\. .*/\.tmpAppData/[^/]*/[^/]*_counterplugin\.so: File too large$" \
      env -u DISPLAY HOME="$scratch/home" bash -c 'trap "" XFSZ; ulimit -f 4; exec "$0"' "$scratch/app/plugin"
    [ -z "$(ls -A "$scratch/home/.tmpAppData")" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")" ;;
  plugin-in-place)
    # A missing path is passed over, and a carried library named like a file beside the
    # application is loaded from that file: its carried bytes are not even a library.
    printf 'missing.so\0' >"$scratch/missing.rsrc"
    printf 'not a library' >"$scratch/junk"
    embedded_library library.rsrc counterplugin.so "$scratch/junk"
    plugin_app KQPx missing.rsrc KQPl library.rsrc
    cp "$apps/counterplugin.so" "$scratch/app/"
    run 0 "$(counter_output counterplugin.so)" "" env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "a library was extracted" ;;
  plugin-damaged)
    # The first library loads, the second is no library: the third is never looked at, and
    # the process ends after removing both copies.
    embedded_library good.rsrc counterplugin.so "$apps/counterplugin.so"
    printf 'not a library' >"$scratch/junk"
    embedded_library broken.rsrc broken.so "$scratch/junk"
    printf '%s\0' "$apps/counterplugin.so" >"$scratch/path.rsrc"
    plugin_app KQPl good.rsrc KQPl broken.rsrc KQPx path.rsrc
    run 1 "entry: a copy in .tmpAppData, reads its file: yes" \
      "^The application cannot continue because a needed file cannot be installed\. .*_broken\.so: (file too short|invalid ELF header)$" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")" ;;
  plugin-none)
    mkdir "$scratch/home"
    run 0 $'KQPLUGINPATH after loading: unset\nno plug-in classes' "" env -u DISPLAY HOME="$scratch/home" "$apps/plugin.kq"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "a temporary folder was made" ;;
  plugincontrol)
    # The plug-in's controls show its colour, hear a click, take the keys once
    # clicked, idle while the window is open, and hear their pane close once;
    # the subclass runs the plug-in's callbacks as the control does.
    embedded_library library.rsrc knobplugin.so "$apps/knobplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources plugincontrol KQPl library.rsrc
    act_title="Knob test"
    start env HOME="$scratch/home" KQ_KNOB_LOG="$scratch/knob.log" "$scratch/app/plugincontrol"
    # Building the entry table reports KnobTools' method without an implementation; the user
    # goes on (OK).
    answer_dialog plugincontrol alt+o 'grep -qx "Twice 21 = 42" "$scratch/out"'
    wait_for_line ready
    knob_shows_colour() {
      local window
      window=$(window_titled 'Knob test') || return 1
      [ -n "$window" ] && import -window "$window" -crop 1x1+40+30 txt:- 2>/dev/null | grep -q 'srgb(51,102,204)'
    }
    act_until knob_shows_colour mousemove 0 0 || fail "the knob never showed its colour"
    act_until 'grep -q "^3 " "$scratch/knob.log"' mousemove --window WINDOW 30 30 click 1 ||
      fail "the click never reached the knob; log [$(cat "$scratch/knob.log")]"
    act_until 'grep -q "^8 97 " "$scratch/knob.log"' key a || fail "the key never reached the knob"
    act_until '[ "$(grep -c "^11$" "$scratch/knob.log")" -ge 6 ]' mousemove 0 0 || fail "the knobs never idled"
    act_until_line "Window Close" key alt+F4
    wait_for_end close
    finish 0 "$(printf '%s\n' 'TestKnob: 140 bytes, super RectControl' 'Twice 21 = 42' 'Missing returned' \
                 'caught FunctionNotFoundException' ready 'Window Close' 'caught EndException' 'App Close' \
                 'live objects 0' 'exit 0')"
    [ "$(grep -c '^9$' "$scratch/knob.log")" -eq 2 ] || fail "both knobs open once: $(grep -c '^9$' "$scratch/knob.log")"
    [ "$(grep -c '^10$' "$scratch/knob.log")" -eq 2 ] || fail "both knobs close once: $(grep -c '^10$' "$scratch/knob.log")" ;;
  pluginbeside-before | pluginbeside-after | pluginbeside-late)
    # Two gauges beside a ListBox and a PushButton open, draw in their colour,
    # idle and hear a click, whichever order compiled code declares the
    # control classes in, with no report at start-up; members the plug-in
    # lacks, a default accessor's key among them, raise an exception that the
    # application catches.
    embedded_library library.rsrc gauge.so "$apps/loggedgaugeplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o $apps/listsupport.o" \
      app_with_resources pluginbeside KQPl library.rsrc
    act_title="Gauge test"
    start env HOME="$scratch/home" KQ_MODE=${case_name#pluginbeside-} KQ_GAUGE_LOG="$scratch/gauge.log" \
      "$scratch/app/pluginbeside"
    poll_until 'grep -qx ready "$scratch/out" || grep -q "Failure" "$scratch/err" || ! kill -0 "$app_pid" 2>/dev/null' \
      $patience
    ! grep -q "Failure" "$scratch/err" || { kill -KILL "$app_pid"; fail "a report at start-up: $(cat "$scratch/err")"; }
    wait_for_line ready
    gauges_show_colour() {
      local window x
      window=$(window_titled 'Gauge test') || return 1
      [ -n "$window" ] || return 1
      for x in 180 250; do
        import -window "$window" -crop 1x1+$x+30 txt:- 2>/dev/null | grep -q 'srgb(51,170,85)' || return 1
      done
    }
    act_until gauges_show_colour mousemove 0 0 || fail "the gauges never showed their colour; log [$(cat "$scratch/gauge.log")]"
    act_until 'grep -q "^down " "$scratch/gauge.log"' mousemove --window WINDOW 180 30 click 1 ||
      fail "the click never reached the gauge; log [$(cat "$scratch/gauge.log")]"
    act_until '[ "$(grep -c "^idle$" "$scratch/gauge.log")" -ge 4 ]' mousemove 0 0 || fail "the gauges never idled"
    act_until_line "Window Close" key alt+F4
    wait_for_end close
    finish 0 "$(printf '%s\n' 'Gauge: 140 bytes, 2 properties past its super RectControl' "$(gauge_missing_members)" \
                 ready 'Window Close' 'caught EndException: ' 'App Close' 'live objects 0' 'exit 0')"
    [ "$(grep -c '^open$' "$scratch/gauge.log")" -eq 2 ] || fail "both gauges open once: $(grep -c '^open$' "$scratch/gauge.log")"
    [ -z "$(cat "$scratch/err")" ] || fail "stderr was [$(cat "$scratch/err")], expected nothing" ;;
  pluginbeside-clash)
    # An old and a new build of one plug-in carried together: the second,
    # whose Gauge is taken, is refused as a whole with a word naming both
    # libraries, and nothing it registered before (its module Extra) is run.
    embedded_library old.rsrc gauge.so "$apps/loggedgaugeplugin.so"
    embedded_library new.rsrc gauge-new.so "$apps/loggedgaugeplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o $apps/listsupport.o" \
      app_with_resources pluginbeside KQPl old.rsrc KQPl new.rsrc
    run 0 "$(printf '%s\n' 'Gauge: 140 bytes, 2 properties past its super RectControl' "$(gauge_missing_members)")" \
      "^kqrt: gauge-new.so registers the class Gauge, which gauge.so has; gauge-new.so is not loaded.\$" \
      env -u DISPLAY HOME="$scratch/home" KQ_MODE=clash KQ_GAUGE_EXTRA=gauge-new.so "$scratch/app/pluginbeside"
    [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "one word on the clash, not [$(cat "$scratch/err")]" ;;
  pluginbeside-version)
    # A plug-in that declares a newer version than the run-time knows, in its
    # entry or in a record, is refused with a word naming both versions.
    embedded_library library.rsrc gauge.so "$apps/loggedgaugeplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o $apps/listsupport.o" \
      app_with_resources pluginbeside KQPl library.rsrc
    for declared in API RECORD; do
      run 0 "no Gauge" "^kqrt: gauge.so declares version 10, newer than 9, the newest this run-time knows; gauge.so is not loaded.\$" \
        env -u DISPLAY HOME="$scratch/home" KQ_MODE=version "KQ_GAUGE_${declared}_VERSION=10" "$scratch/app/pluginbeside"
    done ;;
  plugin-records | plugin-early)
    # The plug-in's class keeps its members and only the properties that lie
    # in its data; a class too large is refused, and so is a second control
    # of a taken name, and a class whose count runs past its table, with a
    # word that names the library; the missing method names the library. With "early"
    # the plug-in asks for its class and a member while it registers: it gets
    # nil, and the class and the members registered after come out whole.
    hostile_app
    want=$(hostile_records)
    [ "$case_name" == plugin-records ] || want=$'early: type nil, instance nil, class nil, entry nil\n'"$want"
    run 0 "$want" "method->function != \(TULOproc\) TULOnoImplementation" \
      env -u DISPLAY HOME="$scratch/home" KQ_MODE=${case_name#plugin-} "$scratch/app/hostile"
    grep -qx "hostileplugin.so: the tables of Vast lie outside the library; Vast is not registered." "$scratch/err" ||
      fail "no word on Vast in [$(cat "$scratch/err")]" ;;
  plugin-window)
    # Controls that close themselves when their Visible or Enabled changes, and
    # one that draws in its destructor with a Graphics kept from its pane.
    hostile_app
    run 0 "$(printf '%s\n' 'Keeper keeps a Graphics' 'state change 4: closing' 'controls left after Visible: 2' \
               'state change 2: closing' 'controls left after Enabled: 1' 'Keeper drew with the kept Graphics' \
               'window closed')" "" env HOME="$scratch/home" KQ_MODE=window "$scratch/app/hostile" ;;
  plugin-without-locks)
    # No lock can be had on the copy: a failed check, and the copy loads all the same.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    run 0 "$(counter_output 'a copy in .tmpAppData')" "^Failure Condition: 0$" \
      env -u DISPLAY HOME="$scratch/home" LD_PRELOAD="$apps/nolocks.so" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$scratch/app/plugin"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")" ;;
  plugin-truncated)
    # A library cut short, carried and beside the application, ends the start-up
    # with the message instead of a bus error when the loader touches its end.
    head -c 6000 "$apps/counterplugin.so" >"$scratch/short.so"
    embedded_library library.rsrc short.so "$scratch/short.so"
    plugin_app KQPl library.rsrc
    run 1 "" "^The application cannot continue because a needed file cannot be installed\. .*/\.tmpAppData/[^/]*/[^/]*_short\.so: file too short$" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")"
    printf '%s\0' "$scratch/short.so" >"$scratch/path.rsrc"
    plugin_app KQPx path.rsrc
    run 1 "" "^The application cannot continue because a needed file cannot be installed\. $scratch/short\.so: file too short$" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin" ;;
  plugin-without-entry)
    # The message names the copy the loader tried.
    embedded_library library.rsrc nolocks.so "$apps/nolocks.so"
    plugin_app KQPl library.rsrc
    run 1 "" "^The application cannot continue because a needed file cannot be installed\. .*/\.tmpAppData/[^/]*/[^/]*_nolocks\.so: undefined symbol: TULOPluginMain$" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin" ;;
  plugin-second-copy)
    # The plug-in's entry runs a second copy of the application and waits for
    # it; the copy's end leaves the first run's folder, so the first run's
    # second library is still copied, and the file the user keeps among the
    # copies stays.
    embedded_library first.rsrc counterplugin.so "$apps/counterplugin.so"
    embedded_library second.rsrc countertwin.so "$apps/counterplugin.so"
    plugin_app KQPl first.rsrc KQPl second.rsrc
    mkdir -p "$scratch/home/.tmpAppData"
    echo "the user's own" >"$scratch/home/.tmpAppData/notes.txt"
    entry='entry: a copy in .tmpAppData, reads its file: yes'
    both=$(printf '%s\n%s' "$entry" "$(counter_output 'a copy in .tmpAppData')")
    # The second library registers the first one's classes: it is refused, in each run.
    run 0 "$(printf '%s\n%s\nsecond copy: exit 0\n%s' "$entry" "$both" "$(counter_output 'a copy in .tmpAppData')")" \
      "^kqrt: countertwin.so registers the class Counter, which counterplugin.so has; countertwin.so is not loaded.$" \
      env -u DISPLAY HOME="$scratch/home" KQ_COUNTER_SECOND_COPY=1 "$scratch/app/plugin"
    [ "$(grep -c . "$scratch/err")" -eq 2 ] || fail "one word on the clash in each run, not [$(cat "$scratch/err")]"
    [ "$(ls -A "$scratch/home/.tmpAppData")" == notes.txt ] ||
      fail "the copies' folder holds [$(ls -A "$scratch/home/.tmpAppData")]" ;;
  plugin-overlapping-runs)
    # Twenty runs in one home, each started while others start or end: every
    # one loads its copy, and at the end only the user's file is left.
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    mkdir -p "$scratch/home/.tmpAppData"
    echo "the user's own" >"$scratch/home/.tmpAppData/notes.txt"
    pids=()
    for run in $(seq 1 20); do
      (cd "$scratch" && exec env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin") \
        >"$scratch/out.$run" 2>"$scratch/err.$run" </dev/null &
      pids+=($!)
      sleep 0.05
    done
    want=$(counter_output 'a copy in .tmpAppData')
    for run in $(seq 1 20); do
      status=0
      wait "${pids[$((run - 1))]}" || status=$?
      [ "$status" -eq 0 ] || fail "run $run: exit status $status; stderr: $(cat "$scratch/err.$run")"
      [ "$(cat "$scratch/out.$run")" == "$want" ] || fail "run $run printed [$(cat "$scratch/out.$run")]"
      [ ! -s "$scratch/err.$run" ] || fail "run $run: stderr [$(cat "$scratch/err.$run")]"
    done
    [ "$(ls -A "$scratch/home/.tmpAppData")" == notes.txt ] ||
      fail "the copies' folder holds [$(ls -A "$scratch/home/.tmpAppData")]" ;;
  plugin-without-proc)
    # In a mount namespace without /proc the copy is still loaded by its name.
    # An empty folder is put over /proc, as a machine without it has: a user
    # namespace (tools/emulated) cannot unmount the /proc it was given.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' run-time reads /proc at its start and end"
    [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null || step_aside "no private mount namespace here"
    embedded_library library.rsrc counterplugin.so "$apps/counterplugin.so"
    plugin_app KQPl library.rsrc
    run 0 "$(counter_output 'a copy in .tmpAppData')" "" env -u DISPLAY HOME="$scratch/home" \
      unshare -m sh -c 'mount -t tmpfs -o size=4k none /proc && [ ! -e /proc/self ] && exec "$0"' "$scratch/app/plugin"
    [ ! -e "$scratch/home/.tmpAppData" ] || fail "left behind: $(ls -A "$scratch/home/.tmpAppData")" ;;
  plugin-worker-ends)
    # The plug-in's own thread runs in its code to the end, however the
    # application ends: returning from Main, closing its last window, or
    # SIGTERM or SIGINT while it waits. Each time it ends with the status it
    # asked for (SIGINT: by that signal, once the copies went), and its copy
    # of the plug-in is gone.
    embedded_library library.rsrc workerplugin.so "$apps/workerplugin.so"
    app_with_resources console KQPl library.rsrc
    run 0 "Hello from the console" "^read 0 lines$" env -u DISPLAY HOME="$scratch/home" "$scratch/app/console"
    no_copies_left "returning from Main"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources windows KQPl library.rsrc
    run 0 "$(windows_output)" "" env HOME="$scratch/home" "$scratch/app/windows"
    no_copies_left "closing the last window"
    for signal in TERM INT; do
      start env --default-signal=INT -u DISPLAY HOME="$scratch/home" KQ_BUSY=sleep "$scratch/app/console"
      wait_for_line busy
      [ -d "$scratch/home/.tmpAppData" ] || fail "SIG$signal: the plug-in was not copied"
      kill -s $signal "$app_pid"
      wait_for_end "SIG$signal"
      finish "$([ $signal == INT ] && echo 130 || echo 0)" $'Hello from the console\nbusy'
      no_copies_left "SIG$signal"
    done ;;
  plugin-without-display)
    # Without a display the application ends at its first window or menu bar
    # with the line naming the display and status 1, as one without plug-ins
    # does, and removes its copies first.
    embedded_library library.rsrc workerplugin.so "$apps/workerplugin.so"
    for app in windows events; do
      printed=$'Open\nLayout'
      [ "$app" == windows ] || printed=Open
      app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources $app KQPl library.rsrc
      run 1 "$printed" "^kqrt: cannot open display \(DISPLAY is not set\): this application shows windows$" \
        env -u DISPLAY HOME="$scratch/home" "$scratch/app/$app"
      no_copies_left "$app"
    done ;;
  plugin-missing-dependency)
    # A library that the plug-in needs is missing: the message names the
    # plug-in's copy, then the library the loader could not find.
    embedded_library library.rsrc needsdepplugin.so "$apps/needsdepplugin.so"
    plugin_app KQPl library.rsrc
    run 1 "" "^The application cannot continue because a needed file cannot be installed\. .*/\.tmpAppData/[^/]*/[^/]*_needsdepplugin\.so: libkqvendordep\.so: cannot open shared object file: No such file or directory$" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/plugin"
    no_copies_left "the failed start" ;;
  plugin-sdk-example)
    # The SDK's example plug-in, carried by the manifest's plugin directive.
    mkdir -p "$scratch/app" "$scratch/home"
    printf 'plugin 128 %s\n' "$apps/meterplugin.so" >"$scratch/manifest"
    "$kqpack" --manifest "$scratch/manifest" --runtime "$kqrt" --output "$scratch/app/meter" "$apps/meter.o" >/dev/null
    run 0 $'Level = 1\nScaled(6) = 42\nLimit = 100' "" env -u DISPLAY HOME="$scratch/home" "$scratch/app/meter"
    no_copies_left "the example" ;;
  plugin-sdk-ledger)
    # The SDK's example class plug-in as an application uses it: a shared
    # method, Double amounts one by one and as arrays both ways, UTF-8 text
    # built by the plug-in, a String property's accessors, and the plug-in's
    # own exception caught by its class; every object released.
    mkdir -p "$scratch/app" "$scratch/home"
    printf 'plugin 130 %s\n' "$apps/ledgerplugin.so" >"$scratch/manifest"
    "$kqpack" --manifest "$scratch/manifest" --runtime "$kqrt" --output "$scratch/app/ledgerapp" "$apps/ledgerapp.o" \
      "$apps/appcatch.o" "$apps/appsupport.o" >/dev/null
    run 0 "$(printf '%s\n' 'AddAll = 3' 'Total = 9.00' 'Amounts: 2.50 1.00 2.00 3.50' $'Describe = Caf\xc3\xa9: 4 amounts' \
               'Name = Ledger 2' 'caught LedgerError [a negative amount]' 'Total = 9.00' 'live objects 0')" "" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/ledgerapp"
    no_copies_left "the example" ;;
  plugin-sdk-control)
    # The SDK's example control plug-in on a window beside a ListBox and a
    # PushButton: the gauge draws its Value (50: half of it in the bar's
    # colour), a click in it sets the Value from the point and the
    # application's handler of ValueChanged hears it, and the button sets the
    # Value through the class's property entry, which the gauge draws.
    mkdir -p "$scratch/app" "$scratch/home"
    printf 'plugin 129 %s\n' "$apps/gaugeplugin.so" >"$scratch/manifest"
    "$kqpack" --manifest "$scratch/manifest" --runtime "$kqrt" --output "$scratch/app/gaugeapp" "$apps/gaugeapp.o" \
      "$apps/appcatch.o" "$apps/appsupport.o" "$apps/listsupport.o" >/dev/null
    act_title="Gauge example"
    start env HOME="$scratch/home" "$scratch/app/gaugeapp"
    wait_for_line ready
    # gauge_shows X...: the gauge's bar colour at each X of the window's row 70
    # as far as the Value reaches (x - 140 < 1.2 Value), its ground beyond.
    gauge_shows() {
      local window x colour
      window=$(window_titled 'Gauge example') || return 1
      [ -n "$window" ] || return 1
      for x in "$@"; do
        colour='srgb(221,221,221)'
        [ "${x#+}" == "$x" ] || colour='srgb(51,102,204)'
        import -window "$window" -crop "1x1+${x#+}+70" txt:- 2>/dev/null | grep -qF "$colour" || return 1
      done
    }
    act_until 'gauge_shows +150 +195 205 250' mousemove 0 0 || fail "the gauge never showed its Value of 50"
    act_until_line 'ValueChanged 75, rows 1' mousemove --window WINDOW 230 70 click 1
    act_until 'gauge_shows +150 +225 235' mousemove 0 0 || fail "the gauge never showed its Value of 75"
    act_until_line 'Value read back 25' mousemove --window WINDOW 190 23 click 1
    act_until 'gauge_shows +150 +165 175 250' mousemove 0 0 || fail "the gauge never showed its Value of 25"
    act_until_line "Window Close" key alt+F4
    wait_for_end close
    finish 0 "$(printf '%s\n' "Gauge's super RectControl" ready 'ValueChanged 75, rows 1' 'ValueChanged 25, rows 2' \
                 'Value read back 25' 'Window Close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')"
    no_copies_left "the example" ;;
  plugin-foreign-thread)
    # A plug-in's own thread calls TULOYieldToKQ while an application Thread
    # lives: the calls do nothing, the first is reported, and the plug-in's
    # task runs on the main thread only.
    embedded_library library.rsrc yieldplugin.so "$apps/yieldplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources pluginthread KQPl library.rsrc
    run 0 $'plug-in thread: 100 calls, the task ran on it 0 times\nthe task ran on the main thread: yes\nworker ended' \
      "^TULOYieldToKQ called by yieldplugin\.so from a thread that is not the main thread: the call does nothing\.$" \
      timeout $patience env -u DISPLAY HOME="$scratch/home" "$scratch/app/pluginthread"
    [ "$(grep -c . "$scratch/err")" -eq 1 ] || fail "reported more than once: $(cat "$scratch/err")" ;;
  plugin-raise-caught)
    # Raised through the frames of a plug-in built without frame pointers, by
    # the plug-in itself or by the application's handler of its event: the
    # application's handler around the plug-in's call takes it each time, and
    # the plug-in ran on to its own return.
    embedded_library library.rsrc raiseplugin.so "$apps/raiseplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources pluginraise KQPl library.rsrc
    run 0 "$(printf '%s\n' 'OopsException [through the plug-in]' 'went on after Fail' Ring \
               'OopsException [through the plug-in]' 'went on after Fire' Ring 'rings: 2')" "" \
      timeout $patience env -u DISPLAY HOME="$scratch/home" "$scratch/app/pluginraise" ;;
  plugin-raise-unhandled)
    # Nothing handles it: the application ends with the report and status 1,
    # its code goes no further, and the plug-in's copy is removed.
    embedded_library library.rsrc raiseplugin.so "$apps/raiseplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources pluginraise KQPl library.rsrc
    for mode in unhandled event; do
      expected=""
      [ "$mode" == event ] && expected=Ring
      run 1 "$expected" "^An exception of class OopsException was not handled\.  The application must shut down\.$" \
        timeout $patience env -u DISPLAY HOME="$scratch/home" KQ_MODE=$mode "$scratch/app/pluginraise"
      grep -qx 'Exception Message: through the plug-in' "$scratch/err" || fail "$mode: no explanation: [$(cat "$scratch/err")]"
      [ ! -e "$scratch/home/.tmpAppData" ] || fail "$mode: left behind: $(ls -A "$scratch/home/.tmpAppData")"
    done ;;
  plugin-raise-thread)
    # Unhandled in a Thread's Run, it ends that thread alone, which says so.
    embedded_library library.rsrc raiseplugin.so "$apps/raiseplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources pluginraise KQPl library.rsrc
    run 0 $'worker calls Fail\nmain went on' \
      "^An exception of class OopsException was not handled\.  The thread has ended\.$" \
      timeout $patience env -u DISPLAY HOME="$scratch/home" KQ_MODE=thread "$scratch/app/pluginraise"
    ! grep -q 'must shut down' "$scratch/err" || fail "the application was told to end: [$(cat "$scratch/err")]" ;;
  window-memory | window-memory-empty)
    # Windows opened, drawn, closed and released at the display's pace keep
    # no more of the heap than GTK's own windows of the same widgets do.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' allocator does not report the heap in use"
    controls=all
    [ "$case_name" == window-memory ] || controls=none
    run 0 "$(printf '%s\n' "run-time windows keep no more than GTK's own 1" 'live objects after the cycles 2' \
               'caught EndException' 'live objects 0' 'exit 0')" "" \
      env KQRT_WINDOW_CONTROLS=$controls "$apps/window-memory.kq" ;;
  timer-windows)
    # Windows that a 5 ms Timer opens and closes, the loop never idle, give
    # their control widgets back: the heap stays within a small margin.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' allocator does not report the heap in use"
    run 0 "$(printf '%s\n' 'windows closed under a busy timer keep no widgets 1' 'caught EndException' \
               'live objects 0' 'exit 0')" "" "$apps/timer-windows.kq" ;;
  focus)
    # Tab and Shift+Tab, then FocusNext ("1") and FocusPrevious ("2"), walk
    # the controls that take the focus and are tab stops, wrapping at either
    # end; once the focused control is closed ("3"), Tab gives the focus to
    # the first control left.
    act_title="Focus test"
    start "$apps/focus.kq"
    wait_for_line ready
    wait_for_line "focus 1 Button"
    act_until_line "focus 2 Speed" key Tab
    act_once "focus 3 Menu" key Tab
    act_once "focus 4 Button" key Tab
    act_once "focus 5 Menu" key shift+Tab
    act_once "focus 6 Speed" key shift+Tab
    act_once "focus 7 Menu" key 1
    act_once "focus 8 Button" key 1
    act_once "focus 9 Menu" key 2
    act_once "focus 10 nil" key 3
    act_once "focus 11 Button" key Tab
    act_once "focus 12 Speed" key 1
    act_once "focus 13 Button" key 1
    act_once "Window Close" key q
    finish 0 "$(printf '%s\n' ready 'focus 1 Button' 'focus 2 Speed' 'focus 3 Menu' 'focus 4 Button' 'focus 5 Menu' \
                 'focus 6 Speed' 'focus 7 Menu' 'focus 8 Button' 'focus 9 Menu' 'focus 10 nil' 'focus 11 Button' \
                 'focus 12 Speed' 'focus 13 Button' 'Window Close' 'caught EndException' 'live objects 0' 'exit 0')" ;;
  forms-radio-keys)
    # Tab enters the radio group, none of it checked, at its first member and
    # leaves it at once; the arrow keys check the next or previous member,
    # round the group's end, which takes the focus; Tab and Shift+Tab then
    # enter the group at its checked member.
    act_title="Forms test"
    start "$apps/forms.kq"
    wait_for_line "focus 1 Apply"
    act_until_line "focus 2 Small" key Tab
    act_once "focus 3 Autosave" key Tab
    act_once "focus 4 Small" key shift+Tab
    act_once "focus 5 Medium" key Down
    act_once "focus 6 Large" key Right
    act_once "focus 7 Small" key Down
    act_once "focus 8 Large" key Up
    act_once "focus 9 Autosave" key Tab
    act_once "focus 10 Large" key shift+Tab
    act_once "Window Close" key alt+F4
    finish 0 "$(printf '%s\n' ready 'GotFocus Apply' 'focus 1 Apply' 'GotFocus Small' 'focus 2 Small' \
                 'GotFocus Autosave' 'focus 3 Autosave' 'GotFocus Small' 'focus 4 Small' 'GotFocus Medium' 'Action Medium' \
                 'focus 5 Medium' 'GotFocus Large' 'Action Large' 'focus 6 Large' 'GotFocus Small' 'Action Small' \
                 'focus 7 Small' 'GotFocus Large' 'Action Large' 'focus 8 Large' 'GotFocus Autosave' 'focus 9 Autosave' \
                 'GotFocus Large' 'focus 10 Large' 'Window Close' 'caught EndException' 'App Close' 'live objects 0' \
                 'exit 0')" ;;
  forms-clicks)
    # Each button-like control that the user clicks takes the focus, as a GTK
    # button does: a radio button, the check box and the push button; a press
    # dragged off the push button before its release does not act.
    act_title="Forms test"
    start "$apps/forms.kq"
    wait_for_line "focus 1 Apply"
    act_until_line "focus 2 Large" mousemove --window WINDOW 30 128 click 1
    act_once "focus 3 Autosave" mousemove --window WINDOW 160 52 click 1
    act_once "focus 4 Apply" mousemove --window WINDOW 50 22 click 1
    act_once "focus 5 Medium" mousemove --window WINDOW 30 100 click 1
    act_once "focus 6 Apply" mousemove --window WINDOW 50 22 mousedown 1 mousemove --window WINDOW 50 60 mouseup 1
    act_once "Window Close" key alt+F4
    finish 0 "$(printf '%s\n' ready 'GotFocus Apply' 'focus 1 Apply' 'GotFocus Large' 'Action Large' 'focus 2 Large' \
                 'GotFocus Autosave' 'Action Autosave' 'focus 3 Autosave' 'GotFocus Apply' 'Action Apply' 'focus 4 Apply' \
                 'GotFocus Medium' 'Action Medium' 'focus 5 Medium' 'GotFocus Apply' 'focus 6 Apply' 'Window Close' \
                 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  forms-keys-mouse)
    # Keys and clicks as a GTK program of the same buttons answers them: a
    # click on the disabled button, or a press there dragged onto another
    # button, neither acts nor moves the focus; Space and Return act on the
    # focused push button and check box, Escape, Home and End do nothing
    # there; the arrows move a radio group's choice, and Tab leaves the group
    # and Shift+Tab comes back to its choice. Each row's keys and clicks are
    # played once, and the row's lines (";" between them) must follow.
    act_title="Forms test"
    start "$apps/forms.kq"
    wait_for_line "focus 1 Apply"
    rows=("mousemove --window WINDOW 340 22 click 1 key space|Action Apply"
          "mousemove --window WINDOW 340 22 mousedown 1 mousemove --window WINDOW 50 22 mouseup 1 key Return|Action Apply"
          "mousemove --window WINDOW 160 52 click 1|GotFocus Autosave;Action Autosave;focus 2 Autosave"
          "key space|Action Autosave"
          "key Return|Action Autosave"
          "key Escape Home End space|Action Autosave"
          "mousemove --window WINDOW 30 128 click 1|GotFocus Large;Action Large;focus 3 Large"
          "key space Home End Up|GotFocus Medium;Action Medium;focus 4 Medium"
          "key Right|GotFocus Large;Action Large;focus 5 Large"
          "key Escape Left|GotFocus Medium;Action Medium;focus 6 Medium"
          "key Tab|GotFocus Autosave;focus 7 Autosave"
          "key shift+Tab|GotFocus Medium;focus 8 Medium")
    expected=(ready 'GotFocus Apply' 'focus 1 Apply')
    play_rows "${rows[@]}"
    act_once "Window Close" key alt+F4
    finish 0 "$(printf '%s\n' "${expected[@]}" 'Window Close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  lists-keys)
    # Lists, pop-up menus and combo boxes played as a GTK program of the same
    # widgets answers, where the lists' own navigation keys leave it alone: a
    # key or click that leaves the selection as it was reports no Change (Home
    # and End again, Page Up at the top and Page Down at the bottom, a click
    # on the row alone selected); Space, Return and letters do nothing in a
    # list; Shift with End, or with Up at the top of a multiple selection,
    # extends nothing. A click on a pop-up menu gives it the focus, its
    # Escape chooses nothing; the arrows choose on a closed one and move in
    # an open one, whose Return chooses. A click on a disabled list or
    # pop-up menu does nothing and keeps the focus where it was. The menu
    # that the push button pops up answers the item Return or a click
    # chooses, and nil for Escape or a click outside it.
    act_title="Lists test"
    start "$apps/lists-keys.kq"
    wait_for_line "focus 1 Names"
    rows=("key Down|Change Names 0 1"
          "key Down|Change Names 1 1"
          "key Home|Change Names 0 1"
          "key Home Page_Up End|Change Names 9 1"
          "key End Page_Down Up|Change Names 8 1"
          "key space Return g Left Right Home|Change Names 0 1"
          "mousemove --window WINDOW 40 40 click 1|Change Names 1 1"
          "mousemove --window WINDOW 40 40 click 1 key Up|Change Names 0 1"
          "mousemove --window WINDOW 170 20 click 1|Change Tags 0 1;focus 2 Tags"
          "key shift+Down shift+Down|Change Tags 0 2;Change Tags 0 3"
          "key shift+Up Down|Change Tags 2 1"
          "key shift+Up Up|Change Tags 1 2;Change Tags 1 1"
          "key shift+End|Change Tags 9 1"
          "mousemove --window WINDOW 300 40 click 1 key Up|Change Tags 8 1"
          "mousemove --window WINDOW 40 140 click 1 key Escape|focus 3 Colour"
          "key Down Up|Change Colour 1;Change Colour 0")
    expected=(ready 'focus 1 Names')
    play_rows "${rows[@]}"
    # Keys that come before the list is up reach neither the list nor the
    # pop-up menu: they are sent once it is.
    act_until popup_up key alt+Down || fail "the pop-up menu's list never came up"
    rows=("key Down Return|Change Colour 1"
          "key space Down Escape Home|Change Colour 0"
          "mousemove --window WINDOW 40 140 click 1 key Up Return|Change Colour 2"
          "mousemove --window WINDOW 300 140 click 1 key Up|Change Colour 1"
          "key Tab|focus 4 Word"
          "key Down|Change Word 1")
    play_rows "${rows[@]}"
    act_until popup_up key alt+Down || fail "the combo box's list never came up"
    rows=("key Escape Up|Change Word 0"
          "mousemove --window WINDOW 250 140 click 1 key Escape Down|Change Word 1"
          "mousemove --window WINDOW 40 40 click 1|Change Names 1 1;focus 5 Names"
          "mousemove --window WINDOW 180 140 click 1|focus 6 Word"
          "key Tab|focus 7 Menu"
          "key space Down Down Return|PopUp Copy"
          "key Return Escape|PopUp nil"
          "mousemove --window WINDOW 40 182 click 1 key Up Return|PopUp Paste")
    play_rows "${rows[@]}"
    # GTK takes a click that comes within half a second of the menu as none:
    # the first click waits that long, and comes again until the menu has
    # closed (each try waits a minute for its effect).
    act_until menu_up key space || fail "the menu never came up"
    sleep 1
    act_until '[ "$(grep -cx "PopUp nil" "$scratch/out")" -ge 2 ]' mousemove --window WINDOW 380 200 click 1 ||
      fail "a click outside the menu never closed it"
    expected+=('PopUp nil')
    act_once "Window Close" key alt+F4
    finish 0 "$(printf '%s\n' "${expected[@]}" 'Window Close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  forms-keys-gtk|forms-keys)
    # Keys and clicks on a slider, a scroll bar, text fields, a text area and
    # a tab panel, each row played once, first to a plain GTK 2 program of
    # the same widgets (forms-keys-gtk), whose lines these are, then to the
    # run-time (forms-keys). The slider steps by its line and page steps and
    # goes to its ends, and a key that changes nothing (Home at the minimum,
    # End at the maximum) reports nothing; clicks on the scroll bar's arrows
    # and trough step it without taking the focus, nor does a click on a
    # disabled slider or field; Tab selects the whole field it enters, Home,
    # End and their Shift forms move or extend the selection, Escape does
    # nothing; in the text area Ctrl+Home and Ctrl+End go to the ends of the
    # text and Tab and Shift+Tab type a tab over the selection; a click on a
    # tab, the arrows on the focused tab and Ctrl+Page Up and Down turn the
    # pages, also from a control on a page, whose focus then goes to the
    # first control of the page shown, or to the panel when it has none; a
    # click on the tab of another page, the panel not focused, and Down on
    # the focused tab give the focus to the first control of the page shown.
    act_title="Keys test"
    if [ "$case_name" == forms-keys-gtk ]; then start "$apps/kqrt_forms_keys_gtk"; else start "$apps/forms-keys.kq"; fi
    wait_for_line "focus 1 Level"
    rows=("mousemove --window WINDOW 155 53 click 1|ValueChanged Volume 51"
          "mousemove --window WINDOW 130 53 click 1|ValueChanged Volume 71"
          "mousemove --window WINDOW 15 53 click 1|ValueChanged Volume 70"
          "mousemove --window WINDOW 40 53 click 1|ValueChanged Volume 50"
          "key Right|ValueChanged Level 6"
          "key Left Left|ValueChanged Level 5;ValueChanged Level 4"
          "key Up|ValueChanged Level 3"
          "key Down|ValueChanged Level 4"
          "key Page_Up|ValueChanged Level 1"
          "key Page_Down|ValueChanged Level 4"
          "key Home|ValueChanged Level 0"
          "key Home End|ValueChanged Level 10"
          "key End Left|ValueChanged Level 9"
          "mousemove --window WINDOW 250 22 click 1 key Up|ValueChanged Level 8"
          "key Tab|focus 2 Name;selection Name 0 11"
          "key Home|selection Name 0 0"
          "key End|selection Name 11 0"
          "key shift+Home|selection Name 0 11"
          "key Right|selection Name 11 0"
          "key shift+Left|selection Name 10 1"
          "key Escape shift+Left|selection Name 9 2"
          "key End|selection Name 11 0"
          "mousemove --window WINDOW 250 88 click 1 key Home|selection Name 0 0"
          "key Tab|focus 3 Notes"
          "key ctrl+Home|selection Notes 0 0"
          "key ctrl+End|selection Notes 22 0"
          "key ctrl+Home|selection Notes 0 0"
          "key End|selection Notes 10 0"
          "key shift+Home|selection Notes 0 10"
          'key Tab|text Notes \t\nsecond line;selection Notes 1 0'
          "key Escape shift+ctrl+End|selection Notes 1 12"
          'key shift+Tab|text Notes \t\t;selection Notes 2 0'
          "mousemove --window WINDOW 235 130 click 1|Change Pages 1;focus 4 Pages"
          "key Right|Change Pages 2"
          "key ctrl+Page_Up|Change Pages 1"
          "key Left|Change Pages 0"
          "mousemove --window WINDOW 240 175 click 1|focus 5 Inside"
          "key ctrl+Page_Down|Change Pages 1;focus 6 Pages"
          "key ctrl+Page_Up|Change Pages 0"
          "mousemove --window WINDOW 150 88 click 1|focus 7 Name;selection Name 11 0"
          "mousemove --window WINDOW 290 130 click 1|Change Pages 2;focus 8 Later"
          "key ctrl+Page_Down|Change Pages 0;focus 9 Inside"
          "mousemove --window WINDOW 100 22 click 1|ValueChanged Level 5;focus 10 Level"
          "mousemove --window WINDOW 50 150 click 1|focus 11 Notes"
          "mousemove --window WINDOW 240 175 click 1|focus 12 Inside"
          "key ctrl+Page_Up|Change Pages 2;focus 13 Later"
          "mousemove --window WINDOW 235 130 click 1|Change Pages 1;focus 14 Pages"
          "key Left|Change Pages 0"
          "key Down|focus 15 Inside")
    expected=(ready 'focus 1 Level')
    play_rows "${rows[@]}"
    act_once "Window Close" key alt+F4
    expected+=('Window Close')
    [ "$case_name" == forms-keys-gtk ] || expected+=('caught EndException' 'App Close' 'live objects 0' 'exit 0')
    finish 0 "$(printf '%s\n' "${expected[@]}")" ;;
  forms-tab-page)
    # Tab walks into the tab panel's shown page and through its controls in
    # their order, as on the window itself (the scroll bar, whatever its
    # AcceptFocus, takes no focus there either), and Shift+Tab walks back.
    act_title="Forms test"
    start "$apps/forms.kq"
    wait_for_line "focus 1 Apply"
    act_until_line "focus 2 Small" key Tab
    act_once "focus 3 Autosave" key Tab
    act_once "focus 4 Reset" key Tab
    act_once "focus 5 Mute" key Tab
    act_once "focus 6 Search" key Tab
    act_once "focus 7 Apply" key Tab
    act_once "focus 8 Search" key shift+Tab
    act_once "focus 9 Mute" key shift+Tab
    act_once "focus 10 Reset" key shift+Tab
    act_once "focus 11 Autosave" key shift+Tab
    act_once "Window Close" key alt+F4
    finish 0 "$(printf '%s\n' ready 'GotFocus Apply' 'focus 1 Apply' 'GotFocus Small' 'focus 2 Small' \
                 'GotFocus Autosave' 'focus 3 Autosave' 'GotFocus Reset' 'focus 4 Reset' 'GotFocus Mute' 'focus 5 Mute' \
                 'focus 6 Search' 'GotFocus Apply' 'focus 7 Apply' 'focus 8 Search' 'GotFocus Mute' 'focus 9 Mute' \
                 'GotFocus Reset' 'focus 10 Reset' 'GotFocus Autosave' 'focus 11 Autosave' 'Window Close' \
                 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  forms-completion)
    # Each edit of the completing combo box is one TextChanged with the text
    # it left: emptied, then "I", which completes to "Item ", then "t" typed
    # over the completed part, which completes again, then "x", which matches
    # no row.
    act_title="Forms test"
    start "$apps/forms.kq"
    wait_for_line "focus 1 Apply"
    act_until_line "focus 2 Search" mousemove --window WINDOW 60 234 click 1
    act_once 'TextChanged 1 ""' key ctrl+a BackSpace
    act_once 'TextChanged 2 "Item "' type I
    act_once 'TextChanged 3 "Item "' type t
    act_once 'TextChanged 4 "Itx"' type x
    act_once "Window Close" key alt+F4
    finish 0 "$(printf '%s\n' ready 'GotFocus Apply' 'focus 1 Apply' 'focus 2 Search' 'TextChanged 1 ""' \
                 'TextChanged 2 "Item "' 'TextChanged 3 "Item "' 'TextChanged 4 "Itx"' 'Window Close' \
                 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  forms-destroyed)
    # Another X client destroys the window (xdotool's windowclose is
    # XDestroyWindow) while the application is held in a Timer, which then
    # reads the window's position before the news of the destruction can
    # reach it; the main loop, too, asks X about the window before it takes
    # its next events. Neither request may end the application: the window
    # closes with its Close event, with no GTK complaint beyond GDK's notice
    # of the destruction, and the application, whose last window it was,
    # quits.
    act_title="Forms test"
    start "$apps/forms.kq"
    wait_for_line "focus 1 Apply"
    window=$(window_titled "Forms test") || true
    [ -n "$window" ] || fail "no window to destroy"
    : >"$scratch/hold"
    wait_for_line holding
    xdotool windowclose "$window" || fail "the window could not be destroyed"
    poll_until '! xwininfo -id "$window" >/dev/null 2>&1' $patience || fail "the window was never destroyed"
    : >"$scratch/release"
    wait_for_end "the destroyed window"
    finish 0 "$(printf '%s\n' ready 'GotFocus Apply' 'focus 1 Apply' holding 'window read' 'Window Close' \
                 'caught EndException' 'App Close' 'live objects 0' 'exit 0')"
    ! grep -E 'CRITICAL|Gtk-WARNING' "$scratch/err" || fail "GTK complained: [$(cat "$scratch/err")]" ;;
  windows)
    # A timer hides, then closes a modal window; a refused close keeps it; the
    # main loop shows a second one, whose close lets AutoQuit end the application.
    run 0 "$(windows_output)" "" "$apps/windows.kq" ;;
  controls)
    # Controls open before their window and close before it; a member added
    # at run time opens at once, and closing a member renumbers the later ones.
    run 0 "$(printf '%s\n' Open CreateControls 'Swatch 0 Open' 'Swatch 1 Open' 'Window Open, 2 controls' \
               'Swatch 2 Open' 'Swatch 1 Close' '2 controls' 'the last now at index 1' 'Swatch 1 Close' \
               'Swatch 0 Close' 'Window Close')" "" "$apps/controls.kq" ;;
  window-events)
    # Each raise in a handler that GTK calls reaches the application's catch, as the Timer's does.
    start "$apps/events.kq"
    wait_for_line "ready for a key"
    act_until_line KeyDown key k
    wait_for_line "ready for the menu"
    # The keys go to the menu only once it is up.
    act_until menu_up key Escape mousemove --window WINDOW 20 10 click 1 || fail "the menu never came up"
    act_once Action key Down Return
    wait_for_line "ready to close"
    act_until_line "Window CancelClose, quitting 0" key alt+F4
    finish 0 "$(printf '%s\n' Open 'Timer Action' 'caught TimerException' 'UnhandledException TimerException' \
                 Paint 'caught PaintException' 'UnhandledException PaintException' 'ready for a key' \
                 KeyDown 'caught KeyException' 'UnhandledException KeyException' 'ready for the menu' \
                 Action 'caught MenuException' 'UnhandledException MenuException' 'ready to close' \
                 'Window CancelClose, quitting 0' 'Window Close' 'caught CloseException' \
                 'UnhandledException CloseException' 'App Close')" ;;
  printing)
    # The application answers the print dialog itself; the PDF holds the pages
    # it drew, from the paper's corner, with white 2 pixels outside each square.
    pdf="$scratch/printed page.pdf"
    run 0 "$(printf '%s\n' 'PageWidth 612' 'PageHeight 792' 'printing 1' done)" "D-Bus|^$" \
      env GTK_PRINT_BACKENDS=file PRINT_TO="file://$scratch/printed%20page.pdf" "$apps/printing.kq"
    [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "the PDF does not hold 2 pages"
    [ "$(pdftoppm -r 72 -f 1 -l 1 "$pdf" | head -c 15 | sed -n 2p)" = "612 792" ] || fail "the page is not 612 x 792"
    for sample in "1 0 0 ffffff" "1 12 12 ff0000" "1 57 57 ff0000" "1 7 7 ffffff" "1 62 62 ffffff" \
                  "2 102 202 0000ff" "2 147 247 0000ff" "2 97 197 ffffff" "2 152 252 ffffff"; do
      read -r page x y want <<<"$sample"
      got=$(pdftoppm -r 72 -f "$page" -l "$page" -x "$x" -y "$y" -W 1 -H 1 "$pdf" | tail -c 3 | od -An -tx1 | tr -d ' \n')
      [ "$got" = "$want" ] || fail "page $page at $x, $y is $got, expected $want"
    done ;;
  printing-vectors)
    # One Paint routine drew a chart into a picture (screen.png) and on page 1
    # of the PDF. The PDF holds the words in embedded fonts and the picture at
    # its own 40 x 30 pixels, and page 1 at 72 dpi matches the picture block by
    # block: edges and glyphs are smoothed differently and text lies on fractions
    # of a pixel, so the mean greys of 16 x 16 blocks are compared.
    # The picture's text is sized for the screen's dots per inch, the page's
    # for 72, so that both stand as many dots high.
    pdf="$scratch/chart.pdf"
    run 0 "$(printf '%s\n' 'saved 1' 'printing 1' done)" "D-Bus|^$" \
      env GTK_PRINT_BACKENDS=file PRINT_TO="file://$pdf" SCREEN_DPI="$(screen_dpi)" "$apps/printchart.kq"
    [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "the PDF does not hold 2 pages"
    words=$(pdftotext -layout "$pdf" - | tr -s ' \n\f' ' ')
    for phrase in "Quarterly Harvest" "Apples Pears Plums" "Figures rounded to tonnes" "Appendix overleaf"; do
      [[ "$words" == *"$phrase"* ]] || fail "the PDF's text lacks [$phrase]: [$words]"
    done
    fonts=$(pdffonts "$pdf" | python3 -c '
import sys
lines = sys.stdin.read().splitlines()
# Columns as the dashes under the heading mark them; emb is the fourth.
starts = [0] + [i + 1 for i, c in enumerate(lines[1]) if c == " "]
for line in lines[2:]:
    print(line[:starts[1]].split("+")[-1].strip(), line[starts[3]:starts[4]].strip())')
    for family in DejaVuSerif-Bold DejaVuSansMono; do
      grep -qx "$family yes" <<<"$fonts" || fail "no embedded $family in the PDF: [$fonts]"
    done
    images=$(pdfimages -f 1 -l 1 -list "$pdf" | awk 'NR > 2 { print $4 "x" $5 }')
    [ "$images" = 40x30 ] || fail "page 1's images are [$images], not the picture at its own 40 x 30"
    pdftoppm -r 72 -f 1 -l 1 "$pdf" >"$scratch/page.ppm"
    convert "$scratch/screen.png" -depth 8 "rgb:$scratch/screen.rgb"
    python3 - "$scratch/page.ppm" "$scratch/screen.rgb" <<'PYTHON' || fail "page 1 differs from the picture"
import sys
ppm = open(sys.argv[1], "rb").read()
fields = ppm.split(b"\n", 3)
width, height = map(int, fields[1].split())
page, screen = fields[3], open(sys.argv[2], "rb").read()
assert (width, height) == (612, 792) and len(page) == len(screen) == width * height * 3, (width, height, len(screen))
side = 16
def block_means(rgb):
    means = {}
    for y in range(height):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            key = (x // side, y // side)
            means[key] = means.get(key, 0) + sum(row[x * 3:x * 3 + 3])
    return {key: total / (side * side * 3) for key, total in means.items()}
got, want = block_means(page), block_means(screen)
worst = max(abs(got[key] - want[key]) for key in want)
apart = sum(abs(got[key] - want[key]) > 12 for key in want)
print("worst block %.1f, %d of %d blocks more than 12 apart" % (worst, apart, len(want)))
sys.exit(0 if worst < 24 and apart <= len(want) // 100 else 1)
PYTHON
    ;;
  report)
    # A report of 1,000 rows and a chart, printed and shown in a Canvas by
    # report.c, against the same report drawn with cairo and Pango alone by
    # report-reference.c. The screen's text is sized at the X screen's dots
    # per inch, the pages' at 72.
    pdf="$scratch/report.pdf"
    act_title="Report test"
    start env GTK_PRINT_BACKENDS=file PRINT_TO="file://$pdf" "$apps/report.kq"
    wait_for_line painted
    "$apps/kqrt_report_reference" "$scratch/reference.pdf" "$scratch/reference.png" "$(screen_dpi)" ||
      fail "the reference was not drawn"
    # The Canvas's pixels: a level apart of up to a tenth is the rounding of
    # colours and of smoothed glyph edges, and up to 1,000 of the 484,704
    # pixels may differ further, as X and cairo smooth the odd glyph edge and
    # the slanted line's ends apart; a row's shading or text missing, or text
    # of another size or place, is more.
    report_screen_alike() {
      local window differing
      window=$(window_titled "Report test") && [ -n "$window" ] &&
        import -window "$window" "$scratch/shot.png" 2>/dev/null || return 1
      differing=$(compare -metric AE -fuzz 10% "$scratch/shot.png" "$scratch/reference.png" null: 2>&1) || true
      echo "$differing" >"$scratch/differing"
      [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le 1000 ]
    }
    poll_until report_screen_alike $patience ||
      fail "the Canvas differs from the reference: $(cat "$scratch/differing") pixels apart"
    act_until_line "App Close" key alt+F4
    finish 0 "$(printf '%s\n' 'printing 1' ready painted 'Window Close' 'caught EndException' 'App Close' \
                 'live objects 0' 'exit 0')"
    # The pages: as many, the same text line for line on each, every font
    # embedded, and no picture in place of vectors.
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = "$(pdfinfo "$scratch/reference.pdf" | sed -n 's/^Pages: *//p')" ] ||
      fail "the PDF holds $pages pages, the reference $(pdfinfo "$scratch/reference.pdf" | sed -n 's/^Pages: *//p')"
    pdftotext -layout "$pdf" "$scratch/report.txt"
    pdftotext -layout "$scratch/reference.pdf" "$scratch/reference.txt"
    python3 - "$scratch/report.txt" "$scratch/reference.txt" <<'PYTHON' || fail "the PDF's text differs from the reference's"
import sys
def pages(path):
    return [[" ".join(line.split()) for line in page.splitlines() if line.strip()]
            for page in open(path).read().split("\f")]
got, want = pages(sys.argv[1]), pages(sys.argv[2])
# The reference itself holds rows 1 to 1,000 in order.
numbers = [int(line.split()[0]) for page in want for line in page if line.split()[0].isdigit() and " crate " in line]
assert numbers == list(range(1, 1001)), "the reference's rows are not 1 to 1,000"
for number, (page, reference) in enumerate(zip(got, want), 1):
    for line, expected in zip(page + [""] * len(reference), reference):
        if line != expected:
            sys.exit("page %d: [%s], expected [%s]" % (number, line, expected))
    if len(page) != len(reference):
        sys.exit("page %d holds %d lines, the reference %d" % (number, len(page), len(reference)))
PYTHON
    fonts=$(pdffonts "$pdf" | awk 'NR > 2 { sub(/^[A-Z]+\+/, "", $1); print $1, $(NF - 4) }' | sort)
    [ "$fonts" = "$(pdffonts "$scratch/reference.pdf" | awk 'NR > 2 { sub(/^[A-Z]+\+/, "", $1); print $1, $(NF - 4) }' | sort)" ] &&
      ! grep -qv ' yes$' <<<"$fonts" || fail "the PDF's fonts are not the reference's, embedded: [$fonts]"
    [ "$(pdfimages -list "$pdf" | awk 'NR > 2' | wc -l)" = 0 ] || fail "the PDF holds pictures: $(pdfimages -list "$pdf")"
    # Each page at 72 dpi against the reference's, by the mean colours of 12 x
    # 12 blocks: the same glyphs smoothed apart move a block's mean by a few
    # levels, a row's text or shading by far more.
    for page in $(seq "$pages"); do
      for side in report reference; do
        file=$pdf; [ $side = report ] || file=$scratch/reference.pdf
        pdftoppm -r 72 -f "$page" -l "$page" "$file" | convert - -scale 51x66 -depth 8 "rgb:$scratch/$side.blocks"
      done
      python3 - "$scratch/report.blocks" "$scratch/reference.blocks" "$page" <<'PYTHON' || fail "page $page differs from the reference's"
import sys
got, want = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
assert len(got) == len(want) == 51 * 66 * 3, (len(got), len(want))
apart = [sum(abs(got[i + c] - want[i + c]) for c in range(3)) / 3 for i in range(0, len(got), 3)]
far = sum(difference > 12 for difference in apart)
if max(apart) >= 24 or far > len(apart) // 100:
    sys.exit("page %s: worst block %.1f, %d of %d blocks more than 12 apart" % (sys.argv[3], max(apart), far, len(apart)))
PYTHON
    done ;;
  printing-full-disk)
    # A private file system of 16 KiB with one 4 KiB block free holds the
    # start of the PDF of more than 4 KiB; a missing folder holds nothing. Each failure
    # names the file, and no file cut short is left.
    [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null || step_aside "no private mount namespace here"
    mkdir "$scratch/small"
    printed=$(printf '%s\n' 'PageWidth 612' 'PageHeight 792' 'printing 1' done)
    run 0 "$printed"$'\n'"$printed" \
      "printing failed: could not write $scratch/small/printed page\.pdf: No space left on device" \
      unshare -m bash -c 'mount -t tmpfs -o size=16k tmpfs "$0" && head -c 12288 /dev/zero >"$0/filler" || exit 9
        env GTK_PRINT_BACKENDS=file PRINT_TO="file://$0/printed%20page.pdf" "$1" || exit
        [ ! -e "$0/printed page.pdf" ] || echo "the cut PDF is left: $(stat -c %s "$0/printed page.pdf") bytes"
        env GTK_PRINT_BACKENDS=file PRINT_TO="file://$0/missing/printed%20page.pdf" "$1"' \
      "$scratch/small" "$apps/printing.kq"
    grep -q "printing failed: could not write $scratch/small/missing/printed page\.pdf: No such file or directory" \
      "$scratch/err" || fail "the missing folder is not reported: [$(cat "$scratch/err")]" ;;
  pictures)
    # What the window shows and what the saved PNG holds are the pixels the application drew.
    start "$apps/pictures.kq"
    wait_for_line painted
    check_picture_window
    # Closed as a user would; a second close of a closing window is harmless.
    act_title="Pictures test"
    act_until_line "App Close" key alt+F4
    finish 0 "$(printf '%s\n' 'saved 1' 'reopened 200x120' packed painted 'caught EndException' 'App Close')" ;;
  volumes)
    # The first run makes and fills the volume; with its block map smashed, the
    # second run rebuilds the map from the blocks, lists the same tree and
    # contents, and writes the map back.
    run 0 "$(volume_listing)" "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=create "$apps/volumes.kq"
    offset=$(grep -obUa BMap "$scratch/store.vv" | head -n 1 | cut -d: -f1)
    [ -n "$offset" ] || fail "the volume holds no block map"
    printf 'XXXX' | dd of="$scratch/store.vv" bs=1 seek="$offset" conv=notrunc status=none
    run 0 "$(volume_listing)" "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=open "$apps/volumes.kq"
    grep -qa BMap "$scratch/store.vv" || fail "the rebuilt block map was not written back" ;;
  volumes-damaged)
    # A volume cut short, or whose root record is damaged, does not open and
    # says EIO; a folder whose child list is damaged says EIO where it lists,
    # and nothing on standard error asks for a report.
    run 0 "$(volume_listing)" "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=create "$apps/volumes.kq"
    cp "$scratch/store.vv" "$scratch/whole.vv"
    truncate -s $(($(stat -c %s "$scratch/store.vv") * 3 / 4)) "$scratch/store.vv"
    run 0 $'no volume (0), error 5\nexit 0' "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=open "$apps/volumes.kq"
    # The root is the first block after the volume's own, at 48; its type at 8 in its data.
    cp "$scratch/whole.vv" "$scratch/store.vv"
    printf '\x00' | dd of="$scratch/store.vv" bs=1 seek=$((48 + 28 + 8)) conv=notrunc status=none
    run 0 $'no volume (0), error 5\nexit 0' "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=open "$apps/volumes.kq"
    # The docs folder's count, 224 bytes after its name, claims more ids than it holds.
    cp "$scratch/whole.vv" "$scratch/store.vv"
    name_at=$(grep -obUa 'docs' "$scratch/store.vv" | head -n 1 | cut -d: -f1)
    printf '\x7f\xff\xff\xff' | dd of="$scratch/store.vv" bs=1 seek=$((name_at + 224)) conv=notrunc status=none
    run 0 "$(printf '%s\n' readme.txt '  29 bytes, sum 3288097829' docs/ '  (error 5)' 'exit 0')" "" \
      env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=open "$apps/volumes.kq" ;;
  volumes-long-names)
    # Names of 224 bytes cannot be stored whole: refused with ENAMETOOLONG,
    # while 223 bytes are kept whole.
    run 0 "$(volume_listing)" "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=create "$apps/volumes.kq"
    long=$(python3 -c 'print("".join(chr(97 + i % 26) for i in range(1, 223)))')
    run 0 "$(printf '%s\n' 'file of 223 bytes: made 1, error 0' 'folder of 223 bytes: made 1, error 0' \
               'file of 224 bytes: made 0, error 36' 'folder of 224 bytes: made 0, error 36'
             volume_listing | sed '$d'
             printf '%s\n' "0$long" '  0 bytes, sum 0' "1$long/" 'exit 0')" "" \
      env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=long "$apps/volumes.kq" ;;
  volumes-copy)
    # Disk files copied and moved into the volume land there, and nothing
    # appears at the disk paths that the volume's folders spell.
    run 0 "$(volume_listing)" "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=create "$apps/volumes.kq"
    printf 'copied from disk\n' >"$scratch/in.txt"
    printf 'moved from disk\n' >"$scratch/out.txt"
    run 0 "$(volume_copy_listing)" "" env -u DISPLAY KQ_FOLDER="$scratch" KQ_MODE=copy "$apps/volumes.kq"
    [ ! -e "$scratch/copy.txt" ] && [ ! -e "$scratch/moved.txt" ] || fail "a copy landed on the host disk"
    [ "$(cat "$scratch/in.txt")" == "copied from disk" ] || fail "the copied file changed" ;;
  dialogs)
    # The user chooses a file in the Open dialog and types a new name in the Save dialog.
    mkdir "$scratch/home"
    printf 'chosen\n' >"$scratch/chosen.txt"
    start env HOME="$scratch/home" "$apps/dialogs.kq"
    wait_for_line "asking for a file to open"
    choose_in_file_dialog "$scratch/chosen.txt" "opened $scratch/chosen.txt"
    choose_in_file_dialog "$scratch/new file.txt" "saving as $scratch/new file.txt"
    finish 0 "$(printf '%s\n' 'asking for a file to open' "opened $scratch/chosen.txt" \
                 "saving as $scratch/new file.txt" 'exit 0')"
    [ "$(cat "$scratch/new file.txt")" == "written after the dialogs" ] ||
      fail "the saved file holds [$(cat "$scratch/new file.txt")]" ;;
  standard-controls)
    # The user presses Return, clicks the scroll bar's arrow, the slider's
    # track, the check box twice, a radio button of each group and the second
    # tab, types into the combo box, presses Escape and answers the MsgBox and
    # the MessageDialog with Return; the application ends with no live object.
    act_title="Controls test"
    start "$apps/standard-controls.kq"
    wait_for_line ready
    wait_for_line "Canvas Paint"
    act_until_line "OK Action" key Return
    act_once "scroll bar 1" mousemove --window WINDOW 394 68 click 1
    act_once "slider 6" mousemove --window WINDOW 390 100 click 1
    act_once "check box state 0" mousemove --window WINDOW 20 50 click 1
    act_once "check box state 1" mousemove --window WINDOW 20 50 click 1
    act_until_line "radio Large" mousemove --window WINDOW 30 165 click 1
    act_until_line "radio Box" mousemove --window WINDOW 150 165 click 1
    act_until_line "tab 1" mousemove --window WINDOW 70 212 click 1
    act_until_line "combo box hi" mousemove --window WINDOW 170 83 click 1 key ctrl+a type hi
    act_once "Cancel Action" key Escape
    wait_for_line "Cancel Action"
    answer_dialog standard-controls Return
    finish 0 "$(printf '%s\n' 'pop-up menu 2' ready 'Canvas Paint' 'OK Action' 'scroll bar 1' 'slider 6' 'check box state 0' \
                 'check box state 1' 'radio Large' 'radio Box' 'tab 1' 'combo box hi' \
                 'Cancel Action' 'MsgBox 6' 'MessageDialog 2' 'Window Close' 'caught EndException' 'App Close' 'live objects 0' \
                 'exit 0')" ;;
  listbox)
    # The user clicks row 0, Shift-clicks row 2, ticks row 1's check box,
    # double-clicks row 1, opens and closes the folder (row 3) by its
    # triangle, clicks the Size heading, drags the first divider 30 pixels to
    # the right, presses Down, chooses Edit > Copy and presses End; the
    # application then prints the list's text and ColumnWidths and closes its
    # window. Rows are aimed at from where the application says row 0 starts
    # and how high rows are, below the menu bar. Before End the rows the list
    # draws itself must show as the reference image does.
    act_title="Listbox test"
    start "$apps/listbox.kq"
    wait_for_line ready
    read -r _ row0 row_height header_height < <(grep '^geometry ' "$scratch/out")
    listbox_window
    row_y() { echo $((menu_height + 10 + row0 + row_height * $1 + row_height / 2)); }
    heading_y=$((menu_height + 10 + header_height / 2))
    act_until_line "Change 0 1" mousemove --window WINDOW 60 "$(row_y 0)" click 1
    act_once "Change 0 3" mousemove --window WINDOW 60 "$(row_y 2)" keydown shift click 1 keyup shift
    act_once "CellAction 1 2 1" mousemove --window WINDOW 219 "$(row_y 1)" click 1
    act_once "DoubleClick 1" mousemove --window WINDOW 60 "$(row_y 1)" click --repeat 2 1
    act_once "ExpandRow 3" mousemove --window WINDOW 20 "$(row_y 3)" click 1
    act_once "CollapseRow 3" mousemove --window WINDOW 20 "$(row_y 3)" click 1
    act_once "HeaderPressed 1" mousemove --window WINDOW 170 "$heading_y" click 1
    # The pointer rests on the divider first, so that the header knows it is there.
    act_once "Change 2 1" mousemove --window WINDOW 131 "$heading_y" sleep 0.3 mousedown 1 sleep 0.3 \
      mousemove --window WINDOW 146 "$heading_y" sleep 0.3 mousemove --window WINDOW 161 "$heading_y" sleep 0.3 \
      mouseup 1 sleep 0.3 key Down
    # Copy by its command key: a menu opened by a try that the loaded display
    # answers late would take the next try's keys, or hand them to the list.
    act_until_clipboard "$(printf 'Gamma\t2\t')" key ctrl+c
    check_listbox_rows
    act_until_line "Window Close" key End
    finish 0 "$(printf '%s\n' 'HeaderPressed 0' "geometry $row0 $row_height $header_height" ready 'Change 0 1' 'Change 0 3' \
                 'CellAction 1 2 1' 'Change 1 1' 'DoubleClick 1' 'ExpandRow 3' 'CollapseRow 3' 'HeaderPressed 1' \
                 'Change 1 1' 'Change 2 1' 'Change 3 1' "Text [$(printf 'Folder\t\t\nBeta\t1\t\nGamma\t2\t\nAlpha\t3\t')]" \
                 'ColumnWidths [150, 50, *]' 'Window Close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  listbox-drag)
    # The user clicks row 1, drags it to the gap above row 4 and then drags
    # row 0 onto the canvas: each drag presses, moves in steps and lets go.
    # The canvas's DropObject closes the window while that drag still runs;
    # the list, still held by the drag, tells the new selection as it ends.
    act_title="Listbox drag test"
    start "$apps/listbox-drag.kq"
    wait_for_line ready
    read -r _ row0 row_height < <(grep '^geometry ' "$scratch/out")
    row_y() { echo $((10 + row0 + row_height * $1 + row_height / 2)); }
    gap_y=$((10 + row0 + row_height * 4 + 2))
    act_until_line "Change 1 1" mousemove --window WINDOW 60 "$(row_y 1)" click 1
    act_once "Change 3 1" mousemove --window WINDOW 60 "$(row_y 1)" sleep 0.3 mousedown 1 sleep 0.3 \
      mousemove --window WINDOW 60 $(($(row_y 1) + 6)) sleep 0.2 mousemove --window WINDOW 60 "$(row_y 2)" sleep 0.2 \
      mousemove --window WINDOW 60 "$(row_y 3)" sleep 0.2 mousemove --window WINDOW 60 "$gap_y" sleep 0.5 \
      mouseup 1 sleep 1
    act_once "Window Close" mousemove --window WINDOW 60 "$(row_y 0)" sleep 0.3 mousedown 1 sleep 0.3 \
      mousemove --window WINDOW 80 "$(row_y 0)" sleep 0.2 mousemove --window WINDOW 160 100 sleep 0.2 \
      mousemove --window WINDOW 240 110 sleep 0.2 mousemove --window WINDOW 310 120 sleep 0.5 mouseup 1 sleep 1
    finish 0 "$(printf '%s\n' "geometry $row0 $row_height" ready 'Change 1 1' 'DragRow 1' 'DragReorderRows 3 -1' \
                 'Change 3 1' 'DragRow 0' 'DropObject 0' 'DragItem Text [Row 0]' \
                 "Rows [$(printf 'Row 0\nRow 2\nRow 3\nRow 1\nRow 4\nRow 5')]" 'Window Close' 'Change 0 1' \
                 'caught EndException' \
                 'App Close' 'live objects 0' 'exit 0')" ;;
  listbox-edit | listbox-edit-*)
    # The user clicks row 1's editable cell and clicks it again past the
    # double-click time, which opens its editor with the text selected.
    # listbox-edit: the user types Kiwi and presses Return; the application
    # narrows the first column through a ListColumn in CellAction and closes
    # its window from CellLostFocus. listbox-edit-quit and listbox-edit-close:
    # the user types K and leaves the editor open, and the application ends
    # with it open (quit: by SIGTERM; close: by the window's close box); the
    # edit ends keeping the text, with CellAction and CellLostFocus, before the
    # window's CancelClose, which finds the typed text in the cell.
    # listbox-edit-code-*: the program itself opens the edit and puts K
    # into it while another window is in front, so that the editor never
    # has the focus; then it closes its window, quits, or SIGTERM comes. The
    # edit ends as the user's does.
    mode=${case_name#listbox-edit}
    mode=${mode#-}
    act_title="Listbox edit test"
    start env KQ_MODE="$mode" "$apps/listbox-edit.kq"
    wait_for_line ready
    read -r _ row0 row_height < <(grep '^geometry ' "$scratch/out")
    row1_y=$((10 + row0 + row_height + row_height / 2))
    act_until_line "Change 1" mousemove --window WINDOW 250 "$row1_y" click 1
    opened=('CellGotFocus 1 1, ActiveCell set' 'CellTextChange 1 1')
    if [[ $mode == code-* ]]; then
      xmessage -title "In front" -geometry +520+40 "in front" >/dev/null 2>&1 &
      front_pid=$!
      trap 'kill "$front_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
      poll_until 'front=$(window_titled "In front") && timeout 10 xdotool windowactivate --sync "$front" 2>/dev/null' \
        $patience || fail "the window in front never came"
      wait_for_line "EditCell 1 1, ActiveCell set"
      opened=('Window Deactivate' 'CellTextChange 1 1' 'EditCell 1 1, ActiveCell set')
    else
      act_once "CellGotFocus 1 1, ActiveCell set" sleep 1 mousemove --window WINDOW 250 "$row1_y" click 1
    fi
    text=K quitting=0 ending=('caught EndException' 'App Close' 'live objects 0' 'exit 0')
    case $mode in
      "")
        text=Kiwi
        # xdotool's type takes the rest of its command line: Return goes on its own.
        act_until_line "CellTextChange 1 1" type Kiwi
        act_until_line "Window Close" key Return ;;
      quit)
        quitting=1 ending=('App Close')
        act_until_line "CellTextChange 1 1" type K
        kill -s TERM "$app_pid"
        wait_for_end TERM ;;
      close)
        act_until_line "CellTextChange 1 1" type K
        act_until_line "Window Close" key alt+F4 ;;
      code-quit) quitting=1 ;;
      code-signal)
        quitting=1 ending=('App Close')
        kill -s TERM "$app_pid"
        wait_for_end TERM ;;
    esac
    finish 0 "$(printf '%s\n' "geometry $row0 $row_height" ready 'Change 1' "${opened[@]}" \
                 "CellAction 1 1 Cell [$text]" 'Column 0 WidthActual 100' 'CellLostFocus 1 1' \
                 "Text [$(printf 'Apple\tred\nPear\t%s\nPlum\tblue' "$text")]" 'ColumnWidths [100, 1*]' \
                 "Window CancelClose, quitting $quitting" "Cell [$text]" 'Window Close' "${ending[@]}")"
    [ -z "$mode" ] || [ -z "$(cat "$scratch/err")" ] || fail "stderr was [$(cat "$scratch/err")], expected nothing" ;;
  listbox-close-*)
    # A handler of the list closes its window: after its CancelClose no event
    # reaches the list, nothing is written into it and GTK has nothing to
    # complain of (sort-column: a heading click whose SortColumn closes;
    # compare-rows: the first CompareRows of that sort closes, with a row
    # selected; has-heading: HeaderPressed closes as a Timer turns the
    # heading on; cell-text-change: the user opens row 0's editable cell and
    # types into it, and CellTextChange closes while GTK is inside the
    # editor's key press).
    mode=${case_name#listbox-close-}
    act_title="Listbox close test"
    start env KQ_MODE="$mode" "$apps/listbox-close.kq"
    wait_for_line ready
    read -r _ row0 row_height header_height < <(grep '^geometry ' "$scratch/out")
    row0_y=$((10 + row0 + row_height / 2))
    heading_y=$((10 + header_height / 2))
    head=("geometry $row0 $row_height $header_height" ready)
    case $mode in
      sort-column)
        act_until_line "SortColumn closes the window" mousemove --window WINDOW 60 "$heading_y" click 1
        steps=('HeaderPressed 0' 'SortColumn 0' 'SortColumn closes the window') ;;
      compare-rows)
        act_until_line "Change 0" mousemove --window WINDOW 60 "$row0_y" click 1
        act_once "CompareRows closes the window" mousemove --window WINDOW 60 "$heading_y" click 1
        steps=('Change 0' 'HeaderPressed 0' 'SortColumn 0' 'CompareRows closes the window') ;;
      has-heading)
        act_until_line "HeaderPressed closes the window" mousemove --window WINDOW 60 "$row0_y" click 1
        steps=('Change 0' 'HeaderPressed 0' 'HeaderPressed closes the window') ;;
      cell-text-change)
        act_until_line "Change 0" mousemove --window WINDOW 250 "$row0_y" click 1
        act_once "CellGotFocus 0 1" sleep 1 mousemove --window WINDOW 250 "$row0_y" click 1
        act_until_line "CellTextChange closes the window" type K
        # The close ends the edit keeping its text before the window's CancelClose.
        steps=('Change 0' 'CellGotFocus 0 1' 'CellTextChange 0 1' 'CellTextChange closes the window' 'CellAction 0 1'
               'CellLostFocus 0 1') ;;
    esac
    finish 0 "$(printf '%s\n' "${head[@]}" "${steps[@]}" 'Window Close' 'caught EndException' 'App Close' \
                 'live objects 0' 'exit 0')"
    [ -z "$(cat "$scratch/err")" ] || fail "stderr was [$(cat "$scratch/err")], expected nothing" ;;
  field-close-*)
    # The user clicks into the field and types; its TextChange closes the
    # window while GTK is inside the field's key press, which GTK finishes
    # without complaint; the field loses the focus as the window closes and
    # nothing else reaches it (edit-field: an EditField; text-area: a TextArea).
    act_title="Field close test"
    start env KQ_MODE="${case_name#field-close-}" "$apps/field-close.kq"
    wait_for_line ready
    act_until_line "TextChange closes the window" mousemove --window WINDOW 100 40 click 1 type K
    finish 0 "$(printf '%s\n' ready 'TextChange closes the window' 'LostFocus after the close' 'Window Close' \
                 'the loop ran on after the close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')"
    [ -z "$(cat "$scratch/err")" ] || fail "stderr was [$(cat "$scratch/err")], expected nothing" ;;
  listbox-bound)
    # The two lists draw the same three rows; the user clicks rows 1 and 2 of
    # the bound list, which makes the provider grow to five rows, drawn as the
    # mirror draws them; clicking the last row ends the run.
    act_title="Listbox bound test"
    start "$apps/listbox-bound.kq"
    wait_for_line ready
    read -r _ row0 row_height < <(grep '^geometry ' "$scratch/out")
    # Shown after "ready": on a loaded machine the window may not be on the
    # screen yet, and import with no window waits for a click to pick one.
    poll_until 'window=$(window_titled "$act_title") && [ -n "$window" ]' $patience ||
      fail "no window titled $act_title"
    row_y() { echo $((10 + row0 + row_height * $1 + row_height / 2)); }
    check_bound_rows 3
    act_until_line "Selection DataChanged 1" mousemove --window WINDOW 60 "$(row_y 1)" click 1
    act_once "ListCount 5 after Reload" mousemove --window WINDOW 60 "$(row_y 2)" click 1
    check_bound_rows 5
    act_until_line "Window Close" mousemove --window WINDOW 60 "$(row_y 4)" click 1
    rows=$(printf 'Acerola\t1\nApple\t2\nBanana\t3\nCherry\t4\nDamson\t5')
    finish 0 "$(printf '%s\n' "geometry $row0 $row_height" 'ListCount 3' "Text [$(printf 'Apple\t1\nBanana\t2\nCherry\t3')]" \
                 ready 'Change 1 Cell [Banana]' 'Selection DataChanged 1' 'Change 2 Cell [Cherry]' \
                 'ListCount 4 after InsertedRow' 'Selection DataChanged 0' 'ListCount 5 after Reload' "Text [$rows]" \
                 'Selection DataChanged 0' 'Change 4 Cell [Damson]' "Text [$rows]" 'Window Close' \
                 'Selection DataChanged 1' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  listbox-whole)
    # The user clicks row 0 of Files and drags it to the gap above row 3,
    # ticks row 1's check box, clicks the moved row's Size past the
    # double-click time, types 7 and presses Return, opens the folder by its
    # triangle, clicks the Size heading, chooses Edit > Copy and clicks row 1
    # of the bound list, which ends the run. Rows are aimed at from where the
    # application says row 0 starts and how high rows are, below the menu bar.
    act_title="Listbox whole test"
    start "$apps/listbox-whole.kq"
    wait_for_line ready
    read -r _ row0 row_height header_height bound_row0 < <(grep '^geometry ' "$scratch/out")
    listbox_window "$act_title"
    row_y() { echo $((menu_height + 10 + row0 + row_height * $1 + row_height / 2)); }
    heading_y=$((menu_height + 10 + header_height / 2))
    gap_y=$((menu_height + 10 + row0 + row_height * 3 + 2))
    act_until_line "Change 0" mousemove --window WINDOW 60 "$(row_y 0)" click 1
    act_once "Change 2" mousemove --window WINDOW 60 "$(row_y 0)" sleep 0.3 mousedown 1 sleep 0.3 \
      mousemove --window WINDOW 60 $(($(row_y 0) + 6)) sleep 0.2 mousemove --window WINDOW 60 "$(row_y 1)" sleep 0.2 \
      mousemove --window WINDOW 60 "$(row_y 2)" sleep 0.2 mousemove --window WINDOW 60 "$gap_y" sleep 0.5 \
      mouseup 1 sleep 1
    act_once "CellAction 1 2 checked 1" mousemove --window WINDOW 219 "$(row_y 1)" click 1
    act_once "CellGotFocus 2 1" sleep 1 mousemove --window WINDOW 160 "$(row_y 2)" click 1
    # xdotool's type takes the rest of its command line: Return goes on its own.
    act_until_line "CellTextChange 2 1" type 7
    act_once "CellLostFocus 2 1" key Return
    act_once "ExpandRow 3" mousemove --window WINDOW 20 "$(row_y 3)" click 1
    act_once "HeaderPressed 1" mousemove --window WINDOW 140 "$heading_y" click 1
    act_until_clipboard "$(printf 'Alpha\t7\t')" key ctrl+c
    act_until_line "Window Close" mousemove --window WINDOW 480 $((menu_height + 10 + bound_row0 + row_height * 3 / 2)) \
      click 1
    finish 0 "$(printf '%s\n' "geometry $row0 $row_height $header_height $bound_row0" ready 'Change 0' 'DragRow 0' \
                 'DragReorderRows 2 -1' 'Change 2' 'CellAction 1 2 checked 1' 'CellGotFocus 2 1' 'CellTextChange 2 1' \
                 'CellAction 2 1 Cell [7]' 'Column 0 WidthActual 100' 'CellLostFocus 2 1' 'ExpandRow 3' \
                 'HeaderPressed 1' 'Change 5' 'Fruits Change 1 Cell [Banana]' \
                 "Files [$(printf 'Folder\t\t\nInner two\t8\t\nInner one\t9\t\nBeta\t1\t\nGamma\t2\t\nAlpha\t7\t')]" \
                 'ColumnWidths [100, 100, *]' "Fruits [$(printf 'Apple\t1\nBanana\t2\nCherry\t3')]" 'Window Close' \
                 'Selection DataChanged 1' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  text-fields)
    # The user types a price and leaves it with Tab, types ten digits and a
    # letter into the masked phone field, types kq into the search field,
    # selects and copies it with the Edit menu's keys, pastes it over the whole
    # text area and clicks Done; the application then prints the area's text
    # and style data, saves it, opens it again and quits.
    act_title="Text test"
    start "$apps/text-fields.kq"
    wait_for_line ready
    # xdotool's type takes the rest of its command line: it comes last. The
    # menu bar, 28 pixels high, is above the controls' coordinates.
    act_until_line "Price typed" mousemove --window WINDOW 100 50 click 1 key ctrl+a type 3.14159
    act_once "Price Text 3.14159" key Tab
    act_once "Phone Text (555) 123-4567" mousemove --window WINDOW 150 85 click 1 key End type 5551234567x
    act_until_line "Search Text kq" mousemove --window WINDOW 100 120 click 1 key ctrl+a type kq
    act_until_line "Notes pasted" mousemove --window WINDOW 100 120 click 1 key ctrl+a key ctrl+c \
      mousemove --window WINDOW 150 190 click 1 key ctrl+a key ctrl+v
    act_until_line "Window Close" mousemove --window WINDOW 280 273 click 1
    # One record per byte of "kq": the first bold, both in the system font,
    # black, at the size the pane reports: 0, the TextArea's TextSize, which
    # leaves the size to the system.
    text_style_data='01 00 00 00'
    finish 0 "$(printf '%s\n' ready 'Price GotFocus' 'Price typed' 'Price Text 3.14159' \
                 'Phone ValidationError (555) 123-4567x' 'at 15' 'Phone Text (555) 123-4567' 'Search Text kq' \
                 'Notes pasted' 'Price Text 3.14159' 'Price FormattedText 3.14' 'Notes Text kq' "Notes TextStyleData $text_style_data" 'saved 1' 'opened 1' \
                 'same text 1' 'Window Close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" ;;
  files)
    # The Local seconds are those of India, without summer time, 5.5 hours ahead.
    files_folder
    files_road
    expected=$(printf '%s\n' 'folder my docs' 'directory 1' '2 items' "created 'new folder': 1" 'it is a directory: 1' \
      'wrote 21 bytes' 'big-endian long 16909060' 'little-endian long 16909060' 'short 1286' 'double 1.5' \
      'pstring hi' 'EOF 1' 'line [one]' 'line [two]' 'line [three]' 'copied: 1' 'copy has 15 bytes' 'moved: 1' \
      'copy still there: 0' 'moved one there: 1' 'renamed to renamed & done.txt' 'renamed one there: 1' \
      'deleted, error 0' 'renamed one there: 0' 'new folder holds 0 items' \
      'modified 1000019800 local seconds after 1970' 'permissions 640' 'data permissions now 600' \
      "owner $(id -un)" "group $(id -gn)" 'type Notes' 'kept the SaveInfo: 1' "home $scratch/home/" \
      'temporary items /tmp/' 'some volume: 1' 'first volume is a directory: 1' 'temporary item /tmp/NAME' \
      'it exists: 1' 'caught EndException' 'exit 0')
    [ "$(cat "$scratch/out")" == "$expected" ] || fail "stdout was [$(cat "$scratch/out")], expected [$expected]"
    [ ! -e "$temporary" ] || fail "the temporary item $temporary is left"
    [ "$(hex_bytes "$folder/data \$1;x.bin")" == "01 02 03 04 04 03 02 01 06 05 00 00 00 00 00 00 f8 3f 02 68 69" ] ||
      fail "binary bytes: $(hex_bytes "$folder/data \$1;x.bin")"
    [ "$(hex_bytes "$folder/it's \"text\".txt")" == "6f 6e 65 0d 74 77 6f 0a 74 68 72 65 65 0d 0a" ] ||
      fail "text bytes: $(hex_bytes "$folder/it's \"text\".txt")"
    [ "$(stat -c '%Y %a' "$folder/data \$1;x.bin")" == "1000000000 600" ] ||
      fail "date and permissions: $(stat -c '%Y %a' "$folder/data \$1;x.bin")"
    [ -z "$(find "$scratch" -name 'stray*')" ] || fail "a name ran as a command: $(find "$scratch" -name 'stray*')"
    [ "$(ls -A "$folder/new folder")" == "" ] || fail "left in the new folder: $(ls -A "$folder/new folder")" ;;
  files-follow-saveinfo)
    # The SaveInfo kept by the main road finds the data file after the folder moved.
    files_folder
    files_road
    mv "$folder" "$scratch/moved docs"
    run 0 $'found data $1;x.bin\nin moved docs\nit exists: 1\nits first long 16909060\ncaught EndException\nexit 0' "" \
      env -u DISPLAY HOME="$scratch/home" KQ_MODE=follow "$apps/files.kq" "$scratch/moved docs" ;;
  files-kernel)
    # /sys reports 4,096 bytes and /proc none for the few their files hold.
    run 0 "$(printf '%s\n' 'EOF before reading 0' '/sys/devices/system/cpu/online: some lines, none empty' \
               '/sys/devices/system/cpu/online: ReadAll starts with 0: 1' 'EOF after ReadAll 1' \
               'EOF before reading 0' '/proc/self/status: some lines, none empty' \
               '/proc/self/status: ReadAll starts with Name:: 1' 'EOF after ReadAll 1' \
               '/dev/urandom: 16 bytes asked, 16 read' 'EOF after the read 0' \
               '/dev/zero: 100 bytes asked, 100 read' 'EOF after the read 0' 'caught EndException' 'exit 0')" "" \
      env -u DISPLAY HOME="$scratch" KQ_MODE=kernel "$apps/files.kq" "$scratch" ;;
  files-endless)
    # /dev/zero and a pipe fed by yes never end: every read that would take
    # all they hold fails with 12, no memory, and the stream reads on. The
    # address space is kept small, natively by the limit and under qemu by
    # the guest space it reserves, so memory runs out soon. yes ends when the
    # application closes the pipe, or, should it never open it, in time.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' shadow memory does not fit in the small address space the case keeps"
    mkfifo "$scratch/pipe"
    timeout $patience yes >"$scratch/pipe" 2>/dev/null &
    failed='gave 0 bytes, LastErrorCode 12'
    run 0 "$(printf '%s\n' "/dev/zero: ReadAll $failed" "/dev/zero: Read of 2^31-1 $failed" \
               "/dev/zero: ReadLine $failed" "/dev/zero: binary Read of 2^31-1 $failed" 'then Read of 3 gives 3 bytes' \
               "$scratch/pipe: ReadAll $failed" "$scratch/pipe: Read of 2^31-1 $failed" 'then ReadLine gives y' \
               'caught EndException' 'exit 0')" "" \
      env -u DISPLAY HOME="$scratch" KQ_MODE=endless KQ_PIPE="$scratch/pipe" QEMU_RESERVED_VA=0x18000000 \
      bash -c 'ulimit -v 1000000; exec "$0" "$1"' "$apps/files.kq" "$scratch" ;;
  files-seasons)
    # In Berlin a file from summer is two hours ahead of UTC and one from winter
    # one hour, whatever the season today (as date -r tells them).
    mkdir "$scratch/dated"
    touch -d @1721037600 "$scratch/dated/summer.txt"
    touch -d @1705320000 "$scratch/dated/winter.txt"
    run 0 "$(printf '%s\n' 'summer.txt modified 2024-07-15 12:00:00' 'winter.txt modified 2024-01-15 13:00:00' \
               'caught EndException' 'exit 0')" "" \
      env -u DISPLAY HOME="$scratch" TZ=Europe/Berlin KQ_MODE=seasons "$apps/files.kq" "$scratch/dated"
    [ "$(stat -c %Y "$scratch/dated/summer.txt")" = 1721037600 ] ||
      fail "summer.txt was dated $(TZ=Europe/Berlin date -r "$scratch/dated/summer.txt" '+%F %T')"
    [ "$(stat -c %Y "$scratch/dated/winter.txt")" = 1705316400 ] ||
      fail "winter.txt was dated $(TZ=Europe/Berlin date -r "$scratch/dated/winter.txt" '+%F %T')" ;;
  files-utf16)
    # The bytes are Python's "a\n\nb\n".encode("utf-16-le"); U+010A holds the
    # byte of a line feed in its first half.
    mkdir "$scratch/texts"
    printf '\x0a\x01x\x00\x0a\x00o\x00k\x00\x0a\x00' >"$scratch/texts/little.txt"
    printf '\xfe\xff\x00y\x00\xe9\x00\x0a\x00z\x00\x0a' >"$scratch/texts/big with mark.txt"
    run 0 "$(printf '%s\n' 'written.txt: [a] [] [b]' $'little.txt: [\xc4\x8ax] [ok]' \
               $'big with mark.txt: [y\xc3\xa9] [z]' 'caught EndException' 'exit 0')" "" \
      env -u DISPLAY HOME="$scratch" KQ_MODE=utf16 "$apps/files.kq" "$scratch/texts"
    [ "$(hex_bytes "$scratch/texts/written.txt")" = "61 00 0a 00 0a 00 62 00 0a 00" ] ||
      fail "written.txt holds $(hex_bytes "$scratch/texts/written.txt")" ;;
  text-clipboard-methods)
    # Styled text copied in one window's TextArea with the Copy method and
    # pasted into another window's with Paste keeps every style; the text
    # goes out as plain text too, for other programs.
    run 0 "$(text_clipboard_runs '<' "$text_clipboard_styled" '>')" "" env KQ_MODE=methods "$apps/text-clipboard.kq" ;;
  text-clipboard-keys)
    # The same by the user's keys: Ctrl+A and Ctrl+C in Source, Ctrl+A and
    # Ctrl+V in Target.
    act_title=Source
    start env KQ_MODE=keys "$apps/text-clipboard.kq"
    wait_for_line ready
    act_until_clipboard $'x bold ital under red big serif caf\xc3\xa9 y' mousemove --window WINDOW 100 30 click 1 \
      key ctrl+a key ctrl+c
    act_title=Target
    act_until_line 'exit 0' mousemove --window WINDOW 100 30 click 1 \
      key ctrl+a key ctrl+v
    finish 0 "$(printf '%s\n' ready)"$'\n'"$(text_clipboard_runs 'x ' "$text_clipboard_styled" ' y')" ;;
  text-clipboard-other-program)
    # Another program owns the clipboard and answers the styled text target
    # and STRING with the same bytes. Styled text that is whole is pasted with its styles; any
    # that is not (no length, a length past the bytes, records cut short, a
    # byte after the last record, a font name past the end) is pasted as the
    # plain text those bytes are, in the area's own style.
    plain='b 0 i 0 u 0 font System size 0 color 000000'
    for bytes in $'2\nab\x01\x0c\x02\x0c' garbled $'9\nabc' $'3\nabc\x01\x0c' $'1\na\x01\x0c\x7f' \
                 $'1\na\x09\x7fSerif\x0c'; do
      mkfifo "$scratch/owner-input"
      "$(dirname "$apps")/kqrt_dragsource" own CLIPBOARD "$(printf %s "$bytes" | od -An -tx1 -v | tr -d ' \n')" \
        application/x-kqrt-styled-text <"$scratch/owner-input" >"$scratch/owner" 2>&1 &
      exec 3>"$scratch/owner-input"
      poll_until 'grep -q ready "$scratch/owner"' $patience || fail "the other program never owned the clipboard"
      if [ "$bytes" == $'2\nab\x01\x0c\x02\x0c' ]; then
        expected=$(printf '%s\n' "run [<] $plain" 'run [a] b 1 i 0 u 0 font System size 12 color 000000' \
                     'run [b] b 0 i 1 u 0 font System size 12 color 000000' "run [>] $plain")
      else
        expected="run [<$bytes>] $plain"
      fi
      run 0 "$expected"$'\n'"$text_clipboard_end" "" env KQ_MODE=paste "$apps/text-clipboard.kq"
      exec 3>&-
      wait
      rm "$scratch/owner-input"
    done ;;
  text-open)
    # Text files as users and editors' test suites have them, opened into a
    # TextArea and saved again: the text must be what Python decodes (a
    # byte-order mark chooses UTF-8 or UTF-16, bytes that are not UTF-8 are
    # Windows-1252, whose five undefined bytes stay the C1 controls), the
    # saved file that text in UTF-8, and a file that is no text leaves the
    # area as it was.
    mkdir "$scratch/docs" "$scratch/saved" "$scratch/want"
    python3 - "$scratch/docs" "$scratch/want" >"$scratch/expected" <<'PYTHON'
import os, sys
folder, want = sys.argv[1], sys.argv[2]
long_line = ("lorem ipsum dolor " * 6000)[:99999] + "\u00e9"
files = {
    "utf8.txt": "caf\u00e9 \u65e5\u672c \U0001F600 e\u0301\n".encode(),
    "utf8-bom.txt": b"\xef\xbb\xbf" + "Gr\u00fc\u00dfe\r\n".encode(),
    "bom-only.txt": b"\xef\xbb\xbf",
    "bom-twice.txt": b"\xef\xbb\xbf\xef\xbb\xbfx",
    "utf16le.txt": "\ufeffWindows \u201cUnicode\u201d \u20ac\r\n\U0001F600".encode("utf-16-le"),
    "utf16be.txt": "\ufeff\u00e9t\u00e9\n\u4e2d".encode("utf-16-be"),
    "utf16le-bom-only.txt": b"\xff\xfe",
    "utf16be-bom-only.txt": b"\xfe\xff",
    "utf16-odd.txt": "\ufeffab".encode("utf-16-le") + b"c",
    "utf16be-odd.txt": "\ufeffab".encode("utf-16-be") + b"\x00",
    "utf16le-lone-cr.txt": "\ufeffend\r".encode("utf-16-le"),
    "utf16le-lone-surrogate.txt": b"\xff\xfe" + "a".encode("utf-16-le") + b"\x00\xd8",
    "utf16be-nul.txt": "\ufeffa\0b".encode("utf-16-be"),
    "utf16le-accents-emoji.txt": "\ufeffn\u0303a\u0300\u0323 \U0001F468\u200d\U0001F469\u200d\U0001F467 \U0001F1E9\U0001F1EA".encode("utf-16-le"),
    "latin1.txt": "d\u00e9j\u00e0 vu\n".encode("latin-1"),
    "cp1252.txt": "\u201cquoted\u201d \u2013 5 \u20ac \u2026 \u0160\u017e\n".encode("cp1252") + b"\x81",
    "cp1252-undefined.txt": b"\x81\x8d\x8f\x90\x9d \x80",
    "mixed-endings.txt": b"one\r\ntwo\nthree\rfour\r",
    "lone-cr.txt": b"the end\r",
    "crlf-only.txt": b"\r\n\r\n",
    "no-final-newline.txt": b"last line",
    "invalid-middle.txt": "caf\u00e9 ".encode() + b"\xff" + " na\u00efve".encode(),
    "cut-sequence-end.txt": "na\u00efve ".encode() + b"\xe2\x82",
    "overlong.txt": b"a\xc0\xafb",
    "utf8-surrogate.txt": b"a\xed\xa0\x80b",
    "past-unicode.txt": b"a\xf4\x90\x80\x80b",
    "noncharacters.txt": "\ufffe\uffff\ufdd0 \U0010FFFF".encode(),
    "replacement-char.txt": "\ufffd ok".encode(),
    "empty.txt": b"",
    "nul.txt": b"a\x00b",
    "nul-cp1252.txt": b"\x93a\x00b\x94",
    "long-line.txt": long_line.encode(),
    "combining.txt": "e\u0301 a\u0308\u0304 \u1e0b\u0323 Z\u0351\u036b\u0343\u036a\u0302\n".encode(),
    "emoji.txt": "\U0001F600 \U0001F44D\U0001F3FD \U0001F468\u200d\U0001F469\u200d\U0001F467 \U0001F1E9\U0001F1EA \u2764\ufe0f".encode(),
    "separators.txt": "one\u2028two\u2029three\x85four\n".encode(),
    "controls.txt": b"tab\there\x0bvt\x0cff\x1besc\n\r",
    "utf16le-bom-twice.txt": "\ufeff\ufeffx".encode("utf-16-le"),
    "one-high-byte.txt": b"\xff",
    "cjk.txt": "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0 \U00020B9F\n".encode(),
}
def decoded(data):
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        try:
            text = data.decode("utf-16")
        except UnicodeDecodeError:
            return None
    else:
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            text = "".join(data[i:i + 1].decode("cp1252", "ignore") or chr(data[i]) for i in range(len(data)))
    return None if "\0" in text else text
for name, data in files.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    text = decoded(data)
    shown = "kept" if text is None else text
    with open(os.path.join(want, name), "wb") as f:
        f.write(shown.encode())
    print("%s opened %d:%s" % (name, text is not None, "".join(" %02x" % b for b in shown.encode())))
print(" ".join(files))
PYTHON
    names=$(tail -n 1 "$scratch/expected")
    start env KQ_FOLDER="$scratch/docs" KQ_SAVED="$scratch/saved" KQ_FILES="$names" "$apps/text-open.kq"
    wait_for_end "opening the files"
    diff <(sed '$d' "$scratch/expected") <(grep ' opened ' "$scratch/out") >&2 ||
      fail "the opened texts differ from Python's (expected <, opened >)"
    ! grep ' not saved' "$scratch/out" >&2 || fail "SaveFile answered false"
    diff -r "$scratch/want" "$scratch/saved" >&2 ||
      fail "the saved files differ from Python's text in UTF-8" ;;
  files-past-size-limit)
    # The application lowers its own file-size limit to 1 MiB and saves 2 MiB
    # through each stream: the writes past it fail with 27 (EFBIG), and the
    # application goes on, where SIGXFSZ used to end it.
    mkdir "$scratch/docs"
    run 0 "$(printf '%s\n' 'file-size limit lowered: 1' 'saved.bin: LastErrorCode 27 after the writes, 27 after Close' \
               'saved.txt: LastErrorCode 27 after the writes, 27 after Close' 'went on' 'caught EndException' 'exit 0')" "" \
      env -u DISPLAY HOME="$scratch" KQ_MODE=limit "$apps/files.kq" "$scratch/docs"
    for name in saved.bin saved.txt; do
      [ "$(stat -c %s "$scratch/docs/$name")" -eq 1048576 ] ||
        fail "$name holds $(stat -c %s "$scratch/docs/$name") bytes, not the 1 MiB the limit allows"
    done ;;
  files-as-nobody)
    # Root may write anywhere: the run is the user nobody's.
    chmod 755 "$scratch"
    mkdir -p "$scratch/f/closed"
    cp "$apps/files.kq" "$scratch/files.kq"
    printf 'x' >"$scratch/f/read-only.txt"
    printf 'x' >"$scratch/f/open.txt"
    chmod 444 "$scratch/f/read-only.txt"
    chmod 666 "$scratch/f/open.txt"
    chmod 555 "$scratch/f/closed"
    as_user=()
    [ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # LastErrorCode says why: 13, no write permission.
    run 0 "$(printf '%s\n' 'read-only file' 'locked 1' 'writeable 0' 'CreateTextFile refused: 1' 'LastErrorCode 13' \
               'CreateBinaryFile refused: 1' 'new file in a read-only folder' 'locked 1' 'writeable 0' \
               'CreateTextFile refused: 1' 'LastErrorCode 13' 'CreateBinaryFile refused: 1' 'file open to everyone' \
               'locked 0' 'writeable 1' 'CreateTextFile refused: 0' 'LastErrorCode 0' 'CreateBinaryFile refused: 0' \
               'caught EndException' 'exit 0')" "" \
      env -u DISPLAY HOME=/nonexistent KQ_MODE=locked "${as_user[@]}" "$scratch/files.kq" "$scratch/f"
    [ "$(cat "$scratch/f/read-only.txt")" == "x" ] || fail "the read-only file changed"
    [ -z "$(ls -A "$scratch/f/closed")" ] || fail "a file was made in the read-only folder"
    chmod 755 "$scratch/f/closed" ;;
  desktop)
    # The menu bar comes while the window is open, with the toolbar under it:
    # the user clicks its buttons, then the window drawn into a picture and a
    # picture of another program cross the clipboard.
    probe="$(dirname "$0")/desktop-probe.py"
    act_title="Desktop test"
    desktop_window() { window_titled 'Desktop test'; }
    start "$apps/desktop.kq"
    wait_for_line ready
    layout=""
    deadline=$((SECONDS + patience))
    while [ $SECONDS -lt $deadline ]; do
      sleep 0.5
      window=$(desktop_window) || true
      [ -n "$window" ] || continue
      import -window "$window" "$scratch/shot.png" 2>/dev/null || continue
      layout=$(python3 "$probe" layout "$scratch/shot.png") && break
    done
    read -r rx ry gx gy bx by ax ay top icon <<<"$layout"
    [ "$icon" == icon-exact ] || fail "the toolbar does not show the red icon as drawn: [$layout]"
    [ "$bx" -gt "$gx" ] || fail "the drop-down button is not right of the toggle: [$layout]"
    act_until_line "Action Push" mousemove --window WINDOW "$rx" "$ry" click 1
    act_once "Action Toggle pushed 1" mousemove --window WINDOW "$gx" "$gy" click 1
    # The keys go to the menu only once it is up.
    act_until menu_up mousemove --window WINDOW "$ax" "$ay" click 1 || fail "the drop-down menu never came up"
    act_once "DropDownMenuAction Menu First" key Down Return
    # The window may still grow or repaint after the clicks: compare with a
    # screenshot taken once two in a row show the same pixels.
    settled_shot "$window" || fail "the window did not settle for its screenshot"
    settled=$(python3 "$probe" layout "$scratch/shot.png") || fail "no toolbar in the settled window: [$settled]"
    read -r _ _ _ _ _ _ _ _ top _ <<<"$settled"
    act_until_line drawn key d
    xclip -selection clipboard -t image/png -o >"$scratch/drawn.png" || fail "the drawn window is not on the clipboard"
    python3 "$probe" same-content "$scratch/shot.png" "$scratch/drawn.png" "$top" ||
      fail "the drawn window differs from the screenshot's content"
    convert -size 7x5 xc:orange "$scratch/in.png"
    # xclip serves the picture until it is stopped; it must not keep the case's output open.
    xclip -quiet -selection clipboard -t image/png -i "$scratch/in.png" >/dev/null 2>&1 &
    clip_pid=$!
    act_once "pasted 7x5" key p
    kill "$clip_pid" 2>/dev/null || true
    # Another program drags two text files, one named with a blank, onto the window.
    mkfifo "$scratch/source-in"
    "$apps/../kqrt_dragsource" drag "file://$scratch/drop%20me/a%20b.txt file://$scratch/drop%20me/c.txt" plain \
      <"$scratch/source-in" >"$scratch/source-out" 2>/dev/null &
    exec 7>"$scratch/source-in"
    poll_until 'grep -q "^ready" "$scratch/source-out"' $patience || fail "the other program never came up"
    read -r _ sx sy <"$scratch/source-out"
    window=$(desktop_window)
    xdotool $(pointer_move "$sx" "$sy") sleep 0.3 mousedown 1 \
      sleep 0.15 mousemove "$((sx + 10))" "$((sy + 10))" sleep 0.15 mousemove --window "$window" 100 120 \
      sleep 0.15 mousemove --window "$window" 140 130 sleep 0.15 mousemove --window "$window" 150 140
    # Let go only once the window has told the other program that it takes the drop.
    wait_for_acceptance "$scratch/source-out"
    xdotool mouseup 1 sleep 0.3
    wait_for_line "drop action 1"
    exec 7>&-
    act_until_line "Window Close" key q
    finish 0 "$(printf '%s\n' ready 'Action Push' 'Action Toggle pushed 1' 'DropDownMenuAction Menu First' drawn \
                 'pasted 7x5' "dropped $scratch/drop me/a b.txt" "dropped $scratch/drop me/c.txt" 'drop action 1' \
                 'Window Close' 'caught EndException')" ;;
  serial)
    # The peer sends 200 lines on a pseudo-terminal and checks the echo; the
    # machine's own serial ports are counted, never opened.
    run 0 $'serial error 25\necho: 200 lines\npeer: 200 lines came back unchanged' "^serial ports: [0-9]+$" \
      env -u DISPLAY "$apps/kqrt_serial_peer" "$apps/serial.kq" 200 80 ;;
  serial-tail)
    # Bytes written before Close arrive whole at a peer that reads in bursts,
    # with XmitWait first and without.
    for how in wait close; do
      want=$'serial error 25'
      [ "$how" == wait ] && want+=$'\nxmit: 0 left after XmitWait'
      want+=$'\necho: 0 lines\npeer: 65536 of 65536 bytes arrived'
      run 0 "$want" "^serial ports: [0-9]+$" env -u DISPLAY "$apps/kqrt_serial_peer" "$apps/serial.kq" 0 65536 "$how"
    done ;;
  serial-load)
    # 16 MiB each way (a tenth in the sanitizer build); the peer gives up when
    # the echo is not complete within 300 s.
    lines=$((16384 / ${KQRT_LOAD_DIVISOR:-1}))
    run 0 "$(printf 'serial error 25\necho: %d lines\npeer: %d lines came back unchanged' "$lines" "$lines")" \
      "^serial ports: [0-9]+$" env -u DISPLAY "$apps/kqrt_serial_peer" "$apps/serial.kq" "$lines" 1023 ;;
  datagrams)
    # A UDPSocket's failed sends each raise Error and leave it bound and
    # receiving; none reaches the peer at a wrapped port or a cut-short host;
    # the socket binds its port again and refused binds keep no descriptor.
    run 0 "$(printf '%s\n' 'udp: 70000 bytes: 1 error 90, still bound 1' \
               'udp: port outside 0-65535: 1 error 22, still bound 1' \
               'udp: port outside 0-65535: 1 error 22, still bound 1' \
               'udp: address with a NUL inside: 1 error 103, still bound 1' 'udp: waiting for three' \
               'udp: received [one]' 'udp: received [two]' 'udp: received [three]' \
               'udp: bound its own port again: 1' 'udp: binds refused with 105: 200' \
               'udp: descriptors they left open: 0' 'peer: first datagram [end]')" "" \
      env -u DISPLAY "$apps/kqrt_datagrams_peer" "$apps/datagrams.kq" ;;
  database)
    # The application carries the SQLite plug-in and a "DBAS" resource naming
    # its "SQLiteTables" source over a file in the scratch folder; what it left
    # in the file is then read by SQLite's own program.
    embedded_library library.rsrc sqliteplugin.so "$apps/sqliteplugin.so"
    file="$scratch/people.db"
    sqlite_source database.rsrc SQLiteTables "$file"
    app_with_resources database DBAS database.rsrc KQPl library.rsrc
    run 0 "$(printf '%s\n' join: '  Ada dog' '  Brendan cat' '  Brendan newt' order: '  1000 person1000' \
             '  999 person0999' '  998 person0998' '  997 person0997' '  996 person0996' '  2 Brendan' '  1 Ada' \
             group: '  0 333 166833 3 999' '  1 334 167167 1 1000' '  2 333 166500 2 998' 'ordered edit: error 208' \
             'long where: nil, error 1' 'alternating where: nil, error 201' \
             'closed walk: 0 rows, 0 fields, no value' 'after close: error 0' closed)" "" \
      env -u DISPLAY HOME="$scratch/home" "$scratch/app/database"
    checked=$(sqlite3 "$file" "select count(*), sum(id), count(distinct name) from people;
                               select name from people where id <= 4 order by id; select * from pets order by kind")
    [ "$checked" == "$(printf '%s\n' '1000|500500|1000' Ada Brendan "Chloe's" person0004 '2|cat' '1|dog' '2|newt')" ] ||
      fail "the file holds [$checked]" ;;
  datacontrol)
    # The application carries the SQLite plug-in and names its "SQLite"
    # source over a table of three people. The user renames two of them while
    # moving with the DataControl's next button, inserts a fourth, fails to
    # insert a name the table has (the typed name stays), reloads, goes to the
    # last row and back one and deletes it, then clicks Done; SQLite's own
    # program then reads the file. Each step but the first happens once: a
    # second click would move on. The window has no menu bar: the
    # DataControl's 24-pixel buttons are at y 22, previous at x 46, next at
    # 274 and last at 298; the name field is at (110, 62) and the Add,
    # Delete, Reload and Done buttons at y 214, x 45, 125, 205 and 285. The
    # one object left is the shared UTF-8 TextEncoding, the DataControl's
    # Encoding, which lives as long as the process.
    embedded_library library.rsrc sqliteplugin.so "$apps/sqliteplugin.so"
    file="$scratch/people.db"
    sqlite3 "$file" "create table people (name text unique, paid text, city text, team text);
                     insert into people values ('Ann', 'T', 'Oslo', 'Red'), ('Bob', 'false', 'Rome', 'Blue'),
                                               ('Cid', '1', 'Oslo', 'Red')"
    sqlite_source database.rsrc SQLite "$file"
    app_objects="$apps/appcatch.o $apps/appsupport.o $apps/listsupport.o" \
      app_with_resources datacontrol DBAS database.rsrc KQPl library.rsrc
    act_title="DataControl test"
    start env HOME="$scratch/home" "$scratch/app/datacontrol"
    wait_for_line ready
    # Typing goes key by key: xdotool's type would take the rest of the line.
    name=(mousemove --window WINDOW 110 62 click 1 key ctrl+a)
    next=(mousemove --window WINDOW 274 22 click 1)
    act_until_line "typed Anna" "${name[@]}" shift+a n n a
    act_once "Reposition 2: Bob" "${next[@]}"
    act_once "Reposition 3: Cid" "${name[@]}" shift+b o b b y "${next[@]}"
    act_once "Insert" "${name[@]}" shift+d a n mousemove --window WINDOW 45 214 click 1
    act_once "Validate 0: Bobby" "${name[@]}" shift+b o b b y mousemove --window WINDOW 45 214 click 1
    act_once "Reposition 1: Anna" mousemove --window WINDOW 205 214 click 1
    act_once "MoveLast" mousemove --window WINDOW 298 22 click 1
    act_once "MovePrevious" mousemove --window WINDOW 46 22 click 1
    act_once "Delete" mousemove --window WINDOW 125 214 click 1
    act_once "Window Close" mousemove --window WINDOW 285 214 click 1
    row() { printf '%s\n' "Reposition $1" "  paid $2" "  city [$3]" "  team [$4]"; }
    finish 0 "$(printf '%s\n' 'rows 3' 'opened: Ann' ready 'typed Anna' MoveNext 'Validate 1: Anna' Update
                 row '2: Bob' 0 Rome Blue
                 printf '%s\n' MoveNext 'Validate 1: Bobby' Update
                 row '3: Cid' 1 Oslo Red
                 printf '%s\n' 'Validate 0: Dan' Insert 'Validate 0: Bobby' 'reload: Bobby'
                 row '1: Anna' 1 Oslo Red
                 echo MoveLast
                 row '4: Dan' 1 Oslo Red
                 echo MovePrevious
                 row '3: Cid' 1 Oslo Red
                 echo 'Validate 2: Cid'
                 row '3: Dan' 1 Oslo Red
                 printf '%s\n' Delete 'Window Close' 'caught EndException' 'App Close' 'live objects 1' 'exit 0')"
    checked=$(sqlite3 "$file" "select name, paid, city, team from people order by rowid")
    [ "$checked" == "$(printf '%s\n' 'Anna|T|Oslo|Red' 'Bobby|false|Rome|Blue' 'Dan|true|Oslo|Red')" ] ||
      fail "the file holds [$checked]" ;;
  sockets)
    # TCPSocket, UDPSocket, IPCSocket and WakeOnLAN against a loopback peer,
    # then the peer's three connections to a ServerSocket's echo.
    run 0 "$(sockets_steps 3)" "" \
      env -u DISPLAY "$apps/kqrt_sockets_peer" "$apps/sockets.kq" serve 3 300000 1048576 ;;
  sockets-load)
    # 1,000 connections at once (a tenth in the sanitizer build) carry 10 MB
    # to the ServerSocket's echo within the peer's 60 s.
    connections=$((1000 / ${KQRT_LOAD_DIVISOR:-1}))
    run 0 "$(sockets_steps "$connections")" "" env -u DISPLAY "$apps/kqrt_sockets_peer" "$apps/sockets.kq" \
      serve "$connections" $((10000000 / ${KQRT_LOAD_DIVISOR:-1})) 65536 ;;
  sockets-stream)
    # One connection streams 64 MiB each way within the peer's 60 s.
    run 0 "$(sockets_steps 1)" "" env -u DISPLAY "$apps/kqrt_sockets_peer" "$apps/sockets.kq" \
      serve 1 1000 $((67108864 / ${KQRT_LOAD_DIVISOR:-1})) ;;
  sockets-latency)
    # An application idle in its main loop echoes a byte at a time: the median
    # of 100 round trips stays far below the polling task's period.
    run 0 "$(printf '%s\n' ready 'latency: the peer closed with 102' 'Window Close' 'caught EndException' \
               'App Close' 'live objects 0' 'exit 0' 'peer: median round trip within 500 ms: yes')" \
      "^peer: median round trip [0-9.]+ ms of 100 rounds$" \
      "$apps/kqrt_sockets_peer" "$apps/sockets.kq" latency 1 1 1 ;;
  sockets-flood)
    # One peer floods a socket while another times the echo of a second one,
    # and a 10 ms Timer counts its calls: the flooded socket must leave the
    # main loop to the others between its wakes, each of which brings a
    # bounded count of bytes.
    run 0 "$(printf '%s\n' ready 'flood: every round echoed: yes' \
               'flood: every flooded byte came whole: yes' 'flood: at most 1048576 bytes at each DataAvailable: yes' \
               'flood: echo median within 100 ms: yes' \
               'flood: the timer ran at least 40% of its calls: yes' 'Window Close' 'caught EndException' 'App Close' \
               'live objects 0' 'exit 0')" \
      "^flood: echo median [0-9.]+ ms, p99 [0-9.]+ ms of 150 rounds; timer [0-9]+ of [0-9]+ calls; [0-9]+ MiB flooded, at most [0-9]+ bytes at once$" \
      "$apps/sockets-flood.kq" ;;
  sockets-half-close)
    # Peers that send their request and shut their sending side down still
    # get the whole reply, of 100 bytes and of 5,000,000.
    run 0 "$(printf '%s\n' 'reply: 2 connections ended' 'peer: 100 of 100 reply bytes after half-closing' \
               'peer: 5000000 of 5000000 reply bytes after half-closing')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" reply ;;
  sockets-out-of-descriptors)
    # A ServerSocket that runs out of descriptors says so once and serves
    # again once its connections have closed.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' check of dynamic types fails on sound objects without a spare descriptor"
    run 0 "$(printf '%s\n' 'server: error 24' 'descriptors: served again after running out' \
               'peer: served again after the application ran out')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" descriptors ;;
  sockets-ipc-reuse)
    # An IPCSocket used again without Close ends its connections, removes only
    # the file it bound, and that one also when the application ends.
    run 0 "$(printf '%s\n' 'ipc: error 103' 'ipc: connected' 'ipc: connected' 'ipc: listening at the end' \
               'peer: first connection ended, second ended' 'peer: the ordinary file kept its text' \
               "peer: the application's socket file is gone")" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" ipc ;;
  sockets-flush-bound)
    # Flush returns from a peer that reads nothing, keeping the output, which
    # the peer then gets whole.
    run 0 "$(printf '%s\n' 'ipc: connected' 'flush: returned, output kept 1' 'flush: left to send 0' \
               'peer: 16777216 of 16777216 flushed bytes arrived in order')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" flush ;;
  sockets-cancel-one)
    # One socket's SendProgress cancels its own send, which its SendComplete
    # reports; the other socket's output waits for its peer and goes whole.
    run 0 "$(printf '%s\n' 'cancel: cancelled send complete, aborted 1' 'cancel: the kept socket still has output 1' \
               'cancel: kept send complete, aborted 0' 'peer: 8388608 of 8388608 kept bytes arrived in order')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" cancel ;;
  sockets-urgent)
    # An urgent byte arrives in its place among the others and ends nothing.
    run 0 "$(printf '%s\n' 'urgent: 7 bytes in' 'urgent: error 102 after [abcXdef]')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" urgent ;;
  sockets-nul-address)
    # An Address or a Path with a NUL inside, or a Path that starts with one,
    # is refused: nothing connects and nothing is bound.
    run 0 "$(printf '%s\n' 'nul: tcp error 103' 'nul: ipc error 103' 'nul: ipc error 103' 'nul: done' \
               'peer: no connection arrived' 'peer: no file q1')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" nul ;;
  sockets-busy-port)
    # A ServerSocket that cannot listen asks for no socket and says so.
    run 0 "$(printf '%s\n' 'busy: server error 105' 'busy: 0 AddSocket events')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" busy ;;
  sockets-hoard)
    # Peers that send more than the address space holds and read nothing end
    # nothing: past the process's bound the sockets pause at their share of it,
    # and output that cannot be held is an Error on its socket.
    [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' shadow memory does not fit in the small address space the case keeps"
    run 0 "$(printf '%s\n' 'hoard: the sockets hold the bound and at most as much again 1' 'hoard: write error 108' \
               'hoard: left to send was never negative 1')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" hoard ;;
  sockets-closing)
    # Replies written and closed at once arrive whole, as do bytes written
    # before the application ends; what a peer that reads nothing never took
    # is reported once the application has given it its time.
    run 0 "$(printf '%s\n' 'closing: 3 replies written and closed' 'closing: written before the end' \
               'peer: 300000 of 300000 reply bytes before the Close' 'peer: 1048576 of 1048576 reply bytes before the Close' \
               'peer: 4194304 of 4194304 reply bytes before the Close' 'peer: 1048576 of 1048576 bytes written before the end')" \
      "^kqrt: [0-9]+ written bytes were not sent before the connection closed: the peer took nothing for 5 seconds$" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" closing ;;
  sockets-ended)
    # A Write after the connection ended queues nothing and says so.
    run 0 "$(printf '%s\n' 'ended: error 102' 'ended: error 107' 'ended: left to send 0' \
               'ended: left to send after a while 0')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" ended ;;
  sockets-share)
    # Connections that hold the process's bound unread pause alone: another
    # one's lines are still echoed, and each paused one hears its peer's end.
    run 0 "$(printf '%s\n' 'share: the sockets hold the bound' 'share: 100 lines echoed' \
               "share: 8 hoarding sockets heard their peer's end holding every byte" \
               'peer: 100 of 100 lines came back while the bound was held')" "" \
      env -u DISPLAY "$apps/kqrt_sockets_hostile_peer" "$apps/sockets-hostile.kq" share ;;
  media)
    # The application plays its "WAVE" resource to the end and a file looping
    # until it stops it, then shows its movie resource until the movie's Stop.
    media_files
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources media WAVE "$scratch/ramp.wav" moov \
      "$scratch/red.y4m"
    run 0 "$(printf '%s\n' 'Cannot find libgstreamer' 'resource playing 1' 'resource ended 1' 'looping 1' 'stopped 1' \
               ready 'movie stopped' 'Window Close' 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" "" \
      env HOME="$scratch/home" XINE_PLUGIN_PATH="$scratch/xine" "$scratch/app/media"
    check_media_sink ;;
  sounds-without-output)
    # No sound card and no audio configuration: HOME, ALSA, OSS and
    # PulseAudio point at nothing. Sounds stay silent with one line said, the
    # application is never stopped by a dialog, and its Close events run.
    # xine's JACK output, which prints lines of its own while it finds no
    # server, is left out.
    media_files
    rm "$scratch/xine/xineplug_ao_out_jack.so"
    mkdir "$scratch/silent"
    : >"$scratch/silent/asound.conf"
    run 0 "$(printf '%s\n' 'Cannot find libgstreamer' 'silent once the output was sought 1' 'silent at once 1' \
               'Window Close' ready 'caught EndException' 'App Close' 'live objects 0' 'exit 0')" \
      "^kqrt: no sound output could be opened: sounds stay silent$" \
      timeout $patience env KQ_MODE=silent HOME="$scratch/silent" XDG_RUNTIME_DIR="$scratch/silent" \
      XDG_CONFIG_HOME="$scratch/silent" ALSA_CONFIG_PATH="$scratch/silent/asound.conf" AUDIODEV=/nonexistent \
      PULSE_SERVER=unix:/nonexistent XINE_PLUGIN_PATH="$scratch/xine" "$apps/sounds.kq"
    [ "$(wc -l <"$scratch/err")" -le 1 ] || fail "more than one line on standard error: [$(cat "$scratch/err")]" ;;
  movies-without-output)
    # The sounds-without-output case's environment: each MoviePlayer once
    # probed the audio drivers on the main thread, about 10 s each. The
    # movies play without sound, the window's Timer keeps running, and at
    # most the one line is said.
    media_files
    rm "$scratch/xine/xineplug_ao_out_jack.so"
    mkdir "$scratch/silent"
    : >"$scratch/silent/asound.conf"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources media WAVE "$scratch/ramp.wav" moov \
      "$scratch/red.y4m"
    run 0 "$(printf '%s\n' 'Cannot find libgstreamer' ready 'movie stopped' 'the main loop kept running 1' 'Window Close' \
               'caught EndException' 'App Close' 'live objects 0' 'exit 0')" \
      "^(kqrt: no sound output could be opened: sounds stay silent)?$" \
      timeout $patience env KQ_MODE=movies HOME="$scratch/silent" XDG_RUNTIME_DIR="$scratch/silent" \
      XDG_CONFIG_HOME="$scratch/silent" ALSA_CONFIG_PATH="$scratch/silent/asound.conf" AUDIODEV=/nonexistent \
      PULSE_SERVER=unix:/nonexistent XINE_PLUGIN_PATH="$scratch/xine" "$scratch/app/media"
    [ "$(wc -l <"$scratch/err")" -le 1 ] || fail "more than one line on standard error: [$(cat "$scratch/err")]" ;;
  sounds-damaged)
    # Headers no decoder can use never reach one: each Play stays silent and
    # Stop returns (a Sun rate of 0xFFFFFFFF once kept Stop waiting for ever).
    # An empty file is silent at once too, not once the worker failed to open it.
    media_files
    python3 - "$scratch" <<'PYTHON'
import struct, sys
folder = sys.argv[1]
pcm = bytes(range(256)) * 16
for rate in (0xFFFFFFFF, 2000000000):
    open("%s/rate-%s.au" % (folder, "0xFFFFFFFF" if rate == 0xFFFFFFFF else rate), "wb").write(
        struct.pack(">4sIIIII", b".snd", 24, len(pcm), 3, rate, 1) + pcm)
for bits in (0, 65535):
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(pcm), b"WAVE", b"fmt ", 16, 1, 1, 8000, 16000, 2,
                         bits, b"data", len(pcm))
    open("%s/bits-%d.wav" % (folder, bits), "wb").write(header + pcm)
PYTHON
    lines=('Cannot find libgstreamer')
    : >"$scratch/empty.wav"
    for name in rate-0xFFFFFFFF.au rate-2000000000.au bits-0.wav bits-65535.wav empty.wav; do
      lines+=("xine_open returned an error 3 for $scratch/$name" "$name playing 0" "$name stopped 1")
    done
    lines+=('Window Close' ready 'caught EndException' 'App Close' 'live objects 0' 'exit 0')
    run 0 "$(printf '%s\n' "${lines[@]}")" "" \
      timeout $patience env KQ_MODE=damaged HOME="$scratch/home" XINE_PLUGIN_PATH="$scratch/xine" "$apps/sounds.kq" ;;
  sounds-ending)
    # IsPlaying turns false once the sound has played, not seconds later.
    media_files
    python3 - "$scratch/level.wav" <<'PYTHON'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as level:
    level.setnchannels(2)
    level.setsampwidth(2)
    level.setframerate(44100)
    level.writeframes(b"".join(struct.pack("<hh", *((8000, 4000) if i // 20 % 2 else (-8000, -4000)))
                               for i in range(88200)))
PYTHON
    run 0 "$(printf '%s\n' 'Cannot find libgstreamer' 'ended after the sound 1, within the bound 1' 'Window Close' ready \
               'caught EndException' 'App Close' 'live objects 0' 'exit 0')" "" \
      timeout $patience env KQ_MODE=ending HOME="$scratch/home" XINE_PLUGIN_PATH="$scratch/xine" "$apps/sounds.kq" ;;
  debugger-local | debugger-tcp | debugger-closed-link | debugger-no-frontend | debugger-under-tmp | \
  debugger-tcp-another-user | debugger-unread-answers | debugger-late-frontend)
    # The scripted front end (tests/debugger/frontend.c) plays a session with
    # the debuggee in private namespaces; it exits with 77 without them. Its
    # names: CODE the code length, H1... the statements, each the hook's call
    # site less the call's opcode byte.
    dump=$("$kqpack" --dump "$apps/debuggee.kq")
    names=("CODE=$(printf '%X' "$(sed -n 's/^code \([0-9]*\) bytes$/\1/p' <<<"$dump")")")
    for site in $(sed -n 's/^import kind 1 name DebuggerHook mode 1 sites //p' <<<"$dump"); do
      names+=("H$((${#names[@]}))=$(printf '%X' $((site - 1)))")
    done
    [ "${#names[@]}" -eq 18 ] || fail "the debuggee's statements: ${names[*]}"
    # Failed checks are reported on standard error too: each line must be there.
    transport=() mode=local script="$(dirname "$0")/debuggee.script"
    want_err=$'^Failure Condition: breakaddr >= 0 and breakaddr < sCodeSectionLength$\n^Failure Condition: ctl$'
    case $case_name in
      debugger-tcp) transport=(--tcp) mode=tcp ;;
      debugger-closed-link)
        # The link goes while a request's answer is on its way and half a line waits.
        printf '%s\n' listen start accept 'expect BREAK\s' 'write SC 00000000\rPI' close 'status 1' \
          >"$scratch/closed.script"
        script="$scratch/closed.script" want_err='' ;;
      debugger-tcp-another-user)
        # Another user's listener on this machine's port is never served: the
        # program gives up as if nobody listened.
        [ "$(id -u)" -eq 0 ] || step_aside "a listener of another user needs root to set up"
        printf '%s\n' 'listen 65534' start accept 'status 1' >"$scratch/other.script"
        transport=(--tcp) mode=tcp script="$scratch/other.script"
        want_err=$'refused: it runs as another user\nCould not locate the target IDE for debugging' ;;
      debugger-unread-answers)
        [ -z "${KQRT_SANITIZED:-}" ] || step_aside "the sanitizers' 32-bit allocator cannot hold the unread answers"
        # The front end asks for a hundred answers of 32 MiB and reads none:
        # the program drops the link and ends before it holds a few of them.
        printf '%s\n' listen start accept 'expect BREAK\s' 'send TOC' 'capture TOC TOC\s' 'send DW {TOC+2C}' \
          'capture WIDE VAL32 {TOC+2C}\s' "write $(printf 'GAD {WIDE} 01000000\\r%.0s' $(seq 100))" 'status 1' \
          >"$scratch/unread.script"
        script="$scratch/unread.script" want_err='the front end left more than 67108864 bytes of answers unread' ;;
      debugger-late-frontend)
        # The front end listens only once the program's first try was
        # refused, as an IDE that starts the program and its listener
        # together may: a later try finds it within the wait.
        printf '%s\n' start-refused listen accept 'expect BREAK\s' 'send PID' 'expect PID\s' close 'status 1' \
          >"$scratch/late.script"
        transport=(--tcp) mode=tcp script="$scratch/late.script" want_err='' ;;
      debugger-no-frontend)
        printf '%s\n' start 'status 1' >"$scratch/absent.script"
        script="$scratch/absent.script" want_err='Could not locate the target IDE for debugging' ;;
      debugger-under-tmp)
        # As from a clone and build under /tmp, which the link's private /tmp
        # must not hide: the front end, the debuggee and the script are copies there.
        under_tmp=$(mktemp -d /tmp/kqrt-clone-XXXXXX)
        trap 'rm -rf "$scratch" "$under_tmp"' EXIT
        cp "$apps/kqrt_debugger_frontend" "$apps/debuggee.kq" "$script" "$under_tmp/"
        apps=$under_tmp script=$under_tmp/debuggee.script ;;
    esac
    status=0
    (cd "$scratch" && exec env -u DISPLAY KQ_MODE=$mode "$apps/kqrt_debugger_frontend" "${transport[@]}" \
      "$script" "${names[@]}" -- "$apps/debuggee.kq") >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -ne 77 ] || step_aside "no private namespace for the link's fixed path and port"
    [ "$status" -eq 0 ] || fail "the front end's script failed: $(cat "$scratch/err")"
    [ -z "$(cat "$scratch/out")" ] || fail "stdout was [$(cat "$scratch/out")]"
    while read -r pattern; do
      [ -z "$pattern" ] || grep -Eq "$pattern" "$scratch/err" || fail "stderr [$(cat "$scratch/err")] lacks [$pattern]"
    done <<<"$want_err"
    # Exceptions that the front end's requests raise never reach the program.
    ! grep -q 'was not handled' "$scratch/err" || fail "an exception went unhandled: $(cat "$scratch/err")" ;;
  debugger-quit-copies)
    # Ended by the front end, by QUIT or by the end of the link, while stopped
    # on the main thread or on an application Thread, a debuggee that carries
    # a plug-in whose own thread still runs leaves no copy of it.
    embedded_library library.rsrc workerplugin.so "$apps/workerplugin.so"
    app_objects="$apps/appcatch.o $apps/appsupport.o" app_with_resources debuggee-thread KQPl library.rsrc
    main_stop=(listen start accept 'expect BREAK\s')
    thread_stop=("${main_stop[@]}" 'send RUN' 'expect BREAK\s')
    for how in main-quit main-close thread-quit thread-close; do
      case $how in
        main-*) printf '%s\n' "${main_stop[@]}" >"$scratch/quit.script" ;;
        thread-*) printf '%s\n' "${thread_stop[@]}" >"$scratch/quit.script" ;;
      esac
      case $how in
        *-quit) printf '%s\n' 'send QUIT' 'status 1' >>"$scratch/quit.script" ;;
        *-close) printf '%s\n' close 'status 1' >>"$scratch/quit.script" ;;
      esac
      status=0
      (cd "$scratch" && exec env -u DISPLAY HOME="$scratch/home" "$apps/kqrt_debugger_frontend" "$scratch/quit.script" \
        -- "$scratch/app/debuggee-thread") >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
      [ "$status" -ne 77 ] || step_aside "no private namespace for the link's fixed path and port"
      [ "$status" -eq 0 ] || fail "$how: the front end's script failed: $(cat "$scratch/err")"
      no_copies_left "$how"
    done ;;
  debugger-thread-requests | debugger-thread-link-lost)
    # Stopped on an application thread (tests/apps/debuggee-thread.c): requests
    # whose called code faults get no answer and the program stays stopped; a
    # resuming request shares its write with a query; a string variable longer
    # than the largest read is answered; the end of the link or QUIT ends the
    # process with status 1 at once.
    script="$scratch/thread.script"
    printf '%s\n' listen start accept 'expect BREAK\s' 'send TOC' 'capture TOC TOC\s' 'send RUN' 'expect BREAK\s' \
      >"$script"
    case $case_name in
      debugger-thread-requests)
        printf '%s\n' 'send DPVI 00000000 intGetter 10000000' 'send DMVI StringToCString 00000008' \
          'send DMVI RuntimeUnlockObject 00000004' 'send PID' 'expect PID\s' \
          'send DS {TOC+4} 00000005' 'expect VALS {TOC+4} 00000005 08000100:6161616161' \
          'write STEP\rPID\r' 'expect PID\s' 'expect BREAK\s' 'send DW {TOC}' 'expect VAL32 {TOC} 00000001' \
          'send QUIT' 'status 1' >>"$script" ;;
      debugger-thread-link-lost) printf '%s\n' close 'status 1' >>"$script" ;;
    esac
    status=0
    (cd "$scratch" && exec env -u DISPLAY "$apps/kqrt_debugger_frontend" "$script" -- "$apps/debuggee-thread.kq") \
      >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -ne 77 ] || step_aside "no private namespace for the link's fixed path and port"
    [ "$status" -eq 0 ] || fail "the front end's script failed: $(cat "$scratch/err")"
    [ -z "$(cat "$scratch/out")" ] || fail "stdout was [$(cat "$scratch/out")]" ;;
  *)
    fail "no such case" ;;
esac
printf 'PASS %s\n' "$case_name"

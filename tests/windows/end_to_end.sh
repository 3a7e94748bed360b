#!/usr/bin/env bash
# The Windows granexcfg-cli.exe under wine against the simulated unit: wine's
# COM1 is the simulator's pseudo-terminal. A configuration read through COM1
# must equal, byte for byte, the one the Linux build reads; writing it back
# must send the same requests as the Linux build; the data logger writes its
# day file while it holds the port.
#
# usage: end_to_end.sh WINDOWS_BIN_DIR LINUX_BIN_DIR
# WINEPREFIX must name a prepared, throw-away wine prefix.
set -uo pipefail

win_bin=$(cd "$1" && pwd)
linux_bin=$(cd "$2" && pwd)
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEDEBUG=-all

work=$(mktemp -d /tmp/gnx-win-e2e.XXXXXX)
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {  # check NAME COMMAND...: one named check
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "  ok    $name"
  else
    failed=$((failed + 1))
    echo "  FAIL  $name"
  fi
}

# A pseudo-terminal takes no parity bit: wine's SetCommState with parity on
# it fails, so unit and tool both use none here (a real COM port takes even).
trace=$work/trace.txt
"$linux_bin/qtr-sim" --strict --parity none --trace "$trace" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device=$(head -1 "$work/sim.out")
if [ ! -c "$device" ]; then
  echo "end_to_end: qtr-sim gave no device: $(cat "$work/sim.err")" >&2
  echo "0 passed, 1 failed"
  exit 1
fi

# Wine makes its COM links anew from this key whenever its services start;
# the link is set as well for the services already running.
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$device" /f >/dev/null 2>&1
ln -sfn "$device" "$WINEPREFIX/dosdevices/com1"

cli_win() { (cd "$work" && wine "$win_bin/granexcfg-cli.exe" --parity none "$@"); }
cli_linux() { (cd "$work" && "$linux_bin/granexcfg-cli" --parity none "$@"); }
requests() { cut -d= -f1 "$trace" | sed 's/ *$//'; }

# The port list shows COM1 free.
ports_out=$(cli_win ports 2>/dev/null | tr -d '\r')
check "ports lists COM1 as free" grep -qx COM1 <<<"$ports_out"

# Read: the same file as the Linux build, with the requests of one read.
: >"$trace"
check "read through COM1" cli_win --port COM1 read unit-win.vae
win_reads=$(requests)
cli_linux --port "$device" read unit-linux.vae >/dev/null 2>&1
check "file equals the Linux build's byte for byte" cmp -s "$work/unit-win.vae" "$work/unit-linux.vae"
expected_reads="read 1000 125
read 1125 34
read 2000 87
read 3000 123
read 3123 123
read 3246 95"
check "read requests: identification, parameter and calibration blocks, no repeat" \
  test "$win_reads" = "$expected_reads"

# Write back: the same requests, values included, as the Linux build.
: >"$trace"
check "write back with --yes" cli_win --port COM1 --yes write unit-win.vae
win_write=$(cat "$trace")
: >"$trace"
cli_linux --port "$device" --yes write unit-linux.vae >/dev/null 2>&1
linux_write=$(cat "$trace")
check "write requests equal the Linux build's" test "$win_write" = "$linux_write"
check "write ends with the command register" sh -c "printf '%s\n' \"\$1\" | tail -1 | grep -qx 'write 1003 1 = 1'" _ "$win_write"
check "write sends the parameter block" sh -c "printf '%s\n' \"\$1\" | grep -q '^write 2000 '" _ "$win_write"

# The protocol and a scripted edit need no unit: the same bytes as the
# Linux build's (the protocol's first line carries the date in each system's
# own short format, which wine and the Linux locale need not share).
check "protocol of the file read" cli_win --lang de protocol unit-win.vae protocol-win.csv
cli_linux --lang de protocol unit-linux.vae protocol-linux.csv >/dev/null 2>&1
tail -n +2 "$work/protocol-win.csv" >"$work/protocol-win.rest"
tail -n +2 "$work/protocol-linux.csv" >"$work/protocol-linux.rest"
check "protocol equals the Linux build's after its dated first line" \
  sh -c '[ -s "$1" ] && cmp -s "$1" "$2"' _ "$work/protocol-win.rest" "$work/protocol-linux.rest"
check "edit of the file read" cli_win --lang en edit unit-win.vae txt_mes_end=250 txt_tag=PLANT --out edited-win.vae
cli_linux --lang en edit unit-linux.vae txt_mes_end=250 txt_tag=PLANT --out edited-linux.vae >/dev/null 2>&1
check "edited file equals the Linux build's byte for byte" cmp -s "$work/edited-win.vae" "$work/edited-linux.vae"
refused() { cli_win "$@" >/dev/null 2>&1; test $? -eq 3; }
check "a refused edit exits 3" refused --lang en edit unit-win.vae txt_mes_end=99999

# A second program while the logger holds COM1. Windows refuses it (share
# mode 0: ERROR_ACCESS_DENIED, "held by another program", in the core tests'
# table of Win32 errors); wine lets a second open of a COM port through, so
# here it is only reported.
: >"$trace"
cli_win --port COM1 log held.csv --records 4 >"$work/log.out" 2>&1 &
log_pid=$!
for _ in $(seq 100); do [ "$(wc -l <"$trace")" -gt 6 ] && break; sleep 0.1; done
busy_out=$(cli_win --port COM1 info 2>&1)
busy_status=$?
busy_out=$(tr -d '\r' <<<"$busy_out" | head -1)
echo "  note  a second program on the held COM1 (wine does not refuse it): status $busy_status, $busy_out"
wait "$log_pid"
log_status=$?
check "logger ran to its record count" test "$log_status" -eq 0
day_file=$(ls "$work"/held_*.csv 2>/dev/null | head -1)
check "logger day file has its header and four records" sh -c "[ -n '$day_file' ] && [ \$(wc -l <'$day_file') -eq 5 ] && head -1 '$day_file' | grep -Eq '^(Date|Datum);'"

# A Modbus TCP gateway (the independent libmodbus TCP server of the Linux
# build, on 127.0.0.1): the Windows build reaches it through Winsock and reads
# what the Linux build reads.
if [ -x "$linux_bin/modbus_peer_tcp_server" ]; then
  "$linux_bin/modbus_peer_tcp_server" >"$work/peer.out" 2>"$work/peer.err" &
  peer_pid=$!
  for _ in $(seq 50); do [ -s "$work/peer.out" ] && break; sleep 0.1; done
  peer_port=$(awk '/^ready/ {print $2}' "$work/peer.out")
  tcp_win=$(cli_win --port "modbus-tcp://127.0.0.1:$peer_port" registers read 1000 8 2>&1 | tr -d '\r')
  tcp_linux=$(cli_linux --port "modbus-tcp://127.0.0.1:$peer_port" registers read 1000 8 2>&1)
  check "modbus-tcp:// read through Winsock equals the Linux build's" \
    sh -c '[ -n "$1" ] && [ "$1" = "$2" ] && [ "$(printf "%s\n" "$1" | wc -l)" -eq 8 ]' _ "$tcp_win" "$tcp_linux"
  refused=$(cli_win --port "modbus-tcp://127.0.0.1:1" registers read 1000 1 2>&1 | tr -d '\r')
  check "a refused connection says so" grep -q "Connection refused" <<<"$refused"
  kill "$peer_pid" 2>/dev/null
  wait "$peer_pid" 2>/dev/null
else
  echo "  note  no modbus_peer_tcp_server in $linux_bin (libmodbus missing): the gateway check is left out"
fi

echo "end_to_end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

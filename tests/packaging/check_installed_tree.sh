#!/usr/bin/env bash
# cmake --install into a DESTDIR puts exactly the expected files under /usr,
# and the installed programs run: --help of each, and the installed qtr-sim
# starts, answers the installed granexcfg-cli and stops on SIGTERM; the
# desktop entry's command opens the configuration read from it.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
sim_pid=""
cleanup() {
  if [[ -n "$sim_pid" ]]; then kill "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
root="$work/root"

DESTDIR="$root" cmake --install "$GNX_BUILD_DIR" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/files.txt"
diff -u "$(dirname "$0")/expected_files.txt" "$work/files.txt" || fail "the installed tree differs from expected_files.txt"

bin="$root/usr/bin"
for program in granexcfg granexcfg-cli qtr-sim; do
  [[ -x "$bin/$program" ]] || fail "$program is not executable"
  out=$("$bin/$program" --help 2>&1) || fail "installed $program --help failed: $out"
  grep -qi "usage" <<<"$out" || fail "installed $program --help prints no usage: $out"
done

link="$work/qtr-sim-link"
"$bin/qtr-sim" --strict --link "$link" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 50); do [[ -s "$work/sim.out" ]] && break; sleep 0.1; done
device=$(head -n 1 "$work/sim.out")
[[ "$device" == /dev/pts/* ]] || fail "qtr-sim printed '$device' first, not its pseudo-terminal ($(cat "$work/sim.err"))"
[[ "$(readlink "$link")" == "$device" ]] || fail "qtr-sim's link does not lead to $device"
info=$("$bin/granexcfg-cli" --port "$link" info 2>&1) || fail "installed granexcfg-cli info failed: $info"
grep -q 555 <<<"$info" || fail "granexcfg-cli info shows no family code 555: $info"
out=$("$bin/granexcfg-cli" --port "$link" read "$work/unit.vae" 2>&1) || fail "installed granexcfg-cli read failed: $out"

# A double click runs the desktop entry's Exec line with the file for %f; the
# printout of what it loaded shows that the file was opened.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/granexcfg.desktop")
(cd "$work" && PATH="$bin:$PATH" ${exec_line/\%f/$work/unit.vae} --print-pdf "$work/unit.pdf" >"$work/gui.log" 2>&1) ||
  fail "'$exec_line' with a configuration did not load it: $(cat "$work/gui.log")"
[[ "$(head -c 4 "$work/unit.pdf")" == %PDF ]] || fail "the printout of the opened configuration is no PDF"
kill -TERM "$sim_pid"
status=0
wait "$sim_pid" || status=$?
sim_pid=""
[[ $status -eq 0 ]] || fail "qtr-sim ended with status $status on SIGTERM"
[[ ! -e "$link" && ! -L "$link" ]] || fail "qtr-sim left its link behind"
echo "installed tree: $(wc -l <"$work/files.txt") files, programs run: ok"

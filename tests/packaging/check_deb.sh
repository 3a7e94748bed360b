#!/usr/bin/env bash
# CPack makes the Debian package from the build tree: its control fields
# (dependencies from dpkg-shlibdeps, the dialout note), the same files as the
# installed tree, stripped programs, and no error from lintian (its warnings
# and notes are printed).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$GNX_BUILD_DIR" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/granexcfg_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "cpack made no single granexcfg_*.deb: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

[[ "$(field Package)" == granexcfg ]] || fail "Package is '$(field Package)'"
[[ "$(field Section)" == electronics ]] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" == *@* ]] || fail "Maintainer '$(field Maintainer)' has no address"
depends=$(field Depends)
depended=$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6charts6; do
  grep -qxF "$lib" <<<"$depended" || fail "Depends lacks $lib: $depends"
done
description=$(field Description)
grep -q "QTR 500" <<<"${description%%$'\n'*}" || fail "short description names no QTR 500: $description"
grep -q "adduser USER dialout" <<<"$description" || fail "the description lacks the dialout note: $description"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort >"$work/files.txt"
diff -u "$(dirname "$0")/expected_files.txt" "$work/files.txt" || fail "the package's files differ from expected_files.txt"

dpkg-deb -x "$deb" "$work/root"
for program in granexcfg granexcfg-cli qtr-sim; do
  sections=$(readelf -S -W "$work/root/usr/bin/$program")
  ! grep -qE '\.(symtab|debug_info)( |$)' <<<"$sections" || fail "$program in the package is not stripped"
done

lintian --fail-on error --display-info "$deb" 2>&1 | tee "$work/lintian.log" ||
  fail "lintian finds errors in the package"
echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes; lintian: $(grep -c '^E:' "$work/lintian.log" || true) errors," \
  "$(grep -c '^W:' "$work/lintian.log" || true) warnings, $(grep -c '^I:' "$work/lintian.log" || true) notes"

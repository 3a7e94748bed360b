#!/usr/bin/env bash
# The manual pages the build made render without a warning from man, and each
# documents every long option its program's --help names.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
for program in granexcfg granexcfg-cli qtr-sim; do
  page="$GNX_BUILD_DIR/packaging/man/$program.1.gz"
  [[ -s "$page" ]] || fail "$page was not built"
  warnings=$(MANWIDTH=80 man -l --warnings=all "$page" 2>&1 >/dev/null) || fail "man cannot render $page"
  [[ -z "$warnings" ]] || fail "man warns about $page: $warnings"
  # The page's own text: roff's escaped hyphens and font changes taken out.
  source=$(zcat "$page" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g')
  grep -q "^\.SH NAME" <<<"$source" || fail "$page has no NAME section"
  help=$("$GNX_BUILD_DIR/bin/$program" --help) || fail "$program --help failed"
  for option in $(grep -o -- '--[a-z][a-z-]*[a-z]' <<<"$help" | sort -u); do
    grep -qE -- "$option([^a-z-]|$)" <<<"$source" || fail "$program's page lacks $option, which --help names: describe it in packaging/man/$program.1.in"
  done
done
echo "manual pages: ok"

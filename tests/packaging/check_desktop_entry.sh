#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate, opens the file it is given
# (%f), and is the handler of the configuration files' type, whose glob *.vae
# a MIME database built from our XML knows; the icons it names exist.
set -euo pipefail
data="$GNX_SOURCE_DIR/packaging"
entry="$data/granexcfg.desktop"
fail() { echo "FAIL: $*" >&2; exit 1; }
key() { sed -n "s/^$1=//p" "$entry"; }

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"

[[ "$(key Exec)" == "granexcfg %f" ]] || fail "Exec is '$(key Exec)', not 'granexcfg %f'"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$data/granexcfg-mime.xml")
[[ "$type" == application/x-granexcfg-configuration ]] || fail "MIME type in the XML is '$type'"
[[ "$(key MimeType)" == "$type;" ]] || fail "MimeType '$(key MimeType)' is not the XML's '$type;'"
[[ -f "$data/$(key Icon).svg" ]] || fail "no icon $(key Icon).svg for the desktop entry"
mime_icon=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$data/granexcfg-mime.xml")
[[ -f "$data/$mime_icon.svg" ]] || fail "no icon $mime_icon.svg for the file type"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The databases a desktop builds from the installed files.
mkdir -p "$work/mime/packages" "$work/applications"
cp "$data/granexcfg-mime.xml" "$work/mime/packages/granexcfg.xml"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
grep -qx "[0-9]*:$type:\*\.vae" "$work/mime/globs2" || fail "*.vae is not $type in the built MIME database"
grep -q "^$type\$" "$work/mime/types" || fail "$type is missing from the MIME database's types"
cp "$entry" "$work/applications/"
update-desktop-database "$work/applications"
grep -qx "$type=granexcfg.desktop;" "$work/applications/mimeinfo.cache" ||
  fail "granexcfg.desktop is not the handler of $type in mimeinfo.cache"
echo "desktop entry and file type: ok"

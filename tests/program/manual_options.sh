#!/usr/bin/env bash
# The manual page lists exactly the options the program's --help lists: every
# long option of --help is among the tags of the page's OPTIONS section, and
# every tag there is in --help. --help is asked at test time, so an option
# added later is held to the same.
#
#   tests/program/manual_options.sh PROGRAM MANUAL_PAGE
set -euo pipefail
program="$1"
page="$2"

help_options="$("$program" --help | grep -oE '^  --[a-z][a-z0-9-]*' | sed 's/^ *//' | sort -u)"
# A tag is the line after a .TP, within OPTIONS (up to the next .SH).
page_options="$(awk '/^\.SH /{ options = ($2 == "OPTIONS") } options && previous == ".TP" { print } { previous = $0 }' \
  "$page" | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)"

if [ "$(wc -l <<<"$help_options")" -lt 10 ] || [ "$(wc -l <<<"$page_options")" -lt 10 ]; then
  echo "manual options: too few options read (--help: $(wc -l <<<"$help_options"), page: $(wc -l <<<"$page_options"))"
  exit 1
fi
only_help="$(comm -23 <(echo "$help_options") <(echo "$page_options"))"
only_page="$(comm -13 <(echo "$help_options") <(echo "$page_options"))"
status=0
for o in $only_help; do
  echo "manual options: $o is in --help but not in the OPTIONS of $page"
  status=1
done
for o in $only_page; do
  echo "manual options: $o is in the OPTIONS of $page but not in --help"
  status=1
done
[ $status -eq 0 ] && echo "manual options: the $(wc -l <<<"$help_options") options of --help and of the manual page agree"
exit $status

#!/bin/sh
# oqulyq-textbook: installs a school textbook for every user of the computer,
# with a desktop entry of its own, or removes one again. Each user then
# works on an own copy of it, made by the program at its first start.
#
#   oqulyq-textbook install DIR NAME [TITLE]
#   oqulyq-textbook remove NAME
#   oqulyq-textbook list
set -eu

# The folders are found from this command's own place, so that the package's
# /usr and a test's install folder work alike.
here=$(dirname "$(readlink -f "$0")")
prefix=$(readlink -m "$here/@OQ_PREFIX_FROM_BIN@")
shelf="$prefix/@OQ_DATADIR@/oqulyq/textbooks"
entries="$prefix/@OQ_DATADIR@/applications"
program="$prefix/@OQ_BINDIR@/oqulyq"

usage() {
  cat <<USAGE
Usage: oqulyq-textbook install DIR NAME [TITLE]
       oqulyq-textbook remove NAME
       oqulyq-textbook list

install  copies the textbook folder DIR (with font/, main/, teor/, test/) to
         $shelf/NAME and writes its desktop entry;
         an installed textbook of that name is replaced.
remove   removes the textbook NAME and its desktop entry.
list     prints the names of the installed textbooks.
NAME: letters, digits, '.', '_' and '-', beginning with a letter or digit.
USAGE
}

fail() {
  echo "oqulyq-textbook: $*" >&2
  exit 2
}

check_name() {
  case "$1" in
    "" | [!A-Za-z0-9]* | *[!A-Za-z0-9._-]*) fail "not a textbook name: '$1' (letters, digits, '.', '_', '-')" ;;
  esac
}

entry_of() {
  echo "$entries/org.oqulyq.Oqulyq.textbook-$1.desktop"
}

# Replaces a file only once the new one is whole.
write_entry() {
  name=$1
  title=$2
  entry=$(entry_of "$name")
  tmp="$entry.new.$$"
  mkdir -p "$entries"
  cat >"$tmp" <<ENTRY
[Desktop Entry]
Type=Application
Version=1.0
Name=$title
Comment=Электронды оқулық: $name
Exec="$program" "$shelf/$name"
TryExec=$program
Icon=oqulyq
Terminal=false
Categories=Education;
ENTRY
  chmod 0644 "$tmp"
  mv -f "$tmp" "$entry"
}

install_textbook() {
  [ $# -ge 2 ] && [ $# -le 3 ] || { usage >&2; exit 2; }
  dir=$1
  name=$2
  title=${3:-$name}
  check_name "$name"
  case "$title" in *"
"*) fail "the title must be one line" ;; esac
  [ -d "$dir" ] || fail "no such folder: $dir"
  missing=""
  for part in font main teor test; do
    [ -d "$dir/$part" ] || missing="$missing${missing:+, }$part"
  done
  [ -z "$missing" ] || fail "$dir is no textbook folder; it lacks: $missing"

  mkdir -p "$shelf"
  # The copy is made beside its place and renamed into place whole, so
  # that no user ever starts on half a textbook.
  tmp=$(mktemp -d "$shelf/.$name.new.XXXXXX")
  trap 'rm -rf "$tmp"' EXIT INT TERM
  for part in font main teor test; do
    cp -R -L "$dir/$part" "$tmp/$part"
  done
  chmod -R u=rwX,go=rX "$tmp"
  chmod 0755 "$tmp"
  if [ -e "$shelf/$name" ]; then
    old="$shelf/.$name.old.$$"
    mv "$shelf/$name" "$old"
    mv "$tmp" "$shelf/$name"
    rm -rf "$old"
  else
    mv "$tmp" "$shelf/$name"
  fi
  trap - EXIT INT TERM
  write_entry "$name" "$title"
  echo "installed $shelf/$name"
}

remove_textbook() {
  [ $# -eq 1 ] || { usage >&2; exit 2; }
  check_name "$1"
  [ -d "$shelf/$1" ] || [ -e "$(entry_of "$1")" ] || fail "no textbook named $1"
  rm -f "$(entry_of "$1")"
  rm -rf "${shelf:?}/$1"
  rmdir "$shelf" 2>/dev/null || true
  echo "removed $1"
}

list_textbooks() {
  [ -d "$shelf" ] || return 0
  for dir in "$shelf"/*/; do
    [ -d "$dir" ] && basename "$dir"
  done
  return 0
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
  install) install_textbook "$@" ;;
  remove) remove_textbook "$@" ;;
  list) list_textbooks ;;
  --help | -h | help) usage ;;
  *) usage >&2; exit 2 ;;
esac

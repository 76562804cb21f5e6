#!/bin/sh
# Starts MARLO POKER for one caller of a plain ssh or telnet host that has no BBS package: the
# forced command of an ssh account, or the program an inetd-style listener starts per connection.
# No BBS writes a drop file here, so this script writes the caller's DOOR32.SYS into a fresh
# folder, starts the door in its own directory and removes the folder afterwards.
#
#   marlo-plain-host.sh CONFIG
#
# CONFIG is the door's configuration file, in the door's folder where its shared files are (for
# example /var/games/marlo/PLAIN.CFG); its line 1 must be %PCBDIR%/DOOR32.SYS. The door runs in
# the configuration file's folder, or in MARLO_DIR when it is set. The door is /usr/games/marlo (an install under
# another prefix writes its own path here), or MARLO_DOOR when set. The caller is named by
# MARLO_CALLER, else by the account ($USER). The caller's line is the door's standard input and
# output (an ssh session's pseudo-terminal); for a telnet socket on standard input set
# MARLO_LINE=telnet:0 in the listener's entry. The door's exit status is the script's.
set -u
config=${1:?usage: marlo-plain-host.sh CONFIG}
door=${MARLO_DOOR:-/usr/games/marlo}
door_dir=${MARLO_DIR:-$(dirname "$config")}
# One line of letters, digits, blanks and the usual punctuation: the name cannot add lines to
# the drop file.
caller=$(printf '%s' "${MARLO_CALLER:-${USER:-Guest}}" | tr -cd 'A-Za-z0-9 ._@-' | cut -c1-30)
[ -n "$caller" ] || caller=Guest

drop=$(mktemp -d) || exit 2
trap 'rm -rf "$drop"' EXIT HUP TERM
# Comm type 0, handle -1: standard input and output. Record 0 (not the sysop), level 10,
# 60 minutes, ANSI, node 1.
printf '0\n-1\n0\nplain host\n0\n%s\n%s\n10\n60\n1\n1\n' "$caller" "$caller" >"$drop/DOOR32.SYS"

case $config in /*) ;; *) config=$PWD/$config ;; esac
cd "$door_dir" || exit 2
PCBDIR=$drop "$door" "$config"

#!/bin/sh
# Runs a compile (ccache and its compiler, given as the arguments) after
# removing the precompiled header it is about to write. ccache takes
# "-include X" with an X.gch beside it as the use of a precompiled header
# and keys the result by that file: when the X.gch is the very header being
# made again, the key is the old header's, and a header another build made
# from other sources under that key came back, older than the sources here.
prev=""
for a in "$@"; do
  if [ "$prev" = "-o" ]; then
    case "$a" in *.gch) rm -f "$a" ;; esac
  fi
  prev="$a"
done
exec "$@"

#!/bin/sh
# Starts the textbook from its own folder: the fonts and the result file
# "vr" are found in the working directory.
here=$(dirname "$(readlink -f "$0")")
cd "$here/@OQ_LAUNCH_RELATIVE@" || exit 1
exec ./oqulyq "$@"

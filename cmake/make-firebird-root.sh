#!/bin/sh
# Builds the private Firebird root: make-firebird-root.sh <system root> <target root>
# intl/ must hold real files: with a symbolic link the engine reports WIN1252 as not installed.
set -eu
sys=$1
root=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$root/intl"
cp -L "$sys/intl/libfbintl.so" "$root/intl/libfbintl.so"
cp -L "$sys/intl/fbintl.conf" "$root/intl/fbintl.conf"
for f in plugins lib UDF firebird.msg plugins.conf databases.conf; do
    if [ -e "$sys/$f" ]; then ln -sfn "$sys/$f" "$root/$f"; fi
done
cp "$here/firebird.conf.in" "$root/firebird.conf"

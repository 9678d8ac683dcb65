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
for f in plugins lib firebird.msg databases.conf; do
    if [ -e "$sys/$f" ]; then ln -sfn "$sys/$f" "$root/$f"; fi
done
# UDF/ is the root's own folder (UdfAccess = Restrict $(this)/UDF): the build writes the
# program's server-function module Udf.so into it. An older root linked it to the system's.
if [ -L "$root/UDF" ]; then rm "$root/UDF"; fi
mkdir -p "$root/UDF"
# Optional third argument: a folder whose Udf.so goes into this root (the test server's).
# A copy: the engine follows links and refuses a module whose real path lies outside UdfAccess.
if [ $# -ge 3 ] && [ -e "$3/Udf.so" ]; then cp -f "$3/Udf.so" "$root/UDF/Udf.so"; fi
cp "$here/firebird.conf.in" "$root/firebird.conf"
# The external-routine engine loads its modules from this root's UDF folder, where the same
# Udf.so serves both interfaces. An older root linked the system's plugins.conf.
rm -f "$root/plugins.conf"
cp "$here/plugins.conf.in" "$root/plugins.conf"

#!/usr/bin/env bash
# Installs the ADIF reader the export test reads kestrel-stm's .adi with,
# the npm package adif-parser-ts, into the build tree (BUILD_DIR/npm), once:
# skipped (77) where npm or its registry cannot be reached. A faketime the
# suite runs under is left out: the registry's certificates hold for today.
# Usage: npm_adif_reader.sh BUILD_DIR
set -u
prefix=$1/npm
[ -f "$prefix/node_modules/adif-parser-ts/package.json" ] && exit 0
command -v npm >/dev/null 2>&1 || { echo "SKIP: no npm"; exit 77; }
mkdir -p "$prefix"
if ! env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED timeout 180 npm install --prefix "$prefix" --no-audit --no-fund --no-save \
    adif-parser-ts >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log"
  echo "SKIP: npm could not install adif-parser-ts"
  exit 77
fi

#!/bin/sh
# Installs a configured build into a scratch DESTDIR and checks the desktop
# integration that landed there. Exits 77 (reported as skipped by CTest) when
# a validator is missing.
#
# usage: validate-install.sh CMAKE BUILD_DIR DESTDIR PREFIX DATADIR BINDIR APP_ID
set -eu
cmake=$1 build=$2 destdir=$3 prefix=$4 datadir=$5 bindir=$6 id=$7

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

rm -rf "$destdir"
DESTDIR=$destdir "$cmake" --install "$build" >/dev/null

case $datadir in /*) root=$destdir$datadir ;; *) root=$destdir$prefix/$datadir ;; esac
case $bindir in /*) bin=$destdir$bindir ;; *) bin=$destdir$prefix/$bindir ;; esac
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

desktop=$root/applications/$id.desktop
metainfo=$root/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no $desktop"
[ -f "$metainfo" ] || fail "no $metainfo"
[ $status -eq 0 ] || exit 1

# desktop-file-validate exits 0 on hints and warnings: any output counts.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refused $desktop"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
# The tree as a whole: the metainfo's launchable, its desktop entry and icon.
appstreamcli validate-tree --no-net "$destdir$prefix" || fail "appstreamcli refused the tree $destdir$prefix"

# Each icon where the theme looks for it, at the size its folder names.
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 32 48; do
    png=$root/icons/hicolor/${size}x$size/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "no $png"
        continue
    fi
    dimensions=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' \n' '  ')
    [ "$dimensions" = " 0 0 0 $size 0 0 0 $size " ] || fail "$png is not ${size}x$size:$dimensions"
done
svg=$root/icons/hicolor/scalable/apps/$id.svg
[ -f "$svg" ] || fail "no $svg"

# The entry starts the program by name, from the installed bin directory.
if [ -e "$bin/quenmar" ]; then
    [ -x "$bin/quenmar" ] || fail "$bin/quenmar is not executable"
else
    echo "NOTE: the install tree has no $bin/quenmar yet"
fi

[ $status -eq 0 ] && echo "The install tree in $destdir validates."
exit $status

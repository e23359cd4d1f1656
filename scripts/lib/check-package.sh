#!/usr/bin/env bash
# Checks velmora's Debian package: lintian finds no error and no warning, the package
# holds exactly the files a desktop program needs, under /usr, and its AppStream metadata
# composes into a software centre's catalog as Debian's archive composes it, icon and all.
# Usage: scripts/lib/check-package.sh PATH/TO/velmora_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."

scripts/lib/install-deps.sh lintian appstream-compose

echo "== lintian"
lintian --fail-on error,warning "$deb" || { echo "lintian: errors or warnings"; exit 1; }

echo "== file list"
expected=$(cat <<'LIST'
./usr/bin/velmora
./usr/bin/velmora-cli
./usr/share/applications/org.velmora.Velmora.desktop
./usr/share/doc/velmora/changelog.gz
./usr/share/doc/velmora/copyright
./usr/share/icons/hicolor/128x128/apps/org.velmora.Velmora.png
./usr/share/icons/hicolor/16x16/apps/org.velmora.Velmora.png
./usr/share/icons/hicolor/32x32/apps/org.velmora.Velmora.png
./usr/share/icons/hicolor/64x64/apps/org.velmora.Velmora.png
./usr/share/icons/hicolor/scalable/apps/org.velmora.Velmora.svg
./usr/share/man/man1/velmora-cli.1.gz
./usr/share/man/man1/velmora.1.gz
./usr/share/man/ru/man1/velmora-cli.1.gz
./usr/share/man/ru/man1/velmora.1.gz
./usr/share/metainfo/org.velmora.Velmora.metainfo.xml
LIST
)
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    echo "the package's files differ from the expected list:"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi

echo "== appstream compose"
# A component whose metadata or icon a catalog cannot take is dropped from it, and software
# centres never list it: compose must pass without an error, and the catalog must hold the
# component with its icon cached at 64 and 128 pixels.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
if ! appstreamcli compose --no-net --no-color --origin velmora --result-root="$work/out" \
    "$work/root"; then
    echo "appstreamcli compose failed: the catalog drops velmora"
    exit 1
fi
catalog=$(zcat "$work/out/usr/share/swcatalog/xml/velmora.xml.gz")
if ! grep -q '<id>org.velmora.Velmora</id>' <<<"$catalog"; then
    echo "the catalog lacks org.velmora.Velmora:"
    echo "$catalog"
    exit 1
fi
for side in 64 128; do
    if [ ! -s "$work/out/usr/share/swcatalog/icons/velmora/${side}x${side}/org.velmora.Velmora.png" ]; then
        echo "the catalog has no ${side}x${side} icon of org.velmora.Velmora"
        exit 1
    fi
done

echo "package: lintian-clean, $(wc -l <<<"$actual") files as expected, listed by AppStream"

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. A machine that
# already has them pays only for one dpkg query.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev
  qt6-qpa-plugins libgl-dev libqt6opengl6-dev libxkbcommon-dev
  libsqlite3-dev zlib1g-dev
  libquazip1-qt6-dev libxlsxwriter-dev
  libgtest-dev libbenchmark-dev
  poppler-utils unzip
  fonts-liberation2 fonts-dejavu-core
  # the day's exchange rates come over HTTPS
  ca-certificates
  # the tool bar's pictures (SVG, drawn through Qt's SVG plug-ins) and Qt's
  # own Turkish texts, both copied into the program folder by the build
  breeze-icon-theme libqt6svg6 qt6-translations-l10n
)

# One dpkg call for the whole list. dpkg -s also answers for a package that
# was removed but left its configuration behind: only "install ok
# installed" counts.
installed=" $(dpkg -s "${PACKAGES[@]}" 2>/dev/null |
  awk '/^Package: /{p=$2} /^Status: install ok installed$/{printf "%s ", p}' || true) "
missing=()
for p in "${PACKAGES[@]}"; do
  if [[ "$installed" != *" $p "* ]]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Eksik paketler: ${missing[*]}" >&2
  echo "Kurmak için: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Kuruluyor: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

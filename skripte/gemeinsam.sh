# Shared by the start and test scripts: installs what the build needs (when run as root
# on Debian) and builds the suite into build/ (BUILD_DIR another folder, JOBS the number
# of parallel jobs, all cores unless set).
set -euo pipefail
WURZEL="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$WURZEL/build}"
PAKETE=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
        qt6-multimedia-dev qt6-svg-dev libgl-dev xvfb xauth mdbtools-dev libsqlite3-dev libxml2-dev pkg-config clang-format)
# Qt's own dialogs and messages in German (the programs load qtbase_de at start).
PAKETE+=(qt6-translations-l10n)

pakete_einrichten() {
  local fehlend=()
  for p in "${PAKETE[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
  done
  [ ${#fehlend[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installiere: ${fehlend[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${fehlend[@]}"
  else
    echo "Es fehlen Pakete: ${fehlend[*]} (als root ausführen oder mit sudo apt-get install nachinstallieren)" >&2
    exit 1
  fi
}

# Further arguments are CMake settings; with them the build folder is configured again, so
# that a folder made earlier without them gets them too.
bauen() {
  local generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  if [ ! -f "$BUILD/CMakeCache.txt" ] || [ $# -gt 0 ]; then
    cmake -S "$WURZEL" -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
}

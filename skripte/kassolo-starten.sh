#!/usr/bin/env bash
# Installs the missing packages (as root), builds the suite and starts Kassolo.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
pakete_einrichten
bauen
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden; Kassolo läuft auf einem virtuellen Bildschirm (xvfb-run)."
  exec xvfb-run -a "$BUILD/bin/Kassolo"
fi
exec "$BUILD/bin/Kassolo"

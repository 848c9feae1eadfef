#!/usr/bin/env bash
# Installs the missing packages (as root), builds the suite and runs all tests.
source "$(dirname "${BASH_SOURCE[0]}")/gemeinsam.sh"
# The tests also read and write Word documents, which go through LibreOffice's converter.
PAKETE+=(libreoffice-writer-nogui)
# The check that no two programs define one name reads the objects with python3 and nm.
PAKETE+=(python3 binutils)
# The copies onto a stick are tried on a real exFAT file system, mounted through FUSE.
PAKETE+=(exfat-fuse exfatprogs fuse3)
pakete_einrichten
bauen
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
python3 "$WURZEL/skripte/namenspruefung.py" "$BUILD"

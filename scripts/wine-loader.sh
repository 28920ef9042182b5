# Sourced by the scripts that run Windows programs: sets WINE64 to the 64-bit Wine loader.
# Once the 32-bit Wine is installed, the `wine` command (and wineboot, built on it) starts the
# 32-bit loader first even for a 64-bit program, which under emulation costs about a minute;
# every 64-bit program is therefore started with the 64-bit loader itself.
for _candidate in "${WINE64:-}" /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
  if [[ -n $_candidate && -x $_candidate ]]; then
    WINE64=$_candidate
    break
  fi
done
unset _candidate
if [[ -z ${WINE64:-} || ! -x $WINE64 ]]; then
  echo "the 64-bit Wine loader (wine64) is not installed: run scripts/setup.sh" >&2
  exit 2
fi
export WINE64
# A 64-bit Wine session starts no 32-bit program, but wineboot would: it sets up the 32-bit half
# of each new prefix with one, which under qemu's emulator costs seconds and gives the 64-bit
# programs nothing. Given to the commands of a 64-bit session, this makes the emulator refuse
# at once (an unknown processor model), as if the 32-bit Wine were not installed. Keep it equal
# to NO_32BIT_PROGRAMS in tests/e2e/helpers.py.
NO_32BIT_PROGRAMS=QEMU_CPU=no-32-bit-programs-in-a-64-bit-wine-session

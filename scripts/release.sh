#!/usr/bin/env bash
# Makes a release: reproducible build of both launchers and the checker, optional brand and
# signature, and the bundle launcher-VERSION.zip. Also signs single exes. See --help and
# docs/releasing.md.
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/../tools/release/release.py" "$@"

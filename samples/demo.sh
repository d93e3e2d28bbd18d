#!/usr/bin/env bash
# The main job, as `./kv demo` runs it: the bundled chart printed through the
# bundled sample profile (ink set 0, 600 x 600 dpi) with a cut contour, ripped
# to OUT/demo.prn, then read back and rendered to OUT/demo.png.
#   samples/demo.sh BUILD OUT
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: samples/demo.sh BUILD OUT" >&2
  exit 2
fi
SAMPLES=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
KVHOST="$BUILD/kvhost"

profile=""
for p in "$SAMPLES"/profiles/*.icc; do
  if [ -f "$p" ]; then profile=$p; break; fi
done
if [ -z "$profile" ]; then
  echo "demo: no sample profile in $SAMPLES/profiles" >&2
  exit 1
fi

# The demo keeps its settings in its own store, never the user's, and starts
# from the defaults: 600 x 600 dpi and ink set 0, the sample profile's
# printing condition.
export XDG_CONFIG_HOME="$OUT/config"
mkdir -p "$XDG_CONFIG_HOME"
"$KVHOST" settings reset >/dev/null
# The settings dialog's "Default (45,15,75,90)" screen angles: with the reset's
# all-zero angles every ink would sit on the same threshold screen, dot on dot.
"$KVHOST" settings set 'ScreenAngles[0]=45' 'ScreenAngles[1]=15' 'ScreenAngles[2]=75' \
  'ScreenAngles[3]=90' 'ScreenAngles[4]=15' 'ScreenAngles[5]=45' 'ScreenAngles[6]=55' \
  'ScreenAngles[7]=75' >/dev/null

"$KVHOST" print "$SAMPLES/chart.png" --profile "$profile" \
  --contour "$SAMPLES/chart-contour.svg" --job "Vantor TX40 demo chart" \
  --out "$OUT/demo.prn"
echo
"$KVHOST" explain "$OUT/demo.prn" --png "$OUT/demo.png" --dpi 600

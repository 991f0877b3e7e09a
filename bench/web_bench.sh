#!/usr/bin/env bash
# The browser edition's figures: its transfer size (every file compressed
# with gzip -9, as a server would send it), the time from navigation to the
# first picture in headless Chromium, and the processor time of a frame in
# the page (bench/web_bench.js). Builds build-web/ with the replays first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/web.sh" --replays >/dev/null
site="$root/build-web"

# What a browser downloads: the page, the program, the pictures and music,
# and the sound effects packed (a browser that cannot unzip a download takes
# the WAV files instead).
raw=0
packed=0
wavs=0
packs=0
while read -r f; do
  size=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  case "$f" in
    *.wav) wavs=$((wavs + gz)); continue ;;
    *.wav.pack) packs=$((packs + gz)) ;;
  esac
  raw=$((raw + size))
  packed=$((packed + gz))
done < <(find "$site" -type f ! -path "$site/replays/*")
plain=$((packed - packs + wavs))
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
echo "transfer size: $(mb "$packed") with gzip -9 ($(mb "$raw") as files); $(mb "$plain") with the WAV files"
for f in pelkin.wasm pelkin.js index.html; do
  echo "  $f: $(stat -c %s "$site/$f") bytes, $(gzip -9 -c "$site/$f" | wc -c) with gzip -9"
done

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node "$root/bench/web_bench.js" "http://127.0.0.1:$port/" "$(command -v chromium)" \
  1-1.replay 1-2.replay 1-3-hint-block.replay 2-1.replay 3-1.replay

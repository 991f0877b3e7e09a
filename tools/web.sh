#!/usr/bin/env bash
# Builds the browser edition into build-web/: a static folder (index.html,
# pelkin.js, pelkin.wasm and the game's pictures, sounds and music; the music
# and effects also as Ogg Opus, and the effects packed, for the download)
# that any static file server can host.
#
#   tools/web.sh               build
#   tools/web.sh --serve       build, then serve it on http://127.0.0.1:8080/
#   tools/web.sh --replays     also copy tests/replays/ into build-web/replays/
#                              (for ?replay=NAME&frames=N; the tests use it)
#
# Needs Debian's emscripten and libstb-dev, and opus-tools and vorbis-tools
# for the Opus sounds (tools/setup.sh installs them). The text's font atlas
# and the sounds' lengths are made by the desktop build's tools (built in
# build/, or $PELKIN_HOST_BUILD), since the browser build cannot run them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=0
replays=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --replays) replays=1 ;;
    *) echo "web.sh: unknown option '$arg' (use --serve or --replays)" >&2; exit 2 ;;
  esac
done

for tool in em++ emcmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "web.sh: $tool not found: the browser edition needs emscripten (apt-get install emscripten)" >&2
    exit 1
  fi
done
# Emscripten's JavaScript tools need Debian's node modules.
export NODE_PATH=/usr/share/nodejs

host="${PELKIN_HOST_BUILD:-$root/build}"
out="$root/build-web"
objects="$root/build-web-obj"

echo "== font atlas (desktop build in $host)"
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host" -j2 --target pelkin_font_atlas pelkin_sound_lengths pelkin_translations >/dev/null
# Only the sizes the game itself draws (the browser edition has none of the
# desktop program's own screens).
font="$(sed -n 's/^PELKIN_FONT_FILE:FILEPATH=//p' "$host/CMakeCache.txt")"
case "$font" in *NOTFOUND*) font="" ;; esac
mkdir -p "$objects"
atlas="$objects/font_atlas.cpp"
# With every character of the translations.
"$host/pelkin_font_atlas" --font "$font" --sizes 16,20 --texts "$(ls "$root"/po/*.po | paste -sd,)" \
  --out-cpp "$atlas.new" >/dev/null
cmp -s "$atlas.new" "$atlas" && rm "$atlas.new" || mv "$atlas.new" "$atlas"

echo "== browser build (emscripten, in $objects)"
emcmake cmake -S "$root" -B "$objects" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
  -DPELKIN_FONT_ATLAS="$atlas" >/dev/null
cmake --build "$objects" -j2

echo "== $out"
rm -rf "$out"
mkdir -p "$out/res" "$out/BGM" "$out/SE" "$out/locale"
cp "$objects/pelkin.js" "$objects/pelkin.wasm" "$out/"
cp "$root"/assets/res/*.png "$out/res/"
cp "$root/assets/pelkin2.png" "$out/"   # the page's icon
cp "$root"/assets/BGM/*.ogg "$out/BGM/"
cp "$root"/assets/SE/*.wav "$out/SE/"
cp "$host"/locale/*.mo "$out/locale/"   # the translations
if [ "$replays" = 1 ]; then
  mkdir -p "$out/replays"
  cp "$root"/tests/replays/*.replay "$out/replays/"
fi
python3 "$root/tools/web_pack_sounds.py" "$out/SE"
python3 "$root/tools/web_opus.py" "$objects/opus" "$root"/assets/BGM/*.ogg "$root"/assets/SE/*.wav
cp "$objects"/opus/BGM/*.opus "$out/BGM/"
cp "$objects"/opus/SE/*.opus "$out/SE/"
# Every sound's length as the game measures it, from the game's own files.
(cd "$root/assets" && "$host/pelkin_sound_lengths" BGM/*.ogg SE/*.wav) > "$objects/sound_lengths.txt"
# The page, with the program's and the pictures' sizes for its loading bar,
# and the sounds with their lengths and the files to play them from (Opus
# first, then the packed effect, then the game's own file).
python3 - "$root/platform/web/index.html" "$out" "$objects/sound_lengths.txt" <<'PY'
import json, os, sys
page, out, lengths = sys.argv[1], sys.argv[2], sys.argv[3]
size = lambda p: os.path.getsize(os.path.join(out, p))
pictures = [["res/" + n, size("res/" + n)] for n in sorted(os.listdir(os.path.join(out, "res")))]
sounds = []
for line in open(lengths, encoding="utf-8"):
    path, ms = line.split()
    stem = os.path.splitext(path)[0]
    files = [[stem + ".opus", size(stem + ".opus")]]
    if os.path.exists(os.path.join(out, path + ".pack")):
        files.append([path + ".pack", size(path + ".pack"), "pack"])
    files.append([path, size(path)])
    sounds.append({"path": path, "ms": int(ms), "files": files})
texts = [["locale/" + n, size("locale/" + n)] for n in sorted(os.listdir(os.path.join(out, "locale")))]
manifest = json.dumps({"wasm": size("pelkin.wasm"), "pictures": pictures, "sounds": sounds, "texts": texts})
text = open(page, encoding="utf-8").read()
marker = '{"wasm": 0, "pictures": [], "sounds": []} /*@files@*/'
if marker not in text:
    sys.exit("web.sh: the page has no place for the list of files")
open(os.path.join(out, "index.html"), "w", encoding="utf-8").write(text.replace(marker, manifest))
PY
echo "built $out ($(du -sh "$out" | cut -f1))"

if [ "$serve" = 1 ]; then
  echo "== serving $out on http://127.0.0.1:8080/ (Ctrl+C ends it)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$out"
fi

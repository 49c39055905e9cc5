#!/usr/bin/env bash
# Whole-process times of the palette formats: grabora-cli (colour reduction with error diffusion,
# then GIF, 8-bit PNG or 8-bit BMP) against ImageMagick (-dither FloydSteinberg -colors 256) and
# Pillow (fast octree + Floyd-Steinberg), run alternately. Usage: bash bench/palette-vs-tools.sh [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/timing.sh

pillow() {
  echo "$py -c \"from PIL import Image; Image.open('$1').quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.FLOYDSTEINBERG).save('$2')\""
}

for size in $sizes; do
  png=$screens/shot-$size.png
  for format in gif png8 bmp8; do
    case $format in gif) ext=gif ;; png8) ext=png ;; bmp8) ext=bmp ;; esac
    echo "== $size: PNG -> $format (256 colours, error diffusion)"
    add_run "grabora-cli --format $format" "$cli process $png -o $work/g.$ext --format $format" "$work/g.$ext"
    add_run "ImageMagick -dither FloydSteinberg -colors 256" \
      "convert $png -dither FloydSteinberg -colors 256 $( [ $format = bmp8 ] && echo BMP3: )$work/m.$ext" "$work/m.$ext"
    add_run "Pillow FASTOCTREE + FLOYDSTEINBERG" "$(pillow "$png" "$work/p.$ext")" "$work/p.$ext"
    run_all "$repeats"
  done
done

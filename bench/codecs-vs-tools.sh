#!/usr/bin/env bash
# Whole-process conversion times: grabora-cli against ImageMagick, libvips, Pillow and cjpeg
# on the seeded screenshot pictures, run alternately. Usage: bash bench/codecs-vs-tools.sh [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/timing.sh

for size in $sizes; do
  png=$screens/shot-$size.png
  bmp=$work/in-$size.bmp
  jpg=$work/in-$size.jpg
  convert "$png" BMP3:"$bmp"
  convert "$png" -quality 80 "$jpg"

  echo "== $size: BMP -> JPEG quality 80"
  add_run "grabora-cli" "$cli process $bmp -o $work/g.jpg --format jpg" "$work/g.jpg"
  add_run "cjpeg -quality 80" "cjpeg -quality 80 -outfile $work/c.jpg $bmp" "$work/c.jpg"
  add_run "cjpeg -quality 80 from PPM" "cjpeg -quality 80 -outfile $work/c2.jpg $screens/shot-$size.ppm" "$work/c2.jpg"
  add_run "ImageMagick convert -quality 80" "convert $bmp -quality 80 $work/m.jpg" "$work/m.jpg"
  add_run "vips copy [Q=80]" "vips copy $bmp $work/v.jpg[Q=80]" "$work/v.jpg"
  add_run "Pillow save quality=80" "$py -c \"from PIL import Image; Image.open('$bmp').save('$work/p.jpg', quality=80)\"" "$work/p.jpg"
  run_all "$repeats"

  echo "== $size: BMP -> PNG24"
  add_run "grabora-cli" "$cli process $bmp -o $work/g.png --format png24" "$work/g.png"
  add_run "ImageMagick convert (default)" "convert $bmp $work/m.png" "$work/m.png"
  add_run "vips pngsave --compression 1" "vips pngsave $bmp $work/v.png --compression 1" "$work/v.png"
  add_run "Pillow save" "$py -c \"from PIL import Image; Image.open('$bmp').save('$work/p.png')\"" "$work/p.png"
  run_all "$repeats"

  echo "== $size: PNG -> BMP24"
  add_run "grabora-cli" "$cli process $png -o $work/g.bmp --format bmp24" "$work/g.bmp"
  add_run "ImageMagick convert BMP3:" "convert $png BMP3:$work/m.bmp" "$work/m.bmp"
  add_run "vips magicksave bmp" "vips magicksave $png $work/v.bmp --format bmp" "$work/v.bmp"
  add_run "Pillow save" "$py -c \"from PIL import Image; Image.open('$png').save('$work/p.bmp')\"" "$work/p.bmp"
  run_all "$repeats"

  echo "== $size: JPEG -> BMP24"
  add_run "grabora-cli" "$cli process $jpg -o $work/g.bmp --format bmp24" "$work/g.bmp"
  add_run "djpeg -bmp" "djpeg -bmp -outfile $work/d.bmp $jpg" "$work/d.bmp"
  add_run "ImageMagick convert BMP3:" "convert $jpg BMP3:$work/m.bmp" "$work/m.bmp"
  add_run "Pillow save" "$py -c \"from PIL import Image; Image.open('$jpg').save('$work/p.bmp')\"" "$work/p.bmp"
  run_all "$repeats"
done

#!/usr/bin/env bash
# Whole-process times of the automatic effects: grabora-cli against libvips, ImageMagick and
# Pillow doing the nearest equivalent, run alternately. Each tool reads and writes its fastest
# uncompressed format (ours BMP, the others PPM), so the effect dominates, not the codec.
# Usage: bash bench/pipeline-vs-tools.sh [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/timing.sh
printf '3 3 8 0\n-1 -1 -1\n-1 16 -1\n-1 -1 -1\n' > "$work/sharpen.mat"

pillow() { echo "$py -c \"from PIL import Image, ImageFilter, ImageOps, ImageEnhance; im = Image.open('$1'); $2.save('$3')\""; }

for size in $sizes; do
  ppm=$screens/shot-$size.ppm
  bmp=$work/in-$size.bmp
  convert "$ppm" BMP3:"$bmp"
  w=${size%x*}; h=${size#*x}

  echo "== $size: resize to 50 % (linear)"
  add_run "grabora-cli Resize Percent=50" "$cli process $bmp -o $work/g.bmp --set Resize=1 --set Type=0 --set Percent=50" "$work/g.bmp"
  add_run "vips resize 0.5 --kernel linear" "vips resize $ppm $work/v.ppm 0.5 --kernel linear" "$work/v.ppm"
  add_run "ImageMagick -filter Triangle -resize 50%" "convert $ppm -filter Triangle -resize 50% $work/m.ppm" "$work/m.ppm"
  add_run "Pillow resize BILINEAR" "$(pillow "$ppm" "im.resize(($w//2, $h//2), Image.BILINEAR)" "$work/p.ppm")" "$work/p.ppm"
  run_all "$repeats"

  echo "== $size: sharpen (3 x 3)"
  add_run "grabora-cli Sharpen" "$cli process $bmp -o $work/g.bmp --set Sharpen=1" "$work/g.bmp"
  add_run "vips conv 3x3" "vips conv $ppm $work/v.ppm $work/sharpen.mat" "$work/v.ppm"
  add_run "ImageMagick -morphology Convolve 3x3" "convert $ppm -morphology Convolve '3x3:-1,-1,-1,-1,16,-1,-1,-1,-1' $work/m.ppm" "$work/m.ppm"
  add_run "Pillow SHARPEN" "$(pillow "$ppm" "im.filter(ImageFilter.SHARPEN)" "$work/p.ppm")" "$work/p.ppm"
  run_all "$repeats"

  echo "== $size: blurred edge effects (shadow, buttonize) against a Gaussian blur"
  add_run "grabora-cli Shadow" "$cli process $bmp -o $work/g.bmp --set Shadow=1" "$work/g.bmp"
  add_run "grabora-cli Butonize" "$cli process $bmp -o $work/g2.bmp --set Butonize=1" "$work/g2.bmp"
  add_run "vips gaussblur 1.6" "vips gaussblur $ppm $work/v.ppm 1.6" "$work/v.ppm"
  add_run "ImageMagick shadow composite" "convert $ppm \\( +clone -background black -shadow 60x3+7+7 \\) +swap -background white -layers merge +repage $work/m.ppm" "$work/m.ppm"
  add_run "Pillow GaussianBlur(1.6)" "$(pillow "$ppm" "im.filter(ImageFilter.GaussianBlur(1.6))" "$work/p.ppm")" "$work/p.ppm"
  run_all "$repeats"

  echo "== $size: tone filters (levels, gamma, saturation, brightness/contrast)"
  add_run "grabora-cli five tone filters" "$cli process $bmp -o $work/g.bmp --set PhotoFilter=1 --set AutoLevel=1 --set Gamma=1 --set BW=1 --set Boost=1 --set IBoost=40 --set Contrast=1 --set Bright=1 --set IBright=10" "$work/g.bmp"
  add_run "ImageMagick -auto-level -gamma -modulate -brightness-contrast" "convert $ppm -auto-level -gamma 1.8 -modulate 100,0 -brightness-contrast 10x20 $work/m.ppm" "$work/m.ppm"
  add_run "Pillow autocontrast, gamma LUT, grayscale, enhance" "$(pillow "$ppm" "ImageEnhance.Contrast(ImageEnhance.Brightness(ImageOps.grayscale(ImageOps.autocontrast(im).point(lambda v: int(255 * (v / 255) ** (1 / 1.8)))).convert('RGB')).enhance(1.1)).enhance(1.2)" "$work/p.ppm")" "$work/p.ppm"
  run_all "$repeats"

  echo "== $size: the full chain (resize 50 %, sharpen, five tone filters, buttonize, border, shadow)"
  add_run "grabora-cli full chain" "$cli process $bmp -o $work/g.bmp --set Resize=1 --set Percent=50 --set Sharpen=1 --set PhotoFilter=1 --set AutoLevel=1 --set Gamma=1 --set BW=1 --set Boost=1 --set IBoost=40 --set Contrast=1 --set Bright=1 --set IBright=10 --set Butonize=1 --set Border=1 --set Shadow=1" "$work/g.bmp"
  add_run "ImageMagick nearest equivalent" "convert $ppm -filter Triangle -resize 50% -morphology Convolve '3x3:-1,-1,-1,-1,16,-1,-1,-1,-1' -auto-level -gamma 1.8 -modulate 100,0 -brightness-contrast 10x20 -bordercolor black -border 1 \\( +clone -background black -shadow 60x3+7+7 \\) +swap -background white -layers merge +repage $work/m.ppm" "$work/m.ppm"
  run_all "$repeats"
done

echo "== peak memory of the full chain at 3840x2160 (capture: $((3840 * 2160 * 3)) bytes)"
/usr/bin/time -f "grabora-cli full chain: %M KB peak resident" "$cli" process "$work/in-3840x2160.bmp" -o "$work/g.bmp" \
  --set Resize=1 --set Percent=50 --set Sharpen=1 --set PhotoFilter=1 --set AutoLevel=1 --set Gamma=1 --set BW=1 \
  --set Boost=1 --set Contrast=1 --set Bright=1 --set Butonize=1 --set Border=1 --set Shadow=1

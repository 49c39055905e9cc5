#!/usr/bin/env bash
# Builds the Debian package of the build folder ($1), checks its relations, checks it with lintian
# (no warning, no error), unpacks it into a temporary root with dpkg -x, checks that its binaries
# are hardened, and runs the installed programs from there: grabora's version and help (through
# its module), grabora-cli's version, a process with a shipped stamp, and its translations. Exit 77 (skipped) without the tools.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli readelf; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/grabora_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libjpeg62-turbo libpng16-16 libtiff6 libxcb1 libc6; do
    [[ $depends == *"$library"* ]] || fail "shlibdeps did not name $library"
done
# What the programs load or call at run time, which shlibdeps cannot see.
for package in qt6-qpa-plugins qt6-wayland; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
[[ $recommends == *xdg-desktop-portal* ]] || fail "Recommends lacks xdg-desktop-portal"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
grep -qE '^[EW]:' "$work/lintian.log" && fail "lintian reports errors or warnings"

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/grabora usr/bin/grabora-cli usr/share/man/man1/grabora.1.gz usr/share/man/man1/grabora-cli.1.gz \
            usr/share/bash-completion/completions/grabora-cli usr/share/applications/grabora.desktop \
            usr/share/metainfo/org.example.grabora.metainfo.xml usr/share/icons/hicolor/48x48/apps/grabora.png \
            usr/share/icons/hicolor/256x256/apps/grabora.png usr/share/grabora/translations/grabora_en.qm \
            usr/share/grabora/translations/grabora_zh_CN.qm usr/share/grabora/Accents/pointer.bmp; do
    [[ -e $root/$file ]] || fail "the package lacks $file"
done
# Hardened as dpkg-buildflags asks: full RELRO with immediate binding everywhere, and in the
# programs the stack protector's and _FORTIFY_SOURCE's checked calls.
module=$(find "$root/usr/lib" -name 'libgrabora-text.so')
[[ -n $module ]] || fail "the package lacks the text engine module"
qtcore=$(find "$root/usr/lib" -name 'libgrabora-cli-qtcore.so')
[[ -n $qtcore ]] || fail "the package lacks grabora-cli's Qt Core module"
ocr=$(find "$root/usr/lib" -name 'libgrabora-ocr.so')
[[ -n $ocr ]] || fail "the package lacks the text recognition module"
program=$(find "$root/usr/lib" -name 'libgrabora-app.so')
[[ -n $program ]] || fail "the package lacks the program's module"
for binary in "$root/usr/bin/grabora" "$root/usr/bin/grabora-cli" "$module" "$qtcore" "$ocr" "$program"; do
    segments=$(readelf -lW "$binary") dynamic=$(readelf -dW "$binary")
    grep -q GNU_RELRO <<<"$segments" || fail "$binary has no RELRO segment"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$binary is not linked with -z now"
done
for binary in "$root/usr/bin/grabora" "$root/usr/bin/grabora-cli"; do
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$binary is built without the stack protector"
    grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "$binary is built without _FORTIFY_SOURCE"
done

desktop-file-validate "$root/usr/share/applications/grabora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.grabora.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"

cli=$root/usr/bin/grabora-cli
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
unset DISPLAY WAYLAND_DISPLAY GRABORA_HOME LANGUAGE

# The installed launcher finds the program's module, which answers in the user's language.
version=$(LC_ALL=C "$root/usr/bin/grabora" --version)
[[ $version == "Grabora "* ]] || fail "grabora --version printed '$version'"
usage=$(LC_ALL=en_US.UTF-8 "$root/usr/bin/grabora" --help)
[[ $usage == "Usage: grabora "* ]] || fail "grabora --help printed '$usage'"

version=$(LC_ALL=C "$cli" --version)
[[ $version == "grabora-cli "* ]] || fail "--version printed '$version'"

# A picture in, through the shadow and a stamp shipped in the package (named bare), out as PNG.
LC_ALL=C "$cli" info "$root/usr/share/grabora/Accents/pointer.bmp" | grep -q '^bmp ' || fail "info"
LC_ALL=C "$cli" process "$root/usr/share/grabora/Accents/pointer.bmp" -o "$work/out.png" --set Shadow=1 \
    --stamp 5,5,pointer.bmp || fail "process"
LC_ALL=C "$cli" info "$work/out.png" | grep -q '^png ' || fail "the processed picture does not read back"
# A caption needs the text engine module, installed in the package's library folder.
LC_ALL=C QT_QPA_PLATFORM=offscreen "$cli" process "$work/out.png" -o "$work/captioned.bmp" --caption Grabora ||
    fail "process with a caption"

# The installed catalogues are found: English for an English locale, Chinese for a Chinese one.
english=$(LC_ALL=en_US.UTF-8 "$cli" info "$work/missing.png" 2>&1 || true)
[[ $english == *"Error loading the picture (No such file or directory)"* ]] || fail "English: $english"
chinese=$(LC_ALL=zh_CN.UTF-8 "$cli" frobnicate 2>&1 || true)
[[ $chinese == *"未知命令"* ]] || fail "Chinese: $chinese"
echo "PASS"

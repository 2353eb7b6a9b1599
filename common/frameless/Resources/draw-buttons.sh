#!/usr/bin/env bash
# Draws the title bar's button images (38 x 38; normal, hover "_h", pressed "_p")
# and the 24 x 24 logo. Run from this folder after changing a colour or a glyph.
set -euo pipefail

glyph_normal='#C9CDD4'
glyph_active='#FFFFFF'
back_hover='#343B4A'
back_pressed='#2A303C'
close_hover='#E5484D'
close_pressed='#B9383C'

# button <name> <draw primitives>
button() {
  local name=$1 glyph=$2
  convert -size 38x38 xc:none -fill none -stroke "$glyph_normal" +antialias -strokewidth 1 -draw "$glyph" "$name.png"
  local hover=$back_hover pressed=$back_pressed
  if [ "$name" = close ]; then hover=$close_hover pressed=$close_pressed; fi
  convert -size 38x38 "xc:$hover" -fill none -stroke "$glyph_active" +antialias -strokewidth 1 -draw "$glyph" "${name}_h.png"
  convert -size 38x38 "xc:$pressed" -fill none -stroke "$glyph_active" +antialias -strokewidth 1 -draw "$glyph" "${name}_p.png"
}

mkdir -p StyleWindow
cd StyleWindow
button minimize 'line 14,19 24,19'
button maximize 'rectangle 14,14 24,24'
button restore 'rectangle 14,16 22,24 line 16,16 16,14 line 16,14 24,14 line 24,14 24,22 line 24,22 22,22'
button close 'line 14,14 24,24 line 24,14 14,24'
cd ..

convert -size 24x24 xc:none -fill '#3D8BFD' -stroke none -draw 'roundrectangle 1,1 22,22 5,5' \
  -fill '#FFFFFF' -draw 'rectangle 7,6 10,17 rectangle 7,15 17,17' Lumaris.png

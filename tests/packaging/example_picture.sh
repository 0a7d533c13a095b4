# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced: example_picture_faults PICTURE prints what is wrong with the picture a viewer kept
# of the examples' drawing (examples/polylines.*), nothing when it is right. The picture is
# 800 x 600, row = 600 - y: the green frame, the red zigzag's corners, the blue cross line,
# black around them, and the yellow text hanging below (120, 560), yellow nowhere else.
example_picture_faults() {
  local picture=$1
  [ -s "$picture" ] || { echo "no picture"; return; }
  [ "$(identify -format "%wx%h" "$picture")" = 800x600 ] || echo "the picture is not 800 x 600"
  local expected="srgb(0,255,0) srgb(0,255,0) srgb(0,255,0) srgb(0,255,0) srgb(255,0,0) srgb(255,0,0) srgb(255,0,0) srgb(0,0,255) srgb(0,0,255) srgb(0,0,0) srgb(0,0,0) srgb(0,0,0)"
  local seen
  seen=$(convert "$picture" -format "%[pixel:p{300,500}] %[pixel:p{100,300}] %[pixel:p{700,300}] %[pixel:p{500,100}] %[pixel:p{250,200}] %[pixel:p{350,400}] %[pixel:p{650,200}] %[pixel:p{400,200}] %[pixel:p{400,400}] %[pixel:p{50,50}] %[pixel:p{750,550}] %[pixel:p{600,450}]" info:)
  [ "$seen" = "$expected" ] || echo "pixels are '$seen', not '$expected'"
  local yellowText yellowAll
  yellowText=$(convert "$picture" -crop 400x40+110+35 +repage -fill black +opaque yellow -fill white -opaque yellow -format "%[fx:round(mean*w*h)]" info:)
  yellowAll=$(convert "$picture" -fill black +opaque yellow -fill white -opaque yellow -format "%[fx:round(mean*w*h)]" info:)
  [ "$yellowText" -gt 100 ] && [ "$yellowText" = "$yellowAll" ] \
    || echo "$yellowText yellow pixels of text where it hangs, $yellowAll in all"
}

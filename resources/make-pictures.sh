#!/usr/bin/env bash
# Makes the pictures the windows use: the wood-grain texture in three sizes, the program icon,
# and "main.jpg", the main window's background. Needs ImageMagick (convert). The output is
# committed; run this again only to change the pictures.
set -euo pipefail
cd "$(dirname "$0")"

# Stretched noise, waved a little, coloured through a light-wood gradient.
wood() { # width height seed output
    convert -size 24x$(($2 / 2)) xc: -seed "$3" +noise Random -channel R -separate +channel \
        -resize "$1x$(($2 + 20))!" -wave 5x260 -gravity center -crop "$1x$2+0+0" +repage \
        -auto-level -type TrueColor \( -size 1x256 gradient:'#c99a5e-#f3e2bf' \) -clut \
        -strip -type TrueColor -quality 88 "$4"
}

wood 800 600 7 wood-800x600.jpg
convert wood-800x600.jpg -crop 290x302+40+30 +repage -strip -quality 88 wood-290x302.jpg
convert wood-800x600.jpg -crop 169x63+300+200 +repage -strip -quality 88 wood-169x63.jpg

# The icon: a page with a folded corner on a wooden square, and a blue "Q".
icon() { # size output
    local s=$1 m=$(($1 / 8)) f=$(($1 / 4))
    convert -size "${s}x${s}" xc:none \
        -fill '#c99a5e' -stroke '#6b4423' -strokewidth 1 -draw "rectangle 0,0 $((s - 1)),$((s - 1))" \
        -fill white -stroke '#404040' \
        -draw "polygon $m,$m $((s - m - f)),$m $((s - m - 1)),$((m + f)) $((s - m - 1)),$((s - m - 1)) $m,$((s - m - 1))" \
        -fill '#c0c0c0' -draw "polygon $((s - m - f)),$m $((s - m - f)),$((m + f)) $((s - m - 1)),$((m + f))" \
        -stroke none -fill '#0000c0' -font DejaVu-Serif-Bold -pointsize $((s * 5 / 8)) \
        -gravity center -annotate +0+$((s / 16)) 'Q' \
        -background white -alpha remove +dither -colors 16 -strip \
        -define png:exclude-chunks=date,time "PNG8:$2"
}
icon 32 icon-32.png
icon 16 icon-16.png

# The main window's picture: a wood panel with a dark rim along the window's outline.
outline='3,12 115,36 132,12 163,23 191,3 217,21 251,8 266,30 378,3 343,79 380,91 361,112
 390,131 362,150 382,172 346,184 350,183 390,261 277,235 261,262 229,249 200,269 176,249
 139,263 125,239 14,269 50,192 13,180 31,159 4,139 31,121 9,96 44,87 2,10'
convert wood-800x600.jpg -crop 400x280+380+300 +repage \
    -fill none -stroke '#6b4423' -strokewidth 5 -draw "polygon $outline" \
    -stroke '#fff3d8' -strokewidth 1 -draw "polygon $outline" \
    -strip -quality 90 main.jpg

# The desktop icon, scalable: the same wooden square, page and blue "Q", drawn as SVG, then
# rendered for the icon theme's fixed sizes. Needs rsvg-convert (librsvg2-bin).
cat > ../data/icons/quilvane.svg <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Quilvane</title>
  <defs>
    <linearGradient id="wood" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#f3e2bf"/>
      <stop offset="0.45" stop-color="#dcb57f"/>
      <stop offset="1" stop-color="#c99a5e"/>
    </linearGradient>
    <linearGradient id="blue" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2a4fd8"/>
      <stop offset="1" stop-color="#0000a0"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="28" fill="url(#wood)" stroke="#6b4423" stroke-width="8"/>
  <path d="M40 56 Q96 48 140 60 T216 56" fill="none" stroke="#b8864c" stroke-width="5" opacity="0.6"/>
  <path d="M40 200 Q100 190 150 204 T216 196" fill="none" stroke="#b8864c" stroke-width="5" opacity="0.6"/>
  <path d="M52 36 H164 L204 76 V220 H52 Z" fill="#ffffff" stroke="#404040" stroke-width="6" stroke-linejoin="round"/>
  <path d="M164 36 V76 H204 Z" fill="#c0c0c0" stroke="#404040" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="126" cy="142" r="46" fill="none" stroke="url(#blue)" stroke-width="20"/>
  <path d="M142 160 L182 204" stroke="url(#blue)" stroke-width="22" stroke-linecap="round"/>
</svg>
SVG
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" ../data/icons/quilvane.svg \
        | convert - -strip -define png:exclude-chunks=date,time "../data/icons/quilvane-$size.png"
done

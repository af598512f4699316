#!/usr/bin/env bash
# svg-icon.sh <bmp> <geometry> <svg>: the part <geometry> (WxH+X+Y) of a
# picture as a scalable icon, each pixel a unit square on the picture's
# own grid and black left out, as the game leaves it transparent. Runs of
# one colour along a row become one rectangle, so no seam shows between
# them; crispEdges keeps the edges sharp at every size. Run by the build.
set -euo pipefail
bmp=$1
geometry=$2
out=$3
width=${geometry%%x*}
height=${geometry#*x}
height=${height%%+*}

# "x,y: (r,g,b)  #RRGGBB ..." for every pixel, row by row.
convert "$bmp" -crop "$geometry" +repage -depth 8 txt:- |
  awk -v width="$width" -v height="$height" '
    function flush() {
      if (run > 0 && colour != "#000000")
        printf "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n",
          start, row, run, colour
      run = 0
    }
    BEGIN {
      print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\"",
        width * 16, height * 16
      printf " viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n", width, height
    }
    /^#/ { next }
    {
      split($1, at, /[,:]/)
      x = at[1] + 0; y = at[2] + 0
      if (y != row || $3 != colour) { flush(); row = y; start = x; colour = $3 }
      run++
    }
    END { flush(); print "</svg>" }
  ' >"$out.tmp"
mv "$out.tmp" "$out"

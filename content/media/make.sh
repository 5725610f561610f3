#!/usr/bin/env bash
# Makes the demo course's clips (they are kept in the repository; run again after a change):
# fall.ogv, a ball falling freely beside a scale, and story.ogg, the teacher's spoken remark.
# Needs ffmpeg, sox and espeak-ng.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# One metre is 23 pixels: the ball drops 12.6 m (290 px) in 1.6 s, as g = 9.8 m/s² says, rests
# 0.4 s and drops again.
y='20+min(113.3*pow(mod(t\,2)\,2)\,290)'
tt='min(mod(t\,2)\,1.6)'
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=0xF4F6FA:s=480x360:d=8:r=25" \
  -f lavfi -i "color=c=0xCC3333:s=30x30:d=8:r=25" -filter_complex "\
drawbox=x=0:y=340:w=480:h=20:color=0x667788:t=fill,\
drawbox=x=120:y=20:w=3:h=320:color=0x333333:t=fill,\
drawbox=x=110:y=20:w=14:h=2:color=black:t=fill,drawbox=x=110:y=135:w=14:h=2:color=black:t=fill,\
drawbox=x=110:y=250:w=14:h=2:color=black:t=fill,\
drawtext=fontfile=$font:text='0':x=92:y=14:fontsize=14,drawtext=fontfile=$font:text='5 м':x=76:y=129:fontsize=14,\
drawtext=fontfile=$font:text='10 м':x=68:y=244:fontsize=14,\
drawtext=fontfile=$font:text='t = %{eif\:floor($tt)\:d},%{eif\:mod(floor($tt*100)\,100)\:d\:2} с':x=320:y=30:fontsize=22:fontcolor=0x223355[scene];\
[scene][1:v]overlay=x=225:y='$y':eval=frame" \
  -c:v libtheora -q:v 7 fall.ogv
espeak-ng -v ru -s 150 -w /tmp/story.wav \
  "Шарик падает без начальной скорости. За каждую следующую десятую долю секунды он пролетает всё больший путь: скорость растёт равномерно, на девять и восемь десятых метра в секунду за каждую секунду."
sox /tmp/story.wav -r 22050 story.ogg
rm -f /tmp/story.wav

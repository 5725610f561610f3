#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a while.
#
#   scripts/fuzz.sh archive|ini|test|swf|picture|structure|action|page|options [SECONDS]   (default 180)
#
# archive:   arbitrary bytes as an archive (open, look-up, extraction, directory reader).
# ini:       arbitrary bytes as an INI text.
# test:      arbitrary bytes as a test file (parse, list data, every question rendered).
# swf:       arbitrary bytes as a Flash movie (read, patch, read the patched movie again).
# picture:   arbitrary bytes as a picture of any format, decoded by content within the size limits.
# structure: arbitrary bytes as a structure file, built into a window offscreen, first action run.
# action:    arbitrary bytes as action strings (one a line) run by a small window's engine.
# page:      arbitrary bytes as an HTML page in the HTML control: layout (odd-sized pages in small
#            pieces), scrolling, a narrower window, an anchor, select all, form controls, painting,
#            printed pages.
# options:   arbitrary bytes as options.txt, and the exam assembled from it.
# The last four run offscreen beside the demo course's archive, their engines sandboxed (no
# program started, nothing printed or opened outside, no modal window).
# The growing corpus stays in build-fuzz/corpus/NAME between runs; a crash, leak or timeout
# (30 seconds) is written to build-fuzz/crashes/NAME/ and the run stops with a non-zero status.
# Reproduce one with: build-fuzz/bin/TARGET FILE
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

case "${1:-}" in
  archive) target=fuzz_open_pack ;;
  ini) target=fuzz_ini_file ;;
  test) target=fuzz_test_file ;;
  swf) target=fuzz_swf_movie ;;
  picture) target=fuzz_picture ;;
  structure) target=fuzz_structure ;;
  action) target=fuzz_action ;;
  page) target=fuzz_page ;;
  options) target=fuzz_options ;;
  *) sed -n '2,22s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac
name="$1"
seconds="${2:-180}"

"$root/scripts/deps.sh" --fuzz
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEDAR_FUZZ=ON -DVEDAR_TESTS=OFF -DVEDAR_BENCH=OFF >/dev/null
# The machine is shared: two jobs at most.
cmake --build "$build" --target "$target" vedar-pack -j2

# Seeds are made afresh from text each run, so no binary files live in the repository.
seeds="$build/seeds/$name"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus/$name" "$build/crashes/$name"
case "$name" in
  archive)
    src="$build/seeds/archive-folder"
    rm -rf "$src"
    mkdir -p "$src/Pages/Sect01" "$src/pic"
    printf '<html><body>Page one</body></html>\r\n' >"$src/Pages/Sect01/Page1.htm"
    printf 'Hidden answers\r\n1=2\r\n' >"$src/pic/key.txt"
    printf '[Course]\r\nName=Demo\r\n' >"$src/struct.ini"
    : >"$src/empty.txt"
    ASAN_OPTIONS=detect_leaks=0 "$build/bin/vedar-pack" create "$seeds/valid.dat" "$src" \
      --scramble '*.txt' >/dev/null
    : >"$seeds/empty.dat"
    printf 'BMA\0\0\0\0' >"$seeds/short-header.dat"
    ;;
  test)
    # The demo course's test files, in either encoding.
    cp "$root"/content/interface/tests/*.xml "$seeds/"
    ;;
  swf)
    # The demo course's movies, as the build writes them.
    cmake --build "$build" --target vedar-movies >/dev/null
    "$build/bin/vedar-movies" "$seeds" >/dev/null 2>&1 || true
    ;;
  picture)
    # The demo course's pictures, every format it has.
    find "$root/content/interface" \( -name '*.jpg' -o -name '*.png' -o -name '*.gif' -o -name '*.bmp' \) \
      -exec cp {} "$seeds/" \;
    ;;
  structure)
    # The demo course's windows.
    cp "$root"/content/interface/struct_*.txt "$seeds/"
    ;;
  action)
    # Commands of every kind, naming the controls of the fuzz target's window.
    printf 'label*lbl*text//visible*lbl*0//enabled*but*0\nclick_but*but\nclick_spbut*spb\nspbutton_down*spb*1\n' >"$seeds/controls"
    printf 'html_load*html*book\\alg.htm\nhtml_back*html\nhtml_forward*html\nhtml_go_top*html\nhtml_go_history*html*1\nhtml_sel_all*html\n' >"$seeds/html"
    printf 'tree_open*nav*book\\alg_quad.htm\ntree_next*nav\ntree_prev*nav\ntree_expand*nav\ntree_collapse*nav\ntree_go_history*nav*0\ntree_add_favorite*nav\n' >"$seeds/tree"
    printf 'treeex_go*toc*book\\el.htm\ntreeex_next*toc\ntreeex_prev*toc\ntreeex_check_all*toc\ntreeex_un_check_all*toc\ntreeex_add_favorite*toc\ntreeex_show_or_hide*toc\n' >"$seeds/treeex"
    printf 'combo_load*cmb*lists\\topics.txt\nimg_load*img*gallery\\sine.jpg\nimg_visible*img*0\nform_maxi\nform_mini\nmenu_show*menu*but\nmenu_del_favore*x\n' >"$seeds/lists"
    printf 'flash_load*flash*flash\\experiment.swf\nflash_pause*flash\nflash_stop*flash\nflash_play*flash\n' >"$seeds/flash"
    printf 'panel_show_or_hide*left//split_show_or_hide*split\nsbutton_down*spb\nbutton_show_or_hide*but\nform_show*struct_about.txt\nhelp_id*x//test*a*b//nil\nform_close*1\n' >"$seeds/windows"
    ;;
  page)
    # The demo course's pages and the viewer's test pages.
    find "$root/content/interface" "$root/tests/controls/pages" -name '*.htm' -exec cp {} "$seeds/" \;
    ;;
  options)
    cp "$root/content/interface/options.txt" "$seeds/"
    printf 'timer=1\r\ndir_test=tests\\\r\nfile_test=tests\\partA1.xml;tests\\partB1.xml\r\ncount_test=99;1\r\ntype_test=5;0\r\nfrom_test=2;0\r\nto_test=1;3\r\nneed_title=0;1\r\n' >"$seeds/lists.txt"
    ;;
  ini)
    printf '; comment\r\n[Course]\r\nName = Demo \r\nTopics=2\r\n\r\n[topic1]\nFile=a\\b.htm\nno equals\n[Topic1]\rFile=c.htm\r[]\n=value\n[Last' >"$seeds/structure.ini"
    printf '[A]\r\nkey=1\0[B]\r\nkey=2\r\n' >"$seeds/zero-byte.ini"
    ;;
esac

# Dictionaries: the words the program looks for, taken from its sources, and numbers at the ends
# of int.
words() { grep -ohE "$1" "${@:2}" | grep -oE '"[a-z_0-9-]+"' | sort -u; }
dict=()
case "$name" in
  structure)
    { words '(key|type|n|name) == "[a-z_0-9]+"' "$root"/src/structure/*.cpp "$root"/src/controls/*.cpp \
        "$root"/src/media/*.cpp
      printf '"%s"\n' '[' ']' '=' '*' ';' '//' '\x0D\x0A' 2147483647 -2147483648 99999999 '%'; } \
      >"$build/seeds/$name.dict"
    dict=(-dict="$build/seeds/$name.dict") ;;
  action)
    { words '"[a-z_]+"' "$root/src/structure/skDispatch.cpp"
      printf '"%s"\n' '*' '//' but spb lbl cmb toc nav img flash trk html menu back left right split \
        2147483647 -2147483648; } \
      >"$build/seeds/$name.dict"
    dict=(-dict="$build/seeds/$name.dict") ;;
  page)
    # Tags, attributes and style words the viewer reads itself.
    { words '"[a-z][a-z0-9-]*"' "$root"/src/controls/uHtml{Elements,Forms,Style,Container}.cpp
      printf '"%s"\n' '<' '>' '=\"' '</' 'px' '%' 2147483647 -2147483648 2222222222; } \
      >"$build/seeds/$name.dict"
    dict=(-dict="$build/seeds/$name.dict") ;;
  options)
    { grep -ohE 'Value\("[A-Za-z_]+"\)' "$root/src/app/uOptions.cpp" | grep -oE '"[A-Za-z_]+"' | sort -u
      printf '"%s"\n' '=' ';' '\x0D\x0A' 2147483647 -2147483648 1000000; } >"$build/seeds/$name.dict"
    dict=(-dict="$build/seeds/$name.dict") ;;
esac

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
flags=(-timeout=30)
case "$name" in
  structure|action|page|options)
    # Qt's caches grow with every new input, so libFuzzer's leak check after each input would run
    # nearly always (three times the work); LeakSanitizer still checks the whole run at its end.
    # A window with a clip waits about two seconds for the media system to stop: quicker inputs
    # get more turns.
    flags+=(-detect_leaks=0 -entropic_scale_per_exec_time=1) ;;
esac
exec "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "${flags[@]}" "${dict[@]}" \
  -artifact_prefix="$build/crashes/$name/" "$build/corpus/$name" "$seeds"

#!/bin/sh
# Runs the benchmarks the README's performance table comes from, pinned to
# two cores (CORES, 6,7 by default), under a virtual display, with the load
# before and after each. The benchmarks that time a first run (the first
# load, checkpoints or draws in a process) each run alone in a fresh process.
#   tests/benchmarks/run_benchmarks.sh [build folder] [filter]
# The build folder defaults to build/rel (configured as Release, with the
# targets orvelle_benchmarks and orvelle built: the start-up benchmarks
# start the program); a filter (a regular expression of benchmark names)
# runs only those.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/rel}
only=${2:-}
cores=${CORES:-6,7}
program="$build/tests/orvelle_benchmarks"
[ -x "$program" ] || { echo "run_benchmarks: build the target orvelle_benchmarks in $build first" >&2; exit 1; }

run() {
    case "$1" in *"$only"*) ;; *) [ -n "$only" ] && return 0 ;; esac
    echo "== $1 (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
    sync
    xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96 -nolisten tcp" taskset -c "$cores" "$program" \
        --benchmark_filter="$1" --benchmark_counters_tabular=true || status=1
    echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

status=0
# A first run in a process of its own (the text site's record is written by
# a run before the one timed).
rm -f "${TMPDIR:-/tmp}/orvelle-bench-text-site.record"
run 'BM_LoadTextSiteFirstInProcess' >/dev/null
# The slide show's first publish of a session (alone, and through the
# windows), its pictures checked by a process before.
rm -f "${TMPDIR:-/tmp}/orvelle-slideshow-bench-verdicts"
run 'BM_SlideShowFirstPublishNewSessionBesideCp' >/dev/null
rm -f "${TMPDIR:-/tmp}/orvelle-publish-window-verdicts"
run 'BM_PublishThroughTheWindowsBesideCp/site:2' >/dev/null
for first in 'BM_LoadTextSiteFirstInProcess' 'BM_UndoFirstCheckpointsWithSiteOpen' 'BM_TableFirstDraw20By50' \
             'BM_TextObjectsFirstDraw1000' 'BM_CssMenuFirstFrameBesideSolidSquare' \
             'BM_CanvasDrawWholePageFirstPaints' 'BM_FirstSaveAfterOpen' 'BM_FirstPublishAfterOpen' \
             'BM_SlideShowFirstPublishNewSessionBesideCp' 'BM_PublishThroughTheWindowsBesideCp/site:2'; do
    run "$first"
done
# The rest, program and peer alternating inside each.
for pair in 'BM_StartBesidePlainProgram|BM_StartBeforeMainBesidePlainProgram' \
            'BM_SaveSiteBesideMemcpy|BM_LoadSiteBesideMemcpy|BM_UndoSnapshotBesideMemcpy' \
            'BM_SaveSiteToFileBesideWrite|BM_LoadSiteFromFileBesideRead|BM_BuildSite' \
            'BM_SaveTextSiteBesideMemcpy|BM_LoadTextSiteBesideMemcpy' 'BM_FirstPublishTextSiteBesideCp|BM_FirstPublishStyledTextSiteBesideCp' \
            'BM_PublishThroughTheWindowsBesideCp/site:[01]' \
            'BM_CanvasDrawWholePage/|BM_CanvasDragFrameWholeCanvas|BM_CssMenuCanvasFrame' \
            'BM_TableDraw20By50|BM_TableCanvasFrame20By50|BM_TableDragLargerFrame20By50|BM_TextObjectsDraw1000' \
            'BM_TableDragOnShownCanvas20By20' \
            'BM_UndoOfOneObjectMoveOnALargePage|BM_UndoInTheMainWindow' 'BM_NudgeInTheMainWindow' 'BM_PointerOnALargePage' \
            'BM_GalleryBesidePeer|BM_AlbumBesidePeer' \
            'BM_SlideShowSequenceBesideCp|BM_SlideShowConveyerBeltBesideCp' \
            'BM_FilePublisherBesideCp' \
            'BM_ShapePublishBesidePeer200|BM_LogoPublishBesidePeer200|BM_NavigationBarPublishBesidePeer100Pages' \
            'BM_GenerateSiteBesideCopy' 'BM_GaussianBlur|BM_Rotate' 'BM_FtpPublishSmallFiles/2000/' \
            'BM_LongText' 'BM_TypingLargeTextBesidePlainControl|BM_TypingAfterCanvasRepaintsBesidePlainControl'; do
    run "$pair"
done
exit $status

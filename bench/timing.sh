# shellcheck shell=bash
# Shared by the whole-process comparison scripts: their common inputs, and timing commands
# alternately with medians reported.
#   repeats  runs per contender ($1 of the script, default 7)
#   sizes    the picture sizes the comparisons run at (GRABORA_BENCH_SIZES, default both)
#   screens  the seeded screenshot pictures (drawn once if missing)
#   cli      the grabora-cli under test (GRABORA_CLI, default build/grabora-cli)
#   py       the system Python with Pillow
#   work     a scratch folder removed at exit
repeats=${1:-7}
sizes=${GRABORA_BENCH_SIZES:-1920x1080 3840x2160}
screens=${GRABORA_SCREENS:-/tmp/grabora-screens}
[ -f "$screens/shot-3840x2160.ppm" ] || bash bench/make-screenshots.sh >/dev/null
cli=${GRABORA_CLI:-$PWD/build/grabora-cli}
py=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
#   add_run LABEL 'COMMAND' OUTPUT   registers a contender (OUTPUT: the file it writes, for its size)
#   run_all REPEATS                  runs every contender REPEATS times, alternating, and prints a table

labels=()
commands=()
outputs=()

add_run() {
  labels+=("$1")
  commands+=("$2")
  outputs+=("$3")
}

now_ns() { date +%s%N; }

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

run_all() {
  local repeats=$1 i r start
  local -a samples
  for ((i = 0; i < ${#labels[@]}; i++)); do samples[i]=""; done
  for ((r = 0; r < repeats; r++)); do
    for ((i = 0; i < ${#labels[@]}; i++)); do
      start=$(now_ns)
      if ! bash -c "${commands[i]}" >/dev/null 2>&1; then
        samples[i]="failed"
        continue
      fi
      [ "${samples[i]}" = failed ] || samples[i]+="$(( ($(now_ns) - start) / 1000 ))"$'\n'
    done
  done
  printf '%-46s %12s %12s\n' "contender" "median ms" "bytes"
  for ((i = 0; i < ${#labels[@]}; i++)); do
    if [ "${samples[i]}" = failed ]; then
      printf '%-46s %12s %12s\n' "${labels[i]}" "failed" "-"
    else
      local ms bytes
      ms=$(printf '%s' "${samples[i]}" | median | awk '{printf "%.1f", $1 / 1000}')
      bytes=$(stat -c %s "${outputs[i]}" 2>/dev/null || echo -)
      printf '%-46s %12s %12s\n' "${labels[i]}" "$ms" "$bytes"
    fi
  done
  labels=(); commands=(); outputs=()
}

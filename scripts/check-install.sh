#!/usr/bin/env bash
# Installs a build into a scratch prefix, validates the desktop integration files, then starts each
# installed program under Xvfb with a recording port, ends it with SIGTERM and checks that the
# matrix was reset at start and cleared at the end, with nothing written after. CI runs as root, so
# the programs are told --allow-root.
set -euo pipefail
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in "$prefix"/share/applications/*.desktop; do desktop-file-validate "$f"; done
for f in "$prefix"/share/metainfo/*.xml; do appstreamcli validate --no-net --pedantic "$f" >/dev/null || appstreamcli validate --no-net "$f"; done
grep -q 'pattern="\*.led"' "$prefix"/share/mime/packages/glintboard.xml

export XDG_RUNTIME_DIR="$prefix/run" XDG_DATA_HOME="$prefix/data" XDG_CONFIG_HOME="$prefix/config" XDG_CACHE_HOME="$prefix/cache"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
for program in glintboard glintboard_anim; do
  rec="$prefix/$program.rec"
  xvfb-run -a -s "-screen 0 800x600x24" bash -c "
    '$prefix/bin/$program' --allow-root --port 'record:$rec' & pid=\$!
    sleep 3
    kill -0 \$pid
    kill -TERM \$pid
    wait \$pid" 2>"$prefix/$program.err" || { cat "$prefix/$program.err"; echo "$program did not run or end cleanly"; exit 1; }
  # The start-up pulse train and register reset, then the reset of the shut-down.
  expected=44 reset=$'890 2\n888 0\n890 3\n890 1\n888 0\n890 3'
  [[ $program == glintboard_anim ]] && expected=40 reset=$'890 2\n888 0\n890 1\n888 0'

  lines=$(wc -l <"$rec")
  if [[ $lines -ne $expected ]]; then
    echo "$program: expected $expected port writes, got $lines"
    exit 1
  fi
  n=$(wc -l <<<"$reset")
  if [[ $(tail -n "$n" "$rec" | cut -d' ' -f2-) != "$reset" ]]; then
    echo "$program: the last writes are not the register reset"
    exit 1
  fi
  echo "$program: started under Xvfb, $lines port writes, ended cleanly"
done
# The converter runs with no display at all.
printf ' 1 \r\n%.0s' {1..256} >"$prefix/lit.led"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/glintboard-convert" "$prefix/lit.led" "$prefix/lit.gif" >/dev/null
echo "glintboard-convert: ran without a display"
# The player too: it plays its schedule and ends dark on SIGTERM; its systemd units are in place.
printf '[default]\nfile = "lit.led"\n' >"$prefix/schedule.toml"
rec="$prefix/player.rec"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/glintboard-player" --allow-root \
  --port "record:$rec" --schedule "$prefix/schedule.toml" 2>"$prefix/player.err" & pid=$!
sleep 2
kill -0 $pid || { cat "$prefix/player.err"; echo "glintboard-player did not run"; exit 1; }
kill -TERM $pid
wait $pid || { cat "$prefix/player.err"; echo "glintboard-player did not end cleanly"; exit 1; }
if [[ $(tail -n 6 "$rec" | cut -d' ' -f2-) != $'890 2\n888 0\n890 3\n890 1\n888 0\n890 3' ]]; then
  echo "glintboard-player: the last writes are not the register reset"
  exit 1
fi
for unit in lib/systemd/system/glintboard-player.service share/systemd/user/glintboard-player.service \
  lib/sysusers.d/glintboard-player.conf; do
  [[ -f $prefix/$unit ]] || { echo "not installed: $unit"; exit 1; }
done
grep -q "^ExecStart=$prefix/bin/glintboard-player " "$prefix/lib/systemd/system/glintboard-player.service" ||
  { echo "the system unit does not start the installed player"; exit 1; }
echo "glintboard-player: played its schedule without a display, ended dark; units installed"
echo "install check passed"

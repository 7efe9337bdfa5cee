#!/usr/bin/env bash
# Checks the levels of the sources against the table "Layout of the sources" in README.md: every
# #include of a project header, every #include of a Qt header and every target_link_libraries
# must be allowed by the row of the folder it is in. Each breach is printed as
#   file:line: what it uses: why not
# and the check fails. A folder's row names the folders it may use (and through them, what those
# may use) and the Qt modules it may include. Besides its row, a folder's tests/ may use testing/
# and, when the folder uses Qt at all, Qt Test; a folder's tests/ helpers are its own, and what
# several folders' tests share lives in testing/. Every tracked .cpp and .h file must lie in a
# folder of the table, so a new folder needs its row first.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_headers=${QT_HEADERS:-$(pkg-config --variable=includedir Qt6Core 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)}

declare -A uses qt closure
folders=()
failed=0

fail() {
  echo "$1" >&2
  failed=1
}

# The table: | `folder/` | what it holds | `a/`, `b/` | Core, Gui |
while IFS='|' read -r _ folder _ used modules _; do
  folder=$(tr -d '` ' <<<"$folder")
  folder=${folder%/}
  [[ -n $folder ]] || continue
  folders+=("$folder")
  # shellcheck disable=SC2016  # the backticks are the table's, not the shell's
  uses[$folder]=$(grep -o '`[^`]*`' <<<"$used" | tr -d '`' | sed 's:/$::' | tr '\n' ' ' || true)
  qt[$folder]=$(tr -d ' ' <<<"$modules" | tr ',' ' ' | sed 's/^-$//;s/^—$//')
done < <(awk '/^## Layout of the sources/ { on = 1 } on && /^\| `/ { print } on && /^## / && !/Layout/ { exit }' README.md)

if ((${#folders[@]} == 0)); then
  echo "levels: no table found under \"## Layout of the sources\" in README.md" >&2
  exit 1
fi

# The folders a folder may use: its row's, and theirs in turn.
for f in "${folders[@]}"; do
  seen=" " todo="${uses[$f]}"
  while [[ -n ${todo// /} ]]; do
    read -r next todo <<<"$todo"
    [[ $seen == *" $next "* ]] && continue
    if [[ -z ${uses[$next]+set} ]]; then
      fail "levels: README.md: the row of $f/ names $next/, which has no row"
      continue
    fi
    seen+="$next "
    todo+=" ${uses[$next]}"
  done
  closure[$f]=$seen
done

# The folder of the table that holds a path (the longest match), or nothing, into $found.
declare -A folder_cache
folder_of() {
  local dir=${1%/*} best="" f
  if [[ -z ${folder_cache[$dir]+set} ]]; then
    for f in "${folders[@]}"; do
      [[ $1 == "$f"/* && ${#f} -gt ${#best} ]] && best=$f
    done
    folder_cache[$dir]=$best
  fi
  found=${folder_cache[$dir]}
}

may_use() {  # may_use FOLDER IS_TEST OTHER
  [[ $3 == "$1" || ${closure[$1]} == *" $3 "* ]] && return 0
  [[ $2 == 1 && $3 == testing ]]
}

may_use_qt() {  # may_use_qt FOLDER IS_TEST MODULE
  [[ " ${qt[$1]} " == *" $3 "* ]] && return 0
  [[ $2 == 1 && $3 == Test && -n ${qt[$1]// /} ]]
}

qt_text() {  # the Qt modules a folder may use, for the messages
  local list=${qt[$1]:-}
  if [[ -n ${list// /} ]]; then echo "Qt ${list// /, } only"; else echo "no Qt module"; fi
}

allowed_text() {  # what a folder may use, for the messages
  local list=${uses[$1]:-}
  list=${list% }
  if [[ -n ${list// /} ]]; then echo "${list// /\/, }/"; else echo "nothing of the project"; fi
}

# The Qt module(s) that have a header, e.g. "Core", into $found.
declare -A module_of
qt_module() {
  local h=$1 dir
  if [[ -z ${module_of[$h]+set} ]]; then
    module_of[$h]=""
    if [[ $h == Qt*/* ]]; then
      dir=${h%%/*}
      module_of[$h]=${dir#Qt}
    else
      for dir in "$qt_headers"/Qt*/; do
        dir=${dir%/}
        [[ -e $dir/$h ]] && module_of[$h]+="${dir##*/Qt} "
      done
    fi
  fi
  found=${module_of[$h]}
}

# Every #include of a tracked source.
while IFS= read -r file; do
  folder_of "$file"
  folder=$found
  if [[ -z $folder ]]; then
    fail "levels: $file: its folder has no row in the README's table"
    continue
  fi
  is_test=0
  [[ $file == "$folder"/tests/* ]] && is_test=1
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      header=${BASH_REMATCH[1]}
      [[ $header == */* ]] || continue  # beside the file itself
      folder_of "$header"
      other=$found
      [[ -n $other ]] || continue  # not a project header
      if [[ $header == */tests/* && $header != "$folder"/tests/* ]]; then
        fail "levels: $file:$line: includes \"$header\": the tests of $other/ are their own; helpers that several folders' tests share belong in testing/"
      elif ! may_use "$folder" "$is_test" "$other"; then
        fail "levels: $file:$line: includes \"$header\": $folder/ may use $(allowed_text "$folder") (README, Layout of the sources)"
      fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9_/]*)\> ]]; then
      header=${BASH_REMATCH[1]}
      qt_module "$header"
      modules=$found
      [[ -n ${modules// /} ]] || continue  # not a Qt header after all
      ok=0
      for m in $modules; do may_use_qt "$folder" "$is_test" "$m" && ok=1; done
      if ((ok == 0)); then
        fail "levels: $file:$line: includes <$header> (Qt ${modules% }): $folder/ may use $(qt_text "$folder")"
      fi
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(git ls-files '*.cpp' '*.h')

# Every target_link_libraries of a folder's CMakeLists.txt, against the libraries that the
# folders' CMakeLists.txt define.
declare -A library_folder
for f in "${folders[@]}"; do
  [[ -f $f/CMakeLists.txt ]] || continue
  while read -r name; do library_folder[$name]=$f; done < <(
    sed -n 's/^[[:space:]]*add_library(\([A-Za-z0-9_]*\).*/\1/p' "$f/CMakeLists.txt")
done
for f in "${folders[@]}"; do
  cmake_file=$f/CMakeLists.txt
  [[ -f $cmake_file ]] || continue
  # One statement per line, with the line it starts on; comments dropped.
  while read -r line target items; do
    is_test=0
    [[ $target == *_tests ]] && is_test=1
    for item in $items; do
      case $item in
        PUBLIC | PRIVATE | INTERFACE) ;;
        Qt6::*)
          may_use_qt "$f" "$is_test" "${item#Qt6::}" ||
            fail "levels: $cmake_file:$line: $target links $item: $f/ may use $(qt_text "$f")"
          ;;
        *)
          other=${library_folder[$item]:-}
          [[ -n $other ]] || continue  # not a library of the project
          may_use "$f" "$is_test" "$other" ||
            fail "levels: $cmake_file:$line: $target links $item ($other/): $f/ may use $(allowed_text "$f") (README, Layout of the sources)"
          ;;
      esac
    done
  done < <(awk '
    { sub(/#.*/, "") }
    !open && /target_link_libraries[[:space:]]*\(/ { open = 1; start = NR; text = "" ; sub(/.*target_link_libraries[[:space:]]*\(/, "") }
    open { text = text " " $0; if (index($0, ")")) { sub(/\).*/, "", text); print start, text; open = 0 } }
  ' "$cmake_file")
done

if ((failed)); then
  echo "levels: the sources break the README's table of levels (above)" >&2
  exit 1
fi
echo "levels: every #include and target_link_libraries keeps to the README's table"

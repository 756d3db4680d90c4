# shellcheck shell=bash
# What ./dev and its lanes share. Sourced with the repository's root as the working directory.

jobs=${VELMIX_JOBS:-$(nproc)}

fail() {
  echo "dev: $*" >&2
  exit 1
}

# install_packages GROUP...: installs what packages.txt lists for everybody or for one of the groups.
install_packages() {
  local name group wanted=() missing=()
  while read -r name group; do
    [[ -z $name || $name == \#* ]] && continue
    if [[ -z $group || " $* " == *" $group "* ]]; then wanted+=("$name"); fi
  done <packages.txt

  if ! grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release; then
    echo "dev: this is not Debian 12. Install your system's counterparts of: ${wanted[*]}" >&2
    return
  fi
  local installed
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n')
  for name in "${wanted[@]}"; do
    grep -qxF "installed $name" <<<"$installed" || missing+=("$name")
  done
  [[ ${#missing[@]} -gt 0 ]] || return 0

  echo "dev: installing ${missing[*]}"
  local as_root=(env DEBIAN_FRONTEND=noninteractive)
  [[ $EUID -eq 0 ]] || as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [TARGET...]
build_preset() {
  local preset=$1
  shift
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
  cmake --build "build/$preset" --parallel "$jobs" ${1:+--target "$@"}
}

# run_tests PRESET [CTEST ARGS]
run_tests() {
  ctest --test-dir "build/$1" --parallel "$jobs" --output-on-failure --no-tests=error "${@:2}"
}

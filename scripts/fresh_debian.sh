#!/usr/bin/env bash
# Proves the README on a fresh machine: bootstraps a minimal Debian of this machine's own suite
# into a temporary folder, clones a commit into it and runs the README's commands there as a
# newcomer would, in this order: play (a few seconds in a virtual display), test, play again,
# the browser build, then an install into a prefix and the installed game run from another
# folder. Every step must pass and every test step must run tests.
#
# Usage (as root): bash scripts/fresh_debian.sh [COMMIT]     (default: HEAD)
#   UPDRAFT_FRESH_DIR   where the temporary Debian goes (default /var/tmp)
#   UPDRAFT_KEEP_FRESH  1 keeps the folder for a look inside (it is unmounted all the same)
#   UPDRAFT_FRESH_CACHE 0 carries no cache in, as on a machine that never built the game
# The test step's own settings (UPDRAFT_FUZZ_SECONDS, UPDRAFT_JOBS) pass through.
#
# The browser libraries and the browser test's node modules are cached by the project's scripts
# under a key of their versions and recipe; a cache the host already has is copied in, and one
# the run built is copied back out, so a change of version or recipe still rebuilds them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "error: the fresh-machine check bootstraps Debian and mounts into it: run it as root" >&2
  exit 1
fi
ensure_packages debootstrap git util-linux

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || { echo "error: /etc/os-release names no suite" >&2; exit 1; }
mirror=http://deb.debian.org/debian
web_cache=/var/cache/updraft-web
base=$(mktemp -d "${UPDRAFT_FRESH_DIR:-/var/tmp}/updraft-fresh.XXXXXX")
root=$base/root
started=$SECONDS

say() { printf '\n=== fresh %s: %s (%ds)\n' "$suite" "$*" $((SECONDS - started)); }

# Everything is mounted inside a private mount namespace that dies with the run, so nothing of
# the host can stay mounted in the folder; removal still checks, and never crosses a mount.
cleanup() {
  local status=$?
  if findmnt -rn -o TARGET | grep -qF "$root"; then
    findmnt -rn -o TARGET | grep -F "$root" | sort -r | xargs -r -n1 umount -l || true
  fi
  if findmnt -rn -o TARGET | grep -qF "$root"; then
    echo "error: still mounted under $root; left in place" >&2
  elif [ "${UPDRAFT_KEEP_FRESH:-0}" = 1 ]; then
    echo "kept $base"
  else
    rm -rf --one-file-system "$base"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say "bootstrapping a minimal Debian into $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$base/debootstrap.log" 2>&1 || {
  tail -20 "$base/debootstrap.log" >&2
  exit 1
}
# The machine's network comes along: its resolver, and the certificate authorities of its own
# that a proxy on the way may need (with the variable that points Node at them).
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ -d /usr/local/share/ca-certificates ]; then
  cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
if [ -f "${NODE_EXTRA_CA_CERTS:-}" ]; then
  mkdir -p "$root$(dirname "$NODE_EXTRA_CA_CERTS")"
  cp "$NODE_EXTRA_CA_CERTS" "$root$NODE_EXTRA_CA_CERTS"
fi

say "cloning $commit"
git clone -q --no-local --no-checkout "$PWD" "$root/root/updraft"
git -C "$root/root/updraft" checkout -q --detach "$commit"

if [ -d "$web_cache" ] && [ "${UPDRAFT_FRESH_CACHE:-1}" != 0 ]; then
  mkdir -p "$root$web_cache"
  for dir in "$web_cache"/prefix-* "$web_cache"/node-*; do
    [ -f "$dir/.complete" ] && cp -a "$dir" "$root$web_cache/"
  done
fi

# The steps, run inside the new Debian with an environment of its own.
cat >"$root/root/fresh-steps.sh" <<'EOF'
set -euo pipefail
cd /root/updraft
log=/root/fresh.log
step() { printf '\n=== step: %s (at %ds)\n' "$1" "$SECONDS"; }
# ctest and node print a count of the tests they ran; a step that ran none fails.
tests_ran() {
  local ran
  ran=$(grep -E "$1" "$log" | grep -oE '[0-9]+$' | awk '$1 > 0' | wc -l)
  [ "$ran" -ge "$2" ] || { echo "error: expected $2 test runs matching '$1', saw $ran" >&2; exit 1; }
}
# A virtual display is the machine's, not the game's: a newcomer has a screen.
apt-get update -qq >/dev/null
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null 2>&1

# The optimised build must be free of warnings too, though it does not stop on them.
no_warnings() {
  ! grep -E 'warning:' "$1" || { echo "error: the build above warned" >&2; exit 1; }
}
step "play"
xvfb-run -a bash scripts/play.sh --frames 180 2>&1 | tee /root/play.log
no_warnings /root/play.log
step "test"
bash scripts/test.sh 2>&1 | tee "$log"
tests_ran 'tests passed, 0 tests failed out of' 2
tests_ran '^(# |ℹ )pass [0-9]+$' 1
grep -q '^fuzzing passed' "$log" || { echo "error: the fuzz step did not report a pass" >&2; exit 1; }
step "play again"
xvfb-run -a bash scripts/play.sh --frames 180 2>&1 | tee /root/play.log
no_warnings /root/play.log
step "browser build"
bash scripts/web.sh --build
test -f build-web/site/index.html
step "install"
cmake --install build-play --prefix /opt/updraft >/dev/null
game=$(find /opt/updraft -name updraft -type f -perm -u+x | head -1)
[ -n "$game" ] || { echo "error: the install holds no updraft executable" >&2; exit 1; }
cd /tmp
"$game" --version
"$game" --headless --frames 120 >/tmp/report.json
grep -q '"frames": *120' /tmp/report.json || { cat /tmp/report.json; exit 1; }
xvfb-run -a "$game" --frames 120
echo "installed game ran from $PWD: $game"
step "done"
EOF

say "running the README's commands"
pass=(UPDRAFT_FUZZ_SECONDS UPDRAFT_JOBS NODE_EXTRA_CA_CERTS http_proxy https_proxy no_proxy)
envs=(HOME=/root LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
for name in "${pass[@]}"; do
  [ -n "${!name:-}" ] && envs+=("$name=${!name}")
done
# A new PID namespace too: whatever the steps leave running (a display, a browser) ends with them.
unshare --mount --pid --fork --propagation private /bin/bash -euo pipefail -c '
  root=$1; shift
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  exec chroot "$root" /usr/bin/env -i "$@" /bin/bash /root/fresh-steps.sh
' fresh "$root" "${envs[@]}"

# Keep what the run built for the next one.
for dir in "$root$web_cache"/prefix-* "$root$web_cache"/node-*; do
  [ -f "$dir/.complete" ] || continue
  [ -e "$web_cache/$(basename "$dir")" ] && continue
  mkdir -p "$web_cache"
  cp -a "$dir" "$web_cache/"
done
say "every step passed"

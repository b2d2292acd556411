# Sourced by the scripts that change the system (setup.sh, deb.sh,
# test-deb.sh): AsRoot runs a command as root, directly when we are root and
# through sudo otherwise. Without either it names WHAT needed root and fails,
# so a stage never half-runs as an ordinary user.
#   RequireRoot WHAT   sets up AsRoot or fails with the message
#   AsRoot CMD...      runs CMD as root
RequireRoot() {
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "$1 and neither root nor sudo" >&2
    exit 1
  fi
}

AsRoot() {
  "${as_root[@]}" "$@"
}

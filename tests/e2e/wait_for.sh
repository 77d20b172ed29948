# Sourced by the real-window tests.
# wait_for SECONDS COMMAND [ARGS...]: polls the command until it succeeds
# (status 0) or the seconds run out (status 1).
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

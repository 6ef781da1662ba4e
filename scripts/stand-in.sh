# Sourced by run.sh. start_stand_in <application folder> starts the gateway
# stand-in when kestrin.ini points at this computer and no program listens on
# its port yet, and says which stand-in Pellix uses. sim_pid is the process it
# started (empty when none); stop_stand_in ends it.

sim_pid=""
sim_out=""

stand_in_ini_value() {
  grep -iE "^[[:space:]]*$2[[:space:]]*=" "$1/kestrin.ini" 2>/dev/null | head -n 1 |
    sed -e 's/^[^=]*=//' -e 's/[[:space:]\r]*$//' -e 's/^[[:space:]]*//' || true
}

# True when a program accepts connections on 127.0.0.1:$1.
port_listens() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# True when the program on 127.0.0.1:$1 answers as a stand-in does.
is_stand_in() {
  local status
  status=$( (exec 3<>"/dev/tcp/127.0.0.1/$1" &&
    printf 'GET /_requests?cmd=- HTTP/1.0\r\n\r\n' >&3 &&
    IFS= read -r -t 5 line <&3 && printf '%s' "$line") 2>/dev/null) || true
  [[ "$status" =~ ^HTTP/1\.[01]\ 200 ]]
}

start_stand_in() {
  local app=$1 host port
  sim_pid=""
  host=$(stand_in_ini_value "$app" Ip)
  [[ "$host" =~ ^(https?://)?(127\.[0-9.]+|localhost)/?$ ]] && [ -x "$app/gateway-sim" ] || return 0
  port=$(stand_in_ini_value "$app" Port)
  [[ "$port" =~ ^[0-9]+$ ]] || port=8800

  if port_listens "$port"; then
    if is_stand_in "$port"; then
      echo "Pellix uses the gateway stand-in that already listens on 127.0.0.1:$port."
    else
      echo "127.0.0.1:$port is held by a program that is no gateway stand-in; Pellix talks to it."
    fi
    return 0
  fi

  sim_out=$(mktemp)
  # Its next tracking numbers are kept in the application folder, so a restarted
  # stand-in never hands out a number again.
  "$app/gateway-sim" --port "$port" --state "$app/gateway-sim.state" >"$sim_out" 2>&1 &
  sim_pid=$!
  # It names its port once it listens.
  for _ in $(seq 200); do
    if grep -q "^port " "$sim_out"; then
      echo "Pellix uses a new gateway stand-in on 127.0.0.1:$port (process $sim_pid)."
      return 0
    fi
    if ! kill -0 "$sim_pid" 2>/dev/null; then
      echo "gateway-sim did not start:"
      cat "$sim_out"
      wait "$sim_pid" 2>/dev/null || true
      sim_pid=""
      return 0
    fi
    sleep 0.1
  done
}

stop_stand_in() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
  fi
  [ -z "$sim_out" ] || rm -f "$sim_out"
  sim_out=""
}

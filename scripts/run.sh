#!/usr/bin/env bash
# Installs what is missing, builds, starts velmora-sandbox on a free loopback port, writes a
# settings file pointing at it and opens the application. Without a display the window is
# served over VNC on 127.0.0.1 (the port is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
  bash scripts/setup.sh xvfb x11vnc
else
  bash scripts/setup.sh
fi

run_dir="${VELMORA_RUN_DIR:-$root/build/run}"
# Owner-only: it holds the settings with their secrets, the sandbox's sessions and the app's data.
mkdir -p "$run_dir"
chmod 700 "$run_dir"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT INT TERM

# The run's Alipay key pair, made by the sandbox once and kept in the run folder (never in the
# repository): the app signs with the private key (owner-only file), the sandbox and the app's
# cashier check with the public one.
if [ ! -f "$run_dir/alipay_private.pem" ] || [ ! -f "$run_dir/alipay_public.pem" ]; then
  "$root/build/sandbox/velmora-sandbox" --generate-keys "$run_dir"
fi

# The sandbox prints "velmora-sandbox listening on http://127.0.0.1:PORT" first.
# It keeps its world in the run folder, so the session the app saved is still valid next time.
"$root/build/sandbox/velmora-sandbox" --port 0 --state "$run_dir/sandbox-state.json" \
  --alipay-public-key "$run_dir/alipay_public.pem" > "$run_dir/sandbox.log" 2> "$run_dir/sandbox.err" &
pids+=($!)
for _ in $(seq 1 100); do
  grep -q 'listening on' "$run_dir/sandbox.log" 2>/dev/null && break
  sleep 0.1
done
base=$(head -n 1 "$run_dir/sandbox.log" | sed -n 's/^velmora-sandbox listening on //p')
[ -n "$base" ] || { echo "velmora-sandbox did not start:"; cat "$run_dir/sandbox.err"; exit 1; }
echo "Sandbox: $base (log: $run_dir/sandbox.log)"

# Secrets have no built-in value; the sandbox accepts any, so a run makes its own.
config="$run_dir/velmora.ini"
if [ ! -f "$config" ]; then
  secret() { head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
  cat > "$config" <<INI
[server]
main=$base
app=$base

[push]
clientId=sandbox-$(secret | head -c 12)
appSecret=$(secret)

[wechat]
appSecret=$(secret)

[qq]
appKey=$(secret | head -c 16)

[apps]
wechat=0
qq=0

[location]
fixed=39.827002,116.289711
INI
  chmod 600 "$config"
fi
# The sandbox port changes between runs: point the settings at this one.
sed -i "s#^main=.*#main=$base#; s#^app=.*#app=$base#" "$config"
# Payments (added to settings files written before payments existed): the run's key pair and
# WeChat Pay's stand-in server in the sandbox.
grep -q '^\[alipay\]' "$config" || printf '\n[alipay]\nprivateKey=%s\npublicKey=%s\n' \
  "$run_dir/alipay_private.pem" "$run_dir/alipay_public.pem" >> "$config"
grep -q '^payUrl=' "$config" || sed -i "s#^\[wechat\]#[wechat]\npayUrl=#" "$config"
sed -i "s#^payUrl=.*#payUrl=$base/index.php/App/Api/weixin_pay.html#" "$config"

if [ "$headless" = 1 ]; then
  display=":$(( (RANDOM % 400) + 100 ))"
  Xvfb "$display" -screen 0 420x720x24 -nolisten tcp > "$run_dir/xvfb.log" 2>&1 &
  pids+=($!)
  sleep 1
  vnc_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  x11vnc -display "$display" -localhost -rfbport "$vnc_port" -forever -shared -nopw -quiet > "$run_dir/vnc.log" 2>&1 &
  pids+=($!)
  echo "No display here: the window is on VNC at 127.0.0.1:$vnc_port"
  export DISPLAY="$display"
fi

echo "Demo account: 13800000000 / velmora123"
"$root/build/src/velmora" --config "$config" --data-dir "$run_dir/data"

# Sourced by the test scripts just before the tests run. A whole run may go
# under Debian's faketime, to see the suite on a chosen day, e.g.
#   faketime '2027-01-03 12:00:00' bash scripts/test.sh -R .
# Then the monotonic clock stays the real one, so that the timed waits of
# threads wake when due (the preloaded library does not move those), and
# man's sandbox is off, as it forbids the library its shared memory.
if [ -n "${FAKETIME:-}" ]; then
  export FAKETIME_DONT_FAKE_MONOTONIC=1
  export MAN_DISABLE_SECCOMP=1
fi

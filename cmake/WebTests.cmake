# The browser build's checks, run by the native tests (test.sh builds
# build-web/ first, through scripts/web/build.sh). Each is skipped, not
# failed, when build-web/ has not been built.
set(FIGHT_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "the browser build's tree")

# No tail calls in either module.
add_test(NAME web.no_return_call
  COMMAND ${CMAKE_SOURCE_DIR}/tests/web/no_return_call.sh
          ${FIGHT_WEB_DIR}/headless/fightgame.wasm ${FIGHT_WEB_DIR}/site/index.wasm)
set_tests_properties(web.no_return_call PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 120)

# ... and the check does see tail calls where there are some.
add_test(NAME web.no_return_call.sees_them
  COMMAND sh -c "test -f \"$1\" || exit 77; if \"$0\" \"$1\"; then exit 1; fi"
          ${CMAKE_SOURCE_DIR}/tests/web/no_return_call.sh ${FIGHT_WEB_DIR}/tail_call_fixture.wasm)
set_tests_properties(web.no_return_call.sees_them PROPERTIES LABELS web SKIP_RETURN_CODE 77)

# No thread created in either module (their symbol maps).
add_test(NAME web.no_threads
  COMMAND ${CMAKE_SOURCE_DIR}/tests/web/no_threads.sh
          ${FIGHT_WEB_DIR}/headless/fightgame.js.symbols ${FIGHT_WEB_DIR}/site.symbols)
set_tests_properties(web.no_threads PROPERTIES LABELS web SKIP_RETURN_CODE 77)

# Asked for threads, the browser build's program refuses as a bad argument (64), naming why.
add_test(NAME web.refuses_threads
  COMMAND sh -c "test -f \"$0\" || exit 77
                 out=$(/usr/bin/node --no-experimental-fetch \"$0\" --headless --tasks=threads --seconds 1 2>&1)
                 status=$?; echo \"$out\"
                 test $status -eq 64 && echo \"$out\" | grep -q 'this build has no threads'"
          ${FIGHT_WEB_DIR}/headless/fightgame.js)
set_tests_properties(web.refuses_threads PROPERTIES LABELS web SKIP_RETURN_CODE 77)

# The page's clips (mono, half the rate) decode in the web build and play the
# same session as the full ones: same summary, same log (a clip that fails to
# decode is logged). Title to level and back, by the bot, for 120 s.
add_test(NAME web.phone_clips
  COMMAND sh -c "test -f \"$0\" -a -f \"$1/clips.stamp\" || exit 77
                 d=$(mktemp -d); trap 'rm -rf \"$d\"' EXIT
                 run() { /usr/bin/node --no-experimental-fetch \"$0\" --headless --autoplay --seconds 120 --data-dir \"$d/$1\"; }
                 run full > \"$d/full.txt\" 2>&1 || exit 1
                 FIGHT_AUDIO_DIR=\"$1\" run phone > \"$d/phone.txt\" 2>&1 || exit 1
                 sed -i \"s|$d/[a-z]*|DATA|g\" \"$d/full.txt\" \"$d/phone.txt\"
                 diff \"$d/full.txt\" \"$d/phone.txt\" && tail -1 \"$d/phone.txt\""
          ${FIGHT_WEB_DIR}/headless/fightgame.js ${FIGHT_WEB_DIR}/site-audio)
set_tests_properties(web.phone_clips PROPERTIES LABELS web SKIP_RETURN_CODE 77)

add_test(NAME web.no_threads.sees_them
  COMMAND sh -c "test -f \"$1\" || exit 77; if \"$0\" \"$1\"; then exit 1; fi"
          ${CMAKE_SOURCE_DIR}/tests/web/no_threads.sh ${FIGHT_WEB_DIR}/thread_fixture.js.symbols)
set_tests_properties(web.no_threads.sees_them PROPERTIES LABELS web SKIP_RETURN_CODE 77)

# The charconv table natively (it holds the standard's answers) and as wasm (the shim gives them).
add_executable(charconv_table tests/web/charconv_table.cpp)
add_test(NAME web.charconv_table.native COMMAND charconv_table)
add_test(NAME web.charconv_table.wasm
  COMMAND sh -c "test -f \"$0\" || { echo \"$0 is not built\"; exit 77; }; exec /usr/bin/node --no-experimental-fetch \"$0\""
          ${FIGHT_WEB_DIR}/charconv_table.js)
set_tests_properties(web.charconv_table.native web.charconv_table.wasm PROPERTIES LABELS web SKIP_RETURN_CODE 77)

# The headless game as wasm under node prints what the native one prints, and
# leaves the same save: every level, two skills, two seeds.
file(READ ${CMAKE_SOURCE_DIR}/data/levels.json fight_levels_json)
string(JSON fight_level_count LENGTH "${fight_levels_json}")
foreach(level RANGE 1 ${fight_level_count})
  add_test(NAME web.parity.level${level}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/web/parity.py
            --native $<TARGET_FILE:fightgame> --web ${FIGHT_WEB_DIR}/headless/fightgame.js --level ${level})
  # COST: started before the short tests (see reliability.kill's); 8 runs, 4-12 s on two cores.
  set_tests_properties(web.parity.level${level} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300 COST 8)
endforeach()

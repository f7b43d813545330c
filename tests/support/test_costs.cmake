# Read by ctest after the discovered tests: the labels, time limits and costs of the GoogleTest
# cases.
#
# "quick", the everyday suite: every case that takes at most a few seconds, under the
# sanitisers too. "long": the work that renders or plays for a long time. The test command runs
# quick and long in build/ and only quick (with the fuzz run) in build-asan/, where the long
# cases would take many times as long on the same paths.
#
# The long cases, with what each takes in build/ run alone (and in a run of the whole suite on
# a busy machine, 15 cores at a load of about 75):
set(korvane_long_tests
  # renders every track of the score in full and writes it out for listening: about 20 s
  # (150 s)
  "^MusicTest\\.EveryTrackIsCleanBrightAndDevelopsAndIsDumpedForListening$"
  # plays 1,000 campaign hours, saving and loading every day: about 15 s (140 s)
  "^CampaignReloadSoakTest\\."
  # the whole campaigns played headless, one case per seed, the player clicking through the
  # windows and playing every battle to its end: each 1 to 6 s alone (the twelve 20 to 45 s)
  "^Campaign/Seeds\\.FromANewCampaignToAnEndingGameOverOrTheCap/"
  # the battle soaks past their first twelve seeds, which take the same paths again: each
  # 1 to 3 s (up to 14 s)
  "^Seeds/.*\\.TheBattleIsPlayedToOneEnd/(1[2-9]|[2-9][0-9])$"
  # the plot line played from a new campaign to each of its endings, with a save and a load
  # between every two steps: each about 2 s (5 s at a load of 55; 8 s in build-asan/)
  "^Endings/PlotPlayedThroughTest\\."
)

# Also run in build-asan/ (label "sanitised" beside their own): the whole campaign's first three
# seeds, so the sanitisers see a campaign from the new game to its end once.
set(korvane_sanitised_tests
  "^Campaign/Seeds\\.FromANewCampaignToAnEndingGameOverOrTheCap/[0-2]$"
)

# "soak": the whole campaigns past the test command's twelve seeds (KORVANE_SOAK_CAMPAIGNS=n),
# run on their own with ctest -L soak.
set(korvane_soak_tests
  "^CampaignPlayedHeadlessTest\\.MoreSeedsFromTheEnvironment$"
)

# The time limits leave room for a loaded machine (two busy processes per core beside the run)
# and the sanitisers' slow-down. The slowest quick cases, the pictures drawn by the software
# renderer, take 2 to 4 s alone in build/ and up to 8 s in a run of the quick label with -j 8 at
# a load of about 35 on 15 cores (their frames that only move the scene on draw nothing on the
# screen, see RenderTest::Steps::Settle): a quick case gets 300 s, a long one 1,200 s.
set(korvane_quick_timeout 300)
set(korvane_long_timeout 1200)

foreach(test IN LISTS korvane_tests_TESTS)
  set(label quick)
  set(timeout ${korvane_quick_timeout})
  foreach(pattern IN LISTS korvane_long_tests)
    if(test MATCHES "${pattern}")
      set(label long)
      set(timeout ${korvane_long_timeout})
    endif()
  endforeach()
  foreach(pattern IN LISTS korvane_soak_tests)
    if(test MATCHES "${pattern}")
      set(label soak)
      set(timeout ${korvane_long_timeout})
    endif()
  endforeach()
  foreach(pattern IN LISTS korvane_sanitised_tests)
    if(test MATCHES "${pattern}")
      list(APPEND label sanitised)
    endif()
  endforeach()
  set_tests_properties("${test}" PROPERTIES LABELS "${label}" TIMEOUT ${timeout})
  # A run without timings from an earlier run starts tests in the order they were found, so
  # the costly ones (pictures drawn by the software renderer, the soaks, the music renders)
  # could start last and leave the run waiting on them: these start first.
  if(NOT label STREQUAL "quick" OR test MATCHES "RenderTest|Soak|MusicTest|FrontEndFlowTest")
    set_tests_properties("${test}" PROPERTIES COST 1000)
  endif()
endforeach()

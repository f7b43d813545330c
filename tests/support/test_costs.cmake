# Read by ctest after the discovered tests. A run without timings from an earlier run starts
# tests in the order they were found, so the long ones (pictures drawn by the software
# renderer, the soaks, the music renders) could start last and leave the run waiting on them:
# these are marked costly, and start first.
foreach(test IN LISTS korvane_tests_TESTS)
  if(test MATCHES "RenderTest|Soak|MusicTest|FrontEndFlowTest")
    set_tests_properties("${test}" PROPERTIES COST 1000)
  endif()
endforeach()

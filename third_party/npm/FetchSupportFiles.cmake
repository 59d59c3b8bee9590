# Installs the third-party browser libraries with the exact versions of the
# lock file and turns them into the support files of published pages.
# Run by the build: cmake -DNPM=... -DNODE=... -DSOURCE_DIR=... -DWORK_DIR=...
#                         -DOUTPUT_DIR=... -P FetchSupportFiles.cmake
foreach(var NPM NODE SOURCE_DIR WORK_DIR OUTPUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "FetchSupportFiles.cmake: ${var} is not set")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${SOURCE_DIR}/package.json ${SOURCE_DIR}/package-lock.json DESTINATION ${WORK_DIR})

# No package runs install scripts; the npm cache is used first, so the build
# works offline once the cache holds these versions.
execute_process(
  COMMAND ${NPM} ci --prefer-offline --ignore-scripts --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE npm_result
  OUTPUT_VARIABLE npm_output
  ERROR_VARIABLE npm_output)
if(NOT npm_result EQUAL 0)
  message(FATAL_ERROR
    "The third-party browser libraries could not be installed from the npm registry.\n"
    "Needed: the versions in ${SOURCE_DIR}/package-lock.json "
    "(jquery 1.7.2, jquery-ui 1.10.4, swfobject 2.2.1, uglify-js 3.19.3).\n"
    "Build once with access to the npm registry (npm keeps the packages in its cache, "
    "and later builds work offline), or copy a filled npm cache (~/.npm) from such a machine.\n"
    "npm said:\n${npm_output}")
endif()

execute_process(
  COMMAND ${NODE} ${SOURCE_DIR}/build-support-files.js ${WORK_DIR}/node_modules ${OUTPUT_DIR}
  RESULT_VARIABLE node_result
  OUTPUT_VARIABLE node_output
  ERROR_VARIABLE node_output)
if(NOT node_result EQUAL 0)
  message(FATAL_ERROR
    "The installed third-party browser libraries could not be turned into support files:\n${node_output}")
endif()

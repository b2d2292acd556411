# The configure-time check of Qt's private headers (cmake/QtPrivateHeaders.cmake)
# judged on private include trees laid out as Qt lays them out, one case per
# situation a builder meets: each case runs the check in its own CMake
# process, as a configuration would, and its exit status, warnings and
# message are compared with what the case expects.
#
#   cmake -DQUORVEL_SOURCE_DIR=<top> -DWORK_DIR=<scratch> -P QtPrivateHeadersTest.cmake
cmake_minimum_required(VERSION 3.25)

# One case, run in a child process: QUORVEL_CASE_DIRS holds the include
# directories separated by '|' (a ';' would split the command line).
if(DEFINED QUORVEL_CASE_VERSION)
  include("${QUORVEL_SOURCE_DIR}/cmake/QtPrivateHeaders.cmake")
  string(REPLACE "|" ";" dirs "${QUORVEL_CASE_DIRS}")
  quorvel_judge_qt_private_headers(VERSION "${QUORVEL_CASE_VERSION}" INCLUDE_DIRS ${dirs})
  return()
endif()

# name | Qt found | versions whose private headers are installed (',' between)
#   | version the private target names ("flat": one unversioned directory,
#     "none": no directory) | expected: ok, warning or error
#   | what the message must say (a regular expression, whitespace as one
#     space; '.' stands for a ';', which would split the table)
set(cases
  "matching-headers|6.4.2|6.4.2|6.4.2|ok|"
  "patch-release-of-the-tested-qt|6.4.3|6.4.3|6.4.3|ok|"
  "package-missing|6.4.2||6.4.2|error|are missing: no qpa/qwindowsysteminterface.h in .*/QtGui/6.4.2/QtGui.* install qt6-base-private-dev of the same version as qt6-base-dev \\(scripts/setup.sh installs both\\). elsewhere"
  "no-private-directories|6.4.2||none|error|are missing: no qpa/qwindowsysteminterface.h in none given"
  "headers-of-an-older-qt-left-behind|6.4.3|6.4.2|6.4.3|error|another Qt than the Qt 6.4.3 found: .* is in [^ ]*/QtGui/6.4.2/QtGui but not .* install qt6-base-private-dev"
  "two-other-versions-left-behind|6.4.3|6.4.1,6.4.2|6.4.3|error|is in [^ ]*/QtGui/6.4.1/QtGui, [^ ]*/QtGui/6.4.2/QtGui but not"
  "target-names-other-version|6.4.2|6.4.1|6.4.1|error|in [^ ]*/QtGui/6.4.1/QtGui are of Qt 6.4.1, but the Qt found is 6.4.2"
  "newer-minor-version|6.5.0|6.5.0|6.5.0|warning|tested with Qt 6.4.x \\(Debian 12\\). the Qt found is 6.5.0"
  "older-minor-version|6.3.2|6.3.2|6.3.2|warning|tested with Qt 6.4.x \\(Debian 12\\). the Qt found is 6.3.2"
  "unversioned-layout|6.4.2|flat|flat|warning|Cannot tell which Qt the private headers of QtGui in [^ ]*/flat/QtGui belong to"
)

set(header "qpa/qwindowsysteminterface.h")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 qt_version)
  list(GET fields 2 installed)
  list(GET fields 3 named)
  list(GET fields 4 expected)
  list(GET fields 5 expected_text)

  set(prefix "${WORK_DIR}/${name}/include")
  file(REMOVE_RECURSE "${WORK_DIR}/${name}")
  file(MAKE_DIRECTORY "${prefix}")
  string(REPLACE "," ";" installed "${installed}")
  foreach(version IN LISTS installed)
    if(version STREQUAL "flat")
      file(WRITE "${prefix}/flat/QtGui/${header}" "")
    else()
      file(WRITE "${prefix}/QtGui/${version}/QtGui/${header}" "")
    endif()
  endforeach()

  # The include directories of the private target, as Qt names them.
  if(named STREQUAL "none")
    set(dirs "")
  elseif(named STREQUAL "flat")
    set(dirs "${prefix}/flat/QtGui")
  else()
    set(dirs "${prefix}/QtGui/${named}|${prefix}/QtGui/${named}/QtGui")
  endif()

  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DQUORVEL_SOURCE_DIR=${QUORVEL_SOURCE_DIR}"
            "-DQUORVEL_CASE_VERSION=${qt_version}" "-DQUORVEL_CASE_DIRS=${dirs}"
            -P "${CMAKE_CURRENT_LIST_FILE}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  # CMake wraps and indents long messages: compare with whitespace runs as
  # one space.
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${out}")

  set(problems "")
  if(expected STREQUAL "error")
    if(status EQUAL 0 OR NOT text MATCHES "CMake Error")
      list(APPEND problems "expected the configuration to fail, status ${status}")
    endif()
  else()
    if(NOT status EQUAL 0)
      list(APPEND problems "expected the configuration to go on, status ${status}")
    endif()
    if(expected STREQUAL "warning" AND NOT text MATCHES "CMake Warning")
      list(APPEND problems "expected a warning")
    elseif(expected STREQUAL "ok" AND text MATCHES "CMake Warning")
      list(APPEND problems "expected no warning")
    endif()
  endif()
  if(expected_text AND NOT text MATCHES "${expected_text}")
    list(APPEND problems "expected the message to match '${expected_text}'")
  endif()

  if(problems)
    math(EXPR failures "${failures} + 1")
    list(JOIN problems "; " problems_text)
    message("FAILED ${name}: ${problems_text}\n--- output ---\n${out}")
  else()
    message("ok     ${name}")
  endif()
endforeach()

list(LENGTH cases count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${count} cases failed")
endif()

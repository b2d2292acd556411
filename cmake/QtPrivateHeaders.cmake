# The input held during a paced run goes back through Qt's window-system
# interface (qpa/qwindowsysteminterface.h in platform/InputHold.cpp), which
# only QtGui's private headers declare. Private headers carry no
# compatibility promise: they belong to the exact Qt build they came with.
# Debian ships them as qt6-base-private-dev, built from the same source as
# qt6-base-dev. This check makes a missing package, or private headers of
# another Qt, fail the configuration with a message that says what to install
# instead of a compile error deep in platform/, and warns when the Qt found is
# not the one this code was written and tested for.

# The Qt the held input's hand-back was written and tested for (Debian 12).
set(QUORVEL_QT_TESTED_VERSION "6.4")

# The header the program includes, relative to a private include directory.
set(QUORVEL_QT_PRIVATE_HEADER "qpa/qwindowsysteminterface.h")

# Judges the private headers of QtGui: VERSION is the version of the QtGui
# package found, INCLUDE_DIRS the include directories of its private target
# (Qt names them for the version: .../QtGui/<version> and
# .../QtGui/<version>/QtGui). Fails when no directory holds the header or
# when the directory that holds it is named for another version; warns when
# VERSION is of another minor version than the tested one.
function(quorvel_judge_qt_private_headers)
  cmake_parse_arguments(ARG "" "VERSION" "INCLUDE_DIRS" ${ARGN})
  set(header "${QUORVEL_QT_PRIVATE_HEADER}")
  list(JOIN ARG_INCLUDE_DIRS ", " dirs_text)
  if(NOT dirs_text)
    set(dirs_text "none given")
  endif()
  string(CONCAT install_hint
      "On Debian install qt6-base-private-dev of the same version as qt6-base-dev "
      "(scripts/setup.sh installs both); elsewhere, the private headers of the "
      "same Qt build.")

  set(found_dir "")
  foreach(dir IN LISTS ARG_INCLUDE_DIRS)
    if(EXISTS "${dir}/${header}")
      set(found_dir "${dir}")
      break()
    endif()
  endforeach()

  if(NOT found_dir)
    # Private headers of another version beside the expected directory come
    # from another Qt build: name them, they are the likely cause.
    set(others "")
    foreach(dir IN LISTS ARG_INCLUDE_DIRS)
      if(dir MATCHES "^(.*)/QtGui/[^/]+/QtGui$")
        file(GLOB candidates "${CMAKE_MATCH_1}/QtGui/*/QtGui/${header}")
        list(APPEND others ${candidates})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES others)
    if(others)
      list(TRANSFORM others REPLACE "/${header}$" "")
      list(JOIN others ", " others_text)
      message(FATAL_ERROR
        "The private headers of QtGui are of another Qt than the Qt ${ARG_VERSION} "
        "found: ${header} is in ${others_text} but not in the directories of Qt "
        "${ARG_VERSION} (${dirs_text}). Private headers belong to one exact Qt "
        "build. " "${install_hint}")
    endif()
    message(FATAL_ERROR
      "The private headers of Qt ${ARG_VERSION} are missing: no ${header} in "
      "${dirs_text}. platform/InputHold.cpp hands held input back through "
      "Qt's window-system interface, which only they declare. " "${install_hint}")
  endif()

  # Qt names the directory of a module's private headers for its version;
  # a layout that does not is let through with a warning, since its headers
  # may well fit.
  if(found_dir MATCHES "/QtGui/([0-9]+\\.[0-9]+\\.[0-9]+)(/QtGui)?$")
    set(header_version "${CMAKE_MATCH_1}")
  else()
    message(WARNING
      "Cannot tell which Qt the private headers of QtGui in ${found_dir} belong "
      "to (Qt names their directory .../QtGui/<version>/QtGui); they are used "
      "as they are for Qt ${ARG_VERSION}.")
    set(header_version "${ARG_VERSION}")
  endif()
  if(NOT header_version VERSION_EQUAL ARG_VERSION)
    message(FATAL_ERROR
      "The private headers of QtGui in ${found_dir} are of Qt ${header_version}, "
      "but the Qt found is ${ARG_VERSION}. Private headers belong to one exact Qt "
      "build. " "${install_hint}")
  endif()

  string(REGEX MATCH "^[0-9]+\\.[0-9]+" minor_version "${ARG_VERSION}")
  if(NOT minor_version VERSION_EQUAL QUORVEL_QT_TESTED_VERSION)
    message(WARNING
      "quorvel01 was written and tested with Qt ${QUORVEL_QT_TESTED_VERSION}.x "
      "(Debian 12); the Qt found is ${ARG_VERSION}. Held input goes back through "
      "Qt's private window-system interface, which may change between minor "
      "versions: if platform/InputHold.cpp does not build, or input given during "
      "a run is handled differently afterwards (tests/form PacedRunTest, "
      "tests/e2e PaceTest), that is the place to look.")
  endif()
endfunction()

# Runs the judgement on the Qt that find_package(Qt6) found.
function(quorvel_check_qt_private_headers)
  if(NOT TARGET Qt6::GuiPrivate)
    message(FATAL_ERROR
      "Qt ${Qt6_VERSION} defines no Qt6::GuiPrivate target with its Gui package; "
      "platform/ reaches the private headers of QtGui through it. A Qt that "
      "ships it as a package of its own (Qt6GuiPrivate) needs it named in "
      "find_package(Qt6 COMPONENTS ...).")
  endif()
  set(version "${Qt6Gui_VERSION}")
  if(NOT version)
    set(version "${Qt6_VERSION}")
  endif()
  get_target_property(include_dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT include_dirs)
    set(include_dirs "")
  endif()
  quorvel_judge_qt_private_headers(VERSION "${version}" INCLUDE_DIRS ${include_dirs})
endfunction()

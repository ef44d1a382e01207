# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree of the Debian
# package, after the install step and before the archive is made: the
# programs and the module stripped as Debian strips them, the manual pages
# and the changelog compressed as gzip -9n (as Debian does: no file name,
# no time stamp inside), lintian's overrides put in place, and the Depends
# and Recommends fields read from the stripped programs and module by
# dpkg-shlibdeps. A step that fails stops the package.

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/kestrel")
  message(FATAL_ERROR "debian_tree: no staged tree at ${root}")
endif()

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "debian_tree: failed: ${ARGN}")
  endif()
endfunction()

set(strip "${CPACK_KESTREL_STRIP}" --remove-section=.comment --remove-section=.note)
run_step(${strip} "${root}/bin/kestrel" "${root}/bin/kestrel-stm")
run_step(${strip} --strip-unneeded "${root}/${CPACK_KESTREL_MODULE}")

function(gzip_into_tree source target)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "debian_tree: gzip ${source} failed")
  endif()
  file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

file(GLOB pages "${root}/share/man/man1/*.1")
foreach(page IN LISTS pages)
  gzip_into_tree("${page}" "${page}.gz")
  file(REMOVE "${page}")
endforeach()
# A package made by the program's own developers is a native one: its
# changelog is changelog.gz.
gzip_into_tree("${CPACK_KESTREL_CHANGELOG}" "${root}/share/doc/kestrel/changelog.gz")
file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(CHMOD "${root}/share/lintian" "${root}/share/lintian/overrides" PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE "${CPACK_KESTREL_LINTIAN_OVERRIDES}" "${root}/share/lintian/overrides/kestrel")
file(CHMOD "${root}/share/lintian/overrides/kestrel"
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# dpkg-shlibdeps reads the package's name from a control file it insists
# on; the fields are taken from what it prints, -dDepends for the programs
# and -dRecommends for the Hamlib module (a library that the programs
# already need is left out of Recommends).
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/debian")
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps -O
          -dDepends "${root}/bin/kestrel" "${root}/bin/kestrel-stm"
          -dRecommends "${root}/${CPACK_KESTREL_MODULE}"
  WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}"
  OUTPUT_VARIABLE fields ERROR_VARIABLE errors RESULT_VARIABLE failed)
file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/debian")
if(failed)
  message(FATAL_ERROR "debian_tree: dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX MATCH "shlibs:Depends=([^\n]*)" found "${fields}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
string(REGEX MATCH "shlibs:Recommends=([^\n]*)" found "${fields}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}")
if(NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
  message(FATAL_ERROR "debian_tree: dpkg-shlibdeps named no library: ${fields}${errors}")
endif()

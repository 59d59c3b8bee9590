# Copies the third-party files of the lightbox styles into the built
# resources folder, beside the styles' own lightbox.ini files: fancybox from
# Debian's libjs-jquery-fancybox, colorbox from the npm package
# jquery-colorbox (installed with the other browser libraries).
# Run by the build: cmake -DFANCYBOX_DIR=... -DNODE_MODULES=... -DOUTPUT_DIR=...
#                         -DSTAMP=... -P CopyLightboxStyles.cmake
foreach(var FANCYBOX_DIR NODE_MODULES OUTPUT_DIR STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CopyLightboxStyles.cmake: ${var} is not set")
  endif()
endforeach()

set(colorbox ${NODE_MODULES}/jquery-colorbox)
if(NOT EXISTS ${FANCYBOX_DIR}/jquery.fancybox.min.js)
  message(FATAL_ERROR "The lightbox style fancybox needs the Debian package libjs-jquery-fancybox "
    "(apt-get install libjs-jquery-fancybox); ${FANCYBOX_DIR} holds no jquery.fancybox.min.js.")
endif()
if(NOT EXISTS ${colorbox}/jquery.colorbox-min.js)
  message(FATAL_ERROR "The lightbox style colorbox needs the npm package jquery-colorbox 1.6.4 "
    "(third_party/npm/package-lock.json); ${colorbox} holds no jquery.colorbox-min.js.")
endif()

# fancybox: the script, its style sheet and the pictures the sheet names.
file(MAKE_DIRECTORY ${OUTPUT_DIR}/fancybox)
file(GLOB fancybox_pictures ${FANCYBOX_DIR}/*.png ${FANCYBOX_DIR}/*.gif)
file(COPY ${FANCYBOX_DIR}/jquery.fancybox.min.js ${FANCYBOX_DIR}/jquery.fancybox.css ${fancybox_pictures}
  DESTINATION ${OUTPUT_DIR}/fancybox)

# colorbox: the script and the first example's style sheet with its pictures.
file(MAKE_DIRECTORY ${OUTPUT_DIR}/colorbox/images)
file(COPY ${colorbox}/jquery.colorbox-min.js ${colorbox}/example1/colorbox.css DESTINATION ${OUTPUT_DIR}/colorbox)
file(GLOB colorbox_pictures ${colorbox}/example1/images/*)
file(COPY ${colorbox_pictures} DESTINATION ${OUTPUT_DIR}/colorbox/images)

file(WRITE ${STAMP} "fancybox colorbox\n")

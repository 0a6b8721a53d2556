# The Android build (android/app/build.gradle, through the NDK's toolchain): SDL2,
# SDL2_image, SDL2_mixer, SDL2_ttf, freetype and pugixml, and the RapidJSON and stb headers,
# as scripts/build-android-deps.sh built them for this ABI. find_package and find_path look
# there only (the NDK's toolchain searches its sysroot and the roots listed here).
set(PLOVANTIS_ANDROID_DEPS "" CACHE PATH "build/android-deps of scripts/build-android-deps.sh")
if(NOT PLOVANTIS_ANDROID_DEPS)
    message(FATAL_ERROR "The Android build needs -DPLOVANTIS_ANDROID_DEPS=<build/android-deps> "
                        "(scripts/build-android.sh passes it).")
endif()
set(plovantis_android_prefix ${PLOVANTIS_ANDROID_DEPS}/${ANDROID_ABI}/prefix)
if(NOT EXISTS ${plovantis_android_prefix}/lib/cmake/SDL2)
    message(FATAL_ERROR "No SDL2 for ${ANDROID_ABI} in ${plovantis_android_prefix}: "
                        "run scripts/build-android-deps.sh --abi ${ANDROID_ABI}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${plovantis_android_prefix})
list(APPEND CMAKE_PREFIX_PATH /)
set(RapidJSON_DIR ${plovantis_android_prefix}/lib/cmake/RapidJSON)

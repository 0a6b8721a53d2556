# Every packaged resource is read through the resource reader (FileUtils::readResource and
# openResource, SdlResourceReader::openRWops for the SDL loaders): a file opened any other way
# in the program's code would not be found inside a phone's APK. Fails on any file opening
# outside the files listed here, each with the reason it may open files itself.
# Run: cmake -DSOURCE_DIR=<repo> -P CheckResourceReads.cmake
cmake_policy(SET CMP0007 NEW)
set(allowed
    # The plain-file reader itself (the tools' and tests' default).
    Engine/Base/FileSystemResourceReader.cpp
    # readWholeFile: plain files by path for the writable data folder (the settings).
    Engine/Base/FileUtils.cpp
    Engine/Base/SettingsStore.cpp
    # The data folder's runs/ (recorded runs, where runs end) and a run file named on the
    # command line: written by the game, never packaged.
    Classes/Game/Manager/FallMap.cpp
    Classes/Game/Manager/RunRecord.cpp
    # A stage file named on the command line (--stage-file), checked before a run starts.
    Classes/Game/Data/StageValidation.cpp
    # The SDL_RWops reader itself.
    Engine/Platform/SDL/SdlResourceReader.cpp
    # A desktop gamepad script named on the command line (test input, not a resource).
    Engine/Platform/SDL/VirtualGamepad.cpp)
# Opening a file: C and C++ streams, the plain-file reads, the SDL loaders by file name.
set(opening "(std::)?[io]?fstream[ (]|fopen\\(|readWholeFile\\(|IMG_Load\\(|TTF_OpenFont\\(|Mix_LoadMUS\\(|Mix_LoadWAV\\(|SDL_RWFromFile\\(|ifstream")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/Engine/*.cpp ${SOURCE_DIR}/Engine/*.h
    ${SOURCE_DIR}/Classes/*.cpp ${SOURCE_DIR}/Classes/*.h
    ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(offending)
set(checked 0)
foreach(source ${sources})
    math(EXPR checked "${checked} + 1")
    list(FIND allowed ${source} at)
    if(NOT at EQUAL -1)
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "${opening}")
    foreach(line ${lines})
        string(STRIP "${line}" stripped)
        # Comments and the declaration of readWholeFile may name them.
        if(stripped MATCHES "^//" OR stripped MATCHES "static std::optional<std::string> readWholeFile")
            continue()
        endif()
        list(APPEND offending "${source}: ${stripped}")
    endforeach()
endforeach()
if(offending)
    list(JOIN offending "\n  " text)
    message(FATAL_ERROR "Files opened outside the resource reader:\n  ${text}")
endif()
message(STATUS "${checked} source files: every resource read goes through the resource reader")

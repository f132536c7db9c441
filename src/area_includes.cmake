# Checks what each part of src/ includes, so that a part never reaches one it
# may not, even through a header alone (the linker sees only calls). Run by
# the build (cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P area_includes.cmake):
# a file that breaks a rule fails it with every such include named.
#
# Each part, by the folder its files are in (the longest match counts), and
# the folders it may include from (regular expressions, apart by a space): the two areas' forms never reach each
# other, only app/ knows both; the rules and the platform know no forms.
set(parts
    "platform/ui/"        "platform/"
    "platform/report/"    "platform/report/ platform/[^/]*$"
    "platform/"           "platform/[^/]*$"
    "costing/rules/"      "costing/rules/ invoicing/rules/ platform/[^/]*$"
    "invoicing/rules/"    "costing/rules/ invoicing/rules/ platform/[^/]*$"
    "costing/"            "costing/ invoicing/rules/ platform/"
    "invoicing/"          "invoicing/ costing/rules/ platform/"
    "app/"                "app/ costing/ invoicing/ platform/")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults)
foreach(file ${files})
    # The part of the file: the longest folder of the list that holds it.
    set(allowed)
    set(matched "")
    list(LENGTH parts count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
        list(GET parts ${i} folder)
        string(LENGTH "${folder}" length)
        string(LENGTH "${matched}" matchedLength)
        string(FIND "${file}" "${folder}" at)
        if(at EQUAL 0 AND length GREATER matchedLength)
            math(EXPR next "${i} + 1")
            list(GET parts ${next} allowed)
            set(matched "${folder}")
        endif()
    endforeach()
    if(matched STREQUAL "")
        continue()
    endif()
    string(REPLACE " " "|" allowedRegex "${allowed}")
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        # Only the project's own folders count; a file beside the includer is its own.
        if(NOT included MATCHES "^(app|costing|invoicing|platform)/")
            continue()
        endif()
        if(NOT included MATCHES "^(${allowedRegex})")
            list(APPEND faults "  src/${file} includes \"${included}\"; ${matched} includes only what matches: ${allowed}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "An include crosses the parts of src/:\n${text}")
endif()
file(WRITE ${STAMP} "")

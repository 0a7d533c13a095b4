# SPDX-License-Identifier: LGPL-2.1-or-later
# cmake -DNM=... -DOBJCOPY=... -DINPUT=obj -DKEEP=names.txt -DOUTPUT=obj -P localize.cmake
# Copies the relocatable object INPUT to OUTPUT with every global name local but those KEEP
# lists. g++'s STB_GNU_UNIQUE names (static data of inline functions) resist objcopy's
# localising, so they are made weak first, in a pass of their own.
execute_process(COMMAND ${NM} --defined-only ${INPUT} OUTPUT_VARIABLE symbols
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]* u [^\n]*" unique_lines "${symbols}")
list(TRANSFORM unique_lines REPLACE "^.* u " "")
set(weak ${OUTPUT}.weak)
set(weaken_list ${OUTPUT}.unique.txt)
list(JOIN unique_lines "\n" unique_text)
file(WRITE ${weaken_list} "${unique_text}\n")
execute_process(COMMAND ${OBJCOPY} --weaken-symbols=${weaken_list} ${INPUT} ${weak}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --keep-global-symbols=${KEEP} ${weak} ${OUTPUT}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${weak} ${weaken_list})

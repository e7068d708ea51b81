# Writes LIST, one line per file of the page's data folder DATA with its SHA-1, and leaves it
# untouched when nothing changed: cmake -DDATA=dir -DLIST=file -P web/data-list.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${DATA} ${DATA}/*)
list(SORT files)
set(lines "")
foreach(f ${files})
  file(SHA1 ${DATA}/${f} hash)
  string(APPEND lines "${hash}  ${f}\n")
endforeach()
file(WRITE ${LIST}.new "${lines}")
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(REMOVE ${LIST}.new)

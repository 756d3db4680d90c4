# Writes FOLDER/_Vantrel_files.txt, the index by which FFmpeg commands find and check the packaged files. It has
# a line for each file below FOLDER: its SHA-256, a tab, "/" and its path.
cmake_minimum_required(VERSION 3.25)

set(index _Vantrel_files.txt)
file(GLOB_RECURSE paths RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM paths ${index})

set(lines "")
foreach(path IN LISTS paths)
  file(SHA256 ${FOLDER}/${path} digest)
  string(APPEND lines "${digest}\t/${path}\n")
endforeach()
file(WRITE ${FOLDER}/${index} "${lines}")

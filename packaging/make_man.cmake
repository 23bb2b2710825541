# A man page from its source files, in order, with the version and the
# installed textbooks' folder filled in.
#   cmake -DOUT=... -DSOURCES="a;b" -DVERSION=... -DSHARE=... -P make_man.cmake
set(page "")
foreach(source IN LISTS SOURCES)
  file(READ ${source} text)
  string(APPEND page "${text}")
endforeach()
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@OQ_SHARE_DIR@" "${SHARE}" page "${page}")
file(WRITE ${OUT} "${page}")

# Puts the copyright file together: the header, then each font licence in
# full as a stand-alone licence paragraph (continuation lines begin with a
# blank, an empty line is a lone full stop).
#   cmake -DHEADER=... -DOUT=... -DLICENSES="Name=file|Name=file" -P make_copyright.cmake
file(READ ${HEADER} text)
string(REPLACE "|" ";" licenses "${LICENSES}")
foreach(entry IN LISTS licenses)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entry}")
  set(name ${CMAKE_MATCH_1})
  file(READ ${CMAKE_MATCH_2} body)
  string(REGEX REPLACE "[ \t\r]+\n" "\n" body "${body}")
  string(STRIP "${body}" body)
  string(REPLACE "\n" "\n " body "${body}")
  # Twice, since two empty lines in a row share the line end between them.
  string(REPLACE "\n \n" "\n .\n" body "${body}")
  string(REPLACE "\n \n" "\n .\n" body "${body}")
  string(APPEND text "\nLicense: ${name}\n ${body}\n")
endforeach()
file(WRITE ${OUT} "${text}")
